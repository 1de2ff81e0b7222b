set -e
# The cursor's yellow diamond lies on the pulsing cell in the middle of the view, not on its lower right neighbour.
check="$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/pixels.py"
for shot in start line; do
    python3 "$check" $shot.png 180 340 60 30 255,236,78 150
    python3 "$check" $shot.png 300 385 60 45 255,236,78 0 20
done
