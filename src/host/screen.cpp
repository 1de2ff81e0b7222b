/*
 * Holds two sizes, that of the window and that of the picture drawn for it. Setting the window's
 * size sets both, while setting the resolution alone lets them differ until the next resize.
 * Captures read a whole render target back into a bitmap.
 */
#include "host/screen.h"

#include <algorithm>

#include "host/renderer.h"

namespace host {
namespace {

int screenWidth = DEFAULT_SCREEN_WIDTH;
int screenHeight = DEFAULT_SCREEN_HEIGHT;
int displayWidth = DEFAULT_SCREEN_WIDTH;
int displayHeight = DEFAULT_SCREEN_HEIGHT;

}  // namespace

int GetScreenWidth() {
    return screenWidth;
}

int GetScreenHeight() {
    return screenHeight;
}

void SetScreenResolution(int width, int height) {
    // Clamped to at least 1, so that a window reported as 0 by 600 counts as 1 by 600 and nothing
    // divides by zero.
    screenWidth = std::clamp(width, 1, MAX_TEXTURE_SIDE);
    screenHeight = std::clamp(height, 1, MAX_TEXTURE_SIDE);
}

int GetDisplayWidth() {
    return displayWidth;
}

int GetDisplayHeight() {
    return displayHeight;
}

void SetDisplaySize(int width, int height) {
    displayWidth = std::clamp(width, 1, MAX_TEXTURE_SIDE);
    displayHeight = std::clamp(height, 1, MAX_TEXTURE_SIDE);
    SetScreenResolution(width, height);
}

Bitmap CaptureScreen() {
    return Capture(GetScreenTarget());
}

Bitmap Capture(RenderTarget& target) {
    const int width = target.GetWidth();
    const int height = target.GetHeight();
    const std::vector<Color32> pixels = target.ReadPixels({0, 0, width, height});
    return Bitmap{width, height, PixelVector(pixels.begin(), pixels.end())}.Flipped();
}

}  // namespace host
