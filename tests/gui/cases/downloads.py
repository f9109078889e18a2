"""Downloads, observed from outside: the files that land in the download folder, the program's
lines on standard error, the notices a stand-in notification service receives and what the
desktop's stand-in applications are asked to open."""

import os

from harness import case
from cases.web import dialog_of, launch_page, wait_dialog_gone

# downloads.html, one row each from the top.
ROWS = 6
SERVER, BLOB, DATA, BROKEN, SEVERAL, HERE = range(ROWS)
REPORT = "id,amount\n1,42\n" * 2000
ATTACHMENT = [("Content-Disposition", 'attachment; filename="report.csv"')]

# The desktop's application for the file types the case opens: a stand-in that records what it
# is given.
OPENER = """[Desktop Entry]
Type=Application
Name=Opener Stand-in
Exec=opener-stand-in %u
MimeType=text/csv;inode/directory;
"""


def click_row(s, win, row):
    _, _, width, height = s.geometry(win)
    page_height = height - s.PAGE_TOP
    s.page_click(win, width // 2, page_height * (2 * row + 1) // (2 * ROWS))


def download_lines(app):
    return [line for line in app.stderr_text().splitlines() if line.startswith("download ")]


def wait_line(s, app, line):
    s.wait_until(lambda: line in download_lines(app), 20, repr(line))


def start(s, folder, query=""):
    s.server.add_page("/files/report.csv", REPORT, "text/csv", headers=ATTACHMENT)
    # A type the view cannot show, without a word of attachment: a download too.
    s.server.add_page("/files/broken.bin", b"\0" * 200000, "application/octet-stream",
                      cut_after=5000)
    os.makedirs(folder, exist_ok=True)
    service = s.start_notification_service()
    app = launch_page(s, "desktop/downloads.html" + query)
    win = app.window(timeout=20)
    assert s.server.wait_report(20) == "ready"
    return app, win, service


def still_here(s, win):
    click_row(s, win, HERE)
    assert s.server.wait_report(20) == "here /web/desktop/downloads.html"


def read(path):
    with open(path, "rb") as f:
        return f.read()


@case
def a_server_file_lands_beside_one_of_its_name_and_opens_from_its_notice(s):
    # The desktop's download folder (xdg-user-dirs), which already holds a report.csv.
    folder = os.path.join(s.env["HOME"], "Fetched")
    with open(os.path.join(s.env["XDG_CONFIG_HOME"], "user-dirs.dirs"), "w") as f:
        f.write('XDG_DOWNLOAD_DIR="$HOME/Fetched"\n')
    os.makedirs(folder)
    with open(os.path.join(folder, "report.csv"), "w") as f:
        f.write("the user's own")
    applications = os.path.join(s.env["XDG_DATA_HOME"], "applications")
    os.makedirs(applications)
    with open(os.path.join(applications, "opener-stand-in.desktop"), "w") as f:
        f.write(OPENER)
    with open(os.path.join(s.env["XDG_CONFIG_HOME"], "mimeapps.list"), "w") as f:
        f.write("[Default Applications]\ntext/csv=opener-stand-in.desktop\n"
                "inode/directory=opener-stand-in.desktop\n")
    s.stub_command("opener-stand-in")
    app, win, service = start(s, folder)

    click_row(s, win, SERVER)
    saved = os.path.join(folder, "report (1).csv")
    wait_line(s, app, f"download saved: {saved}")
    assert download_lines(app) == [f"download started: {saved}", f"download saved: {saved}"]
    assert read(saved) == REPORT.encode()
    assert read(os.path.join(folder, "report.csv")) == b"the user's own"
    assert s.stub_calls("opener-stand-in") == [], "a download was opened by itself"
    still_here(s, win)

    service.wait_notification(lambda n: n["summary"] == "Downloading report (1).csv")
    done = service.wait_notification(lambda n: n["summary"] == "Downloaded report (1).csv")
    assert [label for _, label in done["actions"][1:]] == ["Open", "Show in folder"], done
    service.invoke(done, done["actions"][1][0])
    s.wait_until(lambda: s.stub_calls("opener-stand-in") == [[saved]], 20, "the file opened")

    # A notice goes once one of its buttons is used: the next download's shows the folder. No
    # file manager on the bus selects the file, so the folder opens.
    click_row(s, win, SERVER)
    again = service.wait_notification(lambda n: n["summary"] == "Downloaded report (2).csv")
    service.invoke(again, again["actions"][2][0])
    s.wait_until(lambda: s.stub_calls("opener-stand-in")[1:] == [[folder]], 20,
                 "the folder opened")


@case
def exports_of_blob_and_data_addresses_land_and_a_cut_download_is_reported(s):
    # No folder set up for downloads: they go to ~/Downloads.
    folder = os.path.join(s.env["HOME"], "Downloads")
    app, win, service = start(s, folder)

    click_row(s, win, BLOB)
    note = os.path.join(folder, "note.md")
    wait_line(s, app, f"download saved: {note}")
    assert read(note) == b"# Note\nexported\n"

    # The data address's own name ("../.profile") stays inside the folder and visible.
    click_row(s, win, DATA)
    data = os.path.join(folder, "profile")
    wait_line(s, app, f"download saved: {data}")
    assert read(data) == b"data text"

    click_row(s, win, BROKEN)
    s.wait_until(lambda: any(line.startswith("download failed: ") for line in download_lines(app)),
                 30, "the cut download reported")
    failed = next(line for line in download_lines(app) if line.startswith("download failed: "))
    broken = os.path.join(folder, "broken.bin")
    assert failed.startswith(f"download failed: {broken}: "), failed
    service.wait_notification(lambda n: n["summary"] == "Download failed: broken.bin")
    # Nothing half-written is left to look like the file.
    assert sorted(os.listdir(folder)) == ["note.md", "profile"], os.listdir(folder)
    still_here(s, win)
    assert app.running()


NO_CLICK = "download refused: no click or key press on the page before it"
HELD = "download held until the user agrees to several files"


@case
def downloads_need_a_click_and_several_from_one_click_are_asked_about_once(s):
    folder = os.path.join(s.env["HOME"], "Downloads")
    app, win, service = start(s, folder, query="?timer")
    # Twenty exports from a timer, with no click or key before them: none is saved or told.
    assert s.server.wait_report(20) == "timer done"
    s.wait_until(lambda: download_lines(app).count(NO_CLICK) == 20, 20, "20 refusals")
    assert download_lines(app) == [NO_CLICK] * 20, download_lines(app)
    assert os.listdir(folder) == [], os.listdir(folder)
    assert service.notifications() == [], service.notifications()

    # One click, three exports: the first is saved, the others wait for the one question.
    click_row(s, win, SEVERAL)
    dialog = dialog_of(s, app)
    s.wait_until(lambda: download_lines(app).count(HELD) == 2, 20, "two downloads held")
    wait_line(s, app, f"download saved: {os.path.join(folder, 'a.txt')}")
    assert sorted(os.listdir(folder)) == ["a.txt"], os.listdir(folder)
    s.key(dialog, "alt+a")
    wait_dialog_gone(s, app, dialog)
    for name in ("a.txt", "b.txt", "c.txt"):
        wait_line(s, app, f"download saved: {os.path.join(folder, name)}")
        assert read(os.path.join(folder, name)) == name.encode()
    # Allowed for this visit: the next click's three are saved without a question.
    click_row(s, win, SEVERAL)
    for name in ("a (1).txt", "b (1).txt", "c (1).txt"):
        wait_line(s, app, f"download saved: {os.path.join(folder, name)}")
    assert download_lines(app).count(HELD) == 2
    still_here(s, win)
    assert app.running()


@case
def a_download_the_server_ends_early_is_a_failure_and_leaves_no_file(s):
    folder = os.path.join(s.env["HOME"], "Downloads")
    app, win, service = start(s, folder)
    # A promise of 1,000,000 bytes, and a clean close after 1,000.
    s.server.add_page("/files/broken.bin", b"\1" * 1000, "application/octet-stream",
                      headers=[("Content-Length", "1000000")])
    # A link planted at the file's name, to a file outside that must not appear.
    outside = os.path.join(s.env["HOME"], "outside.bin")
    os.symlink(outside, os.path.join(folder, "broken.bin"))
    click_row(s, win, BROKEN)
    broken = os.path.join(folder, "broken (1).bin")
    s.wait_until(lambda: any(not line.startswith("download started") for line in download_lines(app)),
                 30, "the download's end")
    assert download_lines(app) == [
        f"download started: {broken}",
        f"download failed: {broken}: only 1000 of 1000000 bytes arrived"], download_lines(app)
    notice = service.wait_notification(lambda n: n["summary"] == "Download failed: broken (1).bin")
    assert notice["body"] == "Only 1000 of 1000000 bytes arrived; the partial file was removed.", \
        notice
    assert os.listdir(folder) == ["broken.bin"], os.listdir(folder)
    assert os.readlink(os.path.join(folder, "broken.bin")) == outside
    assert not os.path.lexists(outside)
    still_here(s, win)
