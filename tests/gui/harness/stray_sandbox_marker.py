"""A stray /.flatpak-info makes GTK and WebKitGTK believe they run inside Flatpak: GTK turns
to portals and leaves _NET_WM_PID off its windows, and WebKitGTK drops its web-process sandbox.
Nothing a case saw then would tell how the program behaves on a desktop, so a case runs in a
private mount namespace (bubblewrap) whose root holds everything but that file."""

import os
import shutil

MARKER = "/.flatpak-info"
HIDDEN = "QUILLMERE_TESTS_MARKER_HIDDEN"


def marker_present():
    return os.path.exists(MARKER)


def command_without_marker(argv):
    """`argv` wrapped so that it runs with the marker hidden, or None without bubblewrap."""
    bwrap = shutil.which("bwrap")
    if bwrap is None or os.environ.get(HIDDEN):
        return None
    wrapped = [bwrap, "--die-with-parent", "--tmpfs", "/"]
    for name in sorted(os.listdir("/")):
        path = "/" + name
        if path == MARKER:
            continue
        if os.path.islink(path):
            wrapped += ["--symlink", os.readlink(path), path]
        elif path == "/proc":
            wrapped += ["--proc", "/proc"]
        else:
            wrapped += ["--dev-bind", path, path]
    return wrapped + ["--setenv", HIDDEN, "1", "--chdir", os.getcwd(), "--", *argv]
