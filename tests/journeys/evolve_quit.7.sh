# A shop code for the team: a street tyre of the first grade, and one more grade for tyres.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 13572468 "@33,0" "@19,537001984"
