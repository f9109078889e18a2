"""The menu's browsing section, the find bar, printing and the context menu's link item, used as
a user does: real keys and clicks, pages of tests/gui/pages/browsing/ that report to the test
server, the window's own widgets read over AT-SPI, the menu's items over the application's
session bus, and what a stand-in xdg-open on PATH recorded."""

import os
import subprocess
import time

from harness import case
from harness.accessibility import PROGRAM_ENV, flat
from harness.waiting import WaitTimeout
from cases.dialogs import assert_dialog_of_window
from cases.shell import APP_ID, BANNER, START_TIMEOUT, choose_named, open_menu, settled
from cases.web import dialog_of, wait_dialog_gone

PAGES = "/browsing/"
DOCUMENT_ITEMS = ["Hide Quillmere", "Toggle Full Screen", "Minimize", "Copy", "Cut", "Paste", "Undo",
                  "Redo", "Select All", "CloseWindow", "Quit Quillmere"]


# --- the program -----------------------------------------------------------------------------

def start(s, path, env=None, accessibility=False, bus=None, **window_keys):
    """Launches the program on a page of the test server and waits for its banner. With
    `accessibility` the accessibility bus runs (`bus` one that already runs) and the program
    talks to it."""
    if accessibility and bus is None:
        bus = s.start_accessibility_bus()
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


def new_top_window(s, action, what):
    """Runs `action`; returns the window it brought up (a popover, a menu, a dialog)."""
    before = s.viewable_top_windows()
    action()
    found = s.wait_until(lambda: next(iter(s.viewable_top_windows() - before), None), 10, what)
    settled(s, found)
    return found


def reported(s, text, since=0):
    s.wait_until(lambda: text in s.server.reports_so_far()[since:], 15, f"the report {text!r}")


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
    reported(s, "loaded")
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
    # Ctrl+G goes on from the page as well, which leaves it unhandled.
    s.click(win, 700, 400)
    step(s, win, ["Control_L", "g"])
    hold(s, win, "Control_L", "f")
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
    next_report(s, "ready")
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
    reported(s, "loaded")
    # The page's own window.print() first, for the dialog to compare with.
    s.page_click(win, 60, 60)
    dialog = wait_print_dialog(s)
    from_page = s.geometry(dialog)[2:]
    s.key(dialog, "Escape")
    s.wait_until(lambda: not print_dialogs(s), 10, "the print dialog closed")
    hold(s, win, "Control_L", "p")
    dialog = wait_print_dialog(s)
    assert s.geometry(dialog)[2:] == from_page, (s.geometry(dialog), from_page)
    s.key(dialog, "Escape")
    s.wait_until(lambda: not print_dialogs(s), 10, "the print dialog closed")



def print_dialog_node(s, bus, pick, what):
    """The first node of the program's windows that `pick` takes, as a screen reader reads it."""
    return s.wait_until(lambda: next((n for n in bus.trees(APP_ID, pages=False)["application"]
                                      if pick(n)), None), 20, what)


def proposed_print_file(s, bus):
    """The file Print to File proposes, as the dialog's button for it shows it; None before the
    dialog shows one. GTK 4.8 names the button by its label; GTK 4.18 leaves the button unnamed,
    with the label inside it."""
    return next((name for role, name, _ in flat(bus.trees(APP_ID, pages=False)["application"])
                 if role in ("button", "push button", "label") and name.endswith(".pdf")), None)


MINUTES_PAGE = """<!doctype html><title>Minutes: 4/1 </title><script src="report.js"></script>
<a href="print.html" style="position:absolute; left:20px; top:40px">To the print page</a>"""


