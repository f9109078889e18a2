"""A real notes web application in the program's window, used as its users use it: TiddlyWiki
(harness/notes_app.py) on 127.0.0.1, driven with real keys and clicks, and what it stores read
back from its server."""

import os

from cases.shell import APP_ID
from cases.web import dialog_of, wait_dialog_gone
from harness import case
from harness.accessibility import PROGRAM_ENV, flat

# An address of another site for a note to link to, served by the test server through the proxy.
AWAY = "http://elsewhere.example.org/notes_app/away.html"
# Where TiddlyWiki 5.3.8's own theme puts things of the note at the top of the story, in a window
# of this size: the first line of its text, the edit button of its toolbar and, while it is being
# edited, the delete button of its editor.
WINDOW_SIZE = {"width": 1300, "height": 828}
FIRST_LINE = (120, 170)
EDIT_BUTTON = (636, 102)
DELETE_BUTTON = (593, 100)
# Notes appear and go at once, as the app's Control Panel can set: no click meets a note that is
# still moving out of the way, however slowly the machine draws.
SETTINGS = [("$:/config/AnimationDuration", "0")]
# Long enough for the web process to start and the app to load its notes under llvmpipe.
START_TIMEOUT = 40


class Run:
    """The program on the app's address, the app, and what the steps pass on."""

    def __init__(self, s, accessibility=False, settings=SETTINGS):
        self.s = s
        self.notes = s.start_notes_app(settings)
        self.config = s.write_config(url=self.notes.url, **WINDOW_SIZE)
        # The window's own widgets read as a screen reader reads them.
        self.bus = s.start_accessibility_bus() if accessibility else None
        self.start()

    def start(self):
        """Starts the program and waits until the app has shown its notes: it asks its server
        for the list of notes only once it has drawn them."""
        seen = len(self.s.server.requests)
        env = {"QUILLMERE_TEST_PROXY": self.s.server.origin, **(PROGRAM_ENV if self.bus else {})}
        self.app = self.s.launch(self.config, env=env)
        self.win = self.app.window(timeout=START_TIMEOUT)
        self.s.wait_until(lambda: any(r.path == "/recipes/default/tiddlers.json"
                                      for r in self.s.server.requests[seen:]),
                          START_TIMEOUT, "the notes app loaded")

    def key(self, keys):
        self.s.key(self.win, keys)

    def hold(self, modifier, key):
        """Presses `key` with `modifier` held until after its release, as people type."""
        self.s.xdotool("windowactivate", "--sync", self.win)
        self.s.xdotool("keydown", modifier, "keydown", key, "keyup", key, "keyup", modifier)

    def type(self, text):
        self.s.xdotool("type", "--delay", 30, text)

    def click(self, point):
        self.s.page_click(self.win, *point)

    def drafts(self):
        return [note["title"] for note in self.notes.notes() or () if "draft.of" in note]

    def wait_draft(self, what, **fields):
        """Until the one note being edited is stored with these `fields`."""
        seen = []

        def found():
            drafts = [self.notes.note(title) for title in self.drafts()]
            seen[:] = [{**draft, **draft.get("fields", {})} for draft in drafts if draft]
            return len(seen) == 1 and all(seen[0].get(name) == value
                                          for name, value in fields.items())
        try:
            self.s.wait_until(found, 15, what)
        except AssertionError as timeout:
            raise AssertionError(f"{timeout}; the notes being edited: {seen}") from None

    def wait_stored(self, title, text):
        """Until the app has stored `title` with `text` and has nothing left to store: no
        draft, and the notes it shows saved (a page that leaves with something unsaved asks
        first)."""
        def stored():
            note = self.notes.note(title)
            return (note and note["text"] == text and not self.drafts() and
                    title in self.story() and "Draft of" not in self.story())
        self.s.wait_until(stored, 15, f"{title!r} stored with the text {text!r}")

    def story(self):
        """The titles of the notes the app shows, as it stores them."""
        story = self.notes.note("$:/StoryList") or {}
        return story.get("fields", {}).get("list", "")

    def reports(self, text):
        return self.s.server.reports_so_far().count(text)

    def wait_report(self, text):
        self.s.wait_until(lambda: text in self.s.server.reports_so_far(), 15, repr(text))

    def new_note(self):
        """Opens a new note with the app's own key, its title field selected to type over."""
        self.key("alt+n")
        self.wait_draft("a new note in the editor")
        self.key("ctrl+a")

    def to_text_field(self):
        """From the title field to the note's text, two fields on."""
        self.key("Tab")
        self.key("Tab")


