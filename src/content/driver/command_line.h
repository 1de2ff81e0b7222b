// The command line of torvane-content.
#pragma once

namespace content {

/// Runs the program and returns its exit status.
int RunCommandLine(int argc, char** argv);

}  // namespace content
