#!/usr/bin/env bash
# Installs what is missing, checks formatting, builds with warnings as errors
# and runs every test: the ci preset in full, then the unit tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages

echo "== formatting"
git ls-files -z '*.cpp' '*.hpp' | xargs -0 -r clang-format --dry-run -Werror

echo "== ci build and tests"
cmake --preset ci
cmake --build --preset ci
ctest --preset ci

echo "== sanitizer build and unit tests"
cmake --preset asan
cmake --build --preset asan
ctest --preset asan
