"""The shell and the web view on a Wayland compositor (a headless sway), observed from outside:
standard output and exit status, sway's tree (app_id, geometry, focus, full screen), keys through
wtype, the pointer through a virtual pointer, the application's actions over its session bus.

sway has no minimised state: where a case would see the window minimised, it checks that the
program asked, printed what it prints, and kept running, and says so."""

import os

from harness import case
from harness.accessibility import PROGRAM_ENV
from cases.page_script import assert_no_new_report, fields, next_report, target_places
from cases.shell import (APP_ID, APP_PATH, BANNER, CLICKED, CLOSE_ITEM_LINE, CONTENT_WIDTH,
                         CONTROLS, SIZE_PAGE, close_button, wait_controls_in_order)

START_TIMEOUT = 30
SCREEN = (1920, 1080)
MESSAGE = "page message: "
TRACE = {"QUILLMERE_TEST_TRACE_MESSAGES": "1"}


def start(s, path=None, env=None, **window_keys):
    """Launches the program on a page of the test server; waits for its window and banner."""
    if path is None:
        s.server.add_page("/blank.html", "<!doctype html><title>blank</title>")
        path = "/blank.html"
    window_keys.setdefault("url", s.server.url(path))
    app = s.launch(s.write_config(**window_keys), env=env)
    win = app.window(timeout=START_TIMEOUT)
    app.wait_stdout(BANNER, timeout=START_TIMEOUT)
    return app, win


def wait_ready(s):
    while s.server.wait_report(START_TIMEOUT) != "ready":
        pass


def activate_action(s, action):
    """Activates one of the application's actions the way a desktop's global menu does."""
    s._run(["gdbus", "call", "--session", "--dest", APP_ID, "--object-path", APP_PATH,
            "--method", "org.gtk.Actions.Activate", action, "[]", "{}"])


def clicked_lines(app):
    return [line for line in app.stdout_lines() if line.startswith(CLICKED)]


def wait_clicked_lines(s, app, count):
    return s.wait_until(lambda: len(clicked_lines(app)) >= count and clicked_lines(app), 10,
                        f"{count} 'Clicked on' lines")


# Posts the query text on every press and reports the view's size whenever it changes: sway's
# tree shows the state it has asked the window for at once, the page only once the program has
# taken it, and the next key or click must not overtake it. The report waits for the page's
# second frame at the new size: the resize comes before the program has given sway a frame at
# that size, and a click sent before then reached no one.
SIZE_REPORTING_PAGE = """<!doctype html><style>html, body { margin: 0; height: 100%; }</style>
<script src="/web/report.js"></script><script>
addEventListener("mousedown", () => window.ipc.postMessage(location.search.slice(1)));
addEventListener("resize", () => requestAnimationFrame(() => requestAnimationFrame(
  () => report("size=" + innerWidth + "x" + innerHeight))));
addEventListener("load", () => report("ready"));
</script>"""
WINDOW_SIZE = (1300, 828)


def start_size_reporting(s, message, **window_keys):
    s.server.add_page("/size_reporting.html", SIZE_REPORTING_PAGE)
    app, win = start(s, "/size_reporting.html?" + message, **window_keys)
    wait_ready(s)
    return app, win


def wait_full_screen(s, win, expected, what, resized=True):
    """`resized`: the page shows a size-reporting page that saw the change."""
    s.wait_until(lambda: s.is_full_screen(win) == expected, 10, what)
    size = SCREEN if expected else WINDOW_SIZE
    while resized and s.server.wait_report(10) != "size=%dx%d" % size:
        pass
    if expected:
        s.wait_until(lambda: s.geometry(win) == (0, 0, *SCREEN), 10, "the window on the screen")


def next_size_report(s):
    while True:
        text = s.server.wait_report(20)
        if "x" in text and text.replace("x", "").isdigit():
            return tuple(int(part) for part in text.split("x"))


def centre(s, win):
    _, _, width, height = s.geometry(win)
    return width // 2, height // 2


def dialog_of(s, app):
    """The program's second window (a dialog), once sway shows it."""
    return s.wait_until(lambda: next(iter(w["id"] for w in s.windows_of(app.process.pid)[1:]),
                                     None), 20, "a dialog")


def wait_dialog_gone(s, app, dialog):
    s.wait_until(lambda: dialog not in [w["id"] for w in s.windows_of(app.process.pid)], 20,
                 "the dialog gone")


# --- start-up --------------------------------------------------------------------------------

