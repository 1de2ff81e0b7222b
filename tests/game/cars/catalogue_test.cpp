/*
 * Checks the figures, names, sale rules and saved state of car bodies and parts models against
 * tables of worked numbers. Tests build their records through the fixture's AddBody, AddPartsModel
 * and AddCar, naming just the fields that matter, then call the record's methods and compare. The
 * expected figures are written out by hand, so a change to a formula or a rounding shows up here
 * and needs its table changed too. Dates are compared to the millisecond with Clock::NowMillis(),
 * which works only while the test clock stands still. The save tests write a record to bytes and
 * read it back into another one or into itself.
 */
#include "framework/base/exceptions.h"
#include "framework/io/stream_util.h"
#include "game/cars/car_record.h"
#include "game/cars/garage.h"
#include "game/core/records/drive_data.h"
#include "game/core/records/parts_type_data.h"
#include "runtime/clock.h"
#include "support/game_state.h"

namespace game {
namespace {

using Catalogue = test::GameState;

// A drive's effect on cost is a percentage: 120 turns 5000 into 6000, while 0 leaves the 5000
// alone instead of making the car free. The other specs move by steps that differ per spec, so 20
// lifts speed from 100 to 131 and 1 lifts durability from 300 to 322. A large negative effect
// stops at 0, as the off-road case shows.
TEST_F(Catalogue, ADriveMovesEachSpecInItsOwnWay) {
    const struct {
        int speck, base, effect, expected;
    } cases[] = {
        {CarData::SPECK_SPEED, 100, 20, 131},     {CarData::SPECK_SPEED, 100, -5, 69},
        {CarData::SPECK_DURABILITY, 300, 1, 322}, {CarData::SPECK_COST, 5000, 120, 6000},
        {CarData::SPECK_COST, 5000, 0, 5000},     {CarData::SPECK_OFFROAD, 100, -130, 0},
    };
    const Ref<DriveData> drive = App().driveData_[0];
    for (const auto& [speck, base, effect, expected] : cases) {
        // The drive is one shared record, so effects of earlier cases stay set; each case reads
        // only the spec it has just written.
        drive->effect_[speck] = effect;
        EXPECT_EQ(AddBody({.specks = {{speck, base}}})->GetSpeck(speck, drive, false, false), expected) << speck;
    }
}

TEST_F(Catalogue, LevelsPastTheClassCapCountHalf) {
    // The full bonus is 60, and the plainest class is capped at level 30.
    const Ref<CarData> body = AddBody({.value = 0, .rare = 0, .specks = {{CarData::SPECK_SPEED, 100}}});
    // Growth is steepest at the start: level 10 already has 30 of the 60, and the other half takes
    // twenty more levels. Past the cap, the 69 levels up to 99 bring only another 60.
    for (const auto& [level, bonus] : {std::pair{1, 0}, {4, 10}, {10, 30}, {30, 60}, {99, 120}, {200, 165}}) {
        EXPECT_EQ(body->GetSpeckLevelBonus(CarData::SPECK_SPEED, level), bonus) << level;
    }
    EXPECT_EQ(body->GetSpeckLevelBonus(CarData::SPECK_DURABILITY, 50), 0);
}

// The expected values are what is added to the base, not the new total. At grade 3 the cost has
// tripled three times: 1000 * 27 = 27,000, less the base, gives 26,000. Grade 1 adds only a third
// of a full tripling, 2000 / 3 = 666 with the fraction dropped. Mileage falls with grade, hence
// the negative bonus.
TEST_F(Catalogue, EvolutionScalesWithRarityAndTriplesTheCost) {
    const struct {
        int speck, base, rare, grade, bonus;
    } cases[] = {
        {CarData::SPECK_SPEED, 100, 1, 0, 0},      {CarData::SPECK_SPEED, 100, 1, 1, 16},
        {CarData::SPECK_SPEED, 100, 0, 3, 40},     {CarData::SPECK_SPEED, 100, 2, 3, 60},
        {CarData::SPECK_MILEAGE, 100, 1, 3, -20},  {CarData::SPECK_COST, 1000, 0, 1, 666},
        {CarData::SPECK_COST, 1000, 0, 3, 26'000},
    };
    for (const auto& [speck, base, rare, grade, bonus] : cases) {
        EXPECT_EQ(AddBody({.rare = rare, .specks = {{speck, base}}})->GetSpeckEvolutionBonus(speck, grade), bonus);
    }
}

TEST_F(Catalogue, TuningGetsDearerForTenSteps) {
    const Ref<CarData> body = AddBody({});
    // The -1 means that no further step is for sale. The count goes up on that last pass too, so
    // the speed bonus below is read after eleven increments, one more than there are prices.
    for (const int points : {15, 30, 60, 100, 170, 250, 340, 450, 580, 720, -1}) {
        EXPECT_EQ(body->GetTuneResearch(CarData::TUNE_SPEED), points);
        body->tuneCount_[CarData::TUNE_SPEED]++;
    }
    body->tuneCount_[CarData::TUNE_DURABILITY] = 4;
    EXPECT_EQ(body->GetSpeckTuneBonus(CarData::SPECK_SPEED), 100);
    EXPECT_EQ(body->GetSpeckTuneBonus(CarData::SPECK_DURABILITY), 80);
    EXPECT_EQ(body->GetSpeckTuneBonus(CarData::SPECK_ACCEL), 0);
}

TEST_F(Catalogue, ABodysRunningFiguresFollowItsLevel) {
    const Ref<CarData> body = AddBody({.specks = {{CarData::SPECK_MILEAGE, 100}, {CarData::SPECK_NITRO_CAP, 100}}});
    // None of these grows evenly: the nitro tank gains 30 a level from 1 to 6, but about 52 a
    // level from 6 to 100.
    const struct {
        int level, exp, fuel, nitro;
    } cases[] = {{1, 20, 150, 500}, {6, 60, 390, 650}, {100, 1500, 19'000, 5400}};
    for (const auto& [level, exp, fuel, nitro] : cases) {
        EXPECT_EQ(body->GetNextExp(level), exp);
        EXPECT_EQ(body->GetFuelCost(level), fuel);
        EXPECT_EQ(body->GetNitroTankCapacity(level), nitro);
    }
    EXPECT_EQ(body->GetComposeExp(2), 140);
}

TEST_F(Catalogue, PictureNamesAndFlamePositions) {
    const Ref<CarData> body = AddBody({.id = 7, .flags = CarData::FLAG_PAINT});
    // The id is padded to two digits, and the last argument swaps the middle part of the name for
    // "d".
    EXPECT_EQ(body->GetImageFile(1, 2, false), "car07_blu_ss");
    EXPECT_EQ(body->GetImageFile(1, 2, true), "car07_d_ss");
    EXPECT_EQ(app::GetBoostPosition(*body, 3), (std::array{0 + 4, -14 + 40}));
    EXPECT_EQ(app::GetBoostPosition(*body, 4), (std::array{8 - 3, -14 + 30}));
    EXPECT_EQ(app::GetBoostPosition(*body, 7), (std::array{0, -1}));
}

TEST_F(Catalogue, AFoundShopBodyGoesOnSaleAtTheNextCheck) {
    const Ref<CarData> body = AddBody({.shop = true});
    // Finding the body only marks it as new for tuning; the sale itself waits for UpdateShopSale,
    // so the order of these calls matters.
    body->ChangeState(CarData::STATE_FINDED);
    EXPECT_TRUE(body->tuneNew_);
    EXPECT_FALSE(body->shopSale_);
    body->UpdateShopSale(false);
    EXPECT_TRUE(body->shopSale_);
}

TEST_F(Catalogue, ASpecialLotteryEndsAfterItsDaysOrOnItsLastDay) {
    constexpr int64_t DAY = 86'400'000;
    // The same field holds either a number of days or a last day written as a date. Both cases end
    // together: seven days counted from 15 June, the first included, reach 21 June.
    for (const int days : {7, 2026'06'21}) {
        const Ref<CarData> body = AddBody({.lotteryStart = 2026'06'15, .lotteryDays = days});
        body->NewGame();
        EXPECT_TRUE(body->CheckSpecialLotteryTerm());
        // The clock stands at noon of the first day, so half a day back is its midnight; seven
        // days on, less one millisecond, is the last moment of 21 June.
        EXPECT_EQ(body->GetSpecialLotteryLastTerm(), Clock::NowMillis() - DAY / 2 + 7 * DAY - 1);
    }
}

TEST_F(Catalogue, ABodysStateSurvivesASave) {
    const Ref<CarData> body = AddBody({.flags = CarData::FLAG_INIT_FIND});
    body->NewGame();
    // These are set after NewGame, which would drop the hall of fame record again.
    body->tuneCount_[2] = 3;
    body->highRecord_[3] = 444;
    body->fameRecord_ = Make<CarRecord>(CarRecord::Type::Entry, *AddCar(*body), nullptr);
    const Bytes saved = Written([&](OutputStream& os) { body->Serialize(os); });

    const Ref<CarData> loaded = AddBody({});
    ReadAll(saved, [&](InputStream& in) { loaded->Deserialize(in); });
    // Comparing the bytes of a second save covers whatever Serialize writes, without naming each
    // field.
    EXPECT_TRUE(Written([&](OutputStream& os) { loaded->Serialize(os); }).SameElements(saved));
    EXPECT_EQ(loaded->acquireDate_[0], Clock::NowMillis());
    EXPECT_EQ(loaded->fameRecord_->driver_, -1);

    // A count of tuning kinds beyond the four is a damaged file, refused as such.
    const Bytes damaged = saved.Clone();
    // This relies on the count lying at byte 3; if Serialize wrote something else before it, the
    // test would damage another field.
    damaged[3] = 5;
    EXPECT_THROW(ReadAll(damaged, [&](InputStream& in) { AddBody({})->Deserialize(in); }), IllegalFileException);
}

TEST_F(Catalogue, ANewGameHasNoCarOfTheLastGameInTheHallOfFame) {
    const Ref<CarData> body = AddBody({});
    body->fameRecord_ = Make<CarRecord>(CarRecord::Type::Entry, *AddCar(*body), nullptr);
    body->NewGame();
    EXPECT_FALSE(body->fameRecord_);
}

/// A new game forgets that a model was owned, and a record that dates more grades than a model has still loads.
TEST_F(Catalogue, APartsModelsAcquisitionsBelongToOneGame) {
    const Ref<PartsData> model = AddPartsModel({});
    model->acquired_ = true;
    model->acquireDate_[2] = 1234;
    model->NewGame();
    EXPECT_FALSE(model->acquired_);
    EXPECT_EQ(model->acquireDate_[2], 0);

    constexpr int DATES = PartsData::GRADE_MAX + 3;
    const Bytes saved = Written([](OutputStream& os) {
        // The order and widths must match what Deserialize reads. The one true flag is the
        // ownership that NewGame cleared above.
        StreamUtil::WriteShort(os, PartsData::STATE_FINDED);
        StreamUtil::WriteBoolean(os, false);
        StreamUtil::WriteShort(os, 0);
        StreamUtil::WriteBoolean(os, false);
        StreamUtil::WriteBoolean(os, false);
        StreamUtil::WriteBoolean(os, true);
        StreamUtil::WriteShort(os, DATES);
        for (int grade = 0; grade < DATES; grade++) {
            StreamUtil::WriteLong(os, 1000 + grade);
        }
    });
    ReadAll(saved, [&](InputStream& in) { model->Deserialize(in); });
    EXPECT_TRUE(model->acquired_);
    // Two dates more than the model has grades were written; the array keeps its size and the
    // surplus is dropped.
    ASSERT_EQ(model->acquireDate_.Length(), PartsData::GRADE_MAX + 1);
    EXPECT_EQ(model->acquireDate_[PartsData::GRADE_MAX], 1000 + PartsData::GRADE_MAX);
}

TEST_F(Catalogue, APartsModelWorksOutItsGradesAndShownRowsAtANewGame) {
    const Ref<PartsData> model = AddPartsModel({.performance = "0,0,10,40"});
    // Both results are wiped first, so that only NewGame can have filled them.
    model->gradeMax_ = 0;
    model->displayPerformances_ = Array<int>(0);
    model->NewGame();
    EXPECT_EQ(model->gradeMax_, PartsData::GRADE_MAX);
    EXPECT_EQ(model->displayPerformances_.Length(), 1);
}

// The third number of a row is its value at grade 0 and the fourth that at grade 5. Of two rows of
// the same kind the later one counts, giving 3 and not 13. Levels raise positive rows only: 8
// becomes 14 at level 10, but -10 stays. A kind without a row gives 0.
TEST_F(Catalogue, APartsRowsGrowWithGradeAndLevel) {
    const struct {
        const char* rows;
        int kind, level, grade, expected;
    } cases[] = {
        {"0,0,10,40", PartsData::PERID_SPEED, 1, 0, 10},     {"0,0,10,40", PartsData::PERID_SPEED, 1, 5, 40},
        {"0,0,10,40", PartsData::PERID_SPEED, 10, 0, 32},    {"0,0,8,8", PartsData::PERID_SPEED, 10, 0, 14},
        {"0,0,-10,-10", PartsData::PERID_SPEED, 10, 0, -10}, {"0,0,10,10&0,0,3,3", PartsData::PERID_SPEED, 1, 0, 3},
        {"0,0,10,10", PartsData::PERID_ACCEL, 10, 0, 0},
    };
    for (const auto& [rows, kind, level, grade, expected] : cases) {
        EXPECT_EQ(AddPartsModel({.performance = rows})->GetPerformance(kind, level, grade), expected) << rows;
    }
}

TEST_F(Catalogue, APartsNamePriceAndLimits) {
    EXPECT_EQ(AddPartsModel({.name = "V@"})->GetName(5, -1), "V9");
    const Ref<PartsData> model = AddPartsModel({.weight = 1234, .cost = 2'000'000, .explain = "a<po=cm>mb"});
    EXPECT_EQ(model->GetName(3, 0), "Charming Bolt+3");
    EXPECT_EQ(model->explain_, "a<po=c>mb");
    EXPECT_EQ(model->GetWeight(0), 1200);
    EXPECT_EQ(model->GetPrice(200, 5), 36'500'000);
    EXPECT_EQ(model->GetEvolutionCost(0), 25);
    // Both -1 results mark an end: no grade follows 5, and no level follows 99 until the parts
    // type, which holds the limit, allows more.
    EXPECT_EQ(model->GetEvolutionCost(5), -1);
    EXPECT_EQ(model->GetNextExp(98), 595);
    EXPECT_EQ(model->GetNextExp(99), -1);
    model->GetPartsType()->levelLimit_ = 120;
    EXPECT_EQ(model->GetNextExp(99), 880);
}

TEST_F(Catalogue, EachGradeOfAPartIsOfferedOnce) {
    const Ref<PartsData> model = AddPartsModel({.shop = true});
    model->Find(false);
    model->StartShopSale(false, 2);
    Ref<Parts> offer;
    // False means that nothing was added, yet the offer is still filled in, with the entry already
    // on the list.
    EXPECT_FALSE(model->AddShopSale(2, offer));
    ASSERT_EQ(App().salePartsList_.Size(), 2);
    EXPECT_EQ(offer, App().salePartsList_[1]);
}

}  // namespace
}  // namespace game
