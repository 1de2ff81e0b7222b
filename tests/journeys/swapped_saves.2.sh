# The system save and the game save change places: each passes its checksum, but neither is of its kind.
mv save/rs/0000 save/rs/swapped
mv save/rs/0001 save/rs/0000
mv save/rs/swapped save/rs/0001
