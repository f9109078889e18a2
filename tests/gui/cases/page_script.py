"""The injected page script in the program's own web view: the remembered zoom, the top edge
left to the page, the keyboard shortcuts and the link handling, in pages of
tests/gui/pages/page_script/ that report what they see to the test server."""

import json
import os
import re
import time
import urllib.parse

from harness import case

PAGES = "/page_script/"
# The host whose off-site links go to the default browser, as the page script names it.
OUTBOUND_HOST = "mastodon.social"
MESSAGE_PREFIX = "page message: "
# Long enough for the web process to start and load its first page under llvmpipe.
START_TIMEOUT = 30
# xdotool key names and the `key` values pages see for them, alone and with Shift held.
KEY_VALUES = {"equal": "=", "minus": "-", "0": "0", "r": "r", "bracketleft": "[",
              "bracketright": "]", "Up": "ArrowUp", "Down": "ArrowDown", "Left": "ArrowLeft",
              "Right": "ArrowRight", "Home": "Home", "End": "End", "F5": "F5"}
SHIFTED_KEY_VALUES = {"equal": "+", "r": "R"}
# A navigation that should not happen cannot be waited for; this long after the key release
# or click it would have reported its page.
SETTLE_SECONDS = 1.5


# --- the program -----------------------------------------------------------------------------

def start(s, path, host=None):
    """Launches the program on a page of the test server. With `host` the page is loaded under
    that name through the test server acting as the view's proxy."""
    url = f"http://{host}{path}" if host else s.server.url(path)
    app = s.launch(s.write_config(url=url),
                   env={"QUILLMERE_TEST_TRACE_MESSAGES": "1",
                        "QUILLMERE_TEST_PROXY": s.server.origin})
    return app, app.window(timeout=START_TIMEOUT)


def close(s, app, win):
    """Closes the window as the user does, so the engine keeps what the pages stored."""
    s.key(win, "alt+F4")
    app.wait_exit(timeout=20)


def messages(app):
    """The page messages the program received so far, in order."""
    return [line[len(MESSAGE_PREFIX):] for line in app.stdout_lines()
            if line.startswith(MESSAGE_PREFIX)]


def messages_through(s, app, last, timeout=15):
    """The page messages received so far, once `last` is among them."""
    try:
        s.wait_until(lambda: last in messages(app), timeout)
    except AssertionError:
        raise AssertionError(f"no page message {last!r} within {timeout} s; the last ones: "
                             f"{messages(app)[-8:]}") from None
    return messages(app)


def next_report(s, prefix, timeout=15):
    """The next report that starts with `prefix`; reports before it are passed over."""
    while True:
        try:
            text = s.server.wait_report(timeout)
        except AssertionError:
            raise AssertionError(f"no report {prefix!r} within {timeout} s; the last ones: "
                                 f"{s.server.reports_so_far()[-5:]}") from None
        if text.startswith(prefix):
            return text


def fields(text):
    """The `name=value` words of a report."""
    return dict(word.split("=", 1) for word in text.split() if "=" in word)


def assert_no_new_report(s, prefix, seen):
    time.sleep(SETTLE_SECONDS)
    new = [r for r in s.server.reports_so_far()[seen:] if r.startswith(prefix)]
    assert not new, f"unexpected reports: {new}"


# --- keys ------------------------------------------------------------------------------------

def press(s, win, key, modifiers=()):
    """A real key press with `modifiers` held, or a click of mouse button `key` (a number)."""
    s.xdotool("windowactivate", "--sync", win)
    if isinstance(key, int):
        s.xdotool("mousemove", "--window", win, 400, 300, "click", key)
        return
    s.xdotool(*[arg for name in modifiers for arg in ("keydown", name)],
              "keydown", key, "keyup", key,
              *[arg for name in reversed(modifiers) for arg in ("keyup", name)])


