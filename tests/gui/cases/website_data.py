"""Website data the engine keeps for the program (cookies, storage) and the folders it keeps it
in, across restarts with the same home folder."""

import glob
import os
import re
import sqlite3
import subprocess

from harness import CaseSkipped, case, require_root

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


# Mounts the folder $QUILLMERE_READ_ONLY read-only for the program alone, in a mount namespace
# of its own.
READ_ONLY = ["unshare", "--mount", "--propagation", "private", "sh", "-c",
             'mount --bind "$QUILLMERE_READ_ONLY" "$QUILLMERE_READ_ONLY" && '
             'mount -o remount,bind,ro "$QUILLMERE_READ_ONLY" && exec "$0" "$@"']


def tree(folder):
    """Every path under `folder` with the content of its files."""
    found = {}
    for parent, folders, files in os.walk(folder):
        for name in folders:
            found[os.path.join(parent, name)] = None
        for name in files:
            path = os.path.join(parent, name)
            with open(path, "rb") as f:
                found[path] = f.read()
    return found


def press_until_report(s, window, prefix):
    """Presses Return until the page reports: the Continue button may not be shown yet."""
    def pressed():
        s.key(window, "Return")
        try:
            return wait_for_report(s, prefix, timeout=1)
        except AssertionError:
            return None
    return s.wait_until(pressed, 30, "the start page through the Continue button")


@case
def unusable_data_folders_are_reported_and_left_alone(s):
    require_root("mounting a folder read-only for the program alone")
    home = s.env["HOME"]
    data = os.path.join(s.env["XDG_DATA_HOME"], FOLDER)
    notes = os.path.join(home, "notes.txt")
    with open(notes, "w") as f:
        f.write("the user's")

    def users_things():
        # The user's files, and whatever would hold website data; other libraries' caches and
        # settings (the graphics driver's, the spelling checker's) are not ours to judge.
        cache = os.path.join(s.env["XDG_CACHE_HOME"], FOLDER)
        return {**tree(s.env["XDG_DATA_HOME"]), **tree(cache), notes: open(notes, "rb").read(),
                "cache folder exists": os.path.exists(cache)}

    def file_in_the_way():
        with open(data, "w") as f:
            f.write("the user's")

    def empty_folder():
        os.remove(data)
        os.mkdir(data)

    cases = [
        # (what is in the way, set-up, the folder mounted read-only, reason)
        ("a file", file_in_the_way, None, "It is a file, not a folder."),
        ("a read-only folder", empty_folder, data, "It is on a read-only file system."),
        ("a read-only home", lambda: os.rmdir(data), home,
         "It cannot be created: Read-only file system."),
    ]
    for what, set_up, read_only, reason in cases:
        set_up()
        before = users_things()
        app = s.launch(s.write_config(url=s.server.url("/web/local_storage.html?set=lost")),
                       env={"QUILLMERE_READ_ONLY": read_only or ""},
                       wrapper=READ_ONLY if read_only else ())
        window = app.window(timeout=20)
        line = f"Website data cannot be kept in {data}: {reason}"
        s.wait_until(lambda: line in app.stderr_text(), 20, f"the report on {what}")
        assert press_until_report(s, window, "stored=") == "stored=null", what
        assert app.running(), what
        quit_app(s, app)
        after = users_things()
        changed = {path for path in set(before) | set(after)
                   if before.get(path, "gone") != after.get(path, "gone")}
        assert not changed, (what, sorted(changed))


def set_aside(database):
    """The names a damaged `database` was moved to (its companions aside), with their sizes."""
    folder, name = os.path.split(database)
    return [(entry, os.path.getsize(os.path.join(folder, entry))) for entry in os.listdir(folder)
            if re.fullmatch(re.escape(name) + r"\.damaged-[0-9]{8}T[0-9]{6}Z", entry)]


def fold_log_back(database):
    """Moves what the write-ahead log of `database` holds into it, and removes the log."""
    db = sqlite3.connect(database)
    db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    db.close()
    assert not os.path.exists(database + "-wal"), database


def only(paths, what):
    assert len(paths) == 1, (what, paths)
    return paths[0]


def launch_stores(s, query=""):
    return launch_page(s, "stores.html" + query)


