// The clip rectangle of an off-screen target's dynamic layer, which its transform moves.
#include "framework/render/offscreen.h"

#include "host/camera.h"
#include "resource_fixture.h"
#include "support/config_scope.h"

namespace test {
namespace {

// Each test shifts a painted dynamic layer with SetDynamicsTransform and reads the screen, so a
// clip left at its unshifted place would show as missing or misplaced pixels.
class OffscreenClipTest : public GlTest {
protected:
    OffscreenClipTest() { Offscreen::DepthBits = 24; }
    ~OffscreenClipTest() override { Offscreen::DisposeAll(); }

    /// The corner of a screen on which a target, whose dynamic layer `paint` draws, has been drawn.
    Art Frame(Offscreen& target, int width, int height) {
        // The cameras lay out the target and run its pass, so they must come before its image is
        // drawn on the screen.
        host::LateUpdateCameras();
        host::RenderCameras();
        PaintScreen(false, [&](Graphics& g) { g.DrawImage(target.Image(), 0, 0); });
        return ScreenArt(width, height);
    }

    Ref<Offscreen> Create(const Painter& paint) {
        // `paint` is captured by copy because the pass runs later, in Frame, when the temporary
        // given to Create is gone.
        const auto dynamicRender = [paint](Graphics& g, Offscreen& target) {
            target.Clear(0, 0, 0, 0);
            paint(g);
            return true;
        };
        const auto layout = [](int& width, int& height, Image::Format&, Image::Filter&) {
            width = 20;
            height = 20;
        };
        return Offscreen::CreateOffscreen(dynamicRender, nullptr, layout, 0, 1);
    }

    ConfigScope config_;
};

TEST_F(OffscreenClipTest, TheClipMovesWithWhatTheDynamicLayerDraws) {
    const Ref<Offscreen> target = Create([](Graphics& g) {
        g.FillRect(0, 0, 1, 2, Graphics::LIME);
        g.PushClipEnable(true);
        g.PushClip(1, 0, 2, 1);
        // The fill spans x 0 to 3; the clip leaves x 1 and 2 of row 0, which the transform moves
        // to columns 3 and 4 of row 1.
        g.FillRect(0, 0, 4, 2, Graphics::RED);
        g.PopClip();
        g.PopClipEnable();
    });
    target->SetDynamicsTransform(2, 1, 0, 1, 1);
    EXPECT_EQ(Frame(*target, 7, 4), (Art{".......", "..GRR..", "..G....", "......."}));
}

TEST_F(OffscreenClipTest, AFigureStartsFromTheClipWhereTheDynamicLayerDrawsIt) {
    const Ref<Offscreen> target = Create([](Graphics& g) {
        g.PushClipEnable(true);
        g.PushClip(1, 0, 3, 1);
        g.SetFigureClipBegin(false);
        g.SetFigureClipMode(false);
        // The figure is a hole: of the clip's x 1 to 3, only 1 and 3 take the red fill, and they
        // land in columns 3 and 5.
        g.FillRect(2, 0, 1, 1);
        g.SetFigureClipEnd();
        g.FillRect(0, 0, 5, 2, Graphics::RED);
        g.ClearFigureClip();
        g.PopClip();
        g.PopClipEnable();
    });
    target->SetDynamicsTransform(2, 1, 0, 1, 1);
    EXPECT_EQ(Frame(*target, 7, 3), (Art{".......", "...R.R.", "......."}));
}

}  // namespace
}  // namespace test
