"""The installed program's command line, run as a user runs it: --version and --help answer
without a display and exit 0, an unknown option is refused with status 2, and without options
(or with a plain argument) the program goes on to start up, which here, with no display, stops
at "cannot open the display"."""

import os
import subprocess
import sys
import tempfile

PROGRAM = sys.argv[1]


def run(*arguments):
    with tempfile.TemporaryDirectory() as home:
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "LC_ALL": "C.UTF-8",
               # Sanitizer builds: the toolkit keeps allocations to the end by design.
               "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "detect_leaks=0")}
        result = subprocess.run([PROGRAM, *arguments], env=env, stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=30)
    return result.returncode, result.stdout, result.stderr


def main():
    assert run("--version") == (0, "Quillmere 1.0.0\n", ""), run("--version")

    status, out, err = run("--help")
    assert (status, err) == (0, ""), (status, err)
    assert out.startswith("Usage: quillmere [OPTION]\n"), out
    assert "  --help " in out and "  --version " in out, out

    status, out, err = run("--bogus")
    assert (status, out) == (2, ""), (status, out)
    assert err == ("quillmere: unrecognized option '--bogus'\n"
                   "Try 'quillmere --help' for more information.\n"), err

    for arguments in [(), ("notes.txt",)]:
        status, out, err = run(*arguments)
        assert status == 101 and "cannot open the display" in err, (arguments, status, out, err)


if __name__ == "__main__":
    main()
