// The pass times of the licence exams, measured on their own circuits.
//
// An exam is fair when the car that earned the right to sit it passes with room to spare, and a clearly weaker one
// does not. That car is taken to be one as strong as the leading rival of the championship whose podium opens the
// exam, with the first crew at the wheel. The pass time is its slowest run, plus a margin, rounded up to a tenth of a
// second; the tables hold those figures, and this test fails when they drift from what the races give.
#include <gtest/gtest.h>

#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/human.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/license_data.h"
#include "support/race_harness.h"

namespace game {
namespace {

using test::PlayNewGame;
using test::Race;

constexpr int SEEDS = 4;
/// Per cent of the reference car's slowest time that it is given on top.
constexpr int MARGIN_PERCENT = 5;
constexpr int ROUNDING_MS = 100;
/// How far, in per cent, the tables' figure may lie from the measured one before it must be measured again.
constexpr int DRIFT_PERCENT = 2;
/// A clearly weaker car, in per cent of the reference, which must not pass. Lap times follow a car's specs only
/// loosely: one of three quarters of the reference is only about a tenth slower.
constexpr int WEAK_STRENGTH = 60;

/// The times of the reference car, or of one of `strength` per cent of it, over every seed. -1 is a car that never
/// finished.
std::vector<int> ExamTimes(const LicenseData& licence, int strength) {
    const int championship = licence.termRace_[0][LicenseData::TERM_ENTRY];
    std::vector<int> times;
    for (int seed = 0; seed < SEEDS; seed++) {
        test::BeginNewGame();
        Race race({.entry = licence.entry_, .seed = seed, .strength = strength, .rivalsOf = championship});
        times.push_back(race.RunToGoal() ? race.Player().goalTime_ : -1);
    }
    return times;
}

int PassTimeFor(int slowest) {
    const int withMargin = slowest + slowest * MARGIN_PERCENT / 100;
    return (withMargin + ROUNDING_MS - 1) / ROUNDING_MS * ROUNDING_MS;
}

TEST(ExamTimes, ComeFromTheRacesOfTheCarThatEarnedTheExam) {
    EXPECT_TRUE(PlayNewGame([] {
        for (const Ref<LicenseData>& licence : app::Records(App().licenseData_)) {
            SCOPED_TRACE(testing::Message() << "licence " << licence->id_);
            const std::vector<int> times = ExamTimes(*licence, 100);
            ASSERT_THAT(times, testing::Each(testing::Gt(0)));
            const int measured = PassTimeFor(std::ranges::max(times));
            EXPECT_NEAR(licence->passTime_, measured, measured * DRIFT_PERCENT / 100)
                << "the reference car now gives a pass time of " << measured << " ms";
            for (const int time : ExamTimes(*licence, WEAK_STRENGTH)) {
                EXPECT_TRUE(time == -1 || time > licence->passTime_) << "a weak car passed in " << time << " ms";
            }
        }
    }));
}

}  // namespace
}  // namespace game
