// Sprite animations on the real renderer: records, anchors, tiling, bars and panels.
#include "framework/render/mesh_builder.h"
#include "framework/render/render_contents.h"
#include "framework/render/render_shell.h"
#include "framework/render/resource_manager.h"
#include "resource_fixture.h"
#include "support/config_scope.h"

namespace test {
namespace {

using WrapModes = Seb::WrapModes;

// Draws small animations through the renderer and compares the result with rows of letters, one
// letter for each pixel. Package puts one picture and one animation into the package and links
// them, and a test then draws either through the animation itself or through the package by index.
// Tests that set static state, such as automatic animation, the shell or the depth method, put it
// back through a Finally. The expected rows follow from the sprite offsets, so a changed offset
// needs a changed row.
class SebDrawTest : public DrawingTest {
protected:
    // Both lists are replaced, so a second call within a test drops the animation of the first,
    // and a reference returned earlier must not be used after it. The animation finds its pictures
    // through Resource, which has to be set before it is drawn.
    Seb& Package(const Art& picture, int frames, const SebLayers& layers) {
        package_->img = {ImageOf(picture)};
        package_->seb = {Make<Seb>(SebFile(frames, layers))};
        package_->seb[0]->Resource = package_;
        return *package_->seb[0];
    }

    /// The nine pixels of a window, as nine layers or frames; `place` gives a column's or row's offset.
    Seb& Window(bool inLayers, std::array<int, 3> place) {
        // Index i stands for column i % 3 and row i / 3. Piece 5, for example, shows the pixel at
        // u 2, v 1, the right B of "BWB", and is placed at place[2], place[1].
        SebLayers layers(inLayers ? 9 : 1);
        for (int i = 0; i < 9; ++i) {
            layers[inLayers ? i : 0].push_back(
                {.frame = inLayers ? 0 : i, .x = place[i % 3], .y = place[i / 3], .u = i % 3, .v = i / 3});
        }
        return Package({"RGR", "BWB", "YGY"}, inLayers ? 1 : 9, layers);
    }

