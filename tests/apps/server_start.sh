#!/usr/bin/env bash
# server_start.sh PROGRAM WORK: a game whose embedded server cannot open its database says which file in a window and
# where the game is made, and plays on without the server.
set -uo pipefail
work=$2
rm -rf "${work:?}"
mkdir -p "$work/save/server.db"
cat >"$work/script.txt" <<'SCRIPT'
until "The game server cannot start, so the online features cannot be used."
tap "OK"
until "Failure to network connection."
tap "Cancel"
until "Make sure to allow connection to network"
tap "OK"
until "Accept and start"
SCRIPT
"$1" --no-raster --data-dir "$work/save" --language en --now 2026-06-01T10:00:00Z --script "$work/script.txt" \
    >"$work/stdout.txt" 2>"$work/stderr.txt"
code=$?
if [ "$code" -ne 0 ]; then
    echo "The run ended with $code, not 0:" >&2
    cat "$work/stdout.txt" "$work/stderr.txt" >&2
    exit 1
fi
if ! grep -qF "the game server cannot start: Cannot open $work/save/server.db" "$work/stderr.txt"; then
    echo "The run did not report the server's database:" >&2
    cat "$work/stderr.txt" >&2
    exit 1
fi
