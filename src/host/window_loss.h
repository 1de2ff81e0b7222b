// Noticing that another program has destroyed the game's window on an X display, or that the display has gone. The X
// library would answer either by ending the program from inside the event poll, under the game's running threads.
#pragma once

struct SDL_Window;

namespace host {

/// From now on, an X error about the window, any X error once the window is gone, and a broken connection to the
/// display mark the window lost instead of ending the program. Other errors go on to the handler before. Does nothing
/// for a window that is not on X.
void WatchForWindowLoss(SDL_Window* window);

/// True once another program has destroyed the window, or the display has gone.
bool IsWindowLost();

/// True once the connection to the display has broken: nothing may wait for the display's answer any more.
bool IsDisplayBroken();

/// Waits until the display has answered every request so far, so that the errors that the window's end causes still
/// count as its loss, and gives the handler before back.
void StopWatchingForWindowLoss();

}  // namespace host
