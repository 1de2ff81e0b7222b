# A second shop code: more bolts than the warehouse holds, and evolution opened.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 13572468 "@30,450,11" "@7,262144"
