#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the bench preset (an optimised build in build-bench/) and runs the benchmarks: the
# flight model alone (model_bench), then the flight in the real window, its
# responsiveness and the start-up (flight_bench), once on Qt's offscreen
# platform and once on a virtual X screen of its own. Prints one table of
# every figure with its target.
#   scripts/bench.sh               # a few minutes on two cores
#   scripts/bench.sh --callgrind   # also counts instructions per step under
#                                  # callgrind: a minute more, and blind to
#                                  # the load of anything else on the machine
# Every figure comes twice where it can: wall-clock time, which other
# processes stretch, and CPU time of the program itself, which they do not.
# The JSON of every run stays in build-bench/bench-logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

callgrind=0
for arg in "$@"; do
  case $arg in
    --callgrind) callgrind=1 ;;
    *) echo "usage: $0 [--callgrind]" >&2; exit 1 ;;
  esac
done

extra=(libbenchmark-dev xvfb xauth python3)
[ $callgrind -eq 0 ] || extra+=(valgrind)
scripts/install-deps.sh "${extra[@]}"

build="build-bench"
cmake --preset bench >/dev/null
cmake --build --preset bench --target model_bench flight_bench bare_window main_window

logs=$build/bench-logs
rm -rf "$logs"
mkdir -p "$logs"
# Qt wants a private runtime directory and complains on every start without.
export XDG_RUNTIME_DIR=$PWD/$logs/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

load=$(cut -d' ' -f1-3 /proc/loadavg)
echo "== model_bench"
"$build/bench/model_bench" --benchmark_repetitions=5 --benchmark_out="$logs/model.json"

# Seven of each, in random order so that a change in the machine's load falls
# on all alike. The start-ups run on their own, while this process shows no
# window that could be in the way of theirs.
run_flight_bench() {
  local platform=$1
  shift
  for part in StartUp 'LongThrow|LongestGap|Dots'; do
    "$@" "$build/bench/flight_bench" --benchmark_filter="$part" --benchmark_repetitions=7 \
      --benchmark_enable_random_interleaving=true --benchmark_out="$logs/$platform-${part%%|*}.json"
  done
}

echo "== flight_bench, offscreen"
run_flight_bench offscreen env QT_QPA_PLATFORM=offscreen

# A virtual X screen on a display nobody uses: Xvfb picks it and says which.
xvfb=""
cleanup() { [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true; }
trap cleanup EXIT
Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -noreset 9>"$logs/display" 2>"$logs/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$logs/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start:" >&2; cat "$logs/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$logs/display" ] || { echo "Xvfb named no display" >&2; exit 1; }
display=:$(tr -d '[:space:]' <"$logs/display")

echo "== flight_bench, Xvfb $display"
run_flight_bench xvfb env DISPLAY="$display" QT_QPA_PLATFORM=xcb
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
xvfb=""

# Instructions of one long throw in the fresh window, in the floor and in the
# worn window, counted only inside the flight.
if [ $callgrind -eq 1 ]; then
  for what in main_window toolkit_floor main_window_worn; do
    echo "== callgrind: $what"
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no \
      --toggle-collect='*FlyLongThrow*' --callgrind-out-file="$logs/callgrind.$what.out" \
      "$build/bench/flight_bench" --benchmark_filter="^BM_LongThrow/$what/" >"$logs/callgrind.$what.txt" 2>&1
    # Helper processes Qt starts report their own (empty) counts.
    refs=$(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$logs/callgrind.$what.txt" | sort -n | tail -n 1)
    echo "$what $refs" >>"$logs/callgrind.txt"
  done
fi

echo
echo "Vornak benchmarks, $(nproc) cores, load average $load at the start"
python3 scripts/bench_table.py "$logs"
