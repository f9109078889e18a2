"""A page's questions and the addresses the view cannot show, observed from outside: the dialog
windows the program maps (xprop), what the page reports back to the test server after real keys
answered them, what a stand-in xdg-open received, and the program's lines on standard error."""

import json

from harness import case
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


@case
def confirm_prompt_and_alert_ask_and_their_answers_reach_the_page(s):
    app, win = start(s, "questions.html")
    type_name = lambda dialog: s.xdotool("type", "--delay", "20", "Shopping <b>&</b> co")
    steps = [
        ("Return", "confirm=true"),
        ("Escape", "confirm=false"),
        # The default text comes selected: typing replaces it.
        (type_name, "prompt=Shopping <b>&</b> co"),
        ("Escape", "prompt=null"),
        ("Return", "alert=undefined"),
    ]
    for keys, expected in steps:
        s.click(win, *centre(s, win))
        dialog = dialog_of(s, app)
        properties = xprop(s, dialog, "_NET_WM_NAME", "WM_TRANSIENT_FOR", "_NET_WM_STATE")
        assert f'_NET_WM_NAME(UTF8_STRING) = "{PRODUCT_NAME}"' in properties, properties
        assert f"window id # {hex(int(win))}" in properties, properties
        assert "_NET_WM_STATE_MODAL" in properties, properties
        if callable(keys):
            keys(dialog)
            keys = "Return"
        assert answer(s, app, dialog, keys) == expected
    # GTK warns of text it fails to read as markup: the page's "&" would be such text.
    assert MARKUP_WARNING not in app.stderr_text(), app.stderr_text()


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
