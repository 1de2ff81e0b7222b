/*
 * Places facilities on a small base, moves a virtual clock forward or back, and checks what their
 * updates make of the time. The fixture opens the base, `DefineFacility` sets a model's value and
 * time, `Place` builds it and `Pass` advances the clock before one live update. On this rest the
 * tests of production, hens, environment, construction and labs. The clock, the grain tank and the
 * lab effects are shared by the facilities of a test, so the order of placing, filling and
 * updating matters.
 */
#include "game/base/hen_param.h"
#include "game/base/percent.h"
#include "game/base/rooms.h"
#include "game/core/building.h"
#include "game/core/data_pack.h"
#include "game/core/labo_task.h"
#include "game/core/records/aub_bonus_data.h"
#include "game/core/records/event_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/technology_data.h"
#include "game/core/store.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "map_fixture.h"
#include "runtime/clock.h"

namespace game {
namespace {

// The clock counts in milliseconds.
constexpr int64_t SECOND = 1000;
constexpr int64_t HOUR = 3600 * SECOND;

class Facilities : public MapTest {
protected:
    static constexpr int MINT = 12;
    static constexpr int BUSH = 13;

    Facilities() {
        // Time now moves only when a test advances it, which makes the expected amounts exact. The
        // destructor returns to the real clock, or later tests would run on a standing one.
        Clock::UseVirtual(1'781'524'800'000);
        App().groups_ = Array<Ref<Group>>(0);
        App().skillData_ = Table<SkillData>(0);
        App().eventData_ = Table<EventData>(0);
        App().eggItemData_ = Table<ItemData>(0);
        App().store_ = Make<Store>();
        App().popupMessageEnable_ = false;
        // The table reaches up to and including `ID_FACILITY`, and its entry is made from a line
        // of zeros, so that no bonus shifts the expected numbers.
        App().aubBonusData_ = Table<AubBonusData>(AubBonusData::ID_FACILITY + 1, Make<AubBonusData>(ORB_LINE));
        base_ = OpenBase(SiteOfSix());
    }
    ~Facilities() override { Clock::UseReal(); }

    /// The factory and the gate fix the site; the cells from (1, 1) to (6, 5) are free.
    static Picture SiteOfSix() {
        return {"52222227", "3......1", "3......1", "3......1", "3......1", "3......1", "3F.....1", "622G2228"};
    }

    /// A facility of one cell, with the same value and product time at every level.
    static ChipModel& DefineFacility(int id, int value, int seconds, int64_t flags = 0) {
        ChipModel& model = Define(id, ChipModel::FLAG_BUILDING | flags, {{COL_SPACE, "-1"}, {COL_LEVEL_MAX, "5"}});
        // Replaces the tables that came from the line's formulas, so a test can name its value and
        // seconds directly. The five entries match the line's highest level.
        model.productValueTable_ = Array<int>(5, value);
        model.productTimeTable_ = Array<int>(5, seconds);
        return model;
    }

    // With `finished` false, a model that has a build time is left as a construction site.
    Ref<Building> Place(int id, int xi, int yi, bool finished = true) const {
        return Cast<MapChipF>(base_->Build(id, xi, yi, nullptr, finished))->GetBuilding();
    }

    // The clock moves first, so the update sees the whole span at once. With 0 it is a tick in
    // which no time passes, which still moves on whatever counts in frames.
    static void Pass(int64_t millis, Building& building) {
        Clock::Advance(millis);
        building.Update(true);
    }

    static void SetGrain(int grain) { app::SetFactoryTankTotal(app::CHIP_GRAIN_TANK, grain); }

