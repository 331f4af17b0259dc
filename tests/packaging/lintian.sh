#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from a build tree into a scratch folder and runs
# lintian on it: no error and no warning may be left. Also checks what lintian
# cannot know: that the copyright file quotes LICENSE word for word, and that
# the changelog and the manual page name the version being built.
# Exits 77 (skipped) where lintian is not installed.
# Usage: lintian.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail
build=$1; src=$2; version=$3
command -v lintian >/dev/null || { echo "not installed: lintian (lintian)"; exit 77; }

# What a restrictive umask leaves out of the package's directories is not
# what this test is about; scripts/package.sh builds under 022 as well.
umask 022
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"; echo "FAIL: cpack could not build the package"; exit 1
fi
debs=("$work"/vornak_*.deb)
[ -f "${debs[0]}" ] || { cat "$work/cpack.log"; echo "FAIL: cpack made no vornak_*.deb"; exit 1; }
deb=${debs[0]}

# Info and pedantic tags are shown but let through.
lintian --fail-on error,warning --display-info --pedantic "$deb"; rc=$?
[ $rc -eq 0 ] || fail "lintian exited $rc"

member() { dpkg-deb --fsys-tarfile "$deb" | tar -xO "./$1"; }

# The licence text of the copyright file, one space of indent taken off and
# its " ." lines made blank again, is LICENSE from "Permission" on.
copyright=$(member usr/share/doc/vornak/copyright) || fail "the package has no copyright file"
quoted=$(awk '/^License:/ { on = 1; next } on && /^ / { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }' \
         <<<"$copyright")
licence=$(sed -n '/^Permission is hereby granted/,$p' "$src/LICENSE")
[ -n "$licence" ] || fail "LICENSE has no MIT permission text"
[ "$quoted" = "$licence" ] ||
  fail "the copyright file's licence text differs from LICENSE: $(diff <(echo "$quoted") <(echo "$licence"))"
holder=$(sed -n 's/^Copyright (c) //p' "$src/LICENSE")
grep -qxF "Copyright: $holder" <<<"$copyright" ||
  fail "the copyright file does not name '$holder' as LICENSE does"

top=$(member usr/share/doc/vornak/changelog.gz | gzip -dc | head -n 1)
[[ $top == "vornak ($version) "* ]] || fail "the changelog's newest entry is '$top', the package is $version"

th=$(member usr/share/man/man6/vornak.6.gz | gzip -dc | grep '^\.TH ')
[[ $th == *"\"Vornak $version\""* ]] || fail "the manual page's header '$th' does not name Vornak $version"

[ $failures -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "lintian accepts $(basename "$deb")"
