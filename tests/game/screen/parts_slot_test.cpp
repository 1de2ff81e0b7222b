#include "drawing_fixture.h"
#include "game/core/records/parts_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/parts.h"
#include "game/screen/icon_drawing.h"

namespace test {
namespace {

using namespace game;

/// A part whose picture, 8 x 8, lies around its origin as the packaged pictures do, over a slot that draws nothing.
class PartsSlot : public ScreenKit {
protected:
    PartsSlot() {
        constexpr int PICTURE = 1;
        App().resParts_->img[PICTURE] = ImageOf(Block(8, 8, 'B'));
        AddSeb(App().resParts_, RESPARTS_PARTS, 1, {{{.frame = 0, .tex = PICTURE, .x = -4, .y = -4, .w = 8, .h = 8}}});
        AddSeb(App().resCom_, RESCOM_PARTS_BG, 2, {{{.frame = 0, .tex = -1}, {.frame = 1, .tex = -1}}});
        parts_ = AddPartsModel({});
    }

    static int Count(char letter) {
        int count = 0;
        for (int y = 0; y < 240; y++) {
            for (int x = 0; x < 240; x++) {
                count += ScreenPixel(x, y) == static_cast<uint32_t>(ColorOfLetter(letter)) ? 1 : 0;
            }
        }
        return count;
    }

    Ref<PartsData> parts_;
};

// Drawn centred at a point, the picture sits wholly in the slot above that point: the slot's clip would otherwise keep
// only its upper half.
TEST_F(PartsSlot, ACentredPartShowsItsWholePictureInItsSlot) {
    PaintScreen(false, [&](Graphics& g) {
        app::DrawParts(g, 120, 120, parts_, 0, 100, app::DRAWPARTS_BG | app::DRAWPARTS_IMAGE, true, false, -1);
    });
    EXPECT_EQ(Count('B'), 64);
}

// A shadow is scaled about the point at which it is drawn, so a larger shadow still starts at the part.
TEST_F(PartsSlot, AShadowIsScaledAboutThePart) {
    constexpr int SHADOW = 1;
    App().resCom_->img[SHADOW] = ImageOf(Block(4, 4, 'B'));
    AddSeb(App().resCom_, RESCOM_PARTS_SHADOW, 1, {{{.frame = 0, .tex = SHADOW, .x = 0, .y = 0, .w = 4, .h = 4}}});
    parts_->shadowImage_ = 0;
    parts_->shadowSX_ = 200;
    parts_->shadowSY_ = 200;
    PaintScreen(false, [&](Graphics& g) {
        app::DrawParts(g, 100, 100, parts_, 0, 100, app::DRAWPARTS_SHADOW, true, false, -1);
    });
    const uint32_t blank = ScreenPixel(10, 10);
    EXPECT_NE(ScreenPixel(100, 100), blank);
    EXPECT_NE(ScreenPixel(107, 107), blank);
    EXPECT_EQ(ScreenPixel(108, 108), blank);
    EXPECT_EQ(ScreenPixel(204, 204), blank) << "scaled about the screen's corner";
}

}  // namespace
}  // namespace test
