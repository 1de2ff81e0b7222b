// The setup window's bonus, with and without what the driver has learnt of the circuit.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/calendar/setup_window.h"
#include "game/core/human.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/screen/race_form.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_registry.h"
#include "game/subwindow/window_types.h"
#include "support/race_harness.h"

namespace game {
namespace {

TEST(SetupWindow, LearningOfTheCircuitScalesOnlyTheBonusThatSetsTheRanges) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        RaceForm& form = race.form;
        // The race is played on until its own setup dialog is open, so the window already has its
        // human and its entry when the hooks are called by hand.
        ASSERT_TRUE(race.RunUntil([&] { return form.dialog_ && form.dialog_->type_ == TYPE_SETUP; }));
        SubForm& window = *form.dialog_;
        Character& driver = *window.human_->driver_;
        const int circuit = window.entry_->GetCircuit(EntryData::NEXT_ROUND)->id_;
        const auto openWithLearning = [&](int level) {
            // Learning is kept under the circuit's id, not under its place in the series.
            driver.circuitLearning_[circuit] = level;
            // The bonus is worked out when the window is set up, so init has to run again after
            // each change of the level.
            WindowRegistry::GetInstance().GetWindow(TYPE_SETUP).hooks.init(window);
            const CarSetup& setup = window.State<CarSetup>();
            return std::pair{setup.setupBonus, setup.bonusWithoutLearning};
        };
        const auto [novice, noviceWithout] = openWithLearning(0);
        const auto [expert, expertWithout] = openWithLearning(5);
        EXPECT_EQ(noviceWithout, expertWithout);
        // A bonus of 0 would stay 0 under any scale, and the two comparisons below could not tell
        // the levels apart.
        ASSERT_GT(noviceWithout, 0);
        EXPECT_LT(novice, noviceWithout);
        EXPECT_GT(expert, expertWithout);
    }));
}

// After its first frames the car may set off toward a new height on any frame, also while it is still on its way.
TEST(SetupWindow, TheCarMayTurnToANewHeightWhileABobIsUnderWay) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        RaceForm& form = race.form;
        ASSERT_TRUE(race.RunUntil([&] { return form.dialog_ && form.dialog_->type_ == TYPE_SETUP; }));
        SubForm& window = *form.dialog_;
        const auto& hooks = WindowRegistry::GetInstance().GetWindow(TYPE_SETUP).hooks;
        hooks.init(window);
        int turnsOnTheWay = 0;
        for (int frame = 0; frame < 200; frame++) {
            // This is a copy, because update changes the window's state in place. A reference
            // would show the new values on both sides of the comparison.
            const SetupDrive before = window.State<CarSetup>().drive;
            hooks.update(window);
            const SetupDrive& after = window.State<CarSetup>().drive;
            if (after.targetLane != before.targetLane) {
                // A new target must lie at least 10 away from where the car is after this update,
                // so that the move can be seen.
                EXPECT_GE(std::abs(after.targetLane - after.lane), 10) << frame;
                // The car had not yet reached its old target when the new one was chosen, which
                // makes this a turn on the way.
                if (before.lane != before.targetLane) turnsOnTheWay++;
            }
        }
        // Without this check the test would also pass if the car turned only after arriving.
        EXPECT_GT(turnsOnTheWay, 0);
    }));
}

}  // namespace
}  // namespace game
