#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Counts the instructions of a flight in the main window and of the toolkit's
# floor for the same steps (step_cost window, step_cost floor) under
# callgrind, which counts only the flights themselves; prints both per step
# and their ratio, and fails when the main window costs more than LIMIT times
# the floor. Exits 77 (skipped) where valgrind is not installed.
# Usage: step_cost.sh STEP_COST LIMIT
set -uo pipefail
program=$1; limit=$2
command -v valgrind >/dev/null || { echo "not installed: valgrind (valgrind)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Sets instructions and steps for one mode.
count() {
  local mode=$1 out=$work/$1.callgrind log=$work/$1.log
  if ! valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out" \
       "$program" "$mode" >"$log" 2>&1; then
    cat "$log"; echo "FAIL: step_cost $mode did not run through"; exit 1
  fi
  steps=$(sed -n 's/^steps \([0-9]*\)$/\1/p' "$log")
  # The totals line sums every counted instruction; older callgrinds only
  # write the summary line.
  instructions=$(sed -n 's/^totals: \([0-9]*\).*/\1/p' "$out")
  [ -n "$instructions" ] || instructions=$(sed -n 's/^summary: \([0-9]*\).*/\1/p' "$out")
  if [ -z "$steps" ] || [ "$steps" -eq 0 ] || [ -z "$instructions" ] || [ "$instructions" -eq 0 ]; then
    cat "$log"; echo "FAIL: no step count or no instructions from step_cost $mode"; exit 1
  fi
}

count window
window=$instructions window_steps=$steps
count floor
floor=$instructions
[ "$steps" = "$window_steps" ] ||
  { echo "FAIL: the main window flew $window_steps steps, the floor $steps"; exit 1; }

awk -v w="$window" -v f="$floor" -v n="$steps" -v limit="$limit" 'BEGIN {
  printf "%d steps\n", n
  printf "main window    %10.1f instructions per step\n", w / n
  printf "toolkit floor  %10.1f instructions per step\n", f / n
  printf "ratio          %10.4f (limit %s)\n", w / f, limit
  if (w / f > limit) { print "FAIL: the main window costs more than " limit " times the floor per step"; exit 1 }
}'
