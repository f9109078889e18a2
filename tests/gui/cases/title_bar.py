"""The title bar above the page: in the page's colour with glyphs that keep their contrast, in
the light and the dark desktop theme; the desktop's button layout and double-click; moving the
window; the load line; off the app's site, that site's host and the way home. Screenshots of
the window go to QUILLMERE_SHOTS_DIR when it is set."""

import os
import shutil
import time
import subprocess

from harness import case
from harness.accessibility import PROGRAM_ENV
from harness.settings_portal import SettingsPortal

START_TIMEOUT = 30
APP_ID = "org.quillmere.QuillmereTest"
# Adwaita's header bar at scale 1.
BAR_HEIGHT = 46

COLOURED_PAGE = """<!doctype html><html><head><meta charset="utf-8"><title>coloured</title>
%(meta)s<style>body { margin: 0; background: %(background)s; color: %(text)s;
font: 20px sans-serif; } p { margin: 80px 40px; }</style></head>
<body><p>%(words)s</p><script>addEventListener("load", () => fetch("/report?ready"));</script>
</body></html>"""

# A light page that names its theme colour, and a dark one that does not: the bar takes the
# colour at its top.
PAGES = {
    "light-page": {"meta": '<meta name="theme-color" content="#f6f0e4">',
                   "background": "#f6f0e4", "text": "#222", "words": "A light page"},
    "dark-page": {"meta": "", "background": "#1d2430", "text": "#eee", "words": "A dark page"},
}
PAGE_COLOURS = {"light-page": (0xf6, 0xf0, 0xe4), "dark-page": (0x1d, 0x24, 0x30)}


# --- pixels ----------------------------------------------------------------------------------

def read_ppm(data):
    """(width, height, rows of (r, g, b)) of a binary PPM with 8-bit channels."""
    fields, offset = [], 0
    while len(fields) < 4:
        while data[offset:offset + 1].isspace():
            offset += 1
        end = offset
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[offset:end])
        offset = end
    offset += 1
    width, height = int(fields[1]), int(fields[2])
    pixels = data[offset:]
    return width, height, [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3])
                            for x in range(width)] for y in range(height)]


def region(s, shot, x, y, width, height):
    out = subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                          "-depth", "8", "ppm:-"], check=True, capture_output=True, timeout=30)
    return read_ppm(out.stdout)[2]


def luminance(rgb):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(first, second):
    a, b = sorted((luminance(first), luminance(second)))
    return (b + 0.05) / (a + 0.05)


def most_common(pixels):
    counts = {}
    for row in pixels:
        for pixel in row:
            counts[pixel] = counts.get(pixel, 0) + 1
    return max(counts, key=counts.get)


def glyph_contrast(pixels):
    """The contrast between the region's background (its commonest colour) and the pixel that
    stands out from it most: the glyph's core, where antialiasing leaves it whole."""
    background = most_common(pixels)
    return background, max(contrast(background, p) for row in pixels for p in row)


# --- the program -----------------------------------------------------------------------------

def start_on(s, path, env=None, **window_keys):
    app = s.launch(s.write_config(url=s.server.url(path), **window_keys),
                   env={**PROGRAM_ENV, **(env or {})})
    win = app.window(timeout=START_TIMEOUT)
    return app, win


def shot_of_window(s, win, name):
    """A screenshot of the screen, cropped to the window; kept in QUILLMERE_SHOTS_DIR."""
    screen = os.path.join(s.tmp, "screen.png")
    s.screenshot(screen)
    x, y, width, height = s.geometry(win)
    path = os.path.join(s.tmp, name + ".png")
    subprocess.run(["convert", screen, "-crop", f"{width}x{height}+{x}+{y}", "+repage", path],
                   check=True, timeout=30)
    if os.environ.get("QUILLMERE_SHOTS_DIR"):
        os.makedirs(os.environ["QUILLMERE_SHOTS_DIR"], exist_ok=True)
        shutil.copy(path, os.path.join(os.environ["QUILLMERE_SHOTS_DIR"], name + ".png"))
    return path


def button_boxes(bus, names):
    nodes = bus.trees(APP_ID, pages=False)["application"]
    return {n["name"]: tuple(n["extents"]) for n in nodes
            if n["role"] == "button" and n["name"] in names}


