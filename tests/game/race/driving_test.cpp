// How whole races go on the packaged circuits.
#include <gtest/gtest.h>

#include <set>

#include "game/base/isometric.h"
#include "game/core/data_lists.h"
#include "game/core/game_tables.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/car_data.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/race/bend.h"
#include "game/race/driving_step.h"
#include "game/race/race_car.h"
#include "support/paths.h"
#include "support/race_harness.h"

namespace game {
namespace {

using namespace race;
using test::PlayNewGame;
using test::Race;

/// How long the field may take after the player's goal, for each lap: a fast car gains on it lap by lap.
constexpr int LATECOMER_STEPS_PER_LAP = 1000;

/// The circuits are dealt out among this many tests, which can run side by side.
constexpr int SHARES = 12;
/// A slow car and a fast one, each in two races, or in one where the game runs slowly.
constexpr int LOW_SPEC = 80;
constexpr int HIGH_SPEC = 250;
constexpr int MOST_SEEDS = 2;
int CountSeeds() {
    return test::IsGameOptimised() ? MOST_SEEDS : 1;
}

bool IsHome(const Ref<Human>& car) {
    return car->destroy_ || car->movingTotalPosition_ >= car->GetTotalLapsDistance();
}

/// Runs the race to its end, failing if any car got stuck on the way, so that the race had to start again.
void ExpectEveryCarHome(Race& race, int laps) {
    bool restarted = false;
    const auto watch = [&race, &restarted](int until) {
        return race.RunUntil([&] {
            restarted = restarted || race.form.restartMode_ != RaceForm::RESTARTMODE_NONE || race.form.isRetry_;
            return race.form.state_ != until;
        });
    };
    ASSERT_TRUE(race.RunToStart());
    ASSERT_TRUE(watch(RaceForm::STATE_RACE));
    EXPECT_FALSE(restarted) << "a car got stuck and the race started again";
    ASSERT_EQ(race.form.state_, RaceForm::STATE_RESULT) << "the player's car got stuck";
    EXPECT_FALSE(race.Player().destroy_);
    EXPECT_EQ(race.Player().thisLap_, laps);
    for (int step = 0; step < LATECOMER_STEPS_PER_LAP * laps && !std::ranges::all_of(RaceCars(), IsHome); step++) {
        race.form.RaceUpdate();
    }
    EXPECT_TRUE(std::ranges::all_of(RaceCars(), IsHome));
}

/// How a circuit is raced: at an hour, in a weather, and over so many laps.
struct Outing {
    int hour = EntryData::TIMEZONE_DAYTIME;
    int weather = EntryData::WEATHER_FINE;
    int laps = 1;
    auto operator<=>(const Outing&) const = default;
};

/// In its usual weather by day, at every hour of the rounds held there, and at night too where the lights allow a
/// drawn night race; by day in every weather that its rounds name or that can be drawn there. Always over the most laps
/// that any round asks.
std::set<Outing> OutingsAt(const CircuitData& circuit) {
    int laps = circuit.lapsMin_;
    std::set<int> hours{EntryData::TIMEZONE_DAYTIME};
    if (circuit.hasLight_) hours.insert(EntryData::TIMEZONE_NIGHT);
    const int usual = circuit.Check(CircuitData::FLAG_SNOW) ? EntryData::WEATHER_SNOW2 : EntryData::WEATHER_FINE;
    std::set<int> weathers{usual};
    if (circuit.AllowsRain()) weathers.insert(EntryData::WEATHER_RAIN);
    if (circuit.AllowsSnow()) weathers.insert(EntryData::WEATHER_SNOW);
    for (const Ref<EntryData>& entry : app::Records(App().entryData_)) {
        for (const Array<int>& round : entry->circuitsFirst_) {
            if (round[EntryData::CIRCUIT_ID] != circuit.id_) continue;
            laps = std::max(laps, round[EntryData::CIRCUIT_LAPS]);
            hours.insert(round[EntryData::CIRCUIT_TIMEZONE]);
            if (round[EntryData::CIRCUIT_WEATHER] != -1) weathers.insert(round[EntryData::CIRCUIT_WEATHER]);
        }
    }
    // Unoptimised and sanitised builds race too slowly for every lap: they run one lap of each.
    if (!test::IsGameOptimised()) laps = 1;
    std::set<Outing> outings;
    for (const int hour : hours) {
        outings.insert({hour, usual, laps});
    }
    for (const int weather : weathers) {
        outings.insert({EntryData::TIMEZONE_DAYTIME, weather, laps});
    }
    return outings;
}

class EveryCircuit : public testing::TestWithParam<int> {};

TEST_P(EveryCircuit, BringsEveryCarHomeBothWaysRoundAtEveryHourAndInEveryWeather) {
    EXPECT_TRUE(PlayNewGame([] {
        for (const Ref<CircuitData>& circuit : app::Records(App().circuitData_)) {
            if (circuit->id_ % SHARES != GetParam()) continue;
            const bool usualWay = circuit->reverse_;
            for (const Outing& outing : OutingsAt(*circuit)) {
                for (const bool reverse : {false, true}) {
                    for (const int strength : {LOW_SPEC, HIGH_SPEC}) {
                        for (int seed = 0; seed < CountSeeds(); seed++) {
                            SCOPED_TRACE(testing::Message()
                                         << "circuit " << circuit->id_ << " hour " << outing.hour << " weather "
                                         << outing.weather << " laps " << outing.laps << " reverse " << reverse
                                         << " strength " << strength << " seed " << seed);
                            test::BeginNewGame();
                            circuit->reverse_ = reverse;
                            const int entry = circuit->id_ % 3 == 0 ? EntryData::ID_MASTER_GP : test::FIRST_RACE;
                            const Array<int> round = App().entryData_[entry]->circuits_[0];
                            round[EntryData::CIRCUIT_ID] = circuit->id_;
                            round[EntryData::CIRCUIT_TIMEZONE] = outing.hour;
                            round[EntryData::CIRCUIT_WEATHER] = outing.weather;
                            round[EntryData::CIRCUIT_LAPS] = outing.laps;
                            Race race({.entry = entry, .seed = circuit->id_ * MOST_SEEDS + seed, .strength = strength});
                            ExpectEveryCarHome(race, outing.laps);
                        }
                    }
                }
            }
            circuit->reverse_ = usualWay;
        }
    }));
}

INSTANTIATE_TEST_SUITE_P(Driving, EveryCircuit, testing::Range(0, SHARES));

TEST(Driving, CarsBrakeForBendsAndAFastOneOvertakes) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({.strength = 200});
        ASSERT_TRUE(race.RunToStart());
        const Human& car = race.Player();
        float fastest = 0;
        float deepestDrop = 0;
        int brakingSteps = 0;
        ASSERT_TRUE(race.RunUntil([&] {
            fastest = std::max(fastest, car.rapid_);
            if (CourseRing::IsCorner(car.GetThisSection())) deepestDrop = std::max(deepestDrop, fastest - car.rapid_);
            brakingSteps += car.brakeLamp_ ? 1 : 0;
            return race.form.state_ == RaceForm::STATE_RESULT;
        }));
        EXPECT_GT(brakingSteps, 0);
        EXPECT_GT(deepestDrop, fastest / 4);
        EXPECT_LT(car.rank_, car.grid_);
    }));
}

