#!/usr/bin/env bash
# Builds an optimised build in build-release/ and runs the benchmarks: the
# flight model alone (model_bench), then the flight in the real window, its
# responsiveness and the start-up (flight_bench), once on Qt's offscreen
# platform and once on a virtual X screen of its own. Prints one table of
# every figure with its target.
#   scripts/bench.sh               # two or three minutes on two cores
#   scripts/bench.sh --callgrind   # also counts instructions per step under
#                                  # callgrind: a minute more, and blind to
#                                  # the load of anything else on the machine
# Every figure comes twice where it can: wall-clock time, which other
# processes stretch, and CPU time of the program itself, which they do not.
# The logs of every run stay in build-release/bench-logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

callgrind=0
for arg in "$@"; do
  case $arg in
    --callgrind) callgrind=1 ;;
    *) echo "usage: $0 [--callgrind]" >&2; exit 1 ;;
  esac
done

extra=(xvfb xauth jq)
[ $callgrind -eq 0 ] || extra+=(valgrind)
scripts/install-deps.sh "${extra[@]}"

build="build-release"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNAK_GUI=ON -DVORNAK_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target model_bench flight_bench bare_window

logs=$build/bench-logs
rm -rf "$logs"
mkdir -p "$logs"
# Qt wants a private runtime directory and complains on every start without.
export XDG_RUNTIME_DIR=$PWD/$logs/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

load=$(cut -d' ' -f1-3 /proc/loadavg)
echo "== model_bench"
"$build/bench/model_bench" --benchmark_repetitions=5 --benchmark_out="$logs/model.json"
# One line a shot: name, steps, best model and bare ns/step, their ratio.
jq -r '[.benchmarks[] | select(.aggregate_name == "min")] | group_by(.run_name | split("/")[1])[]
  | (map(select(.run_name | startswith("BM_Model")))[0]) as $m
  | (map(select(.run_name | startswith("BM_Bare")))[0]) as $b
  | "\($m.run_name | split("/")[1]) \($m.steps) \($m.ns_per_step * 1e9) \($b.ns_per_step * 1e9) \($m.ns_per_step / $b.ns_per_step)"' \
  "$logs/model.json" >"$logs/model.txt"

echo "== flight_bench, offscreen"
QT_QPA_PLATFORM=offscreen "$build/bench/flight_bench" | tee "$logs/offscreen.txt"

