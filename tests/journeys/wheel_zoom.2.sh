# Each notch changes the whole view, where the base's own life changes only a few figures and people between two
# pictures.
set -e
python3 - "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")" <<'CHECK'
import sys
sys.path.insert(0, sys.argv[1])
from pixels import read_png

for before, after in (('rest.png', 'in.png'), ('in.png', 'back.png'), ('back.png', 'out.png')):
    a, b = read_png(before), read_png(after)
    # The map, between the top bar and the tabs.
    count = sum(1 for y in range(120, 640) for x in range(480) if a[y][x] != b[y][x])
    print(f'{before} to {after}: {count} pixels changed')
    if count < 50000:
        sys.exit(f'{after}: the view did not zoom on the first notch')
CHECK
