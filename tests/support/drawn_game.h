// The program with its screens drawn, from a new game on its main screen, played by a script.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace test {

/// Reads the opening talk of a new team named "Testers" to its end, as far as the main screen's menu key.
inline constexpr const char* OPENING_TALK = R"(until "Welcome to Testers"
wait 30
key enter
wait 30
key enter
wait 30
key enter
wait 30
key enter
wait 30
key enter
wait 30
key enter
until "Menu"
)";

/// Saves the game from the main screen's menu, and comes back to the menu key.
inline constexpr const char* SAVE_FROM_MENU = R"(tap "Menu"
tap "Save"
until "Game saved."
tap "OK"
until "Menu"
)";

/// Where a run keeps its game, and when it begins.
struct Visit {
    /// Empty for a scratch folder.
    std::string saveFolder;
    /// Loads the game saved in `saveFolder` instead of beginning a new one.
    bool continues = false;
    /// Milliseconds since 1970; the clock's own time when empty.
    std::optional<int64_t> now;
};

/// Starts the program without a display but with OpenGL, loads its packages, begins a new game in English (or goes on
/// with the saved one) and opens the main screen. `setUp` runs on the main thread once the main screen is first on top;
/// `script` (commands as for torvane --script) plays meanwhile, on the virtual clock. Returns the program's exit code.
/// The forms of one run outlive it, so each run needs a process of its own.
int PlayMainScreen(const std::function<void()>& setUp, const std::string& script, const Visit& visit = {});

/// Plays so in a process of its own and expects the program to end well. A new game empties `saveFolder` first. The
/// child process runs the test again up to this call, so a test should change files only through it.
void ExpectMainScreenPlay(const std::function<void()>& setUp, const std::string& script, const Visit& visit = {});

}  // namespace test
