#!/usr/bin/env bash
# Installs what is missing, builds the release preset, installs it into
# build/release/stage as the package lays it out, and starts Quillmere from
# there: the program finds its translations beside it, and the desktop finds
# its icon and desktop entry in the data folders, as once it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages
cmake --preset release >/dev/null
cmake --build --preset release --target quillmere quillmere_product
stage="$PWD/build/release/stage"
cmake --install build/release --prefix "$stage" >/dev/null
export XDG_DATA_DIRS="$stage/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
exec "$stage/bin/$(cat build/release/program_facts/program)"
