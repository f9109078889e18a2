"""The program in the user's language, as a German or a Hebrew user meets it: the locale is
compiled into the case's own folder, and what the program shows is read as a screen reader reads
it (the menu, a page's confirm question, the program's own page about website data it cannot
keep) or as the desktop receives it (a download's notices). Hebrew reads right to left: the menu's
titles stand right of their keys, the question's buttons swap sides, the page says it is
right-to-left. Standard error stays English."""

import os
import subprocess
from dataclasses import dataclass

from harness import case
from harness.accessibility import PROGRAM_ENV, flat
from cases.shell import APP_ID, START_TIMEOUT, open_menu_with_f10, settled, wait_menu_closed
from cases.website_data import FOLDER as DATA_FOLDER

REPORT = "id,amount\n1,42\n"
ATTACHMENT = [("Content-Disposition", 'attachment; filename="report.csv"')]
# Two halves: a question above, a download below.
PAGE = """<!doctype html><title>notes</title>
<style>html, body { margin: 0; height: 100%; } a, button { display: block; width: 100%; height: 50%; }</style>
<script src="/web/report.js"></script>
<button id="ask">ask</button><a href="/files/report.csv">report</a>
<script>
  document.getElementById("ask").addEventListener("click", () =>
    report("confirm=" + confirm("Delete the note?")));
  addEventListener("load", () => report("ready"));
</script>"""


@dataclass
class Language:
    locale: str
    # The menu's items in their order: the browsing section's, then the document's.
    browsing: list
    menu: list
    says: str
    cancel: str
    ok: str
    downloading: str
    downloaded: str
    file_buttons: list
    data_headline: str
    continue_button: str
    # The page's language and direction, as a screen reader reads them.
    page_language: str
    right_to_left: bool


GERMAN = Language(
    locale="de_DE",
    browsing=["Zurück", "Vor", "Neu laden", "Verkleinern", "100 %", "Vergrößern", "Suchen …",
              "Drucken …", "Adresse kopieren", "Im Browser öffnen", "Info zu Quillmere"],
    menu=["Quillmere verbergen", "Vollbild", "Minimieren", "Kopieren", "Ausschneiden", "Einfügen",
          "Rückgängig", "Wiederholen", "Alles auswählen", "Fenster schließen", "Quillmere beenden"],
    says="meldet", cancel="Abbrechen", ok="OK",
    downloading="report.csv wird heruntergeladen", downloaded="report.csv heruntergeladen",
    file_buttons=["Öffnen", "Im Ordner anzeigen"],
    data_headline="Website-Daten können nicht gespeichert werden", continue_button="Fortfahren",
    page_language="de", right_to_left=False)

HEBREW = Language(
    locale="he_IL",
    browsing=["חזרה", "קדימה", "טעינה מחדש", "הקטנה", "100%", "הגדלה", "חיפוש…", "הדפסה…",
              "העתקת הכתובת", "פתיחה בדפדפן", "על אודות Quillmere"],
    menu=["הסתרת Quillmere", "מסך מלא", "מזעור", "העתקה", "גזירה", "הדבקה", "ביטול",
          "ביצוע שוב", "בחירה בהכול", "סגירת החלון", "יציאה מ־Quillmere"],
    says="הודעה מ־", cancel="ביטול", ok="אישור",
    downloading="report.csv בהורדה", downloaded="report.csv הורד",
    file_buttons=["פתיחה", "הצגה בתיקייה"],
    data_headline="לא ניתן לשמור את נתוני האתרים", continue_button="המשך",
    page_language="he", right_to_left=True)


def compile_locale(s, locale):
    folder = os.path.join(s.tmp, "locale")
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["localedef", "-i", locale, "-f", "UTF-8",
                    os.path.join(folder, locale + ".UTF-8")],
                   check=True, capture_output=True, timeout=60)
    return folder


def application(bus):
    return bus.trees(APP_ID, pages=False)["application"]


def read_data_page(s, bus, language):
    """The page's nodes once it shows the headline and its button."""
    def read():
        for page in bus.trees(APP_ID)["pages"]:
            said = {(n["role"], n["name"]) for n in page}
            if {("heading", language.data_headline),
                    ("button", language.continue_button)} <= said:
                return page
        return None
    return s.wait_until(read, 30, "the website-data page")


