# Damages the game save and its mirror too.
source "$(dirname "${BASH_SOURCE[0]}")/damage.sh"
damage save/rs/0001
damage save/rs/0005
