"""A real notes web application for a case: TiddlyWiki, installed from npm into the folder named
by QUILLMERE_NOTES_APP_DIR (tests/gui/notes_app/install.sh fills it; CTest runs that first),
serving a wiki of the case's own on 127.0.0.1. What it stores is read back through its HTTP API,
not through the view."""

import json
import os
import re
import urllib.error
import urllib.parse
import urllib.request

from harness.waiting import scaled

FOLDER_VARIABLE = "QUILLMERE_NOTES_APP_DIR"
# The line its server prints once it listens, with the port the system gave it.
LISTENING = re.compile(r"^Serving on http://127\.0\.0\.1:(\d+)", re.MULTILINE)
# Where the server edition keeps the notes (the TiddlyWeb protocol).
NOTES = "/recipes/default/tiddlers"


class NotesApp:
    def __init__(self, session, settings=()):
        """Starts the app on a new wiki with `settings`, (title, value) pairs of the kind its
        Control Panel stores."""
        folder = os.environ.get(FOLDER_VARIABLE, "")
        program = os.path.join(folder, "node_modules", ".bin", "tiddlywiki")
        if not os.access(program, os.X_OK):
            raise RuntimeError(f"no notes application in {FOLDER_VARIABLE}={folder!r}: run "
                               "tests/gui/notes_app/install.sh FOLDER and set it to FOLDER")
        self.wiki = os.path.join(session.tmp, "wiki")
        session._run([program, self.wiki, "--init", "server"])
        # The server runs as the desktop's user, who made the wiki: on Wayland not the harness's
        # (see harness/sway.py), and a folder it cannot write to ends it at its first save.
        owner = os.stat(self.wiki)
        notes_folder = os.path.join(self.wiki, "tiddlers")
        os.makedirs(notes_folder)
        os.chown(notes_folder, owner.st_uid, owner.st_gid)
        for number, (title, value) in enumerate(settings):
            setting = os.path.join(notes_folder, f"setting-{number}.tid")
            with open(setting, "w") as f:
                f.write(f"title: {title}\n\n{value}")
            os.chown(setting, owner.st_uid, owner.st_gid)
        # Port 0: the system picks a free one and the server says which.
        session._spawn([program, self.wiki, "--listen", "host=127.0.0.1", "port=0"])
        log = session._log_path(os.path.basename(program))
        self.port = None

        def listening():
            with open(log, errors="replace") as f:
                found = LISTENING.search(f.read())
            self.port = found and int(found.group(1))
            return self.port and self._get("/status") is not None

        session._wait_ready(os.path.basename(program), listening, timeout=30)
        self.host = f"127.0.0.1:{self.port}"
        self.url = f"http://{self.host}/"
        # The view reaches every host through the test server.
        session.server.relay(self.host, self.port)

    def note(self, title):
        """The stored note called `title` (its fields, "text" among them), or None."""
        return self._get(f"{NOTES}/{urllib.parse.quote(title, safe='')}")

    def notes(self):
        """Every stored note without its text, drafts of notes being edited among them."""
        return self._get(NOTES + ".json")

    def _get(self, path):
        """The JSON answer to `path`, or None when there is nothing there or no answer yet."""
        address = f"http://127.0.0.1:{self.port}{path}"
        try:
            with urllib.request.urlopen(address, timeout=scaled(10)) as reply:
                return json.load(reply)
        except (urllib.error.URLError, ConnectionError):
            return None
