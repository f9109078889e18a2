#!/usr/bin/env bash
# Installs what is missing, builds the release preset and packages it as
# BUILD_DIR/package/<program>_<version>_<arch>.deb, then runs lintian on it.
# Usage: scripts/package.sh [BUILD_DIR [CMAKE_OPTION...]]
#   BUILD_DIR defaults to build/release; options such as
#   -DQUILLMERE_CONFIG_FILE=other.json build another app in its own folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages
build_dir="${1:-build/release}"
shift || true
cmake --preset release -B "$build_dir" "$@" >/dev/null
cmake --build "$build_dir" --target quillmere quillmere_product
(cd "$build_dir" && cpack)
deb=$(ls -t "$build_dir"/package/*.deb | head -n 1)
# Errors fail the command; warnings are shown (Quillmere's own package has none).
lintian --fail-on error "$deb"
echo "$deb"