def stores_of_a_first_run(s):
    """The data folder, its cookie file, the site's storage folder and its IndexedDB database,
    once a first run has stored something in each and quit."""
    data = os.path.join(s.env["XDG_DATA_HOME"], FOLDER)
    cookie_file = os.path.join(data, "cookies.sqlite")
    first = launch_stores(s, "?set=one")
    assert wait_for_report(s, "stores ") == "stores cookie=none local=none indexeddb=none"
    s.wait_until(lambda: stored_cookie_names(cookie_file) == {"kept"}, 20, "the cookie on disk")
    quit_app(s, first)
    site = only(glob.glob(os.path.join(data, "storage", "*", "*")), "sites")
    indexeddb = only(glob.glob(os.path.join(site, "IndexedDB", "*", "IndexedDB.sqlite3")),
                     "IndexedDB databases")
    return data, cookie_file, site, indexeddb


@case
def damaged_stores_are_set_aside_and_start_afresh(s):
    data, cookie_file, site, indexeddb = stores_of_a_first_run(s)
    # What a power cut in the middle of a write can leave, once the engine has moved its
    # write-ahead log into the database.
    for database in (cookie_file, indexeddb):
        fold_log_back(database)
        os.truncate(database, 100)

    second = launch_stores(s, "?set=two")
    window = second.window(timeout=20)
    line = s.wait_until(lambda: next((l for l in second.stderr_text().splitlines()
                                      if l.startswith("Damaged website data")), None),
                        20, "the report of the damaged stores")
    moved_cookies = only(set_aside(cookie_file), "set-aside cookies")
    moved_indexeddb = only(set_aside(indexeddb), "set-aside IndexedDB")
    assert moved_cookies[1] == moved_indexeddb[1] == 100, (moved_cookies, moved_indexeddb)
    assert line == (
        f"Damaged website data was found in {data}: "
        f"cookies (database disk image is malformed; moved to {data}/{moved_cookies[0]}) and "
        f"the stored data of {s.server.origin} (database disk image is malformed; moved to "
        f"{os.path.dirname(indexeddb)}/{moved_indexeddb[0]}). Fresh stores start in their "
        "place."), line
    # Our page stands in for the start page until the user goes on; the intact local storage
    # is kept.
    assert press_until_report(s, window, "stores ") == \
        "stores cookie=none local=one indexeddb=none"
    s.wait_until(lambda: stored_cookie_names(cookie_file) == {"kept"}, 20, "the new cookie")
    quit_app(s, second)
    assert second.stderr_text().count("Damaged website data") == 1, second.stderr_text()

    third = launch_stores(s)
    assert wait_for_report(s, "stores ") == "stores cookie=two local=two indexeddb=two"
    quit_app(s, third)
    assert "Damaged" not in third.stderr_text() and "Little space" not in third.stderr_text(), \
        third.stderr_text()


@case
def damaged_stores_are_reported_when_the_web_process_is_started_again(s):
    # The test switch's memory limit starts the web view a second time, with a second check.
    cookie_file = os.path.join(s.env["XDG_DATA_HOME"], FOLDER, "cookies.sqlite")
    first = launch_stores(s, "?set=one")
    wait_for_report(s, "stores ")
    s.wait_until(lambda: stored_cookie_names(cookie_file) == {"kept"}, 20, "the cookie on disk")
    quit_app(s, first)
    os.truncate(cookie_file, 100)
    second = s.launch(s.write_config(url=s.server.url(PAGES + "stores.html")),
                      env={"QUILLMERE_TEST_WEB_MEMORY_LIMIT_MB": "4096"})
    s.wait_until(lambda: "Damaged website data was found" in second.stderr_text(), 20,
                 "the report of the damaged cookies")
    assert press_until_report(s, second.window(), "stores ").startswith("stores cookie=none ")


# Runs the program with the folder $QUILLMERE_SMALL_DISK on a 16 MiB file system of its own that
# has 1 MiB left, in a mount namespace of its own.
SMALL_DISK = ["unshare", "--mount", "--propagation", "private", "sh", "-c",
              'mount -t tmpfs -o size=16M quillmere-small "$QUILLMERE_SMALL_DISK" && '
              'head -c 15M /dev/zero > "$QUILLMERE_SMALL_DISK/filler" && exec "$0" "$@"']


