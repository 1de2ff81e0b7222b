#!/usr/bin/env bash
# play.sh PROGRAM NAME FOLDER: plays NAME.txt on a fresh save, then restarts for NAME.2.txt if there is one.
# The save and the screenshots stay in FOLDER/NAME.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
name=$2

rm -rf "${3:?}/$name"
mkdir -p "$3/$name"
cd "$3/$name"

play() {
    local display=--no-raster
    if grep -q '^shot ' "$1"; then
        display=--headless
    fi
    "$program" "$display" --data-dir save --language en --now "$2" --script "$1"
}

play "$scripts/$name.txt" 2026-06-01T09:00:00Z
if [ -f "$scripts/$name.2.txt" ]; then
    play "$scripts/$name.2.txt" 2026-06-01T10:00:00Z
fi
