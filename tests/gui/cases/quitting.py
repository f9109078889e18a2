"""The ways out of the program with work in the page or a question on screen, observed from
outside: the exit status and what the program wrote, the dialogs it maps (xprop), what the page
reports back to the test server after real keys answered them."""

import re

from harness import case
from cases.dialogs import click_row, MEETING, next_report, scheme_lines, NO_CLICK, start
from cases.notes_app import Run, SETTINGS
from cases.shell import close_button
from cases.web import centre, dialog_of, launch_page, visible_windows, wait_dialog_gone

# What GLib writes when the program misuses it, and the toolkit's own aborts.
GLIB_FAULT = re.compile(r"(GLib|GLib-GObject|Gtk|Gdk)-(CRITICAL|ERROR)")


def assert_clean_exit(app, status):
    assert status == 0, (status, app.stderr_text())
    faults = [line for line in app.stderr_text().splitlines() if GLIB_FAULT.search(line)]
    assert not faults, faults


@case
def a_page_that_never_answers_cannot_keep_the_program(s):
    # Its beforeunload handler runs for ever: no answer, no question; Ctrl+Q again quits.
    app = launch_page(s, "quitting/hung.html")
    win = app.window(timeout=30)
    assert s.server.wait_report(20) == "ready"
    s.key(win, "ctrl+q")
    press_until_gone(s, app, win, "ctrl+q")
    assert_clean_exit(app, app.wait_exit(10))


@case
def control_q_with_a_hand_over_question_open_quits_cleanly(s):
    app, win = start(s, "schemes.html")
    s.wait_until(lambda: scheme_lines(app) == [NO_CLICK], 20, "the mail address at load refused")
    click_row(s, win, MEETING)
    s.key(dialog_of(s, app), "ctrl+q")
    assert_clean_exit(app, app.wait_exit(10))


@case
def control_q_with_a_page_dialog_open_quits_cleanly(s):
    app, win = start(s, "questions.html")
    s.click(win, *centre(s, win))
    s.key(dialog_of(s, app), "ctrl+q")
    assert_clean_exit(app, app.wait_exit(10))


def start_draft(s):
    app = launch_page(s, "quitting/unsaved.html")
    win = app.window(timeout=30)
    assert s.server.wait_report(20) == "ready"
    return app, win


def type_draft(s, win, text, draft):
    """Types `text` at the end of the page's draft, which then reads `draft`."""
    s.xdotool("windowactivate", "--sync", win)
    s.xdotool("type", "--delay", "30", text)
    s.wait_until(lambda: f"draft={draft}" in s.server.reports_so_far(), 20, f"{draft!r} typed")


WAYS_OUT = {
    "Control+Q": lambda s, win: s.key(win, "ctrl+q"),
    "the close button": lambda s, win: s.click(win, *close_button(s, win)),
    "the window manager's close": lambda s, win: s.request_close(win),
}


@case
def each_way_out_asks_about_unsaved_work_and_stay_keeps_it(s):
    app, win = start_draft(s)
    draft = "Dear diary"
    type_draft(s, win, draft, draft)
    for way, take in WAYS_OUT.items():
        take(s, win)
        try:
            dialog = dialog_of(s, app)
        except AssertionError as failure:
            raise AssertionError(f"{way}: {failure}; running: {app.running()}; "
                                 f"{app.own_stderr_lines()}") from None
        # Stay is the way back to the page, as Escape is.
        s.key(dialog, "Escape")
        wait_dialog_gone(s, app, dialog)
        assert app.running(), way
        draft += "!"
        type_draft(s, win, "!", draft)
    # Leave, the default, quits.
    s.key(win, "ctrl+q")
    try:
        dialog = dialog_of(s, app)
    except AssertionError as failure:
        raise AssertionError(f"{failure}; running: {app.running()}; {app.stderr_text()}") from None
    s.key(dialog, "Return")
    assert_clean_exit(app, app.wait_exit(10))


