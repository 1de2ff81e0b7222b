# A shop code for the team: a car kit, a second street tyre, one more grade for tyres, and evolution, analysis, the
# laboratory and tuning opened.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 86420975 "@7,401416" "@33,0" "@19,536936448" "@19,805371904"
