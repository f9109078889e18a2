"""Tables and the bars the program is held to, from one inputbench.py JSON file.

Latencies are pooled over every key of every measured run (median / p95, ms); CPU and page
faults per key are medians over runs. Times are the page's, aligned to the sender's clock by
the run's round trip with the least delay. Scrolling is measured per burst, while its wheel
events arrive; its bar compares the two programs round by round.
"""

import statistics

PROGRAM = "quillmere"
CHROMIUM = "chromium"
BACKLOG_MS = 50  # release -> last keydown that still counts as keeping up


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def percentile(values, share):
    values = sorted(v for v in values if v is not None)
    return values[min(len(values) - 1, int(share * len(values)))] if values else None


def offset(run):
    """The page-to-sender clock offset of the run's tightest calibration."""
    return min((p["clock"] for p in run["phases"].values() if "clock" in p), key=lambda c: c["rtt"])["offset"]


def measured(command, page="input"):
    """The command's measured runs on `page` (runs before pages existed were all on the input page)."""
    return [r for r in command["runs"] if r["ok"] and not r["warmup"] and r.get("page", "input") == page]


def having(runs, name):
    return [r for r in runs if name in r["phases"] or any(k.startswith(name + "#") for k in r["phases"])]


def typing(runs, name):
    keydown, frame, cpu, tree, faults, missing = [], [], [], [], [], 0
    for run in having(runs, name):
        p, o = run["phases"][name], offset(run)
        missing += len(p["sends"]) - len(p["keys"])
        for key, sent in zip(p["keys"], p["sends"]):
            keydown.append(key["handled"] + o - sent)
            frame.append(key["frame"] + o - sent if key["frame"] else None)
        cpu.append(p["window_cpu_ms"] / len(p["sends"]))
        tree.append(p["tree_cpu_ms"] / len(p["sends"]))
        faults.append(p["window_faults"] / len(p["sends"]))
    return {"keydown": (median(keydown), percentile(keydown, 0.95)),
            "frame": (median(frame), percentile(frame, 0.95)),
            "cpu": median(cpu), "tree": median(tree), "faults": median(faults), "missing": missing}


def holding(runs, name):
    keys, backlog, frame, cpu = [], [], [], []
    for run in having(runs, name):
        p, o = run["phases"][name], offset(run)
        keys.append(len(p["keys"]))
        last = p["keys"][-1] if p["keys"] else None
        backlog.append(max(0.0, last["handled"] + o - p["released"]) if last else None)
        frame.append(last["frame"] + o - p["released"] if last and last["frame"] else None)
        cpu.append(p["window_cpu_ms"])
    return {"keys": median(keys), "backlog": median(backlog), "worst": max(b for b in backlog if b is not None),
            "frame": median(frame), "cpu": median(cpu)}


def bursts(run, name):
    """The phase's results in one run: each of its bursts ("list-scroll#1", ...) or the one."""
    return [p for key, p in run["phases"].items() if key == name or key.startswith(name + "#")]


def burst_scrolling(p, o):
    """Frames/s and frame intervals while the wheel events arrive: from the first frame that
    moved to the last event sent, leaving out the start and the animation's tail. -> dict or None"""
    end = p["sends"][-1] - o
    moved = [b for a, b in zip(p["frames"], p["frames"][1:]) if b["y"] != a["y"]]
    steady = [f for f in moved if f["t"] <= end]
    if len(steady) < 2:
        return None
    gaps = [b["t"] - a["t"] for a, b in zip(steady, steady[1:])]
    return {"fps": (len(steady) - 1) * 1000 / (steady[-1]["t"] - steady[0]["t"]), "interval": median(gaps),
            "p95": percentile(gaps, 0.95), "first": moved[0]["t"] + o - p["sends"][0],
            "distance": moved[-1]["y"], "cpu": p["window_cpu_ms"], "tree": p["tree_cpu_ms"]}


def scrolling(runs, name):
    """Medians over every burst of every run; frames/s also as min-max and per round."""
    seen, per_round = [], {}
    for run in having(runs, name):
        o = offset(run)
        mine = [b for b in (burst_scrolling(p, o) for p in bursts(run, name)) if b]
        seen += mine
        if mine:
            per_round[run["round"]] = median([b["fps"] for b in mine])
    fps = [b["fps"] for b in seen]
    return {"fps": median(fps), "spread": (min(fps), max(fps)) if fps else None, "bursts": len(seen),
            "per_round": per_round, **{k: median([b[k] for b in seen])
                                       for k in ("interval", "p95", "first", "distance", "cpu", "tree")}}


def table(header, phases, kind, commands, measure, cells, page="input"):
    """Prints the table of the phases that have `kind`, if any ran. -> {(phase, program): figures}"""
    figures = {}
    ran = [p["phase"] for p in phases if kind in p and p.get("page", "input") == page]
    if ran:
        print("\n| phase | program | " + " | ".join(header) + " |\n|" + "---|" * (len(header) + 2))
    for phase in ran:
        for name, runs in commands.items():
            figures[phase, name] = measure(runs, phase)
            print(f"| {phase} | {name} | " + " | ".join(cells(figures[phase, name])) + " |")
    return figures


