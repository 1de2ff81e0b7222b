// Rows of the developers' menu that need something the team may lack: without it they do nothing.
#include <gtest/gtest.h>

#include <functional>

#include "framework/app/form_manager_base.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/map.h"
#include "game/core/records/car_data.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/save_slots.h"
#include "game/devtools/debug_menu.h"
#include "game/screen/toast.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "support/race_harness.h"

namespace game {
namespace {

// Positions of rows in the debug menu, used to run a row and to read its text. They must follow
// the menu: a row inserted above one of them shifts it, and the test would then run a different
// row.
constexpr int ROW_MEDALS = 4;
constexpr int ROW_YEAR = 7;
constexpr int ROW_MONTH = 8;
constexpr int ROW_RANK = 9;
constexpr int ROW_ATLAS = 11;
constexpr int ROW_FRAME_RATE = 12;
constexpr int ROW_FLAGS_ALL = 20;
constexpr int ROW_TUNE_ALL = 31;
constexpr int ROW_MECHANIC_SKILL = 19;
constexpr int ROW_EVENT_MESSAGES = 64;
constexpr int ROW_CIRCUITS = 75;
constexpr int ROW_SPONSOR_CHECK = 82;

// The number of open forms. Comparing it before and after shows whether a row has opened or closed
// something.
int StackSize() {
    return FormManagerBase::GetInstance()->GetFormsNum();
}

TEST(DebugRows, WithoutWhatTheyShowTheirRowsDoNothing) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        const Ref<DebugForm> form = Make<DebugForm>();
        form->Init();
        const int forms = StackSize();

        // Takes the mechanics from the first group, so that the row for their skill has nobody to
        // work on.
        App().groups_[0]->mechanic_ = Vector<int>();
        EXPECT_EQ(RunDebugRow(*form, ROW_MECHANIC_SKILL, {}, true), std::nullopt);

        // The map is kept and put back, because the next check needs a map that exists but has no
        // buildings. The two cases fail at different places in the row.
        const Ref<Map> base = App().mapFactory_;
        App().mapFactory_ = nullptr;
        EXPECT_EQ(RunDebugRow(*form, ROW_SPONSOR_CHECK, {}, true), std::nullopt) << "no base map";
        App().mapFactory_ = base;
        if (base) {
            base->modelBuildings_ = nullptr;
            EXPECT_EQ(RunDebugRow(*form, ROW_SPONSOR_CHECK, {}, true), std::nullopt) << "no publicity sign";
        }

        // One message is empty and the other has text but no event id in it. Neither may start an
        // event or throw.
        for (const char* message : {"", "no event id"}) {
            App().eventMsgs_[form->evtIndex_] = message;
            EXPECT_EQ(RunDebugRow(*form, ROW_EVENT_MESSAGES, {}, true), std::nullopt) << '"' << message << '"';
        }
        form->circuitList_ = Array<int>(0);
        EXPECT_EQ(RunDebugRow(*form, ROW_CIRCUITS, {}, true), std::nullopt) << "no circuit";
        // Compared once for the whole run: a form that one of the rows had pushed or popped would
        // show up here.
        EXPECT_EQ(StackSize(), forms) << "nothing was pushed or popped";
    }));
}

constexpr DebugKeys LEFT{.left = true, .right = false};
constexpr DebugKeys RIGHT{.left = false, .right = true};
constexpr DebugKeys BOTH{.left = true, .right = true};

// AddMedal changes the balance by an amount, so the old balance is taken off first and the new one
// added. From 120 to 300 that is -120 and then +300. Steps of zero are left out.
void SetMedals(int balance) {
    if (app::GetMedal() > 0) app::AddMedal(-app::GetMedal(), 0, Array<int>(0));
    if (balance > 0) app::AddMedal(balance, 0, Array<int>(0));
}

