#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building and running need (scripts/install-deps.sh, no test
# tools), builds the program alone in build-run/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build-run --target vornak
exec build-run/app/vornak
