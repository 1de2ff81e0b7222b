# Damages the game save; its mirror stays whole.
source "$(dirname "${BASH_SOURCE[0]}")/damage.sh"
damage save/rs/0001
