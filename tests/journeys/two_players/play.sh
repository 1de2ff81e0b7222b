#!/usr/bin/env bash
# play.sh GAME SERVER FOLDER [DEBUG_GAME]: two players on one server become friends, trade orbs, meet on the rankings,
# redeem a gift code, and one moves to a new data folder and deletes the account there. Given the developers' program,
# two more players, who reach the match races at once in it, race each other's snapshots and take revenge, also while
# the server is frozen or gone.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
game=$(realpath "$1")
server=$(realpath "$2")
now=2026-06-01T09:00:00Z

rm -rf "${3:?}/two_players"
mkdir -p "$3/two_players"
cd "$3/two_players"

# Starts the server on the database in this folder, and sets `server_pid` and `url`.
start_server() {
    coproc "$server" --listen 127.0.0.1:0 --now $now
    server_pid=$COPROC_PID
    read -r _ _ url <&"${COPROC[0]}"
}
start_server
trap 'kill $server_pid 2>/dev/null' EXIT

play() {
    "$game" --no-raster --data-dir "$1" --server "$url" --language en --now $now --script "$2"
}

id=$(play host "$scripts/host.txt" | grep -oE '"[0-9]{3},[0-9]{3},[0-9]{3}"' | tr -d '",')
sed "s/HOST_ID/$id/; s|include |include $scripts/../|" "$scripts/guest.txt" >guest.txt
play guest guest.txt
play host "$scripts/host_again.txt"
"$server" --database torvane-server.db add-gift 11223344 medal_100
play host "$scripts/host_gift.txt"
play guest "$scripts/guest_again.txt"
# The first one moves to a new data folder, which then deletes the account.
code=$(play host "$scripts/host_move.txt" | grep -oE 'Data code: [0-9A-Z]{12}' | cut -d' ' -f3)
sed "s/DATA_CODE/$code/" "$scripts/moved.txt" >moved.txt
play moved moved.txt
play host "$scripts/moved_away.txt"
play moved "$scripts/delete_account.txt"
play moved "$scripts/deleted.txt"

# The server is stopped while a request is on its way, and started again later on the same database.
mkfifo offline.in
"$game" --no-raster --data-dir guest --server "$url" --language en --now $now --script - <offline.in >offline.out &
offline=$!
exec 3>offline.in
sed "s|include |include $scripts/|" "$scripts/offline_start.txt" >&3
until grep -q '"Menu"' offline.out; do
    kill -0 "$offline"
    sleep 0.1
done
kill -STOP "$server_pid"
sed "s|include |include $scripts/|" "$scripts/offline.txt" >&3
sleep 1
kill -KILL "$server_pid"
wait "$server_pid" 2>/dev/null || true
exec 3>&-
wait "$offline" || { cat offline.out; exit 1; }

start_server
play guest "$scripts/back_online.txt"

# Two teams of the developers' program meet in match races: the second one races the first one's snapshot, and the
# first one finds that in its log at its next start and takes revenge.
if [ -n "${4:-}" ]; then
    debug_game=$(realpath "$4")
    talk() {
        python3 "$scripts/talks.py" "$debug_game" "$1" "$url" "$2" ${3:-}
    }
    # A step that stops the server is given its process id, and the server is started again afterwards.
    talk_without_server() {
        talk "$1" "$2" "$server_pid"
        kill -KILL "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        start_server
    }
    sed "s/TEAM_NAME/Kestrel/" "$scripts/match_team.txt" >kestrel.txt
    sed "s/TEAM_NAME/Osprey/" "$scripts/match_team.txt" >osprey.txt
    talk first kestrel.txt
    talk second osprey.txt
    talk first "$scripts/first_match.txt"
    talk second "$scripts/second_match.txt" | tee second_match.out
    # In the duels of the race list each figure stands on its label's line, and the first name clear of the list's top.
    python3 "$scripts/duel_rows.py" second_match.out
    python3 "$scripts/../pixels.py" match_search.png 150 224 150 12 30,30,30 0 0
    talk second "$scripts/second_again.txt"
    # The server freezes in the second one's search for opponents, and goes away after the first one has found the
    # challenge; neither team loses anything, and the first one's revenge waits for the server's return.
    talk_without_server second "$scripts/second_offline.txt"
    talk_without_server first "$scripts/first_offline.txt"
    talk first "$scripts/first_revenge.txt"
fi
