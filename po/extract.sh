#!/usr/bin/env bash
# Extracts every marked text into the template OUTPUT: _(), N_(), C_(), ngettext()
# and text::counted() in src/, and the desktop entry's and metainfo's texts
# as BUILD_DIR's product step wrote them, before translation.
# Usage: po/extract.sh BUILD_DIR OUTPUT
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$1
output=$2
mapfile -t sources < <(find src -name '*.cpp' -o -name '*.hpp' | LC_ALL=C sort)
# Only our keywords: gettext("") asks for the catalogue's header.
xgettext --language=C++ --from-code=UTF-8 -k -k_ -kN_ -kC_:1c,2 -kngettext:1,2 -kcounted:1,2 \
  --add-comments=TRANSLATORS: --add-location=file --package-name=Quillmere \
  -o "$output" "${sources[@]}"
output=$(realpath "$output")
cd "$build_dir/product/templates"
xgettext --join-existing --from-code=UTF-8 --add-location=file -o "$output" ./*.desktop \
  ./*.metainfo.xml
