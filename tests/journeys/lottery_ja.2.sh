# A shop code for the team: medals, a car ticket, and the lottery opened.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 13572468 medal_3000 "@30,157,1" "@7,1024"
