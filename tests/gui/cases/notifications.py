"""Web notifications, observed from outside: the permission question the program maps (xprop),
what the page reports back to the test server, the notices a stand-in notification service
receives and the clicks it sends back, and the answers kept across a restart with the same
home."""

import glob
import os
import time

from harness import case
from cases.dialogs import PRODUCT_NAME, assert_dialog_of_window
from cases.web import centre, dialog_of, launch_page, visible_windows, wait_dialog_gone

PAGE = "desktop/notifications.html"
ANSWERS = os.path.join("org.quillmere.QuillmereTest", "notification-permissions")


def start(s, expected):
    """Starts the page, which reports Notification.permission and navigator.permissions' state."""
    app = launch_page(s, PAGE)
    win = app.window(timeout=20)
    report = s.server.wait_report(20)
    assert report == "ready " + expected, report
    return app, win


def quit_app(s, app, win):
    s.key(win, "ctrl+q")
    assert app.wait_exit(20) == 0


def answers_file(s):
    with open(os.path.join(s.env["XDG_DATA_HOME"], ANSWERS)) as f:
        return [line for line in f.read().splitlines() if not line.startswith("#")]


@case
def a_notification_arrives_once_allowed_and_the_answer_survives_a_restart(s):
    service = s.start_notification_service()
    app, win = start(s, "permission=default query=prompt")
    s.click(win, *centre(s, win))
    dialog = dialog_of(s, app)
    assert_dialog_of_window(s, dialog, win)
    assert service.notifications() == []
    s.key(dialog, "alt+a")
    assert s.server.wait_report(20) == "permission=granted"
    wait_dialog_gone(s, app, dialog)
    notice = service.wait_notification(lambda n: n["summary"] == "Reminder")
    # The site is named in the notice, above the page's text.
    assert notice["body"] == f"127.0.0.1:{s.server.port}\nBuy milk", notice
    assert notice["app_name"] == PRODUCT_NAME, notice
    assert s.server.wait_report(20) == "shown"

    # A click on the notice brings the minimised window back and reaches the page's onclick.
    s.xdotool("windowminimize", win)
    s.wait_until(lambda: s.is_minimised(win), what="the window minimised")
    service.invoke(notice, "default")
    assert s.server.wait_report(20) == "clicked"
    s.wait_until(lambda: not s.is_minimised(win), what="the window brought back")
    assert answers_file(s) == [f"allow {s.server.origin}"], answers_file(s)
    quit_app(s, app, win)

    # The page knows its permission from its first script on, and is not asked again.
    app, win = start(s, "permission=granted query=granted")
    s.click(win, *centre(s, win))
    assert s.server.wait_report(20) == "permission=granted"
    assert visible_windows(s, app) == [win]
    s.wait_until(lambda: len(service.notifications()) == 2, 20, "the second notice")


@case
def a_denial_is_kept_escape_asks_again_and_a_damaged_file_is_kept_aside(s):
    service = s.start_notification_service()
    folder = os.path.dirname(os.path.join(s.env["XDG_DATA_HOME"], ANSWERS))
    os.makedirs(folder)
    damaged = b"allow http://elsewhere.test\n\xff\xfe not a line\n"
    with open(os.path.join(folder, "notification-permissions"), "wb") as f:
        f.write(damaged)
    app, win = start(s, "permission=default query=prompt")
    s.wait_until(lambda: "notification-permissions, line 2, is damaged" in app.stderr_text(), 10,
                 "the damaged file reported")
    aside = glob.glob(os.path.join(folder, "notification-permissions.damaged-*"))
    assert len(aside) == 1, os.listdir(folder)
    with open(aside[0], "rb") as f:
        assert f.read() == damaged

    for keys, expected in (("Escape", "permission=denied"), ("alt+d", "permission=denied")):
        s.click(win, *centre(s, win))
        dialog = dialog_of(s, app)
        s.key(dialog, keys)
        assert s.server.wait_report(20) == expected
        wait_dialog_gone(s, app, dialog)
    assert sorted(answers_file(s)) == ["allow http://elsewhere.test", f"deny {s.server.origin}"], \
        answers_file(s)
    quit_app(s, app, win)

    # The engine shows a page of an origin it was told to refuse (and whose query it is answered
    # "denied") "default" and "prompt" until the page asks; then it is refused without a question.
    app, win = start(s, "permission=default query=prompt")
    s.click(win, *centre(s, win))
    assert s.server.wait_report(20) == "permission=denied"
    assert visible_windows(s, app) == [win]
    assert service.notifications() == []


@case
def a_flood_of_long_markup_notifications_is_bounded_cut_and_sent_as_text(s):
    service = s.start_notification_service()
    app = launch_page(s, PAGE + "?flood")
    win = app.window(timeout=20)
    assert s.server.wait_report(20).startswith("ready ")
    s.click(win, *centre(s, win))
    dialog = dialog_of(s, app)
    s.key(dialog, "alt+a")
    assert s.server.wait_report(20) == "permission=granted"
    started = time.monotonic()
    assert s.server.wait_report(60) == "flood done"
    elapsed = time.monotonic() - started
    time.sleep(1)
    notices = service.notifications()
    # A few a second: three in any second, so no more than three per second begun, and one more.
    assert 3 <= len(notices) <= 3 * (int(elapsed) + 2), (len(notices), elapsed)
    for notice in notices:
        title, body = notice["summary"], notice["body"]
        assert len(title) <= 81 and title.endswith("…"), title
        host, text = body.split("\n", 1)
        assert host == f"127.0.0.1:{s.server.port}", body
        # The stand-in is org.freedesktop.Notifications, which reads bodies as markup.
        assert text.startswith("&lt;a href=&quot;file:///etc/passwd&quot;&gt;passwd&lt;/a&gt; &amp; "), text
        assert "<" not in text, text
    dropped = [line for line in app.stderr_text().splitlines() if "dropped: more than 3" in line]
    assert dropped and len(dropped) <= len(notices), dropped
    assert app.running()


@case
def without_a_notification_service_the_page_is_not_told_it_showed(s):
    app, win = start(s, "permission=default query=prompt")
    s.click(win, *centre(s, win))
    dialog = dialog_of(s, app)
    s.key(dialog, "alt+a")
    assert s.server.wait_report(20) == "permission=granted"
    wait_dialog_gone(s, app, dialog)
    # WebKitGTK 2.50 gives no way to fire the page's onerror: the notification is neither shown
    # nor said to be.
    time.sleep(3)
    assert s.server.reports_so_far()[-1] == "permission=granted", s.server.reports_so_far()
    assert "unable to send notifications" not in app.stderr_text(), app.stderr_text()
