/*
 * Plays development phases through pass by pass and checks the points, step lengths and wheel
 * rotation that come out, then checks material selection, the compose guide, the parts table and
 * the garage list. A shared fixture registers two part models on top of the game state, and the
 * tests build their parts from these. A phase moves on by Update until IsFinished, under a cap on
 * the passes, so one that never ends cannot hang the run. Tests that need a store, flags or a
 * touch guide put them into App() first.
 */
#include <vector>

#include "game/cars/commands.h"
#include "game/cars/compose_selection.h"
#include "game/cars/development_phase.h"
#include "game/cars/garage_window.h"
#include "game/cars/parts_table.h"
#include "game/core/game_flags.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/store.h"
#include "game/staff/group.h"
#include "game/staff/touch_guides.h"
#include "support/game_state.h"

namespace game {
namespace {

class CarWindows : public test::GameState {
protected:
    const Ref<PartsData> bolt_ = AddPartsModel({.id = 0, .type = 0});
    const Ref<PartsData> nut_ = AddPartsModel({.id = 1, .name = "Nut", .type = 1});

    /// Returns the number of bubbles that rose.
    static int PlayOut(DevelopmentPhase& phase) {
        int bubbles = 0;
        // The cap merely ends the loop. The count comes back whether or not the phase finished, so
        // a caller that relies on the end has to assert IsFinished itself.
        for (int pass = 0; pass < 2000 && !phase.IsFinished(); pass++) {
            phase.Update();
            if (phase.bubbles_.empty()) continue;
            // Bubbles move every pass, so the newest still rising one step up was let go in this pass.
            const DevelopmentPhase::Bubble& newest = phase.bubbles_.back();
            if (newest.rising && newest.y == -3) bubbles++;
        }
        return bubbles;
    }
};

TEST_F(CarWindows, EveryBubbleOfAPhaseIsWorthOnePoint) {
    for (int power = 10; power <= 300; power += 10) {
        // The third argument cycles with the power: 10 gives 1, 20 gives 2, 30 gives 0.
        DevelopmentPhase phase(Group::PHASE_TEST, power, power / 10 % 3, false);
        const int bubbles = PlayOut(phase);
        ASSERT_TRUE(phase.IsFinished());
        int points = 0;
        for (const DevelopmentPhase::Gain& gain : phase.gains_) {
            points += gain.points;
        }
        // Without this a phase with no points and no bubbles would pass the comparison below.
        EXPECT_GT(points, 0);
        EXPECT_EQ(points, bubbles) << power;
    }
}

// A step lasts as long as its countdown: five passes a step number, its bubbles at their interval and twenty more.
TEST_F(CarWindows, TheNextStepStartsInThePassWhoseCountdownRunsOut) {
    DevelopmentPhase phase(Group::PHASE_DESIGN, 300, 0, false);
    std::vector<int> starts;
    std::vector<std::vector<int>> emissions;
    for (int pass = 0; pass < 2000 && !phase.IsFinished(); pass++) {
        // Read before Update, so that a step change can be pinned to the pass that made it.
        const int step = phase.step_;
        phase.Update();
        if (phase.step_ != step) {
            starts.push_back(pass);
            // The new step's list is opened before the bubble check, so a bubble let go in the
            // pass that starts a step counts for that step. Both vectors grow together, and index
            // k means the same step in each.
            emissions.emplace_back();
        }
        const bool emitted = !phase.bubbles_.empty() && phase.bubbles_.back().rising && phase.bubbles_.back().y == -3;
        if (emitted && !emissions.empty()) emissions.back().push_back(pass);
    }
    ASSERT_GE(starts.size(), 2U);
    // The last step is left out, as no later start marks its end.
    for (size_t k = 0; k + 1 < starts.size(); k++) {
        const std::vector<int>& bubbles = emissions[k];
        ASSERT_GE(bubbles.size(), 2U);
        const int interval = bubbles[1] - bubbles[0];
        // For example, a first step with 4 bubbles 6 passes apart would last 5 + 24 + 20 = 49
        // passes.
        const int countdown = static_cast<int>(k + 1) * 5 + static_cast<int>(bubbles.size()) * interval + 20;
        EXPECT_EQ(starts[k + 1] - starts[k], countdown) << "step " << k + 1;
    }
}

TEST_F(CarWindows, ABriefPhaseTakesTwoSteps) {
    DevelopmentPhase phase(Group::PHASE_EXPERIMENT, 300, 0, true);
    PlayOut(phase);
    EXPECT_EQ(phase.step_, 2);
}

TEST_F(CarWindows, TheTestRunsWheelsTurnWithSpeedAndStillTurnOnceTheCarStands) {
    DevelopmentPhase phase(Group::PHASE_TEST, 300, 0, false);
    PlayOut(phase);
    ASSERT_TRUE(phase.IsFinished());
    // From speed 8 on, the division below gives at least 1, so the turning wheel differs from the
    // standing one.
    ASSERT_GE(phase.road_.speed, 8);
    // The division drops the remainder: speed 20 would give (2 + 1) * 7 = 21.
    EXPECT_EQ(phase.road_.GetTireRotation(7), (phase.road_.speed / 8 + 1) * 7);
    // The finished phase still takes updates, and these bring the car to a stop.
    for (int pass = 0; pass < 200 && phase.road_.speed > 0; pass++) {
        phase.Update();
    }
    ASSERT_EQ(phase.road_.speed, 0);
    EXPECT_EQ(phase.road_.GetTireRotation(7), 7);
}

TEST_F(CarWindows, FiveMaterialsFitAndAreSpentOnce) {
    App().itemData_ = Array<Ref<ItemData>>(0);
    App().store_ = RefOf(Store::GetInstance());
    const Ref<Parts> target = AddParts(bolt_);
    for (int added = 0; added < 6; added++) {
        AddParts(nut_);
    }
    ComposeSelection selection(nullptr, target);
    // The target came from AddParts too, yet the count is that of the six nuts alone.
    ASSERT_EQ(selection.Count(), 6);
    for (int row = 0; row < ComposeSelection::SLOTS; row++) {
        EXPECT_EQ(selection.PutIn(row), row);
    }
    EXPECT_FALSE(selection.CanPutIn(5));
    // Both calls return a slot, not a row. Row 1 leaves slot 1, and row 5 then fills that gap.
    EXPECT_EQ(selection.TakeOut(1), 1);
    EXPECT_EQ(selection.PutIn(5), 1);

    EXPECT_EQ(selection.Spend().Size(), 5);
    EXPECT_FALSE(selection.GetSlot(0));
    // Rows keep their numbers after spending. Row 0 was used up, while row 1 had been taken out
    // before and can still be put in.
    EXPECT_FALSE(selection.CanPutIn(0));
    EXPECT_TRUE(selection.CanPutIn(1));
}

TEST_F(CarWindows, TheGuideToCompositionPointsOnlyAtAPartThatHasMaterials) {
    App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    app::SetTouchGuide(TGUIDE_PARTS_COMPOSE);
    App().store_ = RefOf(Store::GetInstance());
    app::On(app::FLAG_PARTS_COMPOSE);
    App().partsTypeData_[0]->flag_ |= PartsTypeData::FLAG_COMPOSE;
    const auto fitted = Make<Parts>(bolt_, nullptr);
    // The guide is already set to composition here, so the missing material is what keeps it off.
    const CommandInfo alone = GetCommandInfo(*fitted, CMD_COMPOSE);
    EXPECT_EQ(alone.count, 0);
    EXPECT_FALSE(alone.tguide);

    AddParts(nut_);
    const CommandInfo fed = GetCommandInfo(*fitted, CMD_COMPOSE);
    EXPECT_EQ(fed.count, 1);
    EXPECT_TRUE(fed.tguide);
}

TEST_F(CarWindows, FittedPartsStandUnderTheirCarAfterTheSpareOnes) {
    const Ref<Car> car = AddCar(*AddBody({}));
    const Ref<Parts> fitted = AddParts(bolt_);
    const Ref<Parts> spare = AddParts(nut_);
    // The fitted part is passed first on purpose: the expected order of spare, car, fitted cannot
    // come from the input order.
    const PartsTable table = GetPartsTable({{fitted, car}, {spare, nullptr}});
    ASSERT_EQ(table.size(), 3u);
    ASSERT_EQ(table[0].rows.size(), 3u);
    EXPECT_EQ(table[0].rows[0]->Get<Parts>(), spare);
    EXPECT_EQ(table[0].rows[1]->Get<Car>(), car);
    EXPECT_EQ(table[0].rows[2]->Get<Parts>(), fitted);

    EXPECT_EQ(GetPartsTable({{spare, nullptr}}).size(), 1u);
}

TEST_F(CarWindows, LaterPositionsMoveUpWhenACarLeavesTheGarage) {
    // The 1 is an index into the list, not a garage position. It removes the entry 2, and 5 lies
    // behind that position, so it becomes 4, while 0 stays.
    const Array<int> list = RemoveGarageList({0, 2, 5}, 1);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector{0, 4}));
}

}  // namespace
}  // namespace game
