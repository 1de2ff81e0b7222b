#include "game/race/human.h"

#include <gmock/gmock.h>

#include "game/base/map.h"
#include "game/calendar/team_data.h"
#include "game/race/course.h"
#include "support/game_state.h"

namespace game {
namespace {

class Actors : public test::GameState {
protected:
    Actors() {
        App().humans_ = Array<Vector<Ref<Human>>>(Human::TYPE_END);
        App().teamData_ = {Make<TeamData>(0), Make<TeamData>(1)};
    }

    static Ref<Human> Add(int type, int team = 0) {
        const Ref<Human> human = Make<Human>(type, 0);
        human->team_ = team;
        App().allHumans_.Add(human);
        App().humans_[type].Add(human);
        return human;
    }

    /// A circuit that is one long straight.
    static void StartRace(int direction) {
        App().mapRace_ = Make<Map>("", false);
        App().mapRace_->checkPoints_ = {Make<CheckPoint>()};
        App().mapRace_->checkPoints_[0]->rotate_ = direction;
        App().mapRace_->totalDistance_ = 10'000.0f;
    }
};

TEST_F(Actors, IdsWrapAndSkipThoseInUse) {
    SaveInt(SAVEI_HUMAN_COUNT) = 0;
    Add(Human::TYPE_HUMAN);
    SaveInt(SAVEI_HUMAN_COUNT) = 2147483646;
    EXPECT_EQ(Add(Human::TYPE_HUMAN)->id_, 2147483646);
    EXPECT_EQ(Add(Human::TYPE_HUMAN)->id_, 1);
}

TEST_F(Actors, OnlyTheBandsLeaderTellsOfItsReward) {
    SaveInt(SAVEI_CHINDON_COMPENSATE) = 1;
    EXPECT_EQ(Human(Human::TYPE_CHINDON, 26).GetFukidashi(), 39);
    EXPECT_EQ(Human(Human::TYPE_VEHICLE, 26).GetFukidashi(), -1);
}

TEST_F(Actors, ACarThatWeavesOnAStraightLooksSteady) {
    StartRace(0);
    const auto directionAt = [](float heading) {
        Human car(Human::TYPE_VEHICLE, 0);
        car.rotate_ = heading;
        car.UpdateMove(0);
        return car.dir_;
    };
    for (const auto& [heading, direction] : {std::pair{0.5f, 0}, {40.0f, 0}, {320.0f, 0}, {47.0f, 1}, {313.0f, 7}}) {
        EXPECT_EQ(directionAt(heading), direction) << heading;
    }
}

TEST_F(Actors, ARivalBacksOffAfterHoundingThePlayerUnlessItIsItsLastSpurt) {
    Add(Human::TYPE_VEHICLE);
    const Ref<Human> rival = Add(Human::TYPE_VEHICLE, 1);
    rival->dataRank_ = 2;
    rival->x_ = 59.0f;
    for (int step = 0; step < 140; step++) {
        EXPECT_EQ(rival->competeSlow_, 0);
        rival->UpdateCompeteSlow();
    }
    EXPECT_EQ(rival->competeSlow_, 200);

    rival->lastSpurt_ = true;
    for (int step = 0; step < 200; step++) {
        rival->UpdateCompeteSlow();
        EXPECT_EQ(rival->competeSlow_, 0);
    }
}

TEST_F(Actors, ADuelBuildsUpToItsLimitAndTheRivalBehindSharesIt) {
    StartRace(0);
    const Ref<Human> leader = Add(Human::TYPE_VEHICLE, 1);
    const Ref<Human> player = Add(Human::TYPE_VEHICLE);
    const Ref<Human> third = Add(Human::TYPE_VEHICLE, 1);
    App().mapRace_->racers_ = {leader, player, third};
    for (int rank = 0; rank < 3; rank++) {
        App().mapRace_->racers_[rank]->rank_ = rank;
        App().mapRace_->racers_[rank]->movingPosition_ = 100.0f - 20.0f * static_cast<float>(rank);
    }
    player->lastSpurt_ = true;
    for (int step = 0; step < 300; step++) {
        for (const Ref<Human>& car : App().mapRace_->racers_) {
            car->UpdateSideBySide();
        }
    }
    EXPECT_EQ(player->sideBySideBonus_, Human::SIDEBYSIDE_BONUS);
    EXPECT_NEAR(player->GetSideBySideBonus(), 1.8f, 0.01f);
    EXPECT_NEAR(third->GetSideBySideBonus(), 1.8f, 0.01f);
    EXPECT_EQ(leader->GetSideBySideBonus(), 0.0f);
}

TEST_F(Actors, TheBandLinesUpBehindALeaderAtRestAndLeavesWithoutOne) {
    const Ref<Human> leader = Add(Human::TYPE_CHINDON);
    leader->dir_ = Human::DIR_UP;
    Ref<Human> follower;
    for (const auto& [number, place] : {std::pair{1, Float2{-6, 12}}, {2, Float2{-18, 4}}}) {
        follower = Add(Human::TYPE_CHINDON);
        follower->chindonNumber_ = number;
        for (int frame = 0; frame < 30; frame++) {
            follower->ControlOnBase();
            ASSERT_TRUE(follower->Update(0));
            follower->UpdateMove(0);
        }
        EXPECT_NEAR(follower->x_, place[0], 0.5f);
        EXPECT_NEAR(follower->y_, place[1], 0.5f);
        EXPECT_EQ(follower->dir_, Human::DIR_UP);
    }

    App().humans_[Human::TYPE_CHINDON].Remove(leader);
    follower->ControlOnBase();
    EXPECT_FALSE(follower->Update(0));
}

}  // namespace
}  // namespace game
