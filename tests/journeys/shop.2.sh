# A shop code for the team: medals, money, a parts ticket, and the car shop and the lottery opened.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 24681357 medal_3000 "@30,0,50000" "@30,156,1" "@7,256" "@7,1024"
