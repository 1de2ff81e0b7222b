# A shop code: medals, money, more bolts than the warehouse holds, and the car shop opened.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 97531864 medal_500 "@30,0,50000" "@30,450,11" "@7,256"
