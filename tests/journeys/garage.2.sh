# A shop code for the team: two tyres, an engine and a car kit, money and research data.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 24681357 medal_100 "@19,536936448" "@19,536936468" "@19,536936449" \
    "@19,805371904" "@0,20000" "@14,500"
