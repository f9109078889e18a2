"""The Wayland desktop of a case: a headless sway, driven with swaymsg (windows, focus, the close
request), wtype (keys), a virtual pointer (clicks and drags) and grim (screenshots).

sway refuses to run as root, so when the harness is root the compositor, the session bus and
the program run as an unprivileged user that the harness creates once and reuses."""

import fcntl
import glob
import json
import os
import pwd
import subprocess
import tempfile

from harness.waiting import wait_until
from harness.wayland_client import TestClient

NAME = "wayland"
SCREEN = (1920, 1080)
OUTPUT = "HEADLESS-1"
USER = "quillmere-tests"

# Floating windows keep the size they ask for; sway would tile them otherwise.
CONFIG = f"""xwayland disable
output {OUTPUT} resolution {SCREEN[0]}x{SCREEN[1]} position 0 0
for_window [app_id=".*"] floating enable
focus_on_window_activation focus
"""

# X's button numbers and the evdev codes of the same buttons (linux/input-event-codes.h).
EVDEV_BUTTONS = {1: 0x110, 8: 0x113, 9: 0x114}
MODIFIERS = {"ctrl": "ctrl", "shift": "shift", "alt": "alt", "super": "logo"}
# A keyboard stays plugged in for the whole case, as on a user's desktop: wtype's own keyboard
# comes and goes with each call, and a client that sees a keyboard appear just before the key
# may not have it ready in time.
HELD_FOR_MS = 24 * 3600 * 1000


