// The libraries that a run loads on a thread of its own as it starts, while the UI thread does other work.
#pragma once

namespace host {

/// Starts loading SDL and SDL_ttf, which the run needs within a millisecond or so but not before the command line is
/// read, then the HTTP library, which it needs only once the game has begun to load, and then the picture library,
/// which it may need at any time later, so that a missing one shows as the game starts. The thread touches no game
/// object and nothing joins it: a call that comes before its library is loaded waits for it in the table of its
/// functions. A library that cannot be loaded ends the program as the dynamic loader did before main().
void StartLoadingLibraries();

/// Says that the window and the sound device are open. They load libraries of their own as they open, and the dynamic
/// loader loads one library at a time, so those are loaded only after this rather than delay them.
void NoteDevicesOpened();

}  // namespace host
