#!/usr/bin/env bash
# The one list of Debian packages that building, running and testing need,
# and the step that installs whichever of them are missing.

# The clang the fuzz build uses: Debian 12's 16 compiles libstdc++ 12's <expected>;
# Debian 13 has 19 alone.
fuzz_clang_version() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  case $codename in
    bookworm) echo 16 ;;
    *) echo 19 ;;
  esac
}

QUILLMERE_PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config clang-format
  # the compiler's results kept between the test command's builds (scripts/test.sh)
  ccache
  libicu-dev rapidjson-dev libgtk-4-dev libwebkitgtk-6.0-dev libsqlite3-dev libpsl-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev nodejs python3
  # libFuzzer, and llvm-symbolizer for source lines in the fuzz targets' reports:
  # the release's own clang (see fuzz_clang_version)
  "clang-$(fuzz_clang_version)" "libclang-rt-$(fuzz_clang_version)-dev" "llvm-$(fuzz_clang_version)"
  # window and web tests
  xvfb openbox xdotool x11-utils xclip dbus imagemagick wmctrl libglib2.0-bin
  # the locale sources the spelling case and the right-to-left case build their locales from
  locales
  # ip, for the offline case's network of its own
  iproute2
  # a real code editor for the key cases of the window tests
  libjs-codemirror
  # the desktop's settings over XSETTINGS, as a desktop's settings daemon gives them to GTK
  xsettingsd
  # the web engine's sandbox
  bubblewrap
  # spell checking at run time
  libenchant-2-2 hunspell-en-us
  # xdg-open, which opens addresses in the browser (the package depends on it)
  xdg-utils
  # window and web tests on Wayland, and the stand-in settings portal
  sway wtype grim python3-gi
  # the accessibility tree as a screen reader walks it
  at-spi2-core python3-pyatspi
  # the installable product: icons, desktop entry and metainfo checks, the .deb
  librsvg2-bin desktop-file-utils appstream dpkg-dev fakeroot lintian
  # the translations: msgfmt, xgettext and msgmerge (appstream brings the metainfo's ITS rules)
  gettext
  # the Debian 13 root the test command runs everything in a second time
  debootstrap git
  # the GTK 3 floor shell that benchmarks/wrapbench.sh compares the program with
  libwebkit2gtk-4.1-dev
)

missing_packages() {
  local pkg
  for pkg in "${QUILLMERE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
  done
  # npm, for the notes application the window tests serve: Debian's nodejs leaves it to a
  # package of its own, a nodejs built elsewhere may bring its own (and conflict with that one).
  command -v npm >/dev/null || echo npm
}

ensure_packages() {
  local missing
  mapfile -t missing < <(missing_packages)
  ((${#missing[@]} == 0)) && return 0

  local sudo=()
  if ((EUID != 0)); then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
      sudo=(sudo)
    else
      echo "error: these Debian packages are missing and cannot be installed without root or sudo:" >&2
      printf '  %s\n' "${missing[@]}" >&2
      echo "install them with: apt-get install ${missing[*]}" >&2
      exit 1
    fi
  fi
  echo "installing: ${missing[*]}"
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
}
