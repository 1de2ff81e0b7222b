/*
 * Checks how a car's values, price, wear, names and levels are worked out, how cars, parts and
 * kits are saved, and what they are worth as material. The fixture builds one body and one car of
 * it, and the tests change their fields directly before asking for a result. Saving is tested by
 * writing to bytes and reading them into a new object. A second fixture adds an upload record,
 * which is read whole or with one byte changed. Tables, warehouse and save values are global, so a
 * test sets those it depends on before the call.
 */
#include "framework/base/exceptions.h"
#include "framework/text/language.h"
#include "framework/text/language_state.h"
#include "game/cars/composition.h"
#include "game/cars/garage.h"
#include "game/cars/window_kit.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/records/drive_data.h"
#include "game/core/records/parts_feature_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/records/team_data.h"
#include "game/core/store.h"
#include "support/game_state.h"

namespace game {
namespace {

class Cars : public test::GameState {
protected:
    const Ref<CarData> body_ = AddBody({.specks = {{CarData::SPECK_DURABILITY, 300},
                                                   {CarData::SPECK_SPEED, 100},
                                                   {CarData::SPECK_GEAR, 3},
                                                   {CarData::SPECK_COST, 4000}}});
    // The car is made from the body, so it has to be declared after it: members are initialised in
    // the order of their declaration.
    const Ref<Car> car_ = AddCar(*body_);