    static constexpr const char* ORB_LINE = "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0";
    Ref<Map> base_;
};

TEST_F(Facilities, ProduceAtAnEvenPaceUpToTheirCapacity) {
    struct Case {
        int value;
        int seconds;
        bool speedUp;
        int64_t elapsed;
        int stock;
    };
    // Ten units in 600 seconds make one a minute, so 150 seconds give two whole units. The stock
    // stops at the value, 10, however long the wait, and a clock set back by an hour gives
    // nothing. At 5000 units a second, a unit would take less than a millisecond; it is counted as
    // one, hence 700 in 700 ms.
    const Case cases[] = {
        {10, 600, false, 150 * SECOND, 2}, {10, 600, true, 150 * SECOND, 4}, {10, 600, false, 100'000 * HOUR, 10},
        {10, 600, false, -HOUR, 0},        {5000, 1, false, 700, 700},  // More units than milliseconds.
    };
    for (const Case& c : cases) {
        DefineFacility(MINT, c.value, c.seconds).productType_ = ChipModel::PRODUCT_MONEY;
        const Ref<Building> mint = Place(MINT, 3, 3);
        mint->speedUp_ = c.speedUp;
        Pass(c.elapsed, *mint);
        EXPECT_EQ(mint->stock_, c.stock) << c.value << " in " << c.elapsed;
        // Frees the cell, as the next case builds on the same one.
        base_->Destruct(mint->mapchip_, true, false, false);
    }
}

TEST_F(Facilities, KeepTheRemainderOfTheirTimeButNotTimeSpentFull) {
    DefineFacility(MINT, 10, 600).productType_ = ChipModel::PRODUCT_MONEY;
    const Ref<Building> mint = Place(MINT, 3, 3);
    Pass(150 * SECOND, *mint);
    // 150 seconds made two units and left 30 seconds over; these 30 complete the third minute.
    Pass(30 * SECOND, *mint);
    EXPECT_EQ(mint->stock_, 3);
    Pass(HOUR, *mint);
    // The first hour fills the mint, and this one passes while it is full. Had any of it been
    // kept, the 59 seconds after emptying would complete a unit, which takes 60.
    Pass(HOUR, *mint);
    mint->stock_ = 0;
    Pass(59 * SECOND, *mint);
    EXPECT_EQ(mint->stock_, 0);
}

TEST_F(Facilities, AHenEatsOnlyGrainThatTheTeamHas) {
    struct Case {
        int eggSeconds;
        bool speedUp;
        int grain;
        int eaten;
    };
    // Twenty seconds pass, and an egg takes 150 grains. An egg time of 0 would give a grain time of 0, which the
    // demand divides by.
    for (const Case& c : {Case{150, false, 100, 20}, Case{150, true, 30, 30}, Case{0, false, 70, 70}}) {
        DefineFacility(app::CHIP_HENHOUSE, 1, c.eggSeconds);
        const Ref<Building> house = Place(app::CHIP_HENHOUSE, 3, 3);
        house->speedUp_ = c.speedUp;
        house->speedUpTime_ = HOUR;
        house->speedUpLastTime_ = house->lastUpdateTime_;
        SetGrain(c.grain);
        Pass(0, *house);
        Pass(20 * SECOND, *house);
        EXPECT_EQ(house->hen_->eatGrain_, c.eaten);
        // What the hen has eaten must be missing from the tank, no more and no less.
        EXPECT_EQ(app::GetGrain(), c.grain - c.eaten);
        base_->Destruct(house->mapchip_, true, false, false);
    }
}

TEST_F(Facilities, AHenSavedLayingWithNoEggWaitingGoesBackToIdle) {
    DefineFacility(app::CHIP_HENHOUSE, 1, 150);
    const Ref<Building> house = Place(app::CHIP_HENHOUSE, 3, 3);
    // Sets the state by hand without laying an egg, as a loaded record could have it. The state
    // runs by ticks, so updates without elapsed time are enough to leave it.
    house->hen_->ChangeState(HenParam::State::Spawn);
    for (int frame = 0; frame < 20; frame++) {
        ASSERT_NO_THROW(Pass(0, *house)) << frame;
    }
    EXPECT_TRUE(house->hen_->layEggs_.IsEmpty());
    EXPECT_NE(house->hen_->state_, HenParam::State::Spawn);
}

TEST_F(Facilities, TwoHensShareTheGrainEvenWhenAnEggTakesNoTime) {
    // Sharing divides each hen's time by her grain time, which an egg time of 0 would make 0.
    DefineFacility(app::CHIP_HENHOUSE, 1, 0);
    const Ref<Building> first = Place(app::CHIP_HENHOUSE, 3, 3);
    const Ref<Building> second = Place(app::CHIP_HENHOUSE, 5, 3);
    SetGrain(70);
    for (const int64_t millis : {int64_t{0}, 20 * SECOND}) {
        // The clock advances once for both hens; calling `Pass` for each would give the second
        // more time than the first.
        Clock::Advance(millis);
        first->Update(true);
        second->Update(true);
    }
    // Grain is neither lost nor eaten twice: the two shares add up to what left the tank.
    EXPECT_EQ(first->hen_->eatGrain_ + second->hen_->eatGrain_, 70 - app::GetGrain());
    EXPECT_GT(first->hen_->eatGrain_, 0);
    EXPECT_GE(app::GetGrain(), 0);
}

// Percentages of large amounts keep their value: the product is taken in 64 bits, and truncates toward zero.
TEST(Percentages, OfLargeAmountsDoNotOverflow) {
    // 30,000,000 x 150 is 4.5 billion, beyond 32 signed bits, although the result fits. -7 x 50 /
    // 100 is -3.5 and becomes -3, where rounding down would give -4.
    const struct {
        int value;
        int percent;
        int expected;
    } cases[] = {{30'000'000, 150, 45'000'000}, {2'000'000'000, 100, 2'000'000'000}, {-7, 50, -3}, {199, 1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(PercentOf(c.value, c.percent), c.expected) << c.value << " x " << c.percent << " %";
    }
}

TEST_F(Facilities, EnvironmentWeakensWithDistance) {
    DefineFacility(MINT, 100, 600).environment_ = 0;
    DefineFacility(BUSH, 0, 0, ChipModel::FLAG_ENVIRONMENT).environment_ = 20;
    const Ref<Building> mint = Place(MINT, 3, 3);
    // Of the bush's 20, a neighbour at the side gives all, one at the corner half, and one two
    // cells straight away a quarter. Further out in the ring 2 are left, and three cells away
    // nothing.
    const std::map<Int2, int> shares{{{3, 2}, 20}, {{2, 2}, 10}, {{3, 1}, 5}, {{5, 4}, 2}, {{5, 5}, 2}, {{6, 3}, 0}};
    for (const auto& [cell, share] : shares) {
        const Ref<Building> bush = Place(BUSH, cell[0], cell[1]);
        EXPECT_EQ(mint->UpdateEnvironment(false), share) << cell[0] << "," << cell[1];
        // Removed again before the next cell is tried, or the shares would add up.
        base_->Destruct(bush->mapchip_, true, false, false);
    }
}

// Each finished facility in the ring counts its chip's own model (empty under a facility) per cell, and its own model.
TEST_F(Facilities, TheChipsAroundCountTheirOwnModelAndTheirFacility) {
    DefineFacility(MINT, 1, 1);
    Define(BUSH, ChipModel::FLAG_BUILDING,
           {{COL_SPACE, "-1"}, {COL_WIDTH, "2"}, {COL_MOVE_MAPS, "0,0,0,0&0,0,0,0&0,0,0,0"}});
    const Ref<Building> mint = Place(MINT, 3, 3);
    Place(BUSH, 3, 1);
    // Set after the first mint was placed, so that one is finished and the next becomes a site.
    // The site does not count, nor does the mint that asks, which is why the last number is 0.
    App().chipModels_[MINT]->buildTime_ = HOUR;
    ASSERT_TRUE(Place(MINT, 5, 5, false)->isConstruct_);

    const auto count = [&](bool excludeDouble) {
        const Array<int> counts = mint->GetAroundChips(Building::AROUND_RANGE, excludeDouble);
        return std::array{counts[app::CHIP_EMPTY], counts[BUSH], counts[MINT]};
    };
    // The bush covers (3, 1) and (4, 1), both in the ring, and adds one to its own model and one
    // to the empty chip for each cell.
    EXPECT_EQ(count(false), (std::array{2, 2, 0}));
    EXPECT_EQ(count(true), (std::array{1, 1, 0})) << "the wide facility once";
}

TEST_F(Facilities, ConstructionEndsOnTheFirstLiveTickAndFreesTheNearestOffice) {
    DefineFacility(app::CHIP_CARPENTER_OFFICE, 0, 0);
    DefineFacility(MINT, 1, 1).buildTime_ = HOUR;
    const Ref<Building> far = Place(app::CHIP_CARPENTER_OFFICE, 1, 1);
    const Ref<Building> near = Place(app::CHIP_CARPENTER_OFFICE, 5, 5);
    const Ref<Building> site = Place(MINT, 4, 4, false);
    app::StartConstruction(site);
    // The site at (4, 4) takes the office at (5, 5), although the one at (1, 1) was placed first.
    EXPECT_TRUE(near->constructionSite_ == site && !far->constructionSite_);

    Pass(2 * HOUR, *site);
    EXPECT_EQ(site->progressConstructTime_, 0) << "no carpenter is at work";
    base_->update_ = false;
    Clock::Advance(2 * HOUR);
    // The hour of work is over by now, but an update that is not live does not end the
    // construction; the next live one does. Both offices are then idle again.
    EXPECT_FALSE(site->Update(false));
    EXPECT_TRUE(site->Update(true));
    EXPECT_EQ(app::GetIdleCarpenters(), 2);
}

TEST_F(Facilities, FurtherLabsCountLessAndSwitchThemselvesOff) {
    DefineFacility(app::CHIP_POWER_LABO, 0, 0, ChipModel::FLAG_LABO).productValueTable_ = {40, 10, 30};
    Ref<Building> lab;
    for (int level = 1; level <= 3; level++) {
        lab = Place(app::CHIP_POWER_LABO, level, 1);
        lab->level_ = level;
        lab->SetToggle(true);
    }
    // The labs are ranked by value, not by age: 40 counts in full, the 30 of level 3 by half and
    // the 10 of level 2 by a quarter, 2.5 cut to 2.
    EXPECT_EQ(SaveInt(SAVEI_POWER_LABO_EFFECT), 40 + 15 + 2);
    Pass(8 * HOUR, *lab);
    // Just the level 3 lab is updated, and after eight hours it switches itself off. The 10 moves
    // up to second place and now counts by half.
    EXPECT_EQ(SaveInt(SAVEI_POWER_LABO_EFFECT), 40 + 5);
}

TEST_F(Facilities, ALabTaskSurvivesASaveAndEndsStepByStep) {
    DefineFacility(MINT, 1, 1);
    const Ref<Building> lab = Place(MINT, 3, 3);
    // A lab without a task saves a single byte.
    EXPECT_EQ(Saved(*lab->laboTask_).Length(), 1);
    lab->laboTask_->Init(LaboTask::TYPE_RESEARCH, Make<DataPack>());
    lab->laboTask_->AddWorkTaskTechnology(1000);
    lab->laboTask_->AddWorkTaskTechnology(3000);
    // `Start` would also ask for a save, which needs the application.
    lab->laboTask_->totalTime_ = lab->laboTask_->GetTotalTime();
    // Counting starts from the lab's own last update, so the next second goes to the steps in
    // full.
    lab->laboTask_->lastTime_ = lab->lastUpdateTime_;
    Pass(SECOND, *lab);

    const auto task = Make<LaboTask>();
    Restore(*task, Saved(*lab->laboTask_));
    lab->laboTask_ = task;
    // One second of four has passed: the first step is done and gone from the list, and the second
    // is still whole.
    EXPECT_EQ(task->GetProgressRatio(), 25);
    EXPECT_EQ(task->workTask_.Size(), 1);
    // 3000 ms finish the second step and 2500 are left over, from which `endFrame_` starts.
    Pass(5500, *lab);
    EXPECT_EQ(task->endFrame_, 40);
    // The closing event waits for a live update; this one must not trigger it.
    lab->Update(false);
    EXPECT_FALSE(task->endEvent_);
    lab->Update(true);
    lab->Update(true);
    EXPECT_EQ(task->type_, LaboTask::TYPE_NONE);
    // With no task, no step is left: the steps count as ended and the time stands still.
    const int64_t last = task->lastTime_;
    lab->Update(true);
    EXPECT_TRUE(task->end_);
    EXPECT_EQ(task->lastTime_, last);
}

TEST_F(Facilities, ALabTaskEndingWithTheClockSetBackLeavesNoTimeOver) {
    DefineFacility(MINT, 1, 1);
    const Ref<Building> lab = Place(MINT, 3, 3);
    const Ref<LaboTask> task = lab->laboTask_;
    task->Init(LaboTask::TYPE_RESEARCH, Make<DataPack>());
    task->lastTime_ = lab->lastUpdateTime_;
    // The task has no steps, so it ends at once. Three seconds backwards would make the time left
    // over negative, and `endFrame_` has to start from 0 instead.
    Pass(-3 * SECOND, *lab);
    EXPECT_TRUE(task->end_);
    EXPECT_EQ(task->endFrame_, 0);
}

TEST_F(Facilities, ALabTaskWhoseClosingEventFailsStillEnds) {
    DefineFacility(MINT, 1, 1);
    const Ref<Building> lab = Place(MINT, 3, 3);
    const Ref<LaboTask> task = lab->laboTask_;
    // The target names no technology, so the level-up event cannot be told.
    task->Init(LaboTask::TYPE_TECHNOLOGY, Make<DataPack>());
    task->AddWorkTaskTechnology(1000);
    task->totalTime_ = task->GetTotalTime();
    task->lastTime_ = lab->lastUpdateTime_;
    Pass(5 * SECOND, *lab);
    EXPECT_NO_THROW({
        lab->Update(true);
        lab->Update(true);
    });
    // The task must be cleared even though its event failed, or the lab would stay occupied by it.
    EXPECT_EQ(task->type_, LaboTask::TYPE_NONE);
}

TEST_F(Facilities, MoveToALargerBaseAsTheyAre) {
    DefineFacility(MINT, 1, 1, ChipModel::FLAG_NEED_WAY);
    const Ref<Building> mint = Place(MINT, 5, 4);
    mint->level_ = 4;
    ASSERT_TRUE(base_->invalidBuildings_.Contains(mint));
    Picture larger(9, "3........1");
    larger.front() = "5222222227";
    larger[7] = "3F.......1";
    larger.back() = "6222G22228";
    const Ref<Map> next = OpenBase(larger);

    app::CarrySiteAcross(*base_, *next);
    // The new base is two cells wider and one taller, and the facility keeps its distance from the
    // far corner: (5, 4) becomes (7, 5). It is the same object, so its level comes along.
    EXPECT_EQ(next->GetTopChipF(7, 5)->GetBuilding(), mint);
    EXPECT_EQ(mint->level_, 4);
    // Its environment is recounted on the new base, although it still waited for that on the old one.
    EXPECT_TRUE(next->invalidBuildings_.Contains(mint));
    // The new base has a factory already, and the old one must not be added to it.
    EXPECT_EQ(next->GetTypeBuildings(ChipModel::TYPE_FACTORY).Length(), 1);
    const Layers gate = Cell(*next, 4, 8);
    ASSERT_EQ(gate.size(), 3u);
    EXPECT_EQ((Int2{gate[0][0], gate[1][0]}), (Int2{app::CHIP_ENTRANCE, app::CHIP_WAY}));
}

// A facility whose model is cleared, as a record of one without any holds it, keeps no name and leaves the update
// list; disposed, it lets go of every cell it held, also for whoever still holds its footprint.
TEST_F(Facilities, AFacilityWithoutAModelStaysUnnamedAndLetsGoOfItsCells) {
    DefineFacility(MINT, 1, 1);
    const Ref<Building> mint = Place(MINT, 5, 4);
    mint->name_ = "";
    mint->SetModelId(-1, mint->frame_ + 1);
    EXPECT_FALSE(mint->model_);
    EXPECT_EQ(mint->name_, "");
    EXPECT_FALSE(mint->IsUpdatePossible());

    // Both arrays are taken before `Dispose`, which drops the facility's own reference. The row is
    // held separately because its place in the footprint is emptied too, after which its cells
    // could not be reached through it.
    const auto footprint = mint->mapchips_;
    ASSERT_TRUE(footprint && footprint[0][0]);
    const auto row = footprint[0];
    mint->Dispose();
    EXPECT_FALSE(mint->mapchips_);
    EXPECT_FALSE(row[0]);
    EXPECT_FALSE(footprint[0]);
}

}  // namespace
}  // namespace game
