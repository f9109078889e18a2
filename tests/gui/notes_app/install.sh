#!/usr/bin/env bash
# Installs the notes application of package-lock.json beside it into FOLDER with npm ci, unless
# FOLDER already holds that very install. CTest runs it before the cases that serve the app.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=${1:?usage: install.sh FOLDER}
installed="$folder/installed-package-lock.json"

cmp -s "$here/package-lock.json" "$installed" && exit 0
if ! command -v npm >/dev/null; then
  echo "error: npm is missing; scripts/packages.sh's ensure_packages installs it (./scripts/test.sh runs that)" >&2
  exit 1
fi
mkdir -p "$folder"
rm -f "$installed"
cp "$here/package.json" "$here/package-lock.json" "$folder/"
(cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
cp "$here/package-lock.json" "$installed"