    int Speck(int speckId) const { return car_->GetSpeck(speckId, true, true); }
};

TEST_F(Cars, WhichBonusesCountDependsOnStateAndTeam) {
    // Development aims at 72; level 10 adds 30, the setup 2 and the laboratory 5.
    car_->level_ = 10;
    car_->driveBonus_[CarData::SPECK_SPEED] = 2;
    SaveInt(SAVEI_POWER_LABO_EFFECT) = 5;
    // All four parts give 72 + 30 + 2 + 5 = 109. A car of another team and a sample go without the
    // laboratory's 5, an online car keeps only the setup's 2, and a test car has the bare 72.
    const struct {
        int state, team, speed;
    } cases[] = {
        {Car::STATE_NORMAL, 0, 109}, {Car::STATE_NORMAL, 1, 104}, {Car::STATE_SAMPLE, 0, 104},
        {Car::STATE_ONLINE, -1, 74}, {Car::STATE_TEST, 0, 72},
    };
    for (const auto& [state, team, speed] : cases) {
        car_->state_ = state;
        car_->team_ = team;
        EXPECT_EQ(Speck(CarData::SPECK_SPEED), speed) << state;
    }
}

TEST_F(Cars, PartsAddThenMultiplyAndGearsReplace) {
    car_->SetEquip(0, AddParts(AddPartsModel({.id = 0, .performance = "24,0,50,50&12,0,-200,-200&14,0,-200,-200"})));
    // The first part says nothing about gears, so the body's 3 remain until the second part brings
    // its own number.
    EXPECT_EQ(Speck(CarData::SPECK_GEAR), 3);
    car_->SetEquip(1, AddParts(AddPartsModel({.id = 1, .performance = "0,0,28,28&16,0,5,5", .weight = 250})));
    car_->parts_[0]->feature_ = PartsFeatureData::ID_CHARM;
    car_->parts_[1]->feature_ = PartsFeatureData::ID_CHARM;

    // The second part's 28 is added to 72 first and the first part's 50 percent is applied to the
    // sum, giving 150. The other order would give 72 * 1.5 + 28 = 136.
    EXPECT_EQ(Speck(CarData::SPECK_SPEED), 150);
    // The 5 gears of the part take the place of the body's 3; adding them would give 8.
    EXPECT_EQ(Speck(CarData::SPECK_GEAR), 5);
    // A loss of 200 cannot take a value below its floor, which is 1 here and 0 for the next one.
    EXPECT_EQ(Speck(CarData::SPECK_ONROAD), 1);
    EXPECT_EQ(Speck(CarData::SPECK_WET), 0);
    EXPECT_EQ(Speck(CarData::SPECK_PUBLICITY), 121);
    EXPECT_EQ(Speck(CarData::SPECK_WEIGHT), 200);
    // The parts stay fitted, but for such a car they no longer count, and its speed is 72 again.
    car_->mob_ = true;
    EXPECT_EQ(Speck(CarData::SPECK_SPEED), 72);
}

TEST_F(Cars, SwappingPartsBackAndForthLosesNoDurability) {
    const Ref<Parts> armour = AddParts(AddPartsModel({.performance = "3,0,400,400"}));
    car_->durability_ = 100;
    // This must come before the first swap. The armour raises the maximum from 300 to 700, so 100
    // becomes 100 * 700 / 300 = 233. Scaling 233 back would give 99, so the way back has to start
    // from the durability held at this point.
    car_->BeginEquip();
    car_->SetEquip(3, armour);
    EXPECT_EQ(car_->durability_, 233);
    // A fitted part is not in the warehouse; taking it off puts it back there.
    EXPECT_EQ(Store::GetInstance().GetTotal(), 0);
    car_->SetEquip(3, nullptr);
    EXPECT_EQ(car_->durability_, 100);
    EXPECT_EQ(Store::GetInstance().Search(*armour), 0);
}

// A part used up as a material leaves its car's slot empty, with the car's durability kept within the maximum that
// it has without the part, and is gone from the warehouse.
TEST_F(Cars, AMaterialPartLeavesItsCarWithinItsDurability) {
    // The app and this test must use the same warehouse, or the search at the end would look in
    // another one.
    App().store_ = RefOf(Store::GetInstance());
    const Ref<Parts> armour = AddParts(AddPartsModel({.performance = "3,0,400,400"}));
    car_->SetEquip(3, armour);
    // Filled up with the armour on, the car stands above the maximum it has without it, so the
    // durability must be cut when the part goes.
    car_->durability_ = car_->GetDurabilityMax();
    car_windows::Consume(DataPack(armour));
    EXPECT_EQ(car_->parts_[3], nullptr);
    EXPECT_LE(car_->durability_, car_->GetDurabilityMax());
    EXPECT_EQ(Store::GetInstance().Search(*armour), -1);
}

TEST_F(Cars, DearerCarsSellForASmallerShare) {
    const struct {
        // The share falls from 60 to 55 percent at a cost of 4000, and prices are cut to tens:
        // 3999 gives 2399 and so 2390. At 8999 it is 35 percent. A cheap car still brings 100, and
        // one in development brings nothing. For the last row, 100 million times 30 would overflow
        // an int.
        int cost, state, price;
    } cases[] = {
        {3999, Car::STATE_NORMAL, 2390},
        {4000, Car::STATE_NORMAL, 2200},
        {8999, Car::STATE_NORMAL, 3140},
        {9000, Car::STATE_DESTROY, 900},
        {10, Car::STATE_NORMAL, 100},
        {4000, Car::STATE_DEVELOP, 0},
        {100'000'000, Car::STATE_NORMAL, 30'000'000},
    };
    for (const auto& [cost, state, price] : cases) {
        car_->speck_[CarData::SPECK_COST] = cost;
        car_->state_ = state;
        EXPECT_EQ(car_->GetSalePrice(), price) << cost;
    }
}

TEST_F(Cars, RepairCarriesFractionsOver) {
    car_->durability_ = 298;
    // 298.75 shows as 298 and the 0.75 is kept. The next call makes it 1.5, of which one whole
    // point is added.
    car_->Repair(0.75f, false);
    EXPECT_EQ(car_->durability_, 298);
    car_->Repair(0.75f, false);
    EXPECT_EQ(car_->durability_, 299);
    // The amount is far beyond the range of an int, so it has to be limited before it is
    // converted. At the maximum the kept fraction is dropped as well.
    car_->Repair(1e12f, false);
    EXPECT_EQ(car_->durability_, 300);
    EXPECT_EQ(car_->repair_, 0.0f);
}

TEST_F(Cars, ExperienceStopsAtTheLevelLimit) {
    // The first level up takes 20 and the second 30, so two levels are gained and 7 points remain.
    // At the limit the surplus is lost and the rest is 0.
    EXPECT_EQ(car_->GetLevelUpInfo(20 + 30 + 7), (std::array{2, 7}));
    EXPECT_EQ(car_->GetLevelUpInfo(10'000'000), (std::array{98, 0}));
}

TEST_F(Cars, NamesKeepTheirSerialAndGainTheirNumeral) {
    EXPECT_EQ(Car::GetSimpleName("CometMR12"), "Comet");
    // A drive's name is cut off only behind the rest of the name, so one at the front stays.
    EXPECT_EQ(Car::GetSimpleName("MR Comet"), "MR Comet");
    EXPECT_TRUE(Car::ChangeDriveName("CometMR12", "FF").EndsWith("FF12"));
    // The numeral is raised where it stands, and the text before it and the drive and serial after
    // it are kept. Lightning does not contain the body's name and is left as it is.
    EXPECT_EQ(Car::GetEvolutionName(*body_, "My CometⅡFF1", 2), "My CometⅢFF1");
    EXPECT_EQ(Car::GetEvolutionName(*body_, "Lightning", 2), "Lightning");
}

// The drive table of another language names its drives otherwise; names read after the change know them.
TEST_F(Cars, NamesFollowANewDriveTable) {
    // The name is read once with the old table first, so that anything remembered from it would
    // show up after the change.
    ASSERT_EQ(Car::GetSimpleName("CometMR12"), "Comet");
    const Ref<DriveData> renamed = Make<DriveData>(*App().driveData_[1]);
    renamed->name_ = "4WD";
    App().driveData_ = {App().driveData_[0], renamed};
    EXPECT_EQ(Car::GetSimpleName("Comet4WD12"), "Comet");
    EXPECT_EQ(Car::ChangeDriveName("Comet4WD12", "FF"), "CometFF12");
}

TEST_F(Cars, AKitInEnglishIsNamedAfterTheBodyWithoutTheSpaceBeforeTheDrive) {
    Language::GetState().priorityLanguage_ = Language::ENGLISH;
    // A failed ASSERT leaves the test at once, so the language is put back by a scope guard rather
    // than by a last line.
    const Finally japaneseAgain([] { Language::GetState().priorityLanguage_ = Language::NO_LANGUAGE; });
    car_->name_ = Car::ChangeDriveName("CometMR12", "MR");
    ASSERT_EQ(car_->name_, "Comet MR12");
    CarKit kit(*car_);
    EXPECT_EQ(kit.GetName(false), "Comet");
    kit.name_ = "Comet ";  // as a kit made from an English car was kept before
    EXPECT_EQ(kit.GetName(false), "Comet");
}

// A new kit of a body of rank 10 or more shows the lottery box at once, as it does once it has been saved and read.
TEST_F(Cars, ANewKitOfATopRankBodyIsMarkedAsOnceReadBack) {
    App().teamData_ = {Make<TeamData>(0)};
    for (const int rank : {9, 10}) {
        // The rank must be set before the kit is made, since the mark is set at construction. 9
        // and 10 lie on either side of the limit.
        body_->rank_ = rank;
        const CarKit fresh(body_);
        const Bytes saved = Written([&](OutputStream& os) { fresh.Serialize(os); });
        CarKit loaded;
        ReadAll(saved, [&](InputStream& in) { loaded.Deserialize(in); });
        EXPECT_EQ(fresh.isLots_, rank >= 10) << rank;
        EXPECT_EQ(fresh.GetBox(), loaded.GetBox()) << rank;
    }
}

TEST_F(Cars, ACarInDevelopmentSurvivesASave) {
    car_->devKit_ = Make<CarKit>(*car_);
    car_->devKit_->realName_ = "CometFF1";
    car_->parts_[11] = Make<Parts>(AddPartsModel({.id = 2}), nullptr);
    car_->lock_ = true;
    car_->state_ = Car::STATE_DEVELOP;
    const Bytes saved = Written([&](OutputStream& os) { car_->Serialize(os); });

    Car loaded;
    ReadAll(saved, [&](InputStream& in) { loaded.Deserialize(in); });
    // Saving the loaded car again and comparing the bytes covers all saved fields at once, also
    // those that are not checked by name below.
    EXPECT_TRUE(Written([&](OutputStream& os) { loaded.Serialize(os); }).SameElements(saved));
    EXPECT_EQ(loaded.parts_[11]->modelId_, 2);
    EXPECT_EQ(loaded.devKit_->realName_, "CometFF1");
}

TEST_F(Cars, ASaveThatNamesAnUnknownBodyOrDriveIsDamaged) {
    // Each pair aims at one index: 7 is no body in the table, and drive 5 is unknown while body 0
    // is valid.
    for (const auto& [body, drive] : {std::pair{7, -1}, {0, 5}}) {
        car_->base_ = body;
        car_->drive_ = drive;
        const Bytes saved = Written([&](OutputStream& os) { car_->Serialize(os); });
        EXPECT_THROW(ReadAll(saved, [](InputStream& in) { Car().Deserialize(in); }), quorvel::IllegalFileException)
            << body;
    }
}

TEST_F(Cars, OlderSavesHoldShorterParts) {
    AddPartsModel({});  // The zeros of the records name model 0.
    for (const auto& [version, length] : {std::pair{8, 115}, {9, 127}, {10, 128}}) {
        // The length of a part depends on the version in the save values, so this has to be set
        // before the part is read.
        SaveInt(SAVEI_SAVEDATA_VERSION) = version;
        ReadAll(Bytes(length), [](InputStream& in) { Parts().Deserialize(in); });
    }
}

TEST_F(Cars, ASavedPartThatNamesNoModelOrFeatureIsRefused) {
    const Ref<Parts> parts = Make<Parts>(AddPartsModel({}), nullptr);
    // Writes the part as it stands at the call and expects reading to fail with the given words,
    // so that a failure for another reason does not pass.
    const auto refused = [&parts](const char* message) {
        const Bytes saved = Written([&](OutputStream& os) { parts->Serialize(os); });
        try {
            ReadAll(saved, [](InputStream& in) { Parts().Deserialize(in); });
            ADD_FAILURE() << message;
        } catch (const Exception& error) {
            EXPECT_TRUE(error.Message().Contains(message)) << error.Message();
        }
    };
    // The length is the first index past the end, the smallest value that names no model.
    parts->modelId_ = App().partsData_.Length();
    refused("parts model");
    // The model is made valid again, or the reading would already stop there and not reach the
    // feature.
    parts->modelId_ = 0;
    parts->feature_ = App().partsFeatureData_.Length();
    refused("parts feature");
}

class Uploads : public Cars {
protected:
    Uploads() {
        car_->level_ = 40;
        car_->grade_ = 2;
        car_->parts_[0] = Make<Parts>(AddPartsModel({}), nullptr);
        car_->parts_[0]->level_ = 200;
        // The record is written last, after the car has its level, grade and part. Later changes
        // to the car do not reach it.
        upload_ = Written([&](OutputStream& os) { car_->SerializeUpload(os); });
    }

