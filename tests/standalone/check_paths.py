#!/usr/bin/env python3
"""Checks that no file of the tree refers to a place outside it.

A clone has nothing beside it and runs on another machine, so it flags:
- a folder named "shared" beside the checkout, where the project's shared
  material once sat;
- absolute paths that exist only on some build machine: /work and /root and
  anything under them, a user's home (/home/NAME, macOS's /Users/NAME), and a
  named file or folder in /tmp or /var/tmp.

System paths (/usr/bin, /dev/null, /proc, /etc, /opt, ...), bare /tmp and the
X server's own sockets and locks in it (/tmp/.X11-unix, /tmp/.X0-lock,
/tmp/.ICE-unix) are fine. A path is only taken where one starts: "/work"
inside "example.com/work" or "src/root" is not, and neither is the path of
a URL, "file:///home/me/notes.html" included: such URLs are inputs of the
tests of address handling, not places the tree reads.

Scans the files git knows (tracked, and new ones not ignored), or, when the
tree is no git checkout, every file outside build/ and hidden folders. It
skips binary files, the conformance cases in tests/data/ (upstream's own
bytes) and this check's own two files, which spell the patterns out.

Prints every reference with its file and line and exits 1.
"""
import os
import pathlib
import re
import subprocess
import sys

SHARED = re.compile(r"\.\./shared(?![\w.-])")
# Where a path starts: not inside a word, a relative path or a URL.
START = r"(?<![\w.~/-])"
NAME = r"[\w.{}$-]+"
MACHINE_PATH = re.compile(START + r"/(?:(?:work|root)(?![\w.-])"
                          r"|(?:home|Users)/" + NAME +
                          r"|(?:var/)?tmp/(?!\.X11-unix|\.X\d|\.X\{|\.ICE-unix)" + NAME + ")")
SKIPPED = ("tests/data/", "tests/standalone/")


def files(root):
    try:
        listed = subprocess.run(
            ["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
            capture_output=True, check=True).stdout.decode().split("\0")
    except (OSError, subprocess.CalledProcessError):
        listed = []
        for folder, subfolders, names in os.walk(root):
            # What .gitignore leaves out at the top: build trees and tool folders.
            subfolders[:] = [s for s in subfolders
                             if not s.startswith(".") and (folder != root or s != "build")]
            listed += [os.path.relpath(os.path.join(folder, name), root) for name in names]
    return sorted(name for name in listed
                  if name and not name.startswith(SKIPPED) and os.path.isfile(os.path.join(root, name)))


def references(path):
    data = path.read_bytes()
    if b"\0" in data[:8192]:
        return
    for number, line in enumerate(data.decode(errors="replace").splitlines(), 1):
        for pattern in (SHARED, MACHINE_PATH):
            for match in pattern.finditer(line):
                yield number, match.group(0)


def main(root):
    found = [f"{name}:{number}: refers to {text}, outside the tree"
             for name in files(root) for number, text in references(pathlib.Path(root, name))]
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
