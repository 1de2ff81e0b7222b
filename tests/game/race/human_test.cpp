/*
 * Drives single rules of Human with hand-set state: ids, car specks, movement, energy, rivalry and
 * the band's formation. The Actors fixture supplies teams and lists of people, Add enters a human
 * in those lists, and StartRace lays out a course for the rules that read one. A test then sets
 * fields directly and calls an update method, repeating it where the effect builds up over frames.
 * The speed and steering curves are static functions, so their test needs no game state.
 */
#include "game/core/human.h"

#include <gmock/gmock.h>

#include "game/base/course.h"
#include "game/core/map.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/team_data.h"
#include "support/game_state.h"

namespace game {
namespace {

// Game state with people and teams but no course; a test that depends on the course calls
// StartRace itself.
class Actors : public test::GameState {
protected:
    Actors() {
        // humans_ is indexed by type, so it needs a slot for each type before Add can file anyone.
        // The two teams match the numbers 0 and 1 that the tests pass.
        App().humans_ = Array<Vector<Ref<Human>>>(Human::TYPE_END);
        App().teamData_ = {Make<TeamData>(0), Make<TeamData>(1)};
    }

    // Enters the human both in the list of all and in the list of its type, since a search may go
    // through either. A Human built directly in a test is in neither.
    static Ref<Human> Add(int type, int team = 0) {
        const Ref<Human> human = Make<Human>(type, 0);
        human->team_ = team;
        App().allHumans_.Add(human);
        App().humans_[type].Add(human);
        return human;
    }

