#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the desktop entry and the AppStream metainfo with the freedesktop
# validators, and that both agree with each other and with the build's version.
# Exits 77 (skipped) where a validator is not installed.
# Usage: validate_desktop_files.sh PACKAGING_DIR APP_ID VERSION
set -uo pipefail
dir=$1; id=$2; version=$3
desktop="$dir/$id.desktop"
metainfo="$dir/$id.metainfo.xml"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in desktop-file-validate:desktop-file-utils appstreamcli:appstream; do
  command -v "${tool%%:*}" >/dev/null ||
    { echo "not installed: ${tool%%:*} (${tool#*:})"; exit 77; }
done
for f in "$desktop" "$metainfo"; do
  [ -f "$f" ] || { echo "FAIL: $f is missing"; exit 1; }
done

# desktop-file-validate exits 0 on warnings; only its hints are let through.
# (Education and Science are both main categories, which earns a hint.)
out=$(desktop-file-validate "$desktop" 2>&1); rc=$?
[ -n "$out" ] && echo "$out"
[ $rc -eq 0 ] || fail "desktop-file-validate exited $rc"
grep -Eq ': (error|warning):' <<<"$out" && fail "desktop-file-validate reported errors or warnings"

# Pedantic, and any remark at all fails: software centres show clean metadata
# best, and the file is small enough to keep clean.
out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1); rc=$?
echo "$out"
[ $rc -eq 0 ] || fail "appstreamcli validate exited $rc"
grep -Eq '^[EWIP]: ' <<<"$out" && fail "appstreamcli reported issues"

# The files must name each other by the one id.
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = vornak ] || fail "Exec is '$(entry Exec)', not the installed program vornak"
[ "$(entry Icon)" = "$id" ] || fail "Icon is '$(entry Icon)', not $id"
[ "$(entry Name)" = Vornak ] || fail "Name is '$(entry Name)', not Vornak"
[ "$(entry Terminal)" = false ] || fail "Terminal is '$(entry Terminal)', not false"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "metainfo does not launch $id.desktop"

# The newest release listed must be the version being built.
first_release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ "$first_release" = "$version" ] ||
  fail "newest release in the metainfo is '$first_release', the project is $version"

[ $failures -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "desktop entry and metainfo are valid"
