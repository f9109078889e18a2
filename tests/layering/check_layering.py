#!/usr/bin/env python3
"""Checks the layering of the source tree.

- Toolkit headers (GTK, GDK, GLib, GIO, WebKitGTK and what they bring; AppKit,
  Foundation, Cocoa and WebKit in any case) are included only by a backend,
  src/platform/<backend>/, its own tests and benchmarks, tests/<backend>/ and
  benchmarks/<backend>/, and the floor programs the whole program is measured
  against.
- Nothing in src/ outside a backend includes a backend's header.
- The folders of src/ stand in the order of LAYERS: a quoted include reaches
  only a folder of a lower layer. A backend counts as part of src/platform/,
  whose headers it implements.
- A backend with rooms (BACKEND_ROOMS) keeps every source in one of them, and
  a room includes only its own headers and those of a lower room.

Prints every violation with its file and line and exits 1; --map prints the
layers, the rooms and the folder-level include map instead.
"""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*(?:include|import)\s*([<"])([^>"]+)[>"]')
# Compared in lower case: WebKitGTK's <webkit/…> and Apple's <WebKit/…> alike.
TOOLKIT_PREFIXES = ("gtk/", "gdk/", "gsk/", "gio/", "glib/", "gobject/", "webkit/", "webkit2/",
                    "jsc/", "libsoup/", "pango/", "cairo/", "appkit/", "foundation/", "cocoa/")
TOOLKIT_HEADERS = {"glib.h", "glib-object.h", "gio.h", "gmodule.h", "cairo.h", "graphene.h"}
SOURCE_SUFFIXES = {".c", ".cc", ".cpp", ".h", ".hpp", ".mm", ".m"}
# Bare toolkit windows the whole program is measured against (benchmarks/wrapbench.sh).
FLOOR_PROGRAMS = {"benchmarks/wrapbench/floor-shell.cpp",
                  "benchmarks/wrapbench/floor-shell-gtk3.cpp"}

# The folders of src/, lowest first. Folders of one layer know nothing of each other.
LAYERS = (
    ("text", "log"),  # small text jobs written once; the diagnostic lines
    # Small libraries and the Parts' models.
    ("url", "semver", "process", "storage", "shell", "download", "command_line"),
    ("permissions",),  # the user's answers per site, kept in the website data
    ("config", "platform"),  # the configuration document; the contract and its backends
    ("window",),  # the main window's policy over the platform's window
    ("web",),  # the web view, the page messages and the browser launcher
    ("package", "app"),  # the programs: product files, and the application itself
)
RANK = {folder: rank for rank, layer in enumerate(LAYERS) for folder in layer}

# The sub-folders of a backend, lowest first, in layers as LAYERS.
BACKEND_ROOMS = {
    "gtk": (
        ("glib",),  # GObject pointers, signal connections, C callbacks, queues
        ("app", "keys", "desktop"),  # the process's desktop settings; keys; notices and downloads
        ("window",),  # the event loop, its application menu and the native window
        ("web_view",),  # the web engine and the web view
    ),
}


def is_toolkit(header):
    header = header.lower()
    return header in TOOLKIT_HEADERS or header.startswith(TOOLKIT_PREFIXES)


def sources(folder):
    if not folder.is_dir():
        return []
    return sorted(p for p in folder.rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file())


def includes(path):
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1) == "<", match.group(2)


def backends(src):
    platform = src / "platform"
    return {p.name for p in platform.iterdir() if p.is_dir()} if platform.is_dir() else set()


def backend_of(relative):
    """The backend a path under src/ belongs to, or None for portable code."""
    parts = relative.parts
    return parts[1] if len(parts) > 2 and parts[0] == "platform" else None


def top_folders(src):
    return {p.relative_to(src).parts[0] for p in sources(src) if p.parent != src}


def folder_graph(src):
    folders = {p.parent.relative_to(src).as_posix() for p in sources(src)}
    graph = {folder: set() for folder in folders}
    for path in sources(src):
        here = path.parent.relative_to(src).as_posix()
        for _, angled, header in includes(path):
            target = pathlib.PurePosixPath(header).parent.as_posix()
            if not angled and target in folders and target != here:
                graph[here].add(target)
    return graph


