#!/usr/bin/env python3
"""The outside-path check on small trees: each line either refers outside or not."""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).with_name("check_paths.py")
# Spelt in two pieces so that this file holds no reference of its own.
BESIDE = "../" "shared"

FLAGGED = [
    ("the shared folder beside the checkout", f'data = "{BESIDE}/testdata/url"', BESIDE),
    ("a build machine's work folder", "cd /work/main && make", "/work"),
    ("root's home", "HOME=/root ./run", "/root"),
    ("a user's home", "see /home/alice/notes.txt", "/home/alice"),
    ("a home on macOS", "open /Users/bob/Desktop", "/Users/bob"),
    ("a named folder in /tmp", "git clone . /tmp/standalone-check", "/tmp/standalone-check"),
    ("a named file in /var/tmp", "log=/var/tmp/run.log", "/var/tmp/run.log"),
    ("a quoted path", 'QUILLMERE_SOURCE_DIR "/work/wt/repo"', "/work"),
]

FINE = [
    ("system programs and devices", "exec /usr/bin/python3 </dev/null >/proc/self/fd/1"),
    ("configuration and optional software", "/etc/os-release /opt/quillmere install test"),
    ("bare /tmp", "<listen>unix:tmpdir=/tmp</listen> TMPDIR=/tmp"),
    ("the X server's sockets and locks", 'f"/tmp/.X{n}-lock" /tmp/.X11-unix/X0 /tmp/.X0-lock'),
    ("a relative path", "src/root/main.cpp tests/work/x ./work/y"),
    ("a URL's path", "https://example.com/work/home/alice file:///home/me/notes.html"),
    ("folders named alike", "/rootfs /workspace /home /Users"),
    ("a shared folder of our own", f"src/shared/menu.hpp {BESIDE}_state"),
]


# A test run from inside git (a hook, `git rebase --exec`) inherits GIT_DIR and
# the like, which would point `git init` at the project's own repository.
CLEAN_ENV = {key: value for key, value in os.environ.items() if not key.startswith("GIT_")}


def run_check(files, git=False):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        if git:
            subprocess.run(["git", "init", "-q", root], check=True, env=CLEAN_ENV)
        result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True,
                                env=CLEAN_ENV)
        return result.returncode, result.stdout


class CheckPaths(unittest.TestCase):
    def test_references_outside_are_flagged_with_file_and_line(self):
        for name, line, reference in FLAGGED:
            with self.subTest(name):
                code, output = run_check({"scripts/tool.sh": f"#!/bin/sh\n{line}\n"})
                self.assertEqual(code, 1, output)
                self.assertEqual(output, f"scripts/tool.sh:2: refers to {reference}, outside the tree\n")

    def test_paths_every_machine_has_pass(self):
        for name, line in FINE:
            with self.subTest(name):
                self.assertEqual(run_check({"README.md": line + "\n"}), (0, ""))

    def test_what_is_not_ours_to_change_is_left_out(self):
        planted = f"/work/x {BESIDE}/y\n"
        self.assertEqual(run_check({
            "tests/data/url/cases.json": planted,     # upstream conformance data
            "build/CMakeCache.txt": planted,          # a build tree
            "src/assets/icon.png": "\0" + planted,    # binary
        }), (0, ""))

    def test_a_git_checkout_is_read_through_git(self):
        # New files count before they are committed; ignored ones never do.
        code, output = run_check({".gitignore": "/out/\n", "out/log.txt": "/root/x\n",
                                  "new.txt": "/root/x\n"}, git=True)
        self.assertEqual((code, output), (1, "new.txt:1: refers to /root, outside the tree\n"))


if __name__ == "__main__":
    unittest.main()
