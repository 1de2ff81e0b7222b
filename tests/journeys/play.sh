#!/usr/bin/env bash
# play.sh PROGRAM NAME FOLDER: plays NAME.txt on a fresh save, then restarts for NAME.2.txt, NAME.3.txt and so on
# while there are more. Before each restart, NAME.N.sh (if there is one) runs in FOLDER/NAME, where it may change the
# save in `save`. Each restart comes an hour after the run before, or as many hours as a line "# after 8h" in its
# script says. The save and the screenshots stay in FOLDER/NAME.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
name=$2
language=en
if [[ $name == *_ja ]]; then
    language=ja
fi

# Journeys run side by side: the software renderer needs no more than a couple of threads each.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

rm -rf "${3:?}/$name"
mkdir -p "$3/$name"
cd "$3/$name"

play() {
    local display=--no-raster
    if grep -q '^shot ' "$1"; then
        display=--headless
    fi
    "$program" "$display" --data-dir save --language "$language" --now "$2" --script "$1"
}

now=2026-06-01T09:00:00Z
play "$scripts/$name.txt" $now
run=2
while [ -f "$scripts/$name.$run.txt" ]; do
    if [ -f "$scripts/$name.$run.sh" ]; then
        bash "$scripts/$name.$run.sh"
    fi
    hours=$(sed -n 's/^# after \([0-9]\+\)h\b.*/\1/p' "$scripts/$name.$run.txt" | head -n 1)
    now=$(date -u -d "$now + ${hours:-1} hours" +%Y-%m-%dT%H:%M:%SZ)
    play "$scripts/$name.$run.txt" "$now"
    run=$((run + 1))
done
