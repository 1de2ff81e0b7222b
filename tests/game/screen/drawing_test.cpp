/*
 * Paints tiny pictures, written as letters, through the drawing functions and reads the pixels
 * back. A test first fills the slots of the empty packages that ScreenKit provides, since the
 * functions look their pictures up by id, and then paints from a lambda. ExpectArt compares a
 * whole area, drawn directly and batched; PaintScreen leaves a screen to be read point by point.
 * StatusMarks adds a view that matches the screen, and Numbers adds digits that can be read back
 * as text. The packages, save values and counters are shared through App(), and globals outside it
 * are put back by guards.
 */
#include "drawing_fixture.h"
#include "framework/app/application.h"
#include "framework/app/surface_manager_base.h"
#include "framework/platform/quorvellib.h"
#include "framework/text/font.h"
#include "framework/text/language.h"
#include "framework/text/text_format.h"
#include "game/core/name.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/connect.h"
#include "game/core/resources/game.h"
#include "game/core/resources/race.h"
#include "game/screen/box_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_manager.h"
#include "game/screen/form_text.h"
#include "game/screen/fukidashi.h"
#include "game/screen/game_pad.h"
#include "game/screen/game_view.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/graphics_extensions.h"
#include "game/screen/my_form_base.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/status_drawing.h"
#include "support/config_scope.h"
#include "support/scratch_folders.h"
#include "support/window_stack.h"

