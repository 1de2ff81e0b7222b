# The box's bottom edge, a grey rule, runs below the line of "Models" and "Parts" (at y 480 to 496), not through it.
set -e
check="$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/pixels.py"
python3 "$check" summary.png 195 470 10 30 153,153,153 0 0
python3 "$check" summary.png 195 500 10 40 153,153,153 10
