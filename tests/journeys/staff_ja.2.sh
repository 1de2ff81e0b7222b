# A shop code for the team: medals, money, the estate agent's card, a conch, an energy drink and research data.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 22446688 medal_3000 "@30,0,50000" "@30,84,1" "@30,158,1" "@30,160,1" "@30,1,300"
