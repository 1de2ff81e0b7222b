/*
 * Checks what the game does about time that has passed: log-in days, sponsors' pay-days, arriving
 * goods, contracts, condition scans and the work of a crew. Most tests move the simulated clock
 * with Clock::Advance, call one update step and compare the saved times and counters with Now().
 * The PassingTime fixture supplies nearly empty tables and a form of its own, while the plain TEST
 * cases run inside a new game through PlayNewGame. Where a test stores a "last" time before
 * advancing, that time marks the start of the gap to be counted.
 */
#include "game/base/particles.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/game_flags.h"
#include "game/core/human.h"
#include "game/core/records/event_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/script_codes.h"
#include "game/core/store.h"
#include "game/mainscreen/base_upkeep.h"
#include "game/mainscreen/tick_steps.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_form.h"
#include "game/screen/popup_messages.h"
#include "game/screen/time_text.h"
#include "game/staff/economy.h"
#include "game/staff/staff_fixture.h"
#include "support/race_harness.h"
#include "support/window_stack.h"

namespace game {
namespace {

constexpr int64_t DAY = 24 * HOUR;

/// The clock starts at noon on a Monday, which is a pay-day; so is Friday.
class PassingTime : public StaffTest {
protected:
    // The form member is initialized before this body runs, so the form is constructed before
    // these tables exist; only its later updates can use them.
    PassingTime() {
        AppData& state = App();
        state.entryData_ = Table<EntryData>(0);
        state.limitedLotData_ = Table<LimitedLotteryData>(0);
        state.sponsorData_ = Table<SponsorData>(0);
        state.itemData_ = {Make<ItemData>(0)};
        state.humans_ = Array<Vector<Ref<Human>>>(Human::TYPE_END);
    }

    static int64_t Now() { return app::GetTimeMillis(); }

    /// An analysis that the crew is just beginning; returns how long it takes.
    static int64_t StartAnalysis(CarData& body) {
        Crew().car_ = AddCar(body);
        Crew().car_->state_ = Car::STATE_ANALYSIS;
        Crew().mecWork_ = Group::MECWORK_ANALYSIS;
        // The work starts at this moment with nothing elapsed, and the crew already has its car
        // and its kind of work when it is asked for the remaining time.
        Crew().mecLastTime_ = Now();
        return Crew().GetMecWorkRemainTime();
    }

