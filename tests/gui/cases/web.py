"""The web view and the page bridge, observed from outside: requests the test server sees, what
pages report back, the page messages the test app traces, the window's state and a stand-in
xdg-open."""

import glob
import json
import os
import shutil
import subprocess
import time

from harness import case
from harness.session import ROOT
from harness.settings_portal import SettingsPortal

TRACE = {"QUILLMERE_TEST_TRACE_MESSAGES": "1"}
MESSAGE = "page message: "

# The Linux build's agent: the document's browser and version, for Linux.
with open(os.path.join(ROOT, "src", "assets", "user_agent_linux.txt")) as f:
    USER_AGENT = f.read()


def launch_page(s, path, env=None, **window_keys):
    return s.launch(s.write_config(url=s.server.url("/web/" + path), **window_keys), env=env)


def messages(app):
    return [line[len(MESSAGE):] for line in app.stdout_lines() if line.startswith(MESSAGE)]


def clicked(app):
    return [line for line in app.stdout_lines() if line.startswith("Clicked on ")]


def wait_messages(s, app, count):
    return s.wait_until(lambda: len(messages(app)) >= count and messages(app), 20,
                        f"{count} page messages")


def wait_for_report(s, prefix, timeout=20):
    while True:
        text = s.server.wait_report(timeout)
        if text.startswith(prefix):
            return text


def visible_windows(s, app):
    # Windows may come and go while xdotool walks them; a failed walk finds none.
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(app.process.pid)],
                          env=s.env, capture_output=True, text=True).stdout.split()


def dialog_of(s, app):
    """The program's dialog window (not its tooltips or popups), once one is shown."""
    def find():
        for window in visible_windows(s, app):
            window_type = subprocess.run(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE"],
                                         env=s.env, capture_output=True, text=True).stdout
            if "_NET_WM_WINDOW_TYPE_DIALOG" in window_type:
                return window
        return None
    return s.wait_until(find, what="a dialog")


def wait_dialog_gone(s, app, dialog):
    """Until then a click meant for the page may land on the closing dialog, and a search for
    the next dialog may find this one."""
    s.wait_until(lambda: dialog not in visible_windows(s, app), what="the dialog gone")


def centre(s, win):
    _, _, width, height = s.geometry(win)
    return width // 2, height // 2


@case
def user_agent_on_first_request_and_in_page(s):
    app = launch_page(s, "user_agent.html#/notes")
    first = s.server.wait_request(lambda r: True, timeout=20)
    assert first.path == "/web/user_agent.html", first
    assert first.headers.get("user-agent") == USER_AGENT, first.headers
    assert s.server.wait_report(20) == USER_AGENT
    # The agent and navigator.platform tell the page the same platform.
    platform = s.server.wait_report(20)
    assert platform.startswith("Linux") and "Linux" in USER_AGENT, platform
    # The fragment route stays part of the address the view loads.
    assert s.server.wait_report(20) == "#/notes"
    assert app.running()


@case
def ipc_shim_precedes_page_scripts_in_every_frame(s):
    app = launch_page(s, "ipc_shim.html", env=TRACE)
    found = sorted(wait_messages(s, app, 2))
    # typeof ipc, typeof postMessage, unchanged after assignments, frozen, enumerable
    assert found == ["main frame: object function true true false",
                     "sub-frame: object function true"], found


@case
def messages_arrive_in_order_as_strings(s):
    app = launch_page(s, "messages.html", env=TRACE)
    wait_messages(s, app, 5)
    # Each unpaired surrogate arrives as U+FFFD; the message goes on after it.
    assert messages(app) == ["first", "", "fünf ✓", "full\0screen", "fullscreen\ufffdxyz",
                             "\ufffd\ufffd", "pair \U0001F600 kept", "last"], messages(app)
    win = app.window()
    assert "_NET_WM_STATE_FULLSCREEN" not in s.net_wm_state(win)


@case
def messages_arrive_after_a_quiet_spell_and_control_q_exits_0(s):
    app = launch_page(s, "quiet_spell.html", env=TRACE)
    wait_messages(s, app, 1)
    s.wait_until(lambda: "after a quiet spell" in messages(app), 40, "the second page message")
    s.key(app.window(), "ctrl+q")
    assert app.wait_exit(timeout=10) == 0
    assert messages(app) == ["before a quiet spell", "after a quiet spell"], messages(app)