@case
def print_to_file_proposes_the_pages_title_and_keeps_the_choices_made(s):
    # No documents folder on this desktop: the home folder, not the working one.
    s.server.add_page(PAGES + "minutes.html", MINUTES_PAGE)
    app, win, bus = start(s, PAGES + "minutes.html", accessibility=True)
    hold(s, win, "Control_L", "p")
    dialog = wait_print_dialog(s)
    settled(s, dialog)
    printer = print_dialog_node(s, bus, lambda n: n["role"] == "label" and
                                n["name"] == "Print to File", "the file printer")
    x, y, width, height = printer["extents"]
    s.click(dialog, x + width // 2, y + height // 2)
    names = lambda: [name for _, name, _ in flat(bus.trees(APP_ID, pages=False)["application"])]
    s.wait_until(lambda: "File:" in names(), 20, "the file printer's options")
    # The dialog shows the home folder as "~".
    s.wait_until(lambda: proposed_print_file(s, bus) == "~/Minutes: 4_1.pdf", 20,
                 "the title proposed in the home folder")
    s.key(dialog, "alt+p")
    s.wait_until(lambda: not print_dialogs(s), 20, "the print dialog closed")
    first = os.path.join(s.env["HOME"], "Minutes: 4_1.pdf")
    s.wait_until(lambda: os.path.exists(first) and os.path.getsize(first) > 0, 20,
                 "the page printed to the file")

    # Another page, printed from its own window.print(): the printer chosen before, and the
    # page's own name beside the last file.
    s.page_click(win, 40, 48)
    reported(s, "loaded")
    s.page_click(win, 60, 60)
    dialog = wait_print_dialog(s)
    s.wait_until(lambda: proposed_print_file(s, bus) == "~/print.pdf", 20,
                 "the second page's title proposed")
    s.key(dialog, "Escape")
    s.wait_until(lambda: not print_dialogs(s), 10, "the print dialog closed")


# --- the menu's browsing section -------------------------------------------------------------

def menu_item_names(s, bus, win):
    """The menu's items as a screen reader reads them, with the menu open; closes it again."""
    popover = open_menu(s, win)
    names = s.wait_until(lambda: [n["name"] for n in bus.trees(APP_ID, pages=False)["application"]
                                  if n["role"] == "menu item"], 10, "the menu's items")
    s.xdotool("key", "Escape")
    s.wait_until(lambda: popover not in s.viewable_top_windows(), 10, "the menu closed")
    return names


def zoom(s, action, percent):
    """Runs `action`; waits until the page reports the zoom it applied and stored then."""
    seen = len(s.server.reports_so_far())
    action()
    text = f"changed zoom={percent}% stored={percent}%"
    s.wait_until(lambda: text in s.server.reports_so_far()[seen:], 15, f"the page at {percent}%")


@case
def menu_zoom_is_the_page_scripts_and_survives_a_restart(s):
    app, win, bus = start(s, PAGES + "zoom.html", accessibility=True)
    reported(s, "start zoom= stored=null")
    names = menu_item_names(s, bus, win)
    browsing = ["Back", "Forward", "Reload", "Zoom Out", "100 %", "Zoom In", "Find…", "Print…",
                "Copy Address", "Open in Browser", "About Quillmere"]
    assert names[:len(browsing)] == browsing, names
    # The document's thirteen items follow as they are, in their order.
    assert names[len(browsing):] == DOCUMENT_ITEMS, names
    zoom(s, lambda: choose_named(s, bus, win, "Zoom In"), 110)
    zoom(s, lambda: choose_named(s, bus, win, "Zoom In"), 120)
    assert "120 %" in menu_item_names(s, bus, win)
    # The page script's own key moves the same zoom, and the menu shows where it is.
    zoom(s, lambda: hold(s, win, "Control_L", "minus"), 110)
    assert "110 %" in menu_item_names(s, bus, win)
    zoom(s, lambda: choose_named(s, bus, win, "Zoom Out"), 100)
    zoom(s, lambda: choose_named(s, bus, win, "Zoom Out"), 90)
    s.key(win, "alt+F4")
    app.wait_exit(timeout=20)

    app, win, bus = start(s, PAGES + "zoom.html", accessibility=True, bus=bus)
    s.wait_until(lambda: any(r.startswith("start zoom=90% stored=90%")
                             for r in s.server.reports_so_far()), 15, "the zoom kept")
    assert "90 %" in menu_item_names(s, bus, win)
    # The current zoom, chosen, goes back to 100 %.
    zoom(s, lambda: choose_named(s, bus, win, "90 %"), 100)
    assert "100 %" in menu_item_names(s, bus, win)


@case
def menu_history_find_print_copy_and_about_do_what_they_say(s):
    app, win, bus = start(s, PAGES + "history.html", accessibility=True)
    reported(s, "history first")
    s.page_click(win, 60, 68)
    reported(s, "history ?second")
    for item, page in (("Back", "history first"), ("Forward", "history ?second"),
                       ("Reload", "history ?second")):
        seen = len(s.server.reports_so_far())
        choose_named(s, bus, win, item)
        reported(s, page, seen)

    choose_named(s, bus, win, "Find…")
    s.wait_until(lambda: bus.trees(APP_ID, pages=False), 10, "the tree")
    s.xdotool("type", "--delay", 40, "second")
    wait_label(s, bus, "1 match")
    s.xdotool("key", "Escape")

    choose_named(s, bus, win, "Print…")
    dialog = wait_print_dialog(s)
    s.key(dialog, "Escape")
    s.wait_until(lambda: not print_dialogs(s), 10, "the print dialog closed")

    about = new_top_window(s, lambda: choose_named(s, bus, win, "About Quillmere"), "About")
    said = labels(bus)
    assert "Quillmere" in said and "1.0.0" in said, said
    assert f"A window of its own for {s.server.url(PAGES + 'history.html')}" in said, said
    s.key(about, "Escape")
    s.wait_until(lambda: about not in s.viewable_top_windows(), 10, "About closed")


@case
def copy_address_reaches_the_clipboard(s):
    app, win, bus = start(s, PAGES + "zoom.html", accessibility=True)
    reported(s, "start zoom= stored=null")
    address = s.server.url(PAGES + "zoom.html")
    choose_named(s, bus, win, "Copy Address")
    s.page_click(win, 300, 70)
    hold(s, win, "Control_L", "v")
    reported(s, "pasted " + address)


@case
def open_in_browser_and_the_links_item_hand_the_address_to_the_browser(s):
    s.stub_command("xdg-open")
    app, win, bus = start(s, PAGES + "zoom.html", accessibility=True)
    reported(s, "start zoom= stored=null")
    address = s.server.url(PAGES + "zoom.html")
    choose_named(s, bus, win, "Open in Browser")
    s.wait_until(lambda: s.stub_calls("xdg-open") == [[address]], 10, "the browser given the page")

    menu, items = context_menu(s, bus, win, 60, 115)
    names = [n["name"] for n in items]
    assert names == ["Open Link", "Open Link in Browser", "Download Linked File",
                     "Copy Link Location"], names
    choose_from(s, menu, items, "Open Link in Browser")
    link = s.server.url(PAGES + "away.html")
    s.wait_until(lambda: s.stub_calls("xdg-open") == [[address], [link]], 10,
                 "the browser given the link")
    # The view stays where it was.
    assert "away" not in s.server.reports_so_far()



@case
def open_in_browser_with_no_working_browser_tells_the_user_in_the_window(s):
    # As xdg-open ends where no browser is set up.
    s.stub_command("xdg-open", exit_code=4)
    app, win, bus = start(s, PAGES + "zoom.html", accessibility=True)
    reported(s, "start zoom= stored=null")
    choose_named(s, bus, win, "Open in Browser")
    dialog = dialog_of(s, app)
    assert_dialog_of_window(s, dialog, win)
    wait_label(s, bus, f"No browser opened “127.0.0.1:{s.server.port}”")
    assert "No web browser on this computer took the address. Choose a default web browser in " \
        "the system settings, then try again." in labels(bus), labels(bus)
    s.key(dialog, "Return")
    wait_dialog_gone(s, app, dialog)
    assert app.stderr_text().count("no browser: return code 4") == 1, app.stderr_text()
    assert app.running()


def context_menu(s, bus, win, x, y):
    """Opens the context menu at (x, y) of the page; returns its window and its items, each
    item's box in the menu's window."""
    menu = new_top_window(s, lambda: s.page_click(win, x, y, button=3), "the context menu")

    def in_menu():
        nodes = bus.trees(APP_ID, pages=False)["application"]
        # GTK 4.8 places a popover's boxes as if it opened at its parent's corner (the view's,
        # below the title bar): an item's place in the menu is its box less the menu's.
        # GTK 4.18 leaves the popover unnamed; its role says what it is on both.
        popover = next((n["extents"] for n in nodes if n["role"] == "menu"), None)
        items = [n for n in nodes if n["role"] == "menu item"]
        if not popover or not items:
            return None
        return [{**n, "extents": [n["extents"][0] - popover[0], n["extents"][1] - popover[1],
                                  *n["extents"][2:]]} for n in items]

    return menu, s.wait_until(in_menu, 10, "the context menu's items")


def choose_from(s, menu, items, name):
    x, y, width, height = next(n["extents"] for n in items if n["name"] == name)
    s.click(menu, x + width // 2, y + height // 2)


@case
def the_context_menus_items_all_work(s):
    folder = os.path.join(s.env["HOME"], "Downloads")
    os.makedirs(folder, exist_ok=True)
    app, win, bus = start(s, PAGES + "context.html", accessibility=True)
    reported(s, "loaded")

    def saved(name):
        line = f"download saved: {os.path.join(folder, name)}"
        s.wait_until(lambda: line in app.stderr_text().splitlines(), 20, repr(line))

    # A link's items: the one that would open a new window is gone, and each other one works.
    menu, items = context_menu(s, bus, win, 60, 68)
    assert [n["name"] for n in items] == ["Open Link", "Open Link in Browser",
                                          "Download Linked File", "Copy Link Location"], items
    choose_from(s, menu, items, "Download Linked File")
    saved("notes.txt")
    # An image's: the same. Saving it asks nothing and, as every download, takes a name of its
    # own beside a file already there.
    kept = os.path.join(folder, "red.png")
    with open(kept, "w") as f:
        f.write("kept")
    menu, items = context_menu(s, bus, win, 28, 120)
    names = [n["name"] for n in items]
    assert names == ["Save Image As", "Copy Image", "Copy Image Address"], names
    choose_from(s, menu, items, "Save Image As")
    saved("red (1).png")
    with open(os.path.join(folder, "red (1).png"), "rb") as f:
        assert f.read(8) == b"\x89PNG\r\n\x1a\n"
    with open(kept) as f:
        assert f.read() == "kept"
    # The link's address, copied, pastes into the page's field.
    menu, items = context_menu(s, bus, win, 60, 68)
    choose_from(s, menu, items, "Copy Link Location")
    s.page_click(win, 300, 176)
    hold(s, win, "Control_L", "v")
    reported(s, "pasted " + s.server.url(PAGES + "notes.txt"))
    # The page's own items, away from the link and the image: its history, which works.
    menu, items = context_menu(s, bus, win, 700, 400)
    names = [n["name"] for n in items]
    assert "Reload" in names and not any("New Window" in name for name in names), names
    seen = len(s.server.reports_so_far())
    choose_from(s, menu, items, "Reload")
    reported(s, "loaded", seen)


@case
def a_context_menu_item_chosen_after_a_long_look_still_does_its_work(s):
    """The user's choice of an item is the user's own act, however long the menu stayed open
    after the right click: it starts what the item says without the page's click."""
    folder = os.path.join(s.env["HOME"], "Downloads")
    os.makedirs(folder, exist_ok=True)
    s.stub_command("xdg-open")
    app, win, bus = start(s, PAGES + "context.html", accessibility=True)
    reported(s, "loaded")
    # Longer than a click allows the page a request.
    LOOK = 6
    for x, y, item, name in ((28, 120, "Save Image As", "red.png"),
                             (60, 68, "Download Linked File", "notes.txt")):
        menu, items = context_menu(s, bus, win, x, y)
        time.sleep(LOOK)
        choose_from(s, menu, items, item)
        line = f"download saved: {os.path.join(folder, name)}"
        try:
            s.wait_until(lambda: line in app.stderr_text().splitlines(), 20, repr(line))
        except WaitTimeout as timeout:
            said = [said for said in app.stderr_text().splitlines() if "download" in said]
            raise AssertionError(f"{item}: {said}") from timeout
    # A mail link opened from the menu goes to the desktop's mail program, and a link handed to
    # the browser to the browser.
    for x, y, item, address in ((40, 200, "Open Link", "mailto:a@example.org"),
                                (60, 68, "Open Link in Browser", s.server.url(PAGES + "notes.txt"))):
        menu, items = context_menu(s, bus, win, x, y)
        time.sleep(LOOK)
        choose_from(s, menu, items, item)
        s.wait_until(lambda: s.stub_calls("xdg-open")[-1:] == [[address]], 15,
                     f"{item}: {address} handed to the desktop")
