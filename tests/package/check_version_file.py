"""The build's tools on a document whose version names a file (tests/package/version_file/):
they read the file from the document's folder, whatever folder they run in, and fail on a bad
one with the document's error texts, as the build does."""

import argparse
import pathlib
import shutil
import subprocess
import sys
import tempfile

FIXTURE = pathlib.Path(__file__).parent / "version_file"
# Where the document's "version" value starts.
AT = "line: 4, column: 16"
BAD_FILES = [
    ("{", "failed to read version JSON file: Missing a name for object member. (line 1, column 2)"),
    ("[\"2.0.0\"]", "`package > version` value is not a path to a JSON object"),
    ("{\"name\": \"probe\"}", "JSON must contain a `version` field"),
    ("{\"version\": 2}", "`release.json > version` must be a string"),
    ("{\"version\": \"2.0\"}", "`package > version` must be a semver string"),
]


def run(tool, *args, cwd):
    return subprocess.run([tool, *args], cwd=cwd, capture_output=True, text=True, timeout=30)


def resolved(tools, work):
    base = work / "app"
    shutil.copytree(FIXTURE, base)
    out = work / "product"
    # Run elsewhere: the document's folder, not the working directory, holds the file.
    elsewhere = work / "elsewhere"
    elsewhere.mkdir()
    check = run(tools.config_check, base / "config.json", base, cwd=elsewhere)
    assert check.returncode == 0, check.stderr
    product = run(tools.product_files, base / "config.json", base, out, "2026-12-21",
                  "Probe <probe@example.org>", cwd=elsewhere)
    assert product.returncode == 0, product.stderr
    assert (out / "facts" / "version").read_text() == "2.3.4-rc.1"
    assert (out / "facts" / "debian_version").read_text() == "2.3.4~rc.1"
    # A change to the file rebuilds what was made from it.
    assert str(base / "release.json") in (out / "product.d").read_text()


def rejected(tools, work):
    for number, (content, message) in enumerate(BAD_FILES):
        base = work / f"app{number}"
        shutil.copytree(FIXTURE, base)
        (base / "release.json").write_text(content)
        expected = f'failed to parse windows config: Error("{message}", {AT})'
        for tool, args in [(tools.config_check, [base]),
                           (tools.product_files, [base, work / f"product{number}", "2026-12-21",
                                                  "Probe <probe@example.org>"])]:
            result = run(tool, base / "config.json", *args, cwd=work)
            assert result.returncode == 1, (tool, content, result.stderr)
            assert expected in result.stderr, (tool, content, result.stderr)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=["resolved", "rejected"])
    parser.add_argument("--config-check", required=True)
    parser.add_argument("--product-files", required=True)
    tools = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        {"resolved": resolved, "rejected": rejected}[tools.case](tools, pathlib.Path(work))
    return 0


if __name__ == "__main__":
    sys.exit(main())
