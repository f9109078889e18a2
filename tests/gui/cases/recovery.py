"""The view when a page cannot be shown: a start address where nothing listens, a web process
killed from outside or stopped at its memory limit. The program's own page stands in and its
button (focused, so Return presses it) loads the address again; when there is a page to go back
to, a Back button beside it goes there."""

import os
import signal
import socket
import subprocess
import sys
import threading

from harness import case, require_root
from harness.processes import resident_mib, web_processes
from harness.server import TestServer
from harness.session import PAGES
from harness.waiting import wait_until
from cases.web import dialog_of, visible_windows, wait_dialog_gone

ALIVE = "/recovery/alive.html"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def kill_web_process(s, app):
    pids = s.wait_until(lambda: web_processes(app.process.pid), 20, "the web process")
    for pid in pids:
        os.kill(pid, signal.SIGKILL)


def wait_for_report(server, expected, timeout=20):
    while True:
        text = server.wait_report(timeout)
        if text == expected:
            return text


def drawn(s, window):
    """True once the view shows text: a few dark pixels below the window controls, on a light
    page (a window not painted yet is all dark)."""
    shot = os.path.join(s.tmp, "view.png")
    subprocess.run(["import", "-display", s.env["DISPLAY"], "-window", window, shot], env=s.env,
                   check=True, capture_output=True)
    # Inside the window's frame, below the window controls.
    light = subprocess.run(["convert", shot, "-shave", "20x20", "-gravity", "south", "-crop",
                            "100%x85%+0+0",
                            "-colorspace", "Gray", "-threshold", "50%", "-format", "%[fx:mean]",
                            "info:"], env=s.env, check=True, capture_output=True, text=True)
    return 0.9 < float(light.stdout) < 0.999


def press_until_alive(s, window, server):
    """Presses Return until the page reports again: the view may still be loading our page."""
    def pressed():
        s.key(window, "Return")
        try:
            return wait_for_report(server, "alive", timeout=1)
        except AssertionError:
            return None
    return s.wait_until(pressed, 30, "the page loaded again through the button")


@case
def unreachable_start_address_shows_our_page_and_retry_loads_it(s):
    port = free_port()
    address = f"http://127.0.0.1:{port}{ALIVE}"
    app = s.launch(s.write_config(url=address))
    window = app.window(timeout=20)
    s.wait_until(lambda: drawn(s, window), 30, "a page in the view")
    s.screenshot(os.path.join(s.tmp, "unreachable.png"))

    server = TestServer(PAGES, port)
    try:
        press_until_alive(s, window, server)
        assert [r.path for r in server.requests][:1] == [ALIVE], server.requests
    finally:
        server.close()
    # A failed load stays out of the program's output, as it always was.
    assert app.own_stderr_lines() == [], app.stderr_text()
    assert not any(address in line for line in app.stdout_lines()), app.stdout_lines()


class HangingUp:
    """Listens on 127.0.0.1 and hangs up on every request without an answer, so that every load
    there fails, always in the same way; counts the requests. The engine opens a spare connection
    beside a load's and sends a later load's request on it, so each connection is read on its own
    and a retry is counted as a request, not as a connection."""

    def __init__(self):
        self._socket = socket.create_server(("127.0.0.1", 0))
        self.address = "http://127.0.0.1:%d/elsewhere" % self._socket.getsockname()[1]
        self.requests = 0
        self._lock = threading.Lock()
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            try:
                connection, _ = self._socket.accept()
            except OSError:
                return
            threading.Thread(target=self._hang_up, args=(connection,), daemon=True).start()

    def _hang_up(self, connection):
        with connection:
            # Unread data would make the close a reset, which fails the load in other words.
            request = b""
            while b"\r\n\r\n" not in request:
                chunk = connection.recv(4096)
                if not chunk:
                    return
                request += chunk
            with self._lock:
                self.requests += 1

    def close(self):
        self._socket.close()


# A blank page whose link, filling the window below its controls, leads to `address`.
LINK_PAGE = """<!doctype html><title>notes</title><script src="/web/report.js"></script>
<style>a {{ position: fixed; top: 60px; left: 0; right: 0; bottom: 0; }}</style>
<a href="{address}"></a>
<script>addEventListener("pageshow", () => report("notes shown"));</script>"""

# How the user retries on our page, then goes back from it to the page of the link.
RETRIES_AND_WAYS_BACK = [
    ("Return", ("key", "shift+Tab", "Return")),  # the page's Back, before Retry
    ("F5", ("key", "alt+Left")),
    ("Return", ("click", 8)),  # the mouse's back button
]


@case
def unreachable_link_offers_a_way_back(s):
    elsewhere = HangingUp()
    s.server.add_page("/recovery/notes.html", LINK_PAGE.format(address=elsewhere.address))
    app = s.launch(s.write_config(url=s.server.url("/recovery/notes.html")))
    window = app.window(timeout=20)
    try:
        for retry, (how, *way_back) in RETRIES_AND_WAYS_BACK:
            wait_for_report(s.server, "notes shown")
            s.wait_until(lambda: not drawn(s, window), 30, "the blank page of the link")
            s.click(window, 400, 400)
            s.wait_until(lambda: drawn(s, window), 30, "our page in the view")
            # A retry that fails again leaves our page, and the way back, as they were.
            before = elsewhere.requests
            s.key(window, retry)
            s.wait_until(lambda: elsewhere.requests > before, 20, f"a retry by {retry}")
            if how == "key":
                for keys in way_back:
                    s.key(window, keys)
            else:
                s.click(window, 400, 400, button=way_back[0])
        wait_for_report(s.server, "notes shown")
    finally:
        elsewhere.close()


