#!/usr/bin/env python3
"""Counts the includes between the folders of src/game/: how often the files of each folder include the headers of
each other one, and which pairs of folders include each other. check_layers.py checks the folders' order with it.

Run alone, it prints the number of folders and of mutual pairs, then one line per pair: both folders and the count of
includes either way. With --files it also names, for each pair, the includes of the direction with fewer of them.
"""
import collections
import itertools
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
GAME = ROOT / "src" / "game"
INCLUDE = re.compile(r'^\s*#\s*include\s*"game/(\w+)/([^"]+)"')


def folders():
    return sorted(path.name for path in GAME.iterdir() if path.is_dir())


def includes():
    """Yields (including folder, included folder, including file, included header, line number) for each include of
    one game folder by another."""
    for path in sorted(GAME.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(GAME).parts[0]
        for number, line in enumerate(path.read_text().splitlines(), 1):
            found = INCLUDE.match(line)
            if found and found.group(1) != folder:
                yield folder, found.group(1), path, found.group(1) + "/" + found.group(2), number


def counts():
    """{(including folder, included folder): number of includes}."""
    return collections.Counter((user, used) for user, used, *_ in includes())


def mutual_pairs(count=None):
    """The pairs of folders that include each other, each as a sorted tuple."""
    count = counts() if count is None else count
    return [(a, b) for a, b in itertools.combinations(folders(), 2) if count[(a, b)] and count[(b, a)]]


def main():
    count = counts()
    pairs = mutual_pairs(count)
    print(f"{len(folders())} folders, {len(pairs)} pairs of them include each other")
    details = collections.defaultdict(list)
    if "--files" in sys.argv:
        for user, used, path, header, number in includes():
            details[(user, used)].append(f"{path.relative_to(ROOT)}:{number}: {header}")
    for a, b in pairs:
        print(f"  {a} {count[(a, b)]} <-> {count[(b, a)]} {b}")
        fewer = (a, b) if count[(a, b)] <= count[(b, a)] else (b, a)
        for line in details[fewer]:
            print(f"      {line}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
