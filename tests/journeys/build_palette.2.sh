# The fuel tank's cell, the first, shows its build time in white along its bottom edge, inside the cell; its neighbour,
# the carpenter's hut, which takes no time, shows none.
set -e
check="$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/pixels.py"
python3 "$check" palette.png 84 280 150 36 255,255,255 3
python3 "$check" palette.png 240 280 150 36 255,255,255 0 0
