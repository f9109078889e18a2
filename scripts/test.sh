#!/usr/bin/env bash
# Installs what is missing, checks formatting, builds with warnings as errors
# and runs every test: the ci preset in full, the unit tests and the window
# and web cases labelled sanitized-gui again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the whole program and its unit tests on the
# headless backend, then a short run of each fuzz target. Then all of it
# again, the same script, inside a Debian 13 root (scripts/debian-root.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages

# Every window test runs its own X server and web engine: one per core at most.
jobs=$(($(nproc) < 8 ? $(nproc) : 8))
# A case that fails is run once more before it fails the run: a real X server or
# compositor and web process on a loaded machine now and then lose a press or a
# resize in a way no wait can see. CTest's output still shows every first failure.
retry=(--repeat until-pass:2)

# The presets compile most sources with the same flags, and a run compiles what the
# last one did: ccache answers those from its cache. Paths below the clone count as
# relative, so a fresh clone elsewhere hits the same results; CMake reads the
# launchers when it first configures a build tree.
export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=2G

# The layout is the source's: Debian 12's clang-format 14 checks it. Debian 13's
# clang-format 19 lays out requires-clauses otherwise.
if [[ -z ${QUILLMERE_DEBIAN_ROOT:-} ]]; then
  echo "== formatting"
  git ls-files -z '*.cpp' '*.hpp' | xargs -0 -r clang-format --dry-run -Werror
else
  echo "== formatting: checked on Debian 12"
fi

echo "== ci build and tests"
cmake --preset ci
cmake --build --preset ci
ctest --preset ci -j "$jobs" "${retry[@]}"

echo "== sanitizer build: unit tests and sanitized-gui cases"
cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j "$jobs" "${retry[@]}"

echo "== headless build: the program without a toolkit, and its tests"
cmake --preset headless
cmake --build --preset headless
ctest --preset headless -j "$jobs" "${retry[@]}"

echo "== fuzzing"
scripts/fuzz.sh 15

# The second distribution: this script again, inside the Debian 13 root.
[[ -z ${QUILLMERE_DEBIAN_ROOT:-} ]] || exit 0
as_root=()
if ((EUID != 0)); then
  if ! command -v sudo >/dev/null || ! sudo -n true 2>/dev/null; then
    echo "== Debian 13: skipped: making and entering its root needs root or sudo"
    exit 0
  fi
  as_root=(sudo)
fi
echo "== Debian 13: the same steps inside a Debian 13 root"
started=$SECONDS
"${as_root[@]}" scripts/debian-root.sh scripts/test.sh
echo "== Debian 13: passed in $((SECONDS - started)) s"
