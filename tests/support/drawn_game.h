// The program with its screens drawn, from a new game on its main screen, played by a script.
#pragma once

#include <functional>
#include <string>

namespace test {

/// Starts the program without a display but with OpenGL, in scratch folders, loads its packages, begins a new game in
/// English and opens the main screen. `setUp` runs on the main thread once the main screen is first on top; `script`
/// (commands as for torvane --script) plays meanwhile, on the virtual clock. Returns the program's exit code.
/// The forms of one run outlive it, so each run needs a process of its own: call it inside EXPECT_EXIT.
int PlayMainScreen(const std::function<void()>& setUp, const std::string& script);

}  // namespace test
