#!/usr/bin/env python3
"""Runs one window/web test case: run_case.py --app PATH MODULE CASE."""

import argparse
import importlib
import os
import sys
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Session, registered_case  # noqa: E402

FLATPAK_INFO = "/.flatpak-info"
SKIPPED = 77


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--app", required=True, help="the test-only executable")
    parser.add_argument("module")
    parser.add_argument("case")
    args = parser.parse_args()

    importlib.import_module(f"cases.{args.module}")
    function = registered_case(args.module, args.case)
    if function is None:
        print(f"no case {args.case!r} in cases/{args.module}.py", file=sys.stderr)
        return 2
    if os.path.exists(FLATPAK_INFO):
        # WebKitGTK would drop its web-process sandbox and GTK would turn to portals, so
        # nothing a case saw would tell how the program behaves on a desktop.
        print(f"skipped {args.module}.{args.case}: {FLATPAK_INFO} exists on this machine")
        return SKIPPED
    session = Session(os.path.abspath(args.app))
    try:
        function(session)
    except Exception:
        traceback.print_exc()
        print(f"FAILED {args.module}.{args.case}")
        return 1
    finally:
        session.close()
    print(f"passed {args.module}.{args.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
