/*
 * Checks what the popup panel draws, how touches become decisions and how its buttons count the
 * warehouse's stock. The panel is handed no facility: it finds the one held by the window that the
 * fixture opens, so a test steers the panel by changing that shared facility. Button faces are
 * blue and hour figures red, which lets a test tell them apart by counting pixels.
 */
#include "game/screen/popup_panel.h"
#include "drawing_fixture.h"
#include "framework/app/touch_component.h"
#include "framework/app/touch_event.h"
#include "game/base/map_fixture.h"
#include "game/core/building.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/labo_task.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/store.h"
#include "game/core/util_geometry.h"
#include "game/screen/game_view.h"
#include "game/staff/economy.h"
#include "game/subwindow/window_families.h"
#include "runtime/clock.h"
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
        // Both layers get a key in each frame up to SpeedUpTime, so the button finds its face
        // whichever of these frames it asks for.
        for (int frame = 0; frame <= static_cast<int>(PopupPanel::PopupType::SpeedUpTime); frame++) {
            for (std::vector<Keyframe>& layer : faces) {
                layer.push_back({.frame = frame, .tex = FACE, .w = 4, .h = 4});
            }
        }
        AddSeb(App().resGame_, RESGAME_POPUP_ICON, std::ssize(faces[0]), faces);
        // All eleven figures are the same single red pixel, so the count of red pixels is the
        // number of figures drawn, whatever their value.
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
        // Only exact matches count, so a button that is drawn greyed adds nothing to the count of
        // blue.
        int count = 0;
        for (int y = 0; y < 240; y++) {
            for (int x = 0; x < 240; x++) {
                count += ScreenPixel(x, y) == static_cast<uint32_t>(ColorOfLetter(letter)) ? 1 : 0;
            }
        }
        return count;
    }

    // Members are built before the constructor's body runs, so the facility already exists when it
    // is filled in and given to the window.
    const Ref<Building> facility_ = Make<Building>(nullptr, -1, -1);
};

TEST_F(SpeedUpButton, ARunningSpeedUpShowsItsTimeLeftBrightOnTheGreyedButton) {
    for (const bool linkedGate : {false, true}) {
        facility_->linkedGate_ = linkedGate;
        // A new panel in each pass starts its pop afresh and holds no button from the pass before.
        PopupPanel panel;
        panel.Open(120, 200, true).Add(PopupPanel::PopupType::SpeedUp);
        PaintScreen(false, [&](Graphics& g) { panel.Draw(g); });
        EXPECT_EQ(Count('B') > 0, linkedGate) << "only a button that can be pressed is in colour";
        EXPECT_EQ(Count('R'), 1) << "the time left is one bright figure, greyed or not: " << linkedGate;
    }
}

TEST_F(SpeedUpButton, ADecisionLeftInTheBarIsTakenByTheNextEventEvenOneOverNoArea) {
    Clock::UseVirtual(1'000'000);
    const Finally realTime([] { Clock::UseReal(); });
    facility_->linkedGate_ = true;  // pressable, and with the speed-up running its action does nothing
    PopupPanel panel;
    panel.Open(120, 200, true).Add(PopupPanel::PopupType::SpeedUp);
    PaintScreen(false, [&](Graphics& g) { panel.Draw(g); });

    // The single button is 110 wide in the middle, 50 high from 150, and two steps into its pop.
    const int lift = Util::Easing2(50, 0, 13, 2, 80);
    const auto area = Make<TouchComponent>();
    area->id = SwipeBox::ID_SWIPEBOX;
    area->value = 1;
    // Pressing and releasing on the button only leaves a decision in the bar; both events return
    // false because neither carries it out. The 25 in y is half the button's height and aims at
    // its middle.
    for (const int type : {TouchEvent::TYPE_DOWN, TouchEvent::TYPE_UP}) {
        TouchEvent e(type, area);
        e.x = 120;
        e.y = 150 + 2 * lift + 25;
        EXPECT_FALSE(panel.OnTouchEvent(e));
    }

    // This event has no area. If the panel looked for one before it looked at the waiting
    // decision, the decision would be lost.
    TouchEvent stray;
    EXPECT_FALSE(panel.OnTouchEvent(stray)) << "the pending decision is taken";
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_TRUE(panel.OnTouchEvent(stray)) << "and then cancelled, since the panel stayed open";
}

TEST_F(SpeedUpButton, GoingForMedalsFromTheShortageOfferDoesNotSpeedUpTheFacility) {
    facility_->speedUp_ = false;
    facility_->laboTask_ = Make<LaboTask>();
    const Ref<SubForm> window = app::GetSubForm(TYPE_BUILD_INFO);
    // The case needs too few medals for the cost; with enough of them, Decide would have no
    // shortage to make an offer for.
    ASSERT_FALSE(app::CheckMedal(facility_->GetSpeedUpCost()));
    PopupPanel panel;
    panel.Decide({PopupPanel::PopupType::SpeedUp});
    ASSERT_TRUE(window->dialog_) << "the offer of medals";
    window->dialog_->result_ = 0;  // Its answer when the player goes to get medals.

    // The answer to the dialog is handled by the window's update hook and not by the panel, so the
    // windows are registered and the hook is called by hand.
    WindowRegistry game;
    RegisterAllWindows(game);
    game.GetWindow(TYPE_BUILD_INFO).hooks.update(*window);
    EXPECT_FALSE(facility_->speedUp_);
}

TEST_F(SpeedUpButton, TheWarehouseButtonCountsWhateverTheWarehouseHolds) {
    // Ids index the table, so it needs one entry more than the highest id used.
    App().itemData_ = Table<ItemData>(ItemData::ID_BANANA + 1);
    for (int id = 0; id <= ItemData::ID_BANANA; id++) {
        App().itemData_[id] = Make<ItemData>(id);
    }
    Store& store = Store::GetInstance();
    store.stock_.Add(Make<DataPack>(App().itemData_[ItemData::ID_MONEY]));
    store.stock_.Add(Make<DataPack>(Make<CarKit>()));

    bool isNew = false;
    bool enabled = false;
    // The stock holds one item and one kit: the button for the whole store counts 2, the one for
    // items 1 and the one for parts 0, so the kit shows up in the total alone.
    EXPECT_EQ(PopupPanel::GetPopupItems({PopupPanel::PopupType::Store}, isNew, enabled), 2)
        << "a kit left in the stock by an older save counts too";
    EXPECT_EQ(PopupPanel::GetPopupItems({PopupPanel::PopupType::Item}, isNew, enabled), 1);
    EXPECT_EQ(PopupPanel::GetPopupItems({PopupPanel::PopupType::Parts}, isNew, enabled), 0);
}

}  // namespace
}  // namespace test