def check_data_page(page, language):
    for node in page:
        if node["role"] == "heading":
            assert node["attributes"].get("language") == language.page_language, node
            direction = "rtl" if language.right_to_left else "ltr"
            assert node["attributes"].get("direction") == direction, node
    main = next(n for n in page if n["role"] == "landmark")
    button = next(n for n in page if n["role"] == "button")
    # The button stands at the start of its line: the left, or the right in Hebrew.
    main_x, _, main_width, _ = main["extents"]
    button_x, _, button_width, _ = button["extents"]
    at_right = button_x + button_width > main_x + main_width * 3 // 4
    assert at_right == language.right_to_left, (main, button)


def check_menu(s, bus, win, language):
    popover = open_menu_with_f10(s, win)
    nodes = s.wait_until(lambda: [n for n in application(bus) if n["role"] == "menu item"] and
                         application(bus), 10, "the menu's items")
    # The document's items, after the browsing section above them.
    items = [i for i, n in enumerate(nodes) if n["role"] == "menu item"]
    assert [nodes[i]["name"] for i in items] == language.browsing + language.menu, \
        [nodes[i]["name"] for i in items]
    # Each item's title and its keys: the title comes first in the reading direction.
    for i in items:
        inside = []
        for node in nodes[i + 1:]:
            if node["depth"] <= nodes[i]["depth"]:
                break
            inside.append(node)
        labels = sorted((n for n in inside if n["role"] == "label"),
                        key=lambda n: n["name"] != nodes[i]["name"])
        if len(labels) == 2:
            title, keys = labels
            assert (title["extents"][0] > keys["extents"][0]) == language.right_to_left, \
                (title, keys)
    s.xdotool("key", "Escape")
    wait_menu_closed(s, popover)


def check_confirm(s, bus, win, language):
    _, _, width, height = s.geometry(win)
    s.click(win, width // 2, height // 4)

    def question():
        nodes = application(bus)
        # A dialog's button reads its label (GTK 4.8 names the button itself with the mnemonic).
        buttons = {nodes[i + 1]["name"]: nodes[i + 1]["extents"]
                   for i, n in enumerate(nodes[:-1])
                   if n["role"] == "button" and nodes[i + 1]["role"] == "label"}
        says = [n["name"] for n in nodes if n["role"] == "label" and language.says in n["name"]]
        return (buttons, says) if language.cancel in buttons and language.ok in buttons else None

    buttons, says = s.wait_until(question, 20, "the confirm question")
    assert says, "no label says who asks"
    # Cancel stands before OK in the reading direction.
    assert (buttons[language.cancel][0] > buttons[language.ok][0]) == language.right_to_left, \
        buttons
    s.xdotool("key", "Escape")
    assert s.server.wait_report(20) == "confirm=false"


def check_download(s, win, service, app, language):
    _, _, width, height = s.geometry(win)
    s.click(win, width // 2, height * 3 // 4)
    service.wait_notification(lambda n: n["summary"] == language.downloading)
    done = service.wait_notification(lambda n: n["summary"] == language.downloaded)
    assert [label for _, label in done["actions"][1:]] == language.file_buttons, done
    # Standard error stays English.
    s.wait_until(lambda: "download saved: " in app.stderr_text(), 20, "the saved line")


def speaks(s, language):
    locales = compile_locale(s, language.locale)
    # A file where the website data belongs: the program's own page says so first.
    data = os.path.join(s.env["XDG_DATA_HOME"], DATA_FOLDER)
    os.makedirs(os.path.dirname(data), exist_ok=True)
    with open(data, "w") as f:
        f.write("the user's")
    os.makedirs(os.path.join(s.env["HOME"], "Downloads"))
    s.server.add_page("/notes.html", PAGE)
    s.server.add_page("/files/report.csv", REPORT, "text/csv", headers=ATTACHMENT)
    bus = s.start_accessibility_bus()
    service = s.start_notification_service()
    env = {**PROGRAM_ENV, "LC_ALL": language.locale + ".UTF-8", "LOCPATH": locales}
    app = s.launch(s.write_config(url=s.server.url("/notes.html")), env=env)
    win = app.window(timeout=START_TIMEOUT)
    settled(s, win)

    check_data_page(read_data_page(s, bus, language), language)
    assert "Website data cannot be kept in " in app.stderr_text(), app.stderr_text()
    check_menu(s, bus, win, language)

    # Continue goes on to the page the program's own page stood in for.
    s.key(win, "Return")
    assert s.server.wait_report(START_TIMEOUT) == "ready"
    check_confirm(s, bus, win, language)
    check_download(s, win, service, app, language)


@case
def german_menu_question_notices_and_page(s):
    speaks(s, GERMAN)


@case
def hebrew_menu_question_notices_and_page_right_to_left(s):
    speaks(s, HEBREW)
