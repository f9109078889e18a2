"""Website data the engine keeps for the program (cookies, storage) and the folders it keeps it
in, across restarts with the same home folder."""

import os
import sqlite3

from harness import case

PAGES = "/website_data/"
# The test app's application id names its website-data folder.
FOLDER = "org.quillmere.QuillmereTest"
PAGES_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "pages",
                         "website_data")


def page_text(name):
    with open(os.path.join(PAGES_DIR, name)) as f:
        return f.read()


def launch_page(s, path, env=None):
    return s.launch(s.write_config(url=s.server.url(PAGES + path)), env=env)


def wait_for_report(s, prefix, timeout=20):
    while True:
        text = s.server.wait_report(timeout)
        if text.startswith(prefix):
            return text


def stored_cookie_names(path):
    try:
        with sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=1) as db:
            return {row[0] for row in db.execute("SELECT name FROM moz_cookies")}
    except sqlite3.Error:
        return None


def quit_app(s, app):
    s.key(app.window(), "ctrl+q")
    assert app.wait_exit(20) == 0


@case
def cookies_survive_a_restart(s):
    day = "Max-Age=86400; Path=/"
    # The same page, once with the server's cookies.
    s.server.add_page(PAGES + "cookies_set.html", page_text("cookies.html"), headers=[("Set-Cookie", f"server_kept=1; {day}"), ("Set-Cookie", f"server_gone=1; {day}")])
    s.server.add_page(PAGES + "expire", "", "text/plain",
                      headers=[("Set-Cookie", "server_gone=; Max-Age=0; Path=/")])
    first = launch_page(s, "cookies_set.html?set")
    assert wait_for_report(s, "cookies=") == "cookies=server_gone=1 server_kept=1"
    # The network process writes cookies behind the page's back; wait until they are on disk.
    cookie_file = os.path.join(s.env["XDG_DATA_HOME"], FOLDER, "cookies.sqlite")
    s.wait_until(lambda: stored_cookie_names(cookie_file) == {"server_kept", "page_kept"}, 20,
                 f"the kept cookies alone in {cookie_file}")
    quit_app(s, first)

    requests_before = len(s.server.requests)
    launch_page(s, "cookies.html")
    seen = wait_for_report(s, "cookies=")
    assert seen == "cookies=page_kept=2 server_kept=1", seen
    first_request = s.server.requests[requests_before]
    assert first_request.path == PAGES + "cookies.html", first_request
    cookies = sorted(first_request.headers.get("cookie", "").split("; "))
    assert cookies == ["page_kept=2", "server_kept=1"], first_request.headers
