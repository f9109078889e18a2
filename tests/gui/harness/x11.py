"""The X11 desktop of a case: Xvfb and openbox, driven with xdotool, xprop and xwininfo."""

import os
import select
import signal
import subprocess

from harness.waiting import scaled

NAME = "x11"
SCREEN = (1920, 1080)


class X11Desktop:
    """Runs as the harness's own user. Window handles are X window ids (decimal strings)."""

    as_user = []
    can_minimise = True

    def __init__(self, session):
        self._session = session
        session.env["GDK_BACKEND"] = "x11"

    def prepare(self):
        """The display server, before the session bus."""
        # Without -noreset the server resets when its last client leaves: a readiness probe
        # that disconnects can make the window manager connect into the reset and quit.
        session = self._session
        read_fd, write_fd = os.pipe()
        session._spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                        "%dx%dx24" % SCREEN, "-nolisten", "tcp", "-noreset"], pass_fds=(write_fd,))
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = ""

            def written():
                nonlocal number
                if select.select([pipe], [], [], 0)[0]:
                    number = pipe.readline().strip()
                    return True
                return False

            session._wait_ready("Xvfb", written)
        if not number:
            raise RuntimeError(f"Xvfb did not say which display it took (see {session.tmp})")
        session.env["DISPLAY"] = ":" + number

    def start(self):
        """The window manager, once the session bus runs (or again, after
        `stop_window_manager`)."""
        session = self._session
        session._spawn(["openbox", "--sm-disable"])
        session._wait_ready("openbox", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in session._run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False))

    def stop_window_manager(self):
        """Ends openbox: what the program asks of a window manager then goes unanswered."""
        process = self._session._processes.pop("openbox")
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout=scaled(5))
        # A window manager that has gone leaves its mark on the root window behind.
        self._session._run(["xprop", "-root", "-remove", "_NET_SUPPORTING_WM_CHECK"])

    def start_settings_daemon(self, settings):
        """A desktop's settings daemon on the display (Debian's xsettingsd): GTK reads the
        XSETTINGS it publishes, `settings` as {name: string value}, and follows their changes."""
        return SettingsDaemon(self._session, settings)

    def xdotool(self, *args):
        return self._session._run(["xdotool", *map(str, args)])

    def toplevel_of(self, pid):
        """The first mapped window the window manager manages for `pid`. GTK leaves out
        _NET_WM_PID when it believes it runs in a sandbox, and then the display is ours alone,
        so any managed window belongs to the program under test."""
        clients = []
        for window in self._client_list():
            if "IsViewable" not in self._session._run(["xwininfo", "-id", window], check=False):
                continue
            owner = self._session._run(["xprop", "-id", window, "_NET_WM_PID"], check=False)
            if owner.split("=")[-1].strip() == str(pid):
                return window
            if "not found" in owner:
                clients.append(window)
        return next(iter(clients), None)

    def viewable_top_windows(self):
        """Ids of the root's mapped children: window-manager frames and override-redirect
        windows such as popovers."""
        out = self._session._run(["xwininfo", "-root", "-children"])
        ids = [line.split()[0] for line in out.splitlines() if line.strip().startswith("0x")]
        return {str(int(w, 16)) for w in ids
                if "IsViewable" in self._session._run(["xwininfo", "-id", w], check=False)}

    def _client_list(self):
        out = self._session._run(["xprop", "-root", "_NET_CLIENT_LIST"], check=False)
        if "#" not in out:
            return []
        return [str(int(w.strip(), 16)) for w in out.split("#", 1)[1].split(",") if w.strip()]

    def key(self, window, keys):
        self.xdotool("windowactivate", "--sync", window)
        self.xdotool("key", "--clearmodifiers", keys)

    def click(self, window, x, y, button=1):
        self.xdotool("mousemove", "--window", window, x, y)
        self.xdotool("click", button)

    def press_at(self, window, x, y):
        self.xdotool("mousemove", "--window", window, x, y)
        self.xdotool("mousedown", 1)

    def release(self):
        self.xdotool("mouseup", 1)

    def net_wm_state(self, window):
        out = self._session._run(["xprop", "-id", window, "_NET_WM_STATE"], check=False)
        if "=" not in out:
            return set()
        return {atom.strip() for atom in out.split("=", 1)[1].split(",") if atom.strip()}

    def is_minimised(self, window):
        wm_state = self._session._run(["xprop", "-id", window, "WM_STATE"], check=False)
        return "Iconic" in wm_state or "_NET_WM_STATE_HIDDEN" in self.net_wm_state(window)

    def geometry(self, window):
        """(x, y, width, height) of the window's client area on the screen."""
        out = self._session._run(["xwininfo", "-id", window])
        fields = {}
        for line in out.splitlines():
            name, _, value = line.strip().partition(":")
            fields[name] = value.strip()
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]))

    def is_full_screen(self, window):
        return "_NET_WM_STATE_FULLSCREEN" in self.net_wm_state(window)

    def request_close(self, window):
        """The window manager's close request, as its close button or Alt+F4 sends it."""
        self._session._run(["wmctrl", "-i", "-c", window])

    def set_clipboard(self, text):
        """Makes `text` the clipboard's content, as a copy in another program does. xclip
        returns once it owns the clipboard, and serves it until the display ends."""
        session = self._session
        with open(session._log_path("xclip"), "ab") as log:
            subprocess.run(["xclip", "-selection", "clipboard", "-in"], input=text.encode(),
                           env=session.env, stdout=log, stderr=log, check=True,
                           timeout=scaled(10))

    def screenshot(self, path, depth=None):
        """The screen as an image file; `depth` sets the bits per channel."""
        extra = ["-depth", str(depth)] if depth else []
        self._session._run(["import", "-display", self._session.env["DISPLAY"], "-window", "root",
                            *extra, path])

    def close(self):
        """Xvfb and openbox end with the session's other helpers."""


class SettingsDaemon:
    def __init__(self, session, settings):
        self._session = session
        self._config = os.path.join(session.tmp, "xsettingsd.conf")
        self._write(settings)
        self._process = session._spawn(["xsettingsd", "-c", self._config])
        session._wait_ready("xsettingsd", lambda: "Took ownership" in self._log())

    def _log(self):
        with open(self._session._log_path("xsettingsd"), errors="replace") as f:
            return f.read()

    def _write(self, settings):
        with open(self._config, "w") as f:
            for name, value in settings.items():
                f.write(f'{name} "{value}"\n')

    def change(self, settings):
        """Publishes new values; returns once the daemon has read them."""
        loaded = self._log().count("Loaded")
        self._write(settings)
        self._process.send_signal(signal.SIGHUP)
        self._session._wait_ready("xsettingsd", lambda: self._log().count("Loaded") > loaded)
