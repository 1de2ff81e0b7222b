bash "$(dirname "$0")/garage.5.sh"
