"""What a screen reader reads over AT-SPI: the window's own controls by name, and the page's
text, links, buttons and fields as the web engine publishes them. WebKitGTK keeps the page's
objects in its web process. From GTK 4.14 on, GTK's AT-SPI socket hangs them under the window's
web view, and the case reads them there, as a screen reader walking the window does. GTK 4.8
cannot (a screen reader reads nothing of the page there, as beside a bare GTK window holding a
WebKitWebView): the case says so and reads them from the web process's own root instead.

The engine leaves the tree of the page before a failed load in place of the error page that
follows it, its own error page as ours, so the program's page for an unreachable address cannot
be read this way; its page for website data it cannot keep, the same page made from the same
template, is."""

import os

from harness import case
from harness.accessibility import PROGRAM_ENV, flat, toolkit_at_least
from cases.shell import APP_ID, BANNER, START_TIMEOUT, settled
from cases.website_data import FOLDER as DATA_FOLDER

PAGE = """<!doctype html><html lang="en"><title>notes</title>
<h1>Today</h1>
<p>Buy bread before noon.</p>
<a href="#later">Later notes</a>
<input aria-label="New note">
<button>Save note</button>"""
OUR_CONTROLS = ["Main menu", "Minimize", "Maximize", "Close"]


# The first GTK whose AT-SPI socket gives the page's tree a place under the window.
PAGE_UNDER_THE_WINDOW = (4, 14)


def read_aloud(s, url, expected):
    """Starts the program on `url` with the accessibility bus running; returns the trees once
    the window's tree holds every (role, text-or-name) of `expected`, or where the toolkit
    cannot hold the page, a tree of the web process's own does."""
    bus = s.start_accessibility_bus()
    app = s.launch(s.write_config(url=url), env=PROGRAM_ENV)
    settled(s, app.window(timeout=START_TIMEOUT))
    app.wait_stdout(BANNER, timeout=START_TIMEOUT)

    last = {}

    def under_the_window():
        return toolkit_at_least(last["toolkit"], *PAGE_UNDER_THE_WINDOW)

    def read():
        last.update(bus.trees(APP_ID))
        trees = [last["application"]] if under_the_window() else last["pages"]
        said = [{(role, name or text.strip()) for role, name, text in flat(tree)}
                for tree in trees]
        return dict(last) if any(set(expected) <= tree for tree in said) else None

    try:
        trees = s.wait_until(read, 30, "the page's tree")
    except AssertionError:
        raise AssertionError(f"no tree holds {expected}; read: {last}") from None
    if not under_the_window():
        print(f"GTK {last['toolkit']} cannot expose the page to a screen reader (that takes "
              f"GTK {'.'.join(map(str, PAGE_UNDER_THE_WINDOW))}'s AT-SPI socket): the page was "
              "read from the web process's own tree")
    return trees


def assert_our_controls_are_named(trees):
    buttons = [name for role, name, _ in flat(trees["application"])
               if role in ("button", "toggle button")]
    for control in OUR_CONTROLS:
        assert control in buttons, buttons
    # No control of ours is read by its class name or not at all.
    assert all(name and not name.startswith("Gtk") for name in buttons), buttons


@case
def screen_reader_reads_the_page_and_our_controls(s):
    s.server.add_page("/notes.html", PAGE)
    trees = read_aloud(s, s.server.url("/notes.html"), [
        ("heading", "Today"), ("paragraph", "Buy bread before noon."), ("link", "Later notes"),
        ("entry", "New note"), ("button", "Save note")])
    assert ("frame", "Quillmere") in [(r, n) for r, n, _ in flat(trees["application"])]
    assert_our_controls_are_named(trees)


@case
def screen_reader_reads_our_website_data_page(s):
    # A file where the website data folder belongs: the program says so in a page of its own.
    data = os.path.join(s.env["XDG_DATA_HOME"], DATA_FOLDER)
    os.makedirs(os.path.dirname(data), exist_ok=True)
    with open(data, "w") as f:
        f.write("the user's")
    s.server.add_page("/notes.html", PAGE)
    read_aloud(s, s.server.url("/notes.html"), [
        ("document web", "Quillmere"), ("heading", "Quillmere"),
        ("heading", "Website data cannot be kept"), ("button", "Continue")])
