#include "drawing_fixture.h"
#include "game/core/records/entry_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/race.h"
#include "game/screen/box_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/fukidashi.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"

namespace test {
namespace {

using namespace game;
using namespace game::app;

TEST_F(ScreenKit, FractionsCropOrStretchAndTilesAreCut) {
    ResourceManager& com = *App().resCom_;
    Seb& seb = AddStrip(App().resCom_, 1, ImageOf({"RGBY"}), 4);
    AddStrip(App().resCom_, 2, ImageOf({"WW"}), 2);
    AddSeb(App().resCom_, 3, 1, {{{.tex = 1, .w = 0, .h = 1}}});  // No width: nothing to tile.
    ExpectArt(
        [&](Graphics& g) {
            EXPECT_EQ(DrawSeb(g, 0, 0, seb, com.img, 0, 500, 1000), RectF(0, 0, 2, 1));
            EXPECT_EQ(DrawSeb(g, 5, 0, seb, com.img, 0, 0, 1000), RectF(5, 0, 0, 0));
            DrawSeb(g, 0, 1, *com.seb[2], com.img, 0, 1000, 1000, 7);
            DrawSebRepeat(g, com, 0, 2, 1, 0, 6, 2);
            DrawSebRepeat(g, com, 0, 4, 1, 0, -1);
            DrawSebRepeat(g, com, 0, 4, 3, 0, 6);
        },
        {"RG......", "WWWWWWW.", "RGBYRG..", "RGBYRG..", "........"});
}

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
    AddStrip(App().resCom_, 1, ImageOf({"YBYG"}), 1);
    ExpectArt(
        [](Graphics& g) {
            DrawSebGauge(g, 0, 0, 7, 1, 0, 100, 0, 3);
            DrawSebGauge(g, 0, 1, 7, 1, 1, 100, 0, 3);
            DrawSebGauge(g, 0, 2, 7, 1, 50, 100, 0, 3);
            DrawSebGauge(g, 0, 3, 7, 1, 0, 0, 0, 3);
        },
        {"YBBBBBY.", "YGBBBBY.", "YGGGBBY.", "YGGGGGY."});
}

TEST_F(ScreenKit, AnOutlineIsOnlyTheRing) {
    const Ref<Image> image = ImageOf({"B..", "BBB"});
    ExpectArt([&](Graphics& g) { DrawOutline(g, 1, 1, image, 0, 0, 3, 2, 1, Graphics::RED); },
              {"RRR...", "R.RRR.", "R...R.", "RRRRR."});
}

TEST_F(ScreenKit, GradientsReachTheirColours) {
    PaintScreen(false, [](Graphics& g) {
        FillRect(g, 0, 0, 1, 5, {0, 0, 0}, {100, 0, 0}, 2);
        FillGradientRect2(g, 1, 0, 1, 8, Graphics::RED, Graphics::BLUE, 0);
    });
    EXPECT_EQ(ScreenPixel(0, 2), 0xFF280000u);
    EXPECT_EQ(ScreenPixel(0, 4), 0xFF280000u) << "the odd row repeats the last band";
    EXPECT_EQ(ScreenPixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(ScreenPixel(1, 4), 0xFF0000FFu);
}

TEST_F(ScreenKit, AScrollThumbEndsWithItsTrack) {
    PaintScreen(false, [](Graphics& g) { DrawVerticalScroll(g, 0, 0, 3, 42, 10, 10, 5); });
    for (int y = 30; y < 45; y++) {
        EXPECT_EQ(ScreenPixel(1, y) == 0xFFF21E81u, y >= 36 && y < 40) << y;
    }
}

TEST_F(ScreenKit, AMeterFillsItsColumnsByTheirShare) {
    struct Case {
        int value, max, columns;
        bool reverse;
        std::vector<int> lit;  ///< Of each column from the left, in rows.
    };
    const Case cases[] = {
        {5, 10, 5, false, {4, 4, 2, 0, 0}},
        {5, 10, 5, true, {0, 0, 2, 4, 4}},
        {10, 10, 2, false, {4, 4}},
        // Fewer units than columns: each column holds one rather than none.
        {2, 3, 5, false, {4, 4, 0, 0, 0}},
    };
    constexpr uint32_t ON = 0xFF40FF80u;
    constexpr uint32_t OFF = 0xFF202020u;
    for (const Case& c : cases) {
        PaintScreen(false, [&](Graphics& g) {
            DrawMeter(g, 0, 0, c.value, c.max, c.columns, c.reverse, Graphics::ANCHOR_TOP_LEFT);
        });
        for (int column = 0; column < c.columns; column++) {
            const int x = 2 + 2 * column;
            int lit = 0;
            for (int y = 2; y < 6; y++) {
                const uint32_t pixel = ScreenPixel(x, y);
                EXPECT_TRUE(pixel == ON || pixel == OFF) << c.value << "/" << c.max << " " << x << "," << y;
                if (pixel == ON) lit++;
            }
            EXPECT_EQ(lit, c.lit[column]) << c.value << "/" << c.max << " column " << column;
            EXPECT_EQ(ScreenPixel(x, 5) == ON, lit > 0) << "columns fill from the bottom";
        }
    }
}

TEST_F(ScreenKit, ABlizzardOfATileWithNoHalfSizeIsOnlyItsTint) {
    AddStrip(App().resRace_, RESRACE_BLIZZARD, ImageOf(Block(1, 1, 'R')), 1);
    PaintScreen(false, [](Graphics& g) { DrawWeather(g, 0, 0, 4, 4, EntryData::WEATHER_SNOW, 7); });
    for (const auto& [x, y] : {std::pair{0, 0}, {3, 3}}) {
        EXPECT_EQ(ScreenPixel(x, y), 0xFF404040u) << "only the white tint at " << x << "," << y;
    }
    EXPECT_EQ(ScreenPixel(4, 4), 0xFF000000u);
}

TEST_F(ScreenKit, AStraightFlameHangsFromItsOrigin) {
    AddStrip(App().resRace_, RESRACE_NITRO_BOOST, ImageOf(Block(2, 7, 'R')), 2);
    ExpectArt([](Graphics& g) { DrawNitroBoost(g, 1, 1, 0, 180, 0, 1); },
              {"....", ".RR.", ".RR.", ".RR.", ".RR.", ".RR.", ".RR.", ".RR.", "...."});
}

/// Digit sets whose glyphs are plain blocks that can be read back as the character of their frame.
class Numbers : public ScreenKit {
protected:
    static void AddDigits(int id, int width) {
        const Ref<Image> sheet = Image::CreateImage(GLYPHS * width, 1, Image::Format::ARGB32);
        for (int x = 0; x < sheet->GetWidth(); x++) {
            sheet->SetARGBPixel(x, 0, Graphics::GetColorOfRGB((x / width + 1) * SHADE, 0, 0));
        }
        AddStrip(App().resCom_, id, sheet, width);
    }

    /// The top row of the screen, one character to a pixel.
    static std::string Read(const Painter& paint) {
        PaintScreen(false, paint);
        std::string row;
        for (int x = 0; x < 80; x++) {
            const int glyph = static_cast<int>(ScreenPixel(x, 0) >> 16 & 0xFF) / SHADE - 1;
            row += glyph < 0 ? ' ' : glyph == GLYPHS - 1 ? '-' : static_cast<char>('0' + glyph);
        }
        return row.erase(row.find_last_not_of(' ') + 1);
    }

private:
    static constexpr int GLYPHS = 46;
    static constexpr int SHADE = 5;
};

TEST_F(Numbers, AreAnchoredWithTheirSignHeaderAndFooter) {
    AddDigits(1, 1);
    EXPECT_EQ(Read([](Graphics& g) { DrawNumImage(g, 1, -5, 3, 0, 0, Graphics::ANCHOR_CENTER); }), "  -5");
    EXPECT_EQ(Read([](Graphics& g) { DrawNumImage(g, 1, ":", 12, ";", 8, 0, 1, Graphics::ANCHOR_RIGHT); }), " : 1 2 ;");
    EXPECT_EQ(Read([](Graphics& g) { EXPECT_EQ(DrawNumImage(g, 1, "1 2", 0, 0, 0, 0), 3); }), "1 2");
}

TEST_F(Numbers, StayTogetherUnderAScale) {
    AddDigits(1, 4);
    const auto halved = [](Graphics& g) {
        const ScopedMatrix narrow(g, Matrix::Scale(0.5f, 1));
        DrawNumImage(g, 1, 123, 10, 0, 0, Graphics::ANCHOR_RIGHT);
    };
    EXPECT_EQ(Read(halved), "    112233");
}

TEST_F(Numbers, ClocksGrowByUnits) {
    AddDigits(RESCOM_NUM33, 1);
    for (const auto& [time, text] :
         {std::pair{59'999, "59"}, {60'000, "1:00"}, {3'599'999, "59:59"}, {3'600'000, "1:00:00"}}) {
        EXPECT_EQ(Read([time](Graphics& g) { DrawTimeDigital(g, 0, 0, time, 0); }), text);
    }
}

TEST_F(Numbers, SeparatorsOfMoneyTakeNoRoom) {
    AddDigits(1, 1);
    EXPECT_EQ(Read([](Graphics& g) { EXPECT_EQ(DrawMoney(g, 41, 0, 1234, Graphics::ANCHOR_RIGHT, 1, true), 0); }),
              "1     : 2       3       4       ;");
    EXPECT_EQ(Read([](Graphics& g) { DrawMoney(g, 0, 0, 0, 0, 1, false); }), "");
}

TEST_F(Numbers, ReadAsTexts) {
    EXPECT_EQ(CommaSeparate(0), "0");
    EXPECT_EQ(CommaSeparate(-100'000), "-100,000");
    EXPECT_EQ(CommaSeparate(INT64_MIN), "-9,223,372,036,854,775,808");
    EXPECT_EQ(GetWeight(-105, 2), "-1.05 kg");
    EXPECT_EQ(GetWeight(123'456, 1), "1234.5 kg");
    EXPECT_EQ(GetWeight(123'456, 0), "1234 kg");
}

TEST_F(ScreenKit, BalloonsMoveAndGiveWayByTheirKind) {
    EXPECT_EQ(GetFukidashiY(10, FUKIDASHI_HUSTLE, 4), 9);
    EXPECT_EQ(GetFukidashiY(10, FUKIDASHI_HUSTLE, 20), 10);
    EXPECT_EQ(GetFukidashiY(10, FUKIDASHI_VALUE_UP, 1), 9);
    EXPECT_EQ(GetFukidashiY(10, FUKIDASHI_VALUE_DOWN, 5), 13);
    EXPECT_EQ(GetFukidashiY(10, FUKIDASHI_NONE, 4), 10);
    EXPECT_EQ(GetFukidashiY(10, FUKIDASHI_END, 4), 10);
    // A bobbing balloon steps up and back every four frames through its first sixteen.
    for (int time = 0; time <= 16; time++) {
        EXPECT_EQ(GetFukidashiY(10, FUKIDASHI_KANRYOU, time), time < 16 && time / 4 % 2 == 1 ? 9 : 10) << time;
    }

    EXPECT_TRUE(CheckFukidashiPriority(FUKIDASHI_YATTA, FUKIDASHI_NONE));
    EXPECT_FALSE(CheckFukidashiPriority(FUKIDASHI_YATTA, FUKIDASHI_SHIFT_UP));
    EXPECT_TRUE(CheckFukidashiPriority(FUKIDASHI_SHIFT_UP, FUKIDASHI_CORNER_UP));
}

TEST_F(ScreenKit, ABalloonWindowKeepsInsideItsRange) {
    AddStrip(App().resCom_, RESCOM_FUKIDASHI_BASE, ImageOf({"RRWB"}), 1);
    PaintScreen(false, [](Graphics& g) {
        EXPECT_EQ(DrawFukidashiWindow(g, 5, 20, 11, true, 0, 240), Rect(6, 5, 16, 12));
        EXPECT_EQ(DrawFukidashiWindow(g, 238, 20, 11, true, 0, 240).Right(), 234);
    });
}

}  // namespace
}  // namespace test
