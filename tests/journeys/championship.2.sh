# A shop code for the team: medals, and the move to a bigger base, which has room for a second crew.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 11223344 medal_100 "@44,4"