@case
def fullscreen_message_switches_both_ways(s):
    app = launch_page(s, "click_posts.html?fullscreen")
    win = app.window(timeout=20)
    assert wait_for_report(s, "ready")
    fullscreen = "_NET_WM_STATE_FULLSCREEN"

    x, y = centre(s, win)
    s.click(win, x, y)
    s.wait_until(lambda: fullscreen in s.net_wm_state(win), what="full screen from the page")
    s.click(win, x, y)
    s.wait_until(lambda: fullscreen not in s.net_wm_state(win), what="leaving full screen")

    # Entered from the menu's key, left from the page.
    s.key(win, "F11")
    s.wait_until(lambda: fullscreen in s.net_wm_state(win), what="full screen from the menu")
    s.click(win, *centre(s, win))
    s.wait_until(lambda: fullscreen not in s.net_wm_state(win), what="leaving full screen")


@case
def first_click_on_an_inactive_window_reaches_the_page(s):
    app = launch_page(s, "click_posts.html?clicked", env=TRACE)
    win = app.window(timeout=20)
    assert wait_for_report(s, "ready")
    other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "another program"], env=s.env)
    try:
        # While the focus moves there may be no active window at all, which xdotool fails on.
        s.wait_until(lambda: s._run(["xdotool", "getactivewindow"], check=False).strip()
                     not in ("", str(int(win))),
                     what="another window taking the focus")
        s.click(win, *centre(s, win))
        app.wait_stdout(MESSAGE + "clicked", timeout=20)
    finally:
        other.kill()
        other.wait()


FULL_SCREEN = "_NET_WM_STATE_FULLSCREEN"


def wait_asked_without_full_screen(s, app, win, what, count, since=0):
    """Until `count` of the page's messages after the first `since` are `what`, with the window
    out of full screen at every look."""
    def asked():
        assert FULL_SCREEN not in s.net_wm_state(win), \
            f"full screen with no action of the user's; messages: {messages(app)[-8:]}"
        return messages(app)[since:].count(what) >= count
    s.wait_until(asked, 30, f"{count} times {what!r} from the page")


@case
def fullscreen_without_the_users_action_does_nothing_from_any_frame(s):
    app = launch_page(s, "fullscreen_unprompted.html", env=TRACE)
    win = app.window(timeout=20)
    assert wait_for_report(s, "ready")
    # Three seconds of requests from the page and its frame, each counted by its probe.
    for frame in ["probe:top", "probe:frame"]:
        wait_asked_without_full_screen(s, app, win, frame, 15)
    assert messages(app).count("fullscreen") >= 30, messages(app)


@case
def fullscreen_after_the_user_left_it_waits_for_the_users_next_action(s):
    app = launch_page(s, "fullscreen_comeback.html", env=TRACE)
    win = app.window(timeout=20)
    assert wait_for_report(s, "ready")

    def switch(how, full_screen):
        seen = len(s.server.reports_so_far())
        if how == "double click":
            s.xdotool("mousemove", "--window", win, *centre(s, win))
            s.xdotool("click", "--repeat", 2, "--delay", 80, 1)
        elif how == "click":
            s.click(win, *centre(s, win))
        else:
            s.key(win, how)
        s.wait_until(lambda: (FULL_SCREEN in s.net_wm_state(win)) == full_screen,
                     what=f"full screen {'entered' if full_screen else 'left'} by {how}")
        # The next double click lands on the page laid out anew.
        size = "size=1920x1080" if full_screen else "size=1300x828"
        s.wait_until(lambda: size in s.server.reports_so_far()[seen:], what=f"the page at {size}")

    def asks_in_vain():
        wait_asked_without_full_screen(s, app, win, "fullscreen", 10, since=len(messages(app)))

    # The double click on the page is the user's own: the page enters full screen. Escape
    # leaves the page's full screen (the page cannot keep the key), F11 and the page's double
    # click any full screen; the page's requests after each do nothing.
    switch("double click", True)
    switch("Escape", False)
    asks_in_vain()
    switch("F11", True)
    switch("F11", False)
    asks_in_vain()
    switch("F11", True)
    switch("double click", False)
    asks_in_vain()
    # The user's next click on the page lets its next request through.
    switch("click", True)


