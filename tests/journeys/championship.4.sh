# On the chart of the journey to round 1, the lorry stands below the place's name, "Clover Vale": none of its white
# cargo box shows where the name is, and all of the box shows just below.
set -e
check="$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/pixels.py"
python3 "$check" trip_arrived.png 88 339 66 18 255,255,253 0 0
python3 "$check" trip_arrived.png 88 355 70 45 255,255,253 200
