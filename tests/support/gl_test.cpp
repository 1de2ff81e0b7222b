/*
 * Keeps one headless window for the tests of a process and reads back what they drew.
 * OpenTestScreen creates it when there is none and otherwise just resizes and clears the screen;
 * after CloseTestScreen the next call makes a new one.
 */
#include "support/gl_test.h"

#include <cstdlib>
#include <memory>

#include "host/files.h"
#include "host/window.h"
#include "runtime/thread.h"
#include "support/paths.h"

// The unary plus turns the channels into ints, which print as numbers and not as characters.
void host::PrintTo(const Color32& color, std::ostream* out) {
    *out << "rgba(" << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ")";
}

namespace test {
namespace {

std::unique_ptr<host::Window> window;

}  // namespace

void OpenTestScreen(int width, int height) {
    quorvel::Thread::Current();  // Makes this the UI thread.
    if (!window) {
        window = std::make_unique<host::Window>(host::WindowSettings{.headless = true});
        // Registered after the driver's own exit handlers, so that it runs before them.
        std::atexit(CloseTestScreen);
    }
    host::SetDisplaySize(width, height);
    host::Clear(host::STATE_CLEAR, host::COLOR_BLACK);
}

void CloseTestScreen() {
    // Does nothing without a window, so the call at exit may follow an earlier one.
    window.reset();
}

uint32_t ScreenPixel(int x, int y) {
    return TargetPixel(host::GetScreenTarget(), x, y);
}

uint32_t TargetPixel(host::RenderTarget& target, int x, int y) {
    // Rows count from the bottom here: in a target 240 high, y = 0 reads row 239.
    const host::Color32 pixel = target.ReadPixels({x, target.GetHeight() - 1 - y, 1, 1}).front();
    return static_cast<uint32_t>(pixel.a) << 24 | pixel.r << 16 | pixel.g << 8 | pixel.b;
}

testing::AssertionResult ColorNear(uint32_t actual, uint32_t expected, int tolerance) {
    // Channels are compared one by one: 0x0100 and 0x00FF differ by 1 as numbers, but by 255 in
    // blue.
    for (const int shift : {0, 8, 16, 24}) {
        const int difference = static_cast<int>(actual >> shift & 0xFF) - static_cast<int>(expected >> shift & 0xFF);
        if (std::abs(difference) > tolerance) {
            return testing::AssertionFailure(testing::Message()
                                             << std::hex << "the colour is 0x" << actual << ", not 0x" << expected);
        }
    }
    return testing::AssertionSuccess();
}

void SaveScreenshot(const std::string& name) {
    host::WriteFile(BuildFolder() + "/shots/" + name + ".png", host::EncodePng(host::CaptureScreen()));
}

}  // namespace test
