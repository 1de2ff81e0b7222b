#!/usr/bin/env python3
"""The table of window families in docs/architecture.md, made from the sources: for each family that
src/game/subwindow/window_families.cpp lists, its folder, the files that register and define its hooks, and the window
types that the list gives it.

Run alone it prints the table; with --check it exits 1 when the table in docs/architecture.md differs, and with
--write it puts the table there.
"""
import difflib
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
GAME = ROOT / "src" / "game"
LIST = GAME / "subwindow" / "window_families.cpp"
DOC = ROOT / "docs" / "architecture.md"
BEGIN = "<!-- The window families, made by scripts/window_families.py. -->\n"
END = "<!-- End of the window families. -->\n"

FAMILY = re.compile(r"AddFamily\((\w+),\s*\{([^}]*)\}")
REGISTRATION = r"^void {}\(WindowRegistry& windows\) \{{\n(.*?)^\}}"
HOOK = re.compile(r"\b(TYPE_\w+_(?:Init|Draw|Update|SoftLabels))\b")
DEFINITION = re.compile(r"^[\w:<>&* ]+?\b(TYPE_\w+_(?:Init|Draw|Update|SoftLabels))\([^;]*$", re.M)


def families():
    """[(family, [types])] in the order of the list."""
    return [(name, re.findall(r"TYPE_\w+", types)) for name, types in FAMILY.findall(LIST.read_text())]


def table():
    sources = {path: path.read_text() for path in sorted(GAME.rglob("*.cpp"))}
    defined = {}
    for path, text in sources.items():
        for hook in DEFINITION.findall(text):
            defined.setdefault(hook, path)
    rows = ["| family | folder | files | window types |", "|---|---|---|---|"]
    for family, types in families():
        found = [(path, re.search(REGISTRATION.format(family), text, re.M | re.S))
                 for path, text in sources.items() if f"void {family}(" in text]
        found = [(path, match) for path, match in found if match]
        if len(found) != 1:
            raise SystemExit(f"{LIST.relative_to(ROOT)}: {family} is registered in {len(found)} files")
        path, body = found[0]
        files = {path} | {defined[hook] for hook in HOOK.findall(body.group(1)) if hook in defined}
        folder = path.parent.relative_to(GAME)
        shown = [file.relative_to(path.parent if file.parent == path.parent else GAME) for file in
                 sorted(files, key=lambda file: (file != path, str(file)))]
        names = ", ".join(f"`{file}`" for file in shown)
        rows.append(f"| `{family}` | `{folder}/` | {names} | {', '.join(f'`{name}`' for name in types)} |")
    return "\n".join(rows) + "\n"


def main():
    made = table()
    if len(sys.argv) < 2:
        print(made, end="")
        return 0
    text = DOC.read_text()
    if BEGIN not in text or END not in text:
        print(f"{DOC.relative_to(ROOT)}: the table of window families is missing")
        return 1
    head, rest = text.split(BEGIN, 1)
    old, tail = rest.split(END, 1)
    if sys.argv[1] == "--write":
        DOC.write_text(head + BEGIN + made + END + tail)
        return 0
    if old != made:
        print(f"{DOC.relative_to(ROOT)}: the table of window families is not that of the sources; "
              "scripts/window_families.py --write makes it again")
        print("".join(difflib.unified_diff(old.splitlines(True), made.splitlines(True), "docs", "sources", n=0)), end="")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
