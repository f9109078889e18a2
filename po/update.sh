#!/usr/bin/env bash
# Writes the template po/quillmere.pot from the texts marked in src/ and the
# desktop entry and metainfo a build wrote, then brings each language's .po
# up to date with it (msgmerge: new texts empty, changed ones fuzzy).
# Usage: po/update.sh [BUILD_DIR]   (default build/debug, a GTK build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build/debug}
cmake --build "$build_dir" --target quillmere_product >/dev/null
po/extract.sh "$build_dir" po/quillmere.pot
grep -v '^#' po/LINGUAS | while read -r language; do
  [[ -n $language ]] || continue
  msgmerge --quiet --update --backup=none --add-location=file "po/$language.po" po/quillmere.pot
done
