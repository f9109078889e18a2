#!/usr/bin/env python3
"""Checks the layering of the source tree.

- Toolkit headers (GTK, GDK, GLib, GIO, WebKitGTK and what they bring) are
  included only by a backend, src/platform/<backend>/, and its own tests,
  tests/<backend>/.
- Nothing in src/ outside a backend includes a backend's header.
- The folders of src/, taken as nodes with an edge for every quoted include,
  form no cycle. A backend counts as part of src/platform/, whose headers it
  implements.

Prints every violation with its file and line and exits 1; --map prints the
folder-level include map instead.
"""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
TOOLKIT_PREFIXES = ("gtk/", "gdk/", "gsk/", "gio/", "glib/", "gobject/", "webkit/", "jsc/",
                    "libsoup/", "pango/", "cairo/")
TOOLKIT_HEADERS = {"glib.h", "glib-object.h", "gio.h", "gmodule.h", "cairo.h", "graphene.h"}
SOURCE_SUFFIXES = {".c", ".cc", ".cpp", ".h", ".hpp", ".mm", ".m"}


def is_toolkit(header):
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


def with_backends_in_platform(graph):
    merged = {}
    for folder, targets in graph.items():
        node = "platform" if folder.startswith("platform/") else folder
        merged.setdefault(node, set()).update(
            "platform" if target.startswith("platform/") else target for target in targets)
        merged[node].discard(node)
    return merged


def cycles(graph):
    """One cycle per strongly connected component with more than one folder."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(graph[node]):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def violations(root):
    src = root / "src"
    known_backends = backends(src)
    for path in sources(src) + sources(root / "tests"):
        relative = path.relative_to(root)
        in_src = relative.parts[0] == "src"
        if in_src:
            own_backend = backend_of(path.relative_to(src))
        else:
            own_backend = relative.parts[1] if relative.parts[1] in known_backends else None
        for number, angled, header in includes(path):
            where = f"{relative}:{number}"
            if angled and is_toolkit(header) and own_backend is None:
                yield f"{where}: toolkit header <{header}> outside a backend and its tests"
            parts = pathlib.PurePosixPath(header).parts
            if (in_src and not angled and len(parts) > 2 and parts[0] == "platform" and
                    parts[1] in known_backends and parts[1] != own_backend):
                yield f"{where}: backend header \"{header}\" included from outside its backend"
    for component in cycles(with_backends_in_platform(folder_graph(src))):
        yield "folder-level include cycle among src/" + ", src/".join(component)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", type=pathlib.Path, help="the project's root folder")
    parser.add_argument("--map", action="store_true", help="print the folder-level include map")
    args = parser.parse_args()
    if args.map:
        for folder, targets in sorted(folder_graph(args.root / "src").items()):
            print(f"{folder} -> {', '.join(sorted(targets)) or '(nothing)'}")
        return 0
    found = list(violations(args.root))
    for violation in found:
        print(violation)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