@case
def window_tied_to_its_desktop_entry_in_logical_points(s):
    s.server.add_page("/size.html", SIZE_PAGE)
    app, win = start(s, "/size.html")
    assert next_size_report(s) == (1300, 828)
    node = s.window_node(win)
    # The application id names the desktop entry; docks and task lists match them by it.
    assert node["app_id"] == APP_ID, node["app_id"]
    x, y, width, height = s.geometry(win)
    # The page's size, and the title bar above it (GTK's window geometry leaves out the frame).
    assert width == 1300 and 828 + s.PAGE_TOP <= height <= 829 + s.PAGE_TOP, (width, height)
    # sway places a floating window in the middle itself; a client cannot ask for a position.
    assert (abs(2 * x + width - SCREEN[0]) <= 1 and abs(2 * y + height - SCREEN[1]) <= 1), \
        f"not centred: {(x, y, width, height)}"
    assert not s.is_full_screen(win) and s.is_focused(win)
    assert app.stdout_lines() == [BANNER], app.stdout_lines()


@case
def content_size_is_in_logical_points_on_a_scaled_output(s):
    s.set_scale(2)
    s.server.add_page("/size.html", SIZE_PAGE.replace(
        "innerWidth + 'x' + innerHeight", "innerWidth + 'x' + innerHeight + '@' + devicePixelRatio"))
    app, win = start(s, "/size.html", width=600, height=400)
    assert s.server.wait_report(20) == "600x400@2"
    def sized():
        _, _, width, height = s.geometry(win)
        return width == 600 and 400 + s.PAGE_TOP <= height <= 401 + s.PAGE_TOP

    s.wait_until(sized, 10, f"600 x 400 below the title bar, not {s.geometry(win)[2:]}")


@case
def window_controls_are_drawn_and_close_exits_0(s):
    app, win = start(s)
    # The screenshot stays in the case's folder for a look when the case fails.
    shot = os.path.join(s.tmp, "window.png")
    s.screenshot(shot)
    assert os.path.getsize(shot) > 0
    s.click(win, *close_button(s, win))
    assert app.wait_exit(timeout=10) == 0
    assert app.stdout_lines() == [BANNER], app.stdout_lines()


# --- the ways out ----------------------------------------------------------------------------

