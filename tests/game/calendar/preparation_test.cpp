// The numbers of race preparation: setup ranges, moods, suitability, strength and the prize of a match race.
#include "game/calendar/preparation.h"

#include <gtest/gtest.h>

#include "../staff/staff_fixture.h"
#include "game/core/car.h"
#include "game/core/game_tables.h"
#include "game/core/records/car_data.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/team_data.h"
#include "game/online/online_team.h"
#include "game/staff/group.h"

namespace game {
namespace {

// Cells missing from the list keep what AddCar gave them, so a test has to list each figure its
// result depends on.
class Preparation : public StaffTest {
protected:
    /// Read as the specks are written: a car under development reports its own figures.
    static Ref<Car> MakeCar(std::initializer_list<std::pair<int, int>> specks) {
        const Ref<Car> car = AddCar(*AddBody({}));
        car->state_ = Car::STATE_DEVELOP;
        for (const auto& [speck, value] : specks) {
            car->speck_[speck] = value;
        }
        return car;
    }
};

TEST_F(Preparation, SetupRangesGrowWithTheDriverAndShrinkToThreeQuarters) {
    // The last quarter comes off both bounds, and fractions are dropped: 60 gives 45, and a status
    // counted as 3 gives 2.25 and so 2, where 2 would have given 1.
    const struct {
        int status, assist, bonus, low, high;
    } cases[] = {
        {60, 20, 100, 27, 45},    // 60 wide before the last quarter goes
        {60, 20, 80, 21, 36},     // a smaller bonus lowers both bounds
        {12, 0, 100, 0, 2},       // a status of 12 counts as 3, not as 2
        {560, 0, 100, 112, 187},  // by halves beyond 50 and by quarters beyond 200
    };
    for (const auto& [status, assist, bonus, low, high] : cases) {
        const Character& driver = AddPerson(DRIVER, status);
        const Ref<Car> car = MakeCar({{CarData::SPECK_DRIVE_ASSIST, assist}});
        for (const app::Bounds& row : app::GetSetupStatusRange(*car, driver, bonus, 0)) {
            EXPECT_EQ(row.low, low) << status << " " << bonus;
            EXPECT_EQ(row.high, high) << status << " " << bonus;
        }
    }
}

TEST_F(Preparation, TheMoodAllowsItsPartOfTheRange) {
    const struct {
        int tension, low, high;
    } cases[] = {
        {Character::TENSION_VERY_BAD, 0, 100},   {Character::TENSION_BAD, 0, 30},
        {Character::TENSION_NORMAL, 0, 95},      {Character::TENSION_GOOD, 30, 100},
        {Character::TENSION_VERY_GOOD, 65, 100}, {7, 0, 100},
    };
    // The windows do not move steadily with the mood: TENSION_BAD has the narrowest, while
    // TENSION_VERY_BAD has the full one, as has the bare 7.
    for (const auto& [tension, low, high] : cases) {
        const app::Bounds window = app::GetSetupStatusTension(tension);
        EXPECT_EQ(window.low, low) << tension;
        EXPECT_EQ(window.high, high) << tension;
    }
}

TEST_F(Preparation, SuitabilityRanksChangeAtTheirThresholds) {
    // Each threshold is tried from both sides, so moving one by a single point fails a row.
    const std::pair<int, int> cases[] = {{69, 0}, {70, 1}, {99, 1}, {100, 2}, {114, 2}, {115, 3}, {129, 3}, {130, 4}};
    for (const auto& [suitability, rank] : cases) {
        EXPECT_EQ(app::GetCompatiRank(suitability), rank) << suitability;
    }
}

TEST_F(Preparation, ABareCarsStrengthWeighsGripAndDownforce) {
    // k = 80 x 50 % = 40; (100 + 60 x 50 % + 40 + 40 x 20 %) / 3 = 178 / 3.
    const Ref<Car> car = MakeCar({{CarData::SPECK_SPEED, 100},
                                  {CarData::SPECK_ACCEL, 60},
                                  {CarData::SPECK_CURVE, 80},
                                  {CarData::SPECK_ONROAD, 50},
                                  {CarData::SPECK_DOWNFORCE, 20}});
    // The sum is divided once, at the end: 178 / 3 is 59.33 and so 59. Dividing each term first
    // would give 33 + 10 + 13 + 2 = 58.
    EXPECT_EQ(app::GetPerformancePoint(*car, ROAD_ONROAD, 0, 0, 0), 59);
}

TEST_F(Preparation, TheChanceFollowsTheRatioOfStrengthsInStepsOfFive) {
    const Character& driver = Hire(DRIVER, 60);
    const Ref<Group> crew = App().groups_[0];
    const Ref<Car> mine = AddCar(*AddBody({.specks = {{CarData::SPECK_SPEED, 120}, {CarData::SPECK_CURVE, 90}}}));
    const auto strength = [&] {
        return app::GetPerformancePoint(nullptr, App().teamData_[TeamData::ID_PLAYER], *mine, driver, ROAD_ONROAD, 0, 0,
                                        0);
    };
    // Three more speed make one more strength; an even strength gives each ratio below exactly.
    if (strength() % 2 == 1) mine->speck_[CarData::SPECK_SPEED] += 3;
    const int own = strength();
    // An odd strength would miss some ratios: with 7, a rival of 3 gives 233 and one of 4 gives
    // 175, so 200 is never met.
    ASSERT_EQ(own % 2, 0);

    // A rival whose bare strength is a third of its speed.
    const auto chanceAgainst = [&](int rivalStrength) {
        // By the sum of the bare car above, only speed is left here: (3 x strength + 0 + 0 + 0) /
        // 3 is the strength itself, without a remainder.
        const Ref<Car> rival = MakeCar({{CarData::SPECK_SPEED, 3 * rivalStrength},
                                        {CarData::SPECK_ACCEL, 0},
                                        {CarData::SPECK_CURVE, 0},
                                        {CarData::SPECK_ONROAD, 100},
                                        {CarData::SPECK_DOWNFORCE, 0}});
        return app::GetWinningPercentage(nullptr, rival, ROAD_ONROAD, 0, 0, 0, crew, mine);
    };
    // The rows fit half the ratio taken to the nearest five: 104 halves to 52 and gives 50, 89
    // halves to 44 and gives 45, while 200 stops at 95.
    const std::pair<int, int> cases[] = {{100, 50}, {200, 95}, {50, 25}, {104, 50}, {89, 45}};
    for (const auto& [ratio, chance] : cases) {
        // The ratio falls as the rival grows, so the loop stops at the first rival at or below the
        // target. It can jump over one: an own strength of 60 gives 105 against 57 and 103 against
        // 58, never 104, which the assertion then reports.
        int rival = 1;
        while (own * 100 / rival > ratio)
            rival++;
        ASSERT_EQ(own * 100 / rival, ratio) << "no rival gives that ratio";
        EXPECT_EQ(chanceAgainst(rival), chance) << ratio;
    }
    EXPECT_EQ(chanceAgainst(0), 5) << "a rival of no strength";

    // This comes last because it spoils the car for the cases above. The rivals are under
    // development all along, so it is the state of the player's own car that gives -1.
    mine->state_ = Car::STATE_DEVELOP;
    EXPECT_EQ(chanceAgainst(own), -1) << "a car that cannot enter";
}

TEST_F(Preparation, AMatchRacePaysHalfBeyondFiveHundredInStepsOfFifty) {
    const CircuitData circuit(0);
    // The rows fit five per point, halved beyond 500 and cut to fifties: 120 points make 600, then
    // 550; 101 make 505, then 502, then 500; 9 make 45, then 0.
    const std::pair<int, int> cases[] = {{0, 0}, {100, 500}, {101, 500}, {120, 550}, {9, 0}};
    for (const auto& [points, prize] : cases) {
        OnlineTeam team;
        team.leaguePoint_ = points;
        EXPECT_EQ(app::GetMatchRacePrize(team, circuit, 0, 0, 0, 0), prize) << points;
    }
}

}  // namespace
}  // namespace game
