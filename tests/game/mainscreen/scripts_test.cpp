/*
 * Runs small scripts, tables of command rows, and checks what they leave in the save, the window
 * stack and the queue of delayed scripts. ExecEvent and ExecuteScript work down the rows until one
 * opens a window or asks for a delay. Closing the window resumes the run, while a delay puts the
 * remaining rows into App().delayEvents_, from which RunDelayedScripts fires them when their wait,
 * their hour and any touch guide allow. Most tests read progress from one running sum, whose
 * digits show which rows have run. The fixture replaces process-wide singletons and has to put
 * them back.
 */
#include "game/mainscreen/scripts.h"

#include <gmock/gmock.h>

#include <map>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "game/core/chip_ids.h"
#include "game/core/data_pack.h"
#include "game/core/map.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/event_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/mainscreen/tick_steps.h"
#include "game/screen/form_manager.h"
#include "game/staff/delay_event.h"
#include "game/staff/delayed_scripts.h"
#include "game/staff/economy.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"
#include "host/input.h"
#include "host/input_feed.h"
#include "support/config_scope.h"
#include "support/game_state.h"
#include "support/scratch_folders.h"

namespace game {
namespace {

using testing::ElementsAre;

// A cell holding SCRIPT_ARGUMENT + n is read as argument n of the run: with {3000}, ARG0 gives
// 3000 and ARG1 finds nothing.
constexpr int ARG0 = SCRIPT_ARGUMENT;
constexpr int ARG1 = SCRIPT_ARGUMENT + 1;
// Added to an item's index to make a prize code: ITEM_CODE + 1 is item 1, while a plain 0 names no
// prize.
constexpr int ITEM_CODE = 1 << 28;

class IdleApplication : public IApplication {
    void OnUpdate() override {}
    void OnDraw() override {}
};

/// Scripts over a real stack of windows that have no hooks. SCR_COMPOSE_LEVEL adds to `Sum`, and SCR_PRESENT is the
/// plainest command that opens a window.
class Scripts : public test::GameState {
protected:
    Scripts() {
        Config::PRINT = false;
        Config::DEBUG = false;
        IApplication::Init(Make<IdleApplication>());
        WindowRegistry::GetInstance().AddFamily(nullptr,
                                                {TYPE_PRESENT, TYPE_BOX_OPEN, TYPE_GIFT, TYPE_RECEIVED_MARKET});
        // The slots stay empty until AddEvent fills them, so an unused id below 512 is a gap and
        // 512 is the first id past the table.
        App().eventData_ = Table<EventData>(512);
        App().eventNum_ = Array<int>(512);
        App().itemData_ = {Make<ItemData>(0), Make<ItemData>(1)};
        App().characters_ = {Make<Character>(0), Make<Character>(1), Make<Character>(2)};
        SaveString(SAVES_NAME) = "Comets";
        Sum() = 0;
    }

    // The registry outlives the fixture, so it is emptied of the hookless family and filled with
    // the real windows again. The form manager, canvas and application are dropped too, or the
    // next test would start with this one's.
    ~Scripts() override {
        WindowRegistry::GetInstance() = {};
        RegisterAllWindows(WindowRegistry::GetInstance());
        FormManager::DestroyInstance();
        Canvas::instance_ = nullptr;
        IApplication::Init(nullptr);
    }

    // Returns a reference into the save, so a test resets and reads the same number the scripts
    // add to.
    static int& Sum() { return SaveInt(SAVEI_COMPOSE_LEVEL); }

    // Hands back the very script the record holds. That matters because delay ids are found by
    // identity: a clone with equal rows would not lead back to the event.
    static Script AddEvent(int id, const Script& script) {
        App().eventData_[id] = Make<EventData>();
        App().eventData_[id]->id_ = id;
        return App().eventData_[id]->execsScript_ = script;
    }

    static Ref<SubForm> TopWindow() { return Cast<SubForm>(FormManager::GetInstance().GetTopForm()); }

    // Pending window changes are carried out before the pop and again after it. On return, the
    // script that opened the window has gone on to its next window, its next delay or its end.
    static void CloseTopWindow() {
        FormManager& forms = FormManager::GetInstance();
        forms.ExecuteInitAndFinish();
        forms.Pop(forms.GetTopForm());
        forms.ExecuteInitAndFinish();
    }

