#!/usr/bin/env python3
"""wrapbench.py - time-to-load, memory and idle CPU of programs that open one window on a URL.

Usage:
  wrapbench.py [options] --cmd NAME='COMMAND {url}' [--cmd NAME2='...' ...]
  wrapbench.py [options] 'COMMAND {url}'            (unnamed: cmd1, cmd2, ...)
  wrapbench.py --serve-only                         (just serve the test page)

Example:
  wrapbench.py --runs 5 --json out.json \\
      --cmd floor='./floor-shell {url}' \\
      --cmd chromium='chromium --no-sandbox --user-data-dir={profile} --app={url}'

Per run (commands interleaved A B C A B C ..., after --warmup rounds that are discarded):
  exec the command -> time until the page's `load` handler fetches /loaded (load_ms)
  -> wait --settle s -> sum Pss/Rss over the whole process tree (smaps_rollup)
  -> CPU (utime+stime) of the tree over --idle s -> SIGTERM the tree, SIGKILL after
  --term-timeout s, check nothing is left.
Each run gets a fresh HOME / XDG_* / TMPDIR / {profile} (unless --keep-profile), and,
when no session bus is given, its own private session D-Bus with the accessibility bus
already up (desktop infrastructure: not counted in the totals; services the command
activates on it are reported apart as bus_pss). Xvfb :N is started when DISPLAY is unset
(or on --display / $WRAPBENCH_DISPLAY), Xvfb and the commands pinned to --cpus /
$WRAPBENCH_CPUS when given; its memory is not counted (its anonymous-memory growth is reported as a rough indicator).
The tree is found as: descendants of the launched pid, processes in its session, and
orphans re-parented to wrapbench (it makes itself a child subreaper).
Also reported: in-page load time (performance.now() at load), CPU used up to load,
USS, process/thread counts, per-process-name PSS and idle CPU (--breakdown), visible
windows (xdotool), the User-Agent of the first page request, executable size/package.

Placeholders in a command (and in --prep): {url} {profile} {home} {port} {rundir}.
Leading VAR=value words set environment variables for that command only.
--prep NAME='shell command' runs (untimed, via sh -c) before each run of NAME.
--exe NAME=PATH names the executable whose size is reported (default: first word).
Python 3 standard library only; Linux only (/proc).
"""

import argparse
import ctypes
import http.server
import json
import os
import platform
import random
import re
import shlex
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
from collections import defaultdict

CLK_TCK = os.sysconf("SC_CLK_TCK")
PAGE_SIZE_KB = os.sysconf("SC_PAGE_SIZE") // 1024
WRAPPERS = {"env", "dbus-run-session", "setsid", "nice", "ionice", "taskset", "stdbuf"}

# --------------------------------------------------------------------------- test page


