# A shop code for the team: medals, money, the estate agent's card, a conch and a press office to place.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 11335577 medal_3000 "@30,0,50000" "@30,84,1" "@30,158,1" "@27,221,1"
