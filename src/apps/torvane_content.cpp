// torvane-content: compiles the sources under content/ into the game's packaged files.

#include "content/driver/command_line.h"

int main(int argc, char** argv) {
    return content::RunCommandLine(argc, argv);
}