TEST(Driving, AClearlyBetterCarWinsAndAClearlyWorseOneDoesNot) {
    EXPECT_TRUE(PlayNewGame([] {
        constexpr int RACES = 4;
        const auto countWins = [](int strength) {
            int wins = 0;
            for (int seed = 0; seed < RACES; seed++) {
                test::BeginNewGame();
                Race race({.seed = seed, .strength = strength});
                wins += race.RunToGoal() && race.Player().rank_ == 0 ? 1 : 0;
            }
            return wins;
        };
        EXPECT_GE(countWins(250), RACES - 1);
        EXPECT_EQ(countWins(60), 0);
    }));
}

TEST(Driving, OneSeedGivesOneResultInEveryBuild) {
    EXPECT_TRUE(PlayNewGame([] {
        const auto getTimes = [](int seed) {
            test::BeginNewGame();
            Race race({.seed = seed, .strength = 170});
            EXPECT_TRUE(race.RunToGoal());
            std::vector<int> times;
            for (const Ref<Human>& car : RaceCars()) {
                times.push_back(car->goalTime_);
            }
            return times;
        };
        // As the optimised build raced them: every build, sanitised or not, must race the same.
        const std::vector<int> recorded{31847, 32797, 32744, 33449, 35221, 33359};
        const std::vector<int> first = getTimes(7);
        EXPECT_EQ(first, recorded);
        EXPECT_NE(getTimes(8), first);
        EXPECT_EQ(getTimes(7), first);
    }));
}

