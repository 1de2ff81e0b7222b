// The labels of the pad's buttons (a text, then the text's colour and the fill) and its long presses.
#include <gtest/gtest.h>

#include "framework/app/canvas.h"
#include "framework/app/touch_component.h"
#include "framework/app/touch_event.h"
#include "framework/base/config.h"
#include "framework/io/record_store.h"
#include "framework/render/graphics.h"
#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/save_slots.h"
#include "game/core/soft_labels.h"
#include "game/core/system_save.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_pad.h"
#include "game/screen/my_form_base.h"
#include "runtime/clock.h"
#include "support/config_scope.h"
#include "support/game_state.h"
#include "support/scratch_folders.h"
#include "support/window_stack.h"

namespace test {
namespace {

using game::GamePad;
using quorvel::Graphics;
using quorvel::String;

TEST(GamePadLabels, ALabelLineGivesItsTextAndUpToTwoColours) {
    struct Case {
        const char* labelLine;
        std::vector<String> parts;
        std::optional<int> color;
        std::optional<int> fill;
    };
    const Case cases[] = {
        {"hittest", {"hittest"}, std::nullopt, std::nullopt},
        {"debug|200,0,0", {"debug"}, Graphics::GetColorOfRGB(200, 0, 0, 255), std::nullopt},
        {"skip||0,255,0,64", {"skip"}, std::nullopt, Graphics::GetColorOfRGB(0, 255, 0, 64)},
        {"1 / 2|255,255,255|200,0,0,128",
         {"1 / 2"},
         Graphics::GetColorOfRGB(255, 255, 255, 255),
         Graphics::GetColorOfRGB(200, 0, 0, 128)},
        // The text ends at its first comma.
        {"left,right|1,2,3|4,5,6",
         {"left", "right"},
         Graphics::GetColorOfRGB(1, 2, 3, 255),
         Graphics::GetColorOfRGB(4, 5, 6, 255)},
    };
    for (const Case& c : cases) {
        const GamePad::ParsedLabel& label = GamePad::ParseLabel(c.labelLine);
        EXPECT_EQ(label.parts, c.parts) << c.labelLine;
        EXPECT_EQ(label.color, c.color) << c.labelLine;
        EXPECT_EQ(label.fill, c.fill) << c.labelLine;
        EXPECT_EQ(&GamePad::ParseLabel(c.labelLine), &label) << "parsed again: " << c.labelLine;
    }
    // A third colour, one that is not a number, or one of other than three or four numbers is a mistake in the label.
    for (const char* wrong : {"left|1,2,3|4,5,6|7,8,9", "text|red,0,0", "odd|1,2", "odd||1,2,3,4,5"}) {
        EXPECT_THROW(GamePad::ParseLabel(wrong), quorvel::Exception) << wrong;
    }
}

TEST(GamePadLongPress, FiresOnceAfterItsTimeAndOnlyWhereItIsAllowed) {
    using quorvel::TouchEvent;
    constexpr int DOWN = TouchEvent::TYPE_DOWN;
    constexpr int ON = TouchEvent::TYPE_ON;
    struct Step {
        int type;
        int64_t now;
        bool allowed;
        bool fires;
        int64_t beginAfter;
    };
    struct Case {
        const char* what;
        bool cancelEnds;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"5000 ms is not long enough, 5001 is, and only once",
         true,
         {{DOWN, 1000, true, false, 1000},
          {ON, 6000, true, false, 1000},
          {ON, 6001, true, true, 0},
          {ON, 9000, true, false, 0}}},
        // A press held elsewhere keeps its time, and fires once the title is on top.
        {"held off the title",
         true,
         {{DOWN, 1000, false, false, 1000}, {ON, 7000, false, false, 1000}, {ON, 7050, true, true, 0}}},
        {"lost", true, {{DOWN, 1000, true, false, 1000}, {TouchEvent::TYPE_LOST, 2000, true, false, 0}}},
        {"cancelled", true, {{DOWN, 1000, true, false, 1000}, {TouchEvent::TYPE_CANCEL, 2000, true, false, 0}}},
        // The pad switches forget a press only when it is lost.
        {"cancelled switch",
         false,
         {{DOWN, 1000, true, false, 1000},
          {TouchEvent::TYPE_CANCEL, 2000, true, false, 1000},
          {ON, 7000, true, true, 0}}},
    };
    for (const Case& c : cases) {
        int64_t begin = 0;
        for (const Step& step : c.steps) {
            EXPECT_EQ(GamePad::LongPress(step.type, step.now, begin, 5000, true, step.allowed, c.cancelEnds),
                      step.fires)
                << c.what << " at " << step.now;
            EXPECT_EQ(begin, step.beginAfter) << c.what << " at " << step.now;
        }
    }
    // A button that is no longer under the finger does not fire, and keeps its time.
    int64_t begin = 1000;
    EXPECT_FALSE(GamePad::LongPress(ON, 9000, begin, 5000, false, true, true));
    EXPECT_EQ(begin, 1000);
}

using namespace game;

/// The title form on top, with the soft keys that its menu sets, and the quit key pressed on the pad.
class QuitKeyHold : public GameState {
protected:
    QuitKeyHold() {
        RecordStore::Setup();
        FormManager::GetInstance().Push(title_);
    }

