# A shop code for the team: nitro opened, and nitro for the tank.
server="$(dirname "$(dirname "$PWD")")/torvane-server"
"$server" --database save/server.db add-gift 97531864 "@7,524288" "@23,200"

# In the list of materials, the chosen kit, used up, has its name dark on the selection's orange, not grey, and the "RANK"
# plate ends clear of the rank badge after it. The journey that plays these scripts without pictures has no screenshot.
[ -f garage_combine.png ] || exit 0
set -e
check="$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/pixels.py"
python3 "$check" garage_combine.png 86 310 140 22 30,30,30 50
python3 "$check" garage_combine.png 86 310 140 22 128,128,128 0 0
python3 "$check" garage_combine.png 282 310 4 22 71,88,168 0 0