TEST(DebugRows, ValueRowsStopAtTheirEnds) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        const Ref<DebugForm> form = Make<DebugForm>();
        form->Init();
        // A case prepares the save, presses the keys on one row and reads the value back. The
        // values are widened to 64 bits so that one table can hold them.
        struct Case {
            const char* what;
            int row;
            std::function<void()> setUp;
            DebugKeys keys;
            std::function<int64_t()> read;
            int64_t expected;
        };
        const auto medals = [] { return int64_t{app::GetMedal()}; };
        const auto year = [] { return int64_t{SaveInt(SAVEI_YEAR)}; };
        const auto month = [] { return int64_t{SaveInt(SAVEI_MONTH)}; };
        const auto rate = [] { return int64_t{SaveInt(SAVEI_FRAMERATE)}; };
        // Months count from 0 to 11 and stop at both ends. The frame rates are steps in a list:
        // RIGHT goes from 30 to 60, and 45, which is not in the list, counts as 20 and therefore
        // goes to 30. Taking medals from 300 ends at 0 and not below.
        const Case cases[] = {
            {"LEFT takes no more medals than there are", ROW_MEDALS, [] { SetMedals(300); }, LEFT, medals, 0},
            {"LEFT with no medals does nothing", ROW_MEDALS, [] { SetMedals(0); }, LEFT, medals, 0},
            {"RIGHT adds 1,000 whatever LEFT does", ROW_MEDALS, [] { SetMedals(0); }, BOTH, medals, 1000},
            {"the first year stays", ROW_YEAR, [] { SaveInt(SAVEI_YEAR) = 0; }, LEFT, year, 0},
            {"December stays", ROW_MONTH, [] { SaveInt(SAVEI_MONTH) = 11; }, RIGHT, month, 11},
            {"January stays", ROW_MONTH, [] { SaveInt(SAVEI_MONTH) = 0; }, LEFT, month, 0},
            {"120 frames stay", ROW_FRAME_RATE, [] { SaveInt(SAVEI_FRAMERATE) = 120; }, RIGHT, rate, 120},
            {"20 frames stay", ROW_FRAME_RATE, [] { SaveInt(SAVEI_FRAMERATE) = 20; }, LEFT, rate, 20},
            {"30 goes up to 60", ROW_FRAME_RATE, [] { SaveInt(SAVEI_FRAMERATE) = 30; }, RIGHT, rate, 60},
            {"a rate that is no option counts as 20", ROW_FRAME_RATE, [] { SaveInt(SAVEI_FRAMERATE) = 45; }, RIGHT,
             rate, 30},
        };
        for (const Case& c : cases) {
            // The set-up runs right before its row, so a case does not depend on what the one
            // before it left in the save.
            c.setUp();
            RunDebugRow(*form, c.row, c.keys, false);
            EXPECT_EQ(c.read(), c.expected) << c.what;
        }
        // The month is stored from 0 but shown from 1, so 11 appears as 12.
        SaveInt(SAVEI_MONTH) = 11;
        EXPECT_EQ(DebugRowTexts(*form)[ROW_MONTH].value.Utf8(), "12 月");
        SaveInt(SAVEI_ATLASMODE) = 7;
        EXPECT_EQ(DebugRowTexts(*form)[ROW_ATLAS].value.Utf8(), "高") << "a level beyond the names";
    }));
}

TEST(DebugRows, RankStepsWaitForTheMenuToClose) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        const Ref<DebugForm> form = Make<DebugForm>();
        form->Init();
        // The rank at the start is the base of both checks below: the row shows it with the added
        // steps, while the save still holds it unchanged.
        const int rank = SaveInt(SAVEI_RANK);
        RunDebugRow(*form, ROW_RANK, LEFT, false);
        EXPECT_EQ(form->addRank_, 0) << "no fewer than no added steps";
        // Two presses collect in the form as addRank_, so the row shows the old rank plus 2.
        RunDebugRow(*form, ROW_RANK, RIGHT, false);
        RunDebugRow(*form, ROW_RANK, RIGHT, false);
        EXPECT_EQ(DebugRowTexts(*form)[ROW_RANK].value.Utf8(), std::to_string(rank + 2)) << "shown at once";
        EXPECT_EQ(SaveInt(SAVEI_RANK), rank) << "granted only as the menu closes";
    }));
}