    ~QuitKeyHold() override {
        GamePad& pad = GamePad::GetInstance();
        pad.ClearTouchComponent();
        pad.TouchDown(GamePad::ID_SOFT2);
        Language::InitStaticFields();
    }

    static void Speak(int language) {
        Config::TRANSLATE = true;
        Config::LANGUAGE = language;
        Language::InitStaticFields();
    }

    /// Sends one event of the quit key to the pad, `millis` after the last.
    void Send(int type, int64_t millis) {
        Clock::Advance(millis);
        TouchEvent evt{type, quitKey_};
        GamePad::GetInstance().OnTouchEvent(evt);
    }

    ConfigScope config_;
    ScratchFolders folders_;
    WindowStack windows_;
    Ref<MyFormBase> title_ = Make<MyFormBase>(FORMID_TITLE);
    Ref<TouchComponent> quitKey_;
};

// The canvas holds the labels as the forms set them, so the quit key is known in every language.
TEST_F(QuitKeyHold, HeldOnTheTitleForMoreThanFiveSecondsItTurnsOnTheDeviceMove) {
    for (const int language : {Config::LANGUAGE_JAPANESE, Config::LANGUAGE_ENGLISH}) {
        Speak(language);
        title_->SetSoftLabel(SOFT_SITE, SOFT_SYURYOU, MyFormBase::NO_LABEL, MyFormBase::NO_LABEL);
        Canvas::GetInstance().UpdateSoftLabel();
        ASSERT_EQ(Canvas::GetInstance().GetSoftLabelR(), "終了");
        SysSaveInt(SYSSAVEI_FORCE_MIGRATION) = 0;
        App().SaveSystem();

        GamePad& pad = GamePad::GetInstance();
        pad.SetTouchRegistEnable(true);
        pad.ClearTouchComponent();
        quitKey_ = pad.AddTouchComponent(GamePad::ID_SOFT2, 243, 7, 73, 37, Canvas::KEY_SOFT2);
        pad.SetTouchRegistEnable(false);
        ASSERT_TRUE(quitKey_);
        pad.TouchDown(GamePad::ID_SOFT2);

        Send(TouchEvent::TYPE_DOWN, 0);
        Send(TouchEvent::TYPE_ON, 5000);
        EXPECT_EQ(SysSaveInt(SYSSAVEI_FORCE_MIGRATION), 0) << language;
        Send(TouchEvent::TYPE_ON, 1);
        EXPECT_EQ(SysSaveInt(SYSSAVEI_FORCE_MIGRATION), 1) << language;
        // And it is kept in the system save.
        SysSaveInt(SYSSAVEI_FORCE_MIGRATION) = 0;
        app::LoadSystem(nullptr);
        EXPECT_EQ(SysSaveInt(SYSSAVEI_FORCE_MIGRATION), 1) << language;
    }
}

}  // namespace
}  // namespace test