@case
def drag_window_moves_the_window_with_the_pointer(s):
    app = launch_page(s, "click_posts.html?drag_window", env=TRACE, width=600, height=400)
    win = app.window(timeout=20)
    assert wait_for_report(s, "ready")
    left, top, _, _ = s.geometry(win)

    s.xdotool("mousemove", "--window", win, 300, 200)
    s.xdotool("mousedown", 1)
    try:
        # The move starts once the message from the press has been handled.
        app.wait_stdout(MESSAGE + "drag_window", timeout=20)
        for _ in range(10):
            s.xdotool("mousemove_relative", "--sync", "15", "10")
    finally:
        s.xdotool("mouseup", 1)
    s.wait_until(lambda: s.geometry(win)[:2] == (left + 150, top + 100),
                 what=f"the window moved by (150, 100) from {(left, top)}")


@case
def test_proxy_answers_for_other_host_names(s):
    config = s.write_config(url="http://notes.example.com/web/user_agent.html")
    s.launch(config, env={"QUILLMERE_TEST_PROXY": s.server.origin})
    assert s.server.wait_report(20) == USER_AGENT
    first = s.server.requests[0]
    assert (first.host, first.path) == ("notes.example.com", "/web/user_agent.html"), first


OUR_LINES = ("open_browser ", "no browser", "page message ")


def our_lines(app):
    """The program's own lines on standard error, without the engine's warnings."""
    return [line for line in app.stderr_text().splitlines() if line.startswith(OUR_LINES)]


def click_open_browser_page(s, app, until):
    """Clicks open_browser.html twice, once it is ready; each click opens one web address, and
    the second comes once `until(1)` shows the first handled."""
    win = app.window(timeout=20)
    assert wait_for_report(s, "ready")
    for clicks in (1, 2):
        s.click(win, *centre(s, win))
        s.wait_until(lambda: until(clicks), 20, f"click {clicks} handled")
    return win


@case
def open_browser_runs_xdg_open_only_for_web_addresses(s):
    s.stub_command("xdg-open")
    app = launch_page(s, "open_browser.html")
    click_open_browser_page(s, app, lambda n: len(s.stub_calls("xdg-open")) >= n)
    assert s.stub_calls("xdg-open") == [["https://example.com/a?next=b#c"],
                                        ["http://done.example.com/"]], s.stub_calls("xdg-open")
    # The addresses that are none are dropped without a word.
    assert our_lines(app) == [], our_lines(app)


@case
def failing_xdg_open_is_reported_on_stderr(s):
    s.stub_command("xdg-open", exit_code=4)
    app = launch_page(s, "open_browser.html")
    click_open_browser_page(s, app, lambda n: our_lines(app) == ["no browser: return code 4"] * n)
    assert app.running()


NO_CLICK = "open_browser refused: no click or key press on the page before it"
TOO_MANY = "open_browser refused: more than 5 in 10 s"


@case
def open_browser_needs_a_click_before_it_and_is_rate_bound(s):
    s.stub_command("xdg-open")
    app = launch_page(s, "posts_without_a_click.html")
    win = app.window(timeout=20)
    assert wait_for_report(s, "ready")
    s.wait_until(lambda: our_lines(app) == [NO_CLICK], 20, "the open at load refused")

    # Each click opens one address, and its second is refused; the sixth click within 10 s
    # opens none.
    for clicks in range(1, 7):
        s.click(win, *centre(s, win))
        s.wait_until(lambda: len(our_lines(app)) == 1 + clicks + (clicks == 6), 20,
                     f"click {clicks} handled")
    # The openers run on their own and may write their calls after the lines, in any order.
    s.wait_until(lambda: len(s.stub_calls("xdg-open")) >= 5, 20, "five opens")
    assert sorted(s.stub_calls("xdg-open")) == [[f"https://click-{n}.example/"]
                                                for n in range(1, 6)], s.stub_calls("xdg-open")
    assert our_lines(app) == [NO_CLICK] * 6 + [TOO_MANY, NO_CLICK], our_lines(app)