def toolkit_violations(root, known_backends):
    for path in sources(root / "src") + sources(root / "tests") + sources(root / "benchmarks"):
        relative = path.relative_to(root)
        if relative.as_posix() in FLOOR_PROGRAMS:
            continue
        if relative.parts[0] == "src":
            own_backend = backend_of(path.relative_to(root / "src"))
        else:
            own_backend = relative.parts[1] if relative.parts[1] in known_backends else None
        for number, angled, header in includes(path):
            where = f"{relative}:{number}"
            if angled and is_toolkit(header) and own_backend is None:
                yield f"{where}: toolkit header <{header}> outside a backend, its tests and benchmarks"
            parts = pathlib.PurePosixPath(header).parts
            if (relative.parts[0] == "src" and not angled and len(parts) > 2 and
                    parts[0] == "platform" and parts[1] in known_backends and
                    parts[1] != own_backend):
                yield f"{where}: backend header \"{header}\" included from outside its backend"


def order_violations(src):
    folders = top_folders(src)
    for folder in sorted(folders - RANK.keys()):
        yield f"src/{folder}/ stands in no layer of the check's LAYERS"
    for path in sources(src):
        relative = path.relative_to(src)
        here = relative.parts[0]
        if here not in RANK:
            continue
        for number, angled, header in includes(path):
            target = pathlib.PurePosixPath(header).parts[0]
            if angled or target == here or target not in folders or target not in RANK:
                continue
            if RANK[target] >= RANK[here]:
                yield (f"src/{relative.as_posix()}:{number}: \"{header}\": src/{here}/ includes "
                       f"src/{target}/, which is not in a lower layer")


def room_violations(src, backend, rooms):
    folder = src / "platform" / backend
    room_rank = {room: rank for rank, layer in enumerate(rooms) for room in layer}
    strays = set()
    for path in sources(folder):
        relative = f"src/{path.relative_to(src).as_posix()}"
        parts = path.relative_to(folder).parts
        here = parts[0] if len(parts) > 1 else None
        if here is None:
            yield f"{relative}: stands in no room of {backend}/"
            continue
        if here not in room_rank:
            strays.add(here)
            continue
        for number, angled, header in includes(path):
            target = pathlib.PurePosixPath(header).parts
            if angled or target[:2] != ("platform", backend):
                continue
            room = target[2] if len(target) > 3 else None
            where = f"{relative}:{number}: \"{header}\""
            if room not in room_rank:
                yield f"{where}: in no room of {backend}/"
            elif room != here and room_rank[room] >= room_rank[here]:
                yield (f"{where}: {backend}/{here}/ includes {backend}/{room}/, which is not in a "
                       f"lower room")
    for stray in sorted(strays):
        yield f"src/platform/{backend}/{stray}/ is no room of the check's BACKEND_ROOMS"


def violations(root):
    src = root / "src"
    yield from toolkit_violations(root, backends(src))
    yield from order_violations(src)
    for backend, rooms in BACKEND_ROOMS.items():
        yield from room_violations(src, backend, rooms)


def print_map(src):
    for rank, layer in enumerate(LAYERS):
        print(f"layer {rank}: {', '.join(layer)}")
    for backend, rooms in BACKEND_ROOMS.items():
        for rank, layer in enumerate(rooms):
            print(f"{backend} room {rank}: {', '.join(layer)}")
    for folder, targets in sorted(folder_graph(src).items()):
        print(f"{folder} -> {', '.join(sorted(targets)) or '(nothing)'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", type=pathlib.Path, help="the project's root folder")
    parser.add_argument("--map", action="store_true",
                        help="print the layers, the rooms and the folder-level include map")
    args = parser.parse_args()
    if args.map:
        print_map(args.root / "src")
        return 0
    found = list(violations(args.root))
    for violation in found:
        print(violation)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
