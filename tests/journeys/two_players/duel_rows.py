#!/usr/bin/env python3
"""duel_rows.py TEXTS: reads what the game's `texts` printed over the race list's duels and fails unless every figure
stands on the line of its label: each purse on its "Purse", each team's league points on the team's name, the odds on
"Odds"."""
import re
import sys

LINE = re.compile(r'^\s*(\d+)\s+(\d+)\s+(\d+)x(\d+)\s+"(.*)"\s+SubForm\s*$')
# Texts right of this are the rows' figures; left of it their names and labels.
FIGURES_FROM_X = 360


def read_texts(path):
    texts = []
    with open(path) as f:
        for line in f:
            match = LINE.match(line)
            if match:
                x, y, _, height, text = match.groups()
                texts.append((int(x), int(y), int(height), text))
    return texts


def main():
    if len(sys.argv) != 2:
        sys.exit(main.__doc__)
    texts = read_texts(sys.argv[1])
    prizes = [t for t in texts if t[3] == "Prize"]
    purses = [t for t in texts if t[3] == "Purse"]
    if not prizes or len(prizes) != len(purses):
        sys.exit(f"no duel rows among {len(texts)} texts")
    faults = []
    lines = set()
    for prize in prizes:
        purse = min((p for p in purses if p[1] > prize[1]), key=lambda p: p[1])
        names = [t for t in texts if t[0] < FIGURES_FROM_X and t not in prizes + purses and t[1] < prize[1]]
        name = max(names, key=lambda t: t[1])
        lines |= {name[1], prize[1], purse[1]}
        if not any(t[0] >= FIGURES_FROM_X and t[1] == purse[1] and t[3].endswith(("G", "Ｇ")) for t in texts):
            faults.append(f"no purse on the line of the \"Purse\" at y {purse[1]}")
    top = min(lines)
    bottom = max(lines)
    for x, y, _, text in texts:
        if x >= FIGURES_FROM_X and top <= y <= bottom and y not in lines:
            faults.append(f"\"{text}\" at y {y} stands on no line of its row ({sorted(lines)})")
    for label in (t for t in texts if t[3] == "Odds"):
        if not any(t[0] > label[0] and t[1] == label[1] and t[3].endswith("%") for t in texts):
            faults.append(f"no odds on the line of \"Odds\" at y {label[1]}")
    if faults:
        sys.exit("\n".join(faults))
    print(f"{len(prizes)} duel rows, each figure on its line")


if __name__ == "__main__":
    main()
