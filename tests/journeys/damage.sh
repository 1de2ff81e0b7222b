# damage FILE: overwrites some bytes in the middle of a file, as a failing disk might.
damage() {
    local size
    size=$(stat -c %s "$1")
    printf 'damaged!damaged!' | dd of="$1" bs=1 seek=$((size / 2)) conv=notrunc status=none
}