    Ref<GameForm> form = Make<GameForm>();
};

TEST_F(PassingTime, LogInDaysCountCalendarDaysInARow) {
    const int64_t monday = Now();
    form->UpdateBootDays();
    // From noon this reaches the last millisecond of Monday, still the same log-in day. One more
    // millisecond makes it Tuesday, so the date counts and not a span of 24 hours.
    Clock::Advance(12 * HOUR - 1);
    EXPECT_FALSE(form->UpdateBootDays());
    Clock::Advance(1);
    EXPECT_TRUE(form->UpdateBootDays());
    EXPECT_EQ(SaveInt(SAVEI_BOOT_DAYS_CONTINUE), 2);

    // From Tuesday's midnight this leads to Thursday, one millisecond past midnight. Wednesday is
    // missed, so the row restarts at 1 while the total counts Monday, Tuesday and Thursday. The
    // extra millisecond also carries the next step past Friday's first moment.
    Clock::Advance(2 * DAY + 1);
    EXPECT_TRUE(form->UpdateBootDays());
    EXPECT_EQ(SaveInt(SAVEI_BOOT_DAYS_CONTINUE), 1) << "a day was missed";
    EXPECT_EQ(SaveInt(SAVEI_BOOT_DAYS_TOTAL), 3);
    EXPECT_EQ(SaveLong(SAVEL_LAST_SPONSOR_TIME), monday);

    Clock::Advance(DAY);
    form->UpdateBootDays();
    EXPECT_EQ(SaveLong(SAVEL_LAST_SPONSOR_TIME), Now()) << "Friday";
}

TEST_F(PassingTime, APayDayIsPaidOnlyOnceItsFirstMomentHasPassed) {
    form->UpdateBootDays();
    const int64_t monday = Now();
    SaveLong(SAVEL_LAST_SPONSOR_TIME) = monday;
    // Three and a half days after Monday noon is Friday at midnight exactly: a new log-in day, but
    // not yet a pay-day that has passed. The next step lands on Saturday's midnight, when Friday's
    // pay is due.
    Clock::Advance(3 * DAY + 12 * HOUR);
    EXPECT_TRUE(form->UpdateBootDays());
    EXPECT_EQ(SaveLong(SAVEL_LAST_SPONSOR_TIME), monday) << "Friday, midnight exactly";
    Clock::Advance(DAY);
    EXPECT_TRUE(form->UpdateBootDays());
    EXPECT_EQ(SaveLong(SAVEL_LAST_SPONSOR_TIME), Now()) << "the pay-day is paid the day after";
}

TEST_F(PassingTime, APayDayAnnouncesEverySponsorWhoseTargetIsMet) {
    const auto sponsor = [](int id, int state, int satisfaction) {
        const auto made = Make<SponsorData>(
            0, TableLine(id, "Acme", 0, 1, 100, 100, 1234, 100, 0, "Boss", "", -1, 0, 0, "", 0, "", "", "", "", 0));
        made->state_ = state;
        made->satisfaction_ = satisfaction;
        return made;
    };
    // Both arrays are indexed by event id, so they have to reach up to EVENT_SPONSOR_UP3.
    App().eventData_ = Table<EventData>(EVENT_SPONSOR_UP3 + 1);
    App().eventNum_ = Array<int>(EVENT_SPONSOR_UP3 + 1);
    // One under contract below its target, and one without a contract that has reached it.
    App().sponsorData_ = {sponsor(0, SponsorData::STATE_CONTRACT, 0), sponsor(1, SponsorData::STATE_FINDED, 1'000'000)};
    form->UpdateBootDays();
    // The last payment is put at Sunday noon and the clock goes on to Tuesday noon, so that
    // Monday's pay-day lies in between.
    SaveLong(SAVEL_LAST_SPONSOR_TIME) = Now() - DAY;
    Clock::Advance(DAY);
    EXPECT_TRUE(form->UpdateBootDays());
    EXPECT_EQ(App().eventNum_[EVENT_SPONSOR_PAY], 1);
    // The announcement comes from the sponsor without a contract: reaching the target is enough.
    // The contracted one is below its target and adds none.
    EXPECT_EQ(App().eventNum_[EVENT_SPONSOR_UP1], 1);
    EXPECT_EQ(App().eventNum_[EVENT_SPONSOR_UP2], 0);
}

/// Play time grows only in small steps forward; a pause or a clock set back adds nothing.
TEST_F(PassingTime, PlayTimeCountsOnlyShortStepsForward) {
    const test::WindowStack stack;
    App().frmGame_ = form;
    FormManager::GetInstance().Push(form);
    // This first call sets the time from which the next step is measured, so the total is read
    // only after it.
    app::UpdatePlayTime();
    const int64_t start = SaveLong(SAVEL_PLAYTIME);
    // 999 counts and 1000 is already a pause. The 300 after the step back counts in full, which
    // shows that the reference time follows the clock even when nothing is added; measured from
    // the time before the step back, it would still be 200 short.
    for (const int64_t step : {999, 1000, -500, 300}) {
        Clock::Advance(step);
        app::UpdatePlayTime();
    }
    EXPECT_EQ(SaveLong(SAVEL_PLAYTIME) - start, 999 + 300);
    App().frmGame_ = nullptr;
}

TEST_F(PassingTime, GoodsArriveAtSixAndAtEighteen) {
    ItemData& goods = *App().itemData_[0];
    goods.flag_ = ItemData::FLAG_RANDOM_ARRIVAL;
    goods.shopSale_ = true;
    const auto arrivesAfter = [&](int64_t millis) {
        // The stock is emptied before each step, so a count of 1 means that this very update
        // brought the goods.
        goods.saleNum_ = 0;
        Clock::Advance(millis);
        form->UpdateArrivalItem();
        return goods.saleNum_ == 1;
    };
    // The first update at noon delivers at once. The steps after it reach 17:59:59.999, 18:00,
    // 05:59:59.999 and 06:00.
    EXPECT_TRUE(arrivesAfter(0));
    EXPECT_FALSE(arrivesAfter(6 * HOUR - 1));
    EXPECT_TRUE(arrivesAfter(1));
    EXPECT_FALSE(arrivesAfter(12 * HOUR - 1));
    EXPECT_TRUE(arrivesAfter(1));
}

TEST_F(PassingTime, AContractLosesOneDayADayAndBringsSeatMoney) {
    Character& driver = Hire(DRIVER);
    // A negative cost is money that the driver brings along, so the script below pays out the cost
    // with its sign turned.
    driver.firstCost_ = -500;
    driver.contract_ = 5;
    driver.contractLastCheckTime_ = Now();
    UpdateContracts();
    EXPECT_EQ(driver.contract_, 5);

    // Half a day is enough, because it crosses midnight. The second call at the same moment must
    // neither take another day nor queue the money again.
    Clock::Advance(12 * HOUR);
    UpdateContracts();
    UpdateContracts();
    EXPECT_EQ(driver.contract_, 4);
    ASSERT_EQ(App().popupScriptBuffer_.Size(), 1);
    EXPECT_TRUE(App().popupScriptBuffer_[0]->script.SameElements({SCR_MONEY, -driver.GetContractCost()}));
}

TEST_F(PassingTime, EachScanOfConditionsRestartsAtItsOwnPeriod) {
    App().checkScriptIndex_ = Array<int>(TIMING_END);
    std::map<int, std::vector<int>> restarts;
    for (int time = 1; time <= 620; time++) {
        // Each index is set to 1 anew for every time, so a 0 found afterwards is a restart made at
        // this time and not one left from an earlier round.
        App().checkScriptIndex_.Fill(1);
        SaveInt(SAVEI_TIME) = time;
        RearmConditionScans();
        for (int timing = 0; timing < TIMING_END; timing++) {
            if (App().checkScriptIndex_[timing] == 0) restarts[timing].push_back(time);
        }
    }
    EXPECT_EQ(restarts[TIMING_DAY].size(), 30u);
    // The month's scan restarts every 200 counts, 18 after the full hundreds, but not yet at 18
    // itself; the rank-up scan shares only the last of these times.
    EXPECT_EQ(restarts[TIMING_MONTH], (std::vector{218, 418, 618}));
    EXPECT_EQ(restarts[TIMING_RANKUP], (std::vector{618}));
}

TEST_F(PassingTime, ACrewRepairsForWhatIsLeftOfAGapAfterItsWork) {
    Hire(MECHANIC);
    CarData& body = *AddBody({.specks = {{CarData::SPECK_DURABILITY, 100}}});
    const int64_t work = StartAnalysis(body);
    const Ref<Car> first = AddCar(body);
    const Ref<Car> second = AddCar(body);
    // The gap leaves time for 50 points after the analysis: 10 make the first car whole and the
    // other 40 go to the second, which stays 40 short. The tolerance of 1 allows for rounding.
    first->durability_ -= 10;
    second->durability_ -= 80;
    const int before = second->durability_;
    SaveLong(SAVEL_LAST_WORK_TIME) = Now();

    Clock::Advance(work + Crew().GetRepairTime(*first, 50));
    form->BackgroundRepair();
    EXPECT_EQ(first->durability_, first->GetDurabilityMax());
    EXPECT_NEAR(second->durability_, before + 40, 1);
    EXPECT_EQ(Crew().mecWork_, Group::MECWORK_ANALYSIS) << "it is completed in front of the player";
    // The end of the gap becomes the start of the next one, so the same time is not worked twice.
    EXPECT_EQ(SaveLong(SAVEL_LAST_WORK_TIME), Now());
}

TEST_F(PassingTime, AClockSetBackUndoesNoRepair) {
    Hire(MECHANIC);
    const Ref<Car> car = AddCar(*AddBody({.specks = {{CarData::SPECK_DURABILITY, 100}}}));
    car->durability_ = 50;
    Crew().car_ = car;
    Crew().mecWork_ = Group::MECWORK_REPAIR;
    // The work was last counted an hour ahead of the clock, so the elapsed time is negative. It
    // must not lower the durability, and the stored time has to come back to the present, or the
    // repair would stand still until the clock caught up.
    Crew().mecLastTime_ = Now() + HOUR;

    EXPECT_FALSE(form->ProgressGroupWork(App().groups_[0], true));
    EXPECT_EQ(car->durability_, 50);
    EXPECT_EQ(car->repair_, 0);
    EXPECT_EQ(Crew().mecLastTime_, Now());
}

/// A crew that clears its floor for a car waiting elsewhere asks again at once, and so counts one more request.
TEST(RepairInAGap, ACrewThatClearsItsFloorForACarAsksAgain) {
    EXPECT_TRUE(test::PlayNewGame([] {
        Group& crew = *App().groups_[0];
        ASSERT_GT(crew.GetMemberNum(), 0);
        ASSERT_EQ(crew.mecWork_, Group::MECWORK_NOTHING);
        Ref<CarData> body;
        for (const Ref<CarData>& data : App().carData_) {
            // The list may hold empty entries, so the first one that is set is taken.
            if (data && !body) body = data;
        }
        for (int index = 0; index < 2; index++) {
            const auto car = Make<Car>(0, App().garage_.Size(), body->id_);
            car->ResetSpeck(true);
            App().garage_.Add(car);
        }
        // All cars are made whole first, so that the last one, halved below, is the only one in
        // need of repair. The car before it stands on the crew's floor.
        for (const Ref<Car>& car : App().garage_)
            car->durability_ = car->GetDurabilityMax();
        const Ref<Car> damaged = App().garage_[App().garage_.Size() - 1];
        damaged->durability_ /= 2;
        crew.SetCar(App().garage_[App().garage_.Size() - 2]);
        // One more request fills the interval. The crew then clears its floor and the count starts
        // over, so the 1 expected below is the request that it makes right afterwards.
        crew.repairWait_ = Group::REPAIR_INTERVAL - 1;
        const int64_t now = app::GetTimeMillis();
        crew.mecLastTime_ = now;

        Make<GameForm>()->ProgressRepair(now + HOUR);
        EXPECT_EQ(crew.car_, nullptr);
        EXPECT_EQ(crew.mecWork_, Group::MECWORK_NOTHING);
        EXPECT_EQ(crew.repairWait_, 1);
        EXPECT_EQ(crew.mecLastTime_, now + HOUR);
    }));
}

TEST(EvolutionWork, AnEvolutionOfAnEmptyPackIsCalledOff) {
    EXPECT_TRUE(test::PlayNewGame([] {
        Group& crew = *App().groups_[0];
        ASSERT_GT(crew.GetMemberNum(), 0);
        crew.mecWork_ = Group::MECWORK_EVOLUTION;
        crew.mecData_ = Make<DataPack>();
        crew.mecData_->type_ = DataPack::TYPE_PARTS;
        crew.mecLastTime_ = app::GetTimeMillis();
        // A new game may already show messages, so the one about the cancelled work is counted
        // against this number.
        const int popups = App().popupMessages_.Size();

        EXPECT_FALSE(Make<GameForm>()->ProgressGroupWork(App().groups_[0], true));
        EXPECT_EQ(crew.mecWork_, Group::MECWORK_NOTHING);
        EXPECT_EQ(App().popupMessages_.Size(), popups + 1);
    }));
}

/// An idle crew's work is counted up to every tick, so that a repair it takes on after a gap counts the gap and no
/// more.
TEST_F(PassingTime, AnIdleCrewsWorkIsCountedUpToEveryTick) {
    Hire(MECHANIC);
    Crew().car_ = AddCar(*AddBody({.specks = {{CarData::SPECK_DURABILITY, 100}}}));
    Crew().mecLastTime_ = Now();
    Clock::Advance(HOUR);
    form->UpdateGroupWork(false);
    EXPECT_EQ(Crew().mecLastTime_, Now());
    EXPECT_EQ(Crew().mecWork_, Group::MECWORK_NOTHING);
}

/// A driver without an actor leaves the work to the first mechanic's, whose tool strikes on odd multiples of 8.
TEST_F(PassingTime, ADevelopmentGainWaitsForTheWorkersStrokeButNotInTheLastTicks) {
    Hire(DRIVER);
    Hire(MECHANIC);
    const Ref<Human> mechanic = Make<Human>();
    mechanic->type_ = Human::TYPE_HUMAN;
    // The actor is tied to the mechanic by the character's index. The driver hired above gets no
    // actor, so the stroke is read from this one.
    mechanic->characterIndex_ = Crew().mechanic_[0];
    App().allHumans_.Add(mechanic);
    const Ref<Car> car = Crew().car_ = AddCar(*AddBody({}));
    Crew().mecWork_ = Group::MECWORK_DEVCAR;
    Crew().mecMaxTime_ = 100;
    const int accel = car->speck_[CarData::SPECK_ACCEL];
    Crew().developTask_.Add(Array<int>::From(std::array{1, CarData::SPECK_ACCEL, 5, 0}));

    // 16 is twice 8, an even stroke, so the gain waits although the work time moves on by one. 24
    // is three times 8, an odd stroke, and applies it.
    mechanic->frame_ = 16;
    form->UpdateGroupWork(false);
    EXPECT_EQ(car->speck_[CarData::SPECK_ACCEL], accel) << "applied on an even stroke";
    EXPECT_EQ(Crew().mecTime_, 1);
    mechanic->frame_ = 24;
    form->UpdateGroupWork(false);
    EXPECT_EQ(car->speck_[CarData::SPECK_ACCEL], accel + 5);
    EXPECT_EQ(form->showCarStatusAdd_[0][1], 5);
    EXPECT_TRUE(Crew().developTask_.IsEmpty());

    const int curve = car->speck_[CarData::SPECK_CURVE];
    // The tick takes the work from 89 to 90 of 100, where the last ten ticks begin. The frame is
    // back at 16, so only this rule can let the gain through.
    Crew().mecTime_ = 89;
    Crew().developTask_.Add(Array<int>::From(std::array{1, CarData::SPECK_CURVE, 3, 0}));
    mechanic->frame_ = 16;
    form->UpdateGroupWork(false);
    EXPECT_EQ(car->speck_[CarData::SPECK_CURVE], curve + 3) << "the last ten ticks wait for nothing";
    EXPECT_EQ(form->showCarStatusAdd_[0][2], 3);
    EXPECT_EQ(car->state_, Car::STATE_TEST);
}

TEST_F(PassingTime, ASetbackSmokesEvenWhenNobodyCanRemarkOnIt) {
    Hire(MECHANIC);
    const Ref<Human> vehicle = Make<Human>();
    vehicle->type_ = Human::TYPE_VEHICLE;
    vehicle->car_ = Crew().car_ = AddCar(*AddBody({}));
    // The vehicle is the only actor, tied to the crew's car and listed under its type. The
    // mechanic has none that could speak, yet the setback still adds its four objects.
    App().humans_[Human::TYPE_VEHICLE].Add(vehicle);

    form->DevelopBonus(Crew(), -1);
    EXPECT_EQ(App().objects_.Size(), 4);
}

// A vehicle has no character to name in the log of its failure: the failure goes on as its own.
TEST_F(PassingTime, AVehicleFailingOnTheBaseFailsWithItsOwnError) {
    const Ref<Human> vehicle = Make<Human>();
    vehicle->type_ = Human::TYPE_VEHICLE;
    // The script row holds the code alone, with no argument after it, and updating the vehicle
    // throws on it. Handling that failure must not raise a different error by looking up a
    // character that a vehicle does not have.
    vehicle->script_.Add(Array<int>::From(std::array{Human::SCR_VISIT}));
    App().allHumans_.Add(vehicle);
    EXPECT_THROW(UpdateActors(*form), IndexOutOfRangeException);
}

}  // namespace
}  // namespace game
