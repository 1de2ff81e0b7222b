bash "$(dirname "$0")/garage.2.sh"
