#!/usr/bin/env bash
# Installs what is missing, builds Torvane and starts it. Options go to the game: try --help.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

(
    cd "$root"
    source scripts/setup.sh
    install_packages
    build default torvane torvane-server
) >&2
exec "$root/build/torvane" "$@"
