# A shop code for the team: nitro opened, nitro for the tank, research data and a car kit.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 97531864 "@7,524288" "@23,200" "@14,100" "@19,805371904"