@case
def little_space_for_website_data_is_reported(s):
    require_root("mounting a small file system for the program alone")
    data = os.path.join(s.env["XDG_DATA_HOME"], FOLDER)
    os.makedirs(data)
    probe = subprocess.run([*SMALL_DISK, "true"], env={**s.env, "QUILLMERE_SMALL_DISK": data},
                           capture_output=True, text=True)
    if probe.returncode != 0:
        raise CaseSkipped(f"cannot mount a file system here: {probe.stderr.strip()}")
    app = s.launch(s.write_config(url=s.server.url(PAGES + "stores.html?set=one")),
                   env={"QUILLMERE_SMALL_DISK": data}, wrapper=SMALL_DISK)
    window = app.window(timeout=20)
    expected = re.compile(f"Little space is left for website data in {re.escape(data)}: "
                          r"1\.[0-9] MB free\. What pages store may not be saved until space is "
                          r"freed\.")
    s.wait_until(lambda: expected.search(app.stderr_text()), 20, "the report of little space")
    assert press_until_report(s, window, "stores ") == \
        "stores cookie=none local=none indexeddb=none"
    quit_app(s, app)
    assert app.stderr_text().count("Little space") == 1, app.stderr_text()


@case
def the_permission_answers_are_never_written_through_a_planted_link(s):
    from cases.notifications import answers_file, quit_app as quit_page, start
    from cases.web import centre, dialog_of
    folder = os.path.join(s.env["XDG_DATA_HOME"], FOLDER)
    os.makedirs(folder)
    answers = os.path.join(folder, "notification-permissions")
    # Files outside the folder, as a hostile folder would point at them.
    outside = {os.path.join(s.env["HOME"], "passwd"): b"root:x:0:0:root:x:x\n",
               os.path.join(s.env["HOME"], "notes.txt"): b"allow http://elsewhere.test\n"}
    for path, text in outside.items():
        with open(path, "wb") as f:
            f.write(text)
    passwd, notes = outside
    os.symlink(passwd, answers + ".new")
    os.symlink(notes, answers)

    s.start_notification_service()
    app, win = start(s, "permission=default query=prompt")
    s.click(win, *centre(s, win))
    s.key(dialog_of(s, app), "alt+a")
    assert s.server.wait_report(20) == "permission=granted"
    assert s.server.wait_report(20) == "shown"
    line = s.wait_until(lambda: next((l for l in app.stderr_text().splitlines()
                                      if "stood in the way" in l), None), 20, "the report")
    quit_page(s, app, win)

    for path, text in outside.items():
        with open(path, "rb") as f:
            assert f.read() == text, path
    assert not os.path.islink(answers) and answers_file(s) == [f"allow {s.server.origin}"]
    kept = {os.readlink(os.path.join(folder, entry)): entry for entry in os.listdir(folder)
            if os.path.islink(os.path.join(folder, entry))}
    assert sorted(kept) == sorted(outside), kept
    assert re.fullmatch(r"notification-permissions\.new\.in-the-way-[0-9]{8}T[0-9]{6}Z",
                        kept[passwd]), kept
    assert line == (f"notification permissions: what stood in the way of {answers} is kept as "
                    f"{folder}/{kept[passwd]} {folder}/{kept[notes]}"), line
    start(s, "permission=granted query=granted")


@case
def stores_that_are_folders_are_set_aside_and_start_afresh(s):
    data, cookie_file, site, indexeddb = stores_of_a_first_run(s)
    local = os.path.join(site, "LocalStorage", "localstorage.sqlite3")
    stores = (cookie_file, indexeddb, local)
    for database in stores:
        for companion in glob.glob(glob.escape(database) + "*"):
            os.remove(companion)
        os.makedirs(os.path.join(database, "in the way"))

    second = launch_stores(s, "?set=two")
    window = second.window(timeout=20)
    line = s.wait_until(lambda: next((l for l in second.stderr_text().splitlines()
                                      if l.startswith("Damaged website data")), None),
                        20, "the report of the stores in the way")
    for database in stores:
        aside = only(glob.glob(glob.escape(database) + ".damaged-*"), database)
        assert os.path.isdir(os.path.join(aside, "in the way")), aside
        assert f"(it is a folder, not a file; moved to {aside})" in line, (aside, line)
    assert press_until_report(s, window, "stores ") == \
        "stores cookie=none local=none indexeddb=none"
    s.wait_until(lambda: stored_cookie_names(cookie_file) == {"kept"}, 20, "the new cookie")
    quit_app(s, second)

    third = launch_stores(s)
    assert wait_for_report(s, "stores ") == "stores cookie=two local=two indexeddb=two"
    quit_app(s, third)
    assert "Damaged" not in third.stderr_text(), third.stderr_text()