def _test_user():
    """The unprivileged user the desktop runs as, or None when the harness is not root."""
    if os.geteuid() != 0:
        return None
    lock_path = os.path.join(tempfile.gettempdir(), f"{USER}.user.lock")
    with open(lock_path, "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        try:
            return pwd.getpwnam(USER)
        except KeyError:
            subprocess.run(["useradd", "--system", "--user-group", "--no-create-home",
                            "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin", USER],
                           check=True, capture_output=True, timeout=60)
            return pwd.getpwnam(USER)


def key_arguments(keys):
    """wtype's arguments for an xdotool-style chord such as "ctrl+shift+z" or "F11"."""
    *modifiers, key = keys.split("+")
    pressed = [MODIFIERS[m.lower()] for m in modifiers]
    arguments = []
    for modifier in pressed:
        arguments += ["-M", modifier]
    arguments += ["-k", key]
    for modifier in reversed(pressed):
        arguments += ["-m", modifier]
    return arguments


class SwayDesktop:
    """Window handles are sway container ids; geometry is in logical pixels."""

    can_minimise = False

    def __init__(self, session):
        self._session = session
        self._pointer = None
        user = _test_user()
        self.as_user = [] if user is None else [
            "setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--clear-groups"]
        self._owner = None if user is None else (user.pw_uid, user.pw_gid)
        session.env.update({"GDK_BACKEND": "wayland", "XDG_SESSION_TYPE": "wayland",
                            "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman",
                            "WLR_LIBINPUT_NO_DEVICES": "1"})
        session.env.pop("DISPLAY", None)

    def prepare(self):
        """The case's folder becomes the desktop user's, before the session bus starts."""
        if self._owner is None:
            return
        for directory, subdirectories, files in os.walk(self._session.tmp):
            for name in [directory, *(os.path.join(directory, f) for f in files)]:
                os.chown(name, *self._owner)

    def start(self):
        """The compositor and the input devices a user has."""
        session = self._session
        config = os.path.join(session.tmp, "sway.conf")
        with open(config, "w") as f:
            f.write(CONFIG)
        session._spawn(["sway", "--config", config])
        runtime = session.env["XDG_RUNTIME_DIR"]

        def sockets():
            display = [p for p in glob.glob(os.path.join(runtime, "wayland-*"))
                       if not p.endswith(".lock")]
            ipc = glob.glob(os.path.join(runtime, "sway-ipc.*.sock"))
            return display and ipc and (display[0], ipc[0])

        session._wait_ready("sway", sockets)
        display, ipc = sockets()
        session.env.update({"WAYLAND_DISPLAY": os.path.basename(display), "SWAYSOCK": ipc})
        session._wait_ready("sway", lambda: session._run(["swaymsg", "-t", "get_version"],
                                                         check=False))
        self._pointer = TestClient(display, SCREEN)
        session._spawn(["wtype", "-s", str(HELD_FOR_MS)])
        session._wait_ready("wtype", lambda: "keyboard" in self.swaymsg("-t", "get_inputs"))

    def close(self):
        if self._pointer:
            self._pointer.close()

    def start_desktop_settings(self, settings):
        """GNOME's settings as GTK reads them on Wayland, {"schema key": value} kept in GLib's
        keyfile backend, which the program then uses (`env`) and whose changes it follows."""
        return KeyfileSettings(self._session, settings)

    # --- windows -----------------------------------------------------------------------------

    def swaymsg(self, *args):
        return self._session._run(["swaymsg", *map(str, args)])

    def tree(self):
        return json.loads(self.swaymsg("-t", "get_tree"))

    def windows(self):
        """Every client window, in the order sway made them."""
        found = []

        def walk(node):
            if node.get("app_id") is not None or node.get("shell"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(self.tree())
        return sorted(found, key=lambda node: node["id"])

    def window_node(self, window):
        node = next((n for n in self.windows() if n["id"] == window), None)
        if node is None:
            raise AssertionError(f"no window {window} in sway's tree")
        return node

    def windows_of(self, pid):
        return [node for node in self.windows() if node.get("pid") == pid]

    def toplevel_of(self, pid):
        """The program's first window: its main window, which dialogs follow."""
        mine = self.windows_of(pid)
        return mine[0]["id"] if mine else None

    def geometry(self, window):
        rect = self.window_node(window)["rect"]
        return rect["x"], rect["y"], rect["width"], rect["height"]

    def is_full_screen(self, window):
        return self.window_node(window)["fullscreen_mode"] != 0

    def is_focused(self, window):
        return self.window_node(window)["focused"]

    def is_minimised(self, window):
        """sway has no minimised state: a window it shows is never minimised."""
        return False

    def focus(self, window):
        self.swaymsg(f"[con_id={window}]", "focus")

    def request_close(self, window):
        """The compositor's close request (xdg_toplevel.close), as a close button sends it."""
        self.swaymsg(f"[con_id={window}]", "kill")

    def set_scale(self, scale):
        self.swaymsg("output", OUTPUT, "scale", scale)

    # --- input -------------------------------------------------------------------------------

    def key(self, window, keys):
        self.focus(window)
        self._session._run(["wtype", *key_arguments(keys)])

    def type_text(self, window, text):
        self.focus(window)
        self._session._run(["wtype", "--", text])

    def _screen_point(self, window, x, y):
        left, top, _, _ = self.geometry(window)
        return left + x, top + y

    def click(self, window, x, y, button=1):
        """`button` as X numbers it: 1 the left one, 8 and 9 the side buttons (back, forward)."""
        code = EVDEV_BUTTONS[button]
        self._pointer.move_to(*self._screen_point(window, x, y))
        self._pointer.press(code)
        self._pointer.release(code)

    def press_at(self, window, x, y):
        self._pointer.move_to(*self._screen_point(window, x, y))
        self._pointer.press()

    def move_pointer(self, x, y):
        """To a point of the screen."""
        self._pointer.move_to(x, y)

    def release(self):
        self._pointer.release()

    def activation_token(self):
        """A token that lets the program it is handed to take the focus, as a launcher passes
        one in XDG_ACTIVATION_TOKEN. sway 1.10 lets a token take the focus only when it is tied
        to the seat, as the one it makes for a command it starts is; sway 1.7 makes none, and
        takes one the test client asks for."""
        path = os.path.join(self._session.env["XDG_RUNTIME_DIR"], "launcher-token")
        self.swaymsg("exec", f"printenv XDG_ACTIVATION_TOKEN > {path}.new || true && "
                             f"mv {path}.new {path}")
        wait_until(lambda: os.path.exists(path), 10, "the token of a command sway starts")
        with open(path) as f:
            token = f.read().strip()
        os.remove(path)
        return token or self._pointer.activation_token()

    def screenshot(self, path):
        self._session._run(["grim", path])


class KeyfileSettings:
    env = {"GSETTINGS_BACKEND": "keyfile"}

    def __init__(self, session, settings):
        folder = os.path.join(session.env["XDG_CONFIG_HOME"], "glib-2.0", "settings")
        os.makedirs(folder, exist_ok=True)
        self._path = os.path.join(folder, "keyfile")
        self.change(settings)

    def change(self, settings):
        """Writes new values in one step; the backend's file monitor tells the program."""
        groups = {}
        for name, value in settings.items():
            schema, key = name.split(" ")
            groups.setdefault(schema.replace(".", "/"), []).append(f"{key}='{value}'")
        text = "".join(f"[{group}]\n" + "".join(line + "\n" for line in lines)
                       for group, lines in groups.items())
        fd, temporary = tempfile.mkstemp(dir=os.path.dirname(self._path))
        with os.fdopen(fd, "w") as f:
            f.write(text)
        os.chmod(temporary, 0o644)
        os.replace(temporary, self._path)
