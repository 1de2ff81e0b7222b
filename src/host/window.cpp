#include "host/window.h"

#include <GLES3/gl3.h>
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#include <vector>

#include "host/files.h"
#include "host/gl/context.h"
#include "host/pass_record.h"
#include "host/renderer.h"
#include "host/screen.h"
#include "host/sdl_library.h"
#include "host/sdl_surface.h"
#include "host/window_loss.h"
#include "runtime/clock.h"
#include "runtime/thread.h"

namespace host {

using namespace quorvel;

namespace {

constexpr int MIN_WINDOW_SIDE = 120;
constexpr const char* ICON_FILE = "/Data/icon/torvane.png";

/// Everything is drawn into targets, so the surface of a headless window only has to exist.
constexpr int HEADLESS_SURFACE_SIDE = 16;

/// The window that shows on the desktop, while there is one.
SDL_Window* shownWindow = nullptr;

bool leftToTheSystem = false;

/// The window whose context is current on the UI thread, while there is one.
SDL_Window* openWindow = nullptr;
int vSyncCount = 1;

void ApplySwapInterval() {
    Sdl().glSetSwapInterval(Clock::IsVirtual() ? 0 : vSyncCount);
}

[[noreturn]] void ThrowMissing(const char* what) {
    throw NotSupportedException(Concat(what, " (", Sdl().getError(), ")"));
}

void SetHints(bool headless) {
    Sdl().setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Sdl().setHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    Sdl().setHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    Sdl().setHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    Sdl().setHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    Sdl().resetHint(SDL_HINT_VIDEODRIVER);
    if (headless) Sdl().setHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
}

/// Without a display SDL falls back on a driver that shows nothing, and the game would run on unseen.
bool FellBackOnInvisibleDriver() {
    const std::string_view driver = Sdl().getCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && Sdl().getHint(SDL_HINT_VIDEODRIVER) == nullptr;
}

/// Graphics drivers do not free everything when they are unloaded, which a leak checker would blame on the game.
void KeepDriversLoaded() {
    std::vector<std::string> libraries;
    const auto note = [](dl_phdr_info* library, size_t, void* list) {
        static_cast<std::vector<std::string>*>(list)->emplace_back(library->dlpi_name);
        return 0;
    };
    dl_iterate_phdr(note, &libraries);
    for (const std::string& library : libraries) {
        dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

SDL_Window* CreateGlWindow(const WindowSettings& settings) {
    Sdl().glSetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    Sdl().glSetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    Sdl().glSetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    Sdl().glSetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        Sdl().glSetAttribute(channel, 8);
    }
    const int width = settings.headless ? HEADLESS_SURFACE_SIDE : settings.width;
    const int height = settings.headless ? HEADLESS_SURFACE_SIDE : settings.height;
    return Sdl().createWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

/// Without the packaged picture the window keeps the desktop's default icon.
void SetIcon(SDL_Window* window) {
    const auto file = ReadFile(GetPackageFolder() + ICON_FILE);
    std::optional<Bitmap> icon = file ? DecodeImage(*file) : std::nullopt;
    if (!icon) return;
    const int pitch = icon->width * static_cast<int>(sizeof(Color32));
    const SurfacePtr surface(Sdl().createRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height,
                                                                  SDL_BITSPERPIXEL(SDL_PIXELFORMAT_RGBA32), pitch,
                                                                  SDL_PIXELFORMAT_RGBA32));
    if (surface) Sdl().setWindowIcon(window, surface.get());
}

}  // namespace

Window::Window(const WindowSettings& settings) : headless_(settings.headless || !settings.raster) {
    SetDisplaySize(settings.width, settings.height);
    if (!settings.raster) return;
    if (gl::IsReady()) throw InvalidOperationException("A window is open already.");
    try {
        Open(settings);
    } catch (const Exception&) {
        Close();
        throw;
    }
}

Window::~Window() {
    Close();
}

void KeepScreenAwake() {
    if (Sdl().wasInit(SDL_INIT_VIDEO) != 0) Sdl().disableScreenSaver();
}

bool IsScreenKeptAwake() {
    return Sdl().wasInit(SDL_INIT_VIDEO) != 0 && Sdl().isScreenSaverEnabled() == SDL_FALSE;
}

void Window::Open(const WindowSettings& settings) {
    SetHints(headless_);
    videoStarted_ = Sdl().initSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoStarted_) ThrowMissing("There is no display");
    if (FellBackOnInvisibleDriver()) throw NotSupportedException("There is no display; --headless runs without one.");