def wait_bar_in_page_colour(s, win, boxes, frame, page, shot_name):
    """The window's screenshot once the bar shows the colour of `page`."""
    def bar_coloured():
        shot = shot_of_window(s, win, shot_name)
        x, y, w, h = boxes["Main menu"]
        # The bar between the menu button and the middle, clear of any glyph.
        bar = most_common(region(s, shot, frame + x + w + 40, frame + 10, 200, 20))
        return shot if all(abs(a - b) <= 2 for a, b in zip(bar, PAGE_COLOURS[page])) else None

    return s.wait_until(bar_coloured, 15, f"the bar in {page}'s colour")


@case
def bar_takes_the_pages_colour_with_readable_controls_in_both_themes(s):
    for name, page in PAGES.items():
        s.server.add_page(f"/{name}.html", COLOURED_PAGE % page)
    bus = s.start_accessibility_bus()
    portal = s.start_settings_portal(SettingsPortal.LIGHT)
    for theme, scheme in [("light-theme", SettingsPortal.LIGHT), ("dark-theme", SettingsPortal.DARK)]:
        portal.set_color_scheme(scheme)
        for name in PAGES:
            app, win = start_on(s, f"/{name}.html")
            assert s.server.wait_report(START_TIMEOUT) == "ready"
            boxes = s.wait_until(lambda: len(button_boxes(bus, ["Main menu", "Close"])) == 2
                                 and button_boxes(bus, ["Main menu", "Close"]), 10,
                                 "the menu and close buttons")
            frame = (s.geometry(win)[2] - 1300) // 2
            shot = wait_bar_in_page_colour(s, win, boxes, frame, name, f"{theme}-{name}")
            for button in ("Main menu", "Close"):
                x, y, w, h = boxes[button]
                background, ratio = glyph_contrast(region(s, shot, frame + x, frame + y, w, h))
                assert ratio >= 4.5, f"{theme}, {name}, {button}: contrast {ratio:.2f} " \
                                     f"on {background}"
            s.key(win, "ctrl+q")
            assert app.wait_exit(timeout=10) == 0


@case
def bar_takes_the_pages_colour_where_the_locale_writes_a_decimal_comma(s):
    # German writes one half as "0,5"; the bar's style sheet must still read "0.5".
    locales = os.path.join(s.tmp, "locale")
    os.makedirs(locales)
    subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8",
                    os.path.join(locales, "de_DE.UTF-8")], check=True, capture_output=True,
                   timeout=60)
    s.server.add_page("/dark-page.html", COLOURED_PAGE % PAGES["dark-page"])
    bus = s.start_accessibility_bus()
    app, win = start_on(s, "/dark-page.html", env={"LC_ALL": "de_DE.UTF-8", "LOCPATH": locales})
    assert s.server.wait_report(START_TIMEOUT) == "ready"
    # GTK names its buttons in German.
    boxes = s.wait_until(lambda: len(button_boxes(bus, ["Hauptmen\u00fc", "Schlie\u00dfen"])) == 2
                         and button_boxes(bus, ["Hauptmen\u00fc", "Schlie\u00dfen"]), 10,
                         "the menu and close buttons")
    boxes["Main menu"] = boxes["Hauptmen\u00fc"]
    frame = (s.geometry(win)[2] - 1300) // 2
    wait_bar_in_page_colour(s, win, boxes, frame, "dark-page", "decimal-comma-dark-page")
    assert "Theme parser error" not in app.stderr_text(), app.stderr_text()
    s.key(win, "ctrl+q")
    assert app.wait_exit(timeout=10) == 0


SIZE_PAGE = """<!doctype html><title>size</title><script>
function report() { fetch('/report?size=' + innerWidth + 'x' + innerHeight); }
addEventListener('load', report);
addEventListener('resize', report);
</script>"""
MAXIMISED = "_NET_WM_STATE_MAXIMIZED_VERT"


def next_size(s, timeout=20):
    while True:
        text = s.server.wait_report(timeout)
        if text.startswith("size="):
            return tuple(int(v) for v in text[len("size="):].split("x"))


