"""The installable product as a user gets it: the .deb installed into a throw-away root with
dpkg, started from its desktop entry by gio on the case's desktop (X11, or a headless sway for
the Wayland case), and removed again; and a second app built from another document, installed and
running beside the first."""

import glob
import os
import re
import signal
import subprocess

from harness import case
from harness.session import ROOT
from harness.waiting import scaled

# The build whose product is packaged (the ci build when CTest runs the case).
BUILD_DIR = os.environ.get("QUILLMERE_BUILD_DIR", "")
SECOND_DOCUMENT = os.path.join(ROOT, "tests", "package", "second_app", "config.json")
with open(os.path.join(ROOT, "po", "LINGUAS")) as linguas:
    LANGUAGES = [line.strip() for line in linguas if line.strip() and not line.startswith("#")]
# The embedded document's "deb" "depends": build-time packages the package must not depend on.
DOCUMENT_DEPENDS = {"libwebkit2gtk-4.0-dev", "build-essential", "curl", "wget", "libssl-dev",
                    "libgtk-3-dev", "libayatana-appindicator3-dev", "librsvg2-dev"}


def run(argv, timeout=120, env=None):
    """A build or packaging tool's output; its failure fails the case. `timeout` is scaled."""
    result = subprocess.run([str(a) for a in argv], capture_output=True, text=True,
                            timeout=scaled(timeout), env=env)
    if result.returncode != 0:
        raise AssertionError(f"{argv[0]} failed ({result.returncode}):\n{result.stdout}"
                             f"\n{result.stderr}")
    return result.stdout


def facts(build_dir):
    folder = os.path.join(build_dir, "product", "facts")
    values = {}
    for name in os.listdir(folder):
        with open(os.path.join(folder, name)) as f:
            values[name] = f.read()
    return values


def make_deb(s, build_dir):
    out = os.path.join(s.tmp, "deb-" + os.path.basename(build_dir))
    run(["cpack", "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-B", out])
    debs = glob.glob(os.path.join(out, "*.deb"))
    assert len(debs) == 1, debs
    return debs[0]


def build_second_app(s, start_url):
    """A second build tree of this source tree, for the test document; only the program and the
    tree it is packaged with."""
    build_dir = os.path.join(s.tmp, "second-app")
    configure_second_app(build_dir, start_url)
    run(["cmake", "--build", build_dir, "--target", "quillmere", "quillmere_product", "-j", "4"],
        timeout=600)
    return build_dir


def configure_second_app(build_dir, start_url):
    run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
         f"-DQUILLMERE_CONFIG_FILE={SECOND_DOCUMENT}", f"-DQUILLMERE_START_URL={start_url}"])


class Root:
    """A throw-away root with an empty dpkg database of its own."""

    def __init__(self, s):
        self.path = os.path.join(s.tmp, "root")
        self.admin = os.path.join(self.path, "var", "lib", "dpkg")
        for folder in ("info", "updates", "triggers"):
            os.makedirs(os.path.join(self.admin, folder))
        os.makedirs(os.path.join(self.path, "var", "log"))
        for name in ("status", "available"):
            open(os.path.join(self.admin, name), "w").close()

    def dpkg(self, *args):
        # The host's libraries serve the program; this root holds only the packages under test.
        # Its log stays in it too, not in the host's. The package has no maintainer scripts, so
        # a user other than root can install it here, as files of their own, given the PATH
        # root has (dpkg looks for ldconfig and start-stop-daemon on it).
        options = [f"--root={self.path}", f"--log={self.path}/var/log/dpkg.log", "--force-depends"]
        env = None
        if os.geteuid() != 0:
            options.append("--force-not-root")
            env = {**os.environ, "PATH": os.environ.get("PATH", "") + ":/usr/sbin:/sbin"}
        return run(["dpkg", *options, *args], env=env)

    def files(self):
        """Every path in the root but dpkg's own database."""
        found = set()
        for folder, dirs, names in os.walk(self.path):
            for name in dirs + names:
                path = os.path.relpath(os.path.join(folder, name), self.path)
                if not (path + "/").startswith(("var/lib/dpkg/", "var/lib/", "var/")):
                    found.add(path)
        return found

    def share(self, *parts):
        return os.path.join(self.path, "usr", "share", *parts)


