#include "framework/app/depth_probe.h"

#include "framework/base/config.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/render/graphics.h"
#include "framework/render/offscreen.h"

namespace quorvel {
namespace {

constexpr int HIGH_DEPTH = 24;
constexpr int LOW_DEPTH = 16;
constexpr int SIZE = 32;

void SetDepthBits(int bits) {
    Graphics::DepthBits = bits;
    Offscreen::DepthBits = bits;
}

Ref<Image> MakeSquare(int color) {
    return Make<Image>(Array<int>(SIZE * SIZE, color), SIZE, SIZE, Image::Format::RGB24, Image::Filter::Default);
}

/// Draws red and green squares in turn, each a row lower and a depth step nearer. A step that the buffer cannot hold
/// shows as two equal rows.
bool DrawsEveryStripe() {
    const Ref<Image> target = Image::CreateImage(SIZE, SIZE, Image::Format::RGB24);
    const std::array squares = {MakeSquare(Graphics::RED), MakeSquare(Graphics::LIME)};
    const Finally dispose([&] {
        squares[1]->Dispose();
        squares[0]->Dispose();
        target->Dispose();
    });

    Offscreen::Render(target, [&](Graphics& g, Offscreen& offscreen) {
        offscreen.Clear(Graphics::BLACK);
        for (int row = 0; row < SIZE; ++row) {
            g.DrawImage(squares[row % squares.size()], 0, row);
        }
        return true;
    });
    for (int row = 1; row < SIZE; ++row) {
        if (target->GetRGBPixel(SIZE / 2, row) == target->GetRGBPixel(SIZE / 2, row - 1)) return false;
    }
    return true;
}

}  // namespace

void ChooseDepthBits() {
    if (!QuorvelPlugin::SupportsDepth24() || Config::LOWDEPTH_TEST) return SetDepthBits(LOW_DEPTH);
    SetDepthBits(HIGH_DEPTH);
    if (!DrawsEveryStripe()) SetDepthBits(LOW_DEPTH);
}

}  // namespace quorvel
