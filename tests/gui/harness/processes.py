"""The program's process tree as /proc shows it: the engine's processes are its descendants."""

import os

WEB_PROCESS = b"WebKitWebProcess"


def descendants(pid):
    """Every living descendant of `pid`, parents before their children."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(parent, []).append(int(entry))
    found, queue = [], [pid]
    while queue:
        for child in children.get(queue.pop(), []):
            found.append(child)
            queue.append(child)
    return found


def alive(pid):
    """True while `pid` runs: neither gone nor a zombie waiting for its parent."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (OSError, IndexError):
        return False


def program(pid):
    """The file name of the program `pid` runs, as its first argument gives it, or None."""
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return os.path.basename(f.read().split(b"\0", 1)[0])
    except OSError:
        return None


def web_processes(pid):
    """The engine's web processes among the descendants of `pid`."""
    return [child for child in descendants(pid) if program(child) == WEB_PROCESS]


def resident_mib(pid):
    """The resident size of `pid` in MiB, or None once it has gone."""
    try:
        with open(f"/proc/{pid}/statm") as f:
            return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE") / 2**20
    except (OSError, IndexError, ValueError):
        return None
