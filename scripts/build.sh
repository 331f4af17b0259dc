#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds one of the presets of CMakePresets.json: dev unless
# told otherwise, an optimised build with debug information in build/.
# Usage: scripts/build.sh [PRESET]      (cmake --list-presets names them)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-dev}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
