# A shop code for the team: a training hall to place.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 33557799 "@27,208,1"
