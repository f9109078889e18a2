#!/usr/bin/env python3
"""inputbench.py - key-to-page latency, CPU per key and scrolling of programs that open one window on a URL.

Usage:
  inputbench.py [options] --cmd NAME='COMMAND {url}' [--cmd NAME2='...' ...] [--prep NAME=...]

Per run (commands interleaved A B C A B C ..., after --warmup rounds that are discarded), on
wrapbench.py's infrastructure (its own Xvfb, a private session bus, fresh HOME and profile):
  exec the command on a page (input_page.py, or the notes application's for the notes
  phases) -> time until the page's load event (load_ms) -> --settle s -> USS and PSS of
  the whole tree -> its CPU over --idle s -> each of the page's phases of PHASES (or
  --phases; the input page's when none are named). A nodes phase adds elements to the
  nodes page and reads USS and PSS --settle-memory s after they were drawn. For the others
  the page focuses its field and aligns its clock to the harness's; after --pause s the
  harness sends real key or wheel events through XTEST to the window it gave the keyboard
  focus (no window manager), each stamped with CLOCK_REALTIME as it leaves; the page
  records for every keydown when its handler ran and when the second animation frame after
  it began, and for scrolling the scroll position at every frame; CPU (utime+stime) and
  minor page faults of the window process (the launched one) and of the whole tree are read
  from /proc around each phase.
Raw per-run figures go to --json; wrapbench_report.py input makes the tables.
"""

import argparse
import http.server
import json
import os
import queue
import random
import re
import shlex
import shutil
import signal
import subprocess
import sys
import threading
import time
import types
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wrapbench as wb  # noqa: E402
from input_page import build_nodes_page, build_page  # noqa: E402
from notes_app import NotesApp  # noqa: E402
from input_report import median  # noqa: E402
from xtest import WHEEL_DOWN, XTest, sleep_until, wall_ms  # noqa: E402

TEXT = "the quick brown fox jumps over the lazy dog while we type notes at speed "
REPEAT = 1 / 34  # a held key's auto-repeat, and xdotool type --delay 50
TYPIST = 1 / 8
AREA_LINES = 300
# Each phase runs on its page: "input" (input_page.py), "nodes" (the same script on an empty
# page) or "notes" (the notes application of the window tests, with a long note open).
PHASES = [
    {"phase": "editor-repeat", "field": "editor", "paragraph": 1000, "keys": 200, "interval": REPEAT},
    {"phase": "editor-typist", "field": "editor", "paragraph": 1000, "keys": 40, "interval": TYPIST},
    {"phase": "area-repeat", "field": "area", "lines": AREA_LINES, "keys": 200, "interval": REPEAT},
    {"phase": "area-typist", "field": "area", "lines": AREA_LINES, "keys": 40, "interval": TYPIST},
    {"phase": "editor-hold-backspace", "field": "editor", "paragraph": 1200, "hold_s": 2.0},
    # Three bursts of 3 s each, every one from the top: one second of scrolling gave too few
    # frames to compare programs by.
    {"phase": "list-scroll", "field": "list", "wheel": 150, "interval": 0.02, "bursts": 3},
    # Memory once the page holds this many elements, each step adding to the last.
    {"phase": "nodes-1k", "page": "nodes", "nodes": 1000},
    {"phase": "nodes-10k", "page": "nodes", "nodes": 10000},
    {"phase": "nodes-100k", "page": "nodes", "nodes": 100000},
    {"phase": "notes-repeat", "page": "notes", "field": "notes", "keys": 200, "interval": REPEAT},
    {"phase": "notes-typist", "page": "notes", "field": "notes", "keys": 40, "interval": TYPIST},
]
PAGES = ("input", "nodes", "notes")


def page_of(phase):
    return phase.get("page", "input")
# The server's own auto-repeat while Backspace is held: 500 ms, then one key per 30 ms.
REPEAT_DELAY_MS, REPEAT_INTERVAL_MS = 500, 30
KEY_DOWN_MS = 8


# The engine's process that lays out and paints the page, by its name in /proc.
WEB_PROCESS_COMM = "WebKitWebProces"


def phase_runs(phases):
    """-> (phase, name) for each time a phase runs: "list-scroll#2" is its second burst."""
    for phase in phases:
        bursts = phase.get("bursts", 1)
        for i in range(bursts):
            yield phase, phase["phase"] if bursts == 1 else f"{phase['phase']}#{i + 1}"