def press_until_gone(s, app, window, keys):
    """Presses `keys` in `window` until the program has gone: a press within a second of the
    first way out is that way out again, as a held key's repeats are."""
    def gone():
        if app.running():
            try:
                s.key(window, keys)
            except AssertionError:
                pass  # the window went meanwhile
        return not app.running()
    s.wait_until(gone, 10, f"the program gone after {keys}")


@case
def control_q_at_the_quit_question_quits(s):
    app, win = start_draft(s)
    type_draft(s, win, "half a thought", "half a thought")
    s.key(win, "ctrl+q")
    press_until_gone(s, app, dialog_of(s, app), "ctrl+q")
    assert_clean_exit(app, app.wait_exit(10))


@case
def a_page_with_nothing_unsaved_quits_at_once(s):
    # Its handler runs and asks nothing: no question, no wait.
    app, win = start_draft(s)
    s.key(win, "ctrl+q")
    assert_clean_exit(app, app.wait_exit(10))


@case
def the_window_managers_close_with_a_page_dialog_open_closes_it_and_quits(s):
    app, win = start(s, "questions.html")
    s.click(win, *centre(s, win))
    dialog = dialog_of(s, app)
    s.request_close(win)
    assert_clean_exit(app, app.wait_exit(10))


@case
def a_window_destroyed_by_another_client_ends_the_program_cleanly(s):
    # As a crashed compositor or a tool can: the window is gone from under the program.
    app, win = start_draft(s)
    s.xdotool("windowclose", win)
    assert_clean_exit(app, app.wait_exit(10))
    assert "The window was destroyed by another program; quitting." in app.own_stderr_lines(), \
        app.own_stderr_lines()


# The app keeps a change in the page until its next save to its server, which it makes once the
# note has been left alone this long (1 s by default, too short to be sure to quit before it);
# until then leaving the page asks first.
SAVE_AFTER_QUIET = ("$:/config/SyncThrottleInterval", "8000")


@case
def a_draft_in_the_notes_app_is_asked_about_and_stay_keeps_it(s):
    r = Run(s, settings=[*SETTINGS, SAVE_AFTER_QUIET])
    r.new_note()
    r.type("Unsaved thought")
    r.to_text_field()
    r.type("kept through a quit")
    # At once, before the app's next save: its own handler asks about the unsaved draft. (The
    # window manager's close: Ctrl+Q is the app's key for a quote in its editor too.)
    s.request_close(r.win)
    dialog = dialog_of(s, r.app)
    s.key(dialog, "Escape")
    wait_dialog_gone(s, r.app, dialog)
    # The app stayed, with the draft, and saves it.
    r.wait_draft("the draft saved after Stay",
                 **{"draft.title": "Unsaved thought", "text": "kept through a quit"})
    # Saved, nothing is left to ask about.
    s.request_close(r.win)
    assert_clean_exit(r.app, r.app.wait_exit(20))


@case
def on_wayland_quit_and_the_compositors_close_ask_about_unsaved_work(s):
    from cases import wayland
    app, win = wayland.start(s, "/web/quitting/unsaved.html")
    wayland.wait_ready(s)
    draft = ""
    for take in (lambda: s.key(win, "ctrl+q"), lambda: s.request_close(win)):
        draft += "more "
        s.type_text(win, "more ")
        s.wait_until(lambda: f"draft={draft}" in s.server.reports_so_far(), 20, "typed")
        take()
        dialog = wayland.dialog_of(s, app)
        s.key(dialog, "Escape")
        wayland.wait_dialog_gone(s, app, dialog)
        assert app.running()
    # The compositor's close at the question quits, as a second Ctrl+Q does.
    s.key(win, "ctrl+q")
    wayland.dialog_of(s, app)

    def gone():
        if app.running():
            try:
                s.request_close(win)
            except AssertionError:
                pass  # the window went meanwhile
        return not app.running()
    s.wait_until(gone, 10, "the program gone after the compositor's close")
    assert_clean_exit(app, app.wait_exit(10))
