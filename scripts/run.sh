#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts Quillmere.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages
cmake --preset release >/dev/null
cmake --build --preset release --target quillmere
exec build/release/src/quillmere
