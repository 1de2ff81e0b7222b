#!/usr/bin/env bash
# server_start.sh PROGRAM WORK SERVER: a game whose embedded server cannot open its database says which file in a
# window and where the game is made, and plays on without the server; one whose database another server holds says so,
# in English and in Japanese.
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

# A server of the operator's own runs on the data folder's database.
mkdir -p "$work/busy"
exec 3< <(exec "$3" --listen 127.0.0.1:0 --database "$work/busy/server.db" 2>&1)
server=$!
trap 'kill "$server" 2>/dev/null' EXIT
read -r -t 30 listening <&3 || { echo "The server did not start" >&2; exit 1; }
echo "$listening" >"$work/server.txt"
failed=0
for case in "en|Another program is using it. Please close that program first." \
    "ja|他のプログラムが使っています。そのプログラムを終了してください。"; do
    language=${case%%|*}
    printf 'until "%s"\n' "${case#*|}" >"$work/busy_$language.txt"
    "$1" --no-raster --data-dir "$work/busy" --language "$language" --now 2026-06-01T10:00:00Z \
        --script "$work/busy_$language.txt" >"$work/busy_$language.out" 2>&1
    code=$?
    if [ "$code" -ne 0 ]; then
        echo "The game in $language, beside a server on its database, ended with $code, not 0:" >&2
        cat "$work/busy_$language.out" >&2
        failed=1
    fi
done
exit $failed
