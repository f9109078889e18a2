#!/usr/bin/env python3
"""Runs one window/web test case:
run_case.py --app PATH [--timeout SECONDS] [--display x11|wayland] MODULE CASE."""

import argparse
import importlib
import os
import signal
import subprocess
import sys
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import CaseSkipped, Session, registered_case, stray_sandbox_marker  # noqa: E402
from harness.session import DESKTOPS  # noqa: E402
from harness.waiting import scaled  # noqa: E402

SKIPPED = 77


class CaseTimeout(Exception):
    pass


def _give_up(signum, frame):
    raise CaseTimeout("the case ran out of time")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--app", required=True, help="the test-only executable")
    parser.add_argument("--timeout", type=float, default=60,
                        help="seconds the whole case may take, before scaling")
    parser.add_argument("--display", choices=sorted(DESKTOPS), default="x11",
                        help="the display server the case runs on")
    parser.add_argument("module")
    parser.add_argument("case")
    args = parser.parse_args()

    importlib.import_module(f"cases.{args.module}")
    function = registered_case(args.module, args.case)
    if function is None:
        print(f"no case {args.case!r} in cases/{args.module}.py", file=sys.stderr)
        return 2
    if stray_sandbox_marker.marker_present():
        wrapped = stray_sandbox_marker.command_without_marker([sys.executable, *sys.argv])
        if wrapped is None:
            print(f"skipped {args.module}.{args.case}: {stray_sandbox_marker.MARKER} exists "
                  "and cannot be hidden from the case")
            return SKIPPED
        return subprocess.run(wrapped).returncode
    # Ends a stuck case while the harness can still clean up and keep the case's folder.
    signal.signal(signal.SIGALRM, _give_up)
    signal.setitimer(signal.ITIMER_REAL, scaled(args.timeout))
    session = None
    try:
        session = Session(os.path.abspath(args.app), args.display)
        try:
            function(session)
        finally:
            # A fault the sanitizers found is what went wrong, whatever the case saw of it.
            session.assert_no_sanitizer_report()
    except CaseSkipped as skipped:
        signal.setitimer(signal.ITIMER_REAL, 0)
        print(f"skipped {args.module}.{args.case}: {skipped}")
        if session:
            session.close()
        return SKIPPED
    except Exception:
        signal.setitimer(signal.ITIMER_REAL, 0)
        traceback.print_exc()
        print(f"FAILED {args.module}.{args.case}")
        if session:
            session.close(keep=True)
        return 1
    signal.setitimer(signal.ITIMER_REAL, 0)
    session.close()
    print(f"passed {args.module}.{args.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