TEST(Driving, ALapIsSplitWhereTheLineIsCrossedAndCountsOnlyOnce) {
    EXPECT_TRUE(PlayNewGame([] {
        App().entryData_[test::FIRST_RACE]->circuits_[0][EntryData::CIRCUIT_LAPS] = 3;
        Race race({.strength = 400});
        ASSERT_TRUE(race.RunToStart());
        Human& car = race.Player();
        Vec2 before;
        ASSERT_TRUE(race.RunUntil([&] {
            if (car.thisLap_ == 0) before = GetPosition(car);
            return car.thisLap_ == 1;
        }));

        const auto getLead = [](Vec2 point) {
            const Vec2 line = RaceMap().startLinePoint_;
            const app::Offset forward = At(app::DIRECT1, RaceMap().courseDirection_);
            const Int2 top = app::TransormTopView(ToInt(point.x), ToInt(point.y));
            const Int2 lineTop = app::TransormTopView(ToInt(line.x), ToInt(line.y));
            return static_cast<double>(forward[0] * (top[0] - lineTop[0]) + forward[1] * (top[1] - lineTop[1]));
        };
        const double shareBeyond = getLead(GetPosition(car)) / (getLead(GetPosition(car)) - getLead(before));
        EXPECT_NEAR(static_cast<double>(car.lapTime_[1]), 50 * shareBeyond, 5);

        // As if it had been pushed back over the line.
        car.x_ = car.oldX_ = before.x;
        car.y_ = car.oldY_ = before.y;
        for (int step = 0; step < 10; step++) {
            race.Step();
        }
        EXPECT_EQ(car.thisLap_, 1);
    }));
}

TEST(Driving, ACarWithoutBrakesCanStillPlanItsCorners) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        race.Player().speck_[CarData::SPECK_BRAKE] = 0;
        EXPECT_TRUE(race.RunToStart());
    }));
}

// An error report names the step of the decision that a car had reached: the last is the sideways move.
TEST(Driving, ACarsDecisionLeavesTheStepItReachedForTheErrorReport) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        ASSERT_TRUE(race.RunToStart());
        Human& car = race.Player();
        car.changeLine_ = NO_LINE;
        car.Control(0, 1);
        EXPECT_EQ(RaceForm::errLine_, 1026);
        car.changeLine_ = ToInt(car.movingLine_) < 50 ? 80 : 20;
        car.Control(0, 1);
        EXPECT_EQ(RaceForm::errLine_, 1027);
    }));
}

// Only a car still racing, in a race not yet over, calls the race back to the start when it is stuck.
TEST(Driving, NoCarCallsARestartOnceItHasFinishedOrTheRaceIsOver) {
    for (const bool finished : {true, false}) {
        EXPECT_TRUE(PlayNewGame([finished] {
            Race race({});
            ASSERT_TRUE(race.RunToStart());
            Human& car = race.Player();
            if (finished) {
                car.goal_ = true;
            } else {
                race.form.state_ = RaceForm::STATE_RESULT;
            }
            for (int step = 0; step < 5; step++) {
                car.irregularCount_ = 40;
                car.irregularWait_ = 100;
                race.form.RaceUpdate();
                EXPECT_EQ(race.form.restartMode_, RaceForm::RESTARTMODE_NONE) << finished << " " << step;
            }
        }));
    }
}

// The downforce talk keeps counting when no car is followed, and is left out when its turn comes without one.
TEST(Driving, TheDownforceTalkCountsOnWithoutAFollowedCar) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        ASSERT_TRUE(race.RunToStart());
        race.form.dforceEvent_ = 28;
        race.form.focusIndex_ = -1;
        race.form.RaceUpdate();
        EXPECT_EQ(race.form.dforceEvent_, 29);
        race.form.RaceUpdate();
        EXPECT_EQ(race.form.dforceEvent_, 30);
    }));
}

