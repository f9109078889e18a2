#!/usr/bin/env python3
"""Tables and ratios from one wrapbench.py JSON file, for benchmarks/wrapbench.sh.

usage: wrapbench_report.py compare|phases|idle|input|costs WRAPBENCH.json
"""
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "wrapbench"))
import costs_report  # noqa: E402
import input_report  # noqa: E402

MIB = 1024.0
PROGRAM = "quillmere"
WEBKIT_PEERS = ("floor-gl", "floor-cairo", "floor-gtk3")
UI_FLOOR = "floor-cairo"
# What each start-up mark stands for.
MARKS = {
    "exec": "exec",
    "libraries_loaded": "shared libraries loaded, before main",
    "gtk_init": "gtk_init begins",
    "gtk_init_done": "gtk_init done",
    "register": "application registration begins",
    "register_done": "application registration done",
    "window": "window created",
    "present": "window presented",
    "web_view": "network session created (web view begins)",
    "spawn_network_process": "network process spawned",
    "spawn_web_process": "web process spawned",
    "load_uri": "start address requested",
    "evaluate_javascript": "script run to start the web process",
    "evaluate_javascript_done": "script request sent",
    "event_loop": "event loop runs",
    "navigation_start": "navigation start in the page",
    "load": "load event (time-to-load)",
}


def median(values):
    values = sorted(v for v in values if v is not None)
    if not values:
        return None
    mid = len(values) // 2
    return values[mid] if len(values) % 2 else (values[mid - 1] + values[mid]) / 2


def measured(command):
    return [r for r in command["runs"] if r["ok"] and not r["warmup"]]


def ui_pss_kb(run):
    """The launched program's own process (the first of the tree)."""
    return run["procs"][0]["pss_kb"] if run.get("procs") else None


def figures(command):
    runs = measured(command)
    return {
        "load": median([r["load_ms"] for r in runs]),
        "page": median([r.get("page_load_ms") for r in runs]),
        "pss": median([r["pss_kb"] for r in runs]) / MIB,
        "rss": median([r["rss_kb"] for r in runs]) / MIB,
        "ui": median([ui_pss_kb(r) for r in runs]) / MIB,
        "idle": median([r["idle_cpu_ms"] for r in runs]),
        "size": command["exe"].get("size_bytes"),
        "runs": len(runs),
    }


def ratio_line(label, value, against, against_name, goal):
    ratio = value / against
    verdict = "met" if ratio <= goal else "NOT met"
    return f"  {label:44s} {ratio:5.2f}x {against_name:12s} (goal <= {goal:.2f}x: {verdict})"


def compare(data):
    by_name = {c["name"]: c for c in data["commands"]}
    rows = {name: figures(c) for name, c in by_name.items() if measured(c)}
    print("| program | load ms | in-page ms | PSS MiB | RSS MiB | UI process PSS MiB | idle ms / "
          f"{data['meta']['idle_s']:.0f} s | runs |")
    print("|---|---|---|---|---|---|---|---|")
    for name, f in rows.items():
        print(f"| {name} | {f['load']:.0f} | {f['page'] or 0:.0f} | {f['pss']:.1f} | {f['rss']:.1f} | "
              f"{f['ui']:.1f} | {f['idle']:.0f} | {f['runs']} |")
    me = rows.get(PROGRAM)
    if not me:
        print("\nno measured runs of the program")
        return
    print(f"\nstripped release executable: {me['size']} bytes (goal <= 300,000 bytes: "
          f"{'met' if me['size'] <= 300_000 else 'NOT met'})")
    print("ratios (medians of this one interleaved run):")
    if "chromium" in rows:
        print(ratio_line("PSS vs Chromium app mode", me["pss"], rows["chromium"]["pss"], "chromium", 0.5))
        print(ratio_line("time-to-load vs Chromium app mode", me["load"], rows["chromium"]["load"],
                         "chromium", 1.0))
    peers = {n: rows[n] for n in WEBKIT_PEERS if n in rows}
    if peers:
        lean = min(peers, key=lambda n: peers[n]["pss"])
        print(ratio_line("PSS vs the leanest WebKit peer", me["pss"], peers[lean]["pss"], lean, 0.6))
    if UI_FLOOR in rows:
        print(ratio_line("time-to-load vs the cairo floor", me["load"], rows[UI_FLOOR]["load"], UI_FLOOR,
                         0.9))
        print(ratio_line("UI process PSS vs the cairo floor's", me["ui"], rows[UI_FLOOR]["ui"], UI_FLOOR,
                         1.0))


def phases(data):
    command = next(c for c in data["commands"] if c["name"] == PROGRAM)
    since_exec = {}
    temp_dirs = set()
    for run in measured(command):
        rundir = os.path.dirname(run["argv"][-3])
        temp_dirs.add(os.path.dirname(rundir))
        marks = {}
        with open(os.path.join(rundir, "marks.txt")) as f:
            for line in f:
                name, micros = line.split()
                marks.setdefault(name, int(micros) / 1000.0)  # the first of each
        exec_ms = marks["exec"]
        for name, at in marks.items():
            since_exec.setdefault(name, []).append(at - exec_ms)
        # The in-page load time runs from navigation start to the load event.
        since_exec.setdefault("navigation_start", []).append(run["load_ms"] - run["page_load_ms"])
        since_exec.setdefault("load", []).append(run["load_ms"])
    for temp_dir in temp_dirs:
        if os.path.basename(temp_dir).startswith("wrapbench-"):
            shutil.rmtree(temp_dir, ignore_errors=True)
    print(f"start-up marks, median ms after exec over {len(measured(command))} runs "
          "(step: from the mark before):")
    previous = 0.0
    for name, at in sorted(((n, median(v)) for n, v in since_exec.items()), key=lambda m: m[1]):
        print(f"  {MARKS.get(name, name):46s} {at:7.1f}   step {at - previous:6.1f}")
        previous = at


def idle(data):
    command = next(c for c in data["commands"] if c["name"] == PROGRAM)
    f = figures(command)
    print(f"settle {data['meta']['settle_s']:.0f} s, idle window {data['meta']['idle_s']:.0f} s, "
          f"{f['runs']} runs (medians)")
    print(f"  total PSS {f['pss']:.1f} MiB, RSS {f['rss']:.1f} MiB, idle CPU {f['idle']:.0f} ms")
    print("  PSS by process (MiB):       " + ", ".join(
        f"{n} {kb / MIB:.1f}" for n, kb in command["pss_breakdown_kb_median"].items()))
    print("  idle CPU by process (ms):   " + ", ".join(
        f"{n} {ms:.0f}" for n, ms in command["idle_cpu_by_comm_ms_median"].items()))


def main():
    modes = {"compare": compare, "phases": phases, "idle": idle, "input": input_report.report,
             "costs": costs_report.report}
    if len(sys.argv) != 3 or sys.argv[1] not in modes:
        sys.exit(__doc__.strip())
    with open(sys.argv[2]) as f:
        data = json.load(f)
    modes[sys.argv[1]](data)


if __name__ == "__main__":
    main()
