#!/usr/bin/env bash
# server_start.sh PROGRAM WORK: a game whose embedded server cannot open its database reports that where the game is
# made, and a scripted run of it fails rather than playing on without a server.
set -uo pipefail
work=$2
rm -rf "${work:?}"
mkdir -p "$work/save/server.db"
echo 'until "Quit"' >"$work/script.txt"
"$1" --no-raster --data-dir "$work/save" --language en --now 2026-06-01T10:00:00Z --script "$work/script.txt" \
    >"$work/stdout.txt" 2>"$work/stderr.txt"
code=$?
if [ "$code" -ne 1 ]; then
    echo "The run ended with $code, not 1" >&2
    exit 1
fi
if ! grep -qF "uncaught error in Awake: DatabaseError: Cannot open $work/save/server.db" "$work/stderr.txt"; then
    echo "The run did not report the server's database:" >&2
    cat "$work/stderr.txt" >&2
    exit 1
fi
