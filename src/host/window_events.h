// From the events of the desktop to input events and changes of the window.
#pragma once

#include <optional>

namespace host {

class Window;

struct WindowNews {
    bool closeRequested = false;
    /// Set when the window was minimised or brought back.
    std::optional<bool> minimized;
};

/// Pushes the player's input, unless `ignoreInput` is set, and fits the screen to a resized window.
WindowNews PollWindowEvents(Window& window, bool ignoreInput);

}  // namespace host
