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
    "src/platform/gtk/window/event_loop.cpp":
        '#include <gtk/gtk.h>\n#include "platform/event_loop.hpp"\n'
        '#include "platform/gtk/glib/gobject_ptr.hpp"\n#include "platform/gtk/keys/keys.hpp"\n',
    "src/platform/gtk/glib/gobject_ptr.hpp": "#include <glib-object.h>\n",
    "src/platform/gtk/keys/keys.hpp": '#include "platform/gtk/glib/gobject_ptr.hpp"\n',
    "src/platform/gtk/desktop/downloads.hpp": "",
    "src/app/main.cpp": '#include "platform/event_loop.hpp"\n',
    "tests/shell/accelerator_test.cpp": '#include "platform/gtk/glib/gobject_ptr.hpp"\n',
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
     {"src/web/web_view.cpp": '#include "platform/gtk/glib/gobject_ptr.hpp"\n'},
     'src/web/web_view.cpp:1: backend header "platform/gtk/glib/gobject_ptr.hpp"'),
    ("a backend header in a contract header",
     {"src/platform/web_view.hpp": '#include "platform/gtk/glib/gobject_ptr.hpp"\n'},
     'src/platform/web_view.hpp:1: backend header'),
    ("one backend's header in another", {
        "src/platform/cocoa/loop.mm": '#include "platform/gtk/glib/gobject_ptr.hpp"\n',
    }, 'src/platform/cocoa/loop.mm:1: backend header'),
    ("AppKit in the web layer", {"src/web/web_view.mm": "#import <AppKit/AppKit.h>\n"},
     "src/web/web_view.mm:1: toolkit header <AppKit/AppKit.h>"),
    ("Apple's WebKit in the web layer", {"src/web/web_view.cpp": "#include <WebKit/WebKit.h>\n"},
     "src/web/web_view.cpp:1: toolkit header <WebKit/WebKit.h>"),
    ("Foundation in a test", {"tests/web/view_test.mm": "#import <Foundation/Foundation.h>\n"},
     "tests/web/view_test.mm:1: toolkit header <Foundation/Foundation.h>"),
    ("Cocoa in the shell", {"src/shell/menu.hpp": "#include <Cocoa/Cocoa.h>\n"},
     "src/shell/menu.hpp:1: toolkit header <Cocoa/Cocoa.h>"),
    ("a macOS backend", {"src/platform/cocoa/window.mm": "#import <AppKit/AppKit.h>\n"}, None),
    ("a floor program", {"benchmarks/wrapbench/floor-shell.cpp": "#include <gtk/gtk.h>\n"}, None),
    ("a backend's own benchmark",
     {"benchmarks/gtk/startup/marks.cpp": "#include <webkit/webkit.h>\n"}, None),
    ("the toolkit in a portable benchmark",
     {"benchmarks/url/url_benchmark.cpp": "#include <glib.h>\n"},
     "benchmarks/url/url_benchmark.cpp:1: toolkit header <glib.h>"),
    ("the toolkit beside the floor programs",
     {"benchmarks/wrapbench/helper.cpp": "#include <gtk/gtk.h>\n"},
     "benchmarks/wrapbench/helper.cpp:1: toolkit header <gtk/gtk.h>"),
    ("a lower folder includes a higher one",
     {"src/shell/menu.hpp": '#include "app/startup.hpp"\n', "src/app/startup.hpp": ""},
     'src/shell/menu.hpp:1: "app/startup.hpp": src/shell/ includes src/app/'),
    ("a folder includes one of its own layer",
     {"src/config/parse_config.cpp": '#include "platform/event_loop.hpp"\n'},
     'src/config/parse_config.cpp:1: "platform/event_loop.hpp": src/config/ includes src/platform/'),
    ("a backend includes a higher folder",
     {"src/web/web_view.hpp": '#include "platform/event_loop.hpp"\n',
      "src/platform/gtk/web_view/web_view.cpp": '#include "web/web_view.hpp"\n'},
     'src/platform/gtk/web_view/web_view.cpp:1: "web/web_view.hpp": src/platform/ includes '
     'src/web/'),
    ("a higher room includes the lower ones",
     {"src/platform/gtk/web_view/web_view.cpp": '#include "platform/gtk/window/event_loop.hpp"\n'
                                                '#include "platform/gtk/keys/keys.hpp"\n'},
     None),
    ("a lower room includes a higher one",
     {"src/platform/gtk/glib/gobject_ptr.hpp": '#include "platform/gtk/window/window.hpp"\n'},
     'src/platform/gtk/glib/gobject_ptr.hpp:1: "platform/gtk/window/window.hpp": '
     'gtk/glib/ includes gtk/window/, which is not in a lower room'),
    ("a room includes one of its own layer",
     {"src/platform/gtk/desktop/downloads.hpp": '#include "platform/gtk/keys/keys.hpp"\n'},
     'src/platform/gtk/desktop/downloads.hpp:1: "platform/gtk/keys/keys.hpp": '
     'gtk/desktop/ includes gtk/keys/'),
    ("a file beside the rooms", {"src/platform/gtk/compat.hpp": "#include <gtk/gtk.h>\n"},
     "src/platform/gtk/compat.hpp: stands in no room of gtk/"),
    ("a header beside the rooms included",
     {"src/platform/gtk/keys/keys.hpp": '#include "platform/gtk/compat.hpp"\n'},
     'src/platform/gtk/keys/keys.hpp:1: "platform/gtk/compat.hpp": in no room of gtk/'),
    ("a folder that is no room",
     {"src/platform/gtk/extras/a.cpp": "", "src/platform/gtk/extras/b.cpp": ""},
     "src/platform/gtk/extras/ is no room"),
    ("a backend without rooms",
     {"src/platform/headless/loop.cpp": '#include "platform/event_loop.hpp"\n'}, None),
    ("a folder in no layer", {"src/extras/tool.cpp": '#include "shell/menu.hpp"\n'},
     "src/extras/ stands in no layer"),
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
