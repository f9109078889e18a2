"""The costs that grow with the work, from one inputbench.py JSON file of `wrapbench.sh costs`:
memory by the number of elements, CPU per key in long fields, CPU per scroll burst, each as the
program's figure beside Chromium's and the floor's and as ratios round by round (the programs of
a round ran one after another, under about the same load) with their median.
"""

from input_report import BACKLOG_MS, CHROMIUM, PROGRAM, bar, burst_scrolling, bursts, holding, measured, median, \
    offset, pair, typing

FLOOR = "floor-cairo"
MIB = 1024.0
TYPED = ("area-repeat", "area-typist", "editor-repeat", "editor-typist", "notes-repeat", "notes-typist")
GROWN = ("nodes-1k", "nodes-10k", "nodes-100k")


def per_round(runs, value):
    """{round: value(run)} over the runs for which it is known."""
    out = {}
    for run in runs:
        v = value(run)
        if v is not None:
            out[run["round"]] = v
    return out


def ratios(mine, theirs):
    """Round-by-round ratios of two {round: value} and their median: (list, median) or None."""
    rounds = sorted(r for r in mine.keys() & theirs.keys() if theirs[r])
    values = [mine[r] / theirs[r] for r in rounds]
    return (values, median(values)) if values else None


def ratio_cell(pair_of):
    if not pair_of:
        return "-"
    values, mid = pair_of
    return f"**{mid:.2f}×** (" + " ".join(f"{v:.2f}" for v in values) + ")"


def phase_value(name, key, per=None):
    """run -> the phase's figure `key` (over its sends when `per`), or None."""
    def value(run):
        p = run["phases"].get(name)
        if not p or key not in p:
            return None
        return p[key] / len(p["sends"]) if per else p[key]
    return value


def burst_value(name, key):
    """run -> the median over the run's bursts of `key` (frames/s, cpu, tree), or None."""
    def value(run):
        if not any(k.startswith(name) for k in run["phases"]):
            return None
        o = offset(run)
        seen = [b for b in (burst_scrolling(p, o) for p in bursts(run, name)) if b]
        return median([b[key] for b in seen]) if seen else None
    return value


def rows(label, unit, runs_of, value, scale=1.0):
    """One row per program measured (the program and any variant of it beside Chromium and the
    floor): its median, Chromium's, the floor's, then its ratios against them. -> the program's
    median ratio against Chromium, or None"""
    figures = {n: per_round(runs, value) for n, runs in runs_of.items()}
    theirs = [median(list(figures[n].values())) / scale if figures.get(n) else None for n in (CHROMIUM, FLOOR)]
    found = None
    for name in (n for n in figures if n not in (CHROMIUM, FLOOR) and figures[n]):
        against = [ratios(figures[name], figures.get(n, {})) for n in (CHROMIUM, FLOOR)]
        cells = [median(list(figures[name].values())) / scale, *theirs]
        print(f"| {label} | {name} | {unit} | " + " | ".join("-" if c is None else f"{c:.1f}" for c in cells)
              + " | " + " | ".join(ratio_cell(r) for r in against) + " |")
        if name == PROGRAM:
            found = against[0] and against[0][1]
    return found


def loads(data):
    """The load average (1 min) as each round began, per page."""
    seen = {}
    for command in data["commands"]:
        for run in command["runs"]:
            if not run["warmup"] and "loadavg" in run:
                seen.setdefault(run.get("page", "input"), {}).setdefault(run["round"], []).append(run["loadavg"][0])
    for page, rounds in seen.items():
        print(f"  {page}: " + ", ".join(f"round {r} {min(v):.1f}–{max(v):.1f}" for r, v in sorted(rounds.items())))


def report(data):
    pages = {page: {c["name"]: measured(c, page) for c in data["commands"]} for page in ("input", "nodes", "notes")}
    print(f"{data['meta']['date']}; load average (1 min) at the start of each run:")
    loads(data)
    print(f"\nmedians of the measured rounds; ratios are {PROGRAM}'s, round by round (median, then each round)")
    print(f"\n| work | program | unit | median | {CHROMIUM} | {FLOOR} | vs {CHROMIUM} | vs {FLOOR} |\n"
          "|---|---|---|---|---|---|---|---|")
    done = {}
    for name in GROWN:
        for key in ("uss_kb", "pss_kb"):
            done[name, key] = rows(f"{key[:3].upper()}, {name}", "MiB", pages["nodes"], phase_value(name, key), MIB)
    for name in TYPED:
        page = pages["notes" if name.startswith("notes") else "input"]
        done[name] = rows(f"tree CPU per key, {name}", "ms", page, phase_value(name, "tree_cpu_ms", per=True))
        rows(f"window CPU per key, {name}", "ms", page, phase_value(name, "window_cpu_ms", per=True))
    done["scroll"] = rows("tree CPU per scroll burst", "ms", pages["input"], burst_value("list-scroll", "tree"))
    rows("window CPU per scroll burst", "ms", pages["input"], burst_value("list-scroll", "cpu"))
    fps = rows("scrolling frames/s", "1/s", pages["input"], burst_value("list-scroll", "fps"))
    pss = rows("PSS on the input page", "MiB", pages["input"], lambda run: run.get("pss_kb"), MIB)
    rows("idle CPU over the idle window", "ms", pages["input"], lambda run: run.get("idle_cpu_ms"))

    mine = pages["input"].get(PROGRAM, [])
    print("\nkeeping up (pooled over the measured rounds): send→keydown median / p95 ms, keys lost")
    for name in TYPED:
        runs = pages["notes" if name.startswith("notes") else "input"]
        for program, its in runs.items():
            if its and any(name in r["phases"] for r in its):
                t = typing(its, name)
                print(f"  {name} {program}: {pair(t['keydown'])}, {t['missing']}")
    print(f"\nbars for {PROGRAM}, medians of the per-round ratios against {CHROMIUM}:")
    for label, key, goal in (("USS at 100k nodes <= 1.0x", ("nodes-100k", "uss_kb"), 1.0),
                             ("tree CPU per key, 300-line textarea, 34 keys/s <= 1.2x", "area-repeat", 1.2),
                             ("tree CPU per key, 300-line textarea, 8 keys/s <= 1.2x", "area-typist", 1.2),
                             ("tree CPU per scroll burst <= 1.2x", "scroll", 1.2)):
        if done.get(key) is not None:
            bar(label, done[key] <= goal, f"{done[key]:.2f}x")
    if mine and any("editor-repeat" in r["phases"] for r in mine):
        keydown = typing(mine, "editor-repeat")["keydown"]
        bar("send→keydown median <= 2 ms (editor, 34 keys/s)", keydown[0] <= 2, pair(keydown) + " ms")
    if mine and any("editor-hold-backspace" in r["phases"] for r in mine):
        worst = holding(mine, "editor-hold-backspace")["worst"]
        bar(f"no backlog after Backspace's release (<= {BACKLOG_MS} ms)", worst <= BACKLOG_MS, f"worst {worst:.1f} ms")
    if fps is not None:
        bar("scrolling frames/s >= 0.95x", fps >= 0.95, f"{fps:.2f}x")
    if pss is not None:
        bar("PSS on the input page <= 0.5x", pss <= 0.5, f"{pss:.2f}x")