    window_ = CreateGlWindow(settings);
    if (window_ == nullptr || Sdl().glCreateContext(window_) == nullptr) ThrowMissing("OpenGL ES 3 is not available");
    WatchForWindowLoss(window_);
    Sdl().setWindowMinimumSize(window_, MIN_WINDOW_SIDE, MIN_WINDOW_SIDE);
    if (!headless_) {
        SetIcon(window_);
        shownWindow = window_;
    }
    openWindow = window_;
    ApplySwapInterval();
    Sdl().stopTextInput();
    // A window left to the system is never closed, so nothing unloads the drivers (the look at each library took 1 ms).
    if (!leftToTheSystem) KeepDriversLoaded();
    gl::Start();
    FitScreen();
}

void Window::Close() {
    if (shownWindow == window_) shownWindow = nullptr;
    if (openWindow == window_) openWindow = nullptr;
    // Without its display SDL would wait for ever to hear that the window has been hidden: the window, the context and
    // SDL's video are left to the program's end.
    const bool displayGone = window_ != nullptr && IsDisplayBroken();
    // Freeing the driver's copies of every picture, its compiled programs and its threads took some 10 ms.
    const bool keep = displayGone || (window_ != nullptr && leftToTheSystem);
    if (window_ != nullptr) {
        gl::Stop();
        if (!keep) {
            Sdl().glDeleteContext(Sdl().glGetCurrentContext());
            Sdl().destroyWindow(window_);
        }
        StopWatchingForWindowLoss();
    }
    if (videoStarted_ && !keep) Sdl().quitSubSystem(SDL_INIT_VIDEO);
}

void LeaveWindowToTheSystem() {
    leftToTheSystem = true;
}

void Window::FitScreen() {
    if (headless_) return;
    int width = 0;
    int height = 0;
    Sdl().glGetDrawableSize(window_, &width, &height);
    SetDisplaySize(width, height);
}

bool Window::IsLost() const {
    return window_ != nullptr && IsWindowLost();
}

void Window::Present(RenderTarget& picture) {
    if (headless_ || IsLost()) return;
    // A dialog that waits in mid-frame shows what the frame has drawn so far.
    CatchUp();
    int width = 0;
    int height = 0;
    Sdl().glGetDrawableSize(window_, &width, &height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.GetFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, picture.GetWidth(), picture.GetHeight(), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    const WorldUnlock whileWaitingForTheDisplay;
    Sdl().glSwapWindow(window_);
}

void SetVSyncCount(int count) {
    vSyncCount = count;
    if (openWindow != nullptr) ApplySwapInterval();
}

int GetVSyncCount() {
    return vSyncCount;
}

PixelRect GetWindowOnDesktop() {
    if (shownWindow == nullptr) return {0, 0, GetScreenWidth(), GetScreenHeight()};
    PixelRect place;
    Sdl().getWindowPosition(shownWindow, &place.x, &place.y);
    Sdl().getWindowSize(shownWindow, &place.width, &place.height);
    return place;
}

Vector2 Window::GetPixelsPerPoint() const {
    if (headless_) return {1.0f, 1.0f};
    int width = 1;
    int height = 1;
    Sdl().getWindowSize(window_, &width, &height);
    return {static_cast<float>(GetScreenWidth()) / static_cast<float>(width),
            static_cast<float>(GetScreenHeight()) / static_cast<float>(height)};
}

}  // namespace host