def type_lines(s, win, text):
    """Types `text`, with Return between its lines (`xdotool type` leaves line feeds out)."""
    for number, line in enumerate(text.split("\n")):
        if number:
            press(s, win, "Return")
        s.xdotool("type", "--delay", 30, line)


def shortcut(s, win, key, modifiers=("Control_L",)):
    """Holds the modifiers, presses and releases the key, then releases the modifiers, as people
    type shortcuts (`xdotool key` would release them first, and the key's release would not
    carry them). Returns the page's report of the key's release, made after the script handled
    it."""
    press(s, win, key, modifiers)
    value = (SHIFTED_KEY_VALUES if "Shift_L" in modifiers else KEY_VALUES)[key]
    return next_report(s, f"keyup {value} ")


# --- zoom ------------------------------------------------------------------------------------

def assert_zoom(report, percent, what):
    got = fields(report)
    expected = f"{percent}%"
    assert (got["zoom"], got["stored"]) == (expected, expected), f"{what}: {report}"
    # The page's 100 px box is drawn at the zoom; hit testing may be a pixel off at its edge.
    assert abs(int(got["width"]) - percent) <= 1, f"{what}: the 100 px box: {report}"


@case
def zoom_steps_and_limits(s):
    app, win = start(s, PAGES + "zoom.html")
    assert next_report(s, "start", START_TIMEOUT).endswith(" zoom= stored=null")

    s.xdotool("windowactivate", "--sync", win)
    s.xdotool("keydown", "Control_L", "keydown", "equal")
    pressed = fields(next_report(s, "keydown = "))
    assert (pressed["ctrl"], pressed["zoom"], pressed["stored"]) == ("true", "", "null"), \
        f"the key press zoomed: {pressed}"
    s.xdotool("keyup", "equal", "keyup", "Control_L")
    assert_zoom(next_report(s, "keyup = "), 110, "zoom-in 1 (on release)")

    for step in range(2, 12):
        modifiers = ("Control_L", "Shift_L") if step % 2 else ("Control_L",)
        assert_zoom(shortcut(s, win, "equal", modifiers), min(100 + 10 * step, 200),
                    f"zoom-in {step} ({'+' if step % 2 else '='})")
    assert_zoom(shortcut(s, win, "0"), 100, "zoom reset")
    for step in range(1, 9):
        assert_zoom(shortcut(s, win, "minus"), max(100 - 10 * step, 30), f"zoom-out {step}")


@case
def zoom_remembered_per_origin_across_restarts(s):
    ours = f"127.0.0.1:{s.server.port}"
    other = f"localhost:{s.server.port}"

    app, win = start(s, PAGES + "zoom.html")
    next_report(s, "start", START_TIMEOUT)
    shortcut(s, win, "equal")
    assert_zoom(shortcut(s, win, "equal"), 120, "two zoom-ins")
    # A reload is a new document, which gets the zoom before its own content loads.
    shortcut(s, win, "r")
    assert next_report(s, "start") == f"start {ours} zoom=120% stored=120%"
    close(s, app, win)

    app, win = start(s, PAGES + "zoom.html", host=other)
    assert next_report(s, "start", START_TIMEOUT) == f"start {other} zoom= stored=null"
    assert_zoom(shortcut(s, win, "minus"), 90, "zoom-out on the other origin")
    close(s, app, win)

    for host, zoom in [(ours, "120%"), (other, "90%")]:
        app, win = start(s, PAGES + "zoom.html", host=host)
        assert next_report(s, "start", START_TIMEOUT) == f"start {host} zoom={zoom} stored={zoom}"
        close(s, app, win)


@case
def zoom_starts_from_100_whatever_the_page_set(s):
    app, win = start(s, PAGES + "zoom.html?own=150%25")
    assert next_report(s, "start", START_TIMEOUT).endswith(" zoom= stored=null")
    assert_zoom(shortcut(s, win, "equal"), 110, "zoom-in over the page's own 150%")