// A car on the very centre of the circle that it follows has no bearing from it, and keeps to its section's heading.
TEST(Driving, ACarOnTheCentreOfItsCircleKeepsToItsSectionsHeading) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        ASSERT_TRUE(race.RunToStart());
        Human& car = race.Player();
        const int section = car.GetThisSection();
        ASSERT_FALSE(CourseRing::IsCorner(section));
        const int heading = CourseRing().Straight(section).rotate_;
        const auto arc = Make<RaceRouteNode>();
        arc->flag_ = RaceRouteNode::FLAG_MOVE | RaceRouteNode::FLAG_CIRCLE;
        arc->circleCenter_ = Float2{car.x_, car.y_};
        arc->circleRadius_ = 100;
        arc->circleDirect_ = 1;
        const Vec2 aside = Heading((heading + 2) % 8) * 100;
        arc->pos_ = {car.x_ + aside.x, car.y_ + aside.y};
        car.route_ = {arc};
        const float along = DirectionToAngle(Heading(heading));
        car.rotate_ = along;
        car.Control(-1, 1);
        EXPECT_NEAR(std::remainder(car.rotate_ - along, 360.0f), 0, 0.01f);
    }));
}

// Only whole hundreds of the skill add to the tow: below 100 it is the tow of a driver without the skill.
TEST(Driving, ASlipstreamTowsByTheWholeHundredsOfTheSkill) {
    struct Case {
        int skill;
        float buildUp;
        float tow;
    };
    for (const Case& c : {Case{0, 60, 1}, Case{50, 60, 1}, Case{99, 100, 1}, Case{100, 60, 2}, Case{150, 60, 2},
                          Case{250, 100, 3}, Case{150, 30, 1}, Case{50, 0, 0}}) {
        EXPECT_FLOAT_EQ(GetSlipstreamTow(c.skill, c.buildUp), c.tow) << c.skill << " after " << c.buildUp;
    }
}

TEST(Driving, CellsAreMarkedUnderTheCarsAndTheMarkFadesAfterThem) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        ASSERT_TRUE(race.RunToStart());
        const Map& map = RaceMap();
        const auto times = [&] {
            std::vector<std::vector<int>> grid;
            for (const Array<int>& row : map.onMapTime_) {
                grid.emplace_back(row.begin(), row.end());
            }
            return grid;
        };
        int marked = 0;
        int faded = 0;
        Human& leader = *App().allHumans_[0];
        Human& follower = *App().allHumans_[1];
        int shared = 0;
        for (int step = 0; step < 400; step++) {
            // Now and then two cars come onto a fresh cell together.
            const Ref<MapChip> reached = map.GetMapChip(leader.x_, leader.y_, true);
            if (reached && map.onMapTime_[reached->GetYi()][reached->GetXi()] == 0 && shared < 20) {
                follower.x_ = leader.x_;
                follower.y_ = leader.y_;
                shared++;
            }
            // Each step first marks the cells under the cars where they stand, raising a mark to at most 10 by 6 and
            // letting one fade by 2 a step.
            std::set<std::pair<int, int>> occupied;
            for (const Ref<Human>& car : App().allHumans_) {
                if (car->GetH() > 0) continue;
                if (const Ref<MapChip> chip = map.GetMapChip(car->x_, car->y_, true)) {
                    occupied.emplace(chip->GetYi(), chip->GetXi());
                }
            }
            std::vector<std::vector<int>> expected = times();
            for (size_t yi = 0; yi < expected.size(); yi++) {
                for (size_t xi = 0; xi < expected[yi].size(); xi++) {
                    int& time = expected[yi][xi];
                    const bool under = occupied.contains({static_cast<int>(yi), static_cast<int>(xi)});
                    if (!under && time == 2) faded++;
                    time = under ? std::min(time + 6, 10) : std::max(time - 2, 0);
                }
            }
            marked += static_cast<int>(occupied.size());
            race.Step();
            const std::vector<std::vector<int>> actual = times();
            for (size_t yi = 0; yi < expected.size(); yi++) {
                for (size_t xi = 0; xi < expected[yi].size(); xi++) {
                    ASSERT_EQ(actual[yi][xi], expected[yi][xi]) << "cell " << xi << ", " << yi << " at step " << step;
                }
            }
        }
        EXPECT_GT(marked, 400);
        EXPECT_GT(faded, 100);
        EXPECT_GT(shared, 5);
    }));
}

}  // namespace
}  // namespace game