@case
def size_and_maximised_state_survive_a_restart(s):
    s.server.add_page("/size.html", SIZE_PAGE)
    app, win = start_on(s, "/size.html")
    assert next_size(s, START_TIMEOUT) == (1300, 828)
    # The user makes the window smaller; the page gets what the window lost.
    _, _, width, height = s.geometry(win)
    s.xdotool("windowsize", win, width - 400, height - 228)
    s.wait_until(lambda: next_size(s) == (900, 600), 20, "the page at 900 x 600")
    kept = os.path.join(s.env["HOME"], ".local", "state", APP_ID, "window-state")
    s.wait_until(lambda: os.path.exists(kept) and "width 900" in open(kept).read(), 10,
                 "the size kept")
    s.key(win, "ctrl+q")
    assert app.wait_exit(timeout=10) == 0

    app, win = start_on(s, "/size.html")
    assert next_size(s, START_TIMEOUT) == (900, 600)
    s._run(["wmctrl", "-i", "-r", win, "-b", "add,maximized_vert,maximized_horz"])
    s.wait_until(lambda: MAXIMISED in s.net_wm_state(win), 10, "maximised")
    s.wait_until(lambda: "maximised yes" in open(kept).read(), 10, "the maximised state kept")
    s.key(win, "ctrl+q")
    assert app.wait_exit(timeout=10) == 0

    # Maximised again, and back at 900 x 600 when the user restores it.
    app, win = start_on(s, "/size.html")
    s.wait_until(lambda: MAXIMISED in s.net_wm_state(win), 20, "opened maximised")
    s._run(["wmctrl", "-i", "-r", win, "-b", "remove,maximized_vert,maximized_horz"])
    s.wait_until(lambda: next_size(s) == (900, 600), 20, "the page back at 900 x 600")

    # A damaged file is set aside and the document's size is the window's.
    s.key(win, "ctrl+q")
    assert app.wait_exit(timeout=10) == 0
    with open(kept, "w") as f:
        f.write("width nine hundred\n")
    app, win = start_on(s, "/size.html")
    assert next_size(s, START_TIMEOUT) == (1300, 828)
    assert [n for n in os.listdir(os.path.dirname(kept)) if ".damaged-" in n], \
        os.listdir(os.path.dirname(kept))
    assert "The window's size: " in app.stderr_text(), app.stderr_text()


# --- moving, the double click, the load line, off the site -----------------------------------

def bar_middle(s, win):
    _, _, width, _ = s.geometry(win)
    return width // 2, s.PAGE_TOP // 2


@case
def dragging_the_bar_moves_the_window(s):
    s.server.add_page("/plain.html", COLOURED_PAGE % PAGES["light-page"])
    app, win = start_on(s, "/plain.html", width=600, height=400)
    assert s.server.wait_report(START_TIMEOUT) == "ready"
    left, top, _, _ = s.geometry(win)
    x, y = bar_middle(s, win)
    s.xdotool("windowactivate", "--sync", win)
    s.press_at(win, x, y)
    try:
        for step in range(1, 11):
            s.xdotool("mousemove", left + x + 15 * step, top + y + 10 * step)
    finally:
        s.release()
    s.wait_until(lambda: s.geometry(win)[:2] == (left + 150, top + 100), 10,
                 f"the window moved by (150, 100) from {(left, top)}")


@case
def double_click_on_the_bar_does_what_the_desktop_says(s):
    s.server.add_page("/plain.html", COLOURED_PAGE % PAGES["light-page"])
    daemon = s.start_settings_daemon({})
    for setting, done, what in [
            ("minimize", lambda win: s.is_minimised(win), "minimised"),
            ("toggle-maximize", lambda win: MAXIMISED in s.net_wm_state(win), "maximised")]:
        daemon.change({"Gtk/TitlebarDoubleClick": setting})
        app, win = start_on(s, "/plain.html", width=600, height=400)
        assert s.server.wait_report(START_TIMEOUT) == "ready"
        s.xdotool("windowactivate", "--sync", win)
        s.xdotool("mousemove", "--window", win, *bar_middle(s, win))
        s.xdotool("click", "--repeat", 2, "--delay", 80, 1)
        s.wait_until(lambda: done(win), 10, f"{what} by a double click")
        s.request_close(win)
        assert app.wait_exit(timeout=10) == 0


