#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian/Ubuntu packages that are missing, so a second run costs
# nothing. Without options: what building and running the program need.
# With --test: also everything the tests, the style check and the fuzzer use.
# Any further arguments are more packages to install.
#   scripts/install-deps.sh                  # scripts/run.sh
#   scripts/install-deps.sh --test           # scripts/test.sh
#   scripts/install-deps.sh xvfb imagemagick # and these
set -euo pipefail

run_set=(
  cmake ninja-build g++            # build
  qt6-base-dev                     # windows
  libfast-float-dev                # reads numbers alike with every C++ library
  fonts-liberation                 # metric-compatible faces for Arial / MS Sans Serif
)
test_set=(
  clang                            # the tests are built with both compilers
  libclang-rt-dev                  # clang's libFuzzer and sanitizer runtimes, for the fuzzer
  clang-format git                 # the house style, checked on the files git tracks
  libgtest-dev libbenchmark-dev    # tests; the dev build compiles the benchmarks too
  # Other platforms' toolchains, for the model's tests: GoogleTest's source is
  # built for each of them.
  googletest libc++-dev libc++abi-dev  # macOS's C++ library
  g++-mingw-w64-x86-64-posix wine64    # Windows, run under Wine
  g++-aarch64-linux-gnu qemu-user      # 64-bit ARM, run under qemu
  appstream desktop-file-utils     # validators of the desktop entry and metainfo
  lintian                          # checks the Debian package
  weston qt6-wayland imagemagick   # the program on a headless Wayland compositor, screenshotted
  valgrind                         # the session under memcheck, a flight step under callgrind
  xvfb xdotool numlockx python3    # end-to-end tests: a private X server, real input,
  x11-utils x11-xserver-utils      # window geometry, the key map
  dbus at-spi2-core python3-pyatspi  # and the report read as a screen reader does
  openbox fluxbox wmctrl           # and under two window managers
  kwin-wayland kwin-style-breeze   # and on KDE's and GNOME's compositors, native and
  mutter xwayland                  # through XWayland,
  kwin-x11                         # and in their X11 sessions,
  gnome-shell                      # and on GNOME's shell, its top bar included
)

packages=("${run_set[@]}")
if [ "${1:-}" = --test ]; then
  packages+=("${test_set[@]}")
  shift
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
