#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in the normal
# build, once more under AddressSanitizer and UndefinedBehaviorSanitizer. The
# window tests need no display: they draw on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen

scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"

# Leaks are Qt's and fontconfig's caches at exit, not ours; memory errors
# and undefined behaviour fail the run.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
scripts/build.sh build-sanitize -DVORNAK_SANITIZE=ON -DVORNAK_BENCHMARKS=OFF
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"

# What a packager builds: no tests, no benchmarks, so nothing but a compiler,
# CMake and Qt Widgets. GoogleTest, Google Benchmark and Qt Test are hidden
# from CMake, so asking for any of them fails the configure.
packager=build-packager
cmake -S . -B "$packager" -G Ninja -DBUILD_TESTING=OFF -DVORNAK_BENCHMARKS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON
cmake --build "$packager"
rm -rf "$packager/stage"
DESTDIR="$PWD/$packager/stage" cmake --install "$packager" --prefix /usr >/dev/null
[ -x "$packager/stage/usr/bin/vornak" ] || { echo "FAIL: the packager's build installs no program"; exit 1; }
