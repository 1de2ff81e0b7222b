#!/usr/bin/env bash
# Installs what is missing, checks the formatting and each layer's includes, and runs every test: optimised (with the
# developers' program as well), then under the sanitizers.
# Name presets to run only those: ./test.sh default, ./test.sh tsan.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

install_packages
find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run --Werror
python3 scripts/check_layers.py

if [ $# -eq 0 ]; then
    set -- debug-menu asan
fi
for preset in "$@"; do
    build "$preset"
    ctest --preset "$preset" --parallel "$(nproc)" --no-tests=error
done
