#include "game/screen/icon_drawing.h"
#include "drawing_fixture.h"
#include "game/core/data_pack.h"
#include "game/core/records/body_style_data.h"
#include "game/core/resources/com.h"
#include "game/screen/draw_scopes.h"

namespace test {
namespace {

using namespace game;

// Under the caller's scale, a reward's icon is moved from its anchor to its corner by a matrix of its own, and each of
// its pieces is scaled about its own point: a body style's 2 x 2 icon, one pixel in from the corner of a box centred on
// (40, 40), covers 4 x 4 pixels from (41 - 2 x 8, 41 - 2 x 8).
TEST_F(ScreenKit, ARewardIconUnderAScaleIsMovedToItsCornerByAMatrix) {
    constexpr int PICTURE = 1;
    App().resCom_->img[PICTURE] = ImageOf(Block(2, 2, 'B'));
    AddSeb(App().resCom_, RESCOM_ICON, 1, {{{.frame = 0, .tex = PICTURE, .w = 2, .h = 2}}});
    DataPack pack(App().bodyStyleData_[0]);
    PaintScreen(false, [&](Graphics& g) {
        const ScopedScale twice(g, 2);
        app::DrawIcon(g, 40, 40, pack, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    });
    const auto blue = [](int x, int y) {
        return ScreenPixel(x, y) == static_cast<uint32_t>(ColorOfLetter('B') | Graphics::BLACK);
    };
    EXPECT_TRUE(blue(25, 25) && blue(28, 28));
    EXPECT_FALSE(blue(24, 24) || blue(29, 29));
}

}  // namespace
}  // namespace test
