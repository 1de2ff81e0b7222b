// Where a circuit's spectators sit, and the stretch of road that each of them watches.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/data_lists.h"
#include "game/core/map_chip.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/race/audience.h"
#include "game/race/race_car.h"
#include "support/race_harness.h"

namespace game {
namespace {

using test::PlayNewGame;
using test::Race;

/// Out from the road's middle to the edge of a seat's sight, with the room for a car off the middle line.
constexpr float FARTHEST_VIEW = 320;

struct Sighting {
    float position;
    Vec2 point;
};

/// Where the player's car was at each step of its first lap, by course distance.
std::vector<Sighting> DriveOneLap(Race& race) {
    std::vector<Sighting> lap;
    Human& car = race.Player();
    EXPECT_TRUE(race.RunUntil([&] {
        lap.push_back({car.attentionPosition_, GetPosition(car)});
        return car.thisLap_ == 1;
    }));
    return lap;
}

float LapGap(float a, float b, float lap) {
    const float gap = std::fmod(std::abs(a - b), lap);
    return std::min(gap, lap - gap);
}

// Every seat watches the road where it sits: the car passes within sight of it when it reaches the seat's distance.
// Seats by the lap line, which the last course sample shares with the first, once watched a point half a lap away.
TEST(Audience, EverySeatWatchesTheRoadBesideIt) {
    EXPECT_TRUE(PlayNewGame([] {
        int checked = 0;
        for (const Ref<CircuitData>& circuit : app::Records(App().circuitData_)) {
            SCOPED_TRACE(testing::Message() << "circuit " << circuit->id_);
            test::BeginNewGame();
            const Array<int> round = App().entryData_[test::FIRST_RACE]->circuits_[0];
            round[EntryData::CIRCUIT_ID] = circuit->id_;
            round[EntryData::CIRCUIT_LAPS] = 2;
            Race race({.strength = 300});
            ASSERT_TRUE(race.RunToStart());
            const float lapLength = RaceMap().totalDistance_;
            const std::vector<Sighting> lap = DriveOneLap(race);
            ASSERT_FALSE(lap.empty());
            for (const Ref<AudienceChip>& chip : AudienceManager::GetInstance().list_) {
                for (const Ref<AudienceSpot>& spot : chip->Spots) {
                    if (spot->position_ == -1) continue;
                    EXPECT_GE(spot->position_, 0);
                    EXPECT_LT(spot->position_, lapLength);
                    const Sighting& nearest = *std::ranges::min_element(lap, {}, [&](const Sighting& seen) {
                        return LapGap(seen.position, static_cast<float>(spot->position_), lapLength);
                    });
                    const float apart = (nearest.point - Vec2(spot->x_, spot->y_)).Length();
                    if (apart > FARTHEST_VIEW) {
                        ADD_FAILURE() << "seat at " << spot->x_ << "," << spot->y_ << " watches " << spot->position_
                                      << " of " << lapLength << ", " << apart << " away";
                    }
                    checked++;
                }
            }
        }
        EXPECT_GT(checked, 0);
    }));
}

bool FacesTheOtherWay(const AudienceChip& stand) {
    return stand.Chip->GetFrame() >= 30;
}

// A retry seats the crowd again on the map that the first start already filled, whose stands show crowds.
TEST(Audience, ARetryKeepsEveryStandFacingItsWay) {
    EXPECT_TRUE(PlayNewGame([] {
        int stands = 0;
        for (const Ref<CircuitData>& circuit : app::Records(App().circuitData_)) {
            SCOPED_TRACE(testing::Message() << "circuit " << circuit->id_);
            test::BeginNewGame();
            App().entryData_[test::FIRST_RACE]->circuits_[0][EntryData::CIRCUIT_ID] = circuit->id_;
            Race race({});
            AudienceManager& audience = AudienceManager::GetInstance();
            std::vector<std::pair<Ref<MapChip>, bool>> facings;
            for (const Ref<AudienceChip>& chip : audience.list_) {
                if (chip->IsStand && !chip->IsChild) facings.emplace_back(chip->Chip, FacesTheOtherWay(*chip));
            }
            audience.Create(RaceMap());
            for (const Ref<AudienceChip>& chip : audience.list_) {
                if (!chip->IsStand || chip->IsChild) continue;
                const auto before = std::ranges::find(facings, chip->Chip, &std::pair<Ref<MapChip>, bool>::first);
                ASSERT_NE(before, facings.end());
                EXPECT_EQ(FacesTheOtherWay(*chip), before->second) << "stand at " << chip->Xi << "," << chip->Yi;
                stands++;
            }
        }
        EXPECT_GT(stands, 0);
    }));
}

// A seat counts as passed when the car went from `begin` to `end`, across the lap line too, but not by half a lap.
TEST(Audience, ASeatIsPassedAcrossTheLapLine) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        const float lap = RaceMap().totalDistance_;
        struct Case {
            float begin;
            float end;
            float position;
            bool passed;
        };
        const std::array cases{
            Case{100, 200, 150, true},          Case{100, 200, 100, false},
            Case{100, 200, 200, true},          Case{100, 200, 250, false},
            Case{lap - 50, 30, lap - 10, true}, Case{lap - 50, 30, 10, true},
            Case{lap - 50, 30, 30, true},       Case{lap - 50, 30, lap - 60, false},
            Case{lap - 50, 30, 40, false},      Case{lap * 0.6f, lap * 0.2f, lap * 0.7f, false},
        };
        AudienceSpot spot;
        for (const Case& test : cases) {
            spot.position_ = ToInt(test.position);
            EXPECT_EQ(AudienceManager::GetInstance().CheckPass(spot, test.begin, test.end), test.passed)
                << test.begin << " to " << test.end << " past " << spot.position_ << " of " << lap;
        }
    }));
}

// Among more than a hundred stands, one that is the only one of its level has a share that rounds down to nothing;
// it must still be drawn now and then, or the seating would wait for it for ever.
TEST(Audience, ALoneStandAmongMoreThanAHundredIsStillRaised) {
    constexpr int STANDS = 150;
    StandsByLevel byLevel;
    const auto lone = Make<AudienceChip>();
    byLevel[1].push_back(lone);
    int drawn = 0;
    for (int tries = 0; tries < 2000; tries++) {
        if (DrawStand(byLevel, STANDS) == lone) drawn++;
    }
    EXPECT_GT(drawn, 0);
}

}  // namespace
}  // namespace game