    ConfigScope config_;
    Ref<ResourceManager> package_ = Make<ResourceManager>();
};

// Every test of the fixture runs twice, with the parameter false and true.
INSTANTIATE_TEST_SUITE_P(, SebDrawTest, testing::Bool(), DrawingModeName);

TEST_P(SebDrawTest, DrawingLeavesTheRecordsHandedOutAlone) {
    Seb& seb = Package({"RG"}, 3, {{{.x = 1, .w = 1}, {.frame = 2, .x = 3, .w = 1}}});
    // Views share the record they were taken from. If drawing frame 2 used that same record, both
    // views would read 3 afterwards instead of 1.
    const Sprite held = seb.GetSprite(0, 0);
    const Sprite frame = seb.GetSprites(0)[0];
    Paint([&](Graphics& g) {
        seb.Draw(g, 0, 0, 2, 0);
        seb.Draw(g, 0, 0, 2, Seb::ALL_LAYERS);
    });
    EXPECT_EQ((std::array{held.X(), frame.X()}), (std::array{1, 1}));
    // Frame 2 puts its red pixel at x 3, which proves that the drawing did take place.
    EXPECT_EQ(ScreenPixel(3, 0), 0xFFFF0000);
}

TEST_P(SebDrawTest, FramesMirrorAnchorAndTakeCustomImages) {
    Seb& seb = Package({"RG"}, 3, {{{.x = 1, .w = 2}, {.frame = 2, .x = 1, .w = 2}}});
    ExpectArt(
        [&](Graphics& g) {
            // 10004 asks the animation for frame 4 mirrored, and 4 wraps to 1 of 3 frames. The
            // sprite's x of 1 becomes -(1 + 2) = -3, so drawn at 3 it covers pixels 0 and 1 with
            // its colours swapped.
            seb.Draw(g, 3, 0, 10004, Seb::ALL_LAYERS);
            // The package's drawing wraps the whole number, so 10004 is not mirrored here: the
            // sprite lands at 3 + 1 = 4 in its normal order.
            package_->DrawSeb(g, 3, 1, 0, 10004);
            // The anchor puts the right and bottom edges at 3, so the sprite covers x 1 and 2 in
            // row 2; its own offset of 1 no longer counts.
            package_->DrawSebAnchor(g, 3, 3, 0, 0, Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM);
            // A custom image takes the place of picture 0 from here on, so it is set after the
            // three drawings that need the original.
            package_->CustomImages[0] = ImageOf({"BY"});
            seb.Draw(g, 3, 3);
        },
        {"GR....", "....RG", ".RG...", "....BY"});
}

TEST_P(SebDrawTest, ACurrentFrameSetPastTheEndIsWrappedWhenAnchored) {
    Seb& seb = Package({"RG"}, 3, {{{.frame = 2, .x = 1, .w = 2}}});
    // 5 wraps to 2, the one frame with a sprite. Any other frame would draw nothing.
    seb.SetCurFrame(5);
    ExpectArt([&](Graphics& g) { seb.DrawAnchor(g, 0, 0, 0); }, {".RG"});
}

// Drawing a frame by its depth runs takes the frame as given, where the other drawings wrap it.
TEST_P(SebDrawTest, DepthRunsOfAFramePastTheEndDrawNothing) {
    Package({"R"}, 1, {{{.w = 1}}});
    ExpectArt(
        [&](Graphics& g) {
            // The drawings at 0 and 3 ask for frame 0 and appear. Those at 1 and 2 ask for frame 1
            // of a single frame and leave gaps, while DrawSeb at 4 wraps the same frame 1 to 0.
            package_->RenderSeb(g, 0, 0, 0, 0, 0);
            package_->RenderSeb(g, 1, 0, 0, 0, 1);
            package_->RenderSebAnchor(g, 2, 0, 0, 0, 1, Graphics::ANCHOR_LEFT);
            package_->RenderSebAnchor(g, 3, 0, 0, 0, 0, Graphics::ANCHOR_LEFT);
            package_->DrawSeb(g, 4, 0, 0, 1, Seb::ALL_LAYERS);
        },
        {"R..RR"});
}

TEST_P(SebDrawTest, APixelOfAPictureNotLoadedYetIsRead) {
    Seb& seb = Package({"R"}, 1, {{{.u = 1, .w = 1}}});
    // Package has set a picture that is ready for use, so it is replaced by one that has just its
    // PNG bytes. Reading the pixel has to load it first.
    package_->img = {Make<Image>(PngOf({"RG"}), Image::Format::Default, Image::Filter::Default)};
    EXPECT_EQ(seb.GetPixel(0, 0, 0, 0), ColorOfLetter('G')) << "not the white of a picture without its texture";
}

// An animation drawn again after a pause starts from its first frame, and is anchored by that frame.
TEST_P(SebDrawTest, AnAnchoredAnimationThatRestartsIsPlacedByItsFirstFrame) {
    struct Shell : RenderShell {
        int GetTotalFrames() override { return 10; }
    };
    RenderShell::Install(Make<Shell>());
    Seb::AutoAnimation = true;
    // These settings are static and would reach later tests. The guard restores them however the
    // test ends.
    const Finally off([] {
        Seb::ResetThisFrameRender();
        Seb::AutoAnimation = false;
        RenderShell::Install(nullptr);
    });
    Seb& seb = Package({"RG"}, 2, {{{.w = 1}, {.frame = 1, .x = 2, .u = 1, .w = 1}}});
    seb.SetCurFrame(1);
    // Frame 0 is one pixel wide at 0, so anchored right at 3 it lies at 2. Frame 1 ends at 3 and
    // would move the drawing to 0, so the restart has to come before the anchor is worked out.
    ExpectArt([&](Graphics& g) { package_->DrawSebAnchor(g, 3, 0, 0, Graphics::ANCHOR_RIGHT); }, {"..R"});
    EXPECT_EQ(seb.GetCurFrame(), 0);
}

// The anchored depth drawing always takes the depth it is given; only the plain one reads NaN as none.
TEST_P(SebDrawTest, AnAnchoredDepthDrawingTakesItsDepthAsGiven) {
    Seb& seb = Package({"R"}, 1, {{{.w = 1}}});
    const PointF ground(0, 5, 0);
    std::vector<float> anchored;
    std::vector<float> plain;
    Paint([&](Graphics& g) {
        // Without a depth the plain drawing falls back on the ground point, whose second
        // coordinate is 5.
        seb.RenderLayer(g, ground, Seb::NO_DEPTH, 0, 0);
        plain.push_back(g.GetDepth());
        seb.RenderAnchor(g, ground, Seb::NO_DEPTH, 0, 0, Graphics::ANCHOR_LEFT);
        anchored.push_back(g.GetDepth());
    });
    EXPECT_EQ(plain, std::vector{5.0F});
    ASSERT_EQ(anchored.size(), 1U);
    // NaN is unequal even to itself, so the value cannot be compared like the plain one.
    EXPECT_TRUE(std::isnan(anchored[0]));

    int asked = 0;
    Seb::DepthMethod = [&](float, float) { return static_cast<float>(++asked); };
    // The method refers to a local counter, so it must be removed before the counter goes out of
    // scope.
    const Finally reset([] { Seb::DepthMethod = nullptr; });
    // Frame 1 is past the end and has no runs, yet the depth method is still asked once.
    Paint([&](Graphics& g) { seb.RenderLayer(g, ground, 3, 1, Seb::ALL_LAYERS); });
    EXPECT_EQ(asked, 1) << "the shift is taken before the runs of a frame that has none";
}

TEST_P(SebDrawTest, FiguresAndBlendsStackInLayerOrder) {
    Seb& seb = Package({"GG"}, 1,
                       {{{.tex = Seb::TEXID_FRECT, .w = 2, .color = Graphics::RED}},
                        {{.x = 1, .w = 2, .blend = Seb::SPBLEND_ADD}},
                        {{.tex = Seb::TEXID_HIDERECT, .w = 9}},
                        {{.tex = 7}}});
    // Red covers pixels 0 and 1, and the added green covers 1 and 2: pixel 1 becomes yellow and
    // pixel 2 stays green. The hidden rectangle and the layer whose picture 7 does not exist draw
    // nothing.
    ExpectArt([&](Graphics& g) { seb.Draw(g, 0, 0); }, {"RYG."});
}

TEST_P(SebDrawTest, ALocalTransformActsAboutTheOrigin) {
    Seb& seb = Package({"RG"}, 1, {{{.x = 1, .w = 2}}});
    ExpectArt(
        [&](Graphics& g) {
            // The position given to a drawing is not scaled, but everything inside the sprite is.
            // Drawn at 1, the offset of 1 counts double and red starts at 1 + 2 = 3. The repeat of
            // width 3 likewise covers six pixels.
            g.PushMatrix(Matrix::ScaleTemporary(2, 1, 0, 0));
            seb.Draw(g, 1, 0);
            seb.DrawRepeat(g, 1, 1, 3, Seb::OWN_SIZE, 0);
            RenderContents(package_->seb[0]).Draw(g, 1, 2);
        },
        {"...RRGG...", "...RRGGRR.", "...RRGG..."});
}

TEST_P(SebDrawTest, RenderContentsCallBackInTheirAreaInsideTheirBlend) {
    Seb& seb = Package({"RG"}, 1, {{{.w = 2}}});
    seb.SetName("flag");
    const RenderContents animation(package_->seb[0]);
    EXPECT_EQ(std::tuple(animation.Frame, animation.BlendMode, animation.ToString()), std::tuple(0, 0, String("flag")));

    struct Call {
        RectF area;
        int blendMode, blendColor;
        bool local;
    };
    std::vector<Call> calls;
    RenderContents callback(
        [&](Graphics& g, const RectF& area) {
            calls.push_back({area, g.GetBlendMode(), g.GetBlendColor(), g.CheckLocalCoordinate()});
        },
        Rect(10, 20, 30, 40), Graphics::BLEND_LIGHT, Graphics::GRAY);
    Paint([&](Graphics& g) {
        g.PushBlendMode(Graphics::BLEND_COLOR, Graphics::RED);
        // Outside a local frame the position is added to the area: 10 + 100 and 20 + 50 give 110
        // and 70. The contents' own blend holds during the call, and the outer one is back after
        // it.
        callback.Draw(g, 100, 50);
        EXPECT_EQ(std::pair(g.GetBlendMode(), g.GetBlendColor()), std::pair(Graphics::BLEND_COLOR, Graphics::RED));
        // With no blend of its own the callback runs under the blend set outside.
        callback.BlendMode = Graphics::BLEND_NONE;
        g.PushMatrix(Matrix::ScaleTemporary(2, 1, 0, 0));
        // Under a scaling matrix the position goes into a local frame, so the callback gets its
        // area unmoved at 10, 20.
        callback.Draw(g, 100, 50);
        g.PopMatrix();
        g.PopBlendMode();
    });
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(std::tuple(calls[0].area.X, calls[0].area.Y, calls[0].area.Width, calls[0].area.Height),
              std::tuple(110.0f, 70.0f, 30.0f, 40.0f));
    EXPECT_EQ(std::tuple(calls[0].blendMode, calls[0].blendColor, calls[0].local),
              std::tuple(Graphics::BLEND_LIGHT, Graphics::GRAY, false));
    EXPECT_EQ(std::tuple(calls[1].area.X, calls[1].area.Y, calls[1].area.Width, calls[1].area.Height),
              std::tuple(10.0f, 20.0f, 30.0f, 40.0f));
    EXPECT_EQ(std::tuple(calls[1].blendMode, calls[1].blendColor, calls[1].local),
              std::tuple(Graphics::BLEND_COLOR, Graphics::RED, true));

    // What fails halfway leaves the blend mode and the local frame to the next reset of the context.
    const RenderContents failing([](Graphics&, const RectF&) { throw Exception("drawing failed"); }, Rect(0, 0, 1, 1),
                                 Graphics::BLEND_LIGHT, Graphics::GRAY);
    Paint([&](Graphics& g) {
        g.PushMatrix(Matrix::ScaleTemporary(2, 1, 0, 0));
        EXPECT_THROW(failing.Draw(g, 1, 1), Exception);
        EXPECT_EQ(g.GetBlendMode(), Graphics::BLEND_LIGHT);
        EXPECT_TRUE(g.CheckLocalCoordinate());
        // The exception skipped the closing steps of Draw, so the test undoes them itself, from
        // the innermost state outwards: first the local frame, then its own matrix, then the
        // contents' blend.
        g.EndLocalCoordination();
        g.PopMatrix();
        g.PopBlendMode();
    });
}

TEST_P(SebDrawTest, WrapModesFillARectangle) {
    Seb& seb = Package({"RG", "BY"}, 1, {{{.w = 2, .h = 2}}});
    // Repeat cuts the last copy at 3, and Clamp stretches the last row and column. A height of -1
    // under Scale keeps the picture's own 2. Ratio takes percentages, so 200 and 50 make the 2 by
    // 2 picture 4 wide and 1 high. A width of 0 draws nothing.
    const std::vector<std::tuple<WrapModes, float, float, Art>> cases{
        {WrapModes::Repeat, 3, 3, {"RGR..", "BYB..", "RGR..", "....."}},
        {WrapModes::Clamp, 4, 3, {"RGGG.", "BYYY.", "BYYY.", "....."}},
        {WrapModes::Scale, 4, -1, {"RRGG.", "BBYY.", "....."}},
        {WrapModes::Magnify, 4, 1, {"RRGG.", "....."}},
        {WrapModes::Ratio, 200, 50, {"RRGG.", "....."}},
        {WrapModes::Repeat, 0, 3, {"....."}}};
    for (const auto& [mode, width, height, expected] : cases) {
        ExpectArt([&](Graphics& g) { seb.DrawRect(g, 0, 0, width, height, 0, mode, mode); }, expected);
    }
    // 150 percent of 2 is 3 pixels. They are filled by repeating, not by stretching, hence the
    // second R.
    ExpectArt([&](Graphics& g) { seb.DrawRatio(g, 0, 0, 150, 50, 0); }, {"RGR.", "...."});
}

// Each piece is followed by its own clamped stretches, column by column; the corner comes last.
TEST_P(SebDrawTest, ClampedStretchesFollowTheirPiece) {
    Seb& seb = Package({"RG", "BY"}, 1, {{{.w = 2, .h = 2}}});
    // The top-left corner of each quad in the order drawn, as a picture's context batches them (y upwards there).
    const auto drawnOrder = [&](WrapModes across, WrapModes down) {
        constexpr int HEIGHT = 8;
        const Ref<Graphics> g = Make<Graphics>(Image::CreateImage(8, HEIGHT, Image::Format::ARGB32));
        g->ResetRender();
        g->BeginMeshRecord();
        seb.DrawRect(*g, 0, 0, 4, 3, 0, across, down);
        std::vector<std::pair<long, long>> corners;
        for (const Ref<MeshRecord::Run>& run : g->EndMeshRecord()->GetRuns()) {
            const Ref<MeshBuilder::Group> group = run->group.Lock();
            // Both start at the far end of the 8 by 8 picture, so the first vertex replaces them.
            // As y grows upwards, the largest y is the top edge, and subtracting it from the
            // height gives the row.
            float left = HEIGHT;
            float top = 0;
            for (int i = run->start; i < run->start + run->count; ++i) {
                const host::Vertex& vertex = At(group->Vertices(), At(group->Indices(), i));
                left = std::min(left, vertex.x);
                top = std::max(top, vertex.y);
            }
            corners.emplace_back(std::lround(left), std::lround(HEIGHT - top));
        }
        return corners;
    };
    using Corners = std::vector<std::pair<long, long>>;
    // Across, the second copy starts at 2; down, the stretch of the last row starts at 2 as well.
    // The copy at 0 is followed by its stretch before the next copy begins.
    EXPECT_EQ(drawnOrder(WrapModes::Repeat, WrapModes::Clamp), (Corners{{0, 0}, {0, 2}, {2, 0}, {2, 2}}));
    EXPECT_EQ(drawnOrder(WrapModes::Clamp, WrapModes::Clamp), (Corners{{0, 0}, {2, 0}, {0, 2}, {2, 2}}));
    EXPECT_EQ(drawnOrder(WrapModes::Clamp, WrapModes::Repeat), (Corners{{0, 0}, {2, 0}, {0, 2}, {2, 2}}));
    ExpectArt([&](Graphics& g) { seb.DrawRect(g, 0, 0, 4, 3, 0, WrapModes::Repeat, WrapModes::Clamp); },
              {"RGRG.", "BYBY.", "BYBY.", "....."});
}

TEST_P(SebDrawTest, PanelsLieInsideOrAroundTheirSize) {
    const Art window{"......", ".RGGR.", ".BWWB.", ".YGGY.", "......"};
    // Corners at offset 0 lie inside the size, so 4 by 3 at 1, 1 is the whole window. A first
    // piece at -1 lies outside, so 2 by 1 at 2, 2 describes just the inner part of the same
    // window.
    ExpectArt([&](Graphics& g) { Window(false, {0, 0, 0}).DrawRect(g, 1, 1, 4, 3, 0); }, window);
    ExpectArt([&](Graphics& g) { Window(false, {-1, 0, 0}).DrawRect(g, 2, 2, 2, 1, 0); }, window);
    ExpectArt([&](Graphics& g) { Window(true, {0, 1, 2}).DrawRectLayer(g, 1, 1, 4, 3, 0, 0); }, window);
    ExpectArt([&](Graphics& g) { Window(true, {-1, 0, 1}).DrawRectLayer(g, 2, 2, 2, 1, 0, 0); }, window);
    // A size smaller than the corners is raised to what they need: the four corners remain and the
    // middle pieces vanish.
    ExpectArt([&](Graphics& g) { Window(true, {0, 1, 2}).DrawRectLayer(g, 0, 0, 1, 1, 0, 0); }, {"RR.", "YY.", "..."});
}

TEST_P(SebDrawTest, APanelsBottomRowSpansTheWidthOfItsTopCorners) {
    // Top corners two pixels wide, bottom ones one: the bottom row follows the width the top corners need.
    const std::array<std::array<int, 3>, 9> pieces{
        {{0, 0, 2}, {2, 0, 1}, {3, 0, 2}, {0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {0, 1, 1}, {1, 1, 1}, {2, 1, 1}}};
    SebLayers layers(1);
    for (int i = 0; i < 9; ++i) {
        layers[0].push_back({.frame = i, .u = pieces[i][0], .v = pieces[i][1], .w = pieces[i][2]});
    }
    Seb& seb = Package({"RRGBB", "YGY.."}, 9, layers);
    // The width asked for is 1, but the top corners need 2 + 2 = 4. Below, the two one-pixel
    // corners leave 2 for the stretched middle.
    ExpectArt([&](Graphics& g) { seb.DrawRect(g, 0, 0, 1, 2, 0); }, {"RRBB.", "YGGY.", "....."});
}

TEST_P(SebDrawTest, BarsStretchTheirMiddle) {
    Seb& frames = Package({"RGB"}, 3, {{{}, {.frame = 1, .u = 1}, {.frame = 2, .u = 2}}});
    // The ends keep their one pixel each, so the middle fills 4 - 2 = 2, and all three are
    // stretched to the height of 2.
    ExpectArt([&](Graphics& g) { frames.DrawHorizontalRect(g, 0, 0, 4, 2, 0); }, {"RGGB.", "RGGB.", "....."});
    ExpectArt([&](Graphics& g) { frames.DrawVertical(g, 0, 0, 4, 0); }, {"R.", "G.", "G.", "B.", ".."});

    Seb& layers = Package({"RGB"}, 1, {{{.y = -1}}, {{.u = 1}}, {{.y = 1, .u = 2}}});
    // The first layer's offset of -1 puts the ends outside the length: the middle covers rows 1
    // and 2, with R above and B below.
    ExpectArt([&](Graphics& g) { layers.DrawVerticalLayer(g, 0, 1, 2, 0, 0); }, {"R.", "G.", "G.", "B.", ".."});
    ExpectArt([&](Graphics& g) { layers.DrawVerticalRectLayer(g, 0, 1, 2, 1, 0, 0); }, {"RR.", "GG.", "BB.", "..."});
}

}  // namespace
}  // namespace test