@case
def killed_web_process_reloads_then_shows_our_page(s):
    app = s.launch(s.write_config(url=s.server.url(ALIVE)))
    window = app.window(timeout=20)
    assert wait_for_report(s.server, "alive")
    for attempt in range(1, 4):
        kill_web_process(s, app)
        assert wait_for_report(s.server, "alive"), attempt
        reloads = app.stderr_text().count("ended unexpectedly (it crashed); reloading "
                                          + s.server.url(ALIVE))
        assert reloads == attempt, app.stderr_text()

    # A fourth end within the minute: no more reloads by itself.
    kill_web_process(s, app)
    s.wait_until(lambda: "not reloading it by itself" in app.stderr_text(), 20,
                 "the line that says the view gives up")
    assert s.server.reports_so_far().count("alive") == 4
    # The alive page writes one line, under the window controls: text below them is ours.
    s.wait_until(lambda: drawn(s, window), 30, "our page in the view")
    press_until_alive(s, window, s.server)
    assert app.running()


@case
def runaway_page_is_stopped_at_the_memory_limit_and_reloaded(s):
    limit = 300
    # A quarter of a gigabyte a second; the cap is the shared machine's guard.
    address = s.server.url("/recovery/runaway.html?rate=256&cap=1024")
    app = s.launch(s.write_config(url=address),
                   env={"QUILLMERE_TEST_WEB_MEMORY_LIMIT_MB": str(limit)})
    app.window(timeout=20)
    assert wait_for_report(s.server, "allocating")
    peak = 0

    def stderr_says(text):
        def said():
            nonlocal peak
            for pid in web_processes(app.process.pid):
                peak = max(peak, resident_mib(pid) or 0)
            return text in app.stderr_text()
        return said

    memory = "it used more memory than it is allowed"
    wait_until(stderr_says(f"ended unexpectedly ({memory}); reloading {address}"), 40,
               "the web process ended at its memory limit", interval=0.01)
    assert wait_for_report(s.server, "allocating")
    # Three reloads within the minute, then the page that says it keeps stopping.
    wait_until(stderr_says(f"({memory}) again; not reloading it by itself"), 40,
               "the view giving up on the page", interval=0.01)
    # Each time stopped before a second's growth past the limit.
    assert peak < limit + 256, f"the web process reached {peak:.0f} MiB"
    assert app.running()


# Runs the program in a network namespace of its own with only the loopback device up and no
# route out: to the system's network monitor, the network is down.
OFFLINE = ["unshare", "--net", "sh", "-c", 'ip link set lo up && exec "$0" "$@"']


def in_network_of(app, argv):
    return ["nsenter", f"--net=/proc/{app.process.pid}/ns/net", *argv]


@case
def network_coming_back_retries_the_failed_address(s):
    require_root("a network namespace of the program's own")
    port = free_port()
    address = f"http://127.0.0.1:{port}{ALIVE}"
    app = s.launch(s.write_config(url=address), wrapper=OFFLINE)
    window = app.window(timeout=20)
    s.wait_until(lambda: drawn(s, window), 30, "our page in the view")

    # A server in the program's network, where the page now answers...
    log_path = os.path.join(s.tmp, "offline-server.log")
    with open(log_path, "w") as log:
        server = subprocess.Popen(
            in_network_of(app, [sys.executable, "-m", "http.server", str(port), "--bind",
                                "127.0.0.1", "--directory", PAGES]),
            stdout=log, stderr=log, start_new_session=True)
    try:
        def requested():
            with open(log_path) as f:
                return f"GET {ALIVE} " in f.read()

        def serving():
            probe = subprocess.run(in_network_of(app, ["python3", "-c", PROBE % port]),
                                   capture_output=True)
            return probe.returncode == 0
        s.wait_until(serving, 20, "the server in the program's network")
        assert not requested()
        # ...and then a route out: the network monitor reports the network back, and the view
        # loads the address again without a key pressed.
        subprocess.run(in_network_of(app, ["ip", "route", "add", "default", "dev", "lo"]),
                       check=True)
        s.wait_until(requested, 30, "the view to load the address again")
    finally:
        os.killpg(server.pid, signal.SIGKILL)
        server.wait()


PROBE = "import socket; socket.create_connection(('127.0.0.1', %d), timeout=1).close()"


@case
def retry_sends_a_failed_form_again_once_the_user_agrees(s):
    port = free_port()
    app = s.launch(s.write_config(url=s.server.url(f"/recovery/form.html?to={port}")))
    window = app.window(timeout=20)
    assert s.server.wait_report(20) == "ready"
    _, _, width, height = s.geometry(window)
    s.click(window, width // 2, height // 4)
    s.xdotool("type", "--delay", "30", "Saved after all")
    # Save, with nothing listening at the form's address.
    s.click(window, width // 2, height * 3 // 4)

    def asked():
        """Return presses our page's focused Retry once it shows, and the Save button before;
        the next Return waits, or it would answer the question."""
        s.key(window, "Return")
        try:
            return s.wait_until(lambda: [w for w in visible_windows(s, app) if w != window], 3,
                                "a question") and dialog_of(s, app)
        except AssertionError:
            return None

    server = None
    try:
        for answer in ("Escape", "alt+s"):
            dialog = s.wait_until(asked, 30, "the question before the form is sent again")
            server = server or TestServer(PAGES, port)
            s.key(dialog, answer)
            wait_dialog_gone(s, app, dialog)
        posted = lambda: [r for r in server.requests if r.method == "POST"]
        s.wait_until(posted, 20, "the form sent again")
        # Cancel sent nothing; Send Again the form as it was, typed text and button.
        assert [(r.path, r.body) for r in server.requests] == \
            [("/save", "text=Saved+after+all&do=save")], server.requests
    finally:
        if server:
            server.close()