@case
def a_key_press_the_page_hands_back_allows_one_open(s):
    # WebKit sends a key press the page left unhandled through the window a second time; it is
    # still one press of the user's.
    s.stub_command("xdg-open")
    app = launch_page(s, "posts_without_a_click.html")
    win = app.window(timeout=20)
    assert wait_for_report(s, "ready")
    s.wait_until(lambda: our_lines(app) == [NO_CLICK], 20, "the open at load refused")
    s.key(win, "x")
    s.wait_until(lambda: s.stub_calls("xdg-open"), 20, "the first open")
    s.wait_until(lambda: len(our_lines(app)) == 2, 20, "the second open refused")
    assert s.stub_calls("xdg-open") == [["https://key.example/"]], s.stub_calls("xdg-open")


# Records its environment, then runs until the case lets it go.
WAITING_OPENER = """#!/bin/sh
python3 -c 'import json, os; print(json.dumps(dict(os.environ)))' > "{log}.tmp"
mv "{log}.tmp" "{log}"
while [ ! -e "{release}" ]; do sleep 0.05; done
"""

# What the shell running the stand-in adds on its own.
SHELL_VARIABLES = {"PWD", "OLDPWD", "SHLVL", "_"}


def zombie_children(pid):
    zombies = []
    for stat in glob.glob("/proc/[0-9]*/stat"):
        try:
            with open(stat) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if fields[0] == "Z" and fields[1] == str(pid):
            zombies.append(stat)
    return zombies


@case
def xdg_open_runs_beside_the_window_with_the_users_environment(s):
    log = os.path.join(s.tmp, "opener-environment.json")
    release = os.path.join(s.tmp, "release-opener")
    opener = os.path.join(s.bin_dir, "xdg-open")
    with open(opener, "w") as f:
        f.write(WAITING_OPENER.format(log=log, release=release))
    os.chmod(opener, 0o755)
    extra = {"QUILLMERE_USERS_OWN": "kept"}
    app = launch_page(s, "open_browser.html", env=extra)
    win = app.window(timeout=20)
    assert wait_for_report(s, "ready")
    s.click(win, *centre(s, win))
    s.wait_until(lambda: os.path.exists(log), 20, "the opener running")

    # The window answers while the opener runs.
    s.key(win, "F11")
    s.wait_until(lambda: "_NET_WM_STATE_FULLSCREEN" in s.net_wm_state(win), 20,
                 "full screen while the opener runs")

    with open(log) as f:
        seen = {k: v for k, v in json.load(f).items() if k not in SHELL_VARIABLES}
    given = {k: v for k, v in {**s.env, **extra}.items() if k not in SHELL_VARIABLES}
    # The program draws with cairo where there is no GPU; the browser chooses for itself.
    assert seen == given, {"added": {k: v for k, v in seen.items() if given.get(k) != v},
                           "lost": sorted(set(given) - set(seen))}

    with open(release, "w"):
        pass
    s.wait_until(lambda: not zombie_children(app.process.pid) and not any(
        "xdg-open" in p for p in child_commands(app.process.pid)), 20, "the opener reaped")


def child_commands(pid):
    commands = []
    for stat in glob.glob("/proc/[0-9]*/stat"):
        try:
            with open(stat) as f:
                text = f.read()
            with open(os.path.join(os.path.dirname(stat), "cmdline"), "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace")
        except OSError:
            continue
        if text.rsplit(")", 1)[1].split()[1] == str(pid):
            commands.append(command)
    return commands