class SlowServer:
    """Answers every request after `delay` seconds, on 127.0.0.1."""

    def __init__(self, delay, body):
        import http.server
        import threading

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                time.sleep(delay)
                payload = body.encode()
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(payload)))
                self.end_headers()
                self.wfile.write(payload)

        self._httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self._httpd.server_address[1]}/"
        threading.Thread(target=self._httpd.serve_forever, daemon=True).start()

    def close(self):
        self._httpd.shutdown()
        self._httpd.server_close()


def progress_bars(bus):
    return [n for n in bus.trees(APP_ID, pages=False)["application"]
            if n["role"] == "progress bar"]


@case
def a_slow_load_shows_a_line_under_the_bar_until_it_ends(s):
    slow = SlowServer(4, "<!doctype html><title>slow</title><p>at last")
    try:
        bus = s.start_accessibility_bus()
        app = s.launch(s.write_config(url=slow.url), env=PROGRAM_ENV)
        win = app.window(timeout=START_TIMEOUT)
        line = s.wait_until(lambda: progress_bars(bus), 10, "the load line")
        _, y, _, height = line[0]["extents"]
        # Along the bar's lower edge, a thin line.
        assert height <= 4 and abs(y + height - s.PAGE_TOP) <= 2, line
        s.wait_until(lambda: not progress_bars(bus), 20, "the load line gone")
        # Sized as the theme allows: GTK warns of any part it was asked to make narrower than
        # nothing.
        assert "sizes must be >= 0" not in app.stderr_text(), app.stderr_text()
    finally:
        slow.close()


OWN_PAGE = """<!doctype html><title>own</title><style>a { position: fixed; left: 0;
width: 400px; height: 80px; display: block; }</style>
<a id="next" style="top: 100px" href="http://notes.example/own.html?second">next</a>
<a id="away" style="top: 300px" href="http://elsewhere.example/away.html">away</a>
<script>addEventListener("load", () => fetch("/report?own " + location.search));</script>"""
AWAY_PAGE = """<!doctype html><title>away</title>
<script>addEventListener("load", () => fetch("/report?away"));</script>"""


def off_site_parts(bus):
    """The bar's home button, browser button and whether it names the other host."""
    nodes = bus.trees(APP_ID, pages=False)["application"]

    def button(name):
        return next((n for n in nodes if n["role"] == "button" and n["name"] == name), None)

    host = any(n["role"] == "label" and "elsewhere.example" in (n["name"], n["text"])
               for n in nodes)
    return button("Back to Quillmere"), button("Open in Browser"), host


def click_in_bar(s, win, button):
    x, y, w, h = button["extents"]
    frame = (s.geometry(win)[2] - 1300) // 2
    s.click(win, frame + x + w // 2, frame + y + h // 2)


@case
def off_the_site_the_bar_names_the_host_and_leads_back_home_or_to_the_browser(s):
    s.stub_command("xdg-open")
    s.server.add_page("/own.html", OWN_PAGE)
    s.server.add_page("/away.html", AWAY_PAGE)
    bus = s.start_accessibility_bus()
    app = s.launch(s.write_config(url="http://notes.example/own.html?first"),
                   env={**PROGRAM_ENV, "QUILLMERE_TEST_PROXY": s.server.origin})
    win = app.window(timeout=START_TIMEOUT)
    assert s.server.wait_report(START_TIMEOUT) == "own ?first"
    assert off_site_parts(bus) == (None, None, False)
    s.xdotool("windowactivate", "--sync", win)
    s.page_click(win, 200, 140)
    assert s.server.wait_report(20) == "own ?second"
    s.page_click(win, 200, 340)
    assert s.server.wait_report(20) == "away"
    home, browser, _ = s.wait_until(lambda: all(off_site_parts(bus)) and off_site_parts(bus), 10,
                                    "the host, the way home and the browser button in the bar")
    shot_of_window(s, win, "off-site")
    # One click hands the other site's page to the browser; the window stays on it.
    click_in_bar(s, win, browser)
    s.wait_until(lambda: s.stub_calls("xdg-open") == [["http://elsewhere.example/away.html"]],
                 10, "the browser given the page")
    assert all(off_site_parts(bus))
    click_in_bar(s, win, home)
    assert s.server.wait_report(20) == "own ?second"
    s.wait_until(lambda: off_site_parts(bus) == (None, None, False), 10, "the bar back as it was")
