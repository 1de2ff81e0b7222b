#include "host/window_loss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

#include "host/shared_library.h"

namespace host {
namespace {

#define TORVANE_WINDOW_SYSTEM_FUNCTIONS(X) X(getWindowWMInfo, SDL_GetWindowWMInfo)
// clang-format off
#define TORVANE_XLIB_FUNCTIONS(X) \
    X(queryExtension, XQueryExtension) X(setErrorHandler, XSetErrorHandler) X(setIOErrorHandler, XSetIOErrorHandler) \
    X(setIOErrorExitHandler, XSetIOErrorExitHandler) X(sync, XSync)
// clang-format on

/// The one function of SDL whose types come with the X library's, which the rest of the program does not include.
TORVANE_LIBRARY_TABLE(WindowSystem, "libSDL2-2.0.so.0", TORVANE_WINDOW_SYSTEM_FUNCTIONS)

/// The X library, which SDL has loaded already wherever a window is on X.
TORVANE_LIBRARY_TABLE(Xlib, "libX11.so.6", TORVANE_XLIB_FUNCTIONS)

constinit DeferredLibrary<WindowSystem> windowSystem(OpenWindowSystem);
constinit DeferredLibrary<Xlib> xlib(OpenXlib);

const Xlib& X() {
    return xlib.Get();
}

/// The errors of the GLX extension that say that a drawable or a window does not exist, counted from its first error
/// code, as its protocol numbers them.
constexpr int GLX_BAD_DRAWABLE = 2;
constexpr int GLX_BAD_WINDOW = 12;

/// Xlib has one error handler for the whole program, so what it needs is kept here.
struct Watch {
    Display* display = nullptr;
    ::Window window = 0;
    /// The first error code of the GLX extension; 0 without it.
    int glxErrors = 0;
    XErrorHandler previous = nullptr;
    XIOErrorHandler previousBroken = nullptr;
};

Watch watch;
std::atomic<bool> lost = false;
std::atomic<bool> broken = false;

/// Window ids are the server's, so an error about the window is recognised whichever connection made the request.
/// Once the window is gone, the requests of SDL and of the GL driver about it and about what hung on it (its
/// drawables, pictures and input masks) fail one after another: none of them is worth ending the program for.
int NoteError(Display* display, XErrorEvent* error) {
    const int code = error->error_code;
    const bool glxGone = watch.glxErrors != 0 &&
                         (code == watch.glxErrors + GLX_BAD_DRAWABLE || code == watch.glxErrors + GLX_BAD_WINDOW);
    if (error->resourceid == watch.window && (code == BadWindow || code == BadDrawable || glxGone)) lost = true;
    if (lost) return 0;
    return watch.previous != nullptr ? watch.previous(display, error) : 0;
}

void KeepRunning(Display*, void*) {}

/// A connection to the display has broken, and the window with it. Xlib ends the program once this returns, unless
/// the connection's own exit handler returns too: every later request on the connection then fails at once, and the
/// game ends through its frame loop. That handler is taken before this one runs, so SDL's connection gets it when
/// the watch begins, and any other connection (SDL keeps a second one for waking its event wait) when it first breaks.
int NoteBrokenConnection(Display* display) {
    X().setIOErrorExitHandler(display, KeepRunning, nullptr);
    broken = true;
    lost = true;
    return 0;
}

}  // namespace

void WatchForWindowLoss(SDL_Window* window) {
    lost = false;
    broken = false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (windowSystem.Get().getWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    watch = {.display = info.info.x11.display, .window = info.info.x11.window};
    int opcode = 0;
    int firstEvent = 0;
    if (X().queryExtension(watch.display, "GLX", &opcode, &firstEvent, &watch.glxErrors) == False) watch.glxErrors = 0;
    watch.previous = X().setErrorHandler(NoteError);
    watch.previousBroken = X().setIOErrorHandler(NoteBrokenConnection);
    X().setIOErrorExitHandler(watch.display, KeepRunning, nullptr);
}

bool IsWindowLost() {
    return lost;
}

bool IsDisplayBroken() {
    return broken;
}

void StopWatchingForWindowLoss() {
    if (watch.display == nullptr) return;
    if (!broken) X().sync(watch.display, False);
    X().setErrorHandler(watch.previous);
    X().setIOErrorHandler(watch.previousBroken);
    watch = {};
}

}  // namespace host