namespace test {
namespace {

using namespace game;
using namespace game::app;

TEST_F(ScreenKit, FractionsCropOrStretchAndTilesAreCut) {
    ResourceManager& com = *App().resCom_;
    // A sheet of four pixels cut into cells of four is a single frame, so the fractions below work
    // on the whole of RGBY.
    Seb& seb = AddStrip(App().resCom_, 1, ImageOf({"RGBY"}), 4);
    AddStrip(App().resCom_, 2, ImageOf({"WW"}), 2);
    // Sprites of no width or no height: the tiling must draw nothing and return.
    AddSeb(App().resCom_, 3, 1, {{{.tex = 1, .w = 0, .h = 1}}});
    // The counterpart with a width but no height, so that a repeat in either direction meets a
    // step of zero.
    AddSeb(App().resCom_, 4, 1, {{{.tex = 1, .w = 1, .h = 0}}});
    ExpectArt(
        [&](Graphics& g) {
            // Fractions are in thousandths: 500 of a width of four leaves two pixels, cut off and
            // not squeezed, hence RG. The returned rectangle is the part drawn.
            EXPECT_EQ(DrawSeb(g, 0, 0, seb, com.img, 0, 500, 1000), RectF(0, 0, 2, 1));
            // A fraction of zero still returns the position, with an empty size.
            EXPECT_EQ(DrawSeb(g, 5, 0, seb, com.img, 0, 0, 1000), RectF(5, 0, 0, 0));
            // Here the last argument is a width to stretch to: the two white pixels become seven.
            DrawSeb(g, 0, 1, *com.seb[2], com.img, 0, 1000, 1000, 7);
            // Tiles of four over a width of six: one whole and the first half of another, RGBYRG,
            // on two rows.
            DrawSebRepeat(g, com, 0, 2, 1, 0, 6, 2);
            // A negative width, like the two empty sprites after it, must leave the fifth row
            // dark.
            DrawSebRepeat(g, com, 0, 4, 1, 0, -1);
            DrawSebRepeat(g, com, 0, 4, 3, 0, 6);
            DrawSebRepeat(g, com, 0, 4, 4, 0, 6, 2);
        },
        {"RG......", "WWWWWWW.", "RGBYRG..", "RGBYRG..", "........"});
}

// A drawn band ends in the plain mode, whatever mode the caller drew in before; with no band in sight the caller's
// mode is left alone.
TEST_F(ScreenKit, AShineEndsInThePlainModeOnlyWhereItsBandIsDrawn) {
    Seb& seb = AddStrip(App().resCom_, 1, ImageOf({"RGBYRGBY"}), 8);
    PaintScreen(false, [&](Graphics& g) {
        g.SetRenderMode(Graphics::OP_ADD, 128, 128);
        // At count 0 the band lies over the picture, and at 39, further down, it does not. That is
        // why the first call changes the mode and the second leaves it.
        DrawSebShine(g, 0, 0, seb, 0, 0, 1.0f);
        EXPECT_EQ(g.GetRenderModeOperator(), Graphics::OP_REPL);
        EXPECT_EQ(g.GetRenderModeSrcRatio(), 255);
        EXPECT_EQ(g.GetRenderModeDstRatio(), 0);

        // Set again because the first shine has left the plain mode behind.
        g.SetRenderMode(Graphics::OP_ADD, 128, 128);
        DrawSebShine(g, 0, 0, seb, 0, 39, 1.0f);
        EXPECT_EQ(g.GetRenderModeOperator(), Graphics::OP_ADD);
        EXPECT_EQ(g.GetRenderModeSrcRatio(), 128);
    });
}

// Cell 1 ends at 2, inside the sheet of three pixels. Cell 2 ends at 3, right on the edge, and is
// replaced by cell 0: hence the R in the third place.
TEST_F(ScreenKit, ACellThatTouchesTheEdgeFallsBackToTheFirst) {
    Seb& seb = AddStrip(App().resCom_, 1, ImageOf({"RGB"}), 1);
    ExpectArt(
        [&](Graphics& g) {
            for (int cell = 0; cell < 3; cell++) {
                DrawSebU(g, cell, 0, seb, App().resCom_->img, 0, 0, cell);
            }
        },
        {"RGR"});
}

TEST_F(ScreenKit, AGaugeShowsAnyAmountAndIsFullWithoutAMaximum) {
    // In the order of the frames: left cap, empty bar, right cap and fill. Seven pixels less two
    // caps leave five for the fill.
    AddStrip(App().resCom_, 1, ImageOf({"YBYG"}), 1);
    ExpectArt(
        [](Graphics& g) {
            DrawSebGauge(g, 0, 0, 7, 1, 0, 100, 0, 3);
            // One in a hundred would be a twentieth of a pixel and still lights a whole one, so
            // only an amount of zero looks empty. Half of five pixels shows as three.
            DrawSebGauge(g, 0, 1, 7, 1, 1, 100, 0, 3);
            DrawSebGauge(g, 0, 2, 7, 1, 50, 100, 0, 3);
            // A maximum of zero counts as full and must not be divided by.
            DrawSebGauge(g, 0, 3, 7, 1, 0, 0, 0, 3);
        },
        {"YBBBBBY.", "YGBBBBY.", "YGGGBBY.", "YGGGGGY."});
}

// The caps and the inset are measured on whole frames: a left cap of two sprites moves the bar and its fill on.
TEST_F(ScreenKit, AGaugeMeasuresItsCapsByTheirWholeFrames) {
    // The fifth pixel is the second sprite of the left cap, set beside the first by its x of 1.
    App().resCom_->img[1] = ImageOf({"YBYGR"});
    AddSeb(App().resCom_, 1, 4,
           {{{.frame = 0, .tex = 1, .u = 0},
             {.frame = 1, .tex = 1, .u = 1},
             {.frame = 2, .tex = 1, .u = 2},
             {.frame = 3, .tex = 1, .u = 3}},
            {{.frame = 0, .tex = 1, .x = 1, .u = 4}}});
    // The left cap now takes two pixels and the right one takes one, which leaves four, and half
    // of them are lit. Measured by its first sprite alone, the cap would have its R painted over
    // by the bar.
    ExpectArt([](Graphics& g) { DrawSebGauge(g, 0, 0, 7, 1, 50, 100, 0, 3); }, {"YRGGBBY."});
}

TEST_F(ScreenKit, AnOutlineIsOnlyTheRing) {
    const Ref<Image> image = ImageOf({"B..", "BBB"});
    // The ring covers all eight neighbours, so it also closes the corners. The picture's own
    // pixels stay dark: the function draws the surroundings and not the picture.
    ExpectArt([&](Graphics& g) { DrawOutline(g, 1, 1, image, 0, 0, 3, 2, 1, Graphics::RED); },
              {"RRR...", "R.RRR.", "R...R.", "RRRRR."});
    // The two colours differ in alpha but have no red, green or blue, and for neither of them is a
    // ring drawn.
    for (const int black : {Graphics::BLACK, 0x40000000}) {
        ExpectArt(
            [&](Graphics& g) {
                // A white ground, because on the black screen a black ring could not be told from
                // none.
                g.SetColor(Graphics::WHITE);
                g.FillRect(0, 0, 6, 4);
                DrawOutline(g, 1, 1, image, 0, 0, 3, 2, 1, black);
            },
            {"WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW"});
    }
}

// An English text too wide for its place is drawn smaller, from the default font as from a set size; Japanese keeps
// its size.
TEST_F(ScreenKit, AnEnglishTextTooWideIsDrawnSmallerFromAnyFont) {
    const ConfigScope config;
    const ScratchFolders folders;
    Config::TRANSLATE = true;
    for (const int language : {Config::LANGUAGE_ENGLISH, Config::LANGUAGE_JAPANESE}) {
        Config::LANGUAGE = language;
        // Language keeps values worked out from the configuration, so it has to be set up again
        // after each change of Config::LANGUAGE.
        Language::InitStaticFields();
        PaintScreen(false, [&](Graphics& g) {
            for (const int size : {Font::SIZE_SMALL, 16}) {
                const ScopedFont font(g, size);
                const String text = "A text far too wide for its place";
                // The result is null when the text keeps its size, and otherwise a format with the
                // smaller font. The place is 40 pixels wide.
                const Ref<TextFormat> smaller = LF(nullptr, g, text, 40);
                if (language == Config::LANGUAGE_JAPANESE) {
                    EXPECT_FALSE(smaller) << size;
                } else {
                    ASSERT_TRUE(smaller) << size;
                    // Compared with the height of the font in use and not with size, which for a
                    // preset such as SIZE_SMALL is not a number of pixels.
                    EXPECT_LT(smaller->GetFont(), g.GetFont()->GetUnscaledHeight()) << size;
                }
            }
        });
    }
    Language::InitStaticFields();
}

TEST_F(ScreenKit, GradientsReachTheirColours) {
    PaintScreen(false, [](Graphics& g) {
        // Five rows in bands of two: rows 0 and 1, rows 2 and 3, and a single row left over.
        FillRect(g, 0, 0, 1, 5, {0, 0, 0}, {100, 0, 0}, 2);
        // Eight rows from red to blue, where the fifth is already pure blue: the end colour is
        // reached halfway down.
        FillGradientRect2(g, 1, 0, 1, 8, Graphics::RED, Graphics::BLUE, 0);
    });
    // 0x28 is 40, the share of 100 at row 2 of 5. Row 4 would come to 80 if it began a band of its
    // own.
    EXPECT_EQ(ScreenPixel(0, 2), 0xFF280000u);
    EXPECT_EQ(ScreenPixel(0, 4), 0xFF280000u) << "the odd row repeats the last band";
    EXPECT_EQ(ScreenPixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(ScreenPixel(1, 4), 0xFF0000FFu);
}

TEST_F(ScreenKit, AScrollThumbEndsWithItsTrack) {
    PaintScreen(false, [](Graphics& g) { DrawVerticalScroll(g, 0, 0, 3, 42, 10, 10, 5); });
    // The scan goes on below the track's height of 42, so a thumb that ran past its end would be
    // found. The thumb takes the four rows from 36 to 39.
    for (int y = 30; y < 45; y++) {
        EXPECT_EQ(ScreenPixel(1, y) == 0xFFF21E81u, y >= 36 && y < 40) << y;
    }
}

TEST_F(ScreenKit, RowsDivideIntoEvenSlots) {
    struct Case {
        int left, right, padding, index, max;
        bool center;
        Slot slot;
    };
    // Three slots with two gaps of 10 in 200 are 60 wide each, so the second starts at 70 and ends
    // at 130. A single slot fills the whole width, or, when centred, the middle half of it.
    for (const Case& c : {Case{0, 200, 10, 1, 3, false, {70, 130, 100}}, Case{0, 200, 0, 0, 1, true, {50, 150, 100}},
                          Case{0, 200, 0, 0, 1, false, {0, 200, 100}}}) {
        const Slot slot = GetEvenlyDivisionArea(c.left, c.right, c.padding, c.index, c.max, c.center);
        EXPECT_EQ(std::tuple(slot.left, slot.right, slot.center), std::tuple(c.slot.left, c.slot.right, c.slot.center))
            << c.index << " of " << c.max;
    }
    // The pad's cells: an index past the last is the last.
    for (const int index : {1, 9}) {
        // Four cells in 310 are 77.5 wide each. The second runs from 82.5 to 160 and the last from
        // 237.5 to 315; the left edge and the centre drop their fraction, giving 82 and 121, or
        // 237 and 276. Index 9 has to give the same as index 3.
        const GamePad::Cell cell = GamePad::GetDivisionArea(5, 315, 0, index, 4);
        EXPECT_EQ(std::tuple(cell.left, cell.right, cell.center),
                  index == 1 ? std::tuple(82.0f, 160.0f, 121.0f) : std::tuple(237.0f, 315.0f, 276.0f));
    }
}

/// A lit line gets its band, and its text colour unless it is grey; the cursor of a fixed-width line goes to the
/// side of the screen that has room for it.
TEST_F(ScreenKit, MenuLinesLightUpAndPointFromTheSideWithRoom) {
    struct IdleApplication : IApplication {
        void OnUpdate() override {}
        void OnDraw() override {}
    };
    IApplication::Init(Make<IdleApplication>());
    // Runs however the test is left. The manager is destroyed while the application is still
    // there, and only then is the application taken away.
    const Finally noApplication([] {
        FormManager::DestroyInstance();
        IApplication::Init(nullptr);
    });
    // Two colours tell the cursors apart: red is the one drawn on the right of a line, green the
    // one on the left.
    AddStrip(App().resCom_, RESCOM_FINGER_L, ImageOf({"R"}), 1);
    AddStrip(App().resCom_, RESCOM_FINGER_R, ImageOf({"G"}), 1);
    // This form is not pushed, so for the drawing it is not the one on top.
    MyFormBase below(FORMID_ROOM);
    const Ref<MyFormBase> top = Make<MyFormBase>(FORMID_ROOM);
    FormManager::GetInstance().Push(top);

    constexpr uint32_t BAND = 0xFF82D8D8u;
    PaintScreen(false, [&](Graphics& g) {
        g.SetColor(COLOR_FONT_GRAY);
        // The lines are 30 pixels apart, so that each can be checked by points of its own. Their
        // texts are empty, which leaves only the band and the cursor to be seen.
        DrawCommand(g, "", 10, 10, 100, 0, true, true, *top, 0);
        EXPECT_EQ(g.GetColor(), COLOR_FONT_GRAY);
        g.SetColor(Graphics::WHITE);
        DrawCommand(g, "", 20, 40, 100, 0, true, true, *top, 0);
        EXPECT_EQ(g.GetColor(), COLOR_COMMAND_TEXT);
        DrawCommand(g, "", 20, 70, 100, 0, true, true, below, 0);
        // The form of the call without a width, for a line of free length.
        DrawCommand(g, "", 20, 100, 0, true, 1, true, below, 0);
    });
    EXPECT_EQ(ScreenPixel(50, 9), BAND) << "grey keeps its band";
    EXPECT_EQ(ScreenPixel(3, 16), 0xFF00FF00u) << "10 + 100 + 7 is below 120: the cursor is on the left";
    // 20 + 100 + 7 is 127, past the middle of the screen, so this cursor stays on the right, at
    // that very column.
    EXPECT_EQ(ScreenPixel(127, 46), 0xFFFF0000u);
    EXPECT_EQ(ScreenPixel(50, 69), BAND) << "a fixed-width line is lit whether or not its form is on top";
    EXPECT_NE(ScreenPixel(127, 76), 0xFFFF0000u) << "but its cursor needs the top";
    EXPECT_NE(ScreenPixel(20, 99), BAND) << "a free line of a covered form has no band";
}

// A button's face is the first layer of its frame, at half size; the layers above it are not drawn.
TEST_F(ScreenKit, AButtonShowsOnlyTheFirstLayerOfItsFace) {
    App().resGame_->img[1] = ImageOf({"RRRR", "RRRR"});
    App().resGame_->img[2] = ImageOf({"GGGG", "GGGG"});
    // At half size the red layer covers two pixels by one. The green one, drawn as well, would
    // show in the third and fourth column.
    AddSeb(App().resGame_, RESGAME_BUTTON, 1, {{{.tex = 1, .w = 4, .h = 2}}, {{.tex = 2, .x = 4, .w = 4, .h = 2}}});
    ExpectArt([](Graphics& g) { DrawButton(g, 0, 0, "", 0, 100, 0, false); }, {"RR..", "...."});
}

// The anchor places the half-size face; the button's own scale then grows it from that corner.
TEST_F(ScreenKit, AScaledButtonGrowsFromItsAnchoredCorner) {
    App().resGame_->img[1] = ImageOf({"RRRRRRRR", "RRRRRRRR", "RRRRRRRR", "RRRRRRRR"});
    AddSeb(App().resGame_, RESGAME_BUTTON, 1, {{{.tex = 1, .w = 8, .h = 4}}});
    // Half the picture is 4 by 2, and centred on (4, 2) it has its corner at (2, 1). The scale of
    // 200 then makes it 8 by 4 from that corner. Scaled about the anchor instead, it would start
    // at (0, 0).
    ExpectArt(
        [](Graphics& g) { DrawButton(g, 4, 2, "", 0, 200, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE, false); },
        {"............", "..RRRRRRRR..", "..RRRRRRRR..", "..RRRRRRRR..", "..RRRRRRRR..", "............"});
}

TEST_F(ScreenKit, TheConnectionMarkBobsItsPlaneAndNeedsItsPackage) {
    // The package can be missing altogether, and the drawing has to put up with null.
    App().resConnect_ = nullptr;
    App().connectFrame_ = 0;
    PaintScreen(false, [](Graphics& g) { DrawConnecting(g, 10, 10, false); });
    EXPECT_EQ(App().connectFrame_, 0) << "without its pictures it neither draws nor counts";

    const Ref<ResourceManager> art = Make<ResourceManager>();
    art->img = Array<Ref<Image>>(3);
    art->seb = Array<Ref<Seb>>(3);
    App().resConnect_ = art;
    AddStrip(art, RESCONNECT_BG, ImageOf({"BB"}), 1);
    AddStrip(art, RESCONNECT_PLANE, ImageOf({"RGW"}), 1);
    AddStrip(art, RESCONNECT_FONT, ImageOf({"Y"}), 1);
    // The colours of the letters are given an opaque alpha to match what the screen returns. The
    // letter '.' stands for an untouched pixel.
    const auto is = [](int x, int y, char letter) {
        return ScreenPixel(x, y) == static_cast<uint32_t>(ColorOfLetter(letter) | Graphics::BLACK);
    };
    struct Case {
        int counter;
        char plane;  ///< Its frame, which changes every two counts.
        int planeY;  ///< It bobs by a pixel every six counts.
    };
    // At 10, five changes of frame lead to the third of three, W, and one bob has lifted the plane
    // to row 4. At 12 both have come round again: R on row 5.
    for (const Case& c : {Case{0, 'R', 5}, Case{2, 'G', 5}, Case{6, 'R', 4}, Case{10, 'W', 4}, Case{12, 'R', 5}}) {
        App().connectFrame_ = c.counter;
        PaintScreen(false, [](Graphics& g) { DrawConnecting(g, 10, 10, false); });
        EXPECT_TRUE(is(10, 10, 'B') && is(10, 21, 'Y')) << c.counter;
        EXPECT_TRUE(is(10, c.planeY, c.plane)) << c.counter;
        // Each drawing moves the counter on by one, so the motion depends on the mark being drawn
        // once a frame.
        EXPECT_EQ(App().connectFrame_, c.counter + 1);
    }
    PaintScreen(false, [](Graphics& g) { DrawConnecting(g, 10, 10, true); });
    // The counter stands at 13 after the last case, where the full mark would have its plane on
    // row 5. An empty pixel there therefore means that it was left out.
    EXPECT_TRUE(is(10, 21, 'Y') && is(10, 10, '.') && is(10, 5, '.')) << "the simple mark is only the caption";
}

/// Whether a pixel of that letter's colour lies in the rectangle.
bool Shows(char letter, int left, int top, int width, int height) {
    // The right and bottom edges are outside the rectangle, and the pixels are those of the last
    // PaintScreen.
    for (int y = top; y < top + height; y++) {
        for (int x = left; x < left + width; x++) {
            if (ScreenPixel(x, y) == static_cast<uint32_t>(ColorOfLetter(letter) | Graphics::BLACK)) return true;
        }
    }
    return false;
}

/// Whether text of that colour, white or red, smoothed into the black, lies in the rectangle.
bool ShowsText(bool red, int left, int top, int width, int height) {
    for (int y = top; y < top + height; y++) {
        for (int x = left; x < left + width; x++) {
            const uint32_t pixel = ScreenPixel(x, y);
            const uint32_t r = pixel >> 16 & 0xFF;
            const uint32_t g = pixel >> 8 & 0xFF;
            const uint32_t b = pixel & 0xFF;
            // Smoothing darkens the edge of a glyph but keeps its hue: 0xFF808080 passes as white
            // and 0xFF800000 as red, and neither passes as the other. Pixels below 0x40 are too
            // faint to count.
            if (r >= 0x40 && (red ? g == 0 && b == 0 : g == r && b == r)) return true;
        }
    }
    return false;
}

// Lays the shared GameView over the whole test screen at a scale of 100, so that positions
// measured from an edge of the view come out as plain pixels.
class StatusMarks : public ScreenKit, public WindowStack {
protected:
    StatusMarks() {
        GameView& view = GameView::GetInstance();
        view.SetLocation(0, 0);
        view.SetSize(240, 240);
        view.SetScaleRatio(100);
    }

    /// A glyph or mark of one colour, `size` pixels square, in each of `frames` frames.
    static void AddBlocks(const Ref<ResourceManager>& package, int id, int frames, int size, char letter) {
        // Ten frames of size 4 become a sheet of 40 by 4, cut into cells four wide. Since all
        // frames look alike, a test sees where a figure stands but not its value.
        AddStrip(package, id, ImageOf(Block(frames * size, size, letter)), size);
    }
};

// Each figure of the top bar stands at its own point, under its own scale; the compact bar keeps only the medals.
TEST_F(StatusMarks, TheTopBarPutsEachFigureInItsPlace) {
    // The figures are told apart by colour and, where two share one, by place: yellow is both the
    // bar and the research digits, blue both the research mark and the plus button. Pieces the
    // test does not look at are filled with '.'.
    AddStrip(App().resGame_, RESGAME_TOP_BAR, ImageOf({"Y."}), 1);
    AddBlocks(App().resCom_, RESCOM_TEAM_RANK, 1, 1, 'R');
    AddBlocks(App().resCom_, RESCOM_NUM_RANK, 10, 1, 'G');
    AddBlocks(App().resCom_, RESCOM_RANK_GAUGE, 6, 1, '.');
    AddBlocks(App().resCom_, RESCOM_MEDAL, 2, 1, '.');
    AddBlocks(App().resCom_, RESCOM_NUM_MEDAL, 10, 4, 'W');
    AddBlocks(App().resCom_, RESCOM_RESEARCH_DATA, 1, 4, 'B');
    AddBlocks(App().resCom_, RESCOM_NUM_POINT, 10, 4, 'Y');
    // Only the second of the two cells is blue, so blue at the button's place also tells which
    // frame was chosen.
    AddStrip(App().resCom_, RESCOM_PLUS_BTN, ImageOf({"...BBB", "...BBB", "...BBB"}), 3);
    SaveInt(SAVEI_RANK) = 7;
    SaveLong(SAVEL_MONEY) = 1000;

    PaintScreen(false, [](Graphics& g) { DrawTopBar(g, true, 5, TOP_BAR_FULL); });
    EXPECT_TRUE(Shows('Y', 0, 0, 1, 1)) << "the bar's own frame";
    EXPECT_TRUE(Shows('R', 5, 3, 1, 1)) << "the rank's mark";
    EXPECT_TRUE(Shows('G', 45, 2, 1, 1) && !Shows('G', 46, 0, 20, 10)) << "the rank ends at 46";
    // Four pixels at a scale of 0.8 are 3.2 wide and end just past 119, which leaves column 120
    // free.
    EXPECT_TRUE(Shows('B', 117, 5, 1, 1) && !Shows('B', 120, 0, 10, 10)) << "the research mark at 116, scaled to 0.8";
    EXPECT_TRUE(Shows('Y', 153, 6, 1, 1) && !Shows('Y', 155, 0, 10, 20)) << "the research data ends at 155";
    EXPECT_TRUE(Shows('W', 92, 10, 1, 1) && !Shows('W', 94, 0, 4, 20)) << "one medal digit ends at 94";
    EXPECT_TRUE(Shows('B', 102, 10, 1, 1) && !Shows('B', 104, 0, 10, 20)) << "the plus button centred at 102";
    // 240 - 9 is 231: the strip from there to the edge has to be free of text.
    EXPECT_TRUE(ShowsText(false, 161, 5, 70, 16) && !ShowsText(false, 231, 0, 9, 20))
        << "the money ends 9 from the edge";
    EXPECT_FALSE(ShowsText(true, 161, 5, 70, 16));

    SaveLong(SAVEL_MONEY) = -1000;
    PaintScreen(false, [](Graphics& g) { DrawTopBar(g, false, 5, TOP_BAR_FULL); });
    EXPECT_TRUE(ShowsText(true, 161, 5, 70, 16) && !ShowsText(false, 161, 5, 70, 16)) << "a debt is red";
    EXPECT_FALSE(Shows('B', 100, 8, 5, 5)) << "an inactive bar has no plus button";

    PaintScreen(false, [](Graphics& g) { DrawTopBar(g, true, 5, TOP_BAR_COMPACT); });
    EXPECT_TRUE(Shows('W', 39, 8, 1, 1) && !Shows('W', 41, 0, 4, 20)) << "the compact bar's medals end at 41";
    EXPECT_TRUE(Shows('B', 49, 8, 1, 1) && !Shows('B', 51, 0, 10, 20)) << "and its plus button is at 49";
    // Rank, rank digits, research digits and the bar's own frame are all gone from the top thirty
    // rows.
    EXPECT_FALSE(Shows('R', 0, 0, 240, 30) || Shows('G', 0, 0, 240, 30) || Shows('Y', 0, 0, 240, 30));
}

// The save mark turns at the top right corner, and lasts twenty frames more once the save has ended.
TEST_F(StatusMarks, TheSaveMarkTurnsInTheCornerAndThenGoes) {
    // The library's package is a global that outlives the test, so it is kept here and put back by
    // the guard.
    const Ref<ResourceManager> own = Quorvellib::resource;
    const Finally restore([own] { Quorvellib::resource = own; });
    const Ref<ResourceManager> wheels = Make<ResourceManager>();
    wheels->img = Array<Ref<Image>>(3);
    wheels->seb = Array<Ref<Seb>>(3);
    wheels->img[1] = ImageOf(Block(41, 41, 'G'));
    // An odd size with an offset of -20 puts the origin on the middle pixel, so the wheel turns
    // about its centre.
    AddSeb(wheels, 2, 1, {{{.tex = 1, .x = -20, .y = -20, .w = 41, .h = 41}}});
    Quorvellib::resource = wheels;

    App().showSaveFrame_ = 1;
    // Each drawing counts one frame, and the twentieth sets the counter back to 0, the value for
    // no mark. Whatever its angle, the small wheel must keep between columns 226 and 235.
    for (int frame = 1; frame <= 20; frame++) {
        PaintScreen(false, [](Graphics& g) { DrawAutoSave(g); });
        EXPECT_TRUE(Shows('G', 231, 10, 1, 1) && !Shows('G', 220, 0, 6, 20) && !Shows('G', 236, 0, 4, 20))
            << "frame " << frame;
    }
    EXPECT_EQ(App().showSaveFrame_, 0);
    PaintScreen(false, [](Graphics& g) { DrawAutoSave(g); });
    EXPECT_FALSE(Shows('G', 220, 0, 20, 20));
}

// The caption of the loading screen walks its mascot over the word, by the bottom right corner.
TEST_F(StatusMarks, TheLoadingCaptionStandsInTheCorner) {
    // Two steps of one pixel each, green and then red, so the colour tells how far the walk has
    // got.
    AddStrip(App().resCom_, RESCOM_QUORVEL_WALK, ImageOf({"GR"}), 1);
    const Ref<GameView> surface = Make<GameView>();
    surface->SetLocation(0, 0);
    surface->SetSize(240, 240);
    surface->SetScaleRatio(100);
    // The loading screen takes its corner from the current surface. The guard clears the global
    // again, so that it does not hold on to this view.
    SurfaceManagerBase::currentSurface_ = surface;
    const Finally leave([] { SurfaceManagerBase::currentSurface_ = nullptr; });

    int width = 0;
    PaintScreen(false, [&width](Graphics& g) {
        {
            // The word is measured in the caption's size with a Graphics at hand, and the scope
            // ends before the drawing so that the screen picks its font by itself.
            const ScopedFont font(g, 8);
            width = g.StringWidth("Loading");
        }
        DrawLoadingScreen(g, 100);
    });
    ASSERT_GT(width, 0);
    // The mascot stands over the middle of the word. For a width of 40 the word runs from 196 to
    // 236, and the mascot is at 216.
    EXPECT_TRUE(Shows('R', 240 - width / 2 - 4, 226, 1, 1)) << "the mascot's second step, a hundred ms in";
    EXPECT_TRUE(ShowsText(false, 240 - width - 4, 220, width, 16)) << "the word";
    const int left = 240 - width - 4;
    // The first strip lies to the right of the word, the second to its left, so the word can be
    // neither shifted nor longer than measured.
    EXPECT_FALSE(ShowsText(false, 236, 200, 4, 40) || ShowsText(false, 100, 200, left - 100, 40))
        << "the word ends four pixels from the right edge";
    EXPECT_FALSE(ShowsText(false, 0, 238, 240, 2)) << "and sits on a line four pixels above the bottom";
}

// The hint's box is two lines of the font's pixel size, also where the size is a preset, as the default font's is.
TEST_F(StatusMarks, AHintsBoxIsTwoLinesOfTheFontsPixelSize) {
    AddBlocks(App().resCom_, RESCOM_BOARD, 3, 1, '.');
    const auto secondLine = [](int size) {
        PaintScreen(false, [size](Graphics& g) {
            g.font_->SetSize(size, true);
            DrawHintBoard(g, 120, 120, "WWWW\nWWWW");
        });
        // Looks only at the rows from 140 on, twenty below the hint's y, where the second line has
        // to show.
        return ShowsText(false, 0, 120 + 20, 240, 30);
    };
    EXPECT_TRUE(secondLine(12));
    // 0 is a preset and not a height. Taken as a number of pixels, it would give a box without
    // room for its lines.
    EXPECT_TRUE(secondLine(0));
}

// A name with a box of its own is fitted into it and placed in it by the anchor, the box growing and shrinking with
// the font; a name without one is drawn as it is, however long.
TEST_F(ScreenKit, ANameIsFittedIntoItsBoxAtTheFontsSize) {
    struct Label : IName {
        String GetName() const override { return "MMMMMMMMMMMMMMMMMMMM"; }
        int GetNameWidth() const override { return width; }
        // A width of 0 means a name without a box.
        int width = 0;
    };
    /// The columns that the text covers.
    const auto extent = [] {
        // Starts as an empty range, so a screen without text gives 240 and -1. The last check of
        // the test relies on that.
        std::pair<int, int> covered{240, -1};
        for (int y = 0; y < 40; y++) {
            for (int x = 0; x < 240; x++) {
                if (ScreenPixel(x, y) == 0xFF000000u) continue;
                covered = {std::min(covered.first, x), std::max(covered.second, x)};
            }
        }
        return covered;
    };
    struct Case {
        int width, font, x, anchor;
        int left, right;  ///< The box.
    };
    constexpr int LEFT = Graphics::ANCHOR_LEFT;
    constexpr int RIGHT = Graphics::ANCHOR_RIGHT;
    constexpr int CENTER = Graphics::ANCHOR_CENTER;
    // The width of a box is meant for a font of 12: at 8 a width of 72 becomes 48, so anchored on
    // the right at 200 it starts at 152, and centred on 120 it runs from 96 to 144.
    for (const Case& c : {Case{72, 12, 10, LEFT, 10, 82}, Case{72, 12, 200, RIGHT, 128, 200},
                          Case{72, 8, 200, RIGHT, 152, 200}, Case{72, 8, 120, CENTER, 96, 144}}) {
        Label name;
        name.width = c.width;
        PaintScreen(false, [&](Graphics& g) {
            const ScopedFont font(g, c.font);
            GraphicsExtensions::DrawString(g, &name, c.x, 5, c.anchor | Graphics::ANCHOR_TOP);
        });
        const auto [first, last] = extent();
        const std::string label = "font " + std::to_string(c.font) + " anchor " + std::to_string(c.anchor);
        // The right edge of the box is its first column outside.
        EXPECT_TRUE(first >= c.left && last < c.right) << label << ": " << first << " to " << last;
        if (c.anchor == LEFT) {
            EXPECT_LE(first, c.left + 1) << label;
        }
        if (c.anchor == RIGHT) {
            // The last column of the box is right - 1, and one more is allowed for the blank edge
            // of a glyph.
            EXPECT_GE(last, c.right - 2) << label;
        }
        if (c.anchor == CENTER) {
            EXPECT_NEAR((first + last + 1) / 2, c.x, 1) << label;
        }
    }

    Label plain;
    PaintScreen(false,
                [&](Graphics& g) { GraphicsExtensions::DrawString(g, &plain, 10, 5, LEFT | Graphics::ANCHOR_TOP); });
    EXPECT_GT(extent().second, 150) << "a name without a box keeps its length";
    PaintScreen(false, [](Graphics& g) { GraphicsExtensions::DrawString(g, nullptr, 10, 5, 0); });
    EXPECT_EQ(extent().second, -1) << "no name, nothing drawn";
}

TEST_F(ScreenKit, AMeterFillsItsColumnsByTheirShare) {
    struct Case {
        int value, max, columns;
        bool reverse;
        std::vector<int> lit;  ///< Of each column from the left, in rows.
    };
    // Ten units over five columns are two each, so a value of 5 fills two columns and half of the
    // third, two rows of four. Reversed, the filling starts at the right. For 2 of 3 on five
    // columns the share would round down to none, and it is raised to one.
    const Case cases[] = {
        {5, 10, 5, false, {4, 4, 2, 0, 0}},
        {5, 10, 5, true, {0, 0, 2, 4, 4}},
        {10, 10, 2, false, {4, 4}},
        // Fewer units than columns: each column holds one rather than none.
        {2, 3, 5, false, {4, 4, 0, 0, 0}},
    };
    constexpr uint32_t ON = 0xFF40FF80u;
    constexpr uint32_t OFF = 0xFF202020u;
    constexpr uint32_t BACK = 0xFF404040u;
    for (const Case& c : cases) {
        PaintScreen(false, [&](Graphics& g) {
            DrawMeter(g, 0, 0, c.value, c.max, c.columns, c.reverse, Graphics::ANCHOR_TOP_LEFT);
        });
        for (int column = 0; column < c.columns; column++) {
            // The columns start two pixels in and stand two pixels apart.
            const int x = 2 + 2 * column;
            int lit = 0;
            for (int y = 2; y < 6; y++) {
                const uint32_t pixel = ScreenPixel(x, y);
                // The dark line of a column starts two rows below its lit part's top.
                const uint32_t unlit = y < 4 ? BACK : OFF;
                EXPECT_TRUE(pixel == ON || pixel == unlit) << c.value << "/" << c.max << " " << x << "," << y;
                if (pixel == ON) lit++;
            }
            EXPECT_EQ(lit, c.lit[column]) << c.value << "/" << c.max << " column " << column;
            // The bottom row is lit exactly when anything in the column is, so a half-filled
            // column has its light in the lower two rows.
            EXPECT_EQ(ScreenPixel(x, 5) == ON, lit > 0) << "columns fill from the bottom";
            EXPECT_EQ(ScreenPixel(x, 7), OFF) << "the dark line runs four rows from y + 4";
        }
    }
}

// A full dial is its full frame with the arc of that frame laid over it: a see-through full frame shows twice where
// the arc runs, and only once on an empty dial of no maximum.
TEST_F(ScreenKit, AFullEnergyDialAlsoDrawsItsArc) {
    App().resCom_->img[1] = ImageOf({"."});
    // Half-transparent red, so that a second layer makes it brighter; with an opaque one, one
    // drawing and two would look the same.
    App().resCom_->img[2] = Image::CreateImage(9, 9, Image::Format::ARGB32);
    for (int y = 0; y < 9; y++) {
        for (int x = 0; x < 9; x++)
            App().resCom_->img[2]->SetARGBPixel(x, y, 0x80FF0000);
    }
    AddSeb(App().resCom_, RESCOM_ENERGY_GAUGE, 2,
           {{{.frame = 0, .tex = 1}, {.frame = 1, .tex = 2, .x = -4, .y = -4, .w = 9, .h = 9}}});
    const auto brightest = [] {
        uint32_t red = 0;
        for (int y = 0; y < 20; y++) {
            for (int x = 0; x < 20; x++)
                red = std::max(red, ScreenPixel(x, y) >> 16 & 0xFF);
        }
        return red;
    };
    // A maximum of 0 shows the full frame without its arc, which gives the brightness of a single
    // layer.
    PaintScreen(false, [](Graphics& g) { DrawEnergyGauge(g, 10, 10, 0, 0, 1.0f); });
    const uint32_t once = brightest();
    EXPECT_GT(once, 0u);
    PaintScreen(false, [](Graphics& g) { DrawEnergyGauge(g, 10, 10, 10, 10, 1.0f); });
    // On black, one layer comes to about 128 and two to about 191, so a margin of 32 tells them
    // apart.
    EXPECT_GT(brightest(), once + 32);
}

TEST_F(ScreenKit, ABlizzardOfATileWithNoHalfSizeIsOnlyItsTint) {
    // Half of one pixel is 0 in whole numbers, and tiling by a step of 0 would not get across the
    // area.
    AddStrip(App().resRace_, RESRACE_BLIZZARD, ImageOf(Block(1, 1, 'R')), 1);
    PaintScreen(false, [](Graphics& g) { DrawWeather(g, 0, 0, 4, 4, EntryData::WEATHER_SNOW, 7); });
    // Opposite corners of the area of four by four, whereas (4, 4) is the first pixel outside and
    // has to stay black.
    for (const auto& [x, y] : {std::pair{0, 0}, {3, 3}}) {
        EXPECT_EQ(ScreenPixel(x, y), 0xFF404040u) << "only the white tint at " << x << "," << y;
    }
    EXPECT_EQ(ScreenPixel(4, 4), 0xFF000000u);
}

TEST_F(ScreenKit, AStraightFlameHangsFromItsOrigin) {
    AddStrip(App().resRace_, RESRACE_NITRO_BOOST, ImageOf(Block(2, 7, 'R')), 2);
    // At an angle of 180 the flame points straight down: its top row is at the given y, and its
    // seven rows follow below.
    ExpectArt([](Graphics& g) { DrawNitroBoost(g, 1, 1, 0, 180, 0, 1); },
              {"....", ".RR.", ".RR.", ".RR.", ".RR.", ".RR.", ".RR.", ".RR.", "...."});
}

TEST_F(ScreenKit, AFlameOfNoHeightDrawsNothing) {
    App().resRace_->img[RESRACE_NITRO_BOOST] = ImageOf(Block(2, 1, 'R'));
    // A frame of its own, as the meshes are kept by frame number.
    AddSeb(App().resRace_, RESRACE_NITRO_BOOST, 8, {{{.frame = 7, .tex = RESRACE_NITRO_BOOST, .w = 2, .h = 0}}});
    ExpectArt([](Graphics& g) { DrawNitroBoost(g, 1, 1, 7, 180, 0, 1); }, {"....", "....", "...."});
}

/// Digit sets whose glyphs are plain blocks that can be read back as the character of their frame.
class Numbers : public ScreenKit {
protected:
    // Each glyph is a block whose red is its number plus one, times SHADE. Glyph 0 has 5 and so
    // differs from the black ground, and the last, 45, has 230 and still fits a byte.
    static void AddDigits(int id, int width) {
        const Ref<Image> sheet = Image::CreateImage(GLYPHS * width, 1, Image::Format::ARGB32);
        for (int x = 0; x < sheet->GetWidth(); x++) {
            sheet->SetARGBPixel(x, 0, Graphics::GetColorOfRGB((x / width + 1) * SHADE, 0, 0));
        }
        AddStrip(App().resCom_, id, sheet, width);
    }

    /// A row of the screen, the top one unless told, one character to a pixel.
    static std::string Read(const Painter& paint, int y = 0) {
        PaintScreen(false, paint);
        std::string row;
        for (int x = 0; x < 80; x++) {
            // The reverse of AddDigits: black comes to -1 and is read as a blank.
            const int glyph = static_cast<int>(ScreenPixel(x, y) >> 16 & 0xFF) / SHADE - 1;
            // The frames follow the character codes from '0', so 10 reads as ':', 11 as ';' and 12
            // as '<'. The last frame is the minus.
            row += glyph < 0 ? ' ' : glyph == GLYPHS - 1 ? '-' : static_cast<char>('0' + glyph);
        }
        // Blanks at the front are kept, as they give the position. For a row of nothing but blanks
        // the search fails, its result plus one is 0, and the whole row is erased.
        return row.erase(row.find_last_not_of(' ') + 1);
    }

private:
    static constexpr int GLYPHS = 46;
    static constexpr int SHADE = 5;
};

TEST_F(Numbers, AreAnchoredWithTheirSignHeaderAndFooter) {
    AddDigits(1, 1);
    // Sign and digit are two pixels wide, so centred on 3 they start at 2.
    EXPECT_EQ(Read([](Graphics& g) { DrawNumImage(g, 1, -5, 3, 0, 0, Graphics::ANCHOR_CENTER); }), "  -5");
    // Four glyphs with a gap of one between them are seven wide, so they start at 1 to end at 8.
    EXPECT_EQ(Read([](Graphics& g) { DrawNumImage(g, 1, ":", 12, ";", 8, 0, 1, Graphics::ANCHOR_RIGHT); }), " : 1 2 ;");
    EXPECT_EQ(Read([](Graphics& g) { EXPECT_EQ(DrawNumImage(g, 1, "1 2", 0, 0, 0, 0), 3); }), "1 2");
    // The header takes the first pixel and shows nothing there, and the footer's blank is cut off
    // by Read.
    EXPECT_EQ(Read([](Graphics& g) { DrawNumImage(g, 1, "-", -5, "-", 0, 0, 0, 0); }), " -5")
        << "only the value's sign is the minus; a header's or footer's '-' is a glyph like any other";
}

TEST_F(Numbers, StayTogetherUnderAScale) {
    AddDigits(1, 4);
    const auto halved = [](Graphics& g) {
        const ScopedMatrix narrow(g, Matrix::Scale(0.5f, 1));
        DrawNumImage(g, 1, 123, 10, 0, 0, Graphics::ANCHOR_RIGHT);
    };
    // Each glyph shrinks from four pixels to two, and so do the steps between them: three take six
    // and, ending at 10, start at 4. Steps of the old width would leave gaps.
    EXPECT_EQ(Read(halved), "    112233");
}

TEST_F(Numbers, ClocksGrowByUnits) {
    AddDigits(RESCOM_NUM33, 1);
    // A unit appears once it is reached, and the ones below it then have two digits. Fractions of
    // a second are dropped, so 59'999 is still 59.
    for (const auto& [time, text] :
         {std::pair{59'999, "59"}, {60'000, "1:00"}, {3'599'999, "59:59"}, {3'600'000, "1:00:00"}}) {
        EXPECT_EQ(Read([time](Graphics& g) { DrawTimeDigital(g, 0, 0, time, 0); }), text);
    }
}

TEST_F(Numbers, SeparatorsOfMoneyTakeNoRoom) {
    AddDigits(1, 1);
    // The digits are eight pixels apart with or without a separator: ':' stands at 6, inside the
    // room of the 1, and the 2 follows at 8. Four digits take 32, where the ';' begins.
    EXPECT_EQ(Read([](Graphics& g) { EXPECT_EQ(DrawMoney(g, 41, 0, 1234, Graphics::ANCHOR_RIGHT, 1, true), 0); }),
              "1     : 2       3       4       ;");
    // An amount of zero leaves the row empty here.
    EXPECT_EQ(Read([](Graphics& g) { DrawMoney(g, 0, 0, 0, 0, 1, false); }), "");
}

// An amount and its maximum are laid out from the right, each separator a pixel lower in a room of its own; a centred
// run of odd width stands half a pixel to the left rather than between pixels.
TEST_F(Numbers, AnAmountAndItsMaximumAreLaidOutFromTheRight) {
    AddDigits(RESCOM_NUM_FUEL, 1);
    ItemData fuel;
    const auto amount = [&fuel](int value, int max, float x, int anchor) {
        // The amounts are copied into the painter because it outlives this call; fuel belongs to
        // the test and can be referred to.
        return [&fuel, value, max, x, anchor](Graphics& g) { DrawNumFuelMax(g, value, max, x, 0, fuel, anchor); };
    };
    // Here a separator does take room: after the 1 the zeros start only at 7, and the separator
    // itself is found at 6 on the row below.
    EXPECT_EQ(Read(amount(1000, 20000, 0, 0)), "1      000 < 20      000");
    EXPECT_EQ(Read(amount(1000, 20000, 0, 0), 1), "      :             :");
    // The run is 24 pixels wide, so ending at 24 gives the same row as starting at 0.
    EXPECT_EQ(Read(amount(1000, 20000, 24, Graphics::ANCHOR_RIGHT)), "1      000 < 20      000");
    // Five pixels centred on 10 would start at 7.5 and start at 7. The two digits of the next
    // check are even in width and start at 4 without rounding.
    EXPECT_EQ(Read(amount(1, 2, 10, Graphics::ANCHOR_CENTER)), "       1 < 2");
    EXPECT_EQ(Read([&fuel](Graphics& g) { DrawNumFuel(g, 12, 5, 0, fuel, Graphics::ANCHOR_CENTER); }), "    12");
}

TEST_F(Numbers, ReadAsTexts) {
    EXPECT_EQ(CommaSeparate(0), "0");
    EXPECT_EQ(CommaSeparate(-100'000), "-100,000");
    // The smallest value has no positive counterpart in 64 bits, so the sign cannot simply be
    // turned round before the digits are taken.
    EXPECT_EQ(CommaSeparate(INT64_MIN), "-9,223,372,036,854,775,808");
    // The weight is in hundredths of a kilogram, and the second argument is the number of
    // decimals. Surplus digits are cut and not rounded: 1234.56 gives 1234.5 and 1234.
    EXPECT_EQ(GetWeight(-105, 2), "-1.05 kg");
    EXPECT_EQ(GetWeight(123'456, 1), "1234.5 kg");
    EXPECT_EQ(GetWeight(123'456, 0), "1234 kg");
}

TEST_F(ScreenKit, BalloonsMoveAndGiveWayByTheirKind) {
    // A smaller y is higher on the screen: this kind is lifted by one pixel at 4 and back at rest
    // by 20.
    EXPECT_EQ(GetFukidashiY(10, FUKIDASHI_HUSTLE, 4), 9);
    EXPECT_EQ(GetFukidashiY(10, FUKIDASHI_HUSTLE, 20), 10);
    EXPECT_EQ(GetFukidashiY(10, FUKIDASHI_VALUE_UP, 1), 9);
    EXPECT_EQ(GetFukidashiY(10, FUKIDASHI_VALUE_DOWN, 5), 13);
    EXPECT_EQ(GetFukidashiY(10, FUKIDASHI_NONE, 4), 10);
    EXPECT_EQ(GetFukidashiY(10, FUKIDASHI_END, 4), 10);
    // A bobbing balloon steps up and back every four frames through its first sixteen.
    for (int time = 0; time <= 16; time++) {
        // Times 4 to 7 and 12 to 15 give 9, the others 10. At 16 the bobbing is over.
        EXPECT_EQ(GetFukidashiY(10, FUKIDASHI_KANRYOU, time), time < 16 && time / 4 % 2 == 1 ? 9 : 10) << time;
    }

    // Asks whether the first kind may take the place of the second. Any order of the kinds has to
    // fit all three answers.
    EXPECT_TRUE(CheckFukidashiPriority(FUKIDASHI_YATTA, FUKIDASHI_NONE));
    EXPECT_FALSE(CheckFukidashiPriority(FUKIDASHI_YATTA, FUKIDASHI_SHIFT_UP));
    EXPECT_TRUE(CheckFukidashiPriority(FUKIDASHI_SHIFT_UP, FUKIDASHI_CORNER_UP));
}

TEST_F(ScreenKit, ABalloonWindowKeepsInsideItsRange) {
    AddStrip(App().resCom_, RESCOM_FUKIDASHI_BASE, ImageOf({"RRWB"}), 1);
    PaintScreen(false, [](Graphics& g) {
        // Centred on 5, the window would stick out on the left, so it is moved in to 6. Near the
        // other side it ends at 234, the same six pixels from 240.
        EXPECT_EQ(DrawFukidashiWindow(g, 5, 20, 11, true, 0, 240), Rect(6, 5, 16, 12));
        EXPECT_EQ(DrawFukidashiWindow(g, 238, 20, 11, true, 0, 240).Right(), 234);
    });
}

}  // namespace
}  // namespace test
