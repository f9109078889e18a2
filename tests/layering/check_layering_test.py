#!/usr/bin/env python3
"""The layering check on small trees: each breaks one rule, or none."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).with_name("check_layering.py")

# Every tree starts from this one, which keeps the rules.
CLEAN = {
    "src/shell/menu.hpp": "#include <string>\n",
    "src/platform/event_loop.hpp": '#include "shell/menu.hpp"\n',
    "src/platform/gtk/event_loop.cpp": '#include <gtk/gtk.h>\n#include "platform/event_loop.hpp"\n',
    "src/platform/gtk/gobject_ptr.hpp": "#include <glib-object.h>\n",
    "src/app/main.cpp": '#include "platform/event_loop.hpp"\n',
    "tests/shell/accelerator_test.cpp": '#include "platform/gtk/gobject_ptr.hpp"\n',
}

CASES = [
    ("the clean tree", {}, None),
    ("a toolkit header in app", {"src/app/startup.cpp": "#include <gtk/gtk.h>\n"},
     "src/app/startup.cpp:1: toolkit header <gtk/gtk.h>"),
    ("GLib in a portable header", {"src/platform/main_queue.hpp": "  #  include <glib.h>\n"},
     "src/platform/main_queue.hpp:1: toolkit header <glib.h>"),
    ("the web engine in a test", {"tests/web/view_test.cpp": "#include <webkit/webkit.h>\n"},
     "tests/web/view_test.cpp:1: toolkit header <webkit/webkit.h>"),
    ("a backend's own test", {"tests/gtk/signal_test.cpp": "#include <gio/gio.h>\n"}, None),
    ("a backend header in portable code",
     {"src/web/web_view.cpp": '#include "platform/gtk/gobject_ptr.hpp"\n'},
     'src/web/web_view.cpp:1: backend header "platform/gtk/gobject_ptr.hpp"'),
    ("a backend header in a contract header",
     {"src/platform/web_view.hpp": '#include "platform/gtk/gobject_ptr.hpp"\n'},
     'src/platform/web_view.hpp:1: backend header'),
    ("one backend's header in another", {
        "src/platform/cocoa/loop.mm": '#include "platform/gtk/gobject_ptr.hpp"\n',
    }, 'src/platform/cocoa/loop.mm:1: backend header'),
    ("a folder cycle", {"src/shell/menu.hpp": '#include "app/startup.hpp"\n',
                        "src/app/startup.hpp": '#include "shell/menu.hpp"\n'},
     "folder-level include cycle among src/app, src/platform, src/shell"),
    ("a cycle through a backend", {"src/web/web_view.hpp": '#include "platform/event_loop.hpp"\n',
                                   "src/platform/gtk/web_view.cpp": '#include "web/web_view.hpp"\n'},
     "folder-level include cycle among src/platform, src/web"),
]


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in {**CLEAN, **files}.items():
            path = pathlib.Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return result.returncode, result.stdout


class CheckLayering(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name):
                code, output = run_check(files)
                if expected is None:
                    self.assertEqual((code, output), (0, ""))
                else:
                    self.assertEqual(code, 1, output)
                    self.assertIn(expected, output)
                    self.assertEqual(len(output.splitlines()), 1, output)


if __name__ == "__main__":
    unittest.main()
