"""One run of the program under test, with its output collected as it comes."""

import os
import re
import signal
import subprocess
import threading

from harness.waiting import scaled, wait_until


# The first line of an AddressSanitizer or UndefinedBehaviorSanitizer report (sanitizer builds).
SANITIZER_REPORT = re.compile(r"ERROR: (Address|Leak)Sanitizer|: runtime error: ")
# What the engine's processes may write on the program's standard error: warnings about the
# accessibility bus the test desktop does not have, say.
ENGINE_WARNING = re.compile(r"^\*\* \(process:\d+\): WARNING \*\*")


class App:
    def __init__(self, session, argv, env, cwd):
        self._session = session
        self._lines = []
        self._stderr = []
        self._lock = threading.Lock()
        self.process = subprocess.Popen(
            argv, env=env, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE, text=True, errors="replace", start_new_session=True)
        self._readers = [
            threading.Thread(target=self._read, args=(self.process.stdout, self._lines), daemon=True),
            threading.Thread(target=self._read, args=(self.process.stderr, self._stderr), daemon=True),
        ]
        for reader in self._readers:
            reader.start()

    def _read(self, stream, sink):
        for line in stream:
            with self._lock:
                sink.append(line.rstrip("\n"))

    def stdout_lines(self):
        with self._lock:
            return list(self._lines)

    def stderr_text(self):
        with self._lock:
            return "\n".join(self._stderr)

    def own_stderr_lines(self):
        """The program's own lines on standard error: without empty lines and engine warnings."""
        return [line for line in self.stderr_text().splitlines()
                if line and not ENGINE_WARNING.match(line)]

    def wait_stdout(self, expected, timeout=10):
        """Waits for a line equal to `expected` (a str) or satisfying it (a predicate)."""
        matches = expected if callable(expected) else (lambda line: line == expected)

        def find():
            return next((line for line in self.stdout_lines() if matches(line)), None)

        try:
            return wait_until(find, timeout, f"stdout line {expected!r}")
        except AssertionError:
            raise AssertionError(f"no stdout line {expected!r}; stdout: {self.stdout_lines()!r}; "
                                 f"stderr: {self.stderr_text()!r}") from None

    def sanitizer_report(self):
        """The first sanitizer report on standard error, cut at 60 lines, or None."""
        lines = self.stderr_text().splitlines()
        first = next((i for i, line in enumerate(lines) if SANITIZER_REPORT.search(line)), None)
        return None if first is None else "\n".join(lines[first:first + 60])

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=10):
        try:
            status = self.process.wait(timeout=scaled(timeout))
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not exit within {scaled(timeout):g} s") from None
        # The engine's processes may hold the pipes a moment longer; what they write then is
        # not the program's.
        for reader in self._readers:
            reader.join(timeout=scaled(5))
        return status

    def window(self, timeout=10):
        """The X window id of the program's mapped toplevel."""
        def find():
            if not self.running():
                raise AssertionError(f"the program exited ({self.process.returncode}) before "
                                     f"mapping a window; stderr: {self.stderr_text()!r}")
            return self._session.toplevel_of(self.process.pid)

        return wait_until(find, timeout, "the program's window")

    def kill(self):
        """Ends the program and the web engine's processes it started."""
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait(timeout=scaled(10))