@case
def a_burst_of_browser_opens_leaves_the_window_responsive_and_no_zombie(s):
    count = 10000
    s.stub_command("xdg-open")
    app = launch_page(s, f"burst.html?open={count}")
    win = app.window(timeout=20)
    assert wait_for_report(s, "ready")
    s.click(win, *centre(s, win))
    # A switch to full screen uses up the click: wait until the burst has taken it.
    s.wait_until(lambda: NO_CLICK in our_lines(app), 20, "the burst under way")
    # The window answers while the burst is handled.
    s.key(win, "F11")
    s.wait_until(lambda: "_NET_WM_STATE_FULLSCREEN" in s.net_wm_state(win), 20,
                 "full screen during the burst")
    # F11 is a key press on the page too, and allows one more wherever in the burst it lands.
    s.wait_until(lambda: our_lines(app).count(NO_CLICK) + len(s.stub_calls("xdg-open")) == count,
                 60, f"{count} opens and refusals")
    opened = s.stub_calls("xdg-open")
    # The openers run side by side and write their calls in no set order.
    assert ["https://burst.example/0"] in opened and len(opened) <= 2, opened
    s.wait_until(lambda: not zombie_children(app.process.pid), 20, "no zombie")
    assert app.running()


@case
def page_messages_over_the_length_limit_are_dropped_with_one_line(s):
    limit = 16384
    app = launch_page(s, f"long_messages.html?limit={limit}", env=TRACE)
    app.wait_stdout(MESSAGE + "last", timeout=60)
    lengths = [(m[:1], len(m)) for m in messages(app)]
    assert lengths == [("x", limit), ("é", limit), ("\U0001F600", limit // 2 + 1), ("l", 4)], \
        lengths
    # Standard error is read apart from standard output, and may lag behind it.
    s.wait_until(lambda: len(our_lines(app)) >= 2, 20, "a line for each dropped message")
    assert our_lines(app) == [
        f"page message dropped: {limit + 1} UTF-16 code units, over the limit of {limit}",
        f"page message dropped: {64 * 1024 * 1024} UTF-16 code units, over the limit of {limit}",
    ], our_lines(app)


@case
def window_open_opens_nothing_and_the_page_stays(s):
    app = launch_page(s, "window_open.html")
    win = app.window(timeout=20)
    assert wait_for_report(s, "open") == "open=null location=/web/window_open.html"
    windows = s.xdotool("search", "--onlyvisible", "--pid", app.process.pid).split()
    assert windows == [win], windows
    assert not any(r.path == "/web/user_agent.html" for r in s.server.requests)


@case
def file_chooser_picks_files_and_cancel_picks_none(s):
    chosen = os.path.join(s.tmp, "notes.txt")
    with open(chosen, "w") as f:
        f.write("notes")
    app = launch_page(s, "file_input.html")
    win = app.window(timeout=20)
    assert wait_for_report(s, "ready")

    def open_chooser():
        s.click(win, *centre(s, win))
        return dialog_of(s, app)

    chooser = open_chooser()
    s.key(chooser, "Escape")
    assert wait_for_report(s, "files=") == "files="
    wait_dialog_gone(s, app, chooser)

    # Pasted, not typed: GTK 4.18's location entry completes each typed prefix a moment later,
    # and a completion landing between two keys ends up inside the path.
    chooser = open_chooser()
    s.set_clipboard(chosen)
    s.key(chooser, "ctrl+l")
    s.key(chooser, "ctrl+v")
    s.key(chooser, "Return")
    assert wait_for_report(s, "files=") == "files=notes.txt"


@case
def camera_waits_for_the_users_answer(s):
    app = launch_page(s, "camera.html", env={"QUILLMERE_TEST_MOCK_CAPTURE": "1"})
    win = app.window(timeout=20)
    assert wait_for_report(s, "ready")

    def ask(answer):
        answered = len(s.server.reports_so_far())
        s.click(win, *centre(s, win))
        dialog = dialog_of(s, app)
        assert len(s.server.reports_so_far()) == answered, "capture began before the answer"
        s.key(dialog, answer)
        report = wait_for_report(s, "camera=")
        wait_dialog_gone(s, app, dialog)
        return report

    assert ask("Escape") == "camera=NotAllowedError"
    assert ask("alt+a") == "camera=1"


@case
def relative_start_address_fails_before_any_window(s):
    for config in (s.write_config(windows=[]), s.write_config(url="index.html")):
        app = s.launch(config)
        assert app.wait_exit(20) == 1
        assert app.stderr_text() == "Error: UrlError(RelativeUrlWithoutBase)", app.stderr_text()
        assert app.stdout_lines() == [], app.stdout_lines()
        assert s.toplevel_of(app.process.pid) is None


@case
def local_storage_survives_a_restart(s):
    data_dir = os.path.join(s.env["XDG_DATA_HOME"], "org.quillmere.QuillmereTest")
    first = launch_page(s, "local_storage.html?set=kept-value")
    assert wait_for_report(s, "stored=") == "stored=null"
    # The engine writes local storage behind the page's back; wait for the file.
    s.wait_until(lambda: glob.glob(os.path.join(data_dir, "**", "*ocal*torage*"), recursive=True),
                 20, "local storage in the data directory")
    win = first.window()
    s.key(win, "ctrl+q")
    assert first.wait_exit(20) == 0

    launch_page(s, "local_storage.html")
    assert wait_for_report(s, "stored=") == "stored=kept-value"


@case
def view_has_the_focus_and_menu_keys_work_on_the_page(s):
    app = launch_page(s, "keys.html")
    win = app.window(timeout=20)
    assert wait_for_report(s, "ready")

    s.key(win, "Tab")  # the first field gets the focus only if the view has it
    s.key(win, "ctrl+a")
    s.key(win, "ctrl+c")
    s.key(win, "Tab")
    s.key(win, "ctrl+v")
    s.key(win, "Escape")
    result = wait_for_report(s, "source=")
    assert result == "source=copied text target=copied text focus=target", result


def page_state(s, win):
    s.key(win, "Escape")
    return wait_for_report(s, "state ")


@case
def page_takes_editing_keys_before_the_menu(s):
    app = launch_page(s, "editor.html")
    win = app.window(timeout=20)
    assert wait_for_report(s, "ready")

    # A plain field leaves the keys to the engine and the menu: select all, then undo the typing.
    s.key(win, "Tab")
    s.xdotool("type", "--delay", 50, "xyz")
    s.key(win, "ctrl+a")
    assert "plain=xyz selected=0-3 " in page_state(s, win)
    s.key(win, "ctrl+z")
    assert page_state(s, win).startswith("state plain= "), "Control-Z did not undo the typing"

    # The editor cancels Control-Z and undoes by itself; the engine's undo must not run as well.
    s.key(win, "Tab")
    s.xdotool("type", "--delay", 50, "abc")
    s.key(win, "ctrl+z")
    assert wait_for_report(s, "own ") == "own undo editor=ab"
    s.key(win, "ctrl+shift+z")
    assert wait_for_report(s, "own ") == "own redo editor=ab"
    state = page_state(s, win)
    assert state.endswith("editor=ab focus=editor"), state


@case
def window_keys_reach_the_page_and_always_run(s):
    # The page cancels every key; the window's keys still do their job after it saw them.
    app = launch_page(s, "editor.html?cancel=all")
    win = app.window(timeout=20)
    assert wait_for_report(s, "ready")

    s.key(win, "ctrl+w")
    assert wait_for_report(s, "keydown w ") == "keydown w ctrl=true"
    s.wait_until(lambda: s.is_minimised(win), 10, "minimised by Control-W")
    lines = s.wait_until(lambda: len(clicked(app)) >= 2 and clicked(app), 10, "two lines")
    assert lines == ["Clicked on MenuId(1)", "Clicked on true"], lines

    s.xdotool("windowactivate", "--sync", win)
    s.wait_until(lambda: not s.is_minimised(win), 10, "the window shown again")
    for state in [True, False]:
        s.key(win, "F11")
        assert wait_for_report(s, "keydown F11 ") == "keydown F11 ctrl=false"
        s.wait_until(lambda: ("_NET_WM_STATE_FULLSCREEN" in s.net_wm_state(win)) == state, 10,
                     f"full screen {state} by F11")

    s.key(win, "ctrl+q")
    assert app.wait_exit(10) == 0
    assert len(clicked(app)) == 2, app.stdout_lines()


@case
def window_keys_run_once_when_the_page_answers_late(s):
    # The page is still busy with Control-H when Control-M comes; each item runs once, however
    # late the page hands the presses back.
    app = launch_page(s, "editor.html?slow=h")
    win = app.window(timeout=20)
    assert wait_for_report(s, "ready")
    for keys in ["ctrl+h", "ctrl+m"]:
        s.key(win, keys)
        s.wait_until(lambda: s.is_minimised(win), 10, f"minimised by {keys}")
        s.xdotool("windowactivate", "--sync", win)
        s.wait_until(lambda: not s.is_minimised(win), 10, "the window shown again")
    # A plain key after them comes back from the page after both.
    s.key(win, "x")
    assert wait_for_report(s, "keydown x ") == "keydown x ctrl=false"
    deadline = time.monotonic() + 1
    while time.monotonic() < deadline:
        assert not s.is_minimised(win), "minimised again when the page handed a press back"
    assert app.running()


def red_rows(s, win):
    """The rows of the page on which the engine draws red: its spelling marks, for a page of
    black text on white."""
    path = os.path.join(s.tmp, "screen.ppm")
    s.xdotool("mousemove", 0, 0)  # no pointer over the window
    s.screenshot(path, depth=8)
    with open(path, "rb") as f:
        kind, width, height, depth = f.readline(), *map(int, f.readline().split()), f.readline()
        pixels = f.read()
    assert kind.strip() == b"P6" and int(depth) == 255, kind
    left, top, win_width, win_height = s.geometry(win)
    rows = set()
    for y in range(top, min(top + win_height, height)):
        line = pixels[3 * (y * width + left):3 * (y * width + left + win_width)]
        for x in range(0, len(line), 3):
            red, green, blue = line[x:x + 3]
            if red >= 150 and green <= 90 and blue <= 90:
                rows.add(y - top - s.PAGE_TOP)
                break
    return rows


# English from the package the tests install (hunspell-en-us), German from a few words of ours.
DICTIONARIES = ["/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic",
                *(os.path.join(ROOT, "tests", "gui", "dictionaries", "de_DE." + kind)
                  for kind in ("aff", "dic"))]


def spelling_dictionaries(s):
    """The case's own dictionary folder, so that what it sees is the same whatever dictionaries
    the machine holds. Enchant looks there before the system's folders; its ordering asks
    hunspell first for every language, or a machine's aspell English would answer instead."""
    folder = os.path.join(s.tmp, "enchant")
    os.makedirs(os.path.join(folder, "hunspell"))
    for path in DICTIONARIES:
        shutil.copy(path, os.path.join(folder, "hunspell"))
    with open(os.path.join(folder, "enchant.ordering"), "w") as f:
        f.write("*:hunspell\nen_US:hunspell\n")
    return {"ENCHANT_CONFIG_DIR": folder}


def german_locale(s):
    """A German user's locale, generated for the case, as the machine need not have it."""
    folder = os.path.join(s.tmp, "locales")
    os.makedirs(folder)
    built = subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8",
                            os.path.join(folder, "de_DE.UTF-8")],
                           capture_output=True, text=True, timeout=60)
    assert built.returncode == 0, f"localedef, from the locales package: {built.stderr}"
    return {"LC_ALL": "", "LANG": "de_DE.UTF-8", "LOCPATH": folder}


