#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts Vornak on a virtual X screen, runs xdotool steps against it and saves
# a screenshot.
# Usage: scripts/screenshot.sh OUT.png [WIDTHxHEIGHT] ['xdotool args' ...]
# With WM=openbox the windows get frames and are placed as on a desktop.
#   e.g. scripts/screenshot.sh shot.png 1280x1024 'mousemove 440 400 click 1' 'type 20'
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1; size=${2:-1280x1024}; shift $(( $# >= 2 ? 2 : 1 ))
scripts/install-deps.sh xvfb xauth imagemagick xdotool
display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp & xvfb=$!
wm=""
trap 'kill $app $wm $xvfb 2>/dev/null || true' EXIT
sleep 1
if [ -n "${WM:-}" ]; then
  scripts/install-deps.sh "$WM"
  DISPLAY=$display "$WM" >/dev/null 2>&1 & wm=$!
  sleep 1
fi
DISPLAY=$display build/app/vornak & app=$!
sleep 2
for step in "$@"; do
  # shellcheck disable=SC2086 # each step is a list of xdotool words
  DISPLAY=$display xdotool $step
  sleep "${STEP_PAUSE:-0.3}"
done
sleep "${SETTLE:-1}"
DISPLAY=$display import -window root "$out"
echo "saved $out"
