// A circuit's road in each weather, its race length and the qualifying score that orders the grid.
#include <gtest/gtest.h>

#include "../staff/staff_fixture.h"
#include "game/core/game_tables.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"

namespace game {
namespace {

class CircuitRules : public StaffTest {};

Ref<CircuitData> MakeCircuit() {
    return Make<CircuitData>(
        7, TableLine(0, 0, 0, 0, 7, "Ring", "Land", "Town", 1, 0, 0, 0, 3, 1, 2, 0, 0, "100", 0, "0,0", 0, -1, 0, 0));
}

// The ground counts as another in rain (road turns wet) and in snowfall (all but ice and water turns to snow).
TEST_F(CircuitRules, TheRoadOfAWeatherFollowsTheGroundThatItTurnsInto) {
    struct Case {
        int weather;
        std::vector<std::pair<int, int>> ground;  // type, share
        int road;
    };
    const std::vector<Case> cases = {
        {EntryData::WEATHER_RAIN, {{ChipModel::GEOLOGY_ROAD, 100}}, ROAD_WET},
        {EntryData::WEATHER_SNOW, {{ChipModel::GEOLOGY_EARTH, 60}, {ChipModel::GEOLOGY_WATER, 40}}, ROAD_FROZEN},
        {EntryData::WEATHER_SNOW2, {{ChipModel::GEOLOGY_WATER, 60}, {ChipModel::GEOLOGY_ROAD, 40}}, ROAD_WET},
        {EntryData::WEATHER_RAIN, {{ChipModel::GEOLOGY_EARTH, 50}, {ChipModel::GEOLOGY_ROAD, 50}}, ROAD_OFFROAD},
        {EntryData::WEATHER_RAIN, {}, ROAD_ONROAD},
    };
    for (const Case& c : cases) {
        const Ref<CircuitData> circuit = MakeCircuit();
        for (const auto& [type, share] : c.ground) {
            circuit->stageGeologies_[type] = share;
        }
        EXPECT_EQ(circuit->GetRoad(c.weather), c.road) << c.weather << " " << c.ground.size();
    }

    const Ref<CircuitData> circuit = MakeCircuit();
    EXPECT_EQ(circuit->GetGeology(), -1);
    circuit->stageRoads_ = {40, 40, 20, 0};
    EXPECT_EQ(circuit->GetRoad(EntryData::WEATHER_FINE), ROAD_ONROAD) << "a tie goes to the first";
}

TEST_F(CircuitRules, TheRaceLengthShowsWholeKilometresAndTheFirstDecimals) {
    const Ref<CircuitData> circuit = MakeCircuit();
    circuit->stageDistance_ = 3000;
    EXPECT_EQ(circuit->GetCourseKm(3, 1), "3.0Km");
    circuit->stageDistance_ = 3;
    EXPECT_EQ(circuit->GetCourseKm(45, 2), "0.04Km");
    EXPECT_EQ(circuit->GetCourseKm(1234, 0), "1Km");
    circuit->stageDistance_ = 2;
    EXPECT_EQ(circuit->GetCourseMeter(5), 5) << "a lap is at least a metre";
}

// Three rival rows of 100 in each spec make 300; a rival team's score follows the percentage without chance.
TEST_F(CircuitRules, TheQualifyingScoreCompressesFarBetterAndFarWorseCars) {
    const Ref<CircuitData> circuit = MakeCircuit();
    EntryData race;
    EXPECT_EQ(circuit->GetPreliminary(race, 1, 100, 100, 100, nullptr, nullptr), 0) << "no rivals";

    race.racers_ = EntryData::Rows(4);
    for (int row = 0; row < race.racers_.Length(); row++) {
        race.racers_[row] = Array<int>(EntryData::RACER_END);
        for (const int column : {EntryData::RACER_SPEED, EntryData::RACER_ACCEL, EntryData::RACER_CURVE}) {
            race.racers_[row][column] = row < 3 ? 100 : 1000;  // the fourth is not among the leaders
        }
    }
    const std::vector<std::pair<int, int>> percentByStrength = {{300, 100}, {150, 200}, {100, 250}, {375, 90},
                                                                {500, 70},  {1000, 45}, {0, 38}};
    for (const auto& [strength, percent] : percentByStrength) {
        EXPECT_EQ(circuit->GetPreliminary(race, 1, strength, 0, 0, nullptr, nullptr), percent * 700) << strength;
    }
}

}  // namespace
}  // namespace game
