// The daily bonus's panel, once it has opened, and the notice board's first drawing.
#include <gtest/gtest.h>

#include "framework/app/canvas.h"
#include "framework/app/sound_base.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/records/event_data.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/resources/sound.h"
#include "game/core/save_slots.h"
#include "game/core/store.h"
#include "game/screen/drawing_fixture.h"
#include "game/screen/form_manager.h"
#include "game/screen/time_text.h"
#include "game/staff/economy.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/window_stack.h"

namespace test {
namespace {

using namespace game;

class LoginBonusWindow : public ScreenKit, public WindowStack {};

/// A chime without a speaker.
class Silence : public SoundBase {
public:
    Silence() : SoundBase(nullptr, 0, 0) {}
    void Play(int /*volume*/, bool /*mute*/) override {}
    void SetVolume(int /*volume*/, bool /*mute*/) override {}
    void Stop() override {}
};

TEST_F(LoginBonusWindow, ItsGradientFillsThePanelThreePixelsIn) {
    AddSeb(App().resGame_, RESGAME_LOGIN_BONUS_FIGURE, 1, {});
    SaveInt(SAVEI_BOOT_DAYS_CONTINUE) = 1;  // No rewards, so no event and no rows.
    const Ref<SubForm> bonus = Open(Make<SubForm>(TYPE_LOGIN_BONUS));
    for (int step = 0; step < 40; step++) {  // The opening, and the white flash fading.
        Update(*bonus);
    }
    PaintScreen(false, [&](Graphics& g) { HooksOf(TYPE_LOGIN_BONUS).draw(*bonus, g); });
    SaveScreenshot("login_bonus_window");

    // The panel is 184 x 60 about the centre: from (28, 90), its three outlines on the outer three pixels. The
    // gradient fills 178 x 54 from three pixels in.
    constexpr int LEFT = 28, TOP = 90, RIGHT = LEFT + 184, BOTTOM = TOP + 60;
    const uint32_t inside = ScreenPixel(LEFT + 8, 120);
    EXPECT_TRUE(ColorNear(inside, 0xFFFFB16Du, 24)) << std::hex << inside;
    EXPECT_EQ(ScreenPixel(LEFT + 3, 120), inside) << "the gradient's first column";
    EXPECT_EQ(ScreenPixel(RIGHT - 4, 120), inside) << "the gradient's last column";
    EXPECT_NE(ScreenPixel(RIGHT - 3, 120), inside) << "the column after the gradient";
    EXPECT_TRUE(ColorNear(ScreenPixel(LEFT + 8, BOTTOM - 4), ScreenPixel(LEFT + 8, BOTTOM - 5), 8))
        << "the gradient's last row";
    EXPECT_FALSE(ColorNear(ScreenPixel(LEFT + 8, BOTTOM - 3), ScreenPixel(LEFT + 8, BOTTOM - 4), 8))
        << "the row after the gradient";
    EXPECT_TRUE(ColorNear(ScreenPixel(RIGHT - 2, 120), 0xFFFFE9CCu, 8)) << "the innermost outline";
}

/// Each decide moves the bonus on a stage: the opening to the counting, the counting to its end, and then it grants.
TEST_F(LoginBonusWindow, GrantsTenMedalsAndADataPointADayUpToTen) {
    AddSeb(App().resCom_, RESCOM_ITEM_USE_SUCCESS, 4, {});
    App().store_ = RefOf(Store::GetInstance());
    App().resSound_ = Make<ResourceManager>();
    App().resSound_->sound = Array<Ref<SoundBase>>(RESSOUND_CHARAN + 1);
    App().resSound_->sound[RESSOUND_CHARAN] = Make<Silence>();
    App().eventData_ = Table<EventData>(EVENT_LOGIN_BONUS + 1);
    App().eventNum_ = Array<int>(EVENT_LOGIN_BONUS + 1);
    App().eventNum_[EVENT_LOGIN_BONUS] = 1;  // Its explanation has been told.
    App().itemData_ = Table<ItemData>(3);
    for (int id = 0; id < 3; id++) {
        App().itemData_[id] = Make<ItemData>(id);
    }
    for (const auto& [days, data] : {std::pair{2, 2}, {15, 10}}) {
        SaveInt(SAVEI_BOOT_DAYS_CONTINUE) = days;
        const int medals = app::GetMedal();
        const int points = App().itemData_[ItemData::ID_POINT]->GetStock();
        const Ref<SubForm> bonus = Open(Make<SubForm>(TYPE_LOGIN_BONUS));
        for (int press = 0; press < 3; press++) {
            EXPECT_TRUE(bonus->IsAlive()) << days << " days, press " << press;
            Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
            Canvas::GetInstance().DecideKeyState();
            Update(*bonus);
            Canvas::GetInstance().DecideKeyState();
            FormManager::GetInstance().ExecuteInitAndFinish();
        }
        EXPECT_FALSE(bonus->IsAlive()) << days << " days";
        EXPECT_EQ(app::GetMedal() - medals, 10) << days << " days";
        EXPECT_EQ(App().itemData_[ItemData::ID_POINT]->GetStock() - points, data) << days << " days";
    }
}

/// The board measures itself on its first drawing, and its flier hangs and moves on from that drawing on.
TEST_F(LoginBonusWindow, TheNoticeBoardsFlierMovesOnFromItsFirstDrawing) {
    const auto news = Make<SubForm>(TYPE_LOGIN_NEWS);
    news->list1_ = app::GetCalendar();
    news->text_ = "news";
    news->data_ = Make<DataPack>(Make<ItemData>());  // Sold out, so it shows nothing.
    PaintScreen(false, [&](Graphics& g) { HooksOf(TYPE_LOGIN_NEWS).draw(*news, g); });
    EXPECT_NE(news->value1_, 0) << "measured";
    EXPECT_EQ(news->frame2_, 1);
}

}  // namespace
}  // namespace test
