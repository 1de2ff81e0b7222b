# A shop code that takes most of the purse, so that the kit can no longer be paid for.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 75318642 "@0,-24800"