    Bytes upload_;
};

TEST_F(Uploads, AnotherPlayerRacesTheSameCar) {
    Car rival;
    ReadAll(upload_, [&](InputStream& in) { rival.DeserializeUpload(in); });
    rival.state_ = Car::STATE_ONLINE;
    for (int speckId = 0; speckId < CarData::SPECK_END; speckId++) {
        EXPECT_EQ(rival.GetSpeck(speckId, false, true), car_->GetSpeck(speckId, false, false)) << speckId;
    }
    // 200 does not fit a signed byte and would come back as -56 if the sign were kept.
    EXPECT_EQ(rival.parts_[0]->level_, 200);
}

TEST_F(Uploads, ARecordWithoutANameKeepsTheBodysName) {
    car_->name_ = nullptr;
    const Bytes nameless = Written([&](OutputStream& os) { car_->SerializeUpload(os); });
    Car rival;
    ReadAll(nameless, [&](InputStream& in) { rival.DeserializeUpload(in); });
    EXPECT_EQ(rival.name_, body_->name_);
}

TEST_F(Uploads, AValueThatNamesNothingIsRefused) {
    // Fields before the specs are counted from the start and later ones from the end. The last
    // four bytes run from the colour to the grade, before them stand four bytes for each spec, and
    // before those the count.
    const int end = upload_.Length();
    const struct {
        const char* message;
        int offset, value;
    } cases[] = {
        {"ｺｰﾄﾞ", 2, 1},         {"invalid body", 3, 0x80},   {"unknown body", 4, 1},
        {"drive", 5, 2},        {"slot count", 15, 13},      {"parts model", 20, 1},
        {"parts grade", 21, 6}, {"parts feature", 23, 0xFE}, {"spec count", end - 4 - 4 * CarData::SPECK_END - 1, 29},
        {"colour", end - 4, 9}, {"grade", end - 1, 4},
    };
    for (const auto& [message, offset, value] : cases) {
        // Each case starts from an intact copy, so one wrong byte is the sole cause of its error.
        const Bytes forged = upload_.Clone();
        forged[offset] = static_cast<uint8_t>(value);
        try {
            ReadAll(forged, [](InputStream& in) { Car().DeserializeUpload(in); });
            ADD_FAILURE() << message;
        } catch (const Exception& error) {
            EXPECT_TRUE(error.Message().Contains(message)) << error.Message();
        }
    }
}

TEST_F(Cars, AKitKeepsWearAndShowsItsEvolution) {
    car_->name_ = "CometFF3";
    car_->durability_ = 150;
    car_->level_ = 45;
    const Ref<CarKit> kit = Make<CarKit>(*car_);
    EXPECT_EQ(kit->GetCar()->durability_, 150);

    // The pack refers to the same kit, so the evolution shows in it afterwards. The name loses its
    // drive and serial and gains the numeral, the level falls by 5 and the maximum rises from 300
    // to 350.
    app::ApplyEvolution(DataPack(kit));
    EXPECT_EQ(kit->name_, "CometⅡ");
    EXPECT_EQ(kit->GetCar()->level_, 40);
    EXPECT_EQ(kit->GetCar()->GetDurabilityMax(), 350);
}

TEST_F(Cars, OnlyFreeTwinsAreEvolutionMaterial) {
    const Ref<Car> twin = AddCar(*body_);
    AddCar(*body_)->lock_ = true;
    AddCar(*body_)->grade_ = 1;
    AddCar(*body_)->state_ = Car::STATE_ANALYSIS;
    // Of the four other cars of this body one is locked, one has another grade and one is being
    // analysed. The car itself does not count either, which leaves the twin.
    ASSERT_EQ(car_->GetEvolutionCars().Size(), 1);
    EXPECT_TRUE(car_->GetEvolutionCars()[0]->Holds(*twin));

    const Ref<PartsData> model = AddPartsModel({});
    const Ref<Parts> parts = AddParts(model);
    AddParts(model)->lock_ = true;
    // A part fitted to a free car counts as material. It is the one found below, as the other
    // spare is locked, and it drops out once its car is in development.
    twin->parts_[0] = Make<Parts>(model, nullptr);
    EXPECT_EQ(parts->GetEvolutionParts().Size(), 1);
    twin->state_ = Car::STATE_DEVELOP;
    EXPECT_EQ(parts->GetEvolutionParts().Size(), 0);
}

TEST_F(Cars, AKitHalvesThePriceOfDevelopment) {
    EXPECT_EQ(app::GetDevelopCarCost(DataPack(body_), -1), 4000);
    // The kit halves the body's 4000, and the second argument 1 adds 500, where -1 above adds
    // nothing.
    EXPECT_EQ(app::GetDevelopCarCost(DataPack(Make<CarKit>(*car_)), 1), 2000 + 500);
}

TEST_F(Cars, CompositionRewardsTheSameTypeAndRefundsLevels) {
    const Ref<Parts> tire = AddParts(AddPartsModel({.id = 0, .type = PartsTypeData::ID_TIRE, .value = 1}));
    const Ref<Parts> engine = AddParts(AddPartsModel({.id = 1, .type = PartsTypeData::ID_ENGINE}));
    // The material is a copy of the tire, so raising its level later leaves the target tire
    // unchanged.
    const Ref<DataPack> material = Make<DataPack>(Make<Parts>(*tire));
    EXPECT_EQ(app::GetComposeExp(nullptr, engine, material), 100);
    EXPECT_EQ(app::GetComposeExp(nullptr, tire, material), 200);

    // Levels 1 to 5 took 15, 20, 25, 30 and 35, of which 78 come back.
    material->Get<Parts>()->level_ = 6;
    SaveInt(SAVEI_SPONSOR_COMPOSE) = 10;
    // The base of 100 and the 78 returned make 178. The sponsor's 10 percent raise this to 195.8,
    // and the fraction is cut.
    EXPECT_EQ(app::GetComposeExp(nullptr, engine, material), 195);
}

TEST_F(Cars, CompositionCostsMoreForAHigherTarget) {
    const Ref<Parts> parts = AddParts(AddPartsModel({.value = 3}));
    const Ref<DataPack> spare = Make<DataPack>(Make<Parts>(*parts));
    parts->level_ = 11;
    car_->level_ = 11;
    EXPECT_EQ(app::GetComposeCost(nullptr, parts, spare), 1000);
    EXPECT_EQ(app::GetComposeCost(car_, nullptr, Make<DataPack>(AddCar(*AddBody({.id = 1, .value = 5})))), 1800);
    // A part is no material for a car and gives the token cost of 1, while no material at all
    // costs 0.
    EXPECT_EQ(app::GetComposeCost(car_, nullptr, spare), 1);
    EXPECT_EQ(app::GetComposeCost(car_, nullptr, nullptr), 0);
}

}  // namespace
}  // namespace game