@case
def misspelled_words_are_flagged_and_correct_ones_are_not(s):
    dictionaries = spelling_dictionaries(s)
    runs = [
        # The test's C locale names no language: English.
        ("the C locale", {}, "hello world", "helo wrold", "helo world"),
        # ISO 639-2 keeps qaa-qtz for local use, so no dictionary exists for it: English.
        ("a language without a dictionary", {"LC_ALL": "", "LANG": "qaa.UTF-8"},
         "hello world", "helo wrold", "helo world"),
        ("German", german_locale(s), "Guten Morgen", "Gutn Morgn", "Gutn Morgen"),
    ]
    for what, env, right, wrong, corrected in runs:
        app = launch_page(s, "spelling.html", env={**dictionaries, **env})
        win = app.window(timeout=20)
        places = dict(word.split("@") for word in wait_for_report(s, "ready ").split()[1:])
        bands = {name: range(int(float(top)) - 12, int(float(top) + float(height)) + 12)
                 for name, (_, top, _, height) in
                 ((name, place.split(",")) for name, place in places.items())}
        s.key(win, "Tab")
        s.xdotool("type", "--delay", 30, right + " ")
        s.key(win, "Tab")
        s.xdotool("type", "--delay", 30, wrong + " ")
        s.key(win, "Escape")
        typed = wait_for_report(s, "typed ")
        assert typed.startswith(f"typed right={right}  wrong={wrong}  last@"), typed

        s.wait_until(lambda: red_rows(s, win) & set(bands["wrong"]), 10,
                     f"the misspelled words marked ({what})")
        marked = red_rows(s, win)
        assert not marked & set(bands["right"]), f"correct words marked ({what})"
        assert marked <= set(bands["wrong"]), f"red outside the fields: {sorted(marked)}"

        # The engine's context menu on the word offers its corrections first, the first
        # of them chosen.
        x, y = typed.rsplit("@", 1)[1].split(",")
        shown = s.viewable_top_windows()
        s.page_click(win, int(x), int(y), button=3)
        menu = s.wait_until(lambda: s.viewable_top_windows() - shown, 10, "the context menu")

        # Drawing with GL, the popover maps well before it takes keys; until then a Return
        # goes to the field and only adds a line after the words.
        def chosen():
            s.xdotool("key", "Return")
            try:
                return s.wait_until(lambda: not menu & s.viewable_top_windows(), 1)
            except AssertionError:
                return False
        s.wait_until(chosen, 15, f"the first correction chosen ({what})")
        s.key(win, "Escape")
        after = wait_for_report(s, "typed ")
        assert after.startswith(f"typed right={right}  wrong={corrected} "), (what, after)
        app.kill()


