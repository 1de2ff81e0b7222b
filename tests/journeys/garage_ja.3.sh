# Two shop codes for the team: the first brings a street tyre, one more grade for tyres, and opens evolution, analysis,
# the laboratory and tuning; the second brings another street tyre, which the evolution uses up.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 86420975 "@7,401416" "@33,0" "@19,536936448"
"$server" --database save/server.db add-gift 86420976 "@19,536936448"
