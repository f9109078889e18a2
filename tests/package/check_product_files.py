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
    # The one note allowed: the identifier keeps the capital letters the document gives it.
    notes = [line for line in output.splitlines()
             if line[:3] in ("E: ", "W: ", "I: ", "P: ") and
             not (line.startswith("P: ") and "cid-contains-uppercase-letter" in line)]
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
