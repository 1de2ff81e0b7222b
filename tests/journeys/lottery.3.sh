# The pull button's cap, with its word, lies wholly within the band that takes its touch (up to 640 on this screen):
# none of the word's white nor of the cap's dark red rim shows below it.
set -e
check="$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/pixels.py"
python3 "$check" lottery_ticket_start.png 200 641 80 40 236,239,244 0 0
python3 "$check" lottery_ticket_start.png 200 641 80 40 65,17,35 0 0
