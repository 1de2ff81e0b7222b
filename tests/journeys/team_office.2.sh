# A shop code for the team: medals, money, a conch and two energy drinks.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 11223344 medal_3000 "@30,0,50000" "@30,158,1" "@30,160,2"
