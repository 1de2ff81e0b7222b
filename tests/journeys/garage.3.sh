# A shop code for the team: nitro opened, and nitro for the tank.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 97531864 "@7,524288" "@23,200"
