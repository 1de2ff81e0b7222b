// A stack of the game's windows without the packages, whose windows a test updates by hand.
#pragma once

#include "game/screen/swipe_box.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_registry.h"

namespace test {

/// While it lives the application is idle, and talks, dialogs and the given types of window go without their hooks,
/// which would need the packages. It puts the game's windows back as it goes.
class WindowStack {
public:
    explicit WindowStack(game::WindowRegistry::Types hookless = {});
    ~WindowStack();
    WindowStack(const WindowStack&) = delete;
    WindowStack& operator=(const WindowStack&) = delete;

    static game::WindowRegistry& Windows();
    static const game::WindowHooks& HooksOf(int type);
    /// Pushes the window and runs its first step.
    static quorvel::Ref<game::SubForm> Open(const quorvel::Ref<game::SubForm>& window);
    /// One step of the window's own update.
    static bool Update(game::SubForm& window);
    /// Draws the bar on a test screen and taps its item `index`, which the bar then reports as decided.
    static void Tap(game::SwipeBox& bar, int index);
};

}  // namespace test
