# Drawn at half resolution, the base still reaches the screen's left and right edges: no black band is left beside it.
set -e
check="$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/pixels.py"
python3 "$check" speed.png 0 0 40 300 0,0,0 0 40
python3 "$check" speed.png 200 0 40 300 0,0,0 0 40