    // Lists the waits in queue order, which need not be the order of firing.
    static std::vector<int> Waits() {
        std::vector<int> waits;
        for (const Ref<DelayEvent>& event : App().delayEvents_) {
            waits.push_back(event->wait_);
        }
        return waits;
    }

    // Built before the constructor body changes Config and destroyed after the destructor body, so
    // its scope spans both.
    test::ConfigScope config_;
    test::ScratchFolders folders_;
};

// The first run adds 3000 for ARG0 and 1 for the last row. The second has no arguments, so it adds
// just the 1, giving 3002. The stored row must still hold ARG0, since a value written into it
// would stay for later runs.
TEST_F(Scripts, ARowWhoseArgumentIsMissingIsSkipped) {
    const Script script =
        AddEvent(1, {{SCR_COMPOSE_LEVEL, ARG0}, {SCR_COMPOSE_LEVEL, ARG1}, {99}, {SCR_COMPOSE_LEVEL, 1}});
    app::ExecEvent(1, nullptr, {3000});
    EXPECT_EQ(Sum(), 3001);
    app::ExecEvent(1);
    EXPECT_EQ(Sum(), 3002);
    EXPECT_EQ(App().eventNum_[1], 2);
    EXPECT_EQ(script[0][1], ARG0);
}

// A gap runs nothing but still counts as having happened; an id past the table is refused and
// leaves no mark.
TEST_F(Scripts, AGapInTheTableIsAnEmptyEvent) {
    EXPECT_FALSE(app::ExecEvent(7));
    EXPECT_TRUE(app::CheckAlreadyEvent(7));
    EXPECT_FALSE(app::ExecEvent(512));
    EXPECT_FALSE(app::CheckAlreadyEvent(512));
}

// Slots 0 and 2 are null, so the search has to step over them before it can compare ids.
TEST(EventRecords, TheSearchPassesOverTheGapsOfATableById) {
    Table<EventData> events(4);
    for (int id : {1, 3}) {
        events[id] = Make<EventData>();
        events[id]->id_ = id;
    }
    EXPECT_EQ(EventData::Search(events, 3), 3);
    EXPECT_EQ(EventData::Search(events, 2), -1);
}

// ExecEvent returns the window even though it was opened two scripts down. After the second window
// closes, 10 and then 100 are added to the 1. The sum would be the same in either order; the talk
// type ending as 1, not 2, shows that the outer script finished last.
TEST_F(Scripts, AnInnerScriptEndsBeforeItsCallerGoesOn) {
    AddEvent(1, {{SCR_EVENT, 2}, {SCR_TALK_TYPE, 1}, {SCR_COMPOSE_LEVEL, 100}});
    AddEvent(2, {{SCR_EVENT, 3}, {SCR_TALK_TYPE, 2}, {SCR_COMPOSE_LEVEL, 10}});
    AddEvent(3, {{SCR_PRESENT}, {SCR_COMPOSE_LEVEL, 1}, {SCR_PRESENT}});

    const Ref<SubForm> first = app::ExecEvent(1);
    EXPECT_EQ(first, TopWindow());
    EXPECT_EQ(Sum(), 0);
    CloseTopWindow();
    EXPECT_EQ(Sum(), 1);
    CloseTopWindow();
    EXPECT_EQ(Sum(), 111);
    EXPECT_EQ(SaveInt(SAVEI_TALK_TYPE), 1);
}

TEST_F(Scripts, ARunKeepsItsArgumentsAcrossOtherScriptsWindowsAndDelays) {
    // Raising a limit runs an event with arguments of its own.
    AddEvent(EVENT_LEVELLIMIT_UP, {{SCR_DELAY, 500}});
    AddEvent(1, {{SCR_LEVEL_LIMIT, 0},
                 {SCR_COMPOSE_LEVEL, ARG0},
                 {SCR_PRESENT},
                 {SCR_COMPOSE_LEVEL, ARG1},
                 {SCR_DELAY, 60, 9},
                 {SCR_COMPOSE_LEVEL, 1}});
    // The speaker is changed while the window is open, yet the queued rest must carry 2, the one
    // at the start of the run.
    SaveInt(SAVEI_TALK_CHARA) = 2;
    app::ExecEvent(1, nullptr, {100, 20});
    SaveInt(SAVEI_TALK_CHARA) = 0;
    CloseTopWindow();
    EXPECT_EQ(Sum(), 120);

    ASSERT_THAT(Waits(), ElementsAre(60, 500));
    const DelayEvent& rest = *App().delayEvents_[0];
    EXPECT_EQ(rest.args_, "Comets");
    EXPECT_THAT(rest.argi_, ElementsAre(100, 20));
    EXPECT_THAT((std::array{rest.delayId_, rest.line_, rest.hour_, rest.rideChara_}), ElementsAre(1, 5, 9, 2));
    EXPECT_EQ(App().delayEvents_[1]->args_, "Type\t120");
}

// Event delays are kept 40 ticks apart: adding 10 before 12 moves the 12 to 50. The pause of 5
// then pushes these to 45 and 85, but is itself added at the end of the list. The fan script's 7
// moves nothing, and ending event 2 takes out its 45 alone.
TEST_F(Scripts, TheQueueKeepsScriptsApartButLetsAShortPauseGoFirst) {
    AddEvent(1, {{SCR_DELAY, 12}});
    AddEvent(2, {{SCR_DELAY, 10}});
    AddEvent(3, {{SCR_INTRODUCTION}, {SCR_DELAY_INTERVAL, 5, 70}});
    app::ExecEvent(1);
    app::ExecEvent(2);
    EXPECT_THAT(Waits(), ElementsAre(10, 50));
    app::ExecEvent(3);
    EXPECT_THAT(Waits(), ElementsAre(45, 85, 5));
    EXPECT_EQ(App().delayEvents_[2]->interval_, 70);

    App().characters_[2]->fanScript_ = {{SCR_INTRODUCTION}};
    app::AddDelayScript(App().characters_[2]->fanScript_, nullptr, nullptr, 7);
    app::EndEvent(2);
    EXPECT_THAT(Waits(), ElementsAre(85, 5, 7));
}

TEST_F(Scripts, AScriptFiresAtItsHourOnceNoGuideHoldsItAndHoldsTheOthersBack) {
    App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    app::AddDelayScript(AddEvent(1, {{SCR_COMPOSE_LEVEL, 1}}), nullptr, nullptr, 1);
    app::AddDelayScript(AddEvent(2, {{SCR_COMPOSE_LEVEL, 10}}), nullptr, nullptr, 3);
    app::SetTouchGuide(TGUIDE_TEAM);
    SaveInt(SAVEI_TGUIDE_DELAY) = 198;
    RunDelayedScripts();
    EXPECT_THAT(Waits(), ElementsAre(1, 3)) << "held by the guide";
    EXPECT_EQ(SaveInt(SAVEI_TGUIDE_DELAY), 199);

    // The guide has held them long enough. The first fires and keeps the second 20 ticks off.
    RunDelayedScripts();
    EXPECT_EQ(Sum(), 1);
    // The 20 ticks have already lost one to this same call, hence 19.
    EXPECT_THAT(Waits(), ElementsAre(19));

    DelayEvent& second = *App().delayEvents_[0];
    // Time counts 3600 to the hour, so this asks for the next hour. Until then the wait stands
    // still; once it is reached the hour is cleared to -1 and the countdown goes on.
    second.hour_ = SaveInt(SAVEI_TIME) / 3600 + 1;
    RunDelayedScripts();
    EXPECT_THAT(Waits(), ElementsAre(19)) << "before its hour";
    SaveInt(SAVEI_TIME) += 3600;
    RunDelayedScripts();
    EXPECT_THAT(Waits(), ElementsAre(18));
    EXPECT_EQ(second.hour_, -1);
}

TEST_F(Scripts, AScriptThatEndsItsOwnEventDropsItsTwinFromTheQueueAndTheOthersStillFire) {
    // With no crew analysing, the offer of help is withdrawn, which ends the event and drops its queued twin: the one
    // behind it, or the one ahead that is not due yet.
    constexpr int REQUIRE_ANALYSIS = 8;
    App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    const Script help = AddEvent(1, {{SCR_COMPOSE_LEVEL, 1}, {SCR_SPECIAL, REQUIRE_ANALYSIS}});
    const Script other = AddEvent(2, {{SCR_COMPOSE_LEVEL, 10}});
    // With 1 the twin dropped is behind the script that fires; with 5 it is ahead, so the entries
    // after it move down a place while the queue is being walked, and the other event must not be
    // skipped.
    for (const int firstWait : {1, 5}) {
        Sum() = 0;
        app::AddDelayScript(help, nullptr, nullptr, firstWait);
        app::AddDelayScript(help, nullptr, nullptr, 1);
        app::AddDelayScript(other, nullptr, nullptr, 1);
        for (const Ref<DelayEvent>& delayed : App().delayEvents_) {
            // With an interval, the first script to fire would hold the others back and they could
            // not all run in one call.
            delayed->interval_ = 0;
        }

        RunDelayedScripts();
        EXPECT_EQ(Sum(), 11) << "one offer and the other event fire, with the first offer's wait at " << firstWait;
        EXPECT_TRUE(App().delayEvents_.IsEmpty());
        // A failed expectation does not end the test, so anything left over is cleared before the
        // next round.
        App().delayEvents_.RemoveAllElements();
    }
}

TEST_F(Scripts, AFingerOnTheScreenHoldsNoTalkBack) {
    App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    app::AddDelayScript(AddEvent(1, {{SCR_COMPOSE_LEVEL, 1}}), nullptr, nullptr, 1);
    host::PushInput({.type = host::InputEvent::Type::PointerDown, .position = {10, 10}});
    host::AdvanceInput(0.05f);
    // The press counts only once the input has been advanced; without this check the test could
    // pass with no finger down.
    ASSERT_TRUE(Canvas::GetInstance().IsFingerTouch());
    RunDelayedScripts();
    EXPECT_EQ(Sum(), 1);
    EXPECT_EQ(SaveInt(SAVEI_TGUIDE_DELAY), 0);
    host::ResetInput();
}

// The tanks hold 450, and 100 more would make 550, so the amount stops at the 500 they have room
// for on this map.
TEST_F(Scripts, NitroGivenByAScriptFillsOnlyTheTanksRoom) {
    App().mapFactory_ = Make<Map>("factory00.mab", true);
    app::SetFactoryTankTotal(app::CHIP_NITRO_TANK, 450);
    app::ExecuteScript(Script{{SCR_NITRO, 100}}, true);
    EXPECT_EQ(app::GetNitro(), 500);
}

// An item's execs script is numbered 31000 plus its index and its use script 32000 plus its index.
// Both scripts here have equal rows, so a search by content could not tell them apart.
TEST_F(Scripts, ADelayIdFindsTheVeryScriptAgain) {
    ItemData& item = *App().itemData_[1];
    item.useScript_ = {{SCR_MONEY, 1}};
    item.execsScript_ = {{SCR_MONEY, 1}};
    EXPECT_EQ(app::GetDelayId(item.execsScript_), 31001);
    EXPECT_EQ(app::GetDelayId(item.execsScript_.Clone()), -1);
    EXPECT_EQ(app::GetDelayId(item.useScript_), -1);
    // Item 1's use column reads null while it is off, as other columns may: a null script names none of them.
    EXPECT_EQ(app::GetDelayId(Script{}), -1);
    item.isUseScript_ = true;
    EXPECT_TRUE(app::GetDelayScript(app::GetDelayId(item.useScript_)) == item.useScript_);
    EXPECT_EQ(app::GetDelayScriptItem(32001), &item);
    EXPECT_FALSE(app::GetDelayScriptItem(31000 + App().itemData_.Length())) << "past the table";
    // Among these, 3 is a gap in the event table, 999 lies past its 512 slots and 31002 past the
    // two items.
    for (const int id : {-1, 3, 999, 1001, 14000, 31002, 70000}) {
        EXPECT_FALSE(app::GetDelayScript(id)) << id;
    }
}

// Without the car the rest of the script is dropped, so the sum stays 0, and the event no longer
// counts as having happened.
TEST_F(Scripts, ALessonWithoutItsCarIsDroppedAndMayComeAgain) {
    constexpr int REQUIRE_WORN_CAR = 7;
    AddEvent(EVENT_SCLAP_LEAD, {{SCR_SPECIAL, REQUIRE_WORN_CAR}, {SCR_COMPOSE_LEVEL, 1}});
    app::ExecEvent(EVENT_SCLAP_LEAD);
    EXPECT_EQ(Sum(), 0);
    EXPECT_FALSE(app::CheckAlreadyEvent(EVENT_SCLAP_LEAD));
}

// Prizes are collected from the rows above the opening one. Code 0 adds none, a missing count
// means 1, and the row below the opening is left out, which makes two.
TEST_F(Scripts, ABoxHoldsThePrizesAboveIt) {
    AddEvent(1, {{SCR_BOX_SET, ITEM_CODE + 1, 5},
                 {SCR_BOX_SET, 0, 3},
                 {SCR_BOX_SET, ITEM_CODE},
                 {SCR_BOX_OPEN},
                 {SCR_BOX_SET, ITEM_CODE}});
    const Vector<Ref<DataPack>> prizes = app::ExecEvent(1)->packList_;
    ASSERT_EQ(prizes.Size(), 2);
    EXPECT_EQ(prizes[0]->Get<ItemData>()->id_, 1);
    EXPECT_EQ(prizes[0]->opt_[0], 5);
    EXPECT_EQ(prizes[1]->opt_[0], 1);
}

TEST_F(Scripts, AGiftComesFromWhoeverSpokeLast) {
    App().talks_ = {"1\t-1\tHello", "2\t-1\tAnd me"};
    const Script event =
        AddEvent(1, {{SCR_TALK, 0}, {SCR_GIFT, ITEM_CODE, ARG0}, {SCR_TALK, 1}, {SCR_GIFT, ITEM_CODE + 1, 1}});
    // The run starts at row 1, so the talk in row 0 is not played; the giver is found by looking
    // back up the script to the nearest talk, whose first cell names character 1.
    EXPECT_EQ(app::ExecuteScript(event, true, nullptr, {4}, 1)->chara_->id_, 1);
    EXPECT_EQ(app::GetScriptChara(event[3], event)->id_, 2);

    // With no talk to look back to, the giver is the character who owns the script. Without a
    // script there is no owner, and the saved speaker of -1 offers none either.
    const Script own = App().characters_[2]->fanScript_ = {{SCR_GIFT, ITEM_CODE}};
    SaveInt(SAVEI_TALK_CHARA) = -1;
    EXPECT_EQ(app::GetScriptChara(own[0], own)->id_, 2);
    EXPECT_FALSE(app::GetScriptChara(own[0], nullptr));
}

// Code 0 gives a window whose data_ is null, so code that reads the prize from this window has to
// allow for that.
TEST_F(Scripts, ADeliveryReportOpensAlsoForACodeThatNamesNothing) {
    const Ref<SubForm> delivered = app::ExecuteScript(Script{{SCR_NOTICE_GIFT, ITEM_CODE + 1, 7}}, true);
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->type_, TYPE_RECEIVED_MARKET);
    EXPECT_EQ(delivered->mode_, 1);
    EXPECT_EQ(delivered->data_->Get<ItemData>()->id_, 1);
    EXPECT_EQ(delivered->data_->opt_[0], 7);
    CloseTopWindow();