TEST(DebugRows, NoticesAndListPositions) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        // Cleared before the form is made, so that finding it set afterwards proves that Init
        // loads it.
        App().resLottery_ = nullptr;
        const Ref<DebugForm> form = Make<DebugForm>();
        form->Init();
        ASSERT_TRUE(App().resLottery_);
        EXPECT_EQ(App().resLottery_->GetRecordNameBits(), 0) << "the lottery package names nothing by its files";
        // The two rows set different waits for their notices, 5 and 20, so the second check also
        // shows that the earlier value is replaced.
        RunDebugRow(*form, ROW_TUNE_ALL, {}, true);
        EXPECT_EQ(form->wait_, 5) << "the strengthening notice is short";
        RunDebugRow(*form, ROW_FLAGS_ALL, {}, true);
        EXPECT_EQ(form->wait_, 20);

        struct Case {
            int viewer;
            bool restores;
        };
        for (const Case c : {Case{DebugForm::STATE_COURSE, true}, Case{DebugForm::STATE_PARTS, true},
                             Case{DebugForm::STATE_SKILL, true}, Case{DebugForm::STATE_CHARA, false},
                             Case{DebugForm::STATE_CAR_CHECK, false}}) {
            // A position far down the menu. Viewers that restore it begin at 0 themselves, while
            // the others take the 40 over unchanged.
            form->select_ = 40;
            form->scrollValue_ = 30;
            form->ChangeState(c.viewer);
            EXPECT_EQ(form->select_, c.restores ? 0 : 40) << c.viewer;
            // Stands for moving about inside the viewer. Back in the menu, the restoring viewers
            // must bring back 40 and 30, and the others keep this 7 and 2.
            form->select_ = 7;
            form->scrollValue_ = 2;
            form->ChangeState(DebugForm::STATE_MAIN);
            EXPECT_EQ(form->select_, c.restores ? 40 : 7) << c.viewer;
            EXPECT_EQ(form->scrollValue_, c.restores ? 30 : 2) << c.viewer;
        }
    }));
}

TEST(DebugViewers, ATestRaceWithoutAnEntryFoundFromTheStartIsRefused) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        const Ref<DebugForm> form = Make<DebugForm>();
        form->Init();
        form->ChangeState(DebugForm::STATE_COURSE);
        // Puts a car into the garage, so that the refusal below cannot come from an empty one.
        App().garage_.Add(Make<Car>(0, App().garage_.Size(), CarData::ID_TOVIK));
        for (const Ref<EntryData>& entry : App().entryData_) {
            // The flag is widened to 64 bits before it is inverted, so the mask clears this one
            // bit and leaves the others of flag_ as they are.
            if (entry) entry->flag_ &= ~int64_t{EntryData::FLAG_INIT_FIND};
        }
        // The messages are static. Emptying them first makes the count of one below stand for this
        // call alone.
        Toast::Clear();
        const int forms = StackSize();
        EXPECT_EQ(StartTestRace(*form), std::nullopt);
        // The form's text is printed on failure to show what the race was refused for. The check
        // also guards the access to the first message.
        ASSERT_EQ(Toast::messages_.size(), 1u) << form->text_.Utf8();
        EXPECT_EQ(Toast::messages_[0].Message, LT("失敗"));
        EXPECT_EQ(StackSize(), forms);
        Toast::Clear();
    }));
}

TEST(DebugViewers, TheTerrainSheetHitsOnOneSideOfTheSlopesLine) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        // A reference to the chip model that the game itself uses, not a copy. Its table is
        // therefore kept and put back at the end.
        ChipModel& slope = *App().chipModels_[9];
        const Array<int> kept = slope.terrainTable_;
        // Hides the key constant of the same name: within this test LEFT is the x position of the
        // sheet.
        constexpr int LEFT = 10;
        constexpr int TOP = 10;
        // Frame 0: the level line at y = 21 across the chip; frame 1: no line, which always counts as a hit.
        slope.terrainTable_ = Array<int>{7, 0};
        // Both points have the same x and lie at 15 and 25 below the top, on either side of the
        // line at 21. The test asks that the results differ and leaves open which side is the hit.
        const bool above = HitsTerrain(slope, 0, LEFT + 30, TOP + 15, LEFT, TOP);
        const bool below = HitsTerrain(slope, 0, LEFT + 30, TOP + 25, LEFT, TOP);
        EXPECT_NE(above, below) << "the line crosses the chip a little below its middle";
        EXPECT_TRUE(HitsTerrain(slope, 1, LEFT + 30, TOP + 15, LEFT, TOP));
        // The table has entries for frames 0 and 1. Frame 2 is past its end and must count as
        // having no line, instead of failing on the index.
        EXPECT_TRUE(HitsTerrain(slope, 2, LEFT + 30, TOP + 15, LEFT, TOP)) << "a frame that the table does not reach";
        // Frame 1 hits wherever the point is inside the cell, so a miss here can only come from
        // the cell's outline, which leaves out the corner of the sheet.
        EXPECT_FALSE(HitsTerrain(slope, 1, LEFT + 1, TOP + 1, LEFT, TOP)) << "a corner of the sheet is another cell";
        slope.terrainTable_ = kept;
    }));
}

}  // namespace
}  // namespace game
