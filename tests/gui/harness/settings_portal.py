"""A stand-in for the desktop's settings portal (org.freedesktop.portal.Settings) on the case's
session bus, publishing org.freedesktop.appearance color-scheme. Run by SettingsPortal; it says
"ready" once it owns the portal's name, and takes new values, one per line, on its standard input,
answering "changed" once it has emitted SettingChanged."""

import subprocess
import sys

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
INTERFACE = "org.freedesktop.portal.Settings"
APPEARANCE = "org.freedesktop.appearance"
COLOR_SCHEME = "color-scheme"
# 0 no preference, 1 prefer dark, 2 prefer light.
DARK, LIGHT = 1, 2
# Debian's python3-gi serves Debian's interpreter, which need not be the one running the case.
DEBIAN_PYTHON = "/usr/bin/python3"

INTROSPECTION = f"""<node>
  <interface name="{INTERFACE}">
    <method name="ReadAll">
      <arg type="as" name="namespaces" direction="in"/>
      <arg type="a{{sa{{sv}}}}" name="value" direction="out"/>
    </method>
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>"""


class SettingsPortal:
    """The stand-in as the case sees it. With `answers` False it owns the name but never
    answers, as the portal of a desktop that hangs."""

    DARK, LIGHT = DARK, LIGHT

    def __init__(self, env, color_scheme, answers=True):
        self.process = subprocess.Popen(
            [DEBIAN_PYTHON, __file__, str(color_scheme), "answers" if answers else "silent"],
            env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
            start_new_session=True)
        if self.process.stdout.readline().strip() != "ready":
            raise RuntimeError("the stand-in settings portal did not start")

    def set_color_scheme(self, color_scheme):
        self.process.stdin.write(f"{color_scheme}\n")
        self.process.stdin.flush()
        if self.process.stdout.readline().strip() != "changed":
            raise RuntimeError("the stand-in settings portal did not emit SettingChanged")


def _serve(color_scheme, answers):
    from gi.repository import Gio, GLib

    state = {"color_scheme": color_scheme, "connection": None, "unanswered": []}
    node = Gio.DBusNodeInfo.new_for_xml(INTROSPECTION)

    def value():
        return GLib.Variant("u", state["color_scheme"])

    def wanted(namespaces):
        # An empty list asks for everything; an entry may end in "*".
        return not namespaces or any(
            APPEARANCE.startswith(n[:-1]) if n.endswith("*") else n == APPEARANCE
            for n in namespaces)

    def method_call(connection, sender, path, interface, method, parameters, invocation):
        if not answers:
            state["unanswered"].append(invocation)
            return
        if method == "ReadAll":
            found = {APPEARANCE: {COLOR_SCHEME: value()}} if wanted(parameters[0]) else {}
            invocation.return_value(GLib.Variant("(a{sa{sv}})", (found,)))
        elif method == "Read" and tuple(parameters) == (APPEARANCE, COLOR_SCHEME):
            # Version 1 of the interface wraps the value in a second variant.
            invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", value()),)))
        else:
            invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound",
                                         "Requested setting not found")

    def get_property(connection, sender, path, interface, name):
        return GLib.Variant("u", 1)

    def bus_acquired(connection, name):
        state["connection"] = connection
        connection.register_object(PATH, node.interfaces[0], method_call, get_property, None)

    def name_acquired(connection, name):
        print("ready", flush=True)

    def line_in(channel, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        state["color_scheme"] = int(line)
        state["connection"].emit_signal(
            None, PATH, INTERFACE, "SettingChanged",
            GLib.Variant("(ssv)", (APPEARANCE, COLOR_SCHEME, value())))
        state["connection"].flush_sync(None)
        print("changed", flush=True)
        return True

    Gio.bus_own_name(Gio.BusType.SESSION, NAME, Gio.BusNameOwnerFlags.NONE, bus_acquired,
                     name_acquired, lambda connection, name: loop.quit())
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.IN | GLib.IOCondition.HUP, line_in)
    loop = GLib.MainLoop()
    loop.run()


if __name__ == "__main__":
    _serve(int(sys.argv[1]), sys.argv[2] == "answers")
