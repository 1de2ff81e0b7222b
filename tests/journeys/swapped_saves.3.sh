# The game save written over the system save.
cp save/rs/0001 save/rs/0000
