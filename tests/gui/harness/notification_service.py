"""A stand-in for the desktop's notification service (org.freedesktop.Notifications, the Desktop
Notifications Specification 1.2) on the case's session bus. Run by NotificationService; it says
"ready" once it owns the name, writes one JSON line per call it receives, and takes "invoke ID KEY"
lines on its standard input, answering "invoked" once it has emitted ActionInvoked."""

import json
import subprocess
import sys
import threading

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
INTERFACE = NAME
# Debian's python3-gi serves Debian's interpreter, which need not be the one running the case.
DEBIAN_PYTHON = "/usr/bin/python3"

INTROSPECTION = f"""<node>
  <interface name="{INTERFACE}">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{{sv}}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
  </interface>
</node>"""


class NotificationService:
    """The stand-in as the case sees it: `calls` holds what it received, as dictionaries with
    "method" and, for Notify, "id", "replaces_id", "app_name", "summary", "body", "actions"
    (key, label pairs) and "hints" (their names, with string values kept)."""

    def __init__(self, env):
        self.process = subprocess.Popen([DEBIAN_PYTHON, __file__], env=env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                        start_new_session=True)
        if self.process.stdout.readline().strip() != "ready":
            raise RuntimeError("the stand-in notification service did not start")
        self.calls = []
        self._invoked = threading.Event()
        self._lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            if line.strip() == "invoked":
                self._invoked.set()
                continue
            with self._lock:
                self.calls.append(json.loads(line))

    def notifications(self):
        with self._lock:
            return [call for call in self.calls if call["method"] == "Notify"]

    def wait_notification(self, predicate, timeout=20, what="a notification"):
        from harness.waiting import wait_until

        return wait_until(lambda: next((n for n in self.notifications() if predicate(n)), None),
                          timeout, what)

    def invoke(self, notification, key):
        """Emits ActionInvoked for the action `key` ("default" for a click) of `notification`."""
        self._invoked.clear()
        self.process.stdin.write(f"invoke {notification['id']} {key}\n")
        self.process.stdin.flush()
        if not self._invoked.wait(10):
            raise RuntimeError("the stand-in notification service did not emit ActionInvoked")


def _serve():
    from gi.repository import Gio, GLib

    state = {"connection": None, "next_id": 1}
    node = Gio.DBusNodeInfo.new_for_xml(INTROSPECTION)

    def record(call):
        print(json.dumps(call), flush=True)

    def method_call(connection, sender, path, interface, method, parameters, invocation):
        if method == "Notify":
            app_name, replaces_id, _icon, summary, body, actions, hints, _timeout = \
                parameters.unpack()
            notification_id = replaces_id or state["next_id"]
            if not replaces_id:
                state["next_id"] += 1
            record({"method": method, "id": notification_id, "replaces_id": replaces_id,
                    "app_name": app_name, "summary": summary, "body": body,
                    "actions": [actions[i:i + 2] for i in range(0, len(actions), 2)],
                    "hints": {k: (v if isinstance(v, str) else None) for k, v in hints.items()}})
            invocation.return_value(GLib.Variant("(u)", (notification_id,)))
        elif method == "CloseNotification":
            record({"method": method, "id": parameters[0]})
            invocation.return_value(None)
        elif method == "GetCapabilities":
            invocation.return_value(GLib.Variant("(as)", (["actions", "body"],)))
        elif method == "GetServerInformation":
            invocation.return_value(GLib.Variant("(ssss)", ("stand-in", "tests", "1", "1.2")))

    def bus_acquired(connection, name):
        state["connection"] = connection
        connection.register_object(PATH, node.interfaces[0], method_call, None, None)

    def line_in(channel, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        _, notification_id, key = line.rstrip("\n").split(" ", 2)
        state["connection"].emit_signal(None, PATH, INTERFACE, "ActionInvoked",
                                        GLib.Variant("(us)", (int(notification_id), key)))
        state["connection"].flush_sync(None)
        print("invoked", flush=True)
        return True

    Gio.bus_own_name(Gio.BusType.SESSION, NAME, Gio.BusNameOwnerFlags.NONE, bus_acquired,
                     lambda connection, name: print("ready", flush=True),
                     lambda connection, name: loop.quit())
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.IN | GLib.IOCondition.HUP, line_in)
    loop = GLib.MainLoop()
    loop.run()


if __name__ == "__main__":
    _serve()
