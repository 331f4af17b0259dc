#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a test program built for another platform or processor, the emulator
# of a cross build (CMAKE_CROSSCOMPILING_EMULATOR):
#   run_on_target.sh x86-64-v3 PROGRAM ARGS...  here if the processor has
#                                               AVX2 and FMA, else under qemu
#   run_on_target.sh wine PROGRAM.exe ARGS...   under Wine, in a private
#                                               prefix in the working folder
#   run_on_target.sh aarch64 PROGRAM ARGS...    under qemu with Debian's
#                                               aarch64 libraries
# Exits 77 and names what is missing when the program cannot be run here.
target=$1
shift

skip() {
  echo "SKIP: $1 is not installed ($2)"
  exit 77
}

case $target in
  x86-64-v3)
    # The features x86-64-v3 adds that a compiler uses most.
    missing=
    for feature in avx2 fma bmi2 movbe f16c; do
      grep -qw "$feature" /proc/cpuinfo 2>/dev/null || missing="$missing $feature"
    done
    [ -z "$missing" ] && exec "$@"
    command -v qemu-x86_64 >/dev/null 2>&1 ||
      skip qemu-x86_64 "Debian qemu-user; this processor lacks$missing"
    exec qemu-x86_64 -cpu max "$@"
    ;;
  wine)
    wine=$(command -v wine64 || command -v wine || ls /usr/lib/wine/wine64 2>/dev/null) ||
      skip wine64 "Debian wine64"
    WINEPREFIX=$PWD/wineprefix WINEDEBUG=-all exec "$wine" "$@"
    ;;
  aarch64)
    command -v qemu-aarch64 >/dev/null 2>&1 || skip qemu-aarch64 "Debian qemu-user"
    [ -d /usr/aarch64-linux-gnu/lib ] || skip "the aarch64 C library" "Debian libc6-arm64-cross"
    exec qemu-aarch64 -L /usr/aarch64-linux-gnu "$@"
    ;;
  *)
    echo "run_on_target.sh: unknown target $target" >&2
    exit 2
    ;;
esac
