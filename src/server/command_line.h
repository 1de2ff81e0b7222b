// The stand-alone server's command line.
#pragma once

namespace server {

/// Serves until a signal arrives, or runs one of the operator's commands. Returns the exit status.
int RunCommandLine(int argc, char** argv);

}  // namespace server
