"""The application shell, observed from outside: standard output and exit status, the window's
size and state through xprop/xwininfo, keys and clicks through xdotool, the window manager's
close request through wmctrl, and the application's menu actions over its session bus."""

import os
import signal
import subprocess
import time

from harness import case
from harness.accessibility import PROGRAM_ENV, toolkit_at_least
from harness.processes import alive, descendants

BANNER = "Quillmere: web view layer started"
CLICKED = "Clicked on "
CLOSE_ITEM_LINE = CLICKED + "MenuId(1)"
START_TIMEOUT = 30
SCREEN = (1920, 1080)
FULL_SCREEN = "_NET_WM_STATE_FULLSCREEN"

# The test app's application id and the object path GApplication exports it under.
APP_ID = "org.quillmere.QuillmereTest"
APP_PATH = "/org/quillmere/QuillmereTest"

# The menu button sits over the page's top-left corner. The popover it opens draws its section
# separators a moment later, so rows are found from the nearer edge, which no separator moves:
# CloseWindow and Quit from the bottom (Adwaita at scale 1); items with separators on both sides
# by where a screen reader finds them (choose_named).
MENU_BUTTON = (20, 20)
# The close button ends GTK's default button layout on the right: this far from the window's
# right edge, as far down as the menu button.
CLOSE_FROM_RIGHT = 29
MENU_MIN_HEIGHT = 200
CLOSE_WINDOW_ROW_FROM_BOTTOM = 55
QUIT_ROW_FROM_BOTTOM = 25

# With this file GTK believes it runs inside Flatpak and puts no _NET_WM_PID on the window, so
# the harness cannot find it; nothing here would be about the program.

SIZE_PAGE = """<!doctype html><title>size</title><script>
function report() { fetch('/report?' + innerWidth + 'x' + innerHeight); }
addEventListener('load', report);
addEventListener('resize', report);
</script>"""


# --- the program -----------------------------------------------------------------------------

def start(s, env=None, **window_keys):
    """Launches the program on a blank page of the test server; waits for its window and banner."""
    s.server.add_page("/blank.html", "<!doctype html><title>blank</title>")
    window_keys.setdefault("url", s.server.url("/blank.html"))
    app = s.launch(s.write_config(**window_keys), env=env)
    win = app.window(timeout=START_TIMEOUT)
    app.wait_stdout(BANNER, timeout=START_TIMEOUT)
    settled(s, win)
    return app, win


def settled(s, win):
    """Waits until the window manager has placed the window: two equal geometry readings."""
    previous = None

    def steady():
        nonlocal previous
        now = s.geometry(win)
        same, previous = now == previous, now
        if not same:
            time.sleep(0.2)
        return same

    s.wait_until(steady, 10, "a placed window")


def clicked_lines(app):
    return [line for line in app.stdout_lines() if line.startswith(CLICKED)]


def wait_clicked_lines(s, app, count):
    return s.wait_until(lambda: len(clicked_lines(app)) >= count and clicked_lines(app), 10,
                        f"{count} 'Clicked on' lines")


def assert_close_item_lines(lines):
    assert len(lines) % 2 == 0, lines
    for first, second in zip(lines[::2], lines[1::2]):
        assert first == CLOSE_ITEM_LINE, lines
        assert second in (CLICKED + "true", CLICKED + "false"), lines


def activate_action(s, action):
    """Activates one of the application's menu actions the way a desktop's global menu does."""
    subprocess.run(["gdbus", "call", "--session", "--dest", APP_ID, "--object-path", APP_PATH,
                    "--method", "org.gtk.Actions.Activate", action, "[]", "{}"],
                   env=s.env, check=True, capture_output=True, timeout=10)


def open_menu(s, win):
    """Clicks the menu button; returns the popover's X window."""
    s.xdotool("windowactivate", "--sync", win)
    before = s.viewable_top_windows()
    s.click(win, *MENU_BUTTON)

    # The menu button's tooltip may come and go as well; the popover is the tall one.
    def tall(window):
        try:
            return s.geometry(window)[3] >= MENU_MIN_HEIGHT
        except AssertionError:
            return False

    def popover():
        return next((w for w in s.viewable_top_windows() - before if tall(w)), None)

    found = s.wait_until(popover, 10, "the menu's popover")
    settled(s, found)
    return found


