// torvane-server: the game server on its own, for several players to share.
#include "server/command_line.h"

int main(int argc, char** argv) {
    return server::RunCommandLine(argc, argv);
}
