bash "$(dirname "$0")/garage.3.sh"
