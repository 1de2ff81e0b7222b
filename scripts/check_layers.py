#!/usr/bin/env python3
"""Checks every #include under src/ against the layer order.

Each folder under src/ may include its own headers and those of the layers that it links (CMakeLists.txt's
torvane_layer and torvane_program lines), and only the system libraries that its own line names; those links must
keep to the order of the layers. A program in src/apps/ may include the layers that it links. Within the game, the
core of the windows includes no family of windows and names no window type (see check_window_core and
check_window_types), and the folders keep to their order (see check_game_order). Prints each breach as file:line and
exits 1 if there is any.
"""
import pathlib
import re
import sys

import game_folders

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"

# The headers that each package of CMakeLists.txt brings, by their first path part or file name.
PACKAGE_HEADERS = {
    "sdl": re.compile(r"^SDL"),
    "x11": re.compile(r"^X11/"),
    "gles": re.compile(r"^(GLES|EGL|GL)/"),
    "openal": re.compile(r"^AL/"),
    "vorbis": re.compile(r"^(vorbis|ogg)/"),
    "curl": re.compile(r"^curl/"),
    "fmt": re.compile(r"^fmt/"),
    "toml": re.compile(r"^toml\+\+/"),
    "crypto": re.compile(r"^openssl/"),
    "pcre": re.compile(r"^pcre2"),
    "httplib": re.compile(r"^httplib"),
    "boost": re.compile(r"^boost/"),
    "sqlite": re.compile(r"^sqlite3"),
    "png": re.compile(r"^png"),
    "zlib": re.compile(r"^zlib\.h$"),
}
# Of SDL, the content compiler may read only the image codecs.
ONLY = {("content", "sdl"): re.compile(r"^SDL_image")}
# Headers that any layer may read: CLI11 is header-only and parses the programs' command lines.
ANYWHERE = re.compile(r"^CLI/")

# What each library may build on, whatever CMakeLists.txt says: the game's layers stack in this order, and the server
# and the content compiler know only the runtime.
STACK = ["runtime", "host", "framework", "service", "game"]
DESIGN = {name: set(STACK[: STACK.index(name) + 1]) for name in STACK}
DESIGN["server"] = {"server", "runtime"}
DESIGN["content"] = {"content", "runtime"}


def read_layers():
    """Returns {layer: (set of layers it may include, set of packages)} from CMakeLists.txt."""
    text = (ROOT / "CMakeLists.txt").read_text()
    direct = {}
    packages = {}
    for kind, name, rest in re.findall(r"^torvane_(layer|program)\(([\w-]+)([^)\n]*)\)", text, re.M):
        uses = re.search(r"USES ([^A-Z]*)", rest)
        pkgs = re.search(r"PACKAGES ([^A-Z]*)", rest)
        key = name.replace("-", "_") if kind == "program" else name
        direct[key] = set(uses.group(1).split()) if uses else set()
        packages[key] = set(pkgs.group(1).split()) if pkgs else set()
        if kind == "program":
            packages[key].add("fmt")  # targets.cmake links it into every program
    closed = {}

    def close(layer):
        if layer not in closed:
            closed[layer] = {layer}
            for used in direct.get(layer, ()):
                closed[layer] |= close(used)
        return closed[layer]

    return {name: (close(name), packages[name]) for name in direct}


# The core of the windows: SubForm, its registry and what every window shares.
GAME = SRC / "game"
WINDOW_CORE = re.compile(r"^(sub_form|window_)\w*\.(h|cpp)$")
REGISTERS = re.compile(r"^void Register\w*\(WindowRegistry& windows\) \{", re.M)
DECLARES_HOOK = re.compile(r"^\w[\w:&<> ]* TYPE_\w+_(Init|Draw|Update|SoftLabels)\(", re.M)
DEFINES_TYPE = re.compile(r"^\s*(class|struct|enum)[^;{]*\{", re.M)


def is_window_core(path):
    return path.parent == GAME / "subwindow" and WINDOW_CORE.match(path.name) is not None


def check_window_core(include):
    """Each family of windows registers its own hooks, so that a window is read in one file. The core includes no
    family: no file that registers windows, no header of one or that declares a window's hooks, and of the folders
    that hold families only the topics of `game::app`, which define no class. Returns the number of breaches."""
    families = [path for path in GAME.rglob("*.cpp") if not is_window_core(path) and REGISTERS.search(path.read_text())]
    folders = {path.parent for path in families} - {GAME / "subwindow"}

    def is_family(header):
        if header.with_suffix(".cpp") in families or DECLARES_HOOK.search(header.read_text()):
            return True
        text = header.read_text()
        return header.parent in folders and ("namespace game::app {" not in text or DEFINES_TYPE.search(text))

    breaches = 0
    for path in sorted((GAME / "subwindow").iterdir()):
        if not is_window_core(path):
            continue
        for number, line in enumerate(path.read_text().splitlines(), 1):
            found = include.match(line)
            header = SRC / found.group(2) if found else None
            if header and header.parent.is_relative_to(GAME) and header.exists() and is_family(header):
                print(f"{path.relative_to(ROOT)}:{number}: the window core includes {found.group(2)}, which only families may")
                breaches += 1
    return breaches


# The list of window types, and the family list that pairs them with their families: the only files of the core that
# may name a type.
TYPE_LIST = GAME / "subwindow" / "window_types.h"
FAMILY_LIST = GAME / "subwindow" / "window_families.cpp"
# The number of types, which names no window.
TYPE_COUNT = "TYPE_END"


