// The real program with its packages and its own server, played by a script from its first start, into which a test
// opens a window, in either language.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace test {

struct PlayedWindow {
    /// "en" or "ja".
    std::string language = "en";
    /// Milliseconds since 1970: by default a Monday in June, outside every limited offer.
    int64_t now = 1'780'304'400'000;
    /// Runs on the UI thread, between two frames, once the steps have founded a new team and reached its base.
    std::function<void()> open;
    /// Played from the first frame that draws the window.
    std::string script;
    /// Runs on the UI thread as the program ends; a message that is not empty fails the game.
    std::function<std::string()> check;
};

/// Plays a new game up to its base, opens the window and plays the script. Returns the program's exit code, which
/// is not 0 after a failed step, any fault that a journey would fail on, or a failed check.
int PlayWindow(const PlayedWindow& game);

}  // namespace test