def installed_files(f, icon_dirs):
    """What the desktop expects of a product: the program on PATH, its entry, icons and
    metainfo named after the identifier, its manual page, and Debian's documentation."""
    identifier, program = f["identifier"], f["program"]
    files = {f"usr/bin/{program}", f"usr/share/applications/{identifier}.desktop",
             f"usr/share/metainfo/{identifier}.metainfo.xml",
             f"usr/share/man/man1/{program}.1.gz",
             f"usr/share/doc/{program}/copyright", f"usr/share/doc/{program}/changelog.gz"}
    for folder in icon_dirs:
        extension = "svg" if folder == "scalable" else "png"
        files.add(f"usr/share/icons/hicolor/{folder}/apps/{identifier}.{extension}")
    # The translations, the text domain named after the program.
    for language in LANGUAGES:
        files.add(f"usr/share/locale/{language}/LC_MESSAGES/{program}.mo")
    # With every folder leading to them.
    for path in list(files):
        while "/" in path:
            path = path.rsplit("/", 1)[0]
            files.add(path)
    return files


def check_control(deb, f):
    fields = run(["dpkg-deb", "-f", deb, "Package", "Version", "Maintainer", "Description",
                  "Depends"])
    assert f"Package: {f['program']}\n" in fields, fields
    assert f"Version: {f['debian_version']}\n" in fields, fields
    assert re.search(r"^Maintainer: .+ <[^@ ]+@[^@ ]+>$", fields, re.M), fields
    assert f"Description: {f['summary']}\n" in fields, fields
    depends = re.search(r"^Depends: (.*)$", fields, re.M).group(1)
    names = [d.split("(")[0].strip() for d in depends.split(",")]
    assert "libwebkitgtk-6.0-4" in names and "libgtk-4-1" in names, names
    # The program runs xdg-open to open addresses in the browser.
    assert "xdg-utils" in names, names
    assert not [n for n in names if n.endswith("-dev") or n in DOCUMENT_DEPENDS], names
    # Every one of them is a package this machine runs the program with.
    for name in names:
        assert "install ok installed" in run(["dpkg-query", "-W", "-f=${Status}", name]), name


def check_lintian(deb, fail_on):
    """lintian finds no tag of the kinds in `fail_on` ("error", or "error,warning")."""
    lintian = subprocess.run(["lintian", "--fail-on", fail_on, deb], capture_output=True,
                             text=True, timeout=scaled(120))
    prefixes = tuple(kind[0].upper() + ": " for kind in fail_on.split(","))
    tags = [line for line in lintian.stdout.splitlines() if line.startswith(prefixes)]
    assert lintian.returncode == 0 and not tags, lintian.stdout


def gio_launch(s, root, f):
    """Starts the product from its installed desktop entry, the way a launcher does."""
    env = {**s.env, "XDG_DATA_DIRS": root.share() + ":/usr/share",
           "PATH": os.path.join(root.path, "usr", "bin") + os.pathsep + s.env["PATH"]}
    # The program keeps gio's output streams: a log, not a pipe anyone waits on.
    with open(os.path.join(s.tmp, f["program"] + ".log"), "ab") as log:
        subprocess.run([*s.desktop.as_user, "gio", "launch",
                        root.share("applications", f["identifier"] + ".desktop")],
                       env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                       timeout=scaled(30), check=True)


def assert_runs_installed_program(root, f, pid):
    assert os.readlink(f"/proc/{pid}/exe") == os.path.join(root.path, "usr", "bin", f["program"])


def launch_from_entry(s, root, f):
    """Starts the product from its entry on X11, and returns its window and process id."""
    gio_launch(s, root, f)
    window = window_of_class(s, f["identifier"])
    pid = int(xprop(s, window, "_NET_WM_PID").split("=")[1])
    assert_runs_installed_program(root, f, pid)
    return window, pid


def window_of_class(s, identifier):
    def find():
        found = s._run(["xdotool", "search", "--onlyvisible", "--classname",
                        "^" + re.escape(identifier) + "$"], check=False).split()
        return found[0] if len(found) == 1 else None
    window = s.wait_until(find, 30, f"a window of class {identifier}")
    # Both parts of WM_CLASS and the application id are the entry's StartupWMClass.
    assert xprop(s, window, "WM_CLASS") == f'WM_CLASS(STRING) = "{identifier}", "{identifier}"'
    assert xprop(s, window, "_GTK_APPLICATION_ID").endswith(f'= "{identifier}"')
    return window


def xprop(s, window, name):
    return s._run(["xprop", "-id", window, name]).strip()


def quit_program(s, window, pid):
    s.key(window, "ctrl+q")
    s.wait_until(lambda: not os.path.exists(f"/proc/{pid}"), 20, f"process {pid} to end")


def kill_all(pids):
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def entry_value(root, f, key):
    with open(root.share("applications", f["identifier"] + ".desktop")) as entry:
        return re.search(rf"^{key}=(.*)$", entry.read(), re.M).group(1)


