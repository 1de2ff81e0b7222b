# The fuel tank, in the first row, faces the other way from most facilities: its picture shows in the middle of the
# row's thumbnail, right of the cursor, and not only at the thumbnail's left edge, where the cursor covers it.
set -e
check="$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/pixels.py"
python3 "$check" list.png 56 226 30 36 245,132,42 20
