// A person's records, growth and condition, and the rules over all people.
#include <gmock/gmock.h>

#include "framework/base/byte_array_input_stream.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/game_flags.h"
#include "game/core/records/item_data.h"
#include "game/core/records/training_data.h"
#include "staff_fixture.h"

namespace game {
namespace {

using testing::ElementsAre;

// Checks how a person is built from a table line, saved and loaded, trained, rested, given gifts
// and put up for hire. The tests make people with the fixture's helpers, set the fields that
// matter by hand, call one rule and compare what it leaves in the person or in App(). Tables, save
// values and the clock are shared by the code under test, so a test replaces the tables it depends
// on and moves time with Clock::Advance. Saving is checked by a round trip into a second person
// parsed with the same id and flag.
class People : public StaffTest {
protected:
    // The copy starts from a table line with statuses of 20, so progress found in it afterwards
    // came from the saved data and not from the parse.
    static Ref<Character> Reloaded(Character& person) {
        const Ref<Character> copy = ParsePerson(person.id_, static_cast<int>(person.flag_), "20,20,20,20,20,20");
        Reload(person, *copy);
        return copy;
    }

    // Picks by the isOffer_ mark, so two results taken at different times can be compared to see
    // whether the offers changed.
    static Table<Character> Offers() {
        return app::SelectRecords(App().characters_, [](const Character& person) { return person.isOffer_; });
    }
};

TEST_F(People, ATableLineFillsInItsOpenCellsAndAContractCostsRoundedMoney) {
    const Ref<Character> kim = ParsePerson(25, 0, "");
    EXPECT_THAT(kim->body_, ElementsAre(7, 2));
    EXPECT_EQ(kim->layoffComment_, "ふふふ、わたしを切れるかな…");
    EXPECT_EQ(kim->GetContractCost(), 12'000);
    EXPECT_EQ(kim->GetReContractCost(), 6'000);
    // A person who brings money brings it to the yen.
    kim->firstCost_ = -5'000;
    EXPECT_EQ(kim->GetContractCost(), -5'000);
    // Renewal is half the contract cost, and the halving keeps the sign: 12,000 gives 6,000 and
    // -5,000 gives -2,500.
    EXPECT_EQ(kim->GetReContractCost(), -2'500);
}

TEST_F(People, AShortRowOfStatusesStartsTheRestAtZero) {
    // Only two of the six cells are given, so NewGame must still leave a full row: 20, 30 and four
    // zeros.
    const Ref<Character> kim = ParsePerson(25, 0, "20,30");
    kim->NewGame();
    EXPECT_THAT(kim->status_, ElementsAre(20, 30, 0, 0, 0, 0));
}

TEST_F(People, AMechanicIsOfferedOnlyOnceTheTeamTakesMechanics) {
    Character& mechanic = AddPerson(MECHANIC);
    mechanic.ChangeState(Character::STATE_FINDED);
    mechanic.AddOfferList();
    EXPECT_FALSE(mechanic.CheckOfferList());
    // AddOfferList is not called again after the flag goes on, so CheckOfferList has to look at
    // the flag each time it is asked.
    app::On(app::FLAG_MECHANIC);
    EXPECT_TRUE(mechanic.CheckOfferList());
    Crew().Emproy(mechanic);
    EXPECT_FALSE(mechanic.CheckOfferList());
}

TEST_F(People, ASaveKeepsTheTeamsOwnPeopleButNotTheProgressOfRivals) {
    Character& driver = Hire(DRIVER);
    driver.LevelUp();
    driver.auraLevel_ = Character::AURA_GOLD;
    driver.skillLevels_[9] = 3;
    // Circuit learning comes back no higher than 127: 5 and 127 survive the round trip as they
    // are, and 300 returns as 127.
    driver.circuitLearning_ = {5, 127, 300};
    driver.AddRaceRecord(3, 2, 1);
    driver.AddRaceRecord(3, 2, 1);
    // The last argument is 0 here, and this call leaves no entry. The two calls before it share
    // the key 30,201, made of 3, 2 and 1 as 3 * 10,000 + 2 * 100 + 1, with a count of 2.
    driver.AddRaceRecord(3, 2, 0);
    const Ref<Character> loaded = Reloaded(driver);
    EXPECT_TRUE(loaded->IsInPlayerTeam());
    EXPECT_EQ(loaded->level_, 2);
    EXPECT_EQ(loaded->auraLevel_, Character::AURA_GOLD);
    EXPECT_EQ(loaded->skillLevels_[9], 3);
    EXPECT_THAT(loaded->circuitLearning_, ElementsAre(5, 127, 127));
    EXPECT_THAT(loaded->raceRecord_.List(), ElementsAre(ElementsAre(30'201, 2)));

    // The same person with level 2 now belongs to a rival, so the copy keeps the level 1 it was
    // parsed with.
    driver.team_ = App().teamData_[RIVAL_TEAM];
    EXPECT_EQ(Reloaded(driver)->level_, 1);

    // A skill that the table no longer has is passed over, and the rest still load.
    driver.skillLevels_ = Util::ArrayExpand(driver.skillLevels_, 200, -1);
    // The times are grown along with the levels, so that skill 199 has an entry in both arrays.
    driver.lastPutSkillTime_ = Array<int64_t>(200);
    driver.skillLevels_[199] = 1;
    const Ref<Character> copy = ParsePerson(driver.id_, static_cast<int>(driver.flag_), "20,20,20,20,20,20");
    ReadAll(Written([&](OutputStream& os) { driver.Serialize(os); }), [&](InputStream& in) { copy->Deserialize(in); });
    EXPECT_EQ(copy->skillLevels_[9], 3);
}

TEST_F(People, ALoadThatNeverFinishedLeavesNoTeamToTheNext) {
    Character& hired = Hire(DRIVER);
    // This load is left at the bare Deserialize. The team it read must not linger where the next
    // load would pick it up, so the teamless mechanic loaded next must report -1.
    ReadAll(Written([&](OutputStream& os) { hired.Serialize(os); }), [&](InputStream& in) { hired.Deserialize(in); });
    EXPECT_EQ(Reloaded(AddPerson(MECHANIC))->GetTeamId(), -1);
}

TEST_F(People, MeetingSomebodyNewToTheTableGrowsTheSystemRecord) {
    // The record starts one byte long. Meeting person 3 needs index 3, so it grows to four bytes,
    // with the old 1 kept and the gap filled with zeros.
    App().sysSave_->bins[SYSSAVEB_CHARAS] = Bytes{1};
    ParsePerson(3, Character::FLAG_INIT_FIND, "")->NewGame();
    EXPECT_THAT(App().sysSave_->bins[SYSSAVEB_CHARAS], ElementsAre(1, 0, 0, 1));
}

TEST_F(People, AnUploadIsNotTrustedAndItsDriverCanBeSaved) {
    Character& sender = AddPerson(DRIVER, 77);
    sender.tension_ = 99;
    // The levels are widened past the skill table, with -1 in the added entries, so the upload
    // carries a skill id the reader does not know.
    sender.skillLevels_ = Util::ArrayExpand(sender.skillLevels_, 200, -1);
    sender.skillLevels_[4] = 2;
    sender.skillLevels_[199] = 1;
    const Bytes upload = Written([&](OutputStream& os) { sender.SerializeUpload(os); });

    const Ref<Character> visitor = Make<Character>();
    ReadAll(upload, [&](InputStream& in) { visitor->DeserializeUpload(in); });
    // A tension of 99 is out of range and is brought down to the highest one when the upload is
    // read.
    EXPECT_EQ(visitor->tension_, Character::TENSION_VERY_GOOD);
    EXPECT_EQ(visitor->skillLevels_[4], 2);
    app::AddCharacter(visitor, true);
    // The visitor gets the next free index as its id, and saving works by that id, so it has to be
    // added before Reload.
    EXPECT_EQ(visitor->id_, 500);
    Character loaded(visitor->id_);
    Reload(*visitor, loaded);
    EXPECT_EQ(loaded.GetDrivePower(), 77);

    // A person marked for recycling gives up the place to the next one added, so the table stays
    // at 501 instead of growing to 502.
    visitor->type_ = Character::TYPE_RECYCLE;
    app::AddCharacter(Make<Character>(), true);
    EXPECT_EQ(App().characters_.Length(), 501);

    // The const covers the array handle and not its bytes, so one byte can be changed here. The
    // changed upload must be refused with an exception.
    upload[2] = 1;
    ByteArrayInputStream otherCode(upload);
    EXPECT_THROW(Character().DeserializeUpload(otherCode), Exception);
}

TEST_F(People, SkillsRaiseStatusesAndCombineByTheirKind) {
    Character& person = AddPerson(DRIVER, 100);
    DefineSkill(1, SkillScript::Tec, "10,50");
    for (const auto& [level, status] : {std::pair{0, 100}, {1, 132}, {2, 162}}) {
        person.skillLevels_[1] = level;
        EXPECT_EQ(person.GetStatus(Character::STATUS_TEC), status);
    }
    // Training skills multiply, 1.2 * 1.1 = 1.32, which gives 32. Design skills simply add, 20 +
    // 10 = 30.
    for (const auto& [kind, sum] : {std::pair{SkillScript::Training, 32}, {SkillScript::Design, 30}}) {
        DefineSkill(2, kind, "20,20");
        DefineSkill(3, kind, "10,10");
        person.skillLevels_[2] = person.skillLevels_[3] = 1;
        EXPECT_EQ(person.GetSkillValue(kind, false), sum);
    }
    EXPECT_THAT(person.GetSkillSlots(), ElementsAre(1, 2));
    for (const auto& [level, cost] : {std::pair{1, 30}, {4, 190}, {6, -1}}) {
        EXPECT_EQ(App().skillData_[1]->GetLevelupData(person, level), cost);
    }
    EXPECT_EQ(AddPerson(DRIVER, 150).GetExpInt(10), 28);
}

TEST_F(People, ASkillThatTheDeveloperSwitchesOnCountsForTheTeamsOwnPeople) {
    Character& driver = Hire(DRIVER);
    SkillData& ratio = DefineSkill(1, SkillScript::Training, "10,50", SkillData::FLAG_RATIO);
    SkillData& plain = DefineSkill(2, SkillScript::Design, "10,50");
    ratio.debug_ = plain.debug_ = true;
    struct Case {
        const SkillData& skill;
        int level;
        int value;
    };
    // A ratio gains a hundred on top of what it has; a plain skill counts at its top level while it is not learned.
    for (const Case& c : {Case{ratio, 0, 100}, {ratio, 1, 110}, {plain, 0, 50}, {plain, 2, 20}}) {
        driver.skillLevels_[c.skill.id_] = c.level;
        EXPECT_EQ(driver.GetSkillValue(c.skill, false), c.value) << c.skill.id_ << " at " << c.level;
    }
    // The switch does nothing for a person outside the team, whose unlearned skill stays at 0.
    EXPECT_EQ(AddPerson(DRIVER).GetSkillValue(ratio, false), 0);
}

TEST_F(People, OpenStatusesAreMadeUpAndGivenOnesStay) {
    constexpr int COUNT = 200;
    std::array<int, 2> sums{};
    for (int index = 0; index < COUNT; index++) {
        const Ref<Character> person = ParsePerson(index, index % 2 ? DRIVER : MECHANIC, "0,0,0,0,0,0");
        person->ResetInitialStatus(index, COUNT);
        EXPECT_THAT(person->statusInit_, testing::Each(testing::AllOf(testing::Ge(5), testing::Le(189))));
        EXPECT_THAT(person->firstSkills_.Length(), testing::AnyOf(1, 2));
        // Integer division sorts the people into halves: indexes 0 to 99 go to sum 0 and 100 to
        // 199 to sum 1. The later half must come out more than one and a half times as strong.
        At(sums, 2 * index / COUNT) += Util::Sum(person->statusInit_);
    }
    EXPECT_GT(sums[1], sums[0] * 3 / 2);

    const Ref<Character> given = ParsePerson(0, DRIVER, "80,40,0,0,0,0");
    given->ResetInitialStatus(0, 1);
    // Once the row gives some statuses, its zeros count as given too and are not made up.
    EXPECT_THAT(given->statusInit_, ElementsAre(80, 40, 0, 0, 0, 0));
}

// A table row may give fewer statuses than a person has, and no skill may suit the person's trade.
TEST_F(People, AShortRowIsFilledUpAndNoFirstSkillIsMadeUpWhereNoneSuits) {
    // With no skills to choose from, ResetInitialStatus must leave the first skills empty and
    // still fill the statuses up to STATUS_END.
    App().skillData_ = Table<SkillData>(0);
    for (const char* statuses : {"80,40,0", "9,9", ""}) {
        const Ref<Character> person = ParsePerson(0, DRIVER, statuses);
        person->ResetInitialStatus(0, 1);
        EXPECT_EQ(person->statusInit_.Length(), Character::STATUS_END) << statuses;
        EXPECT_EQ(person->firstSkills_.Length(), 0) << statuses;
    }
    // Nor need there be an ability for the trade to start with.
    App().driverAbilities_ = Table<SkillData>(0);
    const Ref<Character> person = ParsePerson(0, DRIVER, "80,40,30,20,10,10");
    person->type_ = Character::TYPE_NORMAL;
    person->NewGame();
    EXPECT_THAT(person->status_, ElementsAre(80, 40, 30, 20, 10, 10));
}

TEST_F(People, GrowthHalvesTwiceAfterThePrime) {
    Character& person = AddPerson(DRIVER);
    // Equal ends take the chance out of the range, so the growth seen below depends on the level
    // alone.
    person.lvupStatusRange_.Fill({8, 8});
    for (const auto& [level, low, high] : {std::tuple{15, 8, 8}, {16, 4, 5}, {30, 4, 5}, {31, 2, 3}}) {
        // LevelUp raises the level first, so the person starts one below the level being tested.
        // Growth falls from 8 to 4 or 5 at level 16, and to 2 or 3 at level 31.
        person.level_ = level - 1;
        person.status_.Fill(0);
        person.LevelUp();
        EXPECT_THAT(person.status_, testing::Each(testing::AnyOf(low, high))) << level;
    }
}

TEST_F(People, EnergyReturnsByWholeMinutes) {
    struct Case {
        int energy;
        int64_t ago;
        int energyAfter;
        int64_t agoAfter;
    };
    Character& person = AddPerson(DRIVER);
    // 150,000 ms is two and a half minutes: two points are gained and 30,000 ms stay credited. At
    // the maximum of 24 the spare time is dropped. A heal time in the future gains nothing and is
    // set back to now.
    for (const Case& c : {Case{20, 150'000, 22, 30'000}, {23, 10 * MINUTE, 24, 0}, {5, -HOUR, 5, 0}}) {
        person.energy_ = c.energy;
        person.energyHealTime_ = app::GetTimeMillis() - c.ago;
        person.UpdateEnergy();
        EXPECT_EQ(person.energy_, c.energyAfter);
        EXPECT_EQ(app::GetTimeMillis() - person.energyHealTime_, c.agoAfter);
    }
    for (const auto& [level, max] : {std::pair{53, 49}, {150, 73}}) {
        person.level_ = level;
        EXPECT_EQ(person.GetEnergyMax(), max);
    }
}

TEST_F(People, ABoostClimbsForAnHourAndThenLeavesNothingBehind) {
    Character& person = AddPerson(DRIVER);
    person.tensionR_ = 270.0f;
    person.AddTensionRevise(3);
    for (const int boost : {1, 2, 3, 0}) {
        // A turn of zero leaves the wave where it is and only works the tension out again, so the
        // change seen comes from the boost. It is 1, 2 and 3 at 0, 20 and 40 minutes, and gone at
        // 60.
        person.AddTensionR(0.0f);
        EXPECT_EQ(person.tension_, Character::TENSION_BAD + boost);
        Clock::Advance(20 * MINUTE);
    }
    person.AddTensionRevise(1);
    // The new boost stands at 1 and not 4, so the spent 3 was really cleared.
    EXPECT_EQ(person.tensionReviseValue_, 1);
}

TEST_F(People, TensionRisesFromAnyPointOfTheWave) {
    Character& person = AddPerson(DRIVER);
    for (int angle = 0; angle < 360; angle++) {
        person.tensionR_ = static_cast<float>(angle);
        const int before = Character::GetTension(person.tensionR_);
        person.TensionUp(1);
        EXPECT_EQ(person.tension_, std::min(before + 1, Character::TENSION_VERY_GOOD)) << angle;
    }
}

TEST_F(People, FansGrowHarderToPlease) {
    Character& fan = AddPerson(Character::FLAG_AUDIENCE);
    // The gauge rises with the gifts received and then levels off: 140 and 900 gifts both give
    // 142.
    for (const auto& [gifts, gauge] : {std::pair{0, 20}, {2, 30}, {20, 85}, {140, 142}, {900, 142}}) {
        fan.totalGift_ = gifts;
        EXPECT_EQ(fan.GetFanGaugeMax(), gauge);
    }
    fan.fans_ = fan.GetFansMax() - 1;
    EXPECT_EQ(fan.FanUp(), 1);
}

TEST_F(People, TheFirstGiftIsTheFirstRowsAndARowWithoutAnItemIsPassedOver) {
    App().itemData_ = Table<ItemData>(10);
    for (int id = 0; id < 10; id++) {
        App().itemData_[id] = Make<ItemData>(id);
    }
    Character& fan = AddPerson(Character::FLAG_AUDIENCE);
    // Fans needed, item, weight, count.
    fan.audienceGift_ = {Array<int>{500, 3, 0, 2}, Array<int>{-1, 7, 1, 1}};
    Ref<DataPack> gift = fan.RandomGift();
    ASSERT_TRUE(gift);
    EXPECT_TRUE(gift->Holds(*App().itemData_[3])) << "row 0 is given before its fans are reached";
    EXPECT_EQ(gift->opt_[0], 2);
    EXPECT_EQ(fan.giftCount_[0], 0);

    // An item of -1 marks a row without an item, so the choice moves on to row 1 and its item 7.
    fan.audienceGift_ = {Array<int>{-1, -1, 0, 0}, Array<int>{-1, 7, 1, 1}};
    gift = fan.RandomGift();
    ASSERT_TRUE(gift);
    EXPECT_TRUE(gift->Holds(*App().itemData_[7]));
}

TEST_F(People, TheOfferListKeepsTheTradesInBalanceAndTurnsOverByTheHour) {
    Hire(DRIVER);
    for (int count = 0; count < 30; count++) {
        // The pool leans heavily to drivers, 22 to 8, yet two or three of the four or five offers
        // must be mechanics.
        AddPerson(count < 22 ? DRIVER : MECHANIC);
    }
    // This is a reference into the save, so later checks of it see what UpdateOfferList writes.
    int64_t& last = SaveLong(SAVEL_LAST_OFFER_TIME) = 0;
    const int64_t noon = app::GetTimeMillis();
    Clock::Advance(3 * HOUR + 20 * MINUTE);
    app::UpdateOfferList(0);
    EXPECT_EQ(last, noon);
    // Catching up takes two calls: the first goes from 0 to noon, the second adds the three whole
    // hours. The 20 minutes left over count toward the next turnover.
    app::UpdateOfferList(0);
    EXPECT_EQ(last, noon + 3 * HOUR);

    const Table<Character> offers = Offers();
    EXPECT_THAT(offers.Length(), testing::AnyOf(4, 5));
    EXPECT_THAT(std::ranges::count_if(offers, &Character::IsMechanic), testing::AnyOf(2, 3));
    EXPECT_FALSE(Crew().GetDriver()->isOffer_);
    // 20 and 39 minutes make 59, so the offers must stay. One more minute completes the hour and
    // changes them.
    Clock::Advance(39 * MINUTE);
    app::UpdateOfferList(0);
    EXPECT_TRUE(Offers().SameElements(offers));
    Clock::Advance(MINUTE);
    app::UpdateOfferList(0);
    EXPECT_FALSE(Offers().SameElements(offers));

    // The clock now stands before the last offer time, which is answered by setting that time back
    // to 0.
    Clock::Advance(-2 * HOUR);
    app::UpdateOfferList(0);
    EXPECT_EQ(last, 0);
}

TEST_F(People, ASkillFiresOnlyWhenNeededAndOneAtATimeForTheDriver) {
    for (const int id : {SkillData::ID_HEAL, SkillData::ID_HEAPUP}) {
        DefineSkill(id, SkillScript::None, "100,100", SkillData::FLAG_TO_DRIVER);
    }
    Character& driver = Hire(DRIVER);
    Character& healer = Hire(MECHANIC);
    healer.skillLevels_[SkillData::ID_HEAL] = 1;
    Hire(MECHANIC).skillLevels_[SkillData::ID_HEAPUP] = 1;
    const auto fire = [](int id) { return app::SetPutSkillTrigger(App().groups_[0], {id}).Get(); };

    EXPECT_EQ(fire(SkillData::ID_HEAL), nullptr);
    // One missing point of energy is enough for the heal to be needed; at full energy it did not
    // fire.
    driver.energy_--;
    EXPECT_EQ(fire(SkillData::ID_HEAL), &healer);
    EXPECT_EQ(healer.reservePutSKillId_, SkillData::ID_HEAL);
    // The healer still holds a reserved skill for the driver, which blocks the other mechanic's
    // skill until the reservation is cleared.
    EXPECT_EQ(fire(SkillData::ID_HEAPUP), nullptr);
    healer.reservePutSKillId_ = -1;
    EXPECT_NE(fire(SkillData::ID_HEAPUP), nullptr);
}

TEST_F(People, TrainingTiresTowardItsLimitWhichAnAuraRaises) {
    TrainingData training(0, TableLine(0, "Run", 0, "8,100&8,100&8,100&8,0&0,0&0,0", 0, 100, 5, 0, "", "", "", 0));
    Character& person = AddPerson(DRIVER);
    person.trainingStatus_ = {0, 80, 100, 500, 0, 0};
    // Each pair in the table line is a gain and its limit. Against a limit of 100, a trained value
    // of 0 gains 8, 80 gains 4 and 100 gains nothing. The fourth limit is 0, meaning none, so 500
    // still gains the full 8.
    EXPECT_THAT(app::GetTrainingUpStatusTest(training, person), ElementsAre(8, 4, 0, 8, 0, 0));
    bool big = false;
    EXPECT_GE(app::GetTrainingUpStatus(training, person, true, nullptr, big)[0], 16);
    EXPECT_TRUE(big);
    person.auraLevel_ = Character::AURA_BLUE;
    // With the aura, values of 80 and 100 gain as much as 0 does, so they no longer come near the
    // limit.
    EXPECT_THAT(app::GetTrainingUpStatusTest(training, person), ElementsAre(19, 19, 19, 19, 0, 0));

    // Cost grows with the level, and a negative cost grows in size while keeping its sign: -500
    // becomes -790 at level 21.
    for (const auto& [base, level, cost] :
         {std::tuple{100, 1, 100}, {100, 11, 310}, {1'000, 32, 3'200}, {-500, 21, -790}}) {
        training.cost_ = base;
        person.level_ = level;
        EXPECT_EQ(training.GetCost(person), cost);
    }
}

}  // namespace
}  // namespace game
