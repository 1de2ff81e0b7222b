#include "game/screen/popup_panel.h"
#include "drawing_fixture.h"
#include "game/base/map_fixture.h"
#include "game/core/building.h"
#include "game/core/records/chip_model.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/screen/game_view.h"
#include "support/window_stack.h"

namespace test {
namespace {

using namespace game;

/// A facility window over which the panel offers the speed-up, drawn in one colour for the button and one for its
/// figures.
class SpeedUpButton : public ScreenKit, public WindowStack {
protected:
    SpeedUpButton() : WindowStack({TYPE_BUILD_INFO}) {
        GameView::GetInstance().SetSize(240, 240);
        constexpr int FACE = 1;
        App().resGame_->img[FACE] = ImageOf(Block(4, 4, 'B'));
        SebLayers faces(2);
        for (int frame = 0; frame <= static_cast<int>(PopupPanel::PopupType::SpeedUpTime); frame++) {
            for (std::vector<Keyframe>& layer : faces) {
                layer.push_back({.frame = frame, .tex = FACE, .w = 4, .h = 4});
            }
        }
        AddSeb(App().resGame_, RESGAME_POPUP_ICON, std::ssize(faces[0]), faces);
        AddStrip(App().resCom_, RESCOM_NUM_HOUR, ImageOf({std::string(11, 'R')}), 1);

        facility_->model_ = Make<ChipModel>(1, ChipLine(1, 0, {}));
        facility_->model_->appliId_ = -1;
        facility_->speedUp_ = true;
        facility_->speedUpTime_ = 5000;
        const auto window = Make<SubForm>(TYPE_BUILD_INFO);
        window->building_ = facility_;
        Open(window);
    }

    /// How many pixels of the screen have that colour.
    static int Count(char letter) {
        int count = 0;
        for (int y = 0; y < 240; y++) {
            for (int x = 0; x < 240; x++) {
                count += ScreenPixel(x, y) == static_cast<uint32_t>(ColorOfLetter(letter)) ? 1 : 0;
            }
        }
        return count;
    }

    const Ref<Building> facility_ = Make<Building>(nullptr, -1, -1);
};

TEST_F(SpeedUpButton, ARunningSpeedUpShowsItsTimeLeftBrightOnTheGreyedButton) {
    for (const bool linkedGate : {false, true}) {
        facility_->linkedGate_ = linkedGate;
        PopupPanel panel;
        panel.Open(120, 200, true).Add(PopupPanel::PopupType::SpeedUp);
        PaintScreen(false, [&](Graphics& g) { panel.Draw(g); });
        EXPECT_EQ(Count('B') > 0, linkedGate) << "only a button that can be pressed is in colour";
        EXPECT_EQ(Count('R'), 1) << "the time left is one bright figure, greyed or not: " << linkedGate;
    }
}

}  // namespace
}  // namespace test
