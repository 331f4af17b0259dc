#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing and checks the house style (scripts/check-style.sh),
# then builds and runs every test three times: in the normal build, under
# AddressSanitizer and UBSan, and built with clang; the model's tests also
# with the toolchains of other platforms. Last it builds the program
# the way a packager would, without any test. How each build is made and its
# tests are run is in CMakePresets.json. The window tests need no display:
# they draw on Qt's offscreen platform; the end-to-end tests start display
# servers of their own. A test that would skip for want of a tool fails here
# (VORNAK_FAIL_ON_SKIP, see tests/skip_policy), as it does in CI.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
scripts/check-style.sh
export VORNAK_FAIL_ON_SKIP=1

for preset in dev asan clang; do
  cmake --workflow --preset "$preset"
done

# The model and its tests on other platforms' toolchains, without windows:
# libc++, macOS's C++ library; x86-64-v3, with fused multiply-add; Windows
# (MinGW-w64, run under Wine); 64-bit ARM (run under qemu).
for preset in libcxx fma mingw aarch64; do
  cmake --workflow --preset "$preset"
done

# What a packager or a newcomer builds with nothing but a compiler, CMake, Qt
# Widgets and fast_float: GoogleTest, Google Benchmark and Qt Test are hidden
# from CMake, and the plain configure must leave out what needs them, not fail.
packager=build-packager
cmake -S . -B "$packager" -G Ninja \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON
cmake --build "$packager"
rm -rf "$packager/stage"
DESTDIR="$PWD/$packager/stage" cmake --install "$packager" --prefix /usr >/dev/null
[ -x "$packager/stage/usr/bin/vornak" ] || { echo "FAIL: the packager's build installs no program"; exit 1; }
