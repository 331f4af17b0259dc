#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The table of benchmark figures that scripts/bench.sh prints, from the JSON
of its runs in the folder named on the command line."""
import json, os, sys

logs = sys.argv[1]
seconds = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}

def aggregates(*files):
    """Google Benchmark's aggregates by (benchmark, statistic): times in s."""
    out = {}
    for f in files:
        path = os.path.join(logs, f + ".json")
        if not os.path.exists(path):
            continue
        for b in json.load(open(path))["benchmarks"]:
            if b["run_type"] != "aggregate":
                continue
            b = dict(b, real_s=b["real_time"] * seconds[b["time_unit"]],
                     cpu_s=b["cpu_time"] * seconds[b["time_unit"]])
            out[b["run_name"].split("/iterations")[0], b["aggregate_name"]] = b
    return out

def figures(platform):
    a = aggregates(platform + "-StartUp", platform + "-LongThrow")
    if not a:
        return {}
    v = {}
    steps = a["BM_LongestGap", "median"]["steps"]
    v["steps"] = steps
    for phase, window in (("fresh", "main_window"), ("worn", "main_window_worn")):
        # The floor is one benchmark, measured in turn with both windows.
        real, floor = a["BM_LongThrow/" + window, "min"], a["BM_LongThrow/toolkit_floor", "min"]
        v[phase + "_real_us"] = real["real_s"] / steps * 1e6
        v[phase + "_floor_us"] = floor["real_s"] / steps * 1e6
        v[phase + "_ratio"] = real["real_s"] / floor["real_s"]
        v[phase + "_real_cpu_us"] = real["cpu_s"] / steps * 1e6
        v[phase + "_floor_cpu_us"] = floor["cpu_s"] / steps * 1e6
        v[phase + "_cpu_ratio"] = real["cpu_s"] / floor["cpu_s"]
    v["worn_vs_fresh"] = v["worn_real_us"] / v["fresh_real_us"]
    v["worn_vs_fresh_cpu"] = v["worn_real_cpu_us"] / v["fresh_real_cpu_us"]
    v["gap_ms"] = a["BM_LongestGap", "median"]["real_s"] * 1e3
    v["gap_cpu_ms"] = a["BM_LongestGap", "max"]["gap_cpu_ms"]
    v["dots_samples"] = a["BM_Dots", "median"]["samples"]
    v["dots_ms"] = a["BM_Dots", "median"]["real_s"] * 1e3
    v["dots_cpu_ms"] = a["BM_Dots", "max"]["cpu_ms"]
    v["dots_repaint_ms"] = a["BM_Dots", "median"]["repaint_ms"]
    for key, name in (("app", "main_window"), ("bare", "bare_window"), ("label", "bare_window_label")):
        start = a["BM_StartUp/" + name, "median"]
        v["start_%s_ms" % key] = start["real_s"] * 1e3
        v["start_%s_cpu_ms" % key] = start["cpu_ms"]
        v["rss_%s_mb" % key] = start["rss_mib"]
    for other, suffix in (("bare", ""), ("label", "_label")):
        v["start%s_ratio" % suffix] = v["start_app_ms"] / v["start_%s_ms" % other]
        v["start%s_cpu_ratio" % suffix] = v["start_app_cpu_ms"] / v["start_%s_cpu_ms" % other]
        v["rss%s_ratio" % suffix] = v["rss_app_mb"] / v["rss_%s_mb" % other]
    return v

platforms = {p: figures(p) for p in ("offscreen", "xvfb")}

def cell(p, key):
    return "%.3f" % platforms[p][key] if key in platforms[p] else "-"

def verdict(p, key, op, limit):
    if key not in platforms[p]:
        return "-"
    value = platforms[p][key]
    return "pass" if (value <= limit if op == "<=" else value < limit) else "FAIL"

def row(key, words, op="", limit=None):
    target = "%s %g" % (op, limit) if op else ""
    result = verdict("offscreen", key, op, limit) + "/" + verdict("xvfb", key, op, limit) if op else ""
    print("%-52s %11s %11s %9s  %s" % (words, cell("offscreen", key), cell("xvfb", key), target, result))

def head(title):
    print("\n" + title)

print("%-52s %11s %11s %9s  %s" % ("figure", "offscreen", "Xvfb", "target", "offscreen/Xvfb"))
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
model = aggregates("model")
for shot in ("long", "normal"):
    m, b = model.get(("BM_Model/" + shot, "min")), model.get(("BM_Bare/" + shot, "min"))
    if m and b:
        print("%-52s %11.3f" % (shot + ": model, ns/step", m["ns_per_step"] * 1e9))
        print("%-52s %11.3f" % (shot + ": bare loop, ns/step", b["ns_per_step"] * 1e9))
        print("%-52s %11.2f" % (shot + ": model / bare loop", m["ns_per_step"] / b["ns_per_step"]))

path = os.path.join(logs, "callgrind.txt")
if os.path.exists(path) and platforms["offscreen"]:
    ir = {what: int(refs) for what, refs in (line.split() for line in open(path))}
    n = platforms["offscreen"]["steps"]
    real, floor, worn = ir["main_window"] / n, ir["toolkit_floor"] / n, ir["main_window_worn"] / n
    head("Instructions per step under callgrind (offscreen; load-independent)")
    print("%-52s %11.0f" % ("main window, instructions/step", real))
    print("%-52s %11.0f" % ("toolkit floor, instructions/step", floor))
    print("%-52s %11.3f %11s %9s  %s" % ("main window / floor", real / floor, "", "<= 1.2",
                                         "pass" if real / floor <= 1.2 else "FAIL"))
    print("%-52s %11.0f" % ("main window after 20 throws + report, instr/step", worn))
    print("%-52s %11.3f %11s %9s  %s" % ("after 20 throws / fresh", worn / real, "", "<= 1.1",
                                         "pass" if worn / real <= 1.1 else "FAIL"))
print("\n(a) median of 3 throws  (b) worst of 3 throws, main thread only")