class Conversation:
    """The page's long-polled channel: each POST is a message, its answer the next command."""

    def __init__(self):
        self.inbound = queue.Queue()
        self.loaded = threading.Event()
        self.load_at = None
        self.reply = None

    def receive(self, timeout):
        try:
            message, self.reply = self.inbound.get(timeout=timeout)
        except queue.Empty:
            raise RuntimeError(f"the page said nothing for {timeout:.0f} s") from None
        return message

    def send(self, command):
        self.reply.put(command)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Headers and body leave in two writes; with Nagle's algorithm the second
    # waits for the page's delayed ACK, and every round trip took 40 ms more.
    disable_nagle_algorithm = True
    pages = {"/input": build_page().encode(), "/nodes": build_nodes_page().encode()}
    conversations = {}

    def log_message(self, fmt, *args):
        pass

    def _send(self, body, ctype="text/plain"):
        self.send_response(200 if body else 204)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        # The notes application's page talks to this server from its own origin.
        self.send_header("Access-Control-Allow-Origin", "*")
        self.end_headers()
        self.wfile.write(body)

    def _conversation(self, url):
        token = urllib.parse.parse_qs(url.query).get("run", [""])[0]
        return Handler.conversations.get(token)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/clock":
            self._send(f"{wall_ms():.3f}".encode())
        elif url.path == "/loaded":
            talk = self._conversation(url)
            if talk and not talk.loaded.is_set():
                talk.load_at = time.monotonic()
                talk.loaded.set()
            self._send(b"")
        elif url.path in Handler.pages:
            self._send(Handler.pages[url.path], "text/html; charset=utf-8")
        else:
            self.send_error(404)

    def do_POST(self):
        url = urllib.parse.urlsplit(self.path)
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        talk = self._conversation(url)
        if url.path != "/next" or not talk:
            self.send_error(404)
            return
        reply = queue.Queue()
        talk.inbound.put((json.loads(body), reply))
        try:
            command = reply.get(timeout=600)
        except queue.Empty:
            command = {"do": "end"}
        self._send(json.dumps(command).encode(), "application/json")


