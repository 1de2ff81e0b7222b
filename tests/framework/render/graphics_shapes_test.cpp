// Shapes, render and blend modes, transforms and clips, checked pixel by pixel.
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/render/material_manager.h"
#include "framework/render/render_pass.h"
#include "graphics_fixture.h"

namespace test {
namespace {

// Drawing calls run inside a painter callback, and the pixels or context state they leave are then
// compared with hand-worked values. The parameterised suite reads the finished screen, either as
// letter art with one character for a pixel or through single probes. The GlTest suite mostly asks
// the live context from inside PaintScreen, because the transforms, clips and passes it checks
// belong to a frame in progress, and probes the screen only after the painter returns. Static
// counters and the draw call log are shared between tests, so they are zeroed, started or compared
// by difference around the calls they measure.
class Shapes : public DrawingTest {};
// testing::Bool() runs every TEST_P of this suite twice, with false and with true, so an expected
// picture here has to hold for both values.
INSTANTIATE_TEST_SUITE_P(Graphics, Shapes, testing::Bool(), DrawingModeName);

TEST_P(Shapes, RectanglesAndLinesCoverExactlyTheirPixels) {
    ExpectArt(
        [](Graphics& g) {
            g.FillRect(1, 1, 2, 3, Graphics::RED);
            // The two outlines differ in reach. DrawRect with a size of 3 paints x = 4 to 7, four
            // pixels a side, while DrawRect2 with the same size paints x = 9 to 11 and stays
            // within its three.
            g.DrawRect(4, 0, 3, 3, Graphics::LIME);
            g.DrawRect2(9, 0, 3, 3);
            // The thin line includes its end point, so 0 to 4 gives five pixels. The wide one
            // below stops before x = 10 and gives four, and its width of 3 about y = 6 spans 4.5
            // to 7.5, which takes rows 4, 5 and 6.
            g.DrawLine(0, 5, 4, 5, 1, Graphics::BLUE);
            g.DrawLine(6, 6, 10, 6, 3, Graphics::YELLOW);
        },
        {"....GGGG.WWW.",  //
         ".RR.G..G.W.W.",  //
         ".RR.G..G.WWW.",  //
         ".RR.GGGG.....",  //
         "......YYYY...",  //
         "BBBBB.YYYY...",  //
         "......YYYY...",  //
         "............."});
}

TEST_P(Shapes, ArcsRunCounterClockwiseFromTheRight) {
    Paint([](Graphics& g) {
        g.FillArc(0, 0, 100, 100, 0, 90, Graphics::RED);
        // A negative sweep runs clockwise: from -90, the bottom, to -180, the left. That fills the
        // lower left quarter, where the probe (30, 70) lies, while the first arc takes the upper
        // right one.
        g.FillArc(0, 0, 100, 100, -90, -90, Graphics::BLUE);
        // Two full turns must look like one ring: painted at (105, 50) and (150, 95), hollow at
        // the centre (150, 50).
        g.DrawArc(100, 0, 100, 100, 0, 720, 10);
        g.FillRoundRect(0, 100, 100, 100, 30);
        g.FillTriangle(100, 100, 200, 100, 100, 200);
    });
    // The points sit close to either side of an edge. The triangle's long side is x + y = 300, for
    // instance, so (140, 140) is inside it and (160, 160) is outside.
    const std::tuple<int, int, char> probes[] = {{70, 30, 'R'},   {30, 70, 'B'},  {30, 30, '.'},  {70, 70, '.'},
                                                 {97, 3, '.'},    {105, 50, 'W'}, {150, 95, 'W'}, {150, 50, '.'},
                                                 {3, 103, '.'},   {96, 196, '.'}, {12, 112, 'W'}, {50, 150, 'W'},
                                                 {140, 140, 'W'}, {160, 160, '.'}};
    for (const auto& [x, y, letter] : probes) {
        EXPECT_TRUE(ColorNear(ScreenPixel(x, y), ColorOfLetter(letter) | Graphics::BLACK)) << x << ", " << y;
    }
}

// Texture coordinates map only when given; a picture without them still lends its texture, so the whole triangle takes
// its one texel, and the draw counts as a shape. With them, the area counted is in the texture's pixels.
TEST_P(Shapes, PolygonsTakeTheirPictureWithOrWithoutCoordinates) {
    const Ref<Image> red = ImageOf({"RR", "RR"});
    Paint([&](Graphics& g) {
        // The counters are static and keep what earlier drawing added, so they are zeroed right
        // before the draws they measure.
        Config::drawShapeCount_ = 0;
        Config::drawImageCount_ = 0;
        Config::drawImageArea_ = 0;
        // Vertices are x, y, z triples, so nine floats make three corners, while the texture
        // coordinates further down are pairs.
        std::array<float, 9> triangle = {0, 0, 0, 20, 0, 0, 0, 20, 0};
        g.DrawPolygons(red, triangle, {}, {}, std::array{0, 1, 2});
        EXPECT_EQ(Config::drawShapeCount_, 1);
        EXPECT_EQ(Config::drawImageCount_, 0);

        std::array<float, 9> mapped = {30, 0, 0, 50, 0, 0, 30, 20, 0};
        g.DrawPolygons(red, mapped, std::array<float, 6>{0, 0, 2, 0, 0, 2}, {}, std::array{0, 1, 2});
        EXPECT_EQ(Config::drawImageCount_, 1);
        // The coordinates (0,0), (2,0), (0,2) enclose 2 * 2 / 2 = 2 texture pixels. The triangle
        // on the screen covers 200, so a count in screen pixels would fail here.
        EXPECT_EQ(Config::drawImageArea_, 2);
    });
    EXPECT_EQ(ScreenPixel(3, 3), 0xFFFF0000);
    EXPECT_EQ(ScreenPixel(33, 3), 0xFFFF0000);
}

TEST_P(Shapes, RenderAndBlendModesMixShapesAndPicturesAlike) {
    struct Case {
        // The ratios are parts of 255. OP_ADD with 51 and 102 takes 0.2 of the source, (40, 20,
        // 0), and 0.4 of the target, 40 a channel, which gives (80, 60, 40) or 0x503C28. OP_ADD at
        // full ratios reaches 300 in red and stops at 255. OP_SUB takes the scaled source from the
        // target: 100 - 40, 100 - 20, 100 - 0.
        int op, src, dst, blend;
        // BLEND_COLOR moves the source towards the blend colour by that colour's alpha: 0x80 of
        // blue turns (200, 100, 0) into (100, 50, 128). BLEND_LIGHT multiplies channel by channel:
        // 200 * 128 / 255 is 100, and the other two channels stay as they are.
        uint32_t blendColor, expected;
    };
    // The source is (200, 100, 0) and the target (100, 100, 100).
    const Case cases[] = {
        {Graphics::OP_REPL, 128, 0, Graphics::BLEND_NONE, 0, 0xFF643200},
        {Graphics::OP_ADD, 255, 0, Graphics::BLEND_NONE, 0, 0xFFC86400},
        {Graphics::OP_ADD, 128, 128, Graphics::BLEND_NONE, 0, 0xFF966432},
        {Graphics::OP_ADD, 255, 255, Graphics::BLEND_NONE, 0, 0xFFFFC864},
        {Graphics::OP_ADD, 51, 102, Graphics::BLEND_NONE, 0, 0xFF503C28},
        {Graphics::OP_SUB, 51, 255, Graphics::BLEND_NONE, 0, 0xFF3C5064},
        {Graphics::OP_REPL, 255, 0, Graphics::BLEND_COLOR, 0x800000FF, 0xFF643280},
        {Graphics::OP_REPL, 255, 0, Graphics::BLEND_LIGHT, 0xFF80FFFF, 0xFF646400},
    };
    const int source = Graphics::GetColorOfRGB(200, 100, 0);
    const Ref<Image> picture = ImageOf({"W"});
    // The letter only gives the picture its one pixel. Overwriting it with the shape's own colour
    // is what lets both halves share one expected value.
    picture->SetARGBPixel(0, 0, source);
    for (const Case& c : cases) {
        Paint([&](Graphics& g) {
            // The target is painted before the modes are set; otherwise the ratios under test
            // would apply to it as well.
            g.FillRect(0, 0, 20, 10, Graphics::GetColorOfRGB(100, 100, 100));
            g.SetRenderMode(c.op, c.src, c.dst);
            g.SetBlendMode(c.blend, static_cast<int>(c.blendColor));
            g.FillRect(0, 0, 10, 10, source);
            g.DrawScaledImage(picture, 10, 0, 10, 10, 0, 0, 1, 1);
        });
        // The loop variable is a reference into the array, so the pointer difference is the index
        // of the failing case.
        EXPECT_TRUE(ColorNear(ScreenPixel(5, 5), c.expected)) << "shape, case " << &c - cases;
        EXPECT_TRUE(ColorNear(ScreenPixel(15, 5), c.expected)) << "picture, case " << &c - cases;
    }
}

TEST_P(Shapes, LocalMatricesActAboutTheDrawingPointOrTheFrame) {
    ExpectArt(
        [](Graphics& g) {
            // Outside a frame the matrix turns about the rectangle's own corner (2, 1), not the
            // screen's origin. The 3 by 1 bar therefore becomes a column at x = 1 covering rows 1
            // to 3.
            g.PushMatrix(Matrix::Rotate(90));
            g.FillRect(2, 1, 3, 1, Graphics::RED);
            // SetMatrix replaces the top level rather than adding one, so the single PopMatrix
            // below still balances the push.
            g.SetMatrix(Matrix::Scale(2, 2));
            float x = 3;
            float y = 1;
            // Inside the frame both rectangles scale about (3, 1). The blue one starts 2 to the
            // right and lands at 3 + 2 * 2 = 7; about its own corner it would stay at 5. Drawing
            // in the frame has to use x and y as they stand after this call.
            g.BeginLocalCoordination(x, y);
            g.FillRect(x, y, 1, 1, Graphics::LIME);
            g.FillRect(x + 2, y, 1, 1, Graphics::BLUE);
            g.EndLocalCoordination();
            g.PopMatrix();

            int left = 2;
            int width = 4;
            // Eight units are squeezed into the 4 pixels that start at x = 2, so everything
            // halves: an offset of 4 becomes 2 and a width of 4 becomes 2, which paints x = 4 and
            // 5.
            g.BeginStretchArea(left, width, 8);
            g.FillRect(left + 4, 4, 4, 1, Graphics::YELLOW);
            g.EndStretchArea();
            // A plain pixel at the corner shows that neither the matrix nor the stretch is left in
            // force.
            g.FillRect(0, 0, 1, 1);
        },
        {"W.........",  //
         ".R.GG..BB.",  //
         ".R.GG..BB.",  //
         ".R........",  //
         "....YY...."});
}

TEST_P(Shapes, NestedClipsNarrowAndComeBack) {
    const Ref<Image> yellow = ImageOf({"YYYYYYYY"});
    ExpectArt(
        [&](Graphics& g) {
            g.PushClip(1, 1, 5, 3);
            g.FillRect(0, 0, 9, 9, Graphics::RED);
            // With true the clip is pushed as well as narrowed, so it needs a PopClip of its own.
            // It leaves x = 3 to 5 and y = 2 to 3, the overlap with the first clip.
            g.ClipRect(3, 2, 9, 9, true);
            g.FillRect(0, 0, 9, 9, Graphics::LIME);
            // This one shares no pixel with the clip around it, so the white fill that follows
            // must leave no trace.
            g.ClipRect(7, 0, 2, 9, true);
            g.FillRect(0, 0, 9, 9);
            g.PopClip();
            g.PopClip();
            // Two pops bring back the first clip, not the full screen: the eight-pixel picture
            // shows only at x = 1 to 5.
            g.DrawImage(yellow, 0, 3);
            g.PopClip();
            g.FillRect(7, 0, 1, 1, Graphics::BLUE);
        },
        {".......B",  //
         ".RRRRR..",  //
         ".RRGGG..",  //
         ".YYYYY..",  //
         "........"});
}

TEST_P(Shapes, FigureClipsOpenAndMask) {
    const Ref<Image> stencil = ImageOf({"W.W"});
    ExpectArt(
        [&](Graphics& g) {
            // Begun with true, the mask starts closed and what is drawn opens it. The picture
            // opens only the pixels it really has, so the gap in its middle stays shut.
            g.SetFigureClipBegin(true);
            g.FillRect(0, 0, 3, 3);
            g.DrawImage(stencil, 4, 0);
            // With the mode at false, drawing closes the mask again, which punches the hole at (1,
            // 1).
            g.SetFigureClipMode(false);
            g.FillRect(1, 1, 1, 1);
            g.SetFigureClipEnd();
            g.FillRect(0, 0, 9, 9, Graphics::RED);
            g.ClearFigureClip();

            g.SetClip(0, 3, 4, 1);
            // Begun with false, the mask starts open and the stencil closes x = 0 and 2. The fill
            // then reaches only 1 and 3, since the ordinary clip of four pixels still applies
            // along with the mask.
            g.SetFigureClipBegin(false);
            g.SetFigureClipMode(false);
            g.DrawImage(stencil, 0, 3);
            g.SetFigureClipEnd();
            g.FillRect(0, 0, 9, 9, Graphics::LIME);
            g.ClearFigureClip();
            g.ClearClip();
            g.FillRect(6, 3, 1, 1, Graphics::BLUE);
        },
        {"RRR.R.R",  //
         "R.R....",  //
         "RRR....",  //
         ".G.G..B"});
}

using GraphicsState = GlTest;

TEST_F(GraphicsState, PointsPassOriginScaleAndRenderRect) {
    PaintScreen(false, [](Graphics& g) {
        g.Scale(200);
        g.SetRenderRect(5, 10, 50, 60);
        g.SetOrigin(5, 5);
        // Render rectangle, origin and point add up before the scale of 200 per cent: (5 + 5 + 1)
        // * 2 = 22 and (10 + 5 + 1) * 2 = 32. The clip is the render rectangle doubled, without
        // the origin.
        EXPECT_EQ(g.GetTransPoint(1, 1), (std::array{22.0f, 32.0f}));
        EXPECT_EQ(g.GetClip(), (std::array{10, 20, 100, 120}));
        g.PushMatrix(Matrix::Translate(1, 0));
        g.PushMatrix(Matrix::Scale(3, 1));
        // The level pushed last acts first: x = 1 is scaled to 3, then shifted to 4, and (5 + 5 +
        // 4) * 2 = 28. In the other order x would come to 6.
        EXPECT_EQ(g.GetTransPoint(1, 1), (std::array{28.0f, 32.0f}));
        // A level that comes back to the top after a pop, or is set anew, maps by the world matrix of that moment.
        g.SetOrigin(10, 5);
        EXPECT_EQ(g.GetTransPoint(1, 1), (std::array{38.0f, 32.0f}));
        g.PopMatrix();
        // The level was pushed while the origin was 5. It now gives (5 + 10 + 2) * 2 = 34, so a
        // result remembered from the time of the push would be wrong.
        EXPECT_EQ(g.GetTransPoint(1, 1), (std::array{34.0f, 32.0f}));
        g.SetMatrix(Matrix::Translate(0, 2));
        g.PushMatrix(Matrix::Scale(3, 1));
        g.PopMatrix();
        EXPECT_EQ(g.GetTransPoint(1, 1), (std::array{32.0f, 36.0f}));
    });
}

TEST_F(GraphicsState, ARenderMatrixBracketClosesOnlyItself) {
    PaintScreen(false, [](Graphics& g) {
        g.PushMatrix(Matrix::Scale(2, 2));
        float x = 10;
        float y = 0;
        ASSERT_TRUE(g.BeginRenderMatrix(x, y));
        // The scale acts about the pivot: 10 + 2 * 1 = 12.
        EXPECT_EQ(g.GetTransPoint(1, 0), (std::array{12.0f, 0.0f}));
        // A primitive drawn once the local transform is gone opens and closes a bracket of its own.
        g.PopMatrix();
        float inner_x = 3;
        float inner_y = 3;
        // With no local transform left the call returns false, yet it still needs its
        // EndRenderMatrix. The outer bracket survives that: its shift of 10 still takes x = 1 to
        // 11 until its own end.
        EXPECT_FALSE(g.BeginRenderMatrix(inner_x, inner_y));
        g.EndRenderMatrix();
        EXPECT_EQ(g.GetTransPoint(1, 0), (std::array{11.0f, 0.0f}));
        g.EndRenderMatrix();
        EXPECT_EQ(g.GetTransPoint(1, 0), (std::array{1.0f, 0.0f}));
    });
}

TEST_F(GraphicsState, AFrameWhoseLevelWasPoppedEndsQuietly) {
    PaintScreen(false, [](Graphics& g) {
        g.PushMatrix(Matrix::Scale(2, 2));
        float x = 10;
        float y = 0;
        g.BeginLocalCoordination(x, y);
        g.PopMatrix();
        g.PopMatrix();
        // The levels the frame stood on are already gone, so the end must cope with finding
        // nothing to take off and leave points unmoved.
        g.EndLocalCoordination();
        EXPECT_EQ(g.GetTransPoint(1, 0), (std::array{1.0f, 0.0f}));
    });
}

// A primitive drawn in a frame whose levels were popped still turns about its own point, which lies above the top.
TEST_F(GraphicsState, APrimitiveInAFrameWhoseLevelsWerePoppedKeepsItsPivot) {
    PaintScreen(false, [](Graphics& g) {
        g.PushMatrix(Matrix::Scale(2, 2));
        float x = 10;
        float y = 0;
        g.BeginLocalCoordination(x, y);
        g.PopMatrix();
        float at_x = 3;
        float at_y = 0;
        ASSERT_TRUE(g.BeginRenderMatrix(at_x, at_y));
        // The pivot of the primitive adds to the frame's shift, 10 + 3 = 13. Closing the bracket
        // drops only the 3, so x = 1 then maps to 11.
        EXPECT_EQ(g.GetTransPoint(at_x, at_y), (std::array{13.0f, 0.0f}));
        g.EndRenderMatrix();
        EXPECT_EQ(g.GetTransPoint(1, 0), (std::array{11.0f, 0.0f}));
        g.EndLocalCoordination();
    });
}

TEST_F(GraphicsState, EndStatePopsWhatWasPushedSinceBeginState) {
    PaintScreen(false, [](Graphics& g) {
        g.PushOrigin(1, 1);
        g.BeginState();
        g.PushOrigin(2, 2, true);
        g.PushClip(0, 0, 5, 5);
        g.PushBlendMode(Graphics::BLEND_LIGHT, Graphics::RED);
        g.PushMatrix(Matrix::Scale(2, 2));
        g.PushDepthOffset(3);
        // An unknown blend mode is refused with an exception, and the state must stay fit for the
        // unwinding that follows.
        EXPECT_THROW(g.SetBlendMode(4, 0), ArgumentException);
        g.EndState();
        // The second call has no BeginState to match and must not reach below the first: the
        // origin of 1, pushed before BeginState, is still there.
        g.EndState();
        EXPECT_EQ(g.GetOriginX(), 1);
        EXPECT_EQ(g.GetClip(), (std::array{0, 0, 240, 240}));
        EXPECT_EQ(g.GetBlendMode(), Graphics::BLEND_NONE);
        EXPECT_FALSE(g.CheckLocalMatrix());
        // The depth offset is not part of what EndState unwinds, so code that pushes one has to
        // pop it itself.
        EXPECT_EQ(g.GetDepthOffset(), 3);
        EXPECT_FALSE(CanvasPaint::BeginPaint(nullptr, 0));
    });
    // Once painting is over no instance is handed out, though a current context remains.
    EXPECT_FALSE(CanvasPaint::GetGraphicsInstance());
    EXPECT_TRUE(Graphics::GetCurrent());
}

// A picture's context stays the current one after its bracket closes and its painter lets it go.
TEST_F(GraphicsState, ThePictureLastPaintedStaysCurrent) {
    const Ref<Image> image = Image::CreateImage(4, 4, Image::Format::ARGB32);
    // A raw pointer holds no reference, so the test does not keep the context alive beyond the
    // block. It is only compared, not followed.
    Graphics* painted = nullptr;
    {
        const Ref<Graphics> g = CanvasPaint::BeginPaint(image->GetGraphics(), CanvasPaint::ALL_MESHES);
        painted = g.Get();
        CanvasPaint::EndPaint(g, CanvasPaint::ALL_MESHES);
    }
    EXPECT_EQ(Graphics::GetCurrent().Get(), painted);
}

TEST_F(GraphicsState, APictureContextClipsNothingAndScreensItsRectangle) {
    const Ref<Graphics> picture = Make<Graphics>(Image::CreateImage(480, 800, Image::Format::ARGB32));
    picture->ResetRender();
    EXPECT_FALSE(picture->IsClipEnable());
    picture->Screen(240, 320);
    // The rectangle is centred in the 480 by 800 picture: (480 - 240) / 2 = 120 and (800 - 320) /
    // 2 = 240.
    EXPECT_EQ(picture->GetClip(), (std::array{120, 240, 240, 320}));
    EXPECT_EQ(picture->GetColor(), Graphics::BLACK);
    PaintScreen(false, [](Graphics& g) { EXPECT_TRUE(g.IsClipEnable()); });
}

TEST_F(GraphicsState, OnlyTheScreenLogsItsClearByName) {
    const Ref<Graphics> picture = Make<Graphics>(Image::CreateImage(4, 4, Image::Format::ARGB32));
    Log::StartLogDrawCall();
    picture->GLClear(true, false, false, -1);
    const std::map<String, int> pictureLog = Log::EndLogDrawCall();
    EXPECT_FALSE(pictureLog.contains("* GLClear"));
    // The picture's clear is still logged, as one entry under another key, so an empty log would
    // be a failure too.
    EXPECT_EQ(pictureLog.size(), 1U);

    Log::StartLogDrawCall();
    PaintScreen(false, [](Graphics& g) { g.GLClear(true, false, false, -1); });
    EXPECT_TRUE(Log::EndLogDrawCall().contains("* GLClear"));
}

// The screen's depth clear leaves the depth buffer at its farthest, so whatever the frame draws after it, at once or
// in a batch, still shows.
TEST_F(GraphicsState, WhatTheScreenDrawsAfterADepthClearShows) {
    const Ref<Image> blue = ImageOf({"BB", "BB"});
    PaintScreen(false, [&](Graphics& g) {
        g.FillRect(0, 0, 40, 10, Graphics::RED);
        g.GLClear(true, false, false, -1);
        g.FillRect(0, 0, 10, 10, Graphics::LIME);
        g.DrawImage(blue, 10, 0);
        g.BeginGLRender(true);
        g.FillRect(20, 0, 10, 10, Graphics::YELLOW);
        g.FlushGLRender(false);
        g.EndGLRender(false);
    });
    EXPECT_TRUE(ColorNear(ScreenPixel(5, 5), Graphics::LIME));
    EXPECT_TRUE(ColorNear(ScreenPixel(11, 1), Graphics::BLUE));
    EXPECT_TRUE(ColorNear(ScreenPixel(25, 5), Graphics::YELLOW));
    // The red beyond the later draws must survive, which shows that the clear left the colours
    // alone.
    EXPECT_TRUE(ColorNear(ScreenPixel(35, 5), Graphics::RED));
}

// At once the clip opening is a quad of its own; in a batch it is batched and rendered with the batch's transform.
TEST_F(GraphicsState, ABatchWritesItsClipOpeningAsABatchedQuad) {
    for (const bool batched : {false, true}) {
        Log::StartLogDrawCall();
        PaintScreen(batched, [](Graphics& g) {
            g.SetClip(10, 20, 30, 40);
            // The fill is larger than the clip on all sides, so the black pixel at (5, 25) can
            // only come from the clip.
            g.FillRect(0, 0, 50, 50, Graphics::RED);
        });
        const std::map<String, int> log = Log::EndLogDrawCall();
        EXPECT_EQ(log.contains("* UpdateGLClip"), !batched) << batched;
        EXPECT_TRUE(ColorNear(ScreenPixel(15, 25), Graphics::RED)) << batched;
        EXPECT_TRUE(ColorNear(ScreenPixel(5, 25), Graphics::BLACK)) << batched;
    }
}

TEST_F(GraphicsState, RenderModesSplitIntoTheirPasses) {
    const Ref<Image> both = Image::CreateImage(2, 2, Image::Format::ARGB32);
    both->SetAlphaType(Image::ALPHATYPE_OPATRANS);
    const struct {
        int op, src, dst;
        bool batched;
        // A sum whose ratios make about 255, such as 128 and 128, fits one pass. For 100 and 100
        // two are needed: the first adds no source and fades the target to 100, with 155 = 255 -
        // 100 as its alpha ratio, and the second adds the source at 100 over a target kept whole.
        // When the target's ratio is 0 no operator is set (-1), and a source ratio such as 128
        // moves into the colour ratio.
        std::vector<std::array<int, 5>> passes;  // operator, source, destination, colour and alpha ratios
    } cases[] = {
        {Graphics::OP_ADD, 128, 128, false, {{1, 128, 127, 255, 128}}},
        {Graphics::OP_ADD, 255, 0, false, {{-1, 255, 255, 255, 255}}},
        {Graphics::OP_REPL, 128, 0, false, {{-1, 255, 255, 128, 255}}},
        {Graphics::OP_ADD, 100, 100, false, {{1, 0, 100, 255, 155}, {1, 100, 255, 255, 100}}},
        {Graphics::OP_ADD, 255, 255, false, {{1, 255, 255, 255, 255}}},
        {Graphics::OP_SUB, 100, 255, false, {{2, 100, 255, 255, 100}}},
        {Graphics::OP_ADD, 100, 100, true, {{1, 0, 100, 255, 155}, {1, 100, 255, 255, 100}}},
    };
    for (const auto& c : cases) {
        PaintScreen(c.batched, [&](Graphics& g) {
            g.SetRenderMode(c.op, c.src, c.dst);
            std::vector<std::array<int, 5>> seen;
            for (const RenderPass& pass : g.GetRenderPass()) {
                seen.push_back({pass.RenderOperator, pass.RenderSrcRatio, pass.RenderDstRatio, pass.colorRatio_,
                                pass.alphaRatio_});
            }
            EXPECT_EQ(seen, c.passes) << c.op << " " << c.src << " " << c.dst;

            // A picture with both opaque and translucent pixels is split in batched mode, even while it writes a
            // figure clip: first the opaque part of every pass, then the translucent parts.
            std::vector<int> orders;
            g.SetFigureClipBegin(false);
            for (const RenderPass& pass : g.GetRenderPass(both.Get()))
                orders.push_back(pass.opaqueTransOrder_);
            g.SetFigureClipEnd();
            // Writing a figure clip ignores the split by render mode. Even at 100 and 100 there is
            // one pass, or its two parts in a batch.
            EXPECT_EQ(orders, (c.batched ? std::vector{1, 2} : std::vector{-1}));
            orders.clear();
            for (const RenderPass& pass : g.GetRenderPass(both.Get()))
                orders.push_back(pass.opaqueTransOrder_);
            const size_t n = c.passes.size();
            std::vector<int> expected(n, -1);
            if (c.batched) {
                expected.assign(n, 1);
                // Growing the vector appends the second half, so two passes give 1, 1, 2, 2: every
                // opaque part comes before the first translucent one.
                expected.resize(2 * n, 2);
            }
            EXPECT_EQ(orders, expected);

            // A forced material takes one plain pass, split for no picture, that puts no mode of its own in force.
            g.SetMaterial(MaterialManager::GetInstance().GetMaterial(g, false, true, false));
            seen.clear();
            orders.clear();
            for (RenderPass& pass : g.GetRenderPass(both.Get())) {
                seen.push_back({pass.RenderOperator, pass.RenderSrcRatio, pass.RenderDstRatio, pass.colorRatio_,
                                pass.alphaRatio_});
                orders.push_back(pass.opaqueTransOrder_);
                // Begin could overwrite the context's render mode, so the mode is read between
                // Begin and End, where it must still be the one set above.
                pass.Begin(g);
                EXPECT_EQ(g.GetRenderModeOperator(), c.op);
                EXPECT_EQ(g.GetRenderModeSrcRatio(), c.src);
                pass.End(g);
            }
            EXPECT_EQ(seen, (std::vector<std::array<int, 5>>{{0, 255, 0, 255, 255}}));
            EXPECT_EQ(orders, std::vector{-1});
            g.SetMaterial(nullptr);
        });
    }
}

TEST_F(GraphicsState, ClipsAreStoredInTargetPixelsAndRefusedWhileOff) {
    PaintScreen(false, [](Graphics& g) {
        g.Scale(150);
        g.SetClip(10, 20, 100, 50);
        EXPECT_EQ(g.GetClip(), (std::array{15, 30, 150, 75}));
        g.ClipRect(200, 0, 10, 10);
        // The clips do not meet. The result keeps the larger left and top edges, 300 and 30, and
        // its negative sizes become 0, so later code does not see a negative width.
        EXPECT_EQ(g.GetClip(), (std::array{300, 30, 0, 0}));
        g.Scale(100);
        g.SetClip(0.995f, 0, 10.2f, 5);
        EXPECT_EQ(g.GetRenderRect(), (std::array{0.995f, 0.0f, 10.2f, 5.0f}));

        // NaN stands for an absent bound, and an image clip lacking its horizontal pair counts as
        // no clip.
        g.SetImageClip(std::nanf(""), 20, std::nanf(""), 40);
        EXPECT_FALSE(g.GetImageClip());
        g.PushCulling();
        g.SetCulling(1, 2, 3, 4);
        g.PopCulling();
        EXPECT_TRUE(g.GetCulling().IsEmpty());
    });

    const Ref<Graphics> picture = Make<Graphics>(Image::CreateImage(8, 8, Image::Format::ARGB32));
    picture->ResetRender();
    // The counter is static and may have been raised before, so only the increase is compared.
    const int refused = Graphics::clipWarning_;
    picture->SetFigureClipBegin(false);
    picture->ClearFigureClip();
    EXPECT_EQ(Graphics::clipWarning_, refused + 2);
    picture->SetClip(1, 2, 3, 4);
    EXPECT_EQ(picture->GetClip(), (std::array{1, 2, 3, 4}));
    // Here refused does not mean ignored: the rectangle is stored and read back, and the warning
    // is counted all the same.
    EXPECT_EQ(Graphics::clipWarning_, refused + 3);
    // A render rectangle is set over the whole target first, so its clip is stored twice.
    picture->SetRenderRect(1, 1, 4, 4);
    EXPECT_EQ(picture->GetClip(), (std::array{1, 1, 4, 4}));
    EXPECT_EQ(Graphics::clipWarning_, refused + 5);
}

TEST_F(GraphicsState, RenderRectanglesAndConversionsMeasureTargetPixels) {
    PaintScreen(true, [](Graphics& g) {
        g.Scale(150);
        g.SetRenderRect(0, 0, 240, 320);
        // The rectangle is scaled by 150 per cent and not trimmed to the screen, which is only 240
        // pixels wide and high.
        EXPECT_EQ(g.GetClip(), (std::array{0, 0, 360, 480}));
        g.Scale(100);
        g.ClearRenderRect();
        // The screen's batch turns y upwards from the bottom edge.
        EXPECT_EQ(g.GetTransPointGL(0, 0), (std::array{0.0f, 240.0f}));
        g.SetClip(40, 60, 100, 100);
        // The result is measured from the clip's corner, so a rectangle that starts at (40, 60)
        // comes back at (0, 0).
        const RectangleF gui = g.GetTransRectGUI(40, 60, 10, 10);
        EXPECT_EQ((std::array{gui.left, gui.top, gui.right, gui.bottom}), (std::array{0.0f, 0.0f, 10.0f, 10.0f}));
        // With no local matrix, SetMatrix stands in for the world transform until it is made again.
        g.SetMatrix(Matrix::Translate(7, 0));
        EXPECT_EQ(g.GetTransPoint(1, 1), (std::array{8.0f, 1.0f}));
        g.SetOrigin(0, 0);
        EXPECT_EQ(g.GetTransPoint(1, 1), (std::array{1.0f, 1.0f}));
        // There is no level to pop here, and the call must leave it that way.
        g.PopMatrix();
        EXPECT_FALSE(g.CheckLocalMatrix());
    });
}

TEST_F(GraphicsState, DegenerateArcsAndUnmatchedFillsLeaveTheContextUsable) {
    PaintScreen(false, [](Graphics& g) {
        // A negative box makes a segment count below one, whose step would never reach the end of the sweep.
        g.DrawArc(50, 50, -200, -200, 0, 90, 1);
        g.FillArc(50, 50, -200, -200, 0, -720);
        // A huge one makes a step too small to move the angle on. The last degree of the turn, where the angle is
        // largest, is enough, and keeps the finest bounded count quick to draw.
        g.DrawArc(0, 0, 1e9f, 1e9f, 359, 1, 1);
        // An end without a beginning must not count. If it did, the BeginFill after it would only
        // bring the depth back to zero and the batch would not start. Fills nest, and only the
        // outermost EndFill closes the batch.
        g.EndFill();
        g.BeginFill();
        EXPECT_TRUE(g.IsGLRender());
        g.BeginFill();
        g.EndFill();
        EXPECT_TRUE(g.IsGLRender());
        g.EndFill();
        EXPECT_FALSE(g.IsGLRender());
    });
}

TEST_F(GraphicsState, ArcsOfNoSweepAreStillDrawnAtOnce) {
    Log::StartLogDrawCall();
    PaintScreen(false, [](Graphics& g) {
        g.FillArc(10, 10, 20, 20, 45, 0);
        g.DrawArc(10, 10, 20, 20, 45, 0, 2);
    });
    const std::map<String, int> log = Log::EndLogDrawCall();
    EXPECT_EQ(log.count("* FillArc"), 1U);
    EXPECT_EQ(log.count("* DrawArc"), 1U);
}

TEST(GraphicsAnchors, CentreAndMiddleComeBeforeRightAndBottom) {
    const struct {
        int anchor;
        float width, height;
        std::array<int, 2> corner;
        std::array<float, 2> cornerF;
    } cases[] = {
        {Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE, 5, 5, {8, 8}, {8, 8}},
        {Graphics::ANCHOR_TOP_LEFT, 5, 5, {10, 10}, {10, 10}},
        {Graphics::ANCHOR_CENTER | Graphics::ANCHOR_RIGHT, 5, 7, {8, 10}, {8, 10}},
        {Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM, 5, 7, {5, 3}, {5, 3}},
        {Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_BOTTOM, -5, -7, {10, 13}, {10, 13}},
        {Graphics::ANCHOR_BOTTOM, 5.5f, 7.5f, {10, 3}, {10, 2.5f}},
        {Graphics::ANCHOR_MIDDLE, 5.5f, 7.5f, {10, 7}, {10, 7}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Graphics::GetAnchorPosition(10, 10, static_cast<int>(c.width), static_cast<int>(c.height), c.anchor),
                  c.corner)
            << c.anchor << " " << c.width;
        EXPECT_EQ(Graphics::GetAnchorPositionF(10, 10, c.width, c.height, c.anchor), c.cornerF)
            << c.anchor << " " << c.width;
    }
}

TEST_F(GraphicsState, LineGraphsFillTheirBends) {
    for (const bool graph : {false, true}) {
        PaintScreen(false, [&](Graphics& g) {
            if (graph) g.BeginLineGraph();
            Config::drawShapeCount_ = 0;
            g.DrawLine(10, 30, 50, 30, 20);
            g.DrawLine(50, 30, 50, 70, 20);
            EXPECT_EQ(Config::drawShapeCount_, 2);  // A joint belongs to its line.
            // This also runs in the round that began no graph, so an unmatched end has to be
            // harmless.
            g.EndLineGraph();
        });
        // The first line ends at x = 50 and the second starts at y = 30, so (52, 27) lies in the
        // notch outside their corner. Only a joint can paint it.
        EXPECT_EQ(ScreenPixel(52, 27), graph ? 0xFFFFFFFF : 0xFF000000);
    }
}

TEST_F(GraphicsState, PolygonsRefuseIndicesBeyondTheirVerticesAndDrawNothingWithoutACorner) {
    PaintScreen(false, [](Graphics& g) {
        std::array<float, 9> triangle = {0, 0, 0, 9, 0, 0, 0, 9, 0};
        // Three vertices allow the indices 0 to 2, so 3 is the first value out of range.
        EXPECT_THROW(g.DrawPolygons(nullptr, triangle, {}, {}, std::array{0, 1, 3}), IndexOutOfRangeException);
        // No vertices: without a pivot there is no smallest corner, so nothing is drawn or counted; with one the
        // draw runs through and counts.
        Config::drawShapeCount_ = 0;
        EXPECT_NO_THROW(g.DrawPolygons(nullptr, {}, {}, {}, {}));
        EXPECT_EQ(Config::drawShapeCount_, 0);
        g.DrawPolygons(nullptr, {}, {}, {}, {}, std::array{4.0f, 8.0f});
        EXPECT_EQ(Config::drawShapeCount_, 1);

        // A picture whose bytes are no picture draws nothing, rather than throwing on the pixels it lacks or drawing a
        // white shape in its place.
        const Ref<Image> unreadable =
            Make<Image>(Bytes::From(std::vector<uint8_t>(64, 7)), Image::Format::Default, Image::Filter::Default);
        const std::array<float, 6> uv = {0, 0, 1, 0, 0, 1};
        EXPECT_NO_THROW(g.DrawPolygons(unreadable, triangle, uv, {}, std::array{0, 1, 2}));
    });
    // The point is well inside the triangle, since 2 + 2 is less than 9. Its black therefore shows
    // that neither the refused draw nor the unreadable picture painted anything.
    EXPECT_EQ(ScreenPixel(2, 2), 0xFF000000);
}

// The caller's vertices follow the pivot into the local matrix, so that they are drawn where they were meant.
TEST_F(GraphicsState, PolygonsMoveTheirVerticesToThePivotUnderALocalMatrix) {
    Log::StartLogDrawCall();
    PaintScreen(false, [](Graphics& g) {
        std::array<float, 9> triangle = {10, 20, 5, 19, 20, 6, 10, 29, 7};
        g.DrawPolygons(nullptr, triangle, {}, {}, std::array{0, 1, 2});
        // Without a local matrix the caller's array comes back untouched.
        EXPECT_EQ(triangle, (std::array<float, 9>{10, 20, 5, 19, 20, 6, 10, 29, 7}));

        g.PushMatrix(Matrix::Translate(1, 0));
        // Under a local matrix the array itself is rewritten, so a caller that draws it a second
        // time passes the moved corners. Only x and y move; z keeps its value.
        g.DrawPolygons(nullptr, triangle, {}, {}, std::array{0, 1, 2});
        // Without a pivot the smallest corner, plus half of the image expansion, moves to the local origin.
        const float dx = -(10 + Graphics::GetImageExpand() / 2);
        const float dy = -(20 + Graphics::GetImageExpand() / 2);
        EXPECT_EQ(triangle, (std::array<float, 9>{10 + dx, 20 + dy, 5, 19 + dx, 20 + dy, 6, 10 + dx, 29 + dy, 7}));
        std::array<float, 9> pivoted = {10, 20, 5, 19, 20, 6, 10, 29, 7};
        g.DrawPolygons(nullptr, pivoted, {}, {}, std::array{0, 1, 2}, std::array{4.0f, 8.0f});
        // The given pivot is subtracted as it is, with no image expansion: 10 - 4 = 6 and 20 - 8 =
        // 12.
        EXPECT_EQ(pivoted, (std::array<float, 9>{6, 12, 5, 15, 12, 6, 6, 21, 7}));
        g.PopMatrix();
    });
    // Drawn at once, each is a draw call of no picture.
    EXPECT_EQ(Log::EndLogDrawCall().at("null"), 3);
}

TEST(GraphicsColors, ChannelsSurviveTheRoundTripAndClamp) {
    for (int n = 0; n <= 255; ++n) {
        const int argb = Graphics::GetColorOfRGB(n, 255 - n, n / 2, n);
        // ColorToArgb cuts fractions off, so a channel that came back slightly below n would turn
        // into n - 1. Trying all 256 values rules that out, with red and alpha rising while green
        // falls.
        EXPECT_EQ(Graphics::ColorToArgb(Graphics::ArgbToColor(argb)), argb) << n;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // NaN becomes 0 rather than an undefined conversion to an integer, and values beyond either
    // end, infinities included, stop at 0 or 255.
    EXPECT_EQ(Graphics::ColorToArgb({nan, -0.5f, 2.0f, infinity}), Graphics::GetColorOfRGB(0, 0, 255, 255));
    // Fractions are cut, not rounded: 0.5 * 255 = 127.5 gives 127, and 0.999 * 255 = 254.7 gives
    // 254.
    EXPECT_EQ(Graphics::ColorToArgb({0.5f, -infinity, 0.999f, 1.001f}), Graphics::GetColorOfRGB(127, 0, 254, 255));
}

}  // namespace
}  // namespace test