@case
def window_controls_follow_gnomes_button_layout_live(s):
    # On Wayland GTK reads GNOME's own setting; its default puts close alone on the right, and
    # the window draws no more than that.
    layout = "org.gnome.desktop.wm.preferences button-layout"
    settings = s.start_desktop_settings({layout: "appmenu:close"})
    bus = s.start_accessibility_bus()
    app, win = start(s, env={**PROGRAM_ENV, **settings.env})
    boxes = wait_controls_in_order(s, bus, ["Main menu", "Close"])
    assert "Minimize" not in boxes and "Maximize" not in boxes, boxes
    assert boxes["Main menu"][0] < CONTENT_WIDTH // 2 < boxes["Close"][0], boxes

    settings.change({layout: "close,minimize,maximize:"})
    boxes = wait_controls_in_order(s, bus, ["Close", "Minimize", "Maximize", "Main menu"])
    x, y, w, h = boxes["Close"]
    s.click(win, x + w // 2, y + h // 2)
    assert app.wait_exit(timeout=10) == 0


@case
def close_request_from_the_compositor_exits_0_silently(s):
    app, win = start(s)
    s.request_close(win)
    assert app.wait_exit(timeout=10) == 0
    assert app.stdout_lines() == [BANNER], app.stdout_lines()


@case
def control_q_and_the_quit_item_exit_0(s):
    app, win = start(s)
    s.key(win, "ctrl+q")
    assert app.wait_exit(timeout=10) == 0
    assert app.stdout_lines() == [BANNER], app.stdout_lines()

    app, win = start(s)
    activate_action(s, "quit")
    assert app.wait_exit(timeout=10) == 0
    assert app.stdout_lines() == [BANNER], app.stdout_lines()


# --- CloseWindow -----------------------------------------------------------------------------

@case
def control_w_and_the_close_window_item_print_two_lines(s):
    # sway cannot minimise: the window stays shown, so the second line says "true".
    app, win = start(s)
    s.key(win, "ctrl+w")
    lines = wait_clicked_lines(s, app, 2)
    assert lines == [CLOSE_ITEM_LINE, CLICKED + "true"], lines
    activate_action(s, "menu-item-1")
    lines = wait_clicked_lines(s, app, 4)
    assert lines[2:] == [CLOSE_ITEM_LINE, CLICKED + "true"], lines
    assert app.running() and s.toplevel_of(app.process.pid) == win


# --- full screen -----------------------------------------------------------------------------

@case
def full_screen_keys_and_menu_item_both_ways(s):
    app, win = start_size_reporting(s, "none")
    before = s.geometry(win)
    # wtype's keymap binds no Super modifier, so GTK never sees <Super> from it; the Control+Super+F
    # chord is tested on X11 only.
    for keys in ["F11"]:
        s.key(win, keys)
        wait_full_screen(s, win, True, f"full screen by {keys}")
        s.key(win, keys)
        wait_full_screen(s, win, False, f"out of full screen by {keys}")
        s.wait_until(lambda: s.geometry(win) == before, 10, f"the window back at {before}")
    activate_action(s, "toggle-full-screen")
    wait_full_screen(s, win, True, "full screen by the menu item")
    activate_action(s, "toggle-full-screen")
    wait_full_screen(s, win, False, "out of full screen by the menu item")
    assert clicked_lines(app) == []


@case
def fullscreen_message_switches_both_ways(s):
    # The page posts "fullscreen" on every press; the message reads the window's record, which
    # must follow the window whoever changed it: the start, the page, the key.
    app, win = start_size_reporting(s, "fullscreen", fullscreen=True)
    wait_full_screen(s, win, True, "full screen at start", resized=False)
    s.click(win, *centre(s, win))
    wait_full_screen(s, win, False, "out of full screen by the page")
    s.click(win, *centre(s, win))
    wait_full_screen(s, win, True, "full screen by the page")
    s.key(win, "F11")
    wait_full_screen(s, win, False, "out of full screen by the key")
    s.key(win, "F11")
    wait_full_screen(s, win, True, "full screen by the key")
    s.click(win, *centre(s, win))
    wait_full_screen(s, win, False, "out of full screen by the page after the key")


@case
def fullscreen_message_after_sway_changed_full_screen(s):
    # sway changes full screen on its own (its command, a user's binding); the page's next
    # message must still be carried out.
    app, win = start_size_reporting(s, "fullscreen")
    s.click(win, 100, 100)
    wait_full_screen(s, win, True, "full screen by the page")
    for command, state in [("disable", False), ("enable", True), ("disable", False)]:
        s.swaymsg(f"[con_id={win}]", "fullscreen", command)
        # Once the page reports the new size it has drawn it: a click sooner reaches no one.
        wait_full_screen(s, win, state, f"sway's fullscreen {command}")
        s.click(win, 100, 100)
        s.wait_until(lambda: s.is_full_screen(win) != state, 10,
                     f"the page's message carried out after sway's fullscreen {command}")


@case
def escape_leaves_the_full_screen_the_page_asked_for_only(s):
    app, win = start_size_reporting(s, "fullscreen")
    s.click(win, *centre(s, win))
    wait_full_screen(s, win, True, "full screen by the page")
    s.key(win, "Escape")
    wait_full_screen(s, win, False, "out of the page's full screen by Escape")
    s.key(win, "F11")
    wait_full_screen(s, win, True, "full screen by the key")
    # Keys are handled in order: once Control+W has printed its lines, Escape has been seen.
    s.key(win, "Escape")
    s.key(win, "ctrl+w")
    wait_clicked_lines(s, app, 2)
    assert s.is_full_screen(win), "Escape left the full screen the user asked for"
    s.key(win, "F11")
    wait_full_screen(s, win, False, "out of full screen by the key")


# --- the drag strip --------------------------------------------------------------------------

@case
def drag_window_moves_the_window_with_the_pointer(s):
    app, win = start(s, "/web/click_posts.html?drag_window", env=TRACE, width=600, height=400)
    wait_ready(s)
    left, top, _, _ = s.geometry(win)
    s.press_at(win, 300, 200)
    try:
        # The move starts once the message from the press has been handled.
        app.wait_stdout(MESSAGE + "drag_window", timeout=20)
        for step in range(1, 11):
            s.move_pointer(left + 300 + 15 * step, top + 200 + 10 * step)
    finally:
        s.release()
    s.wait_until(lambda: s.geometry(win)[:2] == (left + 150, top + 100), 10,
                 f"the window moved by (150, 100) from {(left, top)}")


@case
def no_move_starts_after_the_button_is_up(s):
    app, win = start(s, "/web/release_posts.html?drag_window", env=TRACE, width=600, height=400)
    wait_ready(s)
    before = s.geometry(win)
    s.click(win, 300, 200)
    assert s.server.wait_report(20) == "pressed"
    app.wait_stdout(MESSAGE + "drag_window", timeout=20)
    for step in range(1, 11):
        s.move_pointer(before[0] + 300 + 15 * step, before[1] + 200 + 10 * step)
    # A move the compositor had started would hold the pointer: the next press would not
    # reach the page, and the window would have followed.
    s.click(win, 100, 100)
    assert s.server.wait_report(20) == "pressed"
    assert s.geometry(win) == before, s.geometry(win)


# --- a second launch -------------------------------------------------------------------------

@case
def second_launch_presents_the_running_window(s):
    app, win = start(s)
    # Another workspace takes the screen and the focus; the window is out of sight.
    s.swaymsg("workspace", "elsewhere")
    s.wait_until(lambda: not s.is_focused(win), 10, "the window without the focus")
    # Started as a launcher starts programs, with an activation token in XDG_ACTIVATION_TOKEN
    # (xdg-activation), which the second instance hands to the running one.
    second = s.launch(s.write_config(url=s.server.url("/blank.html")),
                      env={"XDG_ACTIVATION_TOKEN": s.activation_token()})
    assert second.wait_exit(timeout=20) == 0
    assert second.stdout_lines() == [], second.stdout_lines()
    s.wait_until(lambda: s.is_focused(win), 10, "the running window focused again")
    assert app.running()
    assert app.stdout_lines() == [BANNER], app.stdout_lines()


# --- keys ------------------------------------------------------------------------------------

# Keys and side buttons from step 2 of fields.html, and the step each must show next.
HISTORY_PRESSES = [("key", "alt+Left", "1"), ("key", "alt+Right", "2"), ("click", 8, "1"),
                   ("click", 9, "2"), ("key", "F5", "2")]


@case
def word_moves_stay_in_a_field_and_history_keys_navigate(s):
    app, win = start(s, "/page_script/fields.html?step=1")
    places = target_places(next_report(s, "fields ", START_TIMEOUT), 1)
    doc = fields(next_report(s, "shown step=2"))["doc"]
    s.page_click(win, *places["textarea"])
    next_report(s, "focused textarea")
    s.type_text(win, "alpha beta gamma")
    # From the end of the text to the start of its last word, and the page stays.
    seen = len(s.server.reports_so_far())
    s.key(win, "ctrl+Left")
    report = next_report(s, "keyup ArrowLeft ")
    got = fields(report)
    assert (got["caret"], got["doc"]) == ("11", doc), report
    assert report.endswith(' text="alpha beta gamma"'), report
    assert_no_new_report(s, "shown", seen)

    for how, what, step in HISTORY_PRESSES:
        if how == "key":
            s.key(win, what)
        else:
            s.click(win, *centre(s, win), button=what)
        shown = fields(next_report(s, f"shown step={step} "))
    assert shown["doc"] != doc, "F5 made no new document"


# --- dialogs ---------------------------------------------------------------------------------

@case
def file_chooser_picks_files_and_cancel_picks_none(s):
    chosen = os.path.join(s.tmp, "notes.txt")
    with open(chosen, "w") as f:
        f.write("notes")
    app, win = start(s, "/web/file_input.html")
    wait_ready(s)

    def open_chooser():
        s.click(win, *centre(s, win))
        return dialog_of(s, app)

    chooser = open_chooser()
    s.key(chooser, "Escape")
    assert s.server.wait_report(20) == "files="
    wait_dialog_gone(s, app, chooser)

    chooser = open_chooser()
    s.key(chooser, "ctrl+l")
    s.type_text(chooser, chosen)
    s.key(chooser, "Return")
    assert s.server.wait_report(20) == "files=notes.txt"


@case
def camera_dialog_waits_for_the_users_answer(s):
    app, win = start(s, "/web/camera.html", env={"QUILLMERE_TEST_MOCK_CAPTURE": "1"})
    wait_ready(s)

    def ask(answer):
        answered = len(s.server.reports_so_far())
        s.click(win, *centre(s, win))
        dialog = dialog_of(s, app)
        assert len(s.server.reports_so_far()) == answered, "capture began before the answer"
        s.key(dialog, answer)
        report = s.server.wait_report(20)
        wait_dialog_gone(s, app, dialog)
        return report

    assert ask("Escape") == "camera=NotAllowedError"
    assert ask("alt+a") == "camera=1"


@case
def a_confirm_is_asked_and_control_q_quits_from_its_dialog(s):
    app, win = start(s, "/web/dialogs/run.html")
    wait_ready(s)
    s.click(win, *centre(s, win))
    dialog = dialog_of(s, app)
    s.key(dialog, "Return")
    assert s.server.wait_report(20) == "confirm 1=true"
    wait_dialog_gone(s, app, dialog)
    s.key(dialog_of(s, app), "ctrl+q")
    assert app.wait_exit(10) == 0


# --- find in page ----------------------------------------------------------------------------

@case
def control_f_finds_in_the_page_and_escape_gives_the_keys_back(s):
    app, win = start(s, "/browsing/find.html")
    s.wait_until(lambda: "loaded" in s.server.reports_so_far(), START_TIMEOUT, "the page")
    s.key(win, "ctrl+f")
    s.wait_until(lambda: "blur" in s.server.reports_so_far(), 15, "the find bar's field")
    s.type_text(win, "quince")
    # The one match, in the frame, is selected once found.
    s.wait_until(lambda: "frame: quince" in s.server.reports_so_far(), 15, "the match selected")
    s.key(win, "Escape")
    s.key(win, "x")
    s.wait_until(lambda: any(r.endswith(" key x") for r in s.server.reports_so_far()), 15,
                 "the page getting the key")