def _build_page():
    """A deterministic, realistic single-page app: ~500 elements, CSS, a small script."""
    rnd = random.Random(20240601)
    words = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor "
             "incididunt ut labore et dolore magna aliqua enim ad minim veniam quis nostrud "
             "exercitation ullamco laboris nisi aliquip ex ea commodo consequat duis aute irure "
             "in reprehenderit voluptate velit esse cillum fugiat nulla pariatur").split()
    names = ["Ada Park", "Ben Ortiz", "Chloe Wu", "Dev Rao", "Eli Novak", "Fay Adams", "Gus Lind",
             "Hana Sato", "Ivo Petrov", "Jia Chen", "Kim Berg", "Lea Roux"]

    def sentence(n):
        s = " ".join(rnd.choice(words) for _ in range(n))
        return s[0].upper() + s[1:]

    folders = ["Inbox", "Starred", "Snoozed", "Sent", "Drafts", "Important", "Scheduled", "All mail",
               "Spam", "Trash", "Work", "Family", "Travel", "Receipts", "Newsletters", "Archive"]
    nav = "\n".join(
        f'<li><a href="#/{f.lower().replace(" ", "-")}" class="nav-link{" active" if i == 0 else ""}">'
        f'<span class="ico" aria-hidden="true"></span><span class="label">{f}</span>'
        f'<span class="count">{rnd.randint(0, 40) if i < 6 else ""}</span></a></li>'
        for i, f in enumerate(folders))
    rows = []
    for i in range(60):
        who = rnd.choice(names)
        unread = rnd.random() < 0.3
        ts = 1717200000 - i * 5400 - rnd.randint(0, 3600)
        rows.append(
            f'<article class="msg{" unread" if unread else ""}" data-id="{i}" data-ts="{ts}">'
            f'<input type="checkbox" aria-label="select">'
            f'<div class="from"><span class="avatar">{who[0]}</span>{who}</div>'
            f'<div class="body"><div class="subject">{sentence(rnd.randint(3, 7))}</div>'
            f'<p class="snippet">{sentence(rnd.randint(10, 18))}.</p></div>'
            f'<time datetime="{ts}"></time></article>')
    paras = "\n".join(f"<p>{sentence(rnd.randint(40, 70))}.</p>" for _ in range(4))
    trows = "\n".join("<tr>" + "".join(f"<td>{rnd.randint(1, 9999)}</td>" for _ in range(4)) + "</tr>"
                      for _ in range(6))
    html = f"""<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Inbox - wrapbench test app</title>
<link rel="icon" href="/static/icon.svg" type="image/svg+xml">
<link rel="stylesheet" href="/static/app.css">
<style>:root {{ --accent: #2f6fde; --bg: #f6f7f9; --fg: #1d2330; }}</style>
<script src="/static/app.js" defer></script>
</head>
<body>
<header class="top">
  <svg class="logo" width="28" height="28" viewBox="0 0 28 28" aria-hidden="true">
    <rect x="2" y="6" width="24" height="16" rx="3" fill="var(--accent)"/>
    <path d="M3 8l11 8 11-8" stroke="#fff" stroke-width="2" fill="none"/></svg>
  <h1>Mailbox</h1>
  <form class="search" role="search"><input type="search" id="q" placeholder="Search mail"></form>
  <button class="btn primary" id="compose">Compose</button>
  <span class="avatar me">W</span>
</header>
<div class="layout">
<nav class="side"><ul>
{nav}
</ul></nav>
<main class="list" id="list">
{"".join(rows)}
</main>
<aside class="detail">
  <h2>{sentence(6)}</h2>
{paras}
  <table><thead><tr><th>Q1</th><th>Q2</th><th>Q3</th><th>Q4</th></tr></thead><tbody>
{trows}
  </tbody></table>
</aside>
</div>
<footer class="bottom"><span id="status">Loading...</span></footer>
<script>
window.addEventListener('load', function () {{
  var t = performance.now();
  var n = document.getElementsByTagName('*').length;
  fetch('/loaded?run=' + encodeURIComponent(new URLSearchParams(location.search).get('run') || '') +
        '&t=' + t.toFixed(1) + '&nodes=' + n, {{cache: 'no-store'}});
}});
</script>
</body>
</html>
"""
    css = """* { box-sizing: border-box; }
html, body { margin: 0; height: 100%; }
body { font: 14px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, "DejaVu Sans", sans-serif;
       color: var(--fg); background: var(--bg); display: flex; flex-direction: column; }
.top { display: flex; align-items: center; gap: 12px; padding: 8px 16px; background: #fff;
       border-bottom: 1px solid #e3e6eb; box-shadow: 0 1px 3px rgba(0,0,0,.06); }
.top h1 { font-size: 18px; margin: 0 24px 0 0; font-weight: 600; }
.search { flex: 1; max-width: 640px; }
.search input { width: 100%; padding: 8px 12px; border-radius: 8px; border: 1px solid #d5d9e0;
                background: #f1f3f6; font: inherit; }
.btn { border: 0; border-radius: 8px; padding: 8px 16px; font: inherit; cursor: pointer; }
.btn.primary { background: var(--accent); color: #fff; }
.avatar { display: inline-grid; place-items: center; width: 28px; height: 28px; border-radius: 50%;
          background: #c9d6f2; color: #23407a; font-weight: 600; margin-right: 8px; flex: none; }
.layout { flex: 1; display: grid; grid-template-columns: 220px minmax(0, 1fr) 380px; min-height: 0; }
.side ul { list-style: none; margin: 0; padding: 8px; }
.nav-link { display: flex; align-items: center; gap: 10px; padding: 6px 10px; border-radius: 0 16px 16px 0;
            color: inherit; text-decoration: none; }
.nav-link.active { background: #dbe6fb; font-weight: 600; }
.nav-link .ico { width: 14px; height: 14px; border-radius: 3px; background: #9aa7bd; }
.nav-link .count { margin-left: auto; font-size: 12px; color: #5b6577; }
.list { overflow: auto; background: #fff; border-left: 1px solid #e3e6eb; border-right: 1px solid #e3e6eb; }
.msg { display: grid; grid-template-columns: 28px 180px minmax(0, 1fr) 80px; align-items: center;
       gap: 8px; padding: 8px 12px; border-bottom: 1px solid #eef0f3; }
.msg:hover { background: #f5f8ff; box-shadow: inset 3px 0 0 var(--accent); }
.msg.selected { background: #e8f0fe; }
.msg.unread .from, .msg.unread .subject { font-weight: 700; }
.from { display: flex; align-items: center; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
.subject { white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
.snippet { margin: 0; color: #5b6577; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
time { font-size: 12px; color: #5b6577; text-align: right; }
.detail { overflow: auto; padding: 16px 20px; }
.detail h2 { margin-top: 0; font-size: 20px; }
table { border-collapse: collapse; width: 100%; margin-top: 12px; }
th, td { border: 1px solid #e3e6eb; padding: 4px 8px; text-align: right; }
th { background: #f1f3f6; }
.bottom { padding: 4px 16px; font-size: 12px; color: #5b6577; border-top: 1px solid #e3e6eb; background: #fff; }
"""
    js = """(function () {
  'use strict';
  var list = document.getElementById('list');
  var fmt = new Intl.DateTimeFormat('en', { month: 'short', day: 'numeric', hour: '2-digit', minute: '2-digit' });
  var rows = list.querySelectorAll('.msg');
  var unread = 0;
  rows.forEach(function (row) {
    var ts = Number(row.dataset.ts) * 1000;
    row.querySelector('time').textContent = fmt.format(new Date(ts));
    if (row.classList.contains('unread')) unread++;
  });
  document.title = '(' + unread + ') Inbox - wrapbench test app';
  list.addEventListener('click', function (ev) {
    var row = ev.target.closest('.msg');
    if (!row) return;
    var prev = list.querySelector('.msg.selected');
    if (prev) prev.classList.remove('selected');
    row.classList.add('selected');
    row.classList.remove('unread');
  });
  document.getElementById('q').addEventListener('input', function (ev) {
    var q = ev.target.value.toLowerCase();
    rows.forEach(function (row) { row.hidden = q && row.textContent.toLowerCase().indexOf(q) < 0; });
  });
  try { localStorage.setItem('wrapbench.lastOpen', String(Date.now())); } catch (e) { }
  document.getElementById('status').textContent = rows.length + ' conversations, ' + unread + ' unread';
})();
"""
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">'
           '<rect x="1" y="3" width="14" height="10" rx="2" fill="#2f6fde"/></svg>')
    return html, css, js, svg


PAGE_HTML, PAGE_CSS, PAGE_JS, PAGE_ICON = _build_page()


class PageState:
    def __init__(self):
        self.lock = threading.Lock()
        self.loaded = {}      # token -> dict(t=monotonic, page_ms=..., nodes=...)
        self.requests = defaultdict(list)  # token -> [(t, path)]
        self.ua = {}          # token -> User-Agent of first page request
        self.events = {}      # token -> threading.Event

    def expect(self, token):
        with self.lock:
            self.events[token] = threading.Event()
            return self.events[token]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Headers and body leave in two writes; with Nagle's algorithm the second
    # waits for the client's delayed ACK, up to 40 ms on each response.
    disable_nagle_algorithm = True
    server_version = "wrapbench"
    state = None  # set on the class by start_server
    last_token = None

    def log_message(self, fmt, *args):
        pass

    def _send(self, code, body=b"", ctype="text/plain", cache="no-store"):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", cache)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_HEAD(self):
        self.do_GET()

    def do_GET(self):
        now = time.monotonic()
        st = Handler.state
        url = urllib.parse.urlsplit(self.path)
        q = urllib.parse.parse_qs(url.query)
        token = q.get("run", [None])[0]
        with st.lock:
            if url.path in ("/", "/index.html") and token:
                Handler.last_token = token
                st.ua.setdefault(token, self.headers.get("User-Agent", ""))
            rec_token = token or Handler.last_token
            if rec_token:
                st.requests[rec_token].append((round(now, 4), url.path))
        if url.path in ("/", "/index.html"):
            self._send(200, PAGE_HTML.encode(), "text/html; charset=utf-8")
        elif url.path == "/loaded":
            with st.lock:
                if token and token not in st.loaded:
                    try:
                        page_ms = float(q.get("t", ["nan"])[0])
                    except ValueError:
                        page_ms = None
                    st.loaded[token] = {"t": now, "page_ms": page_ms,
                                        "nodes": int(q.get("nodes", ["0"])[0] or 0)}
                    ev = st.events.get(token)
                    if ev:
                        ev.set()
            self._send(204)
        elif url.path == "/static/app.css":
            self._send(200, PAGE_CSS.encode(), "text/css; charset=utf-8", "public, max-age=3600")
        elif url.path == "/static/app.js":
            self._send(200, PAGE_JS.encode(), "text/javascript; charset=utf-8", "public, max-age=3600")
        elif url.path in ("/static/icon.svg", "/favicon.ico"):
            self._send(200, PAGE_ICON.encode(), "image/svg+xml", "public, max-age=3600")
        else:
            self._send(404, b"not found")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def start_server(port):
    Handler.state = PageState()
    srv = Server(("127.0.0.1", port), Handler)
    th = threading.Thread(target=srv.serve_forever, name="page-server", daemon=True)
    th.start()
    return srv, Handler.state

