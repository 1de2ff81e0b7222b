// Fixtures for tests that draw through `Graphics` and then look at the screen's pixels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/render/canvas_paint.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "support/gl_test.h"

namespace test {

using namespace quorvel;

/// A small picture as text: R, G, B, Y and W are the pure colours, and "." is black, or transparent in an image.
using Art = std::vector<std::string>;

inline int ColorOfLetter(char letter) {
    switch (letter) {
        case 'R':
            return Graphics::RED;
        case 'G':
            return Graphics::LIME;
        case 'B':
            return Graphics::BLUE;
        case 'Y':
            return Graphics::YELLOW;
        case 'W':
            return Graphics::WHITE;
        default:
            return 0;
    }
}

inline Ref<Image> ImageOf(const Art& art) {
    const Ref<Image> image = Image::CreateImage(std::ssize(art[0]), std::ssize(art), Image::Format::ARGB32);
    for (int y = 0; y < image->GetHeight(); ++y) {
        for (int x = 0; x < image->GetWidth(); ++x) {
            image->SetARGBPixel(x, y, ColorOfLetter(art[y][x]));
        }
    }
    return image;
}

/// The top-left corner of the screen; a colour without a letter reads as "?".
inline Art ScreenArt(int width, int height) {
    Art art(height, std::string(width, '?'));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto pixel = static_cast<int>(ScreenPixel(x, y));
            for (const char letter : std::string("RGBYW.")) {
                if (pixel == (ColorOfLetter(letter) | Graphics::BLACK)) art[y][x] = letter;
            }
        }
    }
    return art;
}

using Painter = std::function<void(Graphics&)>;

/// Draws one frame on a black screen.
inline void PaintScreen(bool batched, const Painter& paint) {
    host::Clear(host::STATE_CLEAR, host::COLOR_BLACK);
    Graphics::InitGUIGroup();
    const Ref<Graphics> g = CanvasPaint::BeginPaint();
    const Finally endPaint([] {
        CanvasPaint::EndPaint();
        Graphics::EndGUIGroup();
    });
    g->SetColor(Graphics::WHITE);
    if (batched) g->BeginGLRender(true);
    paint(*g);
}

/// Runs every test twice: drawing at once, and batched.
class DrawingTest : public GlTest, public testing::WithParamInterface<bool> {
protected:
    static void Paint(const Painter& paint) { PaintScreen(GetParam(), paint); }

    static void ExpectArt(const Painter& paint, const Art& expected) {
        Paint(paint);
        EXPECT_EQ(ScreenArt(std::ssize(expected[0]), std::ssize(expected)), expected);
    }
};

inline std::string DrawingModeName(const testing::TestParamInfo<bool>& info) {
    return info.param ? "Batched" : "Immediate";
}

}  // namespace test
