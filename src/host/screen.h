// What the application knows of its window.
#pragma once

#include "host/image_codec.h"
#include "runtime/runtime.h"

namespace host {

class RenderTarget;

inline constexpr int DEFAULT_SCREEN_WIDTH = 480;
inline constexpr int DEFAULT_SCREEN_HEIGHT = 800;

/// Fixed, so that the same size of window gives the same picture everywhere.
inline constexpr float SCREEN_DPI = 160.0f;

/// The size in pixels. It follows the window between frames.
int GetScreenWidth();
int GetScreenHeight();

/// Keeps the display from dimming or locking while the program runs; without a window it does nothing.
void KeepScreenAwake();
bool IsScreenKeptAwake();

/// How many display refreshes each shown frame waits for; 0 shows frames at once, and 1, the count at start, waits
/// for the vertical sync. The window takes it up when it opens. Under the virtual clock the window never waits for the
/// display, whatever the count, so that a scripted run keeps its pace. UI thread only.
void SetVSyncCount(int count);
int GetVSyncCount();

/// Draws at this size, stretched over the window, until the window is next resized.
void SetScreenResolution(int width, int height);

/// The window's own size in pixels, whatever the resolution drawn at: what a phone's screen measures. It follows the
/// window as it opens and is resized.
int GetDisplayWidth();
int GetDisplayHeight();
void SetDisplaySize(int width, int height);

/// Where the window lies on the desktop, in the desktop's own units; `y` counts from the top. A window that shows
/// nothing lies in the corner, as large as the screen.
PixelRect GetWindowOnDesktop();

/// What has been drawn on the screen so far, opaque. UI thread only.
Bitmap CaptureScreen();
Bitmap Capture(RenderTarget& target);

}  // namespace host
