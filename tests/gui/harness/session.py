"""A private desktop for one case: a display server with its window manager (Xvfb and openbox,
or a headless sway), a session bus without services, temporary home and XDG directories, a bin
directory first on PATH, and the test HTTP server."""

import json
import os
import shutil
import signal
import subprocess
import tempfile

from harness import sway, x11
from harness.accessibility import AccessibilityBus
from harness.app import App
from harness.notes_app import NotesApp
from harness.notification_service import NotificationService
from harness.server import TestServer
from harness.settings_portal import SettingsPortal
from harness.waiting import scaled, wait_until

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
EMBEDDED_CONFIG = os.path.join(ROOT, "src", "assets", "config.json")
PAGES = os.path.join(ROOT, "tests", "gui", "pages")

# Only what a session bus must do to exist: no activatable services, so nothing can ask the
# desktop portal (which never answers here and stalls callers for 25 s).
BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

STUB = """#!/bin/sh
# Records its arguments, one JSON array per line.
python3 -c 'import json, sys; print(json.dumps(sys.argv[1:]))' "$@" >> "{log}"
exit {exit_code}
"""


DESKTOPS = {x11.NAME: x11.X11Desktop, sway.NAME: sway.SwayDesktop}


class Session:
    def __init__(self, app_path, display=x11.NAME):
        self.app_path = app_path
        self.display = display
        self.tmp = tempfile.mkdtemp(prefix="quillmere-gui-")
        self._processes = {}
        self._apps = []
        self.env = self._base_env()
        self.server = None
        self.desktop = None
        try:
            self.desktop = DESKTOPS[display](self)
            self.desktop.prepare()
            self._start_bus()
            self.desktop.start()
            self.server = TestServer(PAGES)
        except BaseException:
            self.close(keep=True)
            raise

    # --- set-up -------------------------------------------------------------------------------

    def _base_env(self):
        # The caller's desktop and locale stay out: a LANGUAGE list of the contributor's own
        # would choose the program's spelling languages (LC_ALL below covers the rest).
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("XDG_", "DBUS_", "WAYLAND_", "GTK_", "GDK_", "LANGUAGE"))}
        home = os.path.join(self.tmp, "home")
        self.bin_dir = os.path.join(self.tmp, "bin")
        dirs = {"HOME": home, "XDG_DATA_HOME": os.path.join(home, ".local/share"),
                "XDG_CACHE_HOME": os.path.join(home, ".cache"),
                "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                "XDG_STATE_HOME": os.path.join(home, ".local/state"),
                "XDG_RUNTIME_DIR": os.path.join(self.tmp, "runtime"), "TMPDIR": self.tmp}
        for path in [*dirs.values(), self.bin_dir]:
            os.makedirs(path, mode=0o700, exist_ok=True)
        env.update(dirs)
        # For sanitizer builds: no leak checks (the toolkit keeps allocations to the end by
        # design) and stacks in UndefinedBehaviorSanitizer's reports, unless set from outside.
        env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
        env.update({"PATH": self.bin_dir + os.pathsep + env.get("PATH", "/usr/bin:/bin"),
                    "GTK_A11Y": "none", "NO_AT_BRIDGE": "1",
                    "GSETTINGS_BACKEND": "memory", "GTK_USE_PORTAL": "0", "LC_ALL": "C.UTF-8"})
        return env

    def _log_path(self, name):
        return os.path.join(self.tmp, name + ".log")

    def _spawn(self, argv, **kwargs):
        name = os.path.basename(argv[0])
        log = open(self._log_path(name), "ab")
        process = subprocess.Popen([*self.desktop.as_user, *argv], env=self.env,
                                   stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=log, start_new_session=True, **kwargs)
        self._processes[name] = process
        return process

    def _wait_ready(self, name, condition, timeout=10):
        """Waits for a helper started by `_spawn` to be ready, and gives up with its log as soon
        as it has exited."""
        process = self._processes[name]

        def ready():
            if process.poll() is not None:
                with open(self._log_path(name), errors="replace") as f:
                    log = f.read().strip()
                raise RuntimeError(f"{name} exited ({process.returncode}) before it was ready; "
                                   f"its log:\n{log}")
            return condition()

        wait_until(ready, timeout, name)

    def _start_bus(self):
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "bus")
        config = os.path.join(self.tmp, "session-bus.conf")
        with open(config, "w") as f:
            f.write(BUS_CONFIG.format(socket=socket))
        self._spawn(["dbus-daemon", f"--config-file={config}", "--nofork", "--nopidfile"])
        self._wait_ready("dbus-daemon", lambda: os.path.exists(socket))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={socket}"

    # --- the program --------------------------------------------------------------------------

    def write_config(self, raw=None, windows=None, **window_keys):
        """A configuration file: the embedded document with its first window entry's keys
        updated, or its window list replaced, or `raw` text as it is."""
        if raw is None:
            with open(EMBEDDED_CONFIG) as f:
                document = json.load(f)
            app = document["app"]
            if windows is not None:
                app["windows"] = windows
            if window_keys:
                app["windows"][0].update(window_keys)
            raw = json.dumps(document, indent=2)
        path = tempfile.mktemp(prefix="config-", suffix=".json", dir=self.tmp)
        with open(path, "w") as f:
            f.write(raw)
        return path

    def launch(self, config_path, env=None, cwd=None, wrapper=()):
        """Starts the program on `config_path`, through the `wrapper` command if one is given.
        A variable `env` gives None is left out."""
        merged = {k: v for k, v in {**self.env, **(env or {})}.items() if v is not None}
        app = App(self, [*self.desktop.as_user, *wrapper, self.app_path, config_path], merged,
                  cwd or self.tmp)
        self._apps.append(app)
        return app

    def start_settings_portal(self, color_scheme, answers=True):
        """A stand-in settings portal on the case's bus (see harness/settings_portal.py)."""
        portal = SettingsPortal(self.env, color_scheme, answers)
        self._processes["settings-portal"] = portal.process
        return portal

    def start_notes_app(self, settings=()):
        """A real notes web application on 127.0.0.1 (see harness/notes_app.py), ended with the
        case; its log stays in the case's folder."""
        return NotesApp(self, settings)

    def start_notification_service(self):
        """A stand-in notification service on the case's bus (see harness/notification_service.py)."""
        service = NotificationService(self.env)
        self._processes["notification-service"] = service.process
        return service

    def start_accessibility_bus(self):
        """The accessibility bus on the case's session bus (see harness/accessibility.py)."""
        return AccessibilityBus(self)

    def stub_command(self, name, exit_code=0):
        path = os.path.join(self.bin_dir, name)
        with open(path, "w") as f:
            f.write(STUB.format(log=self._stub_log(name), exit_code=int(exit_code)))
        os.chmod(path, 0o755)

    def stub_calls(self, name):
        try:
            with open(self._stub_log(name)) as f:
                return [json.loads(line) for line in f if line.strip()]
        except FileNotFoundError:
            return []

    def _stub_log(self, name):
        return os.path.join(self.tmp, f"stub-{name}.log")

    # --- commands -----------------------------------------------------------------------------

    def _run(self, argv, check=True):
        """Runs a desktop tool as the desktop's user and returns its output."""
        result = subprocess.run([*self.desktop.as_user, *argv], env=self.env,
                                capture_output=True, text=True, timeout=scaled(20))
        if check and result.returncode != 0:
            raise AssertionError(f"{argv[0]} failed ({result.returncode}): {result.stderr.strip()}")
        return result.stdout

    def __getattr__(self, name):
        # Window lookup, keys, clicks and window state come from the display server in use.
        desktop = self.__dict__.get("desktop")
        if desktop is None or name.startswith("__"):
            raise AttributeError(name)
        return getattr(desktop, name)

    # The page sits below the window's title bar: Adwaita's header bar at scale 1.
    PAGE_TOP = 46

    def page_click(self, window, x, y, button=1):
        """A click at a point of the page, in its CSS pixels from its top left corner."""
        self.desktop.click(window, x, y + self.PAGE_TOP, button)

    def page_press_at(self, window, x, y):
        """Presses the first button at a point of the page and holds it."""
        self.desktop.press_at(window, x, y + self.PAGE_TOP)

    def wait_until(self, condition, timeout=10, what="condition"):
        return wait_until(condition, timeout, what)

    @staticmethod
    def fail(message):
        raise AssertionError(message)

    # --- tear-down ----------------------------------------------------------------------------

    def assert_no_sanitizer_report(self):
        """Fails the case if a run of the program reported a fault (sanitizer builds)."""
        for app in self._apps:
            report = app.sanitizer_report()
            if report:
                raise AssertionError(f"the program's sanitizers reported a fault:\n{report}")

    def close(self, keep=False):
        """Ends everything the case started. With `keep` the case's folder (the helpers' logs,
        the home folder, the configuration) stays for a look."""
        for app in self._apps:
            app.kill()
        if self.desktop:
            self.desktop.close()
        if self.server:
            self.server.close()
        for process in reversed(self._processes.values()):
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                continue
            try:
                process.wait(timeout=scaled(5))
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait(timeout=scaled(5))
        if keep:
            print(f"kept the case's folder: {self.tmp}")
        else:
            shutil.rmtree(self.tmp, ignore_errors=True)
