"""The menu's browsing section, the find bar, printing and the context menu's link item, used as
a user does: real keys and clicks, pages of tests/gui/pages/browsing/ that report to the test
server, the window's own widgets read over AT-SPI, the menu's items over the application's
session bus, and what a stand-in xdg-open on PATH recorded."""

import json
import subprocess
import urllib.parse

from harness import case
from harness.accessibility import PROGRAM_ENV, flat
from cases.shell import APP_ID, APP_PATH, BANNER, START_TIMEOUT, activate_action, settled

PAGES = "/browsing/"


# --- the program -----------------------------------------------------------------------------

def start(s, path, env=None, accessibility=False, **window_keys):
    """Launches the program on a page of the test server and waits for its first report, or
    for the banner when the page reports nothing at first."""
    bus = s.start_accessibility_bus() if accessibility else None
    app = s.launch(s.write_config(url=s.server.url(path), **window_keys),
                   env={**(PROGRAM_ENV if accessibility else {}), **(env or {})})
    win = app.window(timeout=START_TIMEOUT)
    app.wait_stdout(BANNER, timeout=START_TIMEOUT)
    settled(s, win)
    return app, win, bus


def hold(s, win, *keys):
    """Presses the keys in order and releases them in reverse, as people type shortcuts."""
    s.xdotool("windowactivate", "--sync", win)
    s.xdotool(*[arg for key in keys for arg in ("keydown", key)],
              *[arg for key in reversed(keys) for arg in ("keyup", key)])


def next_report(s, prefix, timeout=15):
    """The page's next report that starts with `prefix`."""
    while True:
        report = s.server.wait_report(timeout)
        if report.startswith(prefix):
            return report


def labels(bus):
    """The texts of the window's own labels, as a screen reader reads them."""
    return [text or name for role, name, text in flat(bus.trees(APP_ID, pages=False)["application"])
            if role == "label"]


def wait_label(s, bus, text, timeout=15):
    return s.wait_until(lambda: text in labels(bus), timeout, f"a label reading {text!r}")


def selections(s):
    return [r for r in s.server.reports_so_far() if r.startswith(("page: ", "frame: "))]


def wait_selected(s, text):
    s.wait_until(lambda: any(r.lower() == text for r in selections(s)), 15,
                 f"the page reporting {text!r} selected")


def step(s, win, keys):
    """Presses `keys` in the find bar; waits until the next match is selected."""
    before = len(selections(s))
    hold(s, win, *keys)
    s.wait_until(lambda: any(r.lower().endswith("apple") for r in selections(s)[before:]), 15,
                 f"{'+'.join(keys)} selecting another match")


# --- find in page ----------------------------------------------------------------------------

@case
def control_f_finds_in_the_page_and_its_frame_with_the_count(s):
    app, win, bus = start(s, PAGES + "find.html", accessibility=True)
    hold(s, win, "Control_L", "f")
    # The bar opens once the page has left the key unhandled.
    next_report(s, "blur")
    s.xdotool("type", "--delay", 40, "apple")
    # Case is ignored: "An apple", "Apple pie", "APPLES" and the frame's "apple".
    wait_label(s, bus, "4 matches")
    # The matches are selected as they are found, in the page and in the frame.
    wait_selected(s, "page: apple")
    for keys in (["Return"], ["Return"], ["Return"]):
        step(s, win, keys)
    wait_selected(s, "frame: apple")
    # Shift+Return goes back, Ctrl+G and Shift+Ctrl+G too, all from the field.
    for keys in (["Shift_L", "Return"], ["Control_L", "g"], ["Shift_L", "Control_L", "g"]):
        step(s, win, keys)
    s.xdotool("key", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace")
    s.xdotool("type", "--delay", 40, "quince")
    wait_label(s, bus, "1 match")
    s.xdotool("key", "ctrl+a")
    s.xdotool("type", "--delay", 40, "plum")
    wait_label(s, bus, "No matches")
    # Escape closes the bar, and the page has the keys again.
    s.xdotool("key", "Escape")
    s.xdotool("key", "x")
    s.wait_until(lambda: any(r.endswith(" key x") for r in s.server.reports_so_far()), 15,
                 "the page getting the key")


@case
def a_page_that_takes_control_f_and_control_p_keeps_them(s):
    app, win, bus = start(s, PAGES + "own_find.html", accessibility=True)
    hold(s, win, "Control_L", "p")
    assert next_report(s, "own ") == "own print"
    hold(s, win, "Control_L", "f")
    assert next_report(s, "own ") == "own search"
    # Its own field has the keys: what is typed goes there, and no find bar has opened.
    s.xdotool("type", "--delay", 40, "ab")
    s.wait_until(lambda: "typed ab" in s.server.reports_so_far(), 15, "the page's field typed in")
    assert not any(text.endswith(("match", "matches")) for text in labels(bus)), labels(bus)
    assert not print_dialogs(s)


# --- print -----------------------------------------------------------------------------------

def print_dialogs(s):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Print$"],
                         env=s.env, capture_output=True, text=True, timeout=10).stdout
    return out.split()


def wait_print_dialog(s):
    return s.wait_until(lambda: (print_dialogs(s) or [None])[0], 20, "the print dialog")


@case
def control_p_opens_the_print_dialog_of_window_print(s):
    app, win, _ = start(s, PAGES + "print.html")
    # The page's own window.print() first, for the dialog to compare with.
    s.click(win, 60, 60)
    dialog = wait_print_dialog(s)
    from_page = s.geometry(dialog)[2:]
    s.key(dialog, "Escape")
    s.wait_until(lambda: not print_dialogs(s), 10, "the print dialog closed")
    hold(s, win, "Control_L", "p")
    dialog = wait_print_dialog(s)
    assert s.geometry(dialog)[2:] == from_page, (s.geometry(dialog), from_page)
    s.key(dialog, "Escape")
    s.wait_until(lambda: not print_dialogs(s), 10, "the print dialog closed")