def proc_counts(pid):
    """-> (utime+stime ticks incl. reaped children, minor faults) of one process, or None."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            rest = f.read().decode("utf-8", "replace").rsplit(")", 1)[1].split()
    except OSError:
        return None
    return int(rest[11]) + int(rest[12]) + int(rest[13]) + int(rest[14]), int(rest[7]) + int(rest[8])


class InputBench(wb.Bench):
    def counts(self, root, bus, baseline):
        """CPU ms and minor faults of the window process and of the whole tree."""
        app, _, _ = self.classify(root, bus.pid if bus else None, baseline)
        window = proc_counts(root) or (0, 0)
        tree = [c for c in (proc_counts(p) for p in app) if c]
        return {"window_cpu_ms": window[0] * 1000 / wb.CLK_TCK, "window_faults": window[1],
                "tree_cpu_ms": sum(c[0] for c in tree) * 1000 / wb.CLK_TCK,
                "tree_faults": sum(c[1] for c in tree)}

    def profile(self, pid, label):
        """perf record of process `pid` from now to its SIGINT, into --perf-out."""
        os.makedirs(self.a.perf_out, exist_ok=True)
        data = os.path.join(self.a.perf_out, f"{label}.data")
        # DWARF unwinding: Debian's libraries have no frame pointers.
        return subprocess.Popen(["perf", "record", "-F", "999", "--call-graph", "dwarf,16384",
                                 "-p", str(pid), "-o", data], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def web_process(self, root, bus, baseline):
        """The engine's web process in the launched command's tree."""
        app, _, procs = self.classify(root, bus.pid if bus else None, baseline)
        web = [p for p in app if procs[p]["comm"] == WEB_PROCESS_COMM]
        if not web:
            raise RuntimeError(f"no {WEB_PROCESS_COMM} process to record")
        return max(web, key=lambda p: procs[p]["start"])

    def window(self):
        """The largest visible top-level window: (id, x, y, width, height)."""
        env = dict(os.environ, DISPLAY=self.display)
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", ""],
                             env=env, capture_output=True, text=True, timeout=10).stdout.split()
        best = None
        for wid in ids:
            shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], env=env,
                                   capture_output=True, text=True, timeout=10).stdout
            g = dict(line.split("=", 1) for line in shell.split())
            box = (int(wid), int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"]))
            if not best or box[3] * box[4] > best[3] * best[4]:
                best = box
        if not best:
            raise RuntimeError("no visible window")
        return best

    def drive(self, x, phase):
        """Send the phase's events; -> what was sent, with send times (wall ms)."""
        start = time.monotonic() + 0.05
        if "keys" in phase:
            codes = [x.keycode("space" if ch == " " else ch) for ch in (TEXT * 4)[:phase["keys"]]]
            sends = []
            for i, code in enumerate(codes):
                at = start + i * phase["interval"]
                sleep_until(at)
                sends.append(x.key(code, True))
                sleep_until(at + KEY_DOWN_MS / 1000)
                x.key(code, False)
            return {"sends": sends}
        if "hold_s" in phase:
            code = x.keycode("BackSpace")
            sleep_until(start)
            pressed = x.key(code, True)
            sleep_until(start + phase["hold_s"])
            return {"pressed": pressed, "released": x.key(code, False)}
        sends = []
        for i in range(phase["wheel"]):
            sleep_until(start + i * phase["interval"])
            sends.append(x.button(WHEEL_DOWN, True))
            x.button(WHEEL_DOWN, False)
        return {"sends": sends}

    def memory(self, root, bus, baseline):
        """USS (private pages) and PSS of the whole tree, in kB."""
        app, _, procs = self.classify(root, bus.pid if bus else None, baseline)
        rolls = [r for r in (wb.smaps_rollup(p) for p in app if procs[p]["state"] not in ("Z", "X")) if r]
        return {"uss_kb": sum(r.get("Private_Clean", 0) + r.get("Private_Dirty", 0) for r in rolls),
                "pss_kb": sum(r["Pss"] for r in rolls)}

    def one_run(self, c, rnd, warm, page):
        name = c["name"]
        rundir = os.path.join(self.tmp, f"run-{rnd}-{page}-{name}")
        os.makedirs(rundir, exist_ok=True)
        token = f"{rnd}-{page}-{re.sub(r'[^A-Za-z0-9_.-]', '_', name)}-{random.randrange(1 << 30):x}"
        env_extra, argv = wb.split_command(c["cmd"])
        env = self.run_env(rundir, env_extra)
        notes = None
        if page == "notes":
            notes = NotesApp(self.a.notes_app, rundir, f"http://127.0.0.1:{self.a.port}", token, env)
            url = notes.url
        else:
            url = f"http://127.0.0.1:{self.a.port}/{page}?run={token}"
        subs = {"url": url, "profile": os.path.join(rundir, "profile"), "home": env["HOME"],
                "port": str(self.a.port), "rundir": rundir}
        argv = [wb.substitute(t, subs) for t in argv]
        env = {k: wb.substitute(v, subs) for k, v in env.items()}
        res = {"name": name, "round": rnd, "page": page, "warmup": warm, "ok": False, "error": None,
               "loadavg": os.getloadavg(), "phases": {}}
        talk = Handler.conversations[token] = Conversation()
        bus = popen = None
        x = XTest(self.display)
        logpath = os.path.join(rundir, "output.log")
        try:
            bus = self.start_bus(env, rundir)
            if c.get("prep"):
                prep = wb.substitute(c["prep"], {k: shlex.quote(v) for k, v in subs.items()})
                subprocess.run(["sh", "-c", prep], env=env, cwd=env["HOME"], check=True, timeout=60)
            self.reap()
            baseline = set(wb.children_map(wb.scan_procs()).get(self.me, ()))
            popen, t0 = self.launch(argv, env, logpath, bus, baseline)
            root = popen.pid
            if not talk.loaded.wait(self.a.timeout):
                raise RuntimeError(f"no load event within {self.a.timeout:.0f} s")
            res["load_ms"] = (talk.load_at - t0) * 1000
            res["nodes"] = talk.receive(self.a.timeout).get("nodes")
            time.sleep(self.a.settle)
            res.update(self.memory(root, bus, baseline))
            res["window_pss_kb"] = (wb.smaps_rollup(root) or {}).get("Pss", 0)
            before = self.counts(root, bus, baseline)
            time.sleep(self.a.idle)
            res["idle_cpu_ms"] = self.counts(root, bus, baseline)["tree_cpu_ms"] - before["tree_cpu_ms"]
            wid, wx, wy, width, height = self.window()
            x.focus(wid)
            x.move(wx + width // 2, wy + height // 2)
            x.click()
            x.auto_repeat(REPEAT_DELAY_MS, REPEAT_INTERVAL_MS)
            for phase, name in phase_runs(p for p in self.a.phases if page_of(p) == page):
                if "nodes" in phase:
                    talk.send({"do": "grow", **phase})
                    grown = talk.receive(120)
                    time.sleep(self.a.settle_memory)
                    res["phases"][name] = {"nodes": grown["nodes"], **self.memory(root, bus, baseline)}
                    continue
                talk.send({"do": "prepare", **phase, "phase": name})
                ready = talk.receive(60)
                # Attached during the pause; its own cost counts in the phase's CPU.
                profile = None
                if name == self.a.perf:
                    profiled = root if self.a.perf_process == "window" else self.web_process(root, bus, baseline)
                    profile = self.profile(profiled, f"{c['name']}-{rnd}-{name}-{self.a.perf_process}")
                time.sleep(self.a.pause)
                before = self.counts(root, bus, baseline)
                sent = self.drive(x, phase)
                talk.send({"do": "drain", "phase": name, "expect": phase.get("keys", 0),
                           "quiet": 1000 if "keys" not in phase else 500, "timeout": 60000})
                seen = talk.receive(90)
                after = self.counts(root, bus, baseline)
                if profile:
                    profile.send_signal(signal.SIGINT)
                    profile.wait(60)
                astray = sum(1 for key in seen["keys"] if not key["inField"])
                if astray:
                    raise RuntimeError(f"{name}: {astray} of {len(seen['keys'])} keys reached an element "
                                       "other than the phase's field")
                res["phases"][name] = {
                    **sent, "clock": ready["clock"], "keys": seen["keys"], "frames": seen["frames"],
                    "timed_out": seen["timed_out"], **{k: after[k] - before[k] for k in after}}
            talk.send({"do": "end"})
            res["ok"] = True
        except (RuntimeError, subprocess.SubprocessError, KeyError, ValueError) as e:
            res["error"] = str(e)
        finally:
            x.close()
            if talk.reply:
                talk.send({"do": "end"})
            if popen is not None:
                base = self.current[2] if self.current else set()
                self.kill_set(lambda procs: self.classify(popen.pid, bus.pid if bus else None, base, procs)[0],
                              self.a.term_timeout)
                popen.wait(5)
                self.managed.discard(popen.pid)
            if bus is not None:
                self.kill_set(lambda procs: self.classify(-1, bus.pid, set(), procs)[1], 3)
                bus.wait(5)
                self.managed.discard(bus.pid)
            self.current = None
            Handler.conversations.pop(token, None)
            with open(logpath, "rb") as f:
                res["log_tail"] = f.read()[-1500:].decode("utf-8", "replace")
            if notes:
                notes.stop()
            shutil.rmtree(rundir, ignore_errors=True)
        return res

    def run(self):
        self.subreaper = wb.set_subreaper()
        srv = http.server.ThreadingHTTPServer(("127.0.0.1", self.a.port), Handler)
        srv.daemon_threads = True
        threading.Thread(target=srv.serve_forever, daemon=True).start()
        self.start_xvfb()
        results = {c["name"]: [] for c in self.commands}
        pages = [page for page in PAGES if any(page_of(p) == page for p in self.a.phases)]
        try:
            for rnd in range(self.a.warmup + self.a.runs):
                for page in pages:
                    for c in self.commands:
                        r = self.one_run(c, rnd, rnd < self.a.warmup, page)
                        results[c["name"]].append(r)
                        wb.log(f"[round {rnd}, {page}, load average {r['loadavg'][0]:.1f}] {c['name']}: " + (
                            f"load {r['load_ms']:.0f} ms, PSS {r['pss_kb'] / 1024:.1f} MiB, " + summary(r)
                            if r["ok"] else f"FAILED: {r['error']}\n    {r['log_tail'][-600:]}"))
        finally:
            srv.shutdown()
            self.stop_xvfb()
            shutil.rmtree(self.tmp, ignore_errors=True)
        return results


def summary(run):
    """One line for the log: the first typing phase, or the memory at the most nodes."""
    typed = {p["phase"] for p in PHASES if "keys" in p}
    name = next((n for n in run["phases"] if n in typed), None)
    grown = [p for p in run["phases"].values() if "nodes" in p]
    if name is None and grown:
        return f"{grown[-1]['nodes']} nodes: USS {grown[-1]['uss_kb'] / 1024:.1f} MiB"
    if name is None:
        return "no typing phase"
    p = run["phases"][name]
    offset = p["clock"]["offset"]
    lag = [k["handled"] + offset - s for k, s in zip(p["keys"], p["sends"])]
    return (f"{name} keydown median {median(lag):.1f} ms, "
            f"{p['window_cpu_ms'] / len(p['sends']):.1f} ms CPU per key")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--cmd", action="append", default=[], metavar="NAME=COMMAND")
    ap.add_argument("--prep", action="append", default=[], metavar="NAME=SHELLCMD")
    ap.add_argument("--port", type=int, default=8766)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--warmup", type=int, default=0)
    ap.add_argument("--settle", type=float, default=10.0, help="seconds after load before the first phase")
    ap.add_argument("--idle", type=float, default=5.0, help="seconds of idle CPU measured after --settle")
    ap.add_argument("--pause", type=float, default=2.0, help="seconds between a phase's set-up and its events")
    ap.add_argument("--timeout", type=float, default=60.0)
    ap.add_argument("--term-timeout", type=float, default=5.0)
    ap.add_argument("--screen", default="1920x1080x24")
    wb.add_machine_options(ap)
    ap.add_argument("--settle-memory", type=float, default=5.0,
                    help="seconds between the nodes' first frames and reading the memory")
    ap.add_argument("--notes-app", metavar="DIR", help="the notes application's install folder "
                    "(tests/gui/notes_app/install.sh DIR), for the notes phases")
    ap.add_argument("--json", metavar="PATH", required=True)
    ap.add_argument("--phases", metavar="NAME,...", help="run only these phases, in their usual order")
    ap.add_argument("--perf", metavar="PHASE", help="record a process with perf through this phase")
    ap.add_argument("--perf-process", choices=("window", "web"), default="window",
                    help="which process --perf records: the launched window process (default) or "
                         f"the engine's web process ({WEB_PROCESS_COMM})")
    ap.add_argument("--perf-out", metavar="DIR", default=".", help="where --perf's recordings go")
    a = ap.parse_args()
    wb.check_machine_options(ap, a)
    names = a.phases.split(",") if a.phases else [p["phase"] for p in PHASES if page_of(p) == "input"]
    unknown = set(names) - {p["phase"] for p in PHASES}
    if unknown:
        ap.error(f"no such phase: {', '.join(sorted(unknown))}")
    a.phases = [p for p in PHASES if p["phase"] in names]
    if any(page_of(p) == "notes" for p in a.phases) and not a.notes_app:
        ap.error("the notes phases need --notes-app")
    if a.perf and a.perf not in (name for _, name in phase_runs(a.phases)):
        ap.error(f"--perf {a.perf}: not a phase this run goes through")
    defaults = {"xvfb": True, "bus": "run", "bus_services": "minimal", "a11y": True, "env": []}
    a = types.SimpleNamespace(**defaults, **vars(a))
    cmds = [{"name": n, "cmd": c} for n, c in wb.parse_named(a.cmd, "--cmd").items()]
    preps = wb.parse_named(a.prep, "--prep")
    for c in cmds:
        c["prep"] = preps.get(c["name"])
    bench = InputBench(a, cmds)
    signal.signal(signal.SIGTERM, lambda *_: (_ for _ in ()).throw(KeyboardInterrupt))
    try:
        results = bench.run()
    except KeyboardInterrupt:
        bench.cleanup_current()
        return 130
    meta = {"date": time.strftime("%Y-%m-%dT%H:%M:%S%z"), "load": os.getloadavg(), "runs": a.runs,
            "settle_s": a.settle, "phases": a.phases}
    with open(a.json, "w") as f:
        json.dump({"meta": meta, "commands": [{"name": c["name"], "cmd": c["cmd"], "runs": results[c["name"]]}
                                              for c in cmds]}, f)
    return 0


if __name__ == "__main__":
    sys.exit(main())