def type_a_note(r):
    r.new_note()
    r.type("Elsewhere")
    r.to_text_field()
    r.type(AWAY)
    r.wait_draft("the note typed in", **{"draft.title": "Elsewhere", "text": AWAY})
    r.key("ctrl+Return")
    r.wait_stored("Elsewhere", AWAY)


def follow_a_link_off_the_site_and_come_back(r):
    r.click(FIRST_LINE)
    r.wait_report("away shown")
    assert any(request.host == "elsewhere.example.org" for request in r.s.server.requests)
    r.hold("Alt_L", "Left")
    r.wait_report("away left")


def delete_a_note_through_the_apps_question(r):
    r.click(EDIT_BUTTON)
    r.wait_draft("'Elsewhere' in the editor", **{"draft.of": "Elsewhere"})
    r.click(DELETE_BUTTON)
    dialog = dialog_of(r.s, r.app)
    r.s.key(dialog, "Return")
    wait_dialog_gone(r.s, r.app, dialog)
    r.s.wait_until(lambda: r.notes.note("Elsewhere") is None and not r.drafts(), 15,
                   "'Elsewhere' gone from the app's store")


def type_moving_by_words(r, text, before_its_last_word, at_its_end):
    r.type(text)
    r.hold("Control_L", "Left")
    r.type(before_its_last_word)
    r.hold("Control_L", "Right")
    r.type(at_its_end)


def move_by_words_in_the_editor(r):
    # With a page to go forward to (the other site), where Ctrl+Right led before. The title
    # field is in the page, the text field in a frame of the app's own.
    shown = r.reports("away shown")
    r.new_note()
    type_moving_by_words(r, "Weekend list", "shopping ", "s")
    r.to_text_field()
    type_moving_by_words(r, "milk bread", "eggs ", " tea")
    r.wait_draft("words typed before the last word and after it",
                 **{"draft.title": "Weekend shopping lists", "text": "milk eggs bread tea"})
    assert r.reports("away shown") == shown, "the view went to the other site"
    r.key("ctrl+Return")
    r.wait_stored("Weekend shopping lists", "milk eggs bread tea")


def find_the_note_after_a_restart(r):
    r.key("ctrl+q")
    assert r.app.wait_exit(20) == 0
    # The same home folder, as the session keeps it.
    r.start()
    # The app's search field, on a word of the note's text; its first match opened.
    r.key("ctrl+shift+f")
    r.type("eggs")
    r.key("Down")
    r.key("Return")
    r.s.wait_until(lambda: r.story().startswith("[[Weekend shopping lists]]"), 15,
                   "the note found and shown")


STEPS = [
    type_a_note,
    follow_a_link_off_the_site_and_come_back,
    delete_a_note_through_the_apps_question,
    move_by_words_in_the_editor,
    find_the_note_after_a_restart,
]


@case
def works_as_in_a_browser(s):
    r = Run(s)
    for step in STEPS:
        try:
            step(r)
        except AssertionError as failure:
            s.screenshot(os.path.join(s.tmp, "failed step.png"))
            raise AssertionError(f"{step.__name__}: {failure}") from failure


