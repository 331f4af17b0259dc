#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The table kThrows of tests/model/flight_exact_test.cpp must be, line for
# line, what tests/reference/flight_reference.py prints: a change to the
# reference, to its list of throws or to the table alone fails here, and the
# diff shows which rows moved.
# Exits 77 (skipped) where python3 is not installed.
# Usage: table_matches_reference.sh SOURCE_DIR
set -uo pipefail
src=$1
command -v python3 >/dev/null || { echo "not installed: python3 (python3)"; exit 77; }

test_file=$src/tests/model/flight_exact_test.cpp
table=$(sed -n '/^const ExactThrow kThrows\[\] = {$/,/^};$/p' "$test_file" | sed '1d;$d')
[ -n "$table" ] || { echo "FAIL: no table 'const ExactThrow kThrows[] = {' ... '};' in $test_file"; exit 1; }
printed=$(python3 "$src/tests/reference/flight_reference.py") ||
  { echo "FAIL: flight_reference.py failed"; exit 1; }

if ! diff -u --label "printed by tests/reference/flight_reference.py" \
     --label "kThrows in tests/model/flight_exact_test.cpp" <(echo "$printed") <(echo "$table"); then
  echo "FAIL: the table and the reference disagree; run the reference and review the rows"
  exit 1
fi
echo "the table is what the reference prints: $(grep -c '^    // ' <<<"$table") throws"
