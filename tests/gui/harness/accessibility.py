"""The accessibility bus of a case, and the trees a screen reader reads from it.

`AccessibilityBus` starts at-spi-bus-launcher on the case's session bus; it starts the
accessibility bus and, on demand, the registry. Run as a program by Debian's interpreter (which
has python3-pyatspi and python3-gi), this file prints the trees as JSON: the application named on
its command line, walked from the desktop as pyatspi sees it, and the trees the web engine's
processes publish on the accessibility bus under their own names (WebKitGTK keeps a page's
accessible objects in its web process and roots them under /org/a11y/webkit/accessible)."""

import json
import sys
import time

# Debian's python3-pyatspi and python3-gi serve Debian's interpreter.
DEBIAN_PYTHON = "/usr/bin/python3"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
WEB_ROOTS = "/org/a11y/webkit/accessible"
MENU_ITEMS = ("menu item", "check menu item", "radio menu item")
# GTK and the web engine talk to the accessibility bus only when nothing says not to.
PROGRAM_ENV = {"GTK_A11Y": None, "NO_AT_BRIDGE": None}


class AccessibilityBus:
    def __init__(self, session):
        self._session = session
        session._spawn([BUS_LAUNCHER, "--launch-immediately"])
        session._wait_ready(BUS_LAUNCHER.rsplit("/", 1)[1], self._owned)

    def _owned(self):
        out = self._session._run(
            ["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
             "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner",
             "org.a11y.Bus"], check=False)
        return "true" in out

    def trees(self, application, pages=True):
        """{"application": [node...], "pages": [[node...]...], "toolkit": version}, each node a
        dict of depth, role, name, text (for objects with text) and extents in the window, in
        document order; the pages' nodes also with their text's attributes (such as language and
        direction). "toolkit" is the version the application's toolkit tells ("4.18.6"), empty
        before it is on the bus. Without `pages` the pages' trees are left out, those of the web
        processes and, from GTK 4.14 on, the one under the window's web view, which saves asking
        the engine for them."""
        out = self._session._run([DEBIAN_PYTHON, __file__, application,
                                  *(["pages"] if pages else [])])
        return json.loads(out)


def _role_name(number):
    """A role's name by what it is, whichever libatspi names it: role numbers are fixed, but
    libatspi 2.52 renamed some roles (43 was "push button" before, "button" since)."""
    from gi.repository import Atspi

    role = Atspi.Role(number)
    return "button" if role == Atspi.Role.PUSH_BUTTON else Atspi.role_get_name(role)


def toolkit_at_least(version, major, minor):
    """Whether a toolkit version such as "4.18.6" is `major`.`minor` or newer."""
    parts = [int(p) for p in version.split(".")[:2] if p.isdigit()]
    return len(parts) == 2 and tuple(parts) >= (major, minor)


def flat(nodes):
    """(role, name, text) of every node."""
    return [(n["role"], n["name"], n["text"]) for n in nodes]


# --- run by Debian's interpreter ---------------------------------------------------------------

def _application_tree(name, pages):
    import pyatspi

    desktop = pyatspi.Registry.getDesktop(0)
    found = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
    application = next((a for a in found if a is not None and a.name == name), None)
    nodes = []
    toolkit = application.get_toolkit_version() if application is not None else ""
    own_process = application.get_process_id() if application is not None else None

    def labels_of(node, role):
        """What a screen reader reads for a menu item that GTK 4.18 leaves unnamed: the text
        of the labels it is labelled by, which stay out of the tree."""
        if role not in MENU_ITEMS:
            return ""
        texts = []
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                for i in range(relation.getNTargets()):
                    texts.append(relation.getTarget(i).queryText().getText(0, -1))
        return " ".join(texts)

    def walk(node, depth, corner):
        text, extents = "", None
        try:
            text = node.queryText().getText(0, -1)
        except NotImplementedError:
            pass
        try:
            box = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
            extents = [box.x, box.y, box.width, box.height]
        except NotImplementedError:
            pass
        # Boxes from the corner of the window's frame, as its X window has them: GTK 4.8 puts
        # the frame there, GTK 4.18 a few pixels inside it (the frame at -5, -5).
        if depth == 1 and extents:
            corner = extents[:2]
        if extents:
            extents = [extents[0] - corner[0], extents[1] - corner[1], *extents[2:]]
        role = _role_name(node.getRole())
        nodes.append({"depth": depth, "role": role, "name": node.name or labels_of(node, role),
                      "text": text, "extents": extents})
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            # From GTK 4.14 on, the page's tree hangs under the web view, served by the web
            # process, which answers nothing while a page's alert waits.
            if child is not None and (pages or child.get_process_id() == own_process):
                walk(child, depth + 1, corner)

    if application is not None:
        walk(application, 0, (0, 0))
    return nodes, toolkit


