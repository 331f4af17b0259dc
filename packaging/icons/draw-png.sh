#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the 256 px PNG icon from the hand-drawn SVG. The PNG is committed, so
# building and packaging never need a renderer: run this only after editing
# vornak.svg, and commit both files.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/../../scripts/install-deps.sh" librsvg2-bin
rsvg-convert --width 256 --height 256 --format png \
  --output "$here/vornak-256.png" "$here/vornak.svg"
echo "wrote $here/vornak-256.png"