# --------------------------------------------------------------------------- /proc helpers


def read_stat(pid):
    """-> dict or None. Fields per proc(5)."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            s = f.read().decode("utf-8", "replace")
    except OSError:
        return None
    i, j = s.find("("), s.rfind(")")
    rest = s[j + 2:].split()
    try:
        return {"pid": pid, "comm": s[i + 1:j], "state": rest[0], "ppid": int(rest[1]),
                "pgrp": int(rest[2]), "sid": int(rest[3]),
                "ticks": int(rest[11]) + int(rest[12]),            # utime + stime
                "cticks": int(rest[13]) + int(rest[14]),           # reaped children
                "threads": int(rest[17]), "start": int(rest[19])}
    except (IndexError, ValueError):
        return None


def scan_procs():
    out = {}
    for d in os.listdir("/proc"):
        if d.isdigit():
            st = read_stat(int(d))
            if st:
                out[st["pid"]] = st
    return out


def children_map(procs):
    ch = defaultdict(list)
    for p in procs.values():
        ch[p["ppid"]].append(p["pid"])
    return ch


def descendants(roots, ch):
    out, stack = set(), list(roots)
    while stack:
        pid = stack.pop()
        if pid in out:
            continue
        out.add(pid)
        stack.extend(ch.get(pid, ()))
    return out


def smaps_rollup(pid):
    keys = ("Rss", "Pss", "Pss_Anon", "Pss_File", "Pss_Shmem", "Private_Clean", "Private_Dirty", "Swap", "Anonymous")
    out = {}
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                k, _, v = line.partition(":")
                if k in keys:
                    out[k] = int(v.split()[0])
    except (OSError, ValueError, IndexError):
        return None
    return out if "Pss" in out else None


def thread_ns(pid):
    """{tid: on-CPU ns} over the live threads of pid (/proc/PID/task/*/schedstat)."""
    out = {}
    try:
        for tid in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                    out[int(tid)] = int(f.read().split()[0])
            except (OSError, ValueError, IndexError):
                pass
    except OSError:
        pass
    return out


def cpu_snapshot(pids, procs):
    """pid -> (start, ticks incl. reaped children, {tid: ns})"""
    snap = {}
    for pid in pids:
        p = procs.get(pid)
        if not p or p["state"] in ("Z", "X"):
            continue
        snap[pid] = (p["start"], p["ticks"] + p["cticks"], thread_ns(pid))
    return snap


def set_subreaper():
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        return libc.prctl(36, 1, 0, 0, 0) == 0  # PR_SET_CHILD_SUBREAPER
    except Exception:
        return False

# --------------------------------------------------------------------------- helpers


def log(msg):
    print(msg, file=sys.stderr, flush=True)


def mib(kb):
    return kb / 1024.0


def fmt_num(v, nd=1):
    if v is None:
        return "-"
    if isinstance(v, float) and v != v:
        return "-"
    return f"{v:.{nd}f}"


def substitute(tok, subs):
    for k, v in subs.items():
        tok = tok.replace("{" + k + "}", v)
    return tok


ASSIGN_RE = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*=")


def split_command(cmd):
    """-> (env assignments dict, argv list)"""
    argv = shlex.split(cmd)
    env = {}
    while argv and ASSIGN_RE.match(argv[0]):
        k, _, v = argv.pop(0).partition("=")
        env[k] = v
    return env, argv


def guess_exe(argv):
    i = 0
    while i < len(argv):
        base = os.path.basename(argv[i])
        if base in WRAPPERS:
            i += 1
            while i < len(argv) and (argv[i].startswith("-") or ASSIGN_RE.match(argv[i])):
                i += 1
                if argv[i - 1] == "--":
                    break
            continue
        return argv[i]
    return None


def exe_info(path):
    if not path:
        return None
    full = shutil.which(path) or path
    info = {"path": full}
    try:
        real = os.path.realpath(full)
        info["realpath"] = real
        info["size_bytes"] = os.path.getsize(real)
        with open(real, "rb") as f:
            head = f.read(4)
        info["kind"] = "ELF" if head == b"\x7fELF" else ("script" if head[:2] == b"#!" else "other")
    except OSError as e:
        info["error"] = str(e)
        return info
    if shutil.which("dpkg-query"):
        for cand in (real, full):
            try:
                r = subprocess.run(["dpkg-query", "-S", cand], capture_output=True, text=True, timeout=20)
            except (OSError, subprocess.SubprocessError):
                break
            if r.returncode == 0 and r.stdout.strip():
                pkg = r.stdout.split(":")[0].strip().split(",")[0].strip()
                info["package"] = pkg
                r2 = subprocess.run(["dpkg-query", "-W", "-f=${Version} ${Installed-Size}", pkg],
                                    capture_output=True, text=True, timeout=20)
                if r2.returncode == 0 and r2.stdout.strip():
                    parts = r2.stdout.split()
                    info["package_version"] = parts[0]
                    if len(parts) > 1 and parts[1].isdigit():
                        info["package_installed_kb"] = int(parts[1])
                break
    return info


def summarize(values):
    vals = [v for v in values if v is not None]
    if not vals:
        return None
    return {"min": min(vals), "median": statistics.median(vals), "max": max(vals), "n": len(vals)}

# --------------------------------------------------------------------------- the bench


class Bench:
    FIGURES = [  # key, label, unit transform, decimals
        ("load_ms", "time-to-load ms", lambda v: v, 0),
        ("page_load_ms", "  in-page load ms", lambda v: v, 0),
        ("cpu_to_load_ms", "CPU to load ms", lambda v: v, 0),
        ("pss_kb", "PSS MiB", mib, 1),
        ("rss_kb", "RSS MiB", mib, 1),
        ("uss_kb", "USS MiB", mib, 1),
        ("idle_cpu_ms", "idle CPU ms", lambda v: v, 0),
        ("idle_cpu_ns_ms", "  idle CPU ms (ns)", lambda v: v, 1),  # per-thread schedstat, finer but misses exited threads
        ("bus_pss_kb", "bus-activated PSS MiB", mib, 1),
        ("xserver_anon_delta_kb", "Xvfb anon growth MiB", mib, 1),
        ("nprocs", "processes", lambda v: v, 0),
        ("nthreads", "threads", lambda v: v, 0),
        ("term_ms", "exit after SIGTERM ms", lambda v: v, 0),
    ]

    def __init__(self, args, commands):
        self.a = args
        self.commands = commands  # list of dicts: name, cmd, prep, exe
        self.me = os.getpid()
        self.tmp = tempfile.mkdtemp(prefix="wrapbench-")
        self.xvfb = None
        self.display = os.environ.get("DISPLAY")
        self.srv = None
        self.state = None
        self.subreaper = False
        self.managed = set()     # pids whose Popen objects reap them
        self.current = None      # (popen, bus) for cleanup on interrupt
        self.leftovers = []

    # ---- infrastructure
    def start_xvfb(self):
        if self.display and not self.a.xvfb and not self.a.display:
            return
        numbers = [int(self.a.display[1:])] if self.a.display else range(90, 400)
        for n in numbers:
            if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
                if self.a.display:
                    raise SystemExit(f"wrapbench: display :{n} is taken")
                continue
            logf = open(os.path.join(self.tmp, f"xvfb-{n}.log"), "wb")
            p = subprocess.Popen(self.pinned(["Xvfb", f":{n}", "-screen", "0", self.a.screen, "-nolisten", "tcp"]),
                                 stdin=subprocess.DEVNULL, stdout=logf, stderr=logf,
                                 start_new_session=True)
            self.managed.add(p.pid)
            sock = f"/tmp/.X11-unix/X{n}"
            deadline = time.monotonic() + 15
            while time.monotonic() < deadline and p.poll() is None:
                if os.path.exists(sock):
                    try:
                        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                        s.connect(sock)
                        s.close()
                        self.xvfb, self.display = p, f":{n}"
                        log(f"wrapbench: started Xvfb :{n} (pid {p.pid}, {self.a.screen})")
                        return
                    except OSError:
                        pass
                time.sleep(0.05)
            if p.poll() is None:
                p.kill()
            p.wait()
        raise SystemExit("wrapbench: could not start Xvfb")

    def pinned(self, argv):
        """argv run on the cores of --cpus, if given."""
        return ["taskset", "-c", self.a.cpus, *argv] if self.a.cpus else argv

    def stop_xvfb(self):
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()

    def run_env(self, rundir, extra):
        env = dict(os.environ)
        for k in ("DBUS_SESSION_BUS_ADDRESS",) if self.a.bus != "inherit" else ():
            env.pop(k, None)
        if self.xvfb:
            env.pop("WAYLAND_DISPLAY", None)
        env["DISPLAY"] = self.display
        home = os.path.join(rundir, "home")
        dirs = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                "XDG_CACHE_HOME": os.path.join(home, ".cache"),
                "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                "XDG_STATE_HOME": os.path.join(home, ".local", "state"),
                "XDG_RUNTIME_DIR": os.path.join(rundir, "runtime"),
                "TMPDIR": os.path.join(rundir, "tmp")}
        for k, v in dirs.items():
            os.makedirs(v, exist_ok=True)
            env[k] = v
        os.chmod(dirs["XDG_RUNTIME_DIR"], 0o700)
        os.makedirs(os.path.join(rundir, "profile"), exist_ok=True)
        for kv in self.a.env:
            k, _, v = kv.partition("=")
            env[k] = v
        env.update(extra)
        return env

    MINIMAL_SERVICES = ("org.a11y.Bus", "ca.desrt.dconf")

    def bus_config(self):
        """A session-bus config whose only activatable services are the accessibility bus and dconf
        (the standard set also holds xdg-desktop-portal, which hangs for 25 s on a headless box)."""
        path = os.path.join(self.tmp, "session-bus.conf")
        if not os.path.exists(path):
            sdir = os.path.join(self.tmp, "bus-services")
            os.makedirs(sdir, exist_ok=True)
            for name in self.MINIMAL_SERVICES:
                for d in ("/usr/share/dbus-1/services", "/usr/local/share/dbus-1/services"):
                    src = os.path.join(d, name + ".service")
                    if os.path.exists(src):
                        shutil.copy(src, sdir)
                        break
            with open(path, "w") as f:
                f.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <servicedir>{sdir}</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
""")
        return path

    def start_bus(self, env, rundir):
        """Private session bus for one run (+ accessibility bus and registry, pre-activated)."""
        if self.a.bus != "run":
            return None
        addr_path = os.path.join(env["XDG_RUNTIME_DIR"], "bus")
        if os.path.exists(addr_path):  # stale socket of an earlier run (--keep-profile)
            os.unlink(addr_path)
        conf = ["--session"] if self.a.bus_services == "all" else [f"--config-file={self.bus_config()}"]
        with open(os.path.join(rundir, "bus.log"), "wb") as logf:
            p = subprocess.Popen(["dbus-daemon", *conf, "--nofork", "--nopidfile",
                                  f"--address=unix:path={addr_path}"],
                                 env=env, stdin=subprocess.DEVNULL, stdout=logf, stderr=logf,
                                 start_new_session=True)
        self.managed.add(p.pid)
        deadline = time.monotonic() + 10
        while not os.path.exists(addr_path):
            if p.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("could not start dbus-daemon (see %s/bus.log)" % rundir)
            time.sleep(0.01)
        env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={addr_path}"
        if self.a.a11y:
            try:
                r = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                    "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                                   env=env, capture_output=True, text=True, timeout=15)
                a11y = r.stdout.strip()
                if r.returncode == 0 and a11y:
                    subprocess.run(["dbus-send", f"--bus={a11y}", "--print-reply", "--dest=org.a11y.atspi.Registry",
                                    "/org/a11y/atspi/registry", "org.freedesktop.DBus.Peer.Ping"],
                                   env=env, capture_output=True, timeout=15)
            except (OSError, subprocess.SubprocessError):
                pass
        return p

    def reap(self):
        """Reap zombies re-parented to us (we are a child subreaper), except Popen-managed ones."""
        for pid, p in scan_procs().items():
            if p["ppid"] == self.me and p["state"] == "Z" and pid not in self.managed:
                try:
                    os.waitpid(pid, os.WNOHANG)
                except ChildProcessError:
                    pass

    def classify(self, root, bus_pid, baseline_children, procs=None):
        """-> (app pids, bus pids): the whole tree of the launched command, and the bus's."""
        procs = procs if procs is not None else scan_procs()
        ch = children_map(procs)
        bus = set()
        if bus_pid:
            bus = descendants([bus_pid], ch) | descendants(
                [p for p, s in procs.items() if s["sid"] == bus_pid], ch)
        roots = {root} if root in procs else set()
        roots |= {c for c in ch.get(self.me, ()) if c not in baseline_children and c not in self.managed}
        roots |= {p for p, s in procs.items() if s["sid"] == root}
        app = descendants(roots, ch) - bus
        if self.xvfb:
            app.discard(self.xvfb.pid)
        app.discard(self.me)
        return app, bus, procs

    def kill_set(self, get_pids, timeout):
        """SIGTERM everything get_pids() returns, SIGKILL after timeout. -> (ms to exit, killed, left)"""
        t0 = time.monotonic()
        sent = set()
        killed = 0
        deadline = t0 + timeout
        sig = signal.SIGTERM
        while True:
            procs = scan_procs()
            live = {p for p in get_pids(procs) if procs.get(p, {}).get("state") not in (None, "Z", "X")}
            if not live:
                return (time.monotonic() - t0) * 1000, killed, []
            now = time.monotonic()
            if now > deadline and sig == signal.SIGTERM:
                sig, sent, deadline = signal.SIGKILL, set(), now + 5
            elif now > deadline:
                return (now - t0) * 1000, killed, sorted(f"{p}:{procs[p]['comm']}" for p in live)
            for p in live - sent:
                try:
                    os.kill(p, sig)
                    if sig == signal.SIGKILL:
                        killed += 1
                except ProcessLookupError:
                    pass
            sent |= live
            self.reap()
            time.sleep(0.02)

    def launch(self, argv, env, logpath, bus, baseline):
        """Start a run's command in a session of its own, output to logpath. -> (popen, start time)"""
        with open(logpath, "wb") as logf:
            t0 = time.monotonic()
            popen = subprocess.Popen(self.pinned(argv), env=env, cwd=env["HOME"], stdin=subprocess.DEVNULL,
                                     stdout=logf, stderr=subprocess.STDOUT, start_new_session=True)
        self.managed.add(popen.pid)
        self.current = (popen, bus, baseline)
        return popen, t0

    # ---- one run
    def one_run(self, c, rnd, warm):
        name = c["name"]
        if self.a.keep_profile:
            rundir = os.path.join(self.tmp, "keep-" + name)
        else:
            rundir = os.path.join(self.tmp, f"run-{rnd}-{name}")
        os.makedirs(rundir, exist_ok=True)
        token = f"{rnd}-{re.sub(r'[^A-Za-z0-9_.-]', '_', name)}-{random.randrange(1 << 30):x}"
        url = f"http://127.0.0.1:{self.a.port}/?run={token}"
        env_extra, argv = split_command(c["cmd"])
        env = self.run_env(rundir, env_extra)
        subs = {"url": url, "profile": os.path.join(rundir, "profile"), "home": env["HOME"],
                "port": str(self.a.port), "rundir": rundir}
        argv = [substitute(t, subs) for t in argv]
        env = {k: substitute(v, subs) for k, v in env.items()}
        res = {"name": name, "round": rnd, "warmup": warm, "ok": False, "error": None, "argv": argv}
        bus = popen = None
        logpath = os.path.join(rundir, "output.log")
        try:
            bus = self.start_bus(env, rundir)
            if c.get("prep"):
                prep = substitute(c["prep"], {k: shlex.quote(v) for k, v in subs.items()})
                r = subprocess.run(["sh", "-c", prep], env=env, cwd=env["HOME"], capture_output=True, text=True,
                                   timeout=60)
                if r.returncode != 0:
                    raise RuntimeError(f"prep failed ({r.returncode}): {r.stderr.strip()[-500:]}")
            self.reap()
            baseline = set(children_map(scan_procs()).get(self.me, ()))
            bus_before = set(self.classify(-1, bus.pid, baseline)[1]) if bus else set()
            ev = self.state.expect(token)
            xv0 = smaps_rollup(self.xvfb.pid) if self.xvfb else None
            popen, t0 = self.launch(argv, env, logpath, bus, baseline)
            root = popen.pid
            # -- wait for /loaded
            deadline = t0 + self.a.timeout
            dead_since = None
            while not ev.wait(0.02):
                now = time.monotonic()
                if now > deadline:
                    raise RuntimeError(f"no load event within {self.a.timeout:.0f} s")
                if popen.poll() is not None:
                    app, _, _ = self.classify(root, bus.pid if bus else None, baseline)
                    if not app:
                        dead_since = dead_since or now
                        if now - dead_since > 1.0:
                            raise RuntimeError(f"command exited ({popen.returncode}) before the page loaded")
                    else:
                        dead_since = None
            with self.state.lock:
                ld = dict(self.state.loaded[token])
            app, _, procs = self.classify(root, bus.pid if bus else None, baseline)
            res["load_ms"] = (ld["t"] - t0) * 1000
            res["page_load_ms"] = ld.get("page_ms")
            res["dom_elements"] = ld.get("nodes")
            res["cpu_to_load_ms"] = sum(procs[p]["ticks"] + procs[p]["cticks"] for p in app
                                        if procs[p]["state"] not in ("Z", "X")) * 1000 / CLK_TCK
            # -- settle, then memory
            time.sleep(self.a.settle)
            self.reap()
            app, busp, procs = self.classify(root, bus.pid if bus else None, baseline)
            tot = defaultdict(int)
            plist = []
            for pid in sorted(app):
                sm = smaps_rollup(pid)
                p = procs[pid]
                if p["state"] in ("Z", "X"):
                    continue
                tot["nprocs"] += 1
                tot["nthreads"] += p["threads"]
                if not sm:
                    continue
                for k, v in sm.items():
                    tot[k] += v
                plist.append({"pid": pid, "comm": p["comm"], "pss_kb": sm.get("Pss", 0), "rss_kb": sm.get("Rss", 0)})
            res.update(pss_kb=tot["Pss"], rss_kb=tot["Rss"],
                       uss_kb=tot["Private_Clean"] + tot["Private_Dirty"], swap_kb=tot["Swap"],
                       pss_anon_kb=tot["Pss_Anon"], pss_file_kb=tot["Pss_File"], pss_shmem_kb=tot["Pss_Shmem"],
                       nprocs=tot["nprocs"], nthreads=tot["nthreads"], procs=plist)
            blist = []
            for pid in sorted(busp - bus_before):
                sm = smaps_rollup(pid)
                if sm and procs[pid]["state"] not in ("Z", "X"):
                    blist.append({"pid": pid, "comm": procs[pid]["comm"], "pss_kb": sm["Pss"], "rss_kb": sm["Rss"]})
            xv1 = smaps_rollup(self.xvfb.pid) if self.xvfb else None
            if xv0 and xv1:  # rough: anonymous memory the X server grew by (pixmaps, ...); it reuses freed heap.
                # (Not Pss/Private: the server's llvmpipe/LLVM library pages turn shared when the client maps them.)
                res["xserver_anon_delta_kb"] = xv1.get("Anonymous", 0) - xv0.get("Anonymous", 0)
            res["bus_procs"] = blist
            res["bus_pss_kb"] = sum(b["pss_kb"] for b in blist)
            # -- idle CPU
            s0 = cpu_snapshot(app, procs)
            time.sleep(self.a.idle)
            app1, _, procs1 = self.classify(root, bus.pid if bus else None, baseline)
            s1 = cpu_snapshot(app1, procs1)
            ticks = ns = 0
            per_pid = {}
            for pid, (start, tk, tns) in s1.items():
                # ns: per thread, so a thread that exits inside the window drops out instead of going negative
                if pid in s0 and s0[pid][0] == start:
                    dt = tk - s0[pid][1]
                    dn = sum(v - s0[pid][2].get(tid, 0) for tid, v in tns.items())
                else:
                    dt, dn = tk, sum(tns.values())
                ticks += dt
                ns += dn
                per_pid[pid] = dt * 1000 / CLK_TCK
            for pr in plist:
                pr["idle_cpu_ms"] = per_pid.get(pr["pid"])
            res["idle_cpu_by_comm"] = {}
            for pid, v in per_pid.items():
                comm = procs1[pid]["comm"]
                res["idle_cpu_by_comm"][comm] = res["idle_cpu_by_comm"].get(comm, 0) + v
            res["idle_cpu_ms"] = ticks * 1000 / CLK_TCK
            res["idle_cpu_ns_ms"] = ns / 1e6
            res["idle_exited"] = len([p for p in s0 if p not in s1])
            if not warm and name not in self.shots:
                self.shots.add(name)
                res["windows"] = self.windows()
                if self.a.screenshot:
                    res["screenshot"] = self.screenshot(name, rnd)
            res["ok"] = True
        except RuntimeError as e:
            res["error"] = str(e)
        finally:
            if popen is not None:
                root = popen.pid
                base = self.current[2] if self.current else set()
                ms, killed, left = self.kill_set(
                    lambda procs: self.classify(root, bus.pid if bus else None, base, procs)[0],
                    self.a.term_timeout)
                try:
                    popen.wait(5)
                except subprocess.TimeoutExpired:
                    pass
                self.managed.discard(popen.pid)
                res["term_ms"] = ms
                res["sigkilled"] = killed
                res["exit_code"] = popen.returncode
                if left:
                    res["leftover"] = left
                    self.leftovers += left
            if bus is not None:
                bpid = bus.pid
                self.kill_set(lambda procs: self.classify(-1, bpid, set(), procs)[1], 3)
                try:
                    bus.wait(5)
                except subprocess.TimeoutExpired:
                    pass
                self.managed.discard(bpid)
            self.current = None
            with self.state.lock:
                res["ua"] = self.state.ua.get(token)
                res["requests"] = [p for _, p in self.state.requests.get(token, [])]
            try:
                with open(logpath, "rb") as f:
                    tail = f.read()[-1500:].decode("utf-8", "replace")
            except OSError:
                tail = ""
            res["log_tail"] = tail
            if not self.a.keep_profile and not self.a.keep_rundirs:
                shutil.rmtree(rundir, ignore_errors=True)
        return res

    def windows(self):
        """Visible top-level windows on the display: [(name, 'WxH+X+Y')] (needs xdotool)."""
        if not shutil.which("xdotool"):
            return None
        env = dict(os.environ, DISPLAY=self.display)
        out = []
        try:
            ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", ""],
                                 env=env, capture_output=True, text=True, timeout=10).stdout.split()
            for wid in ids[:20]:
                g = subprocess.run(["xdotool", "getwindowname", wid, "getwindowgeometry", wid], env=env,
                                   capture_output=True, text=True, timeout=10).stdout
                lines = g.splitlines()
                m_pos = re.search(r"Position: (-?\d+),(-?\d+)", g)
                m_geo = re.search(r"Geometry: (\d+)x(\d+)", g)
                if m_geo:
                    out.append({"name": lines[0] if lines else "", "size": f"{m_geo.group(1)}x{m_geo.group(2)}",
                                "pos": f"{m_pos.group(1)},{m_pos.group(2)}" if m_pos else None})
        except (OSError, subprocess.SubprocessError):
            return None
        return out

    def screenshot(self, name, rnd):
        if not shutil.which("xwd"):
            return None
        os.makedirs(self.a.screenshot, exist_ok=True)
        base = os.path.join(self.a.screenshot, f"{name}-r{rnd}")
        env = dict(os.environ, DISPLAY=self.display)
        try:
            subprocess.run(["xwd", "-root", "-silent", "-out", base + ".xwd"], env=env, timeout=20, check=True)
            conv = "/usr/bin/convert"
            if os.path.exists(conv):
                r = subprocess.run([conv, base + ".xwd", base + ".png"], timeout=60, capture_output=True)
                if r.returncode == 0 and os.path.exists(base + ".png"):
                    os.unlink(base + ".xwd")
                    return base + ".png"
            return base + ".xwd"
        except (OSError, subprocess.SubprocessError):
            return None

    # ---- driver
    def run(self):
        self.subreaper = set_subreaper()
        self.shots = set()
        self.srv, self.state = start_server(self.a.port)
        self.start_xvfb()
        results = {c["name"]: [] for c in self.commands}
        total = self.a.warmup + self.a.runs
        try:
            for rnd in range(total):
                warm = rnd < self.a.warmup
                for c in self.commands:
                    r = self.one_run(c, rnd, warm)
                    results[c["name"]].append(r)
                    tag = "warmup" if warm else f"run {rnd - self.a.warmup + 1}/{self.a.runs}"
                    if r["ok"]:
                        log(f"[{tag}] {c['name']}: load {r['load_ms']:.0f} ms, PSS {mib(r['pss_kb']):.1f} MiB, "
                            f"RSS {mib(r['rss_kb']):.1f} MiB, idle CPU {r['idle_cpu_ms']:.0f} ms "
                            f"({r['idle_cpu_ns_ms']:.1f}), {r['nprocs']} procs"
                            + (f", +bus {mib(r['bus_pss_kb']):.1f} MiB" if r["bus_pss_kb"] else "")
                            + (f", LEFTOVER {r['leftover']}" if r.get("leftover") else ""))
                    else:
                        log(f"[{tag}] {c['name']}: FAILED: {r['error']}\n    log tail: "
                            + r["log_tail"][-600:].replace("\n", "\n    "))
        finally:
            self.srv.shutdown()
            self.srv.server_close()
            self.stop_xvfb()
            if not self.a.keep_rundirs:
                shutil.rmtree(self.tmp, ignore_errors=True)
        return results

    def cleanup_current(self):
        if self.current:
            popen, bus, base = self.current
            root = popen.pid
            self.kill_set(lambda procs: self.classify(root, bus.pid if bus else None, base, procs)[0], 2)
            if bus:
                self.kill_set(lambda procs: self.classify(-1, bus.pid, set(), procs)[1], 2)
        self.stop_xvfb()

# --------------------------------------------------------------------------- report


def report(bench, results, args):
    out = {"meta": {"date": time.strftime("%Y-%m-%dT%H:%M:%S%z"), "host": platform.node(),
                    "kernel": platform.release(), "cpus": os.cpu_count(), "python": platform.python_version(),
                    "cpu_model": _cpu_model(), "mem_total_kb": _mem_total(),
                    "display": bench.display, "xvfb_started": bool(bench.xvfb), "screen": args.screen,
                    "bus": args.bus, "bus_services": args.bus_services, "a11y_preactivated": args.a11y and args.bus == "run",
                    "runs": args.runs, "warmup": args.warmup, "settle_s": args.settle, "idle_s": args.idle,
                    "keep_profile": args.keep_profile, "subreaper": bench.subreaper, "port": args.port,
                    "page_bytes": {"html": len(PAGE_HTML), "css": len(PAGE_CSS), "js": len(PAGE_JS)},
                    "leftover_processes": bench.leftovers},
           "commands": []}
    lines = []
    base_sum = None
    for i, c in enumerate(bench.commands):
        runs = results[c["name"]]
        meas = [r for r in runs if not r["warmup"] and r["ok"]]
        summ = {k: summarize([r.get(k) for r in meas]) for k, *_ in Bench.FIGURES}
        by_comm = defaultdict(list)
        for r in meas:
            agg = defaultdict(int)
            for p in r["procs"]:
                agg[p["comm"]] += p["pss_kb"]
            for k in set().union(*[{p["comm"] for p in rr["procs"]} for rr in meas]):
                by_comm[k].append(agg.get(k, 0))
        breakdown = {k: statistics.median(v) for k, v in sorted(by_comm.items(), key=lambda kv: -statistics.median(kv[1]))}
        uas = sorted({r.get("ua") or "" for r in runs if r.get("ua")})
        entry = {"name": c["name"], "cmd": c["cmd"], "prep": c.get("prep"), "exe": c.get("exe_info"),
                 "ok_runs": len(meas), "failed_runs": len([r for r in runs if not r["ok"]]),
                 "user_agents": uas, "summary": summ, "pss_breakdown_kb_median": breakdown,
                 "bus_activated": sorted({b["comm"] for r in meas for b in r.get("bus_procs", [])}),
                 "dom_elements": sorted({r.get("dom_elements") for r in meas}),
                 "runs": runs}
        out["commands"].append(entry)
        if i == 0:
            base_sum = summ
        lines.append(f"\n== {c['name']}: {c['cmd']}")
        if c.get("prep"):
            lines.append(f"   prep: {c['prep']}")
        ex = c.get("exe_info") or {}
        if ex:
            s = f"   exe: {ex.get('realpath', ex.get('path'))} {ex.get('size_bytes', '?')} bytes ({ex.get('kind', '?')})"
            if ex.get("package"):
                s += f"; package {ex['package']} {ex.get('package_version', '')} installed {ex.get('package_installed_kb', '?')} KiB"
            lines.append(s)
        lines.append(f"   runs ok {len(meas)}/{args.runs}" + (f", failed {entry['failed_runs']} (incl. warmup)" if entry["failed_runs"] else ""))
        for ua in uas:
            lines.append(f"   User-Agent: {ua}")
        wins = next((r.get("windows") for r in meas if r.get("windows") is not None), None)
        entry["windows"] = wins
        if wins:
            lines.append("   windows: " + "; ".join(f"{w['size']} \"{w['name'][:40]}\"" for w in wins))
        if entry["bus_activated"]:
            lines.append(f"   bus-activated during run (not in totals): {', '.join(entry['bus_activated'])}")
        lines.append(f"   {'figure':24s} {'min':>9s} {'median':>9s} {'max':>9s}")
        for k, label, tf, nd in Bench.FIGURES:
            s = summ.get(k)
            if s:
                lines.append(f"   {label:24s} {fmt_num(tf(s['min']), nd):>9s} {fmt_num(tf(s['median']), nd):>9s} {fmt_num(tf(s['max']), nd):>9s}")
        cpu_by = defaultdict(list)
        for r in meas:
            for k in {k for rr in meas for k in rr.get("idle_cpu_by_comm", {})}:
                cpu_by[k].append(r.get("idle_cpu_by_comm", {}).get(k, 0))
        entry["idle_cpu_by_comm_ms_median"] = {k: statistics.median(v) for k, v in cpu_by.items()}
        if args.breakdown and breakdown:
            lines.append("   PSS by process name (median MiB): " +
                         ", ".join(f"{k} {mib(v):.1f}" for k, v in breakdown.items()))
            lines.append("   idle CPU by process name (median ms): " +
                         ", ".join(f"{k} {v:.0f}" for k, v in sorted(entry["idle_cpu_by_comm_ms_median"].items(),
                                                                      key=lambda kv: -kv[1])))
        fails = [r for r in runs if not r["ok"]]
        for r in fails[:3]:
            lines.append(f"   failed round {r['round']}: {r['error']}")
    # summary table
    keys = [("load_ms", "load ms", lambda v: v, 0), ("pss_kb", "PSS MiB", mib, 1),
            ("rss_kb", "RSS MiB", mib, 1), ("idle_cpu_ms", "idle CPU ms", lambda v: v, 0)]
    lines.append("\n== medians (min-max)" + (f"; ratios vs {bench.commands[0]['name']}" if len(bench.commands) > 1 else ""))
    hdr = f"{'name':14s}" + "".join(f" {lab:>22s}" for _, lab, _, _ in keys)
    if len(bench.commands) > 1:
        hdr += "   " + " ".join(f"{lab.split()[0] + ' x':>8s}" for _, lab, _, _ in keys)
    lines.append(hdr)
    for e in out["commands"]:
        row = f"{e['name']:14s}"
        ratios = {}
        for k, lab, tf, nd in keys:
            s = e["summary"].get(k)
            if s:
                cell = f"{fmt_num(tf(s['median']), nd)} ({fmt_num(tf(s['min']), nd)}-{fmt_num(tf(s['max']), nd)})"
                b = base_sum.get(k) if base_sum else None
                ratios[k] = (s["median"] / b["median"]) if b and b["median"] else None
            else:
                cell = "-"
                ratios[k] = None
            row += f" {cell:>22s}"
        e["ratios_vs_first"] = ratios
        if len(bench.commands) > 1:
            row += "   " + " ".join(f"{(fmt_num(ratios[k], 2) + 'x') if ratios[k] is not None else '-':>8s}" for k, *_ in keys)
        lines.append(row)
    if bench.leftovers:
        lines.append(f"\nWARNING: processes left after SIGKILL: {bench.leftovers}")
    lines.append(f"\n(MiB = 2^20 bytes; Xvfb {'started by wrapbench' if bench.xvfb else 'not started'} on {bench.display}; "
                 f"session bus: {args.bus}" + (f" ({args.bus_services} services)" if args.bus == "run" else "") + f"; settle {args.settle}s, idle {args.idle}s; "
                 f"{args.runs} runs after {args.warmup} warmup, interleaved)")
    print("\n".join(lines))
    if args.json:
        text = json.dumps(out, indent=1, default=str)
        if args.json == "-":
            print(text)
        else:
            with open(args.json, "w") as f:
                f.write(text + "\n")
            log(f"wrapbench: wrote {args.json}")
    return out


def _cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor()


def _mem_total():
    try:
        with open("/proc/meminfo") as f:
            return int(f.readline().split()[1])
    except (OSError, ValueError, IndexError):
        return None

# --------------------------------------------------------------------------- main


def add_machine_options(ap):
    """Where the programs run: the display and the cores, from the options or the environment."""
    ap.add_argument("--display", metavar=":N", default=os.environ.get("WRAPBENCH_DISPLAY") or None,
                    help="start Xvfb on this display, which must be free (default: $WRAPBENCH_DISPLAY; "
                         "without either, the first free display from :90, or for wrapbench.py $DISPLAY "
                         "when it is set and --xvfb is not given)")
    ap.add_argument("--cpus", metavar="LIST", default=os.environ.get("WRAPBENCH_CPUS") or None,
                    help="run Xvfb and the programs on these cores, a taskset list such as 4-7 "
                         "(default: $WRAPBENCH_CPUS, else any core)")


def check_machine_options(ap, a):
    if a.display and not re.fullmatch(r":\d+", a.display):
        ap.error(f"--display {a.display}: not a display such as :95")
    if a.cpus and not re.fullmatch(r"\d+(-\d+)?(,\d+(-\d+)?)*", a.cpus):
        ap.error(f"--cpus {a.cpus}: not a list of cores such as 4-7 or 2,5")


def parse_named(items, what):
    out = {}
    for it in items:
        name, sep, val = it.partition("=")
        if not sep or not name:
            raise SystemExit(f"wrapbench: {what} must be NAME=VALUE: {it!r}")
        out[name] = val
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("command", nargs="*", help="command with {url}; or use --cmd NAME=COMMAND")
    ap.add_argument("--cmd", action="append", default=[], metavar="NAME=COMMAND")
    ap.add_argument("--prep", action="append", default=[], metavar="NAME=SHELLCMD",
                    help="untimed shell command run before each run of NAME")
    ap.add_argument("--exe", action="append", default=[], metavar="NAME=PATH",
                    help="executable whose size to report for NAME")
    ap.add_argument("--env", action="append", default=[], metavar="VAR=VALUE", help="set for every command")
    ap.add_argument("--port", type=int, default=8765)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--warmup", type=int, default=1)
    ap.add_argument("--settle", type=float, default=3.0, help="seconds after load before measuring memory")
    ap.add_argument("--idle", type=float, default=3.0, help="idle window for CPU, seconds")
    ap.add_argument("--timeout", type=float, default=60.0, help="max seconds to wait for the load event")
    ap.add_argument("--term-timeout", type=float, default=5.0, help="seconds after SIGTERM before SIGKILL")
    ap.add_argument("--keep-profile", action="store_true", help="reuse one HOME/profile per command across runs")
    ap.add_argument("--keep-rundirs", action="store_true", help="do not delete the temporary run directories")
    ap.add_argument("--bus", choices=("run", "inherit", "none"), default=None,
                    help="session D-Bus: run = private bus per run (default when DBUS_SESSION_BUS_ADDRESS "
                         "is unset), inherit = the caller's, none = no bus")
    ap.add_argument("--bus-services", choices=("minimal", "all"), default="minimal",
                    help="services the per-run bus can activate: minimal = accessibility bus + dconf "
                         "(default), all = the system's standard session services (portals, ...)")
    ap.add_argument("--no-a11y", dest="a11y", action="store_false",
                    help="do not pre-activate the accessibility bus on the per-run bus")
    ap.add_argument("--xvfb", action="store_true", help="start Xvfb even if DISPLAY is set")
    add_machine_options(ap)
    ap.add_argument("--screen", default="1920x1080x24", help="Xvfb screen geometry")
    ap.add_argument("--screenshot", metavar="DIR", help="save a screenshot of the first measured run of each command")
    ap.add_argument("--breakdown", action="store_true", help="print PSS per process name")
    ap.add_argument("--json", metavar="PATH", help="write all data as JSON ('-' = stdout)")
    ap.add_argument("--serve-only", action="store_true", help="only serve the test page until interrupted")
    a = ap.parse_args()
    check_machine_options(ap, a)
    if a.bus is None:
        a.bus = "inherit" if os.environ.get("DBUS_SESSION_BUS_ADDRESS") else "run"

    if a.serve_only:
        srv, _ = start_server(a.port)
        log(f"wrapbench: serving http://127.0.0.1:{a.port}/?run=manual (Ctrl-C to stop)")
        try:
            while True:
                time.sleep(3600)
        except KeyboardInterrupt:
            srv.shutdown()
        return 0

    cmds = []
    for i, c in enumerate(a.command):
        cmds.append({"name": f"cmd{i + 1}", "cmd": c})
    for name, c in parse_named(a.cmd, "--cmd").items():
        cmds.append({"name": name, "cmd": c})
    if not cmds:
        ap.error("no command given")
    if len({c["name"] for c in cmds}) != len(cmds):
        ap.error("duplicate command names")
    preps, exes = parse_named(a.prep, "--prep"), parse_named(a.exe, "--exe")
    for c in cmds:
        if "{url}" not in c["cmd"]:
            ap.error(f"command {c['name']} has no {{url}}")
        c["prep"] = preps.get(c["name"])
        c["exe_info"] = exe_info(exes.get(c["name"]) or guess_exe(split_command(c["cmd"])[1]))
    if a.bus == "run" and not shutil.which("dbus-daemon"):
        log("wrapbench: dbus-daemon not found; using --bus none")
        a.bus = "none"

    bench = Bench(a, cmds)

    def on_signal(signum, frame):
        raise KeyboardInterrupt

    signal.signal(signal.SIGTERM, on_signal)
    try:
        results = bench.run()
    except KeyboardInterrupt:
        log("wrapbench: interrupted, cleaning up")
        bench.cleanup_current()
        return 130
    report(bench, results, a)
    return 1 if bench.leftovers else 0


if __name__ == "__main__":
    sys.exit(main())
