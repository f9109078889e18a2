"""A page's questions and the addresses the view cannot show, observed from outside: the dialog
windows the program maps (xprop), what the page reports back to the test server after real keys
answered them, what a stand-in xdg-open received, and the program's lines on standard error."""

import json
import os

from harness import case
from harness.accessibility import PROGRAM_ENV, flat
from harness.session import EMBEDDED_CONFIG
from cases.web import centre, dialog_of, launch_page, visible_windows, wait_dialog_gone

with open(EMBEDDED_CONFIG) as f:
    PRODUCT_NAME = json.load(f)["package"]["productName"]

# What GTK writes when it is given text that is not valid markup as markup.
MARKUP_WARNING = "markup"


def next_report(s, timeout=20):
    """The next report that is not the page's "ready"."""
    while True:
        text = s.server.wait_report(timeout)
        if text != "ready":
            return text


def start(s, page, env=None):
    app = launch_page(s, "dialogs/" + page, env=env)
    win = app.window(timeout=20)
    assert s.server.wait_report(20) == "ready"
    return app, win


def answer(s, app, dialog, keys):
    s.key(dialog, keys)
    report = next_report(s)
    wait_dialog_gone(s, app, dialog)
    return report


def xprop(s, window, *names):
    return s._run(["xprop", "-id", window, *names])


def assert_dialog_of_window(s, dialog, win):
    """The dialog is titled with the product's name and modal to the window."""
    properties = xprop(s, dialog, "_NET_WM_NAME", "WM_TRANSIENT_FOR", "_NET_WM_STATE")
    assert f'_NET_WM_NAME(UTF8_STRING) = "{PRODUCT_NAME}"' in properties, properties
    assert f"window id # {hex(int(win))}" in properties, properties
    assert "_NET_WM_STATE_MODAL" in properties, properties


@case
def confirm_prompt_and_alert_ask_and_their_answers_reach_the_page(s):
    app, win = start(s, "questions.html")
    type_name = lambda dialog: s.xdotool("type", "--delay", "20", "Shopping <b>&</b> co")
    steps = [
        ("Return", "confirm=true"),
        ("Escape", "confirm=false"),
        ("Return", "prompt=Untitled <b>&amp;</b>"),
        # The default text comes selected: typing replaces it.
        (type_name, "prompt=Shopping <b>&</b> co"),
        ("Escape", "prompt=null"),
        ("Return", "alert=undefined"),
    ]
    for keys, expected in steps:
        s.click(win, *centre(s, win))
        dialog = dialog_of(s, app)
        assert_dialog_of_window(s, dialog, win)
        if callable(keys):
            keys(dialog)
            keys = "Return"
        assert answer(s, app, dialog, keys) == expected
    # GTK warns of text it fails to read as markup: the page's "&" would be such text.
    assert MARKUP_WARNING not in app.stderr_text(), app.stderr_text()


@case
def a_prompt_gives_back_a_long_default_whole(s):
    app, win = start(s, "long_prompt.html")
    s.click(win, *centre(s, win))
    assert answer(s, app, dialog_of(s, app), "Return") == "length=1048576"
    s.click(win, *centre(s, win))
    assert answer(s, app, dialog_of(s, app), "Escape") == "length=null"


@case
def a_minimised_window_comes_up_before_its_page_asks(s):
    app, win = start(s, "later.html")
    s.xdotool("windowminimize", win)
    s.wait_until(lambda: s.is_minimised(win), what="the window minimised")
    s.server.add_page("/go", "go", "text/plain")
    dialog = dialog_of(s, app)
    s.wait_until(lambda: not s.is_minimised(win), what="the window brought up")
    assert_dialog_of_window(s, dialog, win)
    assert answer(s, app, dialog, "Return") == "alert=undefined"


@case
def the_third_dialog_in_a_row_offers_to_stop_them_until_the_page_reloads(s):
    app, win = start(s, "run.html")
    s.click(win, *centre(s, win))
    # Alt+D ticks the offer's check box, which the first two dialogs do not have.
    for number in (1, 2, 3):
        dialog = dialog_of(s, app)
        s.key(dialog, "alt+d")
        assert answer(s, app, dialog, "Return") == f"confirm {number}=true"
    assert next_report(s) == "confirm 4=false"
    assert next_report(s) == "confirm 5=false"
    assert next_report(s) == "alert=undefined confirm=false prompt=null"
    assert visible_windows(s, app) == [win]

    # Reloaded, the page asks again; and Control+Q quits from its dialog.
    s.click(win, *centre(s, win))
    assert s.server.wait_report(20) == "ready"
    s.click(win, *centre(s, win))
    s.key(dialog_of(s, app), "ctrl+q")
    assert app.wait_exit(10) == 0


