// The window, its OpenGL ES context and the screen target that it shows.
#pragma once

#include <string>

#include "host/screen.h"

struct SDL_Window;

namespace host {

class RenderTarget;

struct WindowSettings {
    std::string title = "Torvane";
    /// In points.
    int width = DEFAULT_SCREEN_WIDTH;
    int height = DEFAULT_SCREEN_HEIGHT;
    /// Needs no display and shows nothing.
    bool headless = false;
    /// False: no window and no context at all, just a screen size.
    bool raster = true;
};

/// At most one exists at a time; while it does, the renderer really draws.
class Window {
public:
    /// Throws, saying what is missing, without a display or without OpenGL ES 3.
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Gives the screen the window's present size in pixels.
    void FitScreen();

    /// True once another program has destroyed the window or the display has gone; it then shows nothing more.
    bool IsLost() const;

    /// Shows a target, stretched over the window.
    void Present(RenderTarget& picture);

    /// Screen pixels per window point, across and down.
    Vector2 GetPixelsPerPoint() const;

private:
    void Open(const WindowSettings& settings);
    void Close();

    SDL_Window* window_ = nullptr;
    bool headless_;
    bool videoStarted_ = false;
};

/// For a program that ends as soon as its run does: the window, its context and SDL's video are not closed but left to
/// the program's end, where the system takes them back at once.
void LeaveWindowToTheSystem();

}  // namespace host