# What other code of an origin might leave under "htmlZoom": no percentage, a bare number (which
# CSS reads as 1000%), percentages beyond the steps' limits, an expression.
JUNK_ZOOMS = ["abc", "10", "500%", "20%", "calc(100% * 9)", " 110%"]


@case
def zoom_counts_a_junk_stored_value_as_100(s):
    first, *rest = JUNK_ZOOMS
    app, win = start(s, PAGES + "zoom.html?" + urllib.parse.urlencode(
        {"store": first, "then": "|".join(rest)}))
    for junk in JUNK_ZOOMS:
        report = next_report(s, "start", START_TIMEOUT)
        assert report.endswith(f" zoom= stored={junk}"), f"{junk!r} applied at start: {report}"
        assert_zoom(shortcut(s, win, "equal"), 110, f"zoom-in from {junk!r}")


# --- the top edge ----------------------------------------------------------------------------

# The window's header bar above the page moves the window on Linux: the page keeps its top edge,
# in every frame, with no strip of the script's (whose presses tests/page_script/ checks in the
# document's text).

def edge_places(report):
    """{name: (x, y, width)} of the top-edge page's buttons and its frame."""
    return {name: tuple(int(v) for v in value.split(","))
            for name, value in fields(report).items() if name != "strip"}


@case
def top_edge_and_its_corners_take_the_pages_clicks_in_the_page_and_a_frame(s):
    app, win = start(s, PAGES + "top_edge.html")
    report = next_report(s, "edge ", START_TIMEOUT)
    assert fields(report)["strip"] == "0", f"a strip on the page: {report}"
    places = edge_places(report)
    frame_left, frame_top, _ = places.pop("frame")
    # Where the page lies in the window, to the pixel: the frame around it, the bar above.
    inner_width, inner_height, _ = places.pop("size")
    _, _, width, height = s.geometry(win)
    side = (width - inner_width) // 2
    top = height - inner_height - side
    s.xdotool("windowactivate", "--sync", win)
    for name, (x, _, button_width) in places.items():
        # The first, the second, the middle and the last of the top 20 rows.
        for y in (0, 1, 10, 19):
            before = len(messages(app))
            s.click(win, side + x + button_width // 2, top + y)
            posted = messages_through(s, app, f"probe:click {name}")[before:]
            assert "drag_window" not in posted, f"{name} at {y}: {posted}"
    # The frame's buttons sit at its own top edge and corners: 800 pixels wide, from its left.
    for name, x in [("left", 40), ("middle", 400), ("right", 760)]:
        before = len(messages(app))
        s.page_click(win, frame_left + x, frame_top + 5)
        posted = messages_through(s, app, f"probe:frame click {name} detail=1")[before:]
        assert "drag_window" not in posted, f"frame {name}: {posted}"


@case
def three_quick_clicks_at_a_frames_top_stay_out_of_full_screen(s):
    app, win = start(s, PAGES + "top_edge.html")
    frame_left, frame_top, _ = edge_places(next_report(s, "edge ", START_TIMEOUT))["frame"]
    s.xdotool("windowactivate", "--sync", win)
    # Between the frame's buttons, on the frame's own top edge.
    s.xdotool("mousemove", "--window", win, frame_left + 200, frame_top + 5 + s.PAGE_TOP)
    before = len(messages(app))
    s.xdotool("click", "--repeat", 3, "--delay", 80, 1)
    posted = messages_through(s, app, "probe:frame click  detail=3")[before:]
    assert "probe:frame dblclick  detail=2" in posted, posted
    time.sleep(SETTLE_SECONDS)
    assert "_NET_WM_STATE_FULLSCREEN" not in s.net_wm_state(win)
    script_messages = [m for m in messages(app)[before:] if not m.startswith("probe:")]
    assert script_messages == [], script_messages


# --- style rules -----------------------------------------------------------------------------

# One element for each rule (the first and the last selector of the long first one), the
# property the rule sets on it and the value the engine must compute, over the page's own
# styles. A selector the engine rejects would drop its whole rule.
STYLED_ELEMENTS = [
    ('<div id="page"><div id="footer-wrapper" class="probe"></div></div>', "display", "none"),
    ('<div id="Rightbar"><p></p><p></p><p></p><p></p><p></p>'
     '<div><div class="sidebar_compliance probe"></div></div></div>', "display", "none"),
    ('<div class="cb-layout-basic--navbar probe"></div>', "padding-top", "20px"),
    ('<div class="panel give_me"><div class="nav_view probe"></div></div>', "top", "154px"),
    ('<div class="columns"><div class="column"><div id="header" class="probe"></div></div></div>',
     "padding-top", "30px"),
    ('<ytd-masthead><div id="container" class="style-scope ytd-masthead probe"></div>'
     '</ytd-masthead>', "padding-top", "12px"),
    ('<div class="wrap h1body-exist max-container"><div class="menu-tocs">'
     '<div class="menu-btn probe"></div></div></div>', "top", "28px"),
    ('<div id="Wrapper" class="probe" style="background-color: red"></div>',
     "background-color", "rgb(248, 248, 248)"),
    ('<div id="Top" class="probe"></div>', "border-bottom-style", "none"),
    ('<div class="container-with-note"><div id="switcher" class="probe"></div></div>',
     "top", "30px"),
    ('<div class="geist-page"><nav class="dashboard_nav__PRmJv probe"></nav></div>',
     "padding-top", "10px"),
    ('<div class="geist-page"><div class="submenu"><button class="probe"></button></div></div>',
     "margin-top", "24px"),
]
# How many selectors each of the script's rules lists, in order.
RULE_SELECTOR_COUNTS = [16, 2, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1]

STYLED_PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>styles</title>
<script src="/page_script/report.js"></script>
<style>#Top { border-bottom: 1px solid red; }</style></head>
<body>%s
<script>
  window.addEventListener("load", () => {
    const sheet = document.head.lastElementChild.sheet;
    const counts = [...sheet.cssRules].map((rule) => rule.selectorText.split(", ").length);
    const properties = %s;
    const values = [...document.querySelectorAll(".probe")].map(
        (element, i) => getComputedStyle(element).getPropertyValue(properties[i]));
    report(JSON.stringify({counts, values}));
  });
</script>
</body></html>
"""


@case
def style_rules_apply(s):
    markup = "\n".join(element for element, _, _ in STYLED_ELEMENTS)
    properties = json.dumps([name for _, name, _ in STYLED_ELEMENTS])
    s.server.add_page(PAGES + "styles.html", STYLED_PAGE % (markup, properties))
    start(s, PAGES + "styles.html")
    got = json.loads(next_report(s, "{", START_TIMEOUT))
    assert got["counts"] == RULE_SELECTOR_COUNTS, f"rules and their selectors: {got['counts']}"
    for (element, name, expected), value in zip(STYLED_ELEMENTS, got["values"], strict=True):
        assert value == expected, f"{name} of {element}: {value}"


# --- shortcuts -------------------------------------------------------------------------------

# Keys and mouse buttons of history and reload, in order from step 2 of keys.html, and the step
# each must show next: None for a reload of the same step, "-" for no navigation at all.
HISTORY_CONTROLS = [
    ("Alt+Left", "Left", ("Alt_L",), "1"),
    ("Alt+Right", "Right", ("Alt_L",), "2"),
    ("back button", 8, (), "1"),
    ("forward button", 9, (), "2"),
    ("keyboard's Back key", "XF86Back", (), "1"),
    ("keyboard's Forward key", "XF86Forward", (), "2"),
    ("F5", "F5", (), None),
    ("keyboard's Reload key", "XF86Reload", (), None),
    ("Control-R", "r", ("Control_L",), None),
    # Word moves in text fields, never history; "[" and "]" are history keys of the Command
    # table only; Shift makes "r" an "R", which is no shortcut.
    ("Control-Left", "Left", ("Control_L",), "-"),
    ("Control-Right", "Right", ("Control_L",), "-"),
    ("Control-[", "bracketleft", ("Control_L",), "-"),
    ("Control-]", "bracketright", ("Control_L",), "-"),
    ("Control-Shift-R", "r", ("Control_L", "Shift_L"), "-"),
]


@case
def history_keys_buttons_and_reload(s):
    app, win = start(s, PAGES + "keys.html?step=1")
    next_report(s, "shown step=1", START_TIMEOUT)
    doc = fields(next_report(s, "shown step=2"))["doc"]
    for name, key, modifiers, step in HISTORY_CONTROLS:
        seen = len(s.server.reports_so_far())
        press(s, win, key, modifiers)
        if step == "-":
            assert_no_new_report(s, "shown", seen)
            continue
        shown = fields(next_report(s, f"shown step={step or 2} "))
        if step is None:
            assert shown["doc"] != doc, f"{name}: no new document"
        doc = shown["doc"]


@case
def reload_key_left_to_a_page_that_takes_it(s):
    # As in browsers, a page may keep F5 for itself; Control-R stays the page script's.
    app, win = start(s, PAGES + "keys.html?step=3&take=F5")
    next_report(s, "shown step=3", START_TIMEOUT)
    seen = len(s.server.reports_so_far())
    press(s, win, "F5")
    next_report(s, "keydown F5 ")
    assert_no_new_report(s, "shown", seen)
    press(s, win, "r", ("Control_L",))
    next_report(s, "shown step=3")


@case
def shortcuts_scroll_to_the_ends_out_of_fields(s):
    app, win = start(s, PAGES + "keys.html?step=3")
    next_report(s, "shown", START_TIMEOUT)
    for down, up in [("Down", "Up"), ("End", "Home")]:
        bottom = fields(shortcut(s, win, down))["scroll"]
        top, end = bottom.split("/")
        assert top == end and int(end) > 0, f"Control-{down} scrolled to {bottom}"
        assert fields(shortcut(s, win, up))["scroll"].startswith("0/"), f"Control-{up}"


# What each field holds once typed, and where the page puts the caret before each chord
# ("alpha be|ta gamma").
TYPED = {"input": "alpha beta gamma", "textarea": "alpha beta gamma\nsecond line",
         "editable": "alpha beta gamma\nsecond line"}
# How far the page stands scrolled before each chord.
SCROLLED = 200
# The caret after each chord; None where the engine decides, which the case does not pin
# (WebKitGTK 2.50 leaves the caret where it is on Control-Up and Control-Down).
FIELD_CHORDS = {"Left": lambda got: 6, "Right": lambda got: 10, "Up": None, "Down": None,
                "Home": lambda got: 0, "End": lambda got: int(got["end"])}


@case
def editing_keys_stay_in_text_fields(s):
    app, win = start(s, PAGES + "fields.html?step=1")
    next_report(s, "shown step=1", START_TIMEOUT)
    # The page reports its fields on load, which comes before it is shown.
    places = target_places(next_report(s, "fields "), 1)
    doc = fields(next_report(s, "shown step=2"))["doc"]
    seen = len(s.server.reports_so_far())
    for field, typed in TYPED.items():
        s.page_click(win, *places[field])
        next_report(s, f"focused {field}")
        type_lines(s, win, typed)
        press(s, win, "Control_L")  # the page puts the caret in place
        for key, caret_after in FIELD_CHORDS.items():
            report = shortcut(s, win, key)
            got = fields(report)
            # The engine may scroll by a line; the script's jump to an end would go far.
            assert (got["focus"], got["doc"]) == (field, doc) and \
                abs(int(got["scroll"]) - SCROLLED) <= 100, f"Control-{key} in the {field}: {report}"
            assert json.loads(report.split(" text=", 1)[1]) == typed, \
                f"Control-{key} in the {field} changed its text: {report}"
            if caret_after:
                assert int(got["caret"]) == caret_after(got), \
                    f"Control-{key} in the {field} left the caret at {got['caret']}: {report}"
    assert_no_new_report(s, "shown", seen)


# A real editor: Debian's CodeMirror 5, which takes Control with an arrow, Home or End for its
# own caret moves, in a page with a history of two steps.
CODE_EDITOR = "/usr/share/javascript/codemirror"
CODE_EDITOR_PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>code editor</title>
<link rel="stylesheet" href="/codemirror/codemirror.css">
<script src="/codemirror/codemirror.js"></script>
<script src="/page_script/report.js"></script>
<style>body { margin: 0; padding-top: 300px; height: 5000px; }</style></head>
<body><div id="editor"></div>
<script>
  const documentId = Math.random().toString(36).slice(2);
  const step = new URLSearchParams(location.search).get("step");
  const editor = CodeMirror(document.getElementById("editor"));
  window.addEventListener("pageshow", () => report(`shown step=${step} doc=${documentId}`));
  window.addEventListener("load", () => {
    if (step === "1") {
      setTimeout(() => location.assign("code_editor.html?step=2"), 0);
      return;
    }
    window.scrollTo(0, %d);
    editor.focus();
    report("editing");
  });
  window.addEventListener("keyup", (event) => {
    if (event.key === "Control") {
      editor.setCursor({line: 0, ch: %d});
      window.scrollTo(0, %d);
    } else if (event.ctrlKey) {
      const {line, ch} = editor.getCursor();
      report(`keyup ${event.key} caret=${line}:${ch} scroll=${window.scrollY} ` +
             `doc=${documentId} text=${JSON.stringify(editor.getValue())}`);
    }
  });
</script>
</body></html>
"""
# Where the page puts the caret before each chord, on the first line ("alpha be|ta gamma"), and
# the editor's own moves from there (its "pcDefault" key map), as line:column.
CODE_EDITOR_COLUMN = 8
CODE_EDITOR_CHORDS = {"Left": "0:6", "Right": "0:10", "Up": "0:0", "Down": "1:8", "Home": "0:0",
                      "End": "1:11"}


@case
def editing_keys_stay_in_a_real_code_editor(s):
    for name in ["codemirror.js", "codemirror.css"]:
        with open(os.path.join(CODE_EDITOR, name), "rb") as f:
            kind = "text/css" if name.endswith(".css") else "text/javascript"
            s.server.add_page("/codemirror/" + name, f.read(), kind + "; charset=utf-8")
    s.server.add_page(PAGES + "code_editor.html",
                      CODE_EDITOR_PAGE % (SCROLLED, CODE_EDITOR_COLUMN, SCROLLED))
    app, win = start(s, PAGES + "code_editor.html?step=1")
    next_report(s, "editing", START_TIMEOUT)
    doc = fields(next_report(s, "shown step=2"))["doc"]
    seen = len(s.server.reports_so_far())
    typed = "alpha beta gamma\nsecond line"
    type_lines(s, win, typed)
    press(s, win, "Control_L")  # the page puts the caret in place
    for key, caret in CODE_EDITOR_CHORDS.items():
        report = shortcut(s, win, key)
        got = fields(report)
        assert (got["caret"], got["doc"]) == (caret, doc) and \
            abs(int(got["scroll"]) - SCROLLED) <= 100, f"Control-{key}: {report}"
        assert json.loads(report.split(" text=", 1)[1]) == typed, f"Control-{key}: {report}"
    assert_no_new_report(s, "shown", seen)


# --- links -----------------------------------------------------------------------------------

def target_places(report, skip):
    """Where each target a page names is, from the `name@x,y` words after the report's first
    `skip` words."""
    return {name: tuple(map(int, place.split(",")))
            for name, place in (word.split("@") for word in report.split()[skip:])}


def link_places(report):
    """Where each target of links.html is, from its report."""
    return target_places(report, 2)


def click_link(s, win, places, name):
    """Clicks the middle of a target; returns the page's report of the click."""
    s.page_click(win, *places[name])
    return next_report(s, "clicked ")


@case
def links_open_in_the_view(s):
    app, win = start(s, PAGES + "links.html")
    places = link_places(next_report(s, "links ", START_TIMEOUT))
    origin = s.server.origin

    for name, landing in [("blank", f"{origin}{PAGES}landing.html?via=blank"),
                          ("image", f"{origin}{PAGES}landing.html?via=image"),
                          ("offsite", f"http://elsewhere.example{PAGES}landing.html?via=offsite")]:
        clicked = click_link(s, win, places, name)
        assert "target=_self prevented=false" in clicked, f"{name}: {clicked}"
        assert next_report(s, "landed ") == f"landed {landing}", name
        next_report(s, "links ")

    for name, target in [("nohref", "_blank"), ("plain", "-")]:
        seen = len(s.server.reports_so_far())
        clicked = click_link(s, win, places, name)
        assert f"target={target} prevented=false" in clicked, f"{name}: {clicked}"
        assert_no_new_report(s, "landed", seen)
    assert not [m for m in messages(app) if m.startswith("open_browser")], messages(app)
    windows = s.xdotool("search", "--onlyvisible", "--pid", app.process.pid).split()
    assert len(windows) == 1, f"windows: {windows}"


@case
def links_leaving_the_outbound_host_go_to_the_browser(s):
    s.stub_command("xdg-open")
    app, win = start(s, PAGES + "links.html", host=OUTBOUND_HOST)
    places = link_places(next_report(s, f"links {OUTBOUND_HOST} ", START_TIMEOUT))

    offsite = f"http://elsewhere.example{PAGES}landing.html?via=offsite"
    clicked = click_link(s, win, places, "offsite")
    assert f"prevented=true at=http://{OUTBOUND_HOST}{PAGES}links.html" in clicked, clicked
    messages_through(s, app, "open_browser:" + offsite)
    s.wait_until(lambda: s.stub_calls("xdg-open") == [[offsite]], 10, "xdg-open with the link")
    assert not [r for r in s.server.requests if r.host == "elsewhere.example"], \
        "the view followed the off-site link"

    for name, landing in [
            ("mention", f"http://elsewhere.example{PAGES}landing.html?via=mention"
                        f"&share={OUTBOUND_HOST}"),
            ("onsite", f"http://{OUTBOUND_HOST}{PAGES}landing.html?via=onsite"),
            ("blank", f"http://{OUTBOUND_HOST}{PAGES}landing.html?via=blank")]:
        click_link(s, win, places, name)
        assert next_report(s, "landed ") == f"landed {landing}", name
        next_report(s, "links ")

    posted = [m for m in messages(app) if m.startswith("open_browser")]
    assert posted == ["open_browser:" + offsite], posted


# --- frames ----------------------------------------------------------------------------------

@case
def frames_get_their_own_zoom_and_no_strip(s):
    app, win = start(s, PAGES + "frames.html")
    parent = next_report(s, "parent ready", START_TIMEOUT)
    frame = next_report(s, "frame ready")
    assert fields(parent)["strip"] == "none", parent
    assert parent.endswith("zoom= stored=null"), f"the parent got the frame's zoom: {parent}"
    assert fields(frame) == {"strip": "none", "top": "body", "zoom": "120%",
                             "stored": "120%"}, frame
    starts = [r for r in s.server.reports_so_far() if r.startswith("frame start")]
    assert starts[-1].endswith("zoom=120% stored=120%"), f"not applied at start: {starts}"

    # A press along the frame's top edge is the frame's, and moves no window.
    left, top = (int(v) for v in re.search(r"frame@(\d+),(\d+)", parent).groups())
    before = len(messages(app))
    s.page_click(win, left + 50, top + 8)
    posted = messages_through(s, app, "probe:frame mousedown target=")[before:]
    time.sleep(SETTLE_SECONDS)
    assert "drag_window" not in messages(app)[before:], messages(app)[before:]