def choose(s, win, from_top=None, from_bottom=None):
    """Opens the menu and clicks the row this far from the popover's top or bottom."""
    popover = open_menu(s, win)
    _, _, width, height = s.geometry(popover)
    s.click(popover, width // 2, from_top if from_top is not None else height - from_bottom)


def choose_named(s, bus, win, name):
    """Opens the menu and clicks the item a screen reader reads as `name`, once the menu is drawn
    as it stays: two readings of the item's place that agree."""
    popover = open_menu(s, win)
    previous = None

    def steady():
        nonlocal previous
        trees = bus.trees(APP_ID, pages=False)
        now = next((n["extents"] for n in trees["application"]
                    if n["role"] == "menu item" and n["name"] == name), None)
        same, previous = now is not None and now == previous, now
        return same and (now, trees)

    extents, trees = s.wait_until(steady, 10, f"the menu item {name!r} in place")
    click_menu_item(s, win, popover, trees, extents)


def click_menu_item(s, win, popover, trees, extents):
    """Clicks the middle of a popover's item at `extents`, as `trees` (bus.trees) read it. GTK
    4.8 places a popover's items in its own surface, which is the popover's X window; GTK 4.18
    places them in the window's."""
    x, y, width, height = extents
    surface = win if toolkit_at_least(trees["toolkit"], 4, 18) else popover
    s.click(surface, x + width // 2, y + height // 2)


def close_button(s, win):
    return s.geometry(win)[2] - CLOSE_FROM_RIGHT, MENU_BUTTON[1]


def size_hints(s, win):
    return s._run(["xprop", "-id", win, "WM_NORMAL_HINTS"])


def is_fixed_size(s, win):
    hints = size_hints(s, win)
    minimum = next((line for line in hints.splitlines() if "minimum size" in line), "")
    maximum = next((line for line in hints.splitlines() if "maximum size" in line), "")
    return bool(maximum) and minimum.split(":")[1] == maximum.split(":")[1]


def wait_full_screen(s, win, expected):
    s.wait_until(lambda: (FULL_SCREEN in s.net_wm_state(win)) == expected, 10,
                 "full screen" if expected else "out of full screen")
    if expected:
        s.wait_until(lambda: s.geometry(win)[2:] == SCREEN, 10, "the window covering the screen")


def wait_geometry(s, win, geometry):
    s.wait_until(lambda: s.geometry(win) == geometry, 10, f"the window back at {geometry}")


def next_size_report(s):
    while True:
        text = s.server.wait_report(20)
        if "x" in text:
            return tuple(int(part) for part in text.split("x"))


# --- start-up and output ---------------------------------------------------------------------

@case
def banner_once(s):
    app, win = start(s)
    s.key(win, "ctrl+w")
    wait_clicked_lines(s, app, 2)
    s.xdotool("windowactivate", "--sync", win)
    s.key(win, "ctrl+w")
    wait_clicked_lines(s, app, 4)
    lines = app.stdout_lines()
    assert lines.count(BANNER) == 1 and lines[0] == BANNER, lines
    assert_close_item_lines(lines[1:])


@case
def embedded_document_window(s):
    s.server.add_page("/size.html", SIZE_PAGE)
    app, win = start(s, url=s.server.url("/size.html"))
    # See-through title bar: a header bar in the page's colour above the page, which gets the
    # configured size; the theme's thin resize frame surrounds both.
    assert next_size_report(s) == (1300, 828)
    x, y, width, height = s.geometry(win)
    assert 1300 <= width <= 1320 and 828 + s.PAGE_TOP <= height <= 848 + s.PAGE_TOP, \
        (width, height)
    assert abs(2 * x + width - SCREEN[0]) <= 1 and abs(2 * y + height - SCREEN[1]) <= 1, \
        f"not centred: {(x, y, width, height)}"
    assert FULL_SCREEN not in s.net_wm_state(win)
    assert not is_fixed_size(s, win), size_hints(s, win)
    assert app.running()


@case
def content_size_is_in_logical_points(s):
    s.server.add_page("/size.html", SIZE_PAGE)
    app, win = start(s, env={"GDK_SCALE": "2"}, url=s.server.url("/size.html"), width=600,
                     height=400)
    assert next_size_report(s) == (600, 400)
    _, _, width, height = s.geometry(win)
    bar = 2 * s.PAGE_TOP
    assert 1200 <= width <= 1240 and 800 + bar <= height <= 840 + bar, (width, height)


@case
def opaque_fixed_size_window(s):
    s.server.add_page("/size.html", SIZE_PAGE)
    app, win = start(s, url=s.server.url("/size.html"), width=640, height=480,
                     resizable=False, transparent=False)
    # The header bar sits above the page; the page gets the configured size.
    assert next_size_report(s) == (640, 480)
    _, _, width, height = s.geometry(win)
    assert 640 <= width <= 660 and height > 500, (width, height)
    assert is_fixed_size(s, win), size_hints(s, win)


@case
def broken_document_exits_101_before_any_window(s):
    for raw in ["{not json", '{"package": {"productName": 3}}']:
        app = s.launch(s.write_config(raw=raw))
        windows = []
        deadline = time.monotonic() + 20
        while app.running() and time.monotonic() < deadline:
            windows.append(s.toplevel_of(app.process.pid))
            time.sleep(0.05)
        assert app.wait_exit(timeout=5) == 101, raw
        assert not any(windows), f"a window mapped for {raw!r}"
        assert "failed to parse windows config: " in app.stderr_text(), app.stderr_text()
        assert app.stdout_lines() == [], app.stdout_lines()


@case
def starts_in_a_folder_holding_a_file_named_its_version(s):
    # The document's version is "1.0.0"; the build resolved it, and what the folder the program
    # is started in holds is nobody's business.
    folder = os.path.join(s.tmp, "started-here")
    os.mkdir(folder)
    with open(os.path.join(folder, "1.0.0"), "w") as file:
        file.write("{not json")
    s.server.add_page("/size.html", SIZE_PAGE)
    app = s.launch(s.write_config(url=s.server.url("/size.html")), cwd=folder)
    app.window(timeout=START_TIMEOUT)
    app.wait_stdout(BANNER, timeout=START_TIMEOUT)
    assert next_size_report(s) == (1300, 828)
    assert app.running()


# --- the ways out ----------------------------------------------------------------------------

@case
def close_request_from_the_window_manager_exits_0(s):
    app, win = start(s)
    s._run(["wmctrl", "-i", "-c", win])
    assert app.wait_exit(timeout=10) == 0
    assert app.stdout_lines() == [BANNER], app.stdout_lines()


@case
def close_button_exits_0(s):
    app, win = start(s)
    s.xdotool("windowactivate", "--sync", win)
    s.click(win, *close_button(s, win))
    assert app.wait_exit(timeout=10) == 0
    assert app.stdout_lines() == [BANNER], app.stdout_lines()


@case
def control_q_quits_at_once(s):
    app, win = start(s)
    s.key(win, "ctrl+q")
    assert app.wait_exit(timeout=10) == 0
    assert app.stdout_lines() == [BANNER], app.stdout_lines()


@case
def quit_item_with_the_mouse(s):
    app, win = start(s)
    choose(s, win, from_bottom=QUIT_ROW_FROM_BOTTOM)
    assert app.wait_exit(timeout=10) == 0
    assert app.stdout_lines() == [BANNER], app.stdout_lines()


@case
def quit_signals_exit_0_and_end_the_engine(s):
    # A service manager's stop and a logout signal the program; Ctrl+C in a terminal signals
    # its whole process group.
    for number, to_group in [(signal.SIGTERM, False), (signal.SIGINT, True),
                             (signal.SIGHUP, False)]:
        app, win = start(s)
        engine = s.wait_until(lambda: descendants(app.process.pid), 10, "the engine's processes")
        (os.killpg if to_group else os.kill)(app.process.pid, number)
        assert app.wait_exit(timeout=5) == 0, number.name
        s.wait_until(lambda: not any(alive(pid) for pid in engine), 5,
                     f"the engine's processes to end after {number.name}")
        assert app.stdout_lines() == [BANNER], app.stdout_lines()


# --- minimising ------------------------------------------------------------------------------

@case
def hide_and_minimise_keys_minimise_without_output(s):
    # No application hiding on Linux: Hide minimises like Minimize; neither reaches the callback.
    app, win = start(s)
    for keys in ["ctrl+h", "ctrl+m"]:
        s.key(win, keys)
        s.wait_until(lambda: s.is_minimised(win), 10, f"minimised by {keys}")
        s.xdotool("windowactivate", "--sync", win)
        s.wait_until(lambda: not s.is_minimised(win), 10, "the window shown again")
    assert app.stdout_lines() == [BANNER], app.stdout_lines()
    assert app.running()


# --- CloseWindow -----------------------------------------------------------------------------

@case
def control_w_minimises_and_prints_two_lines(s):
    app, win = start(s)
    s.key(win, "ctrl+w")
    s.wait_until(lambda: s.is_minimised(win), 10, "a minimised window")
    assert_close_item_lines(wait_clicked_lines(s, app, 2))
    assert app.running()

    # A minimised window has no keyboard focus; the item is still there for a global menu.
    activate_action(s, "menu-item-1")
    lines = wait_clicked_lines(s, app, 4)
    assert lines[2:] == [CLOSE_ITEM_LINE, CLICKED + "false"], lines
    assert s.is_minimised(win)
    assert app.running()


@case
def close_window_item_with_the_mouse(s):
    app, win = start(s)
    choose(s, win, from_bottom=CLOSE_WINDOW_ROW_FROM_BOTTOM)
    s.wait_until(lambda: s.is_minimised(win), 10, "a minimised window")
    assert_close_item_lines(wait_clicked_lines(s, app, 2))
    assert app.running()


# --- full screen -----------------------------------------------------------------------------

@case
def full_screen_through_the_menu_item(s):
    bus = s.start_accessibility_bus()
    app, win = start(s, env=PROGRAM_ENV)
    before = s.geometry(win)
    choose_named(s, bus, win, "Toggle Full Screen")
    wait_full_screen(s, win, True)
    # In full screen the menu button shows once the pointer reaches the top edge.
    s.xdotool("mousemove", MENU_BUTTON[0], 0)
    s.wait_until(lambda: "Main menu" in control_boxes(bus), 10, "the menu button shown")
    choose_named(s, bus, win, "Toggle Full Screen")
    wait_full_screen(s, win, False)
    wait_geometry(s, win, before)
    assert clicked_lines(app) == []


@case
def full_screen_keys(s):
    app, win = start(s)
    before = s.geometry(win)
    for keys in ["F11", "super+ctrl+f"]:
        s.key(win, keys)
        wait_full_screen(s, win, True)
        s.key(win, keys)
        wait_full_screen(s, win, False)
        wait_geometry(s, win, before)
    assert app.running()


@case
def fixed_size_window_enters_full_screen_and_comes_back_fixed(s):
    app, win = start(s, width=700, height=500, resizable=False)
    before = s.geometry(win)
    assert is_fixed_size(s, win)
    s.key(win, "F11")
    wait_full_screen(s, win, True)
    s.key(win, "F11")
    wait_full_screen(s, win, False)
    wait_geometry(s, win, before)
    s.wait_until(lambda: is_fixed_size(s, win), 10, "the fixed size back")


@case
def opens_in_full_screen(s):
    s.server.add_page("/size.html", SIZE_PAGE)
    app, win = start(s, url=s.server.url("/size.html"), fullscreen=True)
    wait_full_screen(s, win, True)
    s.key(win, "F11")
    wait_full_screen(s, win, False)
    s.wait_until(lambda: next_size_report(s) == (1300, 828), 20, "a 1300 x 828 page")


@case
def full_screen_record_follows_start_and_window_manager(s):
    # The page posts "fullscreen" on every press; the message leaves full screen only when the
    # window's record says it is in full screen.
    app = s.launch(s.write_config(url=s.server.url("/web/click_posts.html?fullscreen"),
                                fullscreen=True))
    win = app.window(timeout=START_TIMEOUT)
    assert s.server.wait_report(START_TIMEOUT) == "ready"
    wait_full_screen(s, win, True)
    s.click(win, SCREEN[0] // 2, SCREEN[1] // 2)
    wait_full_screen(s, win, False)

    s._run(["wmctrl", "-i", "-r", win, "-b", "add,fullscreen"])
    wait_full_screen(s, win, True)
    s.click(win, SCREEN[0] // 2, SCREEN[1] // 2)
    wait_full_screen(s, win, False)


@case
def full_screen_request_nobody_answers_leaves_nothing_waiting(s):
    # Without a window manager nobody answers a full-screen request. The window's record must
    # not stay in the middle of that transition, or every later request would wait behind it:
    # once a window manager runs again, the page's next "fullscreen" works.
    trace = {"QUILLMERE_TEST_TRACE_MESSAGES": "1"}
    app = s.launch(s.write_config(url=s.server.url("/web/click_posts.html?fullscreen")), env=trace)
    win = app.window(timeout=START_TIMEOUT)
    assert s.server.wait_report(START_TIMEOUT) == "ready"
    settled(s, win)
    s.stop_window_manager()
    s.click(win, 100, 100)
    app.wait_stdout("page message: fullscreen")
    s.start()

    def full_screen_after_a_click():
        s.click(win, 100, 100)
        try:
            s.wait_until(lambda: FULL_SCREEN in s.net_wm_state(win), 3, "full screen")
        except AssertionError:
            return False
        return True

    s.wait_until(full_screen_after_a_click, 15, "full screen from the page again")


# --- a second launch -------------------------------------------------------------------------

@case
def second_launch_shows_the_running_window(s):
    app, win = start(s)
    s.key(win, "ctrl+w")
    s.wait_until(lambda: s.is_minimised(win), 10, "a minimised window")
    second = s.launch(s.write_config(url=s.server.url("/blank.html")))
    assert second.wait_exit(timeout=20) == 0
    assert second.stdout_lines() == [], second.stdout_lines()
    s.wait_until(lambda: not s.is_minimised(win), 10, "the running window shown again")
    assert app.running()
    assert app.stdout_lines().count(BANNER) == 1, app.stdout_lines()


@case
def second_launch_against_a_stopped_first_says_so_and_exits_101(s):
    app, win = start(s)
    # A stopped process answers nothing on the bus; a hung main thread behaves the same.
    os.kill(app.process.pid, signal.SIGSTOP)
    try:
        second = s.launch(s.write_config(url=s.server.url("/blank.html")))
        assert second.wait_exit(timeout=10) == 101
    finally:
        os.kill(app.process.pid, signal.SIGCONT)
    assert second.own_stderr_lines() == [
        "Another Quillmere is running and not responding; end it, then start Quillmere again."
    ], second.stderr_text()
    assert second.stdout_lines() == [], second.stdout_lines()
    # Once it runs again, the first instance is as it was.
    s.key(win, "ctrl+w")
    s.wait_until(lambda: s.is_minimised(win), 10, "the first instance answering keys again")


# --- the menu from the keyboard --------------------------------------------------------------

TYPING_PAGE = """<!doctype html><title>typing</title><input id="field">
<script>
const field = document.getElementById('field');
field.addEventListener('input', () => fetch('/report?typed=' + field.value));
addEventListener('load', () => { field.focus(); fetch('/report?ready'); });
</script>"""


def open_menu_with_f10(s, win):
    """Presses F10 on the window; returns the menu's popover, which has the keyboard then."""
    before = s.viewable_top_windows()
    s.key(win, "F10")
    return s.wait_until(lambda: next(iter(s.viewable_top_windows() - before), None), 10,
                        "the menu's popover")


def wait_menu_closed(s, popover):
    s.wait_until(lambda: popover not in s.viewable_top_windows(), 10, "the menu closed")


@case
def f10_opens_the_menu_for_the_arrow_keys_and_return(s):
    app, win = start(s)
    popover = open_menu_with_f10(s, win)
    # The first item is ready for the arrow keys: Toggle Full Screen is the second of the
    # document's items, after the eleven of the browsing section.
    s.xdotool("key", *["Down"] * 12, "Return")
    wait_full_screen(s, win, True)
    wait_menu_closed(s, popover)


@case
def escape_closes_the_menu_and_the_page_gets_the_keys_again(s):
    s.server.add_page("/typing.html", TYPING_PAGE)
    app, win = start(s, url=s.server.url("/typing.html"))
    while s.server.wait_report(START_TIMEOUT) != "ready":
        pass
    popover = open_menu_with_f10(s, win)
    s.xdotool("key", "Escape")
    wait_menu_closed(s, popover)
    s.xdotool("key", "x")
    assert s.server.wait_report(10) == "typed=x"


# --- the window controls ---------------------------------------------------------------------

DECORATION_LAYOUT = "Gtk/DecorationLayout"
# The embedded document's content width.
CONTENT_WIDTH = 1300
CONTROLS = ["Main menu", "Minimize", "Maximize", "Close"]


def control_boxes(bus, hidden=False, names=CONTROLS):
    """{name: (x, y, width, height)} of the window's controls in the window's coordinates: those
    in the window, or with `hidden` those not shown. GTK 4.8 tells no screen reader whether they
    show: slid up out of the window, they do not. GTK 4.18 leaves out of the tree what it does
    not draw: those are hidden too, without a box (None); and it places the title bar's boxes a
    few pixels above the window's top."""
    nodes = bus.trees(APP_ID, pages=False)["application"]
    boxes = {n["name"]: tuple(n["extents"]) for n in nodes
             if n["role"] == "button" and n["name"] in names}
    if hidden:
        return {name: boxes.get(name) for name in names
                if name not in boxes or boxes[name][1] + boxes[name][3] <= 0}
    return {name: (x, y, w, h) for name, (x, y, w, h) in boxes.items() if y + h > 0}


def wait_controls_in_order(s, bus, order, names=CONTROLS):
    """Waits until the controls stand left to right in `order`, and returns their boxes."""
    def placed():
        boxes = control_boxes(bus, names=names)
        lefts = [boxes[name][0] for name in order if name in boxes]
        return boxes if len(lefts) == len(order) and lefts == sorted(lefts) else None

    return s.wait_until(placed, 10, f"the controls in the order {order}")


@case
def window_controls_follow_the_desktops_button_layout_live(s):
    # GNOME's default layout, close alone on the right, and a user's who kept only close: the
    # window draws what the user set, nothing more.
    daemon = s.start_settings_daemon({DECORATION_LAYOUT: "appmenu:close"})
    bus = s.start_accessibility_bus()
    app, win = start(s, env=PROGRAM_ENV)
    boxes = wait_controls_in_order(s, bus, ["Main menu", "Close"])
    assert "Minimize" not in boxes and "Maximize" not in boxes, boxes
    assert boxes["Main menu"][0] < CONTENT_WIDTH // 2 < boxes["Close"][0], boxes
    daemon.change({DECORATION_LAYOUT: ":close"})
    s.wait_until(lambda: set(control_boxes(bus)) == {"Main menu", "Close"}, 10,
                 "only the menu button and close")

    # The user moves the buttons to the left while the program runs.
    daemon.change({DECORATION_LAYOUT: "close,minimize,maximize:"})
    boxes = wait_controls_in_order(s, bus, ["Close", "Minimize", "Maximize", "Main menu"])
    assert boxes["Main menu"][0] < CONTENT_WIDTH // 2, boxes
    x, y, w, h = boxes["Close"]
    frame = (s.geometry(win)[2] - CONTENT_WIDTH) // 2
    s.xdotool("windowactivate", "--sync", win)
    s.click(win, frame + x + w // 2, frame + y + h // 2)
    assert app.wait_exit(timeout=10) == 0


@case
def window_controls_hide_in_full_screen_until_the_pointer_reaches_the_top(s):
    bus = s.start_accessibility_bus()
    app, win = start(s, env=PROGRAM_ENV)
    wait_controls_in_order(s, bus, CONTROLS)
    s.key(win, "F11")
    wait_full_screen(s, win, True)
    s.wait_until(lambda: len(control_boxes(bus, hidden=True)) == len(CONTROLS), 10,
                 "the controls hidden")

    # At the top edge they come back; far below it they go again.
    middle = SCREEN[0] // 2
    for y in (0, SCREEN[1] // 2, 0):
        s.xdotool("mousemove", middle, y)
        shown = y == 0
        s.wait_until(lambda: len(control_boxes(bus, hidden=not shown)) == len(CONTROLS), 10,
                     "the controls shown" if shown else "the controls hidden again")
    x, y, w, h = wait_controls_in_order(s, bus, CONTROLS)["Close"]
    s.click(win, x + w // 2, y + h // 2)
    assert app.wait_exit(timeout=10) == 0




@case
def window_controls_mirror_in_a_right_to_left_locale(s):
    # GTK reads the text direction from its translations for the locale: Hebrew's is
    # right-to-left. The case compiles the locale for itself.
    locales = os.path.join(s.tmp, "locale")
    os.makedirs(locales)
    subprocess.run(["localedef", "-i", "he_IL", "-f", "UTF-8",
                    os.path.join(locales, "he_IL.UTF-8")], check=True, capture_output=True,
                   timeout=60)
    bus = s.start_accessibility_bus()
    app, win = start(s, env={**PROGRAM_ENV, "LC_ALL": "he_IL.UTF-8", "LOCPATH": locales})
    # GTK names its buttons in the locale's language, and so do we: close, maximise, minimise
    # from the left, the menu button ("main menu") on the right.
    mirrored = ["\u05e1\u05d2\u05d9\u05e8\u05d4", "\u05d4\u05d2\u05d3\u05dc\u05d4",
                "\u05de\u05d6\u05e2\u05d5\u05e8", "\u05ea\u05e4\u05e8\u05d9\u05d8 \u05e8\u05d0\u05e9\u05d9"]
    boxes = wait_controls_in_order(s, bus, mirrored, names=mirrored)
    assert boxes[mirrored[2]][0] < CONTENT_WIDTH // 2 < boxes[mirrored[3]][0], boxes
