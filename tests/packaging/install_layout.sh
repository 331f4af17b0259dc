#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a scratch prefix and checks that the program, the
# desktop entry, the metainfo and both icons land where desktops look for them,
# and the manual page, copyright file and changelog where Debian wants them.
# Usage: install_layout.sh BUILD_DIR APP_ID
set -uo pipefail
build=$1; id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null ||
  { echo "FAIL: cmake --install failed"; exit 1; }

[ -x "$prefix/bin/vornak" ] || fail "bin/vornak is missing or not executable"
for f in share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/256x256/apps/$id.png \
         share/man/man6/vornak.6.gz \
         share/doc/vornak/copyright \
         share/doc/vornak/changelog.gz; do
  [ -s "$prefix/$f" ] || fail "$f is missing or empty"
done
for f in share/man/man6/vornak.6.gz share/doc/vornak/changelog.gz; do
  [ -s "$prefix/$f" ] && ! gzip -t "$prefix/$f" 2>/dev/null && fail "$f is not gzip data"
done

# The icon theme files it under 256x256, so the PNG must be exactly that:
# bytes 16-23 of a PNG are the width and height, big-endian.
png="$prefix/share/icons/hicolor/256x256/apps/$id.png"
if [ -s "$png" ]; then
  signature=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
  [ "$signature" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  size=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$size" = 256x256 ] || fail "the 256 px icon is $size"
fi

svg="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
[ -s "$svg" ] && ! grep -q '<svg' "$svg" && fail "$svg has no <svg> element"

# No build-tree path may leak into the installed program.
if [ -x "$prefix/bin/vornak" ] && command -v readelf >/dev/null; then
  readelf -d "$prefix/bin/vornak" | grep -Eq 'R(UN)?PATH' &&
    fail "bin/vornak carries a library search path: $(readelf -d "$prefix/bin/vornak" | grep -E 'R(UN)?PATH')"
fi

[ $failures -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "install layout is complete"