def check_window_types():
    """The core asks each type what it needs through the traits that its family declares, so it names no window type.
    Returns the number of breaches."""
    types = set(re.findall(r"^inline constexpr int (TYPE_\w+) =", TYPE_LIST.read_text(), re.M)) - {TYPE_COUNT}
    name = re.compile(r"(?<![\w])TYPE_\w+")
    breaches = 0
    for path in sorted((GAME / "subwindow").iterdir()):
        if not is_window_core(path) or path in (TYPE_LIST, FAMILY_LIST):
            continue
        for number, line in enumerate(path.read_text().splitlines(), 1):
            for found in name.findall(line):
                if found in types:
                    print(f"{path.relative_to(ROOT)}:{number}: the window core names the window type {found}")
                    breaches += 1
    return breaches

# The order of the folders of src/game/, from the bottom: each includes only those below it. The families of windows
# stand between the core of the windows and the main screen, in the order in which they use each other, but for the
# race, which runs from the main screen; the life cycle (start, title, new game, loading and saving) calls them all.
GAME_ORDER = ["core", "screen", "subwindow", "cars", "staff", "online", "base", "calendar", "shop", "mainscreen",
              "race", "devtools", "lifecycle"]
# Pairs of folders (lower, upper) where the lower may reach the upper, each with its reason.
GAME_EXCEPTIONS = {}
# The pairs of folders (lower, upper) that still include each other, each with its reason. Any other pair that does is a
# breach, whatever the allowance below; a pair that no longer does is deleted here.
GAME_MUTUAL_PAIRS = {
    ("screen", "subwindow"): "the form manager, the pad, the game view and the forms' base hand touches, keys and soft "
                             "keys to the windows: one layer of forms and windows, split in two by size",
    ("screen", "staff"): "a car on the base is drawn where its crew works on it, the top bar shows the team's medals and "
                         "the front points into the main menu with the touch guides",
    ("subwindow", "staff"): "what every window shares pays and shows the team's money, medals and tanks, and the menus, "
                            "the talk and the career change read the crews and the staff",
    ("subwindow", "online"): "the system's menus and dialogs open the friends, the invitation and the partners' offers, "
                             "and the menus and the share window name the collaborations",
    ("cars", "staff"): "the crews develop, tune, repair and race the cars, and the cars' windows pay from the team's "
                       "economy, assign crews and point with the touch guides",
}
# What still includes upward, as the number of includes per pair (lower, upper). It may only shrink: lower a figure when
# a change cuts includes, and delete the pair at 0. A pair above its figure, or one not listed, is a breach.
GAME_ALLOWANCE = {
    ("screen", "subwindow"): 8,
    ("screen", "staff"): 4,
    ("subwindow", "staff"): 10,
    ("subwindow", "online"): 10,
    ("cars", "staff"): 45,
}


def check_game_order():
    """Every include between two folders of src/game/ goes downward in GAME_ORDER, but for the exceptions and what the
    allowance still counts. Returns the number of breaches."""
    level = {folder: index for index, folder in enumerate(GAME_ORDER)}
    breaches = 0
    for folder in game_folders.folders():
        if folder not in level:
            print(f"src/game/{folder}: the folder has no place in GAME_ORDER")
            breaches += 1
    for pair in game_folders.mutual_pairs():
        lower, upper = sorted(pair, key=lambda folder: level.get(folder, len(level)))
        if (lower, upper) not in GAME_MUTUAL_PAIRS:
            print(f"src/game/: {lower} and {upper} include each other, which no named pair allows")
            breaches += 1
    upward = {}
    for user, used, path, header, number in game_folders.includes():
        if user in level and used in level and level[user] < level[used] and (user, used) not in GAME_EXCEPTIONS:
            upward.setdefault((user, used), []).append(f"{path.relative_to(ROOT)}:{number}: {user} includes {header}")
    for pair, lines in sorted(upward.items()):
        allowed = GAME_ALLOWANCE.get(pair, 0)
        if len(lines) > allowed:
            above = f"{pair[0]} includes {pair[1]}, which stands above it"
            print(f"src/game/: {above}, {len(lines)} times ({allowed} allowed):")
            print("\n".join("    " + line for line in lines))
            breaches += 1
    return breaches


def main():
    layers = read_layers()
    breaches = 0
    for name, (allowed, _) in layers.items():
        if name in DESIGN and not allowed <= DESIGN[name]:
            print(f"CMakeLists.txt: {name} links {', '.join(sorted(allowed - DESIGN[name]))}")
            breaches += 1
    include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        parts = path.relative_to(SRC).parts
        layer = parts[0] if parts[0] != "apps" else path.stem
        if layer not in layers:
            print(f"{path.relative_to(ROOT)}: no layer is declared for this folder")
            breaches += 1
            continue
        allowed, packages = layers[layer]
        for number, line in enumerate(path.read_text().splitlines(), 1):
            found = include.match(line)
            if not found:
                continue
            quote, name = found.groups()
            first = name.split("/")[0]
            if (SRC / name).exists():
                if first not in allowed:
                    print(f"{path.relative_to(ROOT)}:{number}: {layer} includes {name}")
                    breaches += 1
                continue
            if quote == '"' and (path.parent / name).exists():
                continue
            owner = [pkg for pkg, pattern in PACKAGE_HEADERS.items() if pattern.match(name)]
            narrowed = [pkg for pkg in owner if (layer, pkg) in ONLY and not ONLY[(layer, pkg)].match(name)]
            if owner and (not (set(owner) & packages) or narrowed) and not ANYWHERE.match(name):
                print(f"{path.relative_to(ROOT)}:{number}: {layer} includes {name} of {owner[0]}")
                breaches += 1
    breaches += check_window_core(include)
    breaches += check_window_types()
    breaches += check_game_order()
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
