"""The build's steps on a document whose version names a file (tests/package/version_file/):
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


def steps(tools, base, out):
    """The command line of each step given, for the document in `base`, writing under `out`."""
    document = base / "config.json"
    commands = [[tools.config_check, document, base],
                [tools.program_facts, document, base, out / "program", out / "program.d"]]
    if tools.product_files:
        commands.append([tools.product_files, document, base, out / "product", "2026-12-21",
                         "Probe <probe@example.org>"])
    return commands


def run(command, cwd):
    return subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=30)


def copy_fixture(work, name):
    base = work / name
    shutil.copytree(FIXTURE, base)
    return base


def resolved(tools, work):
    base = copy_fixture(work, "app")
    out = work / "out"
    # Run elsewhere: the document's folder, not the working directory, holds the file.
    elsewhere = work / "elsewhere"
    elsewhere.mkdir()
    for command in steps(tools, base, out):
        result = run(command, cwd=elsewhere)
        assert result.returncode == 0, (command[0], result.stderr)
    # What each step wrote from the file, and the depfile that rebuilds it when the file changes.
    written = [(out / "program" / "version", "2.3.4-rc.1", out / "program.d")]
    if tools.product_files:
        product = out / "product"
        written += [(product / "facts" / "version", "2.3.4-rc.1", product / "product.d"),
                    (product / "facts" / "debian_version", "2.3.4~rc.1", product / "product.d")]
    for fact, value, depfile in written:
        assert fact.read_text() == value, fact
        assert str(base / "release.json") in depfile.read_text(), depfile


def rejected(tools, work):
    for number, (content, message) in enumerate(BAD_FILES):
        base = copy_fixture(work, f"app{number}")
        (base / "release.json").write_text(content)
        expected = f'failed to parse windows config: Error("{message}", {AT})'
        for command in steps(tools, base, work / f"out{number}"):
            result = run(command, cwd=work)
            assert result.returncode == 1, (command[0], content, result.stderr)
            assert expected in result.stderr, (command[0], content, result.stderr)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=["resolved", "rejected"])
    parser.add_argument("--config-check", required=True)
    parser.add_argument("--program-facts", required=True)
    parser.add_argument("--product-files", help="left out where the Linux package is not built")
    tools = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        {"resolved": resolved, "rejected": rejected}[tools.case](tools, pathlib.Path(work))
    return 0


if __name__ == "__main__":
    sys.exit(main())
