"""The notes application of the window tests (TiddlyWiki, installed by tests/gui/notes_app/install.sh)
as a benchmark page: a wiki of its own per run, opened on a long note in the app's editor, with the
input benchmark's script in the page's head so that it reports keys and frames as the input page does.
"""

import os
import re
import subprocess
import time

from input_page import LINE, script

NOTE = "Long note"
NOTE_LINES = 2000
# The line its server prints once it listens, with the port the system gave it.
LISTENING = re.compile(rb"Serving on http://127\.0\.0\.1:(\d+)")


def tid(fields, text):
    return "".join(f"{name}: {value}\n" for name, value in fields.items()) + "\n" + text


class NotesApp:
    """TiddlyWiki from `folder` serving a new wiki in `workdir`, whose page talks to the harness at
    `harness_origin` for run `run`."""

    def __init__(self, folder, workdir, harness_origin, run, env, timeout=30):
        program = os.path.join(folder, "node_modules", ".bin", "tiddlywiki")
        if not os.access(program, os.X_OK):
            raise RuntimeError(f"no notes application in {folder}: run tests/gui/notes_app/install.sh {folder}")
        wiki = os.path.join(workdir, "wiki")
        subprocess.run([program, wiki, "--init", "server"], env=env, check=True, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        text = "\n".join(f"Line {i + 1}: {LINE}" for i in range(NOTE_LINES))
        draft = f"Draft of '{NOTE}'"
        tiddlers = {
            "note": ({"title": NOTE}, text),
            # The note open in the editor as the app starts.
            "draft": ({"title": draft, "draft.of": NOTE, "draft.title": NOTE}, text),
            "default": ({"title": "$:/DefaultTiddlers"}, f"[[{draft}]]"),
            # The plain editor: the one with a toolbar sits in a frame of its own.
            "toolbar": ({"title": "$:/config/TextEditor/EnableToolbar"}, "no"),
            "animation": ({"title": "$:/config/AnimationDuration"}, "0"),
            "harness": ({"title": "$:/bench/harness", "tags": "$:/tags/RawMarkup"},
                        f"<script>{script(harness_origin, run)}</script>"),
        }
        os.makedirs(os.path.join(wiki, "tiddlers"), exist_ok=True)
        for name, (fields, body) in tiddlers.items():
            with open(os.path.join(wiki, "tiddlers", f"bench-{name}.tid"), "w") as f:
                f.write(tid(fields, body))
        self.log = os.path.join(workdir, "notes-app.log")
        with open(self.log, "wb") as logf:
            self.server = subprocess.Popen([program, wiki, "--listen", "host=127.0.0.1", "port=0"], env=env,
                                           stdin=subprocess.DEVNULL, stdout=logf, stderr=subprocess.STDOUT,
                                           start_new_session=True)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.server.poll() is None:
            with open(self.log, "rb") as f:
                found = LISTENING.search(f.read())
            if found:
                self.url = f"http://127.0.0.1:{int(found.group(1))}/"
                return
            time.sleep(0.1)
        self.stop()
        raise RuntimeError(f"the notes application did not listen within {timeout} s")

    def stop(self):
        if self.server.poll() is None:
            self.server.terminate()
            try:
                self.server.wait(5)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()
