// Noticing that another program has destroyed the game's window on an X display. The X library would answer the
// errors that follow by ending the program from inside the event poll, under the game's running threads.
#pragma once

struct SDL_Window;

namespace host {

/// From now on, an X error about the window, and any X error once the window is gone, marks the window lost instead
/// of ending the program. Other errors go on to the handler before. Does nothing for a window that is not on X.
void WatchForWindowLoss(SDL_Window* window);

/// True once another program has destroyed the window.
bool IsWindowLost();

/// Waits until the display has answered every request so far, so that the errors that the window's end causes still
/// count as its loss, and gives the handler before back.
void StopWatchingForWindowLoss();

}  // namespace host
