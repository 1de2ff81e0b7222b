// A crew's members, its powers, the plan of a development, and its record.
#include <gmock/gmock.h>

#include "framework/base/exceptions.h"
#include "game/staff/development_schedule.h"
#include "staff_fixture.h"

namespace game {
namespace {

using testing::ElementsAre;
using Crews = StaffTest;

// A crew without members has charm 0 and no speaker, -1. The best mechanic is hired last, so the
// chief has to be found by ability and not by the order of hiring. Both powers, 93 and 105, stay
// well below 200, the plain sum of the three.
TEST_F(Crews, EachMemberCountsLessAndTheDriverLeadsInCharm) {
    EXPECT_EQ(Crew().GetCharm(-1), 0);
    EXPECT_EQ(Crew().GetMainTalkChara(), -1);
    Hire(DRIVER, 40);
    Hire(MECHANIC, 60);
    const Character& best = Hire(MECHANIC, 100);
    EXPECT_EQ(Crew().GetCharm(-1), 93);
    EXPECT_EQ(Crew().GetAnalysys(-1), 105);
    EXPECT_EQ(Crew().GetChiefMechanic(), &best);
}

TEST_F(Crews, OnlyTheOwnCrewCanLayOffAndARenewalIsNoHire) {
    App().history_->Start(Owner());
    Character& mechanic = Hire(MECHANIC);
    Crew().Emproy(mechanic);
    EXPECT_EQ(Crew().GetMemberNum(), 1);
    EXPECT_EQ(App().history_->GetRecords(History::RecordType::Employ).Size(), 1);

    // A crew that the mechanic does not belong to must refuse and leave them in the team. The
    // right crew clears both links, the team's and the crew's, to -1.
    EXPECT_FALSE(Group(1).Layoff(mechanic));
    EXPECT_TRUE(mechanic.IsInPlayerTeam());
    EXPECT_TRUE(Crew().Layoff(mechanic));
    EXPECT_EQ(mechanic.GetTeamId(), -1);
    EXPECT_EQ(mechanic.GetGroup(), -1);
}

TEST_F(Crews, TheOutcomeOfADevelopmentFollowsThePower) {
    constexpr int BODY_RANK = 4;
    Character& driver = Hire(DRIVER, 0);
    struct Case {
        int power;
        std::array<int, 3> ratio;
    };
    for (const Case& c : {Case{120, {90, 100, 2}}, {268, {104, 114, 4}}, {900, {108, 118, 4}}, {25, {0, 30, 0}}}) {
        // This crew has a power of 25 without any TEC, and half of the driver's TEC is added to
        // it. A wanted power of 120 is therefore set up as 2 * (120 - 25) = 190, and 25 as 0.
        driver.status_[Character::STATUS_TEC] = std::max(2 * (c.power - 25), 0);
        EXPECT_EQ(Crew().GetDevelopRatio(BODY_RANK, true, nullptr), c.ratio) << c.power;
    }
    driver.auraLevel_ = Character::AURA_RED;
    driver.UseAura(Character::USEAURA_DEVELOP);
    // The driver still has the TEC of 0 from the last case, which gave {0, 30, 0}. The red aura
    // lifts the first two values by 15 each and leaves the third.
    EXPECT_THAT(Crew().GetDevelopRatio(BODY_RANK, true, nullptr), ElementsAre(15, 45, 0));
}

TEST_F(Crews, NoGainIsLostHoweverShortOrLongTheDevelopment) {
    for (int round = 0; round < 2000; round++) {
        std::vector<DevelopTarget> targets;
        for (const int speck : CarData::DESIGNSPECKS) {
            const int design = 1 + Util::Random(round % 2 ? 20 : 400);
            targets.push_back({speck, 2 + Util::Random(2 * design), design});
        }
        // The shortest length equals one interval, so the schedule also has to fit gains far above
        // the design into very little time.
        const DevelopPace pace{
            .length = 30 + Util::Random(400), .elapsed = 0, .interval = 30, .inspired = round % 3 == 0};
        std::map<int, int> gains;
        int setbacks = 0;
        for (const Array<int>& task : ScheduleDevelopment(targets, pace)) {
            // The values of a speck are summed with their signs, so what a setback takes has to be
            // won back by the other tasks.
            gains[task[Group::DTASK_TYPE]] += task[Group::DTASK_VALUE];
            setbacks += task[Group::DTASK_BONUS] == -1 ? 1 : 0;
            ASSERT_LT(task[Group::DTASK_FRAME], pace.length);
        }
        for (const DevelopTarget& target : targets) {
            // A setback with nothing to take from adds a point of its own.
            ASSERT_GE(gains[target.speck], target.gain) << round;
            // Setbacks are counted over all specks together, which makes this ceiling a loose one
            // for a single speck.
            ASSERT_LE(gains[target.speck], target.gain + setbacks) << round;
        }
    }
}

TEST_F(Crews, ALargeTaskSurvivesASave) {
    Hire(DRIVER);
    Hire(MECHANIC);
    Crew().SetCar(AddCar(*AddBody({})));
    Crew().developTask_ = {Array<int>{300, 2, 260, 1}, Array<int>{330, 1, -4, -1}};
    Group loaded(0);
    Reload(Crew(), loaded);
    EXPECT_EQ(loaded.car_, Crew().car_);
    // A saved value goes no higher than 127, so 260 comes back as 127 + 127 + 6 in three tasks on
    // the same frame. The first of them keeps the bonus mark, so it is not counted three times.
    // The setback of -4 fits and returns unchanged.
    EXPECT_THAT(loaded.developTask_.List(), ElementsAre(ElementsAre(300, 2, 127, 1), ElementsAre(300, 2, 127, 0),
                                                        ElementsAre(300, 2, 6, 0), ElementsAre(330, 1, -4, -1)));
}

TEST_F(Crews, ACrewNamingACarPastTheGarageIsADamagedSave) {
    Crew().SetCar(AddCar(*AddBody({})));
    const Bytes saved = Written([&](OutputStream& os) { Crew().Serialize(os); });
    // The garage is emptied after the bytes are written, so the saved car number points past its
    // end. Deserialize still has to read to the end; the number is refused when Deserialize2 looks
    // the car up.
    App().garage_.RemoveAllElements();
    Group loaded(0);
    ReadAll(saved, [&](InputStream& in) { loaded.Deserialize(in); });
    EXPECT_THROW(loaded.Deserialize2(), IllegalFileException);
}

TEST_F(Crews, ARepairPassesToAFasterCrewUnlessItWasOrdered) {
    const Ref<Car> car =
        AddCar(*AddBody({.value = 10, .specks = {{CarData::SPECK_DURABILITY, 80}, {CarData::SPECK_REPAIR, 100}}}));
    car->durability_ = 40;
    Hire(MECHANIC, 0).status_[Character::STATUS_AGI] = 950;
    EXPECT_EQ(Crew().GetRepairTime(*car), 195 * MINUTE / 2);
    // The time follows the amount to be repaired: with 40 passed in, it is half of the full
    // repair's.
    EXPECT_EQ(Crew().GetRepairTime(*car, 40.0f), 195 * MINUTE / 4);

    const Ref<Group> slow = Make<Group>(1);
    App().groups_ = {App().groups_[0], slow};
    slow->Emproy(AddPerson(MECHANIC));
    slow->SetCar(car);
    slow->SetMechanicWork(Group::MECWORK_REPAIR, 0, false);
    EXPECT_EQ(Crew().GetAutoRepaitCar(), car);
    // Setting repair_ is what marks the job as ordered. The same car, offered to the faster crew a
    // line earlier, must now stay with the slow one.
    slow->repair_ = car;
    EXPECT_EQ(Crew().GetAutoRepaitCar(), nullptr);
}

TEST_F(Crews, AnAuraBuildsUpOnlyAfterARest) {
    Character& driver = Hire(DRIVER);
    Clock::Advance(6 * HOUR);
    Crew().UpdateAura();
    EXPECT_EQ(driver.auraBuf_, 0);
    Clock::Advance(24 * HOUR);
    // Six hours brought nothing; with a further day on the clock the same call fills part of the
    // buffer.
    Crew().UpdateAura();
    EXPECT_THAT(driver.auraBuf_, testing::AllOf(testing::Ge(20'000), testing::Le(100'000)));

    // From a full buffer the updates alone have to raise the aura, since the clock stands still in
    // this loop. The rise uses the buffer up.
    driver.auraBuf_ = driver.GetAuraBufMax();
    for (int tick = 0; tick < 80; tick++) {
        Crew().UpdateAura();
    }
    EXPECT_EQ(driver.auraLevel_, Character::AURA_BLUE);
    EXPECT_EQ(driver.auraBuf_, 0);
}

}  // namespace
}  // namespace game
