# A shop code for the team: medals, money and a press office to place.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 13572468 medal_3000 "@30,0,50000" "@27,221,1"
