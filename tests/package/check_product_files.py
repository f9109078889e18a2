#!/usr/bin/env python3
"""check_product_files.py PRODUCT_DIR: the desktop entry, metainfo and icons the build wrote are
valid for the desktop's own tools and tied to one another by the identifier."""

import glob
import os
import subprocess
import sys


def run(argv):
    result = subprocess.run(argv, capture_output=True, text=True, timeout=30)
    return result.returncode, (result.stdout + result.stderr).strip()


def appstream_version():
    """appstreamcli's own version as numbers, such as (0, 16, 1)."""
    _, output = run(["appstreamcli", "--version"])
    words = output.split()
    return tuple(int(part) for part in words[-1].split(".")) if words else ()


def allowed_note(line, appstream):
    # The identifier keeps the capital letters the document gives it.
    if line.startswith("P: ") and "cid-contains-uppercase-letter" in line:
        return True
    # AppStream 1.0 brought the developer tag that its validator asks for; older ones know
    # only the deprecated developer_name.
    return appstream < (1, 0) and line.startswith("I: ") and "unknown-tag developer" in line


def main(product_dir):
    share = os.path.join(product_dir, "share")
    with open(os.path.join(product_dir, "facts", "identifier")) as f:
        identifier = f.read()
    failures = []

    entry = os.path.join(share, "applications", identifier + ".desktop")
    status, output = run(["desktop-file-validate", entry])
    # It prints every hint and warning; a valid entry gets no word.
    if status != 0 or output:
        failures.append(f"desktop-file-validate {entry}: {output}")

    metainfo = os.path.join(share, "metainfo", identifier + ".metainfo.xml")
    status, output = run(["appstreamcli", "validate", "--pedantic", "--no-net", metainfo])
    appstream = appstream_version()
    notes = [line for line in output.splitlines()
             if line[:3] in ("E: ", "W: ", "I: ", "P: ") and not allowed_note(line, appstream)]
    if status != 0 or notes:
        failures.append(f"appstreamcli validate --pedantic {metainfo}: {output}")

    icons = sorted(os.path.relpath(p, share) for p in glob.glob(os.path.join(share, "icons", "**", "*"),
                                                                  recursive=True) if os.path.isfile(p))
    named = [p for p in icons if os.path.basename(p).rsplit(".", 1)[0] == identifier]
    if not any("/scalable/apps/" in p for p in named) or len(named) != len(icons) or len(icons) < 2:
        failures.append(f"hicolor icons not all named {identifier} with a scalable one: {icons}")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
