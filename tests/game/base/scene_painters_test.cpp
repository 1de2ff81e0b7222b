// The marks of the base's scene, drawn over tiny pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/balloon_painters.h"
#include "game/base/scene_painters.h"
#include "game/core/app_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/resources/race.h"
#include "game/screen/drawing_fixture.h"

namespace test {
namespace {

using namespace game;

class WorkBar : public ScreenKit {
protected:
    static constexpr int BAR = 200;
    static constexpr int WIDTH = 40;

    WorkBar() {
        AddSeb(App().resGame_, RESGAME_BAR_FRAME, 1, {{{.frame = 0, .tex = -1}}});
        AddStrip(App().resGame_, BAR, ImageOf(Block(WIDTH, 2, 'B')), WIDTH);
    }

    /// The bar's row as it comes out at the progress `perMille`.
    static std::string Row(int perMille) {
        PaintScreen(false, [&](Graphics& g) {
            app::PaintWorkBar(g, {.type = app::GOBJTYPE_BAR, .id = perMille, .seb = BAR, .x = 10, .y = 10});
        });
        return ScreenArt(10 + WIDTH + 20, 11)[10].substr(10);
    }
};

// A car repaired to a little above its durability shows the bar full, not longer than its frame.
TEST_F(WorkBar, TheBarIsCutToTheProgressAndNeverStretched) {
    const std::string full = std::string(WIDTH, 'B') + std::string(20, '.');
    EXPECT_EQ(Row(500), std::string(WIDTH / 2, 'B') + std::string(WIDTH / 2 + 20, '.'));
    EXPECT_EQ(Row(1000), full);
    EXPECT_EQ(Row(1200), full);
}

/// Digit sets whose one-pixel glyphs read back as the character of their frame; the loss set is told apart by its
/// green.
class Balloons : public ScreenKit {
protected:
    static constexpr int PLATE = 4;

    Balloons() {
        for (const int digits : {RESCOM_NUM18, RESCOM_NUM19, RESCOM_NUM_EXP}) {
            const Ref<Image> sheet = Image::CreateImage(GLYPHS, 1, Image::Format::ARGB32);
            for (int glyph = 0; glyph < GLYPHS; glyph++) {
                sheet->SetARGBPixel(glyph, 0, Graphics::GetColorOfRGB(glyph + 1, digits == RESCOM_NUM19 ? 255 : 0, 0));
            }
            AddStrip(App().resCom_, digits, sheet, 1);
        }
        AddStrip(App().resCom_, RESCOM_EXP_PLATE, ImageOf(Block(PLATE, 1, 'P')), PLATE);
        AddStrip(App().resCom_, RESCOM_ITEM_USE_SUCCESS, ImageOf(Block(2 * PLATE, 1, 'S')), 2 * PLATE);
    }

    /// The glyphs of the loss set, or of the others, that `paint` leaves in `row`; anything else reads as blank.
    static std::string Read(const Balloon::BalloonRender& paint, float y, const RectangleF& left,
                            const RectangleF& right, int row, bool loss = false) {
        PaintScreen(false, [&](Graphics& g) { paint(g, y, left, right); });
        std::string glyphs;
        for (int x = 0; x < 40; x++) {
            const uint32_t pixel = ScreenPixel(x, row);
            const int glyph = static_cast<int>(pixel >> 16 & 0xFF) - 1;
            const bool isGlyph =
                (pixel & 0xFF) == 0 && (pixel >> 8 & 0xFF) == (loss ? 255 : 0) && glyph >= 0 && glyph < GLYPHS;
            glyphs += isGlyph ? static_cast<char>('0' + glyph) : ' ';
        }
        return glyphs.erase(glyphs.find_last_not_of(' ') + 1);
    }

private:
    static constexpr int GLYPHS = 14;
};

// A value balloon writes ";" before the digits, in the set of a loss or a gain, and its sign glyph at the edge.
TEST_F(Balloons, AValueChangeShowsItsDigitsWithoutSignAfterTheMark) {
    const RectangleF right(0, 1, 30, 11);
    EXPECT_EQ(Read(app::MakeValueChangePainter(12), 0, {}, right, 0),
              std::string(17, ' ') + ";12" + std::string(9, ' ') + "=");
    EXPECT_EQ(Read(app::MakeValueChangePainter(-12), 0, {}, right, 0, true),
              std::string(17, ' ') + ";12" + std::string(9, ' ') + "=");
}

// Gained experience stands one pixel after the plate's own width.
TEST_F(Balloons, GainedExperienceFollowsThePlate) {
    const RectangleF left(10, 0, 30, 10);
    EXPECT_EQ(Read(app::MakeExperiencePainter(7, 0), 2, left, {}, 1), std::string(10 + PLATE + 1, ' ') + ":7");
    EXPECT_EQ(Read(app::MakeExperiencePainter(7, 2), 4, left, {}, 1), std::string(10 + PLATE + 1, ' ') + ":7")
        << "lifted by two in the pop-up's second frame";
}

// The attention gauge fills its own back with its second frame, as far as the attention goes; the race's beam, a
// picture of the race's own, has no part in it.
TEST_F(Balloons, TheAttentionGaugeFillsWithItsOwnSecondFrame) {
    AddStrip(App().resRace_, RESRACE_ATTENTION_GAUGE, ImageOf({"RRRRRRRRRRGGGGGGGGGG"}), 10);
    AddStrip(App().resRace_, RESRACE_BEAM, ImageOf(Block(10, 1, 'Y')), 10);
    PaintScreen(false, [](Graphics& g) { app::MakeAttentionPainter(50)(g, 0.0f, RectangleF(2.4f, 0, 30, 10), {}); });
    EXPECT_EQ(ScreenArt(16, 1)[0], "..GGGGGRRRRR....");
}

}  // namespace
}  // namespace test
