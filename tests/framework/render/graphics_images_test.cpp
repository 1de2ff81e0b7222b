// Pictures: flips, crops, pieces, pie shapes, and the order and cost of batched sprites.
#include <random>

#include "framework/render/mesh_manager.h"
#include "graphics_fixture.h"

namespace test {
namespace {

// Each expected picture below has to hold for both ways of drawing, as one body runs for both
// parameters.
class Pictures : public DrawingTest {};
INSTANTIATE_TEST_SUITE_P(Graphics, Pictures, testing::Bool(), DrawingModeName);

// Mode m is drawn at column 3 * m, which leaves a black column between neighbours. The empty top
// row shows that a flip does not move the picture out of its own 2 x 2 square.
TEST_P(Pictures, FlipInPlace) {
    const Ref<Image> image = ImageOf({"RG", "BY"});
    ExpectArt(
        [&](Graphics& g) {
            for (int mode = Graphics::FLIP_NONE; mode <= Graphics::FLIP_ROTATE_RIGHT; ++mode) {
                g.SetFlipMode(mode);
                g.DrawImage(image, 3 * mode, 1);
            }
        },
        {".................",  //
         "RG.GR.BY.YB.GY.GY",  //
         "BY.YB.RG.GR.RB.RB"});
}

// Each call has its own row or columns, so a call that draws too much spoils the art of another.
TEST_P(Pictures, AreCroppedCulledScaledAndRepeated) {
    const Ref<Image> image = ImageOf({"RGBY"});
    ExpectArt(
        [&](Graphics& g) {
            g.PushImageClip(0, 0, 2, 9);
            g.DrawImage(image, 0, 0);
            g.SetFlipMode(Graphics::FLIP_HORIZONTAL);
            // The clip lies on the screen, not on the source: the flipped picture is YBGR and its
            // first two columns stay. Cutting the source first would give GR.
            g.DrawImage(image, 0, 1);
            g.SetFlipMode(Graphics::FLIP_NONE);
            g.PopImageClip();

            g.PushCulling(20, 20, 5, 5);
            // Lies wholly outside the culling area, so columns 4 to 7 of the top row stay black.
            g.DrawImage(image, 4, 0);
            g.PopCulling();

            g.DrawScaledImage(image, 0, 2, 6, 1, 1, 0, 2, 1);
            // The source covers columns -2 to 1, of which 0 and 1 exist. These two are stretched
            // over all four destination columns, giving RRGG.
            g.DrawImage(image, 0, 3, -2, 0, 4, 1);
            // This source begins just past the last column, so nothing is left to draw.
            g.DrawImage(image, 4, 3, 4, 0, 4, 1);
            // Starts at source column 2 and wraps at the picture's width of 4, so seven columns
            // read BYRGBYR.
            g.DrawImageRepeat(image, 0, 4, 2, 0, 7, 1);
        },
        {"RG......",  //
         "YB......",  //
         "GGGBBB..",  //
         "RRGG....",  //
         "BYRGBYR."});
}

// The standard size of 4 x 1 sets the size on screen, while the source is still the whole stored
// picture of 2 x 1, so each pixel is doubled.
TEST_P(Pictures, WithAStandardSizeAreDrawnWhole) {
    const Ref<Image> image = ImageOf({"RG"});
    image->SetStandardResolution(4, 1);
    ExpectArt([&](Graphics& g) { g.DrawImage(image, 0, 0); }, {"RRGG."});
}

TEST_P(Pictures, InPiecesArePutTogether) {
    const Ref<Image> image = ImageOf({"RGB"});
    // One block of 6 x 1, in which the stored "RG" lies at x = 1 and the stored "B" at x = 4.
    image->LoadOptimize(Bytes{6,   1,   1, 1, 2,                             //
                              255, 255, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1,  //
                              255, 255, 0, 4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 1},
                        nullptr);
    // A damaged map whose blocks have no width.
    const Ref<Image> flat = ImageOf({"R"});
    flat->LoadOptimize(Bytes{0, 1, 1, 1, 1, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1}, nullptr);
    ExpectArt(
        [&](Graphics& g) {
            // Must return and leave column 5 black; a width of zero is neither to be divided by
            // nor stepped along.
            g.DrawScaledImage(flat, 5, 0, 1, 1, 0, 0, 1, 1);
            g.DrawImage(image, 0, 0);
            // Source columns count in the assembled picture .RG.B. and not in the stored one:
            // columns 2 to 4 are G, a gap and B.
            g.DrawImage(image, 0, 1, 2, 0, 3, 1);
            // A source without width fills nothing of its destination.
            g.DrawScaledImage(image, 3, 1, 3, 1, 1, 0, 0, 1);
            g.SetFlipMode(Graphics::FLIP_HORIZONTAL);
            // The whole assembled picture is mirrored, gaps included, and not each piece in its
            // own place.
            g.DrawImage(image, 0, 2);
        },
        {".RG.B.",  //
         "G.B...",  //
         ".B.GR."});
}

TEST_P(Pictures, InPiecesDrawNothingOnceDisposed) {
    const Ref<Image> image = ImageOf({"RGB"});
    image->LoadOptimize(Bytes{6,   1,   1, 1, 2,                             //
                              255, 255, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1,  //
                              255, 255, 0, 4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 1},
                        nullptr);
    image->Dispose();
    // The map of pieces goes with the picture, so a later draw finds neither and leaves the screen
    // black.
    EXPECT_FALSE(image->HasOptimize());
    ExpectArt([&](Graphics& g) { g.DrawImage(image, 0, 0); }, {"......"});
}

// Angles run anticlockwise from 3 o'clock, so 90 to 180 is the top left quarter. A sweep of -270
// from 90 goes the other way round and draws the other three quarters. A full sweep draws
// everything wherever it starts, and one of 0.05 degrees covers no pixel.
TEST_P(Pictures, ArcsCutOutPieShapes) {
    const Ref<Image> image = ImageOf({"RRGG", "RRGG", "BBYY", "BBYY"});
    ExpectArt(
        [&](Graphics& g) {
            g.DrawImageArc(image, 0, 0, 90, 90);
            g.DrawImageArc(image, 5, 0, 90, -270);
            g.DrawImageArc(image, 10, 0, 30, 360);
            g.DrawImageArc(image, 15, 0, 0, 0.05f);
        },
        {"RR.....GG.RRGG.....",  //
         "RR.....GG.RRGG.....",  //
         ".....BBYY.BBYY.....",  //
         ".....BBYY.BBYY....."});
}

// A start on a whole negative turn is raised to 0, not to a full turn: the sweep then begins at 3 o'clock.
TEST_P(Pictures, ArcsStartingOnAWholeNegativeTurnStartAtZero) {
    const Ref<Image> image = ImageOf({"RRGG", "RRGG", "BBYY", "BBYY"});
    ExpectArt(
        [&](Graphics& g) {
            g.DrawImageArc(image, 0, 0, -360, 90);
            g.DrawImageArc(image, 5, 0, -720, 90);
            // A full backward sweep stays a full turn and must not shrink to an empty one,
            // although its end is also a whole negative turn.
            g.DrawImageArc(image, 10, 0, 0, -360);
        },
        {"..GG...GG.RRGG.....",  //
         "..GG...GG.RRGG.....",  //
         "..........BBYY.....",  //
         "..........BBYY....."});
    // So far below zero that adding a turn changes nothing: raised by adding turns, it would never end.
    Paint([&](Graphics& g) { g.DrawImageArc(image, 0, 0, -1e12f, 90); });
}

// The blue ground shows that the copy keeps transparency: the clear source pixel leaves it
// visible. Yellow has the mean (255 + 255 + 0) / 3 = 170, or 0xAA.
TEST_P(Pictures, GreyCopiesAreMadeOnceAndTruncateTheMean) {
    const Ref<Image> image = ImageOf({"RY.."});
    image->SetARGBPixel(3, 0, 0xFF808082);  // Its mean, 128.67, truncates to 128.
    const auto paint = [&](Graphics& g) {
        g.FillRect(0, 0, 3, 1, Graphics::BLUE);
        g.SetBlendMode(Graphics::BLEND_GRAYSCALE, 0);
        g.DrawImage(image, 0, 0, 1, 0, 3, 1);
    };
    Paint(paint);
    // Counted after the first painting, which may make the grey copy; the second has to find that
    // copy again.
    const size_t imageCount = Image::All().size();
    Paint(paint);
    EXPECT_EQ(Image::All().size(), imageCount);
    EXPECT_TRUE(ColorNear(ScreenPixel(0, 0), 0xFFAAAAAA));
    EXPECT_EQ(ScreenPixel(1, 0), 0xFF0000FF);
    EXPECT_EQ(ScreenPixel(2, 0), 0xFF808080);
}

TEST_P(Pictures, AGreySourceThatHangsOverTheEdgeIsDrawnAsThePlainOneIs) {
    const Ref<Image> image = ImageOf({"RY"});
    Paint([&](Graphics& g) {
        g.DrawImage(image, 0, 0, 1, 0, 3, 1);
        g.SetBlendMode(Graphics::BLEND_GRAYSCALE, 0);
        g.DrawImage(image, 0, 1, 1, 0, 3, 1);
    });
    for (int x = 0; x < 3; ++x) {
        SCOPED_TRACE(x);
        const bool yellow = ScreenPixel(x, 0) == 0xFFFFFF00;
        // Compares column by column, so the grey row must cover just what the plain row covers,
        // whatever that is.
        EXPECT_EQ(ColorNear(ScreenPixel(x, 1), 0xFFAAAAAA), yellow);
    }
    // Without a column known to be yellow, two empty rows would also agree.
    EXPECT_EQ(ScreenPixel(0, 0), 0xFFFFFF00);
}

using Sprites = GlTest;

TEST_F(Sprites, BatchedInAnyOrderLookAsIfDrawnOneByOne) {
    std::vector<Ref<Image>> images = {ImageOf({"RR", "RR"}), ImageOf({"G.", ".G"}), ImageOf({"BB", "BB"}),
                                      ImageOf({".Y", "YY"}), ImageOf({"WW", "W."})};
    const auto paint = [&](Graphics& g) {
        // Seeded inside the painter, so both paintings get the same sequence of pictures and
        // places.
        std::mt19937 random(1);
        for (int i = 0; i < 2000; ++i) {
            const Ref<Image>& image = images[random() % images.size()];
            // At most 219, so a sprite 20 wide ends within the 240 pixels captured.
            const int x = random() % 220;
            const int y = random() % 220;
            g.DrawScaledImage(image, x, y, 20, 20, 0, 0, 2, 2);
        }
    };
    const auto capture = [] { return host::GetScreenTarget().ReadPixels({0, 0, 240, 240}); };
    PaintScreen(false, paint);
    const std::vector<host::Color32> oneByOne = capture();

    const int64_t callsBefore = host::GetDrawCallCount();
    PaintScreen(true, paint);
    constexpr int CLIP_CALLS = 1;
    // Each clear is a quad of its own: the depth and stencil before the clip is written, and the depth after each of
    // the three batches.
    constexpr int CLEAR_CALLS = 4;
    // Five pictures, one clip and four clears make 10 calls for 2000 sprites: the sprites of one
    // picture share a call.
    EXPECT_EQ(host::GetDrawCallCount() - callsBefore, std::ssize(images) + CLIP_CALLS + CLEAR_CALLS);
    EXPECT_TRUE(capture() == oneByOne);
}

// The greater depth is in front: at column 1 red at 20 covers the later green at 10. The layer
// counts before the depth, so blue at depth 0 in layer 1 covers green at column 3.
TEST_F(Sprites, DepthsAndLayersOverrideTheDrawingOrder) {
    PaintScreen(true, [](Graphics& g) {
        g.UpdateGLClip();  // Writing the clip starts a new batch, and with it the depths.
        g.SetDepth(20);
        g.FillRect(0, 0, 2, 1, Graphics::RED);
        g.SetDepth(10);
        g.FillRect(1, 0, 3, 1, Graphics::LIME);
        g.GetMeshManager().SetDepthLayer(1);
        g.SetDepth(0);
        g.FillRect(3, 0, 2, 1, Graphics::BLUE);
    });
    EXPECT_EQ(ScreenArt(5, 1), Art{"RRGBB"});
}

// Column 1 is red at alpha 128 over blue, so about 0x80 red and 0x7F blue. If the translucent
// pixel hid what lies behind it, the blue would be missing there.
TEST_F(Sprites, TranslucentPixelsDoNotHideWhatIsDrawnLaterBehindThem) {
    const Ref<Image> glass = ImageOf({"RR"});
    glass->SetARGBPixel(1, 0, Graphics::GetColorOfRGB(255, 0, 0, 128));
    PaintScreen(true, [&](Graphics& g) {
        g.UpdateGLClip();  // Writing the clip starts a new batch, and with it the depths.
        g.SetDepth(20);
        g.DrawImage(glass, 0, 0);
        g.SetDepth(10);
        g.DrawImage(ImageOf({"BB."}), 0, 0);
    });
    EXPECT_EQ(ScreenPixel(0, 0), 0xFFFF0000);
    EXPECT_TRUE(ColorNear(ScreenPixel(1, 0), 0xFF80007F));
}

// The three draws share a texture but differ in queue or clip switch, so they cannot be merged
// into one call. The clip still holds in the new queue and ends with the switch, which is why the
// last row alone shows both pixels.
TEST_F(Sprites, OfOneTextureFollowChangesOfQueueAndClipSwitch) {
    const Ref<Image> image = ImageOf({"RR"});
    const int64_t callsBefore = host::GetDrawCallCount();
    PaintScreen(true, [&](Graphics& g) {
        g.SetClip(0, 0, 1, 9);
        g.DrawImage(image, 0, 0);
        g.SetRenderQueue(5);
        g.DrawImage(image, 0, 1);
        g.SetClipEnable(false);
        g.DrawImage(image, 0, 2);
    });
    EXPECT_EQ(ScreenArt(2, 3), (Art{"R.", "R.", "RR"}));
    // The clip's opening, three pictures, and four clears, each a quad.
    EXPECT_EQ(host::GetDrawCallCount() - callsBefore, 8);
}

}  // namespace
}  // namespace test
