// The arithmetic of the staff windows: level-ups shown pair by pair, the plan of a transfer, and the levels and the
// experience that recruitment and a course hand out.
#include <gmock/gmock.h>

#include <numeric>

#include "game/core/records/event_data.h"
#include "game/core/records/training_data.h"
#include "game/staff/people_list.h"
#include "game/staff/staff_windows.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/sub_form.h"
#include "staff_fixture.h"
#include "support/window_stack.h"

namespace game {
namespace {

using StaffWindows = StaffTest;

// Returns a copy, so a snapshot taken before a call can be compared with the person afterwards.
std::array<int, Character::STATUS_END> StatusesOf(const Character& chara) {
    std::array<int, Character::STATUS_END> statuses{};
    for (int status = 0; status < Character::STATUS_END; status++) {
        statuses[status] = chara.status_[status];
    }
    return statuses;
}

// The levels are already gained when the window opens, and NextLevelUp goes back to show them.
// Each call moves on to the next pair of person id and levels gained, puts the gains per status
// into list2_ and returns false once no pair is left.
TEST_F(StaffWindows, LevelUpsAreRolledOnePairAtATimeAndLeaveThePersonAsTheyWere) {
    Character& driver = Hire(DRIVER);
    Character& mechanic = Hire(MECHANIC);
    driver.level_ = 3;
    mechanic.level_ = 2;
    // A known low value, so that a refill during the roll would show in the check below.
    driver.energy_ = 1;
    const auto before = StatusesOf(driver);
    const auto mechanicBefore = StatusesOf(mechanic);

    SubForm window(TYPE_LEVELUP);
    window.levelUps_ = {Array<int>{driver.id_, 2}, Array<int>{mechanic.id_, 1}};
    // One before the first pair, because NextLevelUp advances before it shows anything.
    window.page_ = -1;
    ASSERT_TRUE(NextLevelUp(window));
    EXPECT_EQ(window.chara_.Get(), &driver);
    // Set back to the level before the gain: 3 - 2 = 1.
    EXPECT_EQ(driver.level_, 1);
    EXPECT_EQ(driver.energy_, 1);
    EXPECT_EQ(StatusesOf(driver), before);
    // Counts the statuses that gained something, which value2_ must match, and sums the points,
    // which must be at least one for each of the two levels.
    int changed = 0;
    int total = 0;
    for (int status = 0; status < Character::STATUS_END; status++) {
        changed += window.list2_[status] != 0 ? 1 : 0;
        total += window.list2_[status];
    }
    EXPECT_EQ(window.value2_, changed);
    EXPECT_GE(total, 2) << "each level brings at least one point";
    EXPECT_EQ(StatusesOf(mechanic), mechanicBefore) << "the second pair is not rolled yet";

    ASSERT_TRUE(NextLevelUp(window));
    EXPECT_EQ(window.chara_.Get(), &mechanic);
    EXPECT_EQ(mechanic.level_, 1);
    // Both pairs are used up by now.
    EXPECT_FALSE(NextLevelUp(window));
}

/// A paid job pays what the list offers at the member's level, and an aura or a cheer multiplies that.
TEST_F(StaffWindows, AJobPaysWhatTheListOffersAtTheMembersLevel) {
    Character& driver = Hire(DRIVER);
    const TrainingData job(0,
                           TableLine(0, "Job", 0, "1,10", TrainingData::ANIMATION_ARBEIT, -500, 10, 0, "", "", "", 0));
    driver.level_ = 21;
    // A negative cost is money earned. The figures below build on it: 790 without an aura (-1),
    // 790 * 4 = 3160 with the blue one and 790 * 6 = 4740 with the red one. The assertion stops
    // the test if the base differs.
    ASSERT_EQ(job.GetCost(driver), -790);
    EXPECT_EQ(staff_windows::GetJobPay(job, driver, -1), 790);
    EXPECT_EQ(staff_windows::GetJobPay(job, driver, Character::AURA_BLUE), 3160);
    EXPECT_EQ(staff_windows::GetJobPay(job, driver, Character::AURA_RED), 4740);
}

TEST_F(StaffWindows, TheTransferCountsDriversAndOthersByPlannedCrew) {
    // Replaced before anybody is hired, since Hire puts people into whatever groups_[0] is at that
    // moment.
    App().groups_ = {Make<Group>(0), Make<Group>(1)};
    const Character& driver = Hire(DRIVER);
    const Character& mechanic = Hire(MECHANIC);
    const Character& other = Hire(MECHANIC);
    SubForm transfer(TYPE_ASSIGN_CHANGE);
    // The two lists run in parallel: list1_ holds heading rows and person ids, list2_ the planned
    // crew of each row. Headings have no crew, and -1 on a person means that none is planned.
    transfer.list1_ = {staff_windows::ROW_DRIVERS, driver.id_, staff_windows::ROW_MECHANICS, mechanic.id_, other.id_};
    transfer.list2_ = {-1, 1, -1, 1, -1};
    const std::vector<std::array<int, 2>> counts = GetGroupAssignInfo(transfer);
    ASSERT_EQ(counts.size(), 2U);
    // All three people belong to crew 0 now, yet it counts nobody, because only the plan matters.
    // Each pair holds the drivers first and the others second.
    EXPECT_EQ(counts[0], (std::array{0, 0}));
    EXPECT_EQ(counts[1], (std::array{1, 1}));
}

TEST_F(StaffWindows, CandidatesComeNearTheTeamsAverageLevel) {
    struct Case {
        int average;
        int low;
        int high;
    };
    // The low end never falls below 1, and averages 0 and 1 give the same range. An average of 5
    // allows levels above it, up to 7, while at 50 and 99 even the best candidate stays below the
    // average, at 48 and 92.
    for (const Case& c : {Case{0, 1, 3}, {1, 1, 3}, {5, 1, 7}, {50, 37, 48}, {99, 76, 92}}) {
        EXPECT_EQ(staff_windows::GetOfferLevelRange(c.average), std::pair(c.low, c.high)) << c.average;
    }
}

// The first opening of the offer list tells what it holds; an empty list tells nothing and keeps the news for later.
TEST_F(StaffWindows, TheOfferListAnnouncesItsOwnCandidatesOnce) {
    constexpr int EVENTS = 300;  // Without scripts: each only counts that it ran.
    App().eventData_ = Table<EventData>(EVENTS);
    App().eventNum_ = Array<int>(EVENTS);
    App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    const test::WindowStack windows;
    // Runs only the init hook of a new window, with the wanted kinds in arg1_; the window is not
    // pushed.
    const auto openList = [](int kinds) {
        const auto list = Make<SubForm>(TYPE_OFFERLIST);
        list->arg1_ = kinds;
        test::WindowStack::HooksOf(TYPE_OFFERLIST).init(*list);
    };

    // Nobody is on the list yet, so neither event may be counted, or the later news would be lost.
    openList(staff_windows::OFFER_BOTH);
    EXPECT_FALSE(app::CheckAlreadyEvent(EVENT_CANDIDATES_FOUND));
    EXPECT_FALSE(app::CheckAlreadyEvent(EVENT_DRIVERS_FOUND));

    // Without FLAG_EMPLOY and without Hire, so this driver is a candidate and not a member of the
    // crew.
    Character& driver = AddPerson(Character::FLAG_DRIVER);
    driver.state_ = Character::STATE_FINDED;
    driver.AddOfferList();
    openList(staff_windows::OFFER_BOTH);
    EXPECT_TRUE(app::CheckAlreadyEvent(EVENT_CANDIDATES_FOUND));

    // Forgets both announcements, so that the next opening counts as the first again.
    App().eventNum_ = Array<int>(EVENTS);
    // Asks for mechanics while the list holds only a driver, which leads to the other
    // announcement.
    openList(staff_windows::OFFER_MECHANICS);
    EXPECT_TRUE(app::CheckAlreadyEvent(EVENT_DRIVERS_FOUND)) << "no mechanic applies yet";
    // This opening would announce the candidates had EVENT_DRIVERS_FOUND not run just before.
    openList(staff_windows::OFFER_BOTH);
    EXPECT_FALSE(app::CheckAlreadyEvent(EVENT_CANDIDATES_FOUND)) << "one of the two announcements is enough";
}

TEST_F(StaffWindows, ATrainingsResultShowsTheChangeTwiceThenTheNewValue) {
    using staff_windows::ResultCell;
    struct Case {
        int tick;
        ResultCell changed;
        ResultCell unchanged;
    };
    // The ticks lie on both sides of each switch. A changed value shows its change from 13 to 22
    // and again from 34 to 52, then the new value from 58. An unchanged one stays blank until its
    // value appears at 53, five ticks earlier.
    for (const Case& c : {Case{5, ResultCell::Blank, ResultCell::Blank},
                          {12, ResultCell::Blank, ResultCell::Blank},
                          {13, ResultCell::Change, ResultCell::Blank},
                          {22, ResultCell::Change, ResultCell::Blank},
                          {23, ResultCell::Blank, ResultCell::Blank},
                          {33, ResultCell::Blank, ResultCell::Blank},
                          {34, ResultCell::Change, ResultCell::Blank},
                          {52, ResultCell::Change, ResultCell::Blank},
                          {53, ResultCell::Blank, ResultCell::Value},
                          {57, ResultCell::Blank, ResultCell::Value},
                          {58, ResultCell::Value, ResultCell::Value},
                          {90, ResultCell::Value, ResultCell::Value}}) {
        EXPECT_EQ(staff_windows::GetResultCell(c.tick, true), c.changed) << c.tick;
        EXPECT_EQ(staff_windows::GetResultCell(c.tick, false), c.unchanged) << c.tick;
    }
}

TEST_F(StaffWindows, TheResultsNextMarkBlinksFromTick70BeginningShown) {
    // Six ticks shown and six hidden, counted from 70: 70 to 75 are on, 76 to 81 are off, and 82
    // is on again.
    for (const auto& [tick, shown] :
         {std::pair{69, false}, {70, true}, {75, true}, {76, false}, {81, false}, {82, true}}) {
        EXPECT_EQ(staff_windows::ShowsNextMark(tick), shown) << tick;
    }
}

TEST_F(StaffWindows, TheWaitForTheNextEnergyPointCountsDownAndStopsAtZero) {
    // The first argument is the start of the wait and the second is the present, both in
    // milliseconds. After 45000 of the 60000 there are 15000 left; after 74000 the difference
    // would be -14000, so it is held at 0.
    EXPECT_EQ(staff_windows::GetEnergyWait(1000, 1000), 60000);
    EXPECT_EQ(staff_windows::GetEnergyWait(1000, 46000), 15000);
    EXPECT_EQ(staff_windows::GetEnergyWait(1000, 75000), 0);
}

TEST_F(StaffWindows, ATrainingsFigurePlaysTheWholeCyclesThatFitAndThenRests) {
    struct Case {
        int cycle;
        bool loop;
        int cycles;
    };
    // Looped cycles are fitted into 40 ticks: 8 * 5 = 40, and 13 * 3 = 39. A cycle slightly longer
    // than that still plays once, up to 50 ticks, and from 51 on it does not play. Without the
    // loop the figure plays once, whatever the length.
    for (const Case& c : {Case{8, true, 5},
                          {13, true, 3},
                          {40, true, 1},
                          {41, true, 1},
                          {50, true, 1},
                          {51, true, 0},
                          {80, true, 0},
                          {80, false, 1},
                          {8, false, 1}}) {
        EXPECT_EQ(staff_windows::GetPlayedCycles(c.cycle, c.loop), c.cycles) << c.cycle << " " << c.loop;
    }
}

// The update that hands the last experience over ends the hand-over: the next press of the key shows the level-ups.
TEST_F(StaffWindows, ACoursesResultIsDoneInTheUpdateThatHandsTheLastExperienceOver) {
    const test::WindowStack windows;
    Character& mechanic = Hire(MECHANIC);
    const int expBefore = mechanic.exp_;
    // The window is built but not opened; the test sets its fields and calls the update hook
    // itself.
    SubForm result(TYPE_MEC_TRAINING_RESULT);
    Array<int> row(10);
    // A row begins with the person's id, followed by the experience still to be handed over, which
    // the update counts down in place.
    row[0] = mechanic.id_;
    row[1] = 3;
    result.qlist1_ = {row};
    // Enters the hand-over phase directly and skips the two phases before it.
    result.mode_ = 2;
    ASSERT_TRUE(test::WindowStack::HooksOf(TYPE_MEC_TRAINING_RESULT).update(result));
    // A rest of 3 goes over in a single step, so this one update empties the row, moves on to mode
    // 3 and restarts the frame count.
    EXPECT_EQ(result.qlist1_[0][1], 0);
    EXPECT_EQ(mechanic.exp_, expBefore + 3) << "three points are short of a level";
    EXPECT_EQ(result.mode_, 3);
    EXPECT_EQ(result.frame_, 0);
}

// The first two phases of a course's result last ten updates each; the second hands over in the update that ends it.
TEST_F(StaffWindows, ACoursesResultStartsHandingOverAfterTwiceTenUpdates) {
    const test::WindowStack windows;
    Character& mechanic = Hire(MECHANIC);
    SubForm result(TYPE_MEC_TRAINING_RESULT);
    Array<int> row(10);
    row[0] = mechanic.id_;
    row[1] = 100;
    result.qlist1_ = {row};
    const auto update = test::WindowStack::HooksOf(TYPE_MEC_TRAINING_RESULT).update;
    // Stops one update short of the switch, so that the checks on both sides pin it to the tenth
    // update.
    for (int i = 0; i < 9; i++)
        update(result);
    EXPECT_EQ(result.mode_, 0);
    update(result);
    EXPECT_EQ(result.mode_, 1);
    for (int i = 0; i < 9; i++)
        update(result);
    EXPECT_EQ(result.mode_, 1);
    update(result);
    EXPECT_EQ(result.mode_, 2);
    // The twentieth update both enters mode 2 and takes the first step from the 100 points.
    EXPECT_LT(result.qlist1_[0][1], 100);
}

TEST_F(StaffWindows, ACourseHandsExperienceOverInShrinkingStepsAndDropsItAtTheTop) {
    std::vector<int> steps;
    // Ends only if each step is at least 1, and the sum below is exactly 100 only if no step
    // exceeds the rest.
    for (int rest = 100; rest > 0;) {
        const int step = staff_windows::GetHandOverStep(rest, true);
        steps.push_back(step);
        rest -= step;
    }
    // The rests are 100, 95 and 91, so the step follows what is left and not the original amount.
    EXPECT_THAT(std::vector(steps.begin(), steps.begin() + 3), testing::ElementsAre(5, 4, 4));
    EXPECT_EQ(std::accumulate(steps.begin(), steps.end(), 0), 100);
    // A small rest goes over whole. With false there are no partial steps, and all 250 points
    // leave at once.
    EXPECT_EQ(staff_windows::GetHandOverStep(3, true), 3);
    EXPECT_EQ(staff_windows::GetHandOverStep(250, false), 250);
}

}  // namespace
}  // namespace game
