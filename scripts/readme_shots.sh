#!/usr/bin/env bash
# Plays the journey readme_shots and copies its pictures into docs/screenshots/, where the README shows them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

install_packages
build default torvane
(cd build && ctest -R '^Journey\.readme_shots$' --output-on-failure)
mkdir -p docs/screenshots
for shot in title base window race podium; do
    cp "build/journeys/readme_shots/$shot.png" docs/screenshots/
done
echo "Refreshed docs/screenshots/" >&2