@case
def find_bar_finds_in_the_notes_and_the_apps_own_keys_stay(s):
    r = Run(s, accessibility=True)
    type_a_note(r)
    # The app leaves Ctrl+F to the program: the find bar finds the note's title in the story.
    r.hold("Control_L", "f")
    r.s.wait_until(lambda: any(role == "entry" and name == "Find in page"
                               for role, name, _ in flat(r.bus.trees(APP_ID, pages=False)[
                                   "application"])), 15, "the find bar")
    r.type("elsewhere")

    def counted():
        texts = [name for role, name, _ in flat(r.bus.trees(APP_ID, pages=False)["application"])
                 if role == "label" and name.endswith(("match", "matches"))]
        return texts and texts[0] != "No matches" and texts[0]

    r.s.wait_until(counted, 15, "the matches counted")
    r.key("Escape")
    # The app's own keys work as before: its search field, and a new note.
    r.key("ctrl+shift+f")
    r.type("Elsewhere")
    r.key("Down")
    r.key("Return")
    r.s.wait_until(lambda: r.story().split()[:1] == ["Elsewhere"], 15, "the note found and shown")
    r.new_note()


class WaylandRun(Run):
    """The same on Wayland: keys and text through the compositor's virtual keyboard."""

    def hold(self, modifier, key):
        self.key(f"{modifier.split('_')[0].lower()}+{key}")

    def type(self, text):
        self.s.type_text(self.win, text)


def menu_item_names(r):
    """The menu's items as a screen reader reads them, with the menu opened by F10; closes it."""
    r.key("F10")
    names = r.s.wait_until(lambda: [n["name"] for n in r.bus.trees(APP_ID, pages=False)[
        "application"] if n["role"] == "menu item"], 10, "the menu's items")
    r.key("Escape")
    return names


@case
def on_wayland_a_note_is_typed_found_zoomed_and_asked_about_at_close(s):
    # The app keeps a change until its next save, once the note has been left alone this long;
    # until then closing the window asks first.
    r = WaylandRun(s, accessibility=True,
                   settings=[*SETTINGS, ("$:/config/SyncThrottleInterval", "8000")])
    type_a_note(r)
    r.key("ctrl+f")
    r.s.wait_until(lambda: any(role == "entry" and name == "Find in page"
                               for role, name, _ in flat(r.bus.trees(APP_ID, pages=False)[
                                   "application"])), 15, "the find bar")
    r.type("elsewhere")
    r.s.wait_until(lambda: any(role == "label" and name.endswith(("match", "matches")) and
                               name != "No matches" for role, name, _ in
                               flat(r.bus.trees(APP_ID, pages=False)["application"])),
                   15, "the matches counted")
    r.key("Escape")
    # The page script's zoom keys, as the menu then shows them.
    r.key("ctrl+equal")
    r.s.wait_until(lambda: "110 %" in menu_item_names(r), 15, "the page zoomed to 110 %")
    r.key("ctrl+0")
    r.s.wait_until(lambda: "100 %" in menu_item_names(r), 15, "the zoom back at 100 %")

    r.new_note()
    r.type("Unsaved thought")
    r.to_text_field()
    r.type("kept through a close")
    # At once, before the app's next save: the compositor's close asks, Escape stays.
    s.request_close(r.win)
    dialog = wayland_dialogs().dialog_of(s, r.app)
    s.key(dialog, "Escape")
    wayland_dialogs().wait_dialog_gone(s, r.app, dialog)
    r.wait_draft("the draft saved after Stay",
                 **{"draft.title": "Unsaved thought", "text": "kept through a close"})
    # Typed again and closed at once: Leave ends the program.
    r.type(" and more")
    s.request_close(r.win)
    dialog = wayland_dialogs().dialog_of(s, r.app)
    s.key(dialog, "alt+l")
    assert r.app.wait_exit(20) == 0


def wayland_dialogs():
    """The Wayland cases' dialog helpers, imported when first used."""
    from cases import wayland
    return wayland