@case
def deb_installs_starts_from_its_entry_and_removes_cleanly(s):
    f = facts(BUILD_DIR)
    deb = make_deb(s, BUILD_DIR)
    arch = run(["dpkg", "--print-architecture"]).strip()
    assert os.path.basename(deb) == f"{f['program']}_{f['debian_version']}_{arch}.deb", deb
    check_control(deb, f)
    check_lintian(deb, "error,warning")

    root = Root(s)
    root.dpkg("-i", deb)
    assert root.files() == installed_files(f, ["32x32", "128x128", "128x128@2", "scalable"]), \
        sorted(root.files())
    run(["desktop-file-validate", root.share("applications", f["identifier"] + ".desktop")])
    assert entry_value(root, f, "StartupWMClass") == f["identifier"]
    # The entry and the metainfo speak each language too.
    assert entry_value(root, f, r"Comment\[de\]") == "Ihre Web-Notizen als Desktop-Anwendung"
    with open(root.share("metainfo", f["identifier"] + ".metainfo.xml")) as metainfo:
        assert '<summary xml:lang="he">' in metainfo.read()

    pids = []
    try:
        window, pid = launch_from_entry(s, root, f)
        pids.append(pid)
        quit_program(s, window, pid)
    finally:
        kill_all(pids)

    root.dpkg("-r", f["program"])
    assert root.files() == set(), sorted(root.files())


@case
def second_app_from_another_document_runs_beside_the_first(s):
    # The build option sets the start address of the test document's app to a test page.
    second_dir = build_second_app(s, s.server.url("/web/local_storage.html?set=paper"))
    first, second = facts(BUILD_DIR), facts(second_dir)
    assert (second["name"], second["identifier"], second["program"]) == \
        ("Paper Lane", "org.example.PaperLane", "paper-lane")
    assert first["identifier"] != second["identifier"] and first["program"] != second["program"]
    second_deb = make_deb(s, second_dir)
    check_control(second_deb, second)
    check_lintian(second_deb, "error")

    root = Root(s)
    root.dpkg("-i", make_deb(s, BUILD_DIR), second_deb)
    assert installed_files(second, ["32x32", "128x128", "scalable"]) <= root.files()
    assert entry_value(root, second, "Name") == "Paper Lane"
    assert entry_value(root, second, "Icon") == "org.example.PaperLane"
    assert entry_value(root, second, "Categories") == "Office;"

    data_home = s.env["XDG_DATA_HOME"]
    pids = []
    try:
        first_window, first_pid = launch_from_entry(s, root, first)
        pids.append(first_pid)
        second_window, second_pid = launch_from_entry(s, root, second)
        pids.append(second_pid)
        assert first_window != second_window
        assert s.server.wait_report(30) == "stored=null"
        # Its local storage lands in its own folder, not in the first app's.
        s.wait_until(lambda: glob.glob(os.path.join(data_home, second["identifier"], "**",
                                                    "*ocal*torage*"), recursive=True),
                     20, "the second app's local storage")
        assert not glob.glob(os.path.join(data_home, first["identifier"], "**", "*ocal*torage*"),
                             recursive=True)
        quit_program(s, second_window, second_pid)

        # Started again beside the first app, it finds what it stored.
        second_window, second_pid = launch_from_entry(s, root, second)
        pids.append(second_pid)
        assert s.server.wait_report(30) == "stored=paper"
        assert os.path.exists(f"/proc/{first_pid}")
        quit_program(s, second_window, second_pid)
        quit_program(s, first_window, first_pid)
    finally:
        kill_all(pids)

    root.dpkg("-r", first["program"], second["program"])
    assert root.files() == set(), sorted(root.files())

    # A start address the program could not load fails the build with start-up's error.
    configure_second_app(second_dir, "notes/index.html")
    build = subprocess.run(["cmake", "--build", second_dir, "--target", "quillmere"],
                           capture_output=True, text=True, timeout=scaled(300))
    assert build.returncode != 0
    assert "Error: UrlError(RelativeUrlWithoutBase)" in build.stdout + build.stderr, build.stdout


@case
def deb_entry_starts_the_program_on_wayland_with_its_app_id(s):
    f = facts(BUILD_DIR)
    root = Root(s)
    root.dpkg("-i", make_deb(s, BUILD_DIR))
    pids = []
    try:
        gio_launch(s, root, f)
        # The compositor ties the window to the entry by its app id.
        window = s.wait_until(lambda: next(iter(s.windows()), None), 30, "a Wayland window")
        pids.append(window["pid"])
        assert window["app_id"] == f["identifier"], window["app_id"]
        assert_runs_installed_program(root, f, window["pid"])
        assert len(s.windows()) == 1
    finally:
        kill_all(pids)