# A virtual X screen on a display nobody uses: Xvfb picks it and says which.
xvfb=""
cleanup() { [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true; }
trap cleanup EXIT
Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$logs/display" 2>"$logs/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$logs/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start:" >&2; cat "$logs/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$logs/display" ] || { echo "Xvfb named no display" >&2; exit 1; }
display=:$(tr -d '[:space:]' <"$logs/display")

echo "== flight_bench, Xvfb $display"
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/bench/flight_bench" | tee "$logs/xvfb.txt"
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
xvfb=""

# Instructions per step: the long throw flown once in the fresh window, once
# in the floor and once in the window after the twenty throws, counted only
# inside the flight.
if [ $callgrind -eq 1 ]; then
  for what in real floor worn-real; do
    echo "== callgrind: $what"
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no \
      --toggle-collect='*FlyForProfiler*' --callgrind-out-file="$logs/callgrind.$what.out" \
      "$build/bench/flight_bench" --profile "$what" --reps 1 >"$logs/callgrind.$what.txt" 2>&1
    # Helper processes Qt starts report their own (empty) counts.
    refs=$(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$logs/callgrind.$what.txt" | sort -n | tail -n 1)
    echo "@ ir_${what//-/_} $refs" >>"$logs/callgrind.txt"
  done
fi

tables=("$logs/model.txt" "$logs/offscreen.txt" "$logs/xvfb.txt")
[ $callgrind -eq 0 ] || tables+=("$logs/callgrind.txt")
echo
echo "Vornak benchmarks, $(nproc) cores, load average $load at the start"
awk -v callgrind=$callgrind '
  FNR == 1 { file = FILENAME; sub(".*/", "", file); sub("\\.txt$", "", file) }
  file == "model" && NF == 5 && $2 ~ /^[0-9]+$/ { model[$1, "model"] = $3; model[$1, "bare"] = $4; model[$1, "ratio"] = $5 }
  file != "model" && $1 == "@" { v[file, $2] = $3 }
  function cell(f, key) { return ((f, key) in v) ? sprintf("%.3f", v[f, key]) : "-" }
  function verdict(f, key, op, limit) {
    if (!((f, key) in v)) return "-"
    return (op == "<=" ? v[f, key] <= limit : v[f, key] < limit) ? "pass" : "FAIL"
  }
  function row(key, words, op, limit,    target, result) {
    target = op == "" ? "" : op " " limit
    result = op == "" ? "" : verdict("offscreen", key, op, limit) "/" verdict("xvfb", key, op, limit)
    printf "%-52s %11s %11s %9s  %s\n", words, cell("offscreen", key), cell("xvfb", key), target, result
  }
  function head(title) { printf "\n%s\n", title }
  END {
    printf "%-52s %11s %11s %9s  %s\n", "figure", "offscreen", "Xvfb", "target", "offscreen/Xvfb"
    head("Long throw, fresh window (per integration step; best of 7 runs each)")
    row("steps", "steps (event-processing calls)")
    row("fresh_real_us", "main window, us/step, wall")
    row("fresh_floor_us", "toolkit floor, us/step, wall")
    row("fresh_ratio", "main window / floor, wall", "<=", 1.2)
    row("fresh_real_cpu_us", "main window, us/step, cpu")
    row("fresh_floor_cpu_us", "toolkit floor, us/step, cpu")
    row("fresh_cpu_ratio", "main window / floor, cpu", "<=", 1.2)
    head("Long throw after 20 landed throws, report window open")
    row("worn_real_us", "main window, us/step, wall")
    row("worn_floor_us", "toolkit floor, us/step, wall")
    row("worn_ratio", "main window / floor, wall")
    row("worn_real_cpu_us", "main window, us/step, cpu")
    row("worn_floor_cpu_us", "toolkit floor, us/step, cpu")
    row("worn_cpu_ratio", "main window / floor, cpu")
    row("worn_vs_fresh", "main window now / fresh, wall", "<=", 1.1)
    row("worn_vs_fresh_cpu", "main window now / fresh, cpu", "<=", 1.1)
    head("Responsiveness")
    row("gap_ms", "longest gap between event processing, ms, wall (a)", "<", 16)
    row("gap_cpu_ms", "longest gap between event processing, ms, cpu (b)", "<", 16)
    row("dots_samples", "samples plotted when Va 150 lands")
    row("dots_ms", "last step to focus on Show Report, ms, wall (a)", "<", 16)
    row("dots_cpu_ms", "last step to focus on Show Report, ms, cpu (b)", "<", 16)
    row("dots_repaint_ms", "repaint of those dots afterwards, ms, wall (a)")
    head("Start-up: spawn to window shown and idle (medians)")
    row("start_app_ms", "main window, ms, wall")
    row("start_bare_ms", "bare window, ms, wall")
    row("start_ratio", "main window / bare window, wall", "<=", 1.3)
    row("start_app_cpu_ms", "main window, ms, cpu")
    row("start_bare_cpu_ms", "bare window, ms, cpu")
    row("start_cpu_ratio", "main window / bare window, cpu", "<=", 1.3)
    row("rss_app_mb", "main window, peak resident MiB")
    row("rss_bare_mb", "bare window, peak resident MiB")
    row("rss_ratio", "main window / bare window, peak resident", "<=", 1.3)
    row("start_label_ms", "bare window with one label, ms, wall")
    row("start_label_cpu_ms", "bare window with one label, ms, cpu")
    row("rss_label_mb", "bare window with one label, peak resident MiB")
    row("start_label_ratio", "main window / window with label, wall")
    row("start_label_cpu_ratio", "main window / window with label, cpu")
    row("rss_label_ratio", "main window / window with label, peak resident")
    head("Flight model alone (model_bench, best ns/step; no window)")
    for (t = 0; t < 2; ++t) {
      name = t == 0 ? "long" : "normal"
      if (!((name, "model") in model)) continue
      printf "%-52s %11.3f\n", name ": model, ns/step", model[name, "model"]
      printf "%-52s %11.3f\n", name ": bare loop, ns/step", model[name, "bare"]
      printf "%-52s %11.2f\n", name ": model / bare loop", model[name, "ratio"]
    }
    if (callgrind) {
      head("Instructions per step under callgrind (offscreen; load-independent)")
      n = v["offscreen", "steps"]
      real = v["callgrind", "ir_real"] / n; floor = v["callgrind", "ir_floor"] / n; worn = v["callgrind", "ir_worn_real"] / n
      printf "%-52s %11.0f\n", "main window, instructions/step", real
      printf "%-52s %11.0f\n", "toolkit floor, instructions/step", floor
      printf "%-52s %11.3f %11s %9s  %s\n", "main window / floor", real / floor, "", "<= 1.2", real / floor <= 1.2 ? "pass" : "FAIL"
      printf "%-52s %11.0f\n", "main window after 20 throws + report, instr/step", worn
      printf "%-52s %11.3f %11s %9s  %s\n", "after 20 throws / fresh", worn / real, "", "<= 1.1", worn / real <= 1.1 ? "pass" : "FAIL"
    }
    printf "\n(a) median of 3 throws  (b) worst of 3 throws, main thread only\n"
  }
'  "${tables[@]}"