def header_bar_brightness(s, win):
    """The mean of the three channels in the middle of the opaque title bar, 0 to 255."""
    path = os.path.join(s.tmp, "screen.ppm")
    s.screenshot(path, depth=8)
    with open(path, "rb") as f:
        f.readline()
        width = int(f.readline().split()[0])
        f.readline()
        pixels = f.read()
    left, top, win_width, _ = s.geometry(win)
    offset = 3 * ((top + 12) * width + left + win_width // 2)
    return sum(pixels[offset:offset + 3]) / 3


def wait_scheme(s, win, dark):
    """Until the page reports the scheme and the title bar shows the theme's variant."""
    while wait_for_report(s, "scheme ") != f"scheme dark={'true' if dark else 'false'}":
        pass
    s.wait_until(lambda: (header_bar_brightness(s, win) < 128) == dark, 10,
                 f"a {'dark' if dark else 'light'} title bar")


@case
def page_and_window_follow_the_desktop_appearance(s):
    portal = s.start_settings_portal(SettingsPortal.DARK)
    app = launch_page(s, "appearance.html", transparent=False)
    win = app.window(timeout=20)
    wait_scheme(s, win, True)
    portal.set_color_scheme(SettingsPortal.LIGHT)
    wait_scheme(s, win, False)
    portal.set_color_scheme(SettingsPortal.DARK)
    wait_scheme(s, win, True)
    # No preference is light.
    portal.set_color_scheme(0)
    wait_scheme(s, win, False)


@case
def a_portal_that_never_answers_delays_nothing(s):
    # A blocking read would hold start-up until D-Bus gives up, after 25 s.
    s.start_settings_portal(SettingsPortal.DARK, answers=False)
    app = launch_page(s, "appearance.html")
    assert wait_for_report(s, "scheme ", timeout=15) == "scheme dark=false"
    assert app.running()


def view_size(report):
    width, height = report.rsplit("=", 1)[1].split("x")
    return int(width), int(height)


@case
def view_follows_resize_and_full_screen(s):
    app = launch_page(s, "keys.html", width=700, height=500)
    win = app.window(timeout=20)
    _, _, window_width, window_height = s.geometry(win)
    assert view_size(wait_for_report(s, "ready")) == (700, 500)

    s.xdotool("windowsize", "--sync", win, window_width + 200, window_height + 140)
    resized = wait_for_report(s, "size=")
    assert view_size(resized) == (900, 640), resized

    # In full screen nothing of the window's frame is left around the view.
    s.key(win, "F11")
    # On the way the window may pass through other sizes (the frame goes
    # first, under a loaded machine as its own step); it ends on the screen.
    wait_for_report(s, "size=1920x1080")
