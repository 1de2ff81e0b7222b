/*
 * Checks the notices that pass over the main screen, the touch guides that hold scripts back, and
 * the durations of timed work. The Notices tests work on the state behind App(): they call the
 * free functions that add, age, replace or clear entries and then read the result back from App()
 * or through a query. Notice texts also depend on Config and on Language's static table, so the
 * test that changes them has to put them back.
 */
#include "framework/base/config.h"
#include "framework/text/language.h"
#include "framework/text/text_layout.h"
#include "game/core/owner.h"
#include "game/core/records/item_data.h"
#include "game/core/records/skill_script.h"
#include "game/screen/popup_messages.h"
#include "game/staff/delay_event.h"
#include "game/staff/time_manager.h"
#include "game/staff/timed_items.h"
#include "game/staff/touch_guides.h"
#include "support/config_scope.h"
#include "support/game_state.h"

namespace game {
namespace {

using namespace app;
using Notices = test::GameState;

TEST_F(Notices, AMessageShowsOnceAndAgesOut) {
    AddPopupMessage(POPUP_CHARA, "Goods", 3);
    // Nothing types a band out: its text shows whole from the start.
    EXPECT_TRUE(App().popupMessages_[0]->layout->IsEnd());
    for (int tick = 0; tick < 20; tick++) {
        UpdatePopupMessage();
    }
    // Twenty updates less the 3 given when the message was added leave 17.
    EXPECT_EQ(App().popupMessages_[0]->frame, 17);
    AddPopupMessage(POPUP_CHARA, "Goods");
    // The same text again joins the message that already shows instead of adding a second one.
    ASSERT_EQ(App().popupMessages_.Size(), 1);

    int ticks = 0;
    for (; !App().popupMessages_.IsEmpty(); ticks++) {
        UpdatePopupMessage();
    }
    EXPECT_EQ(ticks, POPUP_LENGTH + 14);
}

TEST_F(Notices, AKeyReplacesWhatShowsAndWhatWaits) {
    AddPopupMessage(POPUP_CHARA, "No key");
    AddPopupMessage(POPUP_CHARA, "First", 10005, -1, POPUP_LENGTH, 0);
    AddPopupScriptBuffer(nullptr, POPUP_CHARA, "Second", nullptr, 10005, POPUP_LENGTH, 0);
    // The text that waits under key 10005 has already taken the shown one away; ExistPopupMessages
    // still finds the key because it looks at the waiting texts too.
    EXPECT_FALSE(GetPopupMessage(10005));
    EXPECT_TRUE(ExistPopupMessages(10005));

    AddPopupMessage(POPUP_CHARA, "Third", 10005, -1, POPUP_LENGTH, 0);
    // Removing by -1 does not sweep away messages without a key: "No key" survives beside "Third",
    // which makes the two counted below.
    RemovePopupMessages(-1);
    EXPECT_TRUE(App().popupScriptBuffer_.IsEmpty());
    EXPECT_EQ(App().popupMessages_.Size(), 2);
}

/// A notice waits, and is saved, as its finished text; one that an older game saved as its source and arguments is
/// translated when it shows.
TEST_F(Notices, ANoticeIsKeptFinishedAndAnOlderSavesNoticeIsTranslatedWhenItShows) {
    const test::ConfigScope config;
    const Finally reset([] { Language::InitStaticFields(); });
    const auto speak = [](int language, const Language::Rows& table) {
        Config::TRANSLATE = true;
        Config::LANGUAGE = language;
        // The table goes in after the reset, so that the reset cannot discard it.
        Language::InitStaticFields();
        Language::SetTextTable(table);
    };
    const String english = "<co=0,0,200>Rear Spoiler</co> is now in stock";
    const String japanese = "『<co=0,0,200>リアスポイラー</co>』を入荷";
    // The older form is the template, the separator \x1f and then the argument for the template's
    // placeholder. Template and argument have a row each in the table below.
    const String older = String(std::u16string_view(u"『<co=0,0,200><0></co>』を入荷\x1fリアスポイラー"));
    speak(Config::LANGUAGE_ENGLISH, {{"『<co=0,0,200><0></co>』を入荷", "<co=0,0,200><0></co> is now in stock"},
                                     {"リアスポイラー", "Rear Spoiler"}});
    const String kept = MakeNoticeText("『<co=0,0,200><0></co>』を入荷", "リアスポイラー");
    EXPECT_EQ(kept, english);
    EXPECT_EQ(GetNoticeText(kept), english);
    EXPECT_EQ(GetNoticeText(older), english);

    // With no rows to look up, the Japanese source text itself comes out, even though TRANSLATE is
    // on.
    speak(Config::LANGUAGE_JAPANESE, Language::Rows(0));
    EXPECT_EQ(MakeNoticeText("『<co=0,0,200><0></co>』を入荷", "リアスポイラー"), japanese);
    EXPECT_EQ(GetNoticeText(older), japanese);
}

TEST_F(Notices, TheVisibleGuideStaysAndOnlyItHoldsScriptsBack) {
    App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    const Ref<DelayEvent> waiting = Make<DelayEvent>();
    App().delayEvents_.Add(waiting);
    for (const int guide : {TGUIDE_TEAM, TGUIDE_TUNE, TGUIDE_ITEM_SHOP, TGUIDE_RACE}) {
        SetTouchGuide(guide);
    }
    ClearTouchGuide(TGUIDE_RACE);
    // TEAM was set first and shows. RACE was only waiting its turn, so clearing it changes nothing
    // on the screen and gives the event no delay.
    EXPECT_TRUE(IsTouchGuideVisible(TGUIDE_TEAM));
    EXPECT_FALSE(IsTouchGuideVisible(-1, {TGUIDE_TUNE, TGUIDE_ITEM_SHOP}));
    EXPECT_EQ(waiting->wait_, 0);

    ClearTouchGuide(TGUIDE_TEAM);
    // ITEM_SHOP follows although TUNE was set before it, so the order of the calls does not choose
    // the next guide.
    EXPECT_TRUE(IsTouchGuideVisible(TGUIDE_ITEM_SHOP));
    EXPECT_EQ(waiting->wait_, 40);
}

TEST(TaskTimes, GrowWithTheLevel) {
    using namespace TimeManager;
    const std::array research{5 * MINUTE, 10 * MINUTE, 40 * MINUTE, 2 * HOUR, 12 * HOUR, DAY, 2 * DAY};
    for (int level = 0; level < std::ssize(research); level++) {
        EXPECT_EQ(GetTime(Type::Research, level), At(research, level)) << level;
    }
    // 1,641,600,000 milliseconds are 19 days.
    EXPECT_EQ(GetTime(Type::Tune, 25), 1'641'600'000);
    EXPECT_EQ(GetSkipTimeMedal(0), 0);
    // Every begun span of 180,000 milliseconds costs a medal, so a single millisecond more makes
    // it two.
    EXPECT_EQ(GetSkipTimeMedal(180'000), 1);
    EXPECT_EQ(GetSkipTimeMedal(180'001), 2);
}

TEST_F(Notices, AnUpgradeIsShortenedByTheBuildSkillToWholeMinutes) {
    using namespace TimeManager;
    App().owner_ = Make<Owner>(0, 0, 0);
    EXPECT_EQ(GetTime(Type::Upgrade, 0), 3 * MINUTE);
    EXPECT_EQ(GetTime(Type::Upgrade, 25), 1'641'600'000);

    App().itemData_ = Table<ItemData>(1);
    ItemData& builder = *(App().itemData_[0] = Make<ItemData>(0));
    // The row holds the skill's code and the percentage it takes off; AddUsingItem below puts it
    // into force, so the times above are the unshortened ones.
    builder.useScript_ = {Array<int>{static_cast<int>(SkillScript::Build), 10}};
    builder.useTime_ = HOUR;
    AddUsingItem(0);
    // 180,000 less a tenth is 162,000, cut down to two minutes; other kinds keep their time.
    EXPECT_EQ(GetTime(Type::Upgrade, 0), 2 * MINUTE);
    EXPECT_EQ(GetTime(Type::Tune, 0), 3 * MINUTE);
}

}  // namespace
}  // namespace game
