#!/usr/bin/env bash
# Configures (once) and builds. Usage: scripts/build.sh [DIR [CMAKE_OPTIONS...]]
# The default is build/, an optimised build with debug information.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}; shift $(( $# > 0 ? 1 : 0 ))
[ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$dir"