def _application_tree_read_whole(name, pages, attempts=3):
    """The application's tree, read again from the start when a node did not answer in time
    (the page's, in the web process, on a busy machine) or went while being read."""
    from gi.repository import GLib

    for attempt in range(attempts):
        try:
            return _application_tree(name, pages)
        except GLib.Error:
            if attempt == attempts - 1:
                raise
            time.sleep(0.5)


def _page_trees():
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, Gio, GLib

    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), 0, 5000).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)

    def call(name, path, interface, method, args=None, reply="(v)"):
        return bus.call_sync(name, path, interface, method, args, GLib.VariantType(reply), 0,
                             5000).unpack()

    def child_nodes(name, path):
        try:
            xml = call(name, path, "org.freedesktop.DBus.Introspectable", "Introspect",
                       reply="(s)")[0]
        except GLib.Error:
            return []
        return [node.path for node in Gio.DBusNodeInfo.new_for_xml(xml).nodes]

    def walk(name, path, depth, nodes):
        accessible = "org.a11y.atspi.Accessible"
        # The engine answers GetRoleName with nothing; its role number is the standard one.
        role = _role_name(call(name, path, accessible, "GetRole", reply="(u)")[0])
        label = call(name, path, "org.freedesktop.DBus.Properties", "Get",
                     GLib.Variant("(ss)", (accessible, "Name")))[0]
        try:
            text = call(name, path, "org.a11y.atspi.Text", "GetText",
                        GLib.Variant("(ii)", (0, -1)), reply="(s)")[0]
            # The language and direction a screen reader reads the text in, among others.
            attributes = call(name, path, "org.a11y.atspi.Text", "GetDefaultAttributes",
                              reply="(a{ss})")[0]
        except GLib.Error:
            text, attributes = "", {}
        try:
            extents = list(call(name, path, "org.a11y.atspi.Component", "GetExtents",
                                GLib.Variant("(u)", (int(Atspi.CoordType.WINDOW),)),
                                reply="((iiii))")[0])
        except GLib.Error:
            extents = None
        nodes.append({"depth": depth, "role": role, "name": label, "text": text,
                      "attributes": attributes, "extents": extents})
        for child_name, child_path in call(name, path, accessible, "GetChildren",
                                           reply="(a(so))")[0]:
            walk(child_name, child_path, depth + 1, nodes)

    trees = []
    names = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                 "ListNames", reply="(as)")[0]
    # Not this connection: it cannot answer itself while it waits.
    for name in names:
        if not name.startswith(":") or name == bus.get_unique_name():
            continue
        for root in child_nodes(name, WEB_ROOTS):
            nodes = []
            walk(name, f"{WEB_ROOTS}/{root}", 0, nodes)
            trees.append(nodes)
    return trees


if __name__ == "__main__":
    with_pages = sys.argv[2:] == ["pages"]
    application_nodes, toolkit_version = _application_tree_read_whole(sys.argv[1], with_pages)
    print(json.dumps({"application": application_nodes, "toolkit": toolkit_version,
                      "pages": _page_trees() if with_pages else []}))
