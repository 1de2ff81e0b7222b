// A fixture for tests that draw with the real renderer, without a display.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/renderer.h"
#include "host/screen.h"

namespace host {
void PrintTo(const Color32& color, std::ostream* out);
}

namespace test {

/// Opens the process's one headless window, if need be, and gives it a black screen of that size.
void OpenTestScreen(int width, int height);

/// Makes way for a test that opens a window of its own.
void CloseTestScreen();

/// The pixel at (x, y from the top) as 0xAARRGGBB. The screen's alpha always reads 0xFF.
uint32_t ScreenPixel(int x, int y);
uint32_t TargetPixel(host::RenderTarget& target, int x, int y);

/// Passes when no channel of two ARGB colours differs by more than `tolerance`.
testing::AssertionResult ColorNear(uint32_t actual, uint32_t expected, int tolerance = 2);

/// Writes the screen to shots/NAME.png in the build folder, to be looked at.
void SaveScreenshot(const std::string& name);

class GlTest : public testing::Test {
protected:
    explicit GlTest(int width = 240, int height = 240) { OpenTestScreen(width, height); }
};

}  // namespace test
