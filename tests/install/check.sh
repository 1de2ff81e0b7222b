#!/usr/bin/env bash
# check.sh BUILD FOLDER: installs the build into FOLDER/prefix, then plays a new game with the installed program from
# elsewhere, so that it must find its content through the prefix alone.
set -euo pipefail
scripts=$(cd "$(dirname "$0")/.." && pwd)/journeys
prefix=$2/prefix
rm -rf "${2:?}"
mkdir -p "$2"
cmake --install "$1" --prefix "$prefix" >/dev/null

for file in bin/torvane bin/torvane-server share/applications/torvane.desktop \
    share/icons/hicolor/128x128/apps/torvane.png share/games/torvane/Data/icon/torvane.png; do
    if [ ! -f "$prefix/$file" ]; then
        echo "Not installed: $file" >&2
        exit 1
    fi
done
# Installed under ~/.local, share/torvane is the folder of the saves, which a player may delete to start again.
if [ -e "$prefix/share/torvane" ]; then
    echo "Installed into the saves' folder: share/torvane" >&2
    exit 1
fi

desktop-file-validate "$prefix/share/applications/torvane.desktop"
if ! grep -qxF "Exec=\"$prefix/bin/torvane\"" "$prefix/share/applications/torvane.desktop"; then
    echo "The desktop entry does not start $prefix/bin/torvane" >&2
    exit 1
fi

cd "$2"
{
    cat "$scripts/steps/new_team.txt"
    echo 'until "5,000"'
} >new_team.txt
"$prefix/bin/torvane" --no-raster --data-dir save --language en --now 2026-06-01T09:00:00Z --script new_team.txt
