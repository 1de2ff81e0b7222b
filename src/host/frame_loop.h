// The frame loop, which runs an application from start to exit.
#pragma once

#include <functional>

#include "host/behaviour.h"
#include "host/options.h"

namespace host {

/// Makes the calling thread the UI thread, opens window, sound and preferences, and drives the behaviour until it
/// quits. Returns the exit code; without a display, OpenGL or the font it says which is missing and fails.
int Run(const Options& options, Behaviour& behaviour);

/// The same for an application that can only be built once the host is up. The factory keeps it alive.
/// `whenFolderLocked` runs as soon as the data folder is chosen and locked, before the window opens: work that needs
/// only the folder can begin there and go on beside the rest of the start.
int Run(const Options& options, const std::function<Behaviour&()>& makeBehaviour,
        const std::function<void()>& whenFolderLocked = {});

/// Ends the loop after this frame.
void Quit();

/// Makes the run end, whenever it does, with the exit status of a failure: the program could not go on.
void SetExitFailed();

/// True once the run is ending, for whatever reason.
bool IsQuitting();

/// Tells the host that the program has started: from now on a large block of memory that the heap's free memory
/// cannot hold is mapped on its own and goes back to the system when it is freed, and what the start freed goes back
/// between two frames some seconds later. Until then, and from each `Run` on, large blocks come from the heap, where
/// the pictures that the start decodes one after another use the same memory again. Any thread may call it; only the
/// first call of a run does anything.
void EndOfStart();

/// Frames per second; 20 at start, and again for a value below 1.
void SetTargetFrameRate(int framesPerSecond);
int GetTargetFrameRate();

}  // namespace host