@case
def leaving_a_page_that_asks_first_takes_stay_or_leave(s):
    app, win = start(s, "leave.html")
    arrived = lambda: any(r.path.endswith("/arrived.html") for r in s.server.requests)
    s.click(win, *centre(s, win))
    assert next_report(s) == "clicked"
    dialog = dialog_of(s, app)
    assert not arrived(), "the page was left before the answer"
    s.key(dialog, "Escape")
    wait_dialog_gone(s, app, dialog)

    # The page stayed: its link asks again, and Return leaves.
    s.click(win, *centre(s, win))
    assert next_report(s) == "clicked"
    dialog = dialog_of(s, app)
    assert not arrived()
    assert answer(s, app, dialog, "Return") == "arrived"


# schemes.html, one row each from the top.
ROWS = 8
NOTE, MAIL, PHONE, MEETING, FILE, SCRIPT, DATA, HERE = range(ROWS)
NO_CLICK = "mailto: address refused: no click or key press on the page before it"
SCHEME_LINES = ("mailto: ", "tel: ", "zoommtg: ", "file: ", "javascript: ", "data: ")


def click_row(s, win, row):
    _, _, width, height = s.geometry(win)
    page_height = height - s.PAGE_TOP
    s.page_click(win, width // 2, page_height * (2 * row + 1) // (2 * ROWS))


def still_here(s, win):
    click_row(s, win, HERE)
    assert next_report(s) == "here /web/dialogs/schemes.html my unsaved note text"


def scheme_lines(app):
    return [line for line in app.stderr_text().splitlines() if line.startswith(SCHEME_LINES)]


@case
def mail_and_phone_links_reach_the_opener_only_when_clicked_and_the_page_stays(s):
    s.stub_command("xdg-open")
    app, win = start(s, "schemes.html")
    s.wait_until(lambda: scheme_lines(app) == [NO_CLICK], 20, "the mail address at load refused")
    for row in (MAIL, PHONE, FILE, SCRIPT, DATA):
        click_row(s, win, row)
        still_here(s, win)
    assert s.stub_calls("xdg-open") == [["mailto:a@example.org?subject=Hi"], ["tel:+15550100"]], \
        s.stub_calls("xdg-open")
    assert scheme_lines(app) == [NO_CLICK, "mailto: address handed to the desktop",
                                 "tel: address handed to the desktop"], scheme_lines(app)
    assert visible_windows(s, app) == [win]


MEETING_APP = """[Desktop Entry]
Type=Application
Name=Meeting Stand-in
Exec=true %u
MimeType=x-scheme-handler/zoommtg;
"""


@case
def another_scheme_is_handed_over_only_when_the_user_agrees(s):
    s.stub_command("xdg-open")
    app, win = start(s, "schemes.html")
    # A click before the refusal at load would count for that navigation.
    s.wait_until(lambda: scheme_lines(app) == [NO_CLICK], 20, "the mail address at load refused")
    # No application on the desktop for it: the question says so and offers nothing to accept.
    click_row(s, win, MEETING)
    dialog = dialog_of(s, app)
    s.key(dialog, "alt+o")
    s.key(dialog, "Return")
    wait_dialog_gone(s, app, dialog)
    still_here(s, win)

    applications = os.path.join(s.env["XDG_DATA_HOME"], "applications")
    os.makedirs(applications)
    with open(os.path.join(applications, "meeting-stand-in.desktop"), "w") as f:
        f.write(MEETING_APP)
    with open(os.path.join(s.env["XDG_CONFIG_HOME"], "mimeapps.list"), "w") as f:
        f.write("[Default Applications]\nx-scheme-handler/zoommtg=meeting-stand-in.desktop\n")
    # With one, Return keeps the address, and Open hands it over.
    for keys in ("Return", "alt+o"):
        click_row(s, win, MEETING)
        dialog = dialog_of(s, app)
        s.key(dialog, keys)
        wait_dialog_gone(s, app, dialog)
        still_here(s, win)
    assert s.stub_calls("xdg-open") == [["zoommtg://example.test/join?confno=1"]], \
        s.stub_calls("xdg-open")
    assert scheme_lines(app)[1:] == ["zoommtg: address held until the user agrees"] * 3, \
        scheme_lines(app)


UNPROMPTED = "zzz: address held until the user agrees"
TOO_SOON = "zzz: address refused: asked without a click or key press less than 10 s ago"
STOPPED = "zzz: address refused: the user stopped this page's questions"


@case
def a_timer_brings_the_no_application_note_back_at_most_once_and_the_user_can_stop_it(s):
    app, win = start(s, "scheme_timer.html")
    lines = lambda: [line for line in app.stderr_text().splitlines() if line.startswith("zzz: ")]
    dialog = dialog_of(s, app)
    assert_dialog_of_window(s, dialog, win)
    s.key(dialog, "Escape")
    wait_dialog_gone(s, app, dialog)
    # The timer's next attempts are refused, each with one line, and no dialog comes.
    s.wait_until(lambda: lines().count(TOO_SOON) >= 20, 20, "20 attempts refused")
    assert visible_windows(s, app) == [win]
    # Once the while is over it comes back, once; its check box stops the rest.
    dialog = dialog_of(s, app)
    s.key(dialog, "alt+d")
    s.key(dialog, "Return")
    wait_dialog_gone(s, app, dialog)
    s.wait_until(lambda: lines().count(STOPPED) >= 20, 20, "20 attempts stopped")
    assert visible_windows(s, app) == [win]
    assert lines().count(UNPROMPTED) == 2, lines()
    assert app.running()


def dialog_texts(s, bus, expected):
    """The texts of the program's windows as a screen reader reads them, once `expected` is
    among them."""
    from cases.shell import APP_ID

    def read():
        said = {name or text.strip() for _, name, text in flat(bus.trees(APP_ID, pages=False)["application"])}
        return said if expected in said else None
    return s.wait_until(read, 20, repr(expected))


@case
def a_frame_of_another_origin_asks_in_its_own_name(s):
    bus = s.start_accessibility_bus()
    app, win = start(s, "frames.html", env=PROGRAM_ENV)
    _, _, width, height = s.geometry(win)
    page, frame = f"127.0.0.1:{s.server.port}", f"localhost:{s.server.port}"

    s.click(win, width // 2, height // 4)
    dialog = dialog_of(s, app)
    said = dialog_texts(s, bus, f"{page} says")
    assert not any("embedded" in text for text in said), said
    assert answer(s, app, dialog, "Return") == "page alert=undefined"

    s.click(win, width // 2, height * 3 // 4)
    dialog = dialog_of(s, app)
    said = dialog_texts(s, bus, f"An embedded page on {frame} says")
    assert f"{page} says" not in said, said
    assert answer(s, app, dialog, "Return") == "frame confirm=true"


OTHER_FRAME = "open_browser refused: the click or key press was not in the frame that asked"


@case
def a_frame_uses_only_a_click_made_in_it(s):
    s.stub_command("xdg-open")
    app, win = start(s, "frame_opener.html")
    _, _, width, height = s.geometry(win)
    refusals = lambda: [line for line in app.stderr_text().splitlines() if line == OTHER_FRAME]

    # A click in the page, spent by the frame: refused, and left for the page.
    s.click(win, width // 4, height // 4)
    assert next_report(s) == "page clicked"
    assert next_report(s) == "frame asked"
    s.wait_until(lambda: refusals() == [OTHER_FRAME], 20, "the frame refused")
    # A click in the frame is the frame's; a click in the page is the page's.
    s.click(win, width // 2, height * 3 // 4)
    assert next_report(s) == "frame clicked"
    s.click(win, width * 3 // 4, height // 4)
    assert next_report(s) == "page clicked"
    s.wait_until(lambda: len(s.stub_calls("xdg-open")) == 2, 20, "two addresses opened")
    assert s.stub_calls("xdg-open") == [["https://frame.example/own-click"],
                                        ["https://page.example/own-click"]], \
        s.stub_calls("xdg-open")
    assert refusals() == [OTHER_FRAME]
