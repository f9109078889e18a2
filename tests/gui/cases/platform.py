"""The platform contract's conformance suite (tests/platform/) on the GTK backend: the suite's
program, run as the desktop's user on the case's display and session bus."""

import subprocess

from harness import case
from harness.waiting import scaled


@case
def conformance_suite(session):
    result = subprocess.run([*session.desktop.as_user, session.app_path], env=session.env,
                            cwd=session.tmp, capture_output=True, text=True, timeout=scaled(110))
    print(result.stdout)
    if result.returncode != 0:
        session.fail(f"the suite failed ({result.returncode}):\n{result.stdout}\n{result.stderr}")