    const Ref<SubForm> empty = app::ExecuteScript(Script{{SCR_NOTICE_GIFT, 0, 7}}, true);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->type_, TYPE_RECEIVED_MARKET);
    EXPECT_EQ(empty->mode_, 1);
    EXPECT_FALSE(empty->data_);
}

// Of five rounds three take effect; the last two change no limit and run no event. The explanation
// comes with the first evolution alone.
TEST_F(Scripts, ABodyStyleEvolvesThreeTimes) {
    for (int time = 0; time < 5; time++) {
        app::ExecuteScript(Script{{SCR_EVOLUTION, SCRIPT_BODY_STYLE + 1}, {SCR_LEVEL_LIMIT, SCRIPT_BODY_STYLE + 1}},
                           true);
    }
    EXPECT_EQ(App().bodyStyleData_[1]->gradeLimit_, 3);
    EXPECT_EQ(App().bodyStyleData_[1]->levelLimit_, 200);
    EXPECT_EQ(App().eventNum_[EVENT_EVOLUTION_UP], 3);
    EXPECT_EQ(App().eventNum_[EVENT_EVOLUTION_EXPL_CAR], 1);
    EXPECT_EQ(App().eventNum_[EVENT_LEVELLIMIT_UP], 3);
}

TEST_F(Scripts, RecordsWaitInTheirBucketAndOneFiringHoldsBackEveryScan) {
    // The script has no rows, so the count in eventNum_ is the sign that the record fired.
    const auto addTimed = [](int id, int timing) {
        AddEvent(id, Script(0));
        App().eventData_[id]->timing_ = timing;
    };
    addTimed(1, TIMING_FRAME);
    addTimed(2, TIMING_DAY);
    addTimed(3, TIMING_FRAME);
    addTimed(4, TIMING_NONE);
    // Each bucket's index starts at the bucket's length, 2 for the frame records and 1 for the
    // day's, which marks its scan as finished. Record 4 has no timing and goes into no bucket.
    app::InitCheckScriptData();
    ASSERT_EQ(App().checkScriptData_.Length(), TIMING_END);
    EXPECT_EQ(App().checkScriptData_[TIMING_NONE].Length(), 0);
    ASSERT_EQ(App().checkScriptData_[TIMING_FRAME].Length(), 2);
    EXPECT_EQ(App().checkScriptData_[TIMING_FRAME][1]->id_, 3);
    EXPECT_EQ(App().checkScriptData_[TIMING_DAY].Length(), 1);
    // No scan runs until its time comes.
    EXPECT_THAT(std::vector(App().checkScriptIndex_.begin(), App().checkScriptIndex_.end()),
                ElementsAre(0, 2, 1, 0, 0, 0));

    std::map<int, int> firedAt;
    for (int tick = 0; tick < 200; tick++) {
        ScanConditions();
        for (const int id : {1, 3}) {
            // The count stays above zero after the firing, so try_emplace is needed to keep the
            // first tick.
            if (App().eventNum_[id] > 0) firedAt.try_emplace(id, tick);
        }
    }
    // Stops here if one is missing, because reading firedAt[3] would otherwise insert a 0 and
    // compare that.
    ASSERT_EQ(firedAt.size(), 2u);
    EXPECT_EQ(firedAt[1], 0);
    // The rest after a record fires is 40 to 79 ticks; the scan of the tick after it finds the next.
    EXPECT_GE(firedAt[3] - firedAt[1], 41);
    EXPECT_LE(firedAt[3] - firedAt[1], 80);
    EXPECT_EQ(App().eventNum_[1], 1);
    EXPECT_FALSE(app::CheckAlreadyEvent(2));
}

