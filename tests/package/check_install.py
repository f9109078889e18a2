#!/usr/bin/env python3
"""check_install.py BUILD_DIR: `cmake --install` honours any prefix and DESTDIR, and puts the
program and the product's files where that prefix's desktop looks for them."""

import os
import subprocess
import sys
import tempfile

PREFIX = "/opt/quillmere install test"


def main(build_dir):
    with open(os.path.join(build_dir, "product", "facts", "identifier")) as f:
        identifier = f.read()
    with open(os.path.join(build_dir, "product", "facts", "program")) as f:
        program = f.read()
    with tempfile.TemporaryDirectory() as destdir:
        subprocess.run(["cmake", "--install", build_dir, "--prefix", PREFIX],
                       env={**os.environ, "DESTDIR": destdir}, check=True, capture_output=True,
                       timeout=60)
        installed = set()
        for folder, _, names in os.walk(destdir):
            installed.update(os.path.relpath(os.path.join(folder, n), destdir) for n in names)
        root = PREFIX.lstrip("/")
        expected = {f"{root}/bin/{program}", f"{root}/share/applications/{identifier}.desktop",
                    f"{root}/share/metainfo/{identifier}.metainfo.xml",
                    f"{root}/share/icons/hicolor/scalable/apps/{identifier}.svg"}
        failures = [f"missing {path}" for path in sorted(expected - installed)]
        failures += [f"outside the prefix: {path}" for path in sorted(installed)
                     if not path.startswith(root + "/")]
        if not os.access(os.path.join(destdir, root, "bin", program), os.X_OK):
            failures.append(f"{program} is not executable")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