def pair(values):
    return " / ".join("-" if v is None else f"{v:.1f}" for v in values)


def bar(label, ok, detail):
    print(f"  {label:52s} {detail:34s} {'met' if ok else 'NOT met'}")


def report(data):
    commands = {c["name"]: measured(c) for c in data["commands"]}
    commands = {n: runs for n, runs in commands.items() if runs}
    phases = data["meta"]["phases"]
    load = data["meta"]["load"]
    print(f"{data['meta']['date']}, load average at the start {load[0]:.1f} / {load[1]:.1f} / {load[2]:.1f}, "
          f"runs per program: " + ", ".join(f"{n} {len(r)}" for n, r in commands.items()))
    print("\n| program | time to load ms | PSS MiB | window process PSS MiB |\n|---|---|---|---|")
    for n, runs in commands.items():
        print(f"| {n} | {median([r['load_ms'] for r in runs]):.0f} | "
              f"{median([r['pss_kb'] for r in runs]) / 1024:.1f} | "
              f"{(median([r.get('window_pss_kb') for r in runs]) or 0) / 1024:.1f} |")
    typed = table(["send→keydown ms", "send→2nd frame ms", "CPU/key window ms", "CPU/key tree ms",
                   "faults/key window", "keys lost"], phases, "keys", commands, typing,
                  lambda t: [pair(t["keydown"]), pair(t["frame"]), f"{t['cpu']:.1f}", f"{t['tree']:.1f}",
                             f"{t['faults']:.0f}", str(t["missing"])])
    held = table(["keydowns", "release→last keydown ms (worst)", "release→its 2nd frame ms", "CPU window ms"],
                 phases, "hold_s", commands, holding,
                 lambda h: [f"{h['keys']:.0f}", f"{h['backlog']:.1f} ({h['worst']:.1f})", f"{h['frame'] or 0:.1f}",
                            f"{h['cpu']:.0f}"])
    scrolled = table(["frames/s (min–max)", "bursts", "frame ms median / p95", "send→first moved frame ms",
                      "distance px", "CPU window / tree ms"], phases, "wheel", commands, scrolling,
                     lambda s: ["-"] * 6 if s["fps"] is None else [
                         f"{s['fps']:.1f} ({s['spread'][0]:.1f}–{s['spread'][1]:.1f})", str(s["bursts"]),
                         pair((s["interval"], s["p95"])), f"{s['first']:.1f}", f"{s['distance']:.0f}",
                         f"{s['cpu']:.0f} / {s['tree']:.0f}"])
    needed = (("editor-repeat", typed), ("editor-hold-backspace", held), ("list-scroll", scrolled))
    if not all((phase, name) in figures for phase, figures in needed for name in (PROGRAM, CHROMIUM)):
        return
    print(f"\nbars for {PROGRAM} (2,000-paragraph editor at about 34 keys/s, against {CHROMIUM}):")
    me, them = typed["editor-repeat", PROGRAM], typed["editor-repeat", CHROMIUM]
    hold, scroll = held["editor-hold-backspace", PROGRAM], (scrolled["list-scroll", n] for n in (PROGRAM, CHROMIUM))
    bar("send→keydown median <= 2 ms, p95 <= 10 ms", me["keydown"][0] <= 2 and me["keydown"][1] <= 10,
        pair(me["keydown"]) + " ms")
    ratio = me["frame"][0] / them["frame"][0]
    bar("send→2nd frame median <= 1.2x Chromium's", ratio <= 1.2, f"{ratio:.2f}x")
    ratio = me["cpu"] / them["cpu"]
    bar("CPU per key of the window process <= 1.5x Chromium's", ratio <= 1.5,
        f"{ratio:.2f}x (tree {me['tree'] / them['tree']:.2f}x)")
    bar(f"no backlog after Backspace's release (<= {BACKLOG_MS} ms)", hold["worst"] <= BACKLOG_MS,
        f"worst {hold['worst']:.1f} ms")
    mine_scroll, their_scroll = scroll
    rounds = sorted(mine_scroll["per_round"].keys() & their_scroll["per_round"].keys())
    if rounds:
        # Round by round: the two ran side by side, under the same load.
        ratios = [mine_scroll["per_round"][r] / their_scroll["per_round"][r] for r in rounds]
        ratio = median(ratios)
        bar("scrolling frames/s >= 0.95x Chromium's", ratio >= 0.95,
            f"{ratio:.2f}x ({min(ratios):.2f}–{max(ratios):.2f}, {len(rounds)} rounds)")
    mine, theirs = commands[PROGRAM], commands[CHROMIUM]
    ratio = median([r["pss_kb"] for r in mine]) / median([r["pss_kb"] for r in theirs])
    bar("PSS <= 0.5x Chromium's", ratio <= 0.5, f"{ratio:.2f}x")
    ratio = median([r["load_ms"] for r in mine]) / median([r["load_ms"] for r in theirs])
    bar("time to load <= 1.0x Chromium's", ratio <= 1.0, f"{ratio:.2f}x")