TEST_F(Scripts, Conditions) {
    SaveLong(SAVEL_MONEY) = 5000;
    App().eventNum_[3] = 1;
    App().partsTypeData_[2]->levelHigh_ = 30;
    App().entryData_ = {Make<EntryData>(), Make<EntryData>(), Make<EntryData>()};
    // The rank must lie below a limit, which is 1 when left out. Rank 2 passes "0,14,1,3" but not
    // "0,14,1,2", and -1 passes no limit, not even 9.
    App().entryData_[0]->highRank_ = 0;
    App().entryData_[1]->highRank_ = 2;
    App().entryData_[2]->highRank_ = -1;

    // The first cell of a term is 1 to negate it, the second chooses the test, and & asks for both
    // terms. "1,2,150" holds because event 150 has not run. Money takes a lowest and an optional
    // highest amount, both inclusive: 5000 passes "0,1,1000,5000" and fails "0,1,1000,4999".
    const std::pair<const char*, bool> cases[] = {
        {"", true},           {"0,0", false},           {"1,0", true},         {"1,2,150", true},
        {"0,2,3", true},      {"0,2,3&0,2,4", false},   {"0,1,1000", true},    {"0,1,1000,5000", true},
        {"0,1,5001", false},  {"0,1,1000,4999", false}, {"0,14,0", true},      {"0,14,1", false},
        {"0,14,1,3", true},   {"0,14,1,2", false},      {"0,14,2,9", false},   {"0,26,2,30", true},
        {"0,26,2,31", false}, {"0,26,102,2", false},    {"0,25,216,1", false}, {"0,77", true},
        {"0,77,1", false},
    };
    for (const auto& [cell, holds] : cases) {
        EXPECT_EQ(app::CheckTermScript(EventData::ReadScript(cell)), holds) << cell;
    }
}

}  // namespace
}  // namespace game