    /// A circuit that is one long straight.
    static void StartRace(int direction) {
        // With a single checkpoint, the course has one direction throughout. The lap length of
        // 10'000 is the figure that the distance test wraps around.
        App().mapRace_ = Make<Map>("", false);
        App().mapRace_->checkPoints_ = {Make<CheckPoint>()};
        App().mapRace_->checkPoints_[0]->rotate_ = direction;
        App().mapRace_->totalDistance_ = 10'000.0f;
    }
};

TEST_F(Actors, IdsWrapAndSkipThoseInUse) {
    SaveInt(SAVEI_HUMAN_COUNT) = 0;
    Add(Human::TYPE_HUMAN);
    // The counter's value becomes the id, so the first human holds 0. After 2147483646 the count
    // starts over, finds 0 taken and gives 1.
    SaveInt(SAVEI_HUMAN_COUNT) = 2147483646;
    EXPECT_EQ(Add(Human::TYPE_HUMAN)->id_, 2147483646);
    EXPECT_EQ(Add(Human::TYPE_HUMAN)->id_, 1);
}

TEST_F(Actors, TheGamesOwnRivalsGetOnlyTheirPartsEffectsMeantForRivalsExceptInAMatch) {
    const Ref<Car> car = AddCar(*AddBody({.specks = {{CarData::SPECK_SPEED, 100},
                                                     {CarData::SPECK_BRAKE, 50},
                                                     {CarData::SPECK_GEAR, 3},
                                                     {CarData::SPECK_WEIGHT, 900}}}));
    car->SetEquip(0, AddParts(AddPartsModel({.performance = "0,0,28,28&9,0,20,20", .weight = 250})));
    App().characters_ = Table<Character>(0);
    StartRace(0);
    // The team and the entry's type must be set before SetCar, which works out speck_ from them.
    // Each call makes a new human, so no result carries over between cases.
    const auto race = [&](int team, int entryType) {
        const Ref<Human> human = Add(Human::TYPE_VEHICLE, team);
        const Ref<EntryData> entry = Make<EntryData>();
        entry->type_ = entryType;
        human->SetCar(car, entry);
        return human;
    };
    // The car's own values with its parts left out serve as the base, so the cases state just what
    // the parts add.
    const int speed = car->GetSpeck(CarData::SPECK_SPEED, false, true);
    const int brake = car->GetSpeck(CarData::SPECK_BRAKE, false, true);

    const struct {
        int team, entryType, speed;
    } cases[] = {
        {0, EntryData::TYPE_FREE, speed + 28},
        {1, EntryData::TYPE_FREE, speed},
        {1, EntryData::TYPE_MATCH, speed + 28},
    };
    // The speed part's 28 counts for team 0, is withheld from team 1 in a free race, and counts
    // for team 1 again in a match.
    for (const auto& [team, entryType, expected] : cases) {
        const Ref<Human> human = race(team, entryType);
        EXPECT_EQ(human->speck_[CarData::SPECK_SPEED], expected) << team << " " << entryType;
        // The brake is meant for rivals too; no gear part leaves the gear as it is; no driver, no skills.
        EXPECT_EQ(human->speck_[CarData::SPECK_BRAKE], brake + 20);
        EXPECT_EQ(human->speck_[CarData::SPECK_GEAR], 3);
        EXPECT_EQ(human->speck_[CarData::SPECK_WEIGHT], 1100);
    }
    // The same team 1 in the same free race now gets the 28: the team's type decides who is one of
    // the game's own rivals, not its number. This comes after the loop because it changes the team
    // for every later call.
    App().teamData_[1]->type_ = TeamData::TYPE_CREATE;
    EXPECT_EQ(race(1, EntryData::TYPE_FREE)->speck_[CarData::SPECK_SPEED], speed + 28);
}

TEST_F(Actors, OnlyTheBandsLeaderTellsOfItsReward) {
    SaveInt(SAVEI_CHINDON_COMPENSATE) = 1;
    // Both humans are built with 26 and differ only in type, so the type alone makes the second
    // answer -1.
    EXPECT_EQ(Human(Human::TYPE_CHINDON, 26).GetFukidashi(), 39);
    EXPECT_EQ(Human(Human::TYPE_VEHICLE, 26).GetFukidashi(), -1);
}

TEST_F(Actors, ACarThatWeavesOnAStraightLooksSteady) {
    StartRace(0);
    // Takes a new car for each heading, so no earlier direction can influence the answer.
    const auto directionAt = [](float heading) {
        Human car(Human::TYPE_VEHICLE, 0);
        car.rotate_ = heading;
        car.UpdateMove(0);
        return car.dir_;
    };
    // Headings up to 40 degrees either side of the course still show direction 0, though even
    // sectors of 45 degrees would change at 22.5. At 47 degrees the car does turn: to 1 on one
    // side, and to 7 on the other, where 313 is 47 short of a full circle.
    for (const auto& [heading, direction] : {std::pair{0.5f, 0}, {40.0f, 0}, {320.0f, 0}, {47.0f, 1}, {313.0f, 7}}) {
        EXPECT_EQ(directionAt(heading), direction) << heading;
    }
}

/// Of the cars that ram as rockets, only the sumo's charge blows the wind around the car.
TEST_F(Actors, TheWindBlowsForTheChargingSumoButNotForEveryRocketHead) {
    constexpr int ROCKET_HEAD = 2;
    // The table is indexed by body id, so it must reach as far as ID_SUMOU before the bodies are
    // added.
    App().carData_ = Table<CarData>(CarData::ID_SUMOU + 1);
    const Ref<Car> rocketHead = AddCar(*AddBody({.id = ROCKET_HEAD}));
    App().carData_[ROCKET_HEAD]->feature_ = 78;
    const Ref<Car> sumo = AddCar(*AddBody({.id = CarData::ID_SUMOU}));
    const auto windOf = [&](const Ref<Car>& body, int nitro) {
        const Ref<Human> car = Add(Human::TYPE_VEHICLE);
        car->car_ = body;
        car->nitroPower_ = nitro;
        car->startFrames_ = 1;
        car->UpdateWind();
        return car->isWind_;
    };
    // The sumo is asked twice with only nitroPower_ changed, so it is the charge that raises its
    // wind and not the body by itself.
    EXPECT_FALSE(windOf(rocketHead, 0));
    EXPECT_FALSE(windOf(sumo, 0));
    EXPECT_TRUE(windOf(sumo, 100));
}

/// The store takes whole units only, drops what a full store refuses, leaves a store that is already over its
/// capacity alone until a whole unit comes, and never goes below empty.
TEST_F(Actors, TheEnergyStoreMovesWholeUnitsBetweenItsLimits) {
    const Ref<Human> car = Add(Human::TYPE_VEHICLE);
    car->car_ = AddCar(*AddBody({}));
    // The first 0.6 waits in kersBuffer_. The second makes 1.2, of which one whole unit moves into
    // the store.
    car->AddKers(0.6f);
    EXPECT_EQ(car->car_->kers_, 0);
    car->AddKers(0.6f);
    EXPECT_EQ(car->car_->kers_, 1);
    car->AddKers(500.0f);
    EXPECT_EQ(car->car_->kers_, car->car_->GetKersCapacity());

    // Starts 20 over capacity with an empty buffer. Half a unit moves nothing, so the store is not
    // cut back to its capacity either.
    car->car_->kers_ = car->car_->GetKersCapacity() + 20;
    car->kersBuffer_ = 0.0f;
    car->AddKers(0.5f);
    EXPECT_EQ(car->car_->kers_, car->car_->GetKersCapacity() + 20);

    car->car_->kers_ = 2;
    // Drops the half unit left from above, which would upset the sums: 0.5 takes nothing, then 0.5
    // + 0.6 = 1.1 takes one unit.
    car->kersBuffer_ = 0.0f;
    car->SubKers(0.5f);
    EXPECT_EQ(car->car_->kers_, 2);
    car->SubKers(0.6f);
    EXPECT_EQ(car->car_->kers_, 1);
    car->SubKers(10.0f);
    EXPECT_EQ(car->car_->kers_, 0);
}

// Two cars on either side of the start line are the short way apart across it, not almost a lap.
TEST_F(Actors, TheDistanceBetweenTwoCarsIsTakenAcrossTheStartLine) {
    StartRace(0);
    const Ref<Human> behind = Add(Human::TYPE_VEHICLE);
    const Ref<Human> ahead = Add(Human::TYPE_VEHICLE, 1);
    // The plain difference is 20 - 9'990 = -9'970; adding a lap of 10'000 gives 30. The sign is
    // positive when the other car is ahead.
    behind->movingPosition_ = 9'990.0f;
    ahead->movingPosition_ = 20.0f;
    EXPECT_FLOAT_EQ(behind->GetDistDifference(*ahead), 30.0f);
    EXPECT_FLOAT_EQ(ahead->GetDistDifference(*behind), -30.0f);
    ahead->movingPosition_ = 5'000.0f;
    // Here the way over the line would be 5'010, longer than 4'990, so the plain difference
    // stands.
    EXPECT_FLOAT_EQ(behind->GetDistDifference(*ahead), -4'990.0f);
}

TEST_F(Actors, ARivalBacksOffAfterHoundingThePlayerUnlessItIsItsLastSpurt) {
    Add(Human::TYPE_VEHICLE);
    const Ref<Human> rival = Add(Human::TYPE_VEHICLE, 1);
    rival->dataRank_ = 2;
    rival->x_ = 59.0f;
    // The check comes before the update, so competeSlow_ must stay 0 through 139 updates and be
    // set by the 140th.
    for (int step = 0; step < 140; step++) {
        EXPECT_EQ(rival->competeSlow_, 0);
        rival->UpdateCompeteSlow();
    }
    EXPECT_EQ(rival->competeSlow_, 200);

    // The check now follows the update, so the first one must already clear the 200. The 200 steps
    // outlast the 140 that set it off before.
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
    // The list order, rank_ and movingPosition_ have to agree: the cars stand at 100, 80 and 60,
    // with the player between two rivals.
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
    // The count rests exactly at its limit after 300 rounds. The car behind the player reads the
    // same bonus, while the one in front gets none.
    EXPECT_EQ(player->sideBySideBonus_, Human::SIDEBYSIDE_BONUS);
    EXPECT_NEAR(player->GetSideBySideBonus(), 1.8f, 0.01f);
    EXPECT_NEAR(third->GetSideBySideBonus(), 1.8f, 0.01f);
    EXPECT_EQ(leader->GetSideBySideBonus(), 0.0f);
}

TEST(CarModel, HighSpecsCountForLessOnTheSpeedAndSteeringCurves) {
    // Speed is 9 up to a speck of 30, then grows by 0.04 a point to 155, by 0.02 to 455 and by
    // 0.01 beyond. For 455 that is 9 + 125 * 0.04 + 300 * 0.02 = 20.
    for (const auto& [speck, rapid] :
         {std::pair{-5, 9.0f}, {30, 9.0f}, {55, 10.0f}, {100, 11.8f}, {155, 14.0f}, {455, 20.0f}, {555, 21.0f}}) {
        EXPECT_FLOAT_EQ(Human::GetMaxRapid(speck), rapid) << speck;
    }
    EXPECT_FLOAT_EQ(Human::GetAccel(155, 0.0f), Human::GetAccel(155, 1.0f));
    EXPECT_FLOAT_EQ(Human::GetAccel(155, 100.0f), 2.7f);

    struct Steering {
        int curve;
        int aero;
        float ratio;
        float steering;
    };
    // Aero of 50 multiplies 2.5 by 1.5, but 150 only doubles it. A ratio of 0 still leaves some
    // steering, 0.56.
    for (const auto& [curve, aero, ratio, steering] : {Steering{30, 0, 100, 2.5f},
                                                       {60, 0, 100, 6.5f},
                                                       {30, 50, 100, 3.75f},
                                                       {30, 150, 100, 5.0f},
                                                       {105, 0, 100, 10.0f},
                                                       {253, 0, 100, 19.5f},
                                                       {60, 0, 50, 3.5f},
                                                       {60, 0, 0, 0.56f}}) {
        EXPECT_NEAR(Human::GetSteering(curve, aero, ratio), steering, 1e-4f) << curve << " " << aero << " " << ratio;
    }

    EXPECT_FLOAT_EQ(Human::GetSteeringAngle(1.0f, 1.0f), Human::STEERING_ANGLE_MAX);
    EXPECT_FLOAT_EQ(Human::GetSteeringAngle(100.0f, 2.0f), Human::STEERING_ANGLE_MAX);
    EXPECT_FLOAT_EQ(Human::GetSteeringAngle(8.0f, 4.0f), 8.0f);
    // Below the angle's limit the corner speed is the inverse of the turning radius.
    EXPECT_NEAR(Human::CalcSpeed(Human::CalcRadius(6.0f, 2.5f), 2.5f), 6.0f, 1e-3f);
    // A straight has an endless radius, and the speed is then held at 100 instead of growing
    // without limit.
    EXPECT_FLOAT_EQ(Human::CalcSpeed(std::numeric_limits<float>::infinity(), 2.5f), 100.0f);
}

TEST_F(Actors, TheGearShiftsUpAtEachShiftSpeedAndTheTopGearNever) {
    Human car(Human::TYPE_VEHICLE, 0);
    // A shift speed belongs to the higher gear: 2.9 is still gear 1 and 3.0 is gear 2.
    for (const auto& [rapid, gear] :
         {std::pair{0.0f, 1}, {2.9f, 1}, {3.0f, 2}, {9.9f, 4}, {10.0f, 5}, {21.9f, 8}, {22.0f, 9}, {500.0f, 9}}) {
        car.rapid_ = rapid;
        EXPECT_EQ(car.GetGear(), gear) << rapid;
    }
    // The car still runs at 500 from the last case, so this is the top gear's value.
    EXPECT_FLOAT_EQ(car.GetGearRevise(), 0.002f);
    // No shift speed is below an unknown speed, so only the top gear, whose shift speed is unknown, answers.
    car.rapid_ = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(car.GetGear(), 9);
    EXPECT_TRUE(std::isnan(Human::GetGearChangeRapid(9)));
    EXPECT_TRUE(std::isnan(Human::GetGearChangeRapid(12)));
}

TEST_F(Actors, TheBandLinesUpBehindALeaderAtRestAndLeavesWithoutOne) {
    const Ref<Human> leader = Add(Human::TYPE_CHINDON);
    leader->dir_ = Human::DIR_UP;
    Ref<Human> follower;
    // The places are offsets from the leader, who stays where it was made. Thirty frames give each
    // follower time to walk there.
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

    // The leader leaves only the list of its type, which still holds both followers. Other band
    // members do not replace a leader, so Update returns false.
    App().humans_[Human::TYPE_CHINDON].Remove(leader);
    follower->ControlOnBase();
    EXPECT_FALSE(follower->Update(0));
}

}  // namespace
}  // namespace game
