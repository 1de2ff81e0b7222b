// The garage's windows updated by hand on a real stack: how they take the close of a window above them, and what
// they still list once something has been used up meanwhile.
#include <algorithm>

#include "framework/app/canvas.h"
#include "framework/app/sound_base.h"
#include "framework/render/resource_manager.h"
#include "game/cars/commands.h"
#include "game/cars/compose_selection.h"
#include "game/cars/data_table.h"
#include "game/cars/development_phase.h"
#include "game/cars/garage.h"
#include "game/cars/window_kit.h"
#include "game/cars/work_results.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/records/drive_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/event_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/save_slots.h"
#include "game/core/sounds.h"
#include "game/core/store.h"
#include "game/screen/form_manager.h"
#include "game/staff/group.h"
#include "game/staff/staff_fixture.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"
#include "support/window_stack.h"

namespace game {
namespace {

class Silence : public SoundBase {
public:
    Silence() : SoundBase(nullptr, 0, 0) {}
    void Play(int /*volume*/, bool /*mute*/) override {}
    void SetVolume(int /*volume*/, bool /*mute*/) override {}
    void Stop() override {}
};

using car_windows::RESULT_EVOLVING;

class WindowSteps : public StaffTest, public test::WindowStack {
protected:
    static constexpr int ITEMS = 400;

    WindowSteps() {
        AppData& state = App();
        state.store_ = RefOf(Store::GetInstance());
        state.itemData_ = Table<ItemData>(ITEMS);
        for (int id = 0; id < ITEMS; id++) {
            state.itemData_[id] = Make<ItemData>(id);
        }
        state.eventData_ = Table<EventData>(0);
    }

    /// On the stack, without its first step, whose pictures would need the packages.
    static Ref<SubForm> Place(const Ref<SubForm>& window) {
        FormManager::GetInstance().Push(window);
        return window;
    }

    static bool Press(SubForm& window, int key) {
        Canvas::GetInstance().KeyClick(key);
        Canvas::GetInstance().DecideKeyState();
        const bool open = Update(window);
        // Lets the key go, so that it can be pressed again.
        Canvas::GetInstance().DecideKeyState();
        return open;
    }

    /// As if it had been open above `window` and had just closed.
    static Ref<SubForm> CloseChild(SubForm& window, int type, int result) {
        window.dialog_ = Make<SubForm>(type);
        window.dialog_->result_ = result;
        return window.dialog_;
    }

    /// Not yet closed.
    static bool IsOpen(const SubForm& window) { return window.CheckUsable(); }

    const Ref<CarData> body_ = AddBody({});
    // Of the type that the first slot of a car takes.
    const Ref<PartsData> bolt_ = AddPartsModel({.id = 0, .type = PartsTypeData::ID_ENGINE});
    const Ref<PartsData> nut_ = AddPartsModel({.id = 1, .name = "Nut", .type = PartsTypeData::ID_ENGINE});
};

// ---- The page of a car ----

TEST_F(WindowSteps, OnlyTheGarageItselfClosesWithTheEvolutionOfAWindowAboveIt) {
    struct Case {
        int type;
        int child;
        int result;
    };
    // The choices of a car for a race would take 1 for a place in the garage.
    const Case cases[] = {
        {TYPE_GARAGE, TYPE_COMPOSE_MATERIAL, RESULT_EVOLVING},
        {TYPE_GARAGE, TYPE_EQUIP_PARTS, RESULT_EVOLVING},
        {TYPE_RACE_MACHINE, TYPE_COMPOSE_MATERIAL, SubForm::NO_RESULT},
        {TYPE_RACE_MACHINE, TYPE_EQUIP_PARTS, SubForm::NO_RESULT},
        {TYPE_FAME_CAR_SELECT, TYPE_COMPOSE_MATERIAL, SubForm::NO_RESULT},
        {TYPE_FAME_CAR_SELECT, TYPE_EQUIP_PARTS, SubForm::NO_RESULT},
    };
    AddCar(*body_);
    const Ref<Car> car = AddCar(*body_);
    for (const Case& test : cases) {
        const Ref<SubForm> garage = Open(Make<SubForm>(test.type));
        garage->page_ = 1;
        CloseChild(*garage, test.child, RESULT_EVOLVING)->car_ = car;
        garage->result_ = 12345;
        Update(*garage);
        EXPECT_EQ(garage->result_, test.result) << test.type << " " << test.child;
        EXPECT_FALSE(IsOpen(*garage)) << test.type << " " << test.child;
        // The choice of a car for a race would hand its car to a crew as it goes.
        FormManager::DestroyInstance();
    }
}

TEST_F(WindowSteps, TheGarageClosesOnAPageWhoseCarHasLeftIt) {
    AddCar(*body_);
    const Ref<SubForm> garage = Open(Make<SubForm>(TYPE_GARAGE));
    garage->list1_ = {0, 1};
    garage->page_ = 1;
    Update(*garage);
    EXPECT_FALSE(IsOpen(*garage));
}

// A preview left running would give a car back the durability that it had when the preview began.
TEST_F(WindowSteps, TheWindowsThatPreviewTheGaragesEquipmentEndThePreviewsAsTheyClose) {
    const Ref<PartsData> armour = AddPartsModel({.id = 2, .performance = "3,0,400,400"});
    const Ref<Car> car = AddCar(*body_);
    const auto swap = [&](Car& on) {
        on.durability_ = 50;
        on.SetEquip(3, AddParts(armour));
        on.SetEquip(3, nullptr);
        return on.durability_;
    };
    const int unpreviewed = swap(*AddCar(*body_));
    for (const int type : {TYPE_RACE_MACHINE, TYPE_GARAGE, TYPE_PARKING_SELECT, TYPE_FAME_CAR_SELECT}) {
        car->durability_ = 100;
        car->BeginEquip();
        Make<SubForm>(type)->Finish();
        EXPECT_EQ(swap(*car), unpreviewed) << type;
    }
}

// ---- The garage list ----

TEST_F(WindowSteps, TheGarageListDropsWhatWasUsedUpWhileAnotherWindowWasOpen) {
    const Ref<Car> first = AddCar(*body_);
    const Ref<Car> second = AddCar(*body_);
    const Ref<Parts> kept = AddParts(bolt_);
    const Ref<Parts> spent = AddParts(nut_);
    const auto kit = Make<CarKit>(*first);
    App().store_->Add(kit);

    const Ref<SubForm> list = Place(Make<SubForm>(TYPE_GARAGE_LIST));
    list->dataTable_ = {Make<DataTable>(0, car_windows::GroupKits().ToArray()),
                        Make<DataTable>(1, Array<Ref<DataPack>>{Make<DataPack>(kept), Make<DataPack>(spent)})};
    list->swipeBox_ = car_windows::MakeTabStrip(40, 3, 5);
    list->list1_ = {0, 1, -1};

    // A composition above the list has used the kit, a part and a car up.
    App().store_->Sub(kit);
    App().store_->Sub(spent);
    app::RemoveGarageCar(second);

    list->page_ = 1;
    list->select_ = 0;
    Update(*list);
    EXPECT_EQ(list->dataTable_[0]->List.Size(), 0);
    EXPECT_EQ(list->select_, 0);
    Press(*list, Canvas::KEY_SELECT);
    EXPECT_FALSE(list->dialog_) << "an empty tab opened a row";

    list->page_ = 2;
    list->select_ = 1;
    Update(*list);
    ASSERT_EQ(list->dataTable_[1]->List.Size(), 1);
    EXPECT_EQ(list->dataTable_[1]->List[0]->Get<Parts>(), kept);
    EXPECT_EQ(list->select_, 0);

    list->page_ = 0;
    list->select_ = 2;
    Update(*list);
    EXPECT_TRUE(list->list1_.SameElements({0, -1}));
    EXPECT_EQ(list->select_, 1);
}

TEST_F(WindowSteps, TheGarageListKeepsTheRowsItOpenedWithWhileNothingOfThemIsGone) {
    const Ref<Car> car = AddCar(*body_);
    const auto kit = Make<CarKit>(*car);
    App().store_->Add(kit);
    const Ref<SubForm> list = Open(Make<SubForm>(TYPE_GARAGE_LIST));
    ASSERT_EQ(list->dataTable_[0]->List.Size(), 1);

    // A window above the list has brought a second kit like the first, and a kit of its own kind.
    const auto twin = Make<CarKit>(*car);
    App().store_->Add(twin);
    const auto other = Make<CarKit>(*car);
    other->level_ = kit->level_ + 1;
    App().store_->Add(other);
    Update(*list);
    ASSERT_EQ(list->dataTable_[0]->List.Size(), 1);
    EXPECT_EQ(list->dataTable_[0]->List[0]->opt_[0], 1);

    // Once the kit of a row is used up, the kits are grouped anew.
    App().store_->Sub(kit);
    Update(*list);
    EXPECT_EQ(list->dataTable_[0]->List.Size(), 2);
}

TEST_F(WindowSteps, TheRaceSlotsCarIsTakenOutOnlyOnItsOwnPageAndNeverFromTheHallOfFame) {
    App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    const Ref<Car> inSlot = AddCar(*body_);
    AddCar(*body_);
    const auto entry = Make<EntryData>();
    const auto openAt = [&](int page) {
        const auto choice = Make<SubForm>(TYPE_RACE_MACHINE);
        choice->list1_ = {0, 1};
        choice->page_ = page;
        choice->car_ = inSlot;
        choice->entry_ = entry;
        return Open(choice);
    };
    // Before its first update the strip asks about the car at `select_`, whichever page is shown.
    const Ref<SubForm> choice = openAt(1);
    EXPECT_EQ(choice->commands_[0], CMD_REMOVE);
    Update(*choice);
    EXPECT_EQ(choice->commands_[0], CMD_ENTRY);
    Press(*choice, Canvas::KEY_LEFT);
    EXPECT_EQ(choice->commands_[0], CMD_REMOVE);

    entry->flag_ |= EntryData::FLAG_FAME;
    const Ref<SubForm> fame = openAt(0);
    Update(*fame);
    EXPECT_EQ(fame->commands_[0], CMD_ENTRY);
}

// The new car's description seats the first crew's driver, and nobody else's when that crew has none.
TEST_F(WindowSteps, TheNewCarsDescriptionSeatsOnlyTheFirstCrewsDriver) {
    const auto second = Make<Group>(1);
    App().groups_ = {App().groups_[0], second};
    Character& other = AddPerson(DRIVER);
    second->Emproy(other);
    ASSERT_EQ(car_windows::GetFirstDriver().Get(), &other);
    EXPECT_FALSE(car_windows::GetFirstCrewDriver());

    const Character& own = Hire(DRIVER);
    EXPECT_EQ(car_windows::GetFirstCrewDriver().Get(), &own);
}

TEST_F(WindowSteps, WithASingleDriveTheBodysChoiceAsksForTheMoneyWithThatDrive) {
    App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    const Ref<DriveData> drive = App().driveData_[1];
    drive->state_ = DriveData::STATE_FINDED;
    const auto kit = Make<CarKit>(body_);
    const auto withoutDrive = app::GetDevelopCarCost(*Make<DataPack>(kit), -1);
    ASSERT_GT(app::GetDevelopCarCost(*Make<DataPack>(kit), drive->id_), withoutDrive);
    SaveLong(SAVEL_MONEY) = withoutDrive;

    // A window for one kit takes its only body as chosen at once.
    const auto choice = Make<SubForm>(TYPE_CREATE_CAR);
    choice->kit_ = kit;
    choice->arg1_ = 1;
    Open(choice);
    Update(*choice);
    ASSERT_TRUE(choice->dialog_);
    EXPECT_NE(choice->dialog_->type_, TYPE_DEVCAR_GROUP) << "the design phase would pay more than the team has";
}

// The frame that introduces the list of bodies decides nothing, yet the back label closes the window in it.
TEST_F(WindowSteps, TheBackLabelClosesTheChoiceOfANewCarInTheFrameItsListIsIntroduced) {
    App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    App().driveData_[1]->state_ = DriveData::STATE_FINDED;
    body_->shopSale_ = true;
    const auto choice = Make<SubForm>(TYPE_CREATE_CAR);
    Open(choice);
    ASSERT_EQ(choice->swipeBox_->ItemNum, 1);
    const int label = WindowRegistry::GetInstance().GetWindow(TYPE_CREATE_CAR).traits.labels.right;
    Canvas::GetInstance().SetSoftLabel(Canvas::SOFT_KEY_2, app::softLabels_[label]);
    Press(*choice, Canvas::KEY_SOFT2);
    EXPECT_FALSE(IsOpen(*choice));
}

// A result applied only on its confirmation would be lost with the crew already freed and the work paid.
TEST_F(WindowSteps, ATuningOrAnEvolutionCountsAsItsResultOpens) {
    Group& crew = *App().groups_[0];
    crew.mecCar_ = body_->id_;
    crew.mecCarTune_ = CarData::TUNE_ACCEL;
    body_->tuneBonus_ = 1;
    app::OpenTuningResult(crew);
    EXPECT_EQ(body_->tuneCount_[CarData::TUNE_ACCEL], 1);
    EXPECT_EQ(body_->tuneBonus_, 0);

    const Ref<Parts> parts = AddParts(bolt_);
    crew.mecData_ = Make<DataPack>(parts);
    app::OpenEvolutionResult(crew);
    EXPECT_EQ(parts->grade_, 1);
}

TEST_F(WindowSteps, TheListOfBodiesTakesNoKeyOnTheFrameItsBodyWindowCloses) {
    const Ref<SubForm> list = Place(Make<SubForm>(TYPE_TUNE_MACHINE_LIST));
    list->list1_ = {body_->id_};
    CloseChild(*list, TYPE_TUNE_MACHINE, body_->id_);
    Press(*list, Canvas::KEY_SELECT);
    EXPECT_TRUE(IsOpen(*list));
    EXPECT_FALSE(list->dialog_);
    Press(*list, Canvas::KEY_SELECT);
    EXPECT_TRUE(list->dialog_);
}

// A car under analysis, or a thing that a crew is evolving, would be missing when the crew's work ends.
TEST_F(WindowSteps, TheMaterialsOfACompositionLeaveOutWhatACrewIsWorkingOn) {
    const Ref<Car> target = AddCar(*body_);
    const Ref<Car> free = AddCar(*body_);
    AddCar(*body_)->state_ = Car::STATE_ANALYSIS;
    const Ref<Car> evolving = AddCar(*body_);
    const auto kit = Make<CarKit>(body_);
    App().store_->Add(kit);
    Group& busy = *App().groups_[0];
    busy.mecWork_ = Group::MECWORK_EVOLUTION;
    busy.mecData_ = Make<DataPack>(evolving);

    const ComposeSelection forCar(target, nullptr);
    ASSERT_EQ(forCar.Count(), 2);
    EXPECT_TRUE(forCar[0].pack->Holds(*free));
    EXPECT_TRUE(forCar[1].pack->Holds(*kit));

    const Ref<Parts> parts = AddParts(bolt_);
    const Ref<Parts> other = AddParts(bolt_);
    busy.mecData_ = Make<DataPack>(other);
    EXPECT_EQ(ComposeSelection(nullptr, parts).Count(), 0);
}

// The soft key under whichever label a phase's choice of a member shows backs out of it, which skips the phase.
TEST_F(WindowSteps, EveryPhasesChoiceOfAMemberClosesByItsSoftKey) {
    const int member = Hire(0).id_;
    for (const int type : {TYPE_DESIGNER_SELECT, TYPE_EXPERIMENTER_SELECT, TYPE_TESTER_SELECT}) {
        const Ref<SubForm> choice = Place(Make<SubForm>(type));
        choice->list1_ = {member};
        const int label = WindowRegistry::GetInstance().GetWindow(type).traits.labels.right;
        Canvas::GetInstance().SetSoftLabel(Canvas::SOFT_KEY_2, app::softLabels_[label]);
        Press(*choice, Canvas::KEY_SOFT2);
        EXPECT_FALSE(IsOpen(*choice)) << type;
    }
}

// ---- Evolution ----

class Evolution : public WindowSteps {
protected:
    Evolution() {
        App().partsTypeData_[PartsTypeData::ID_ENGINE]->gradeLimit_ = 3;
        SaveInt(SAVEI_RESEARCH_DATA) = 100'000;
    }

    /// Browses `targets`, from the first.
    static Ref<SubForm> OpenEvolution(const std::vector<Ref<Parts>>& targets) {
        const auto window = Make<SubForm>(TYPE_EVOLUTION_WINDOW);
        window->packList_ = {};
        for (const Ref<Parts>& target : targets) {
            window->packList_.Add(Make<DataPack>(target));
        }
        window->data_ = window->packList_[0];
        window->dataList_ = targets[0]->GetEvolutionParts();
        return Place(window);
    }
};

TEST_F(Evolution, TheMaterialIndexIsKeptForTheNextTargetAndStartsAgainOnTheSelectKey) {
    const Ref<Parts> bolt = AddParts(bolt_);
    AddParts(bolt_);
    AddParts(bolt_);
    const Ref<Parts> nut = AddParts(nut_);
    AddParts(nut_);
    const Ref<SubForm> window = OpenEvolution({bolt, nut});
    ASSERT_EQ(window->dataList_.Size(), 2);
    Press(*window, Canvas::KEY_USER3);
    ASSERT_EQ(window->select_, 1);

    Press(*window, Canvas::KEY_RIGHT);
    ASSERT_EQ(window->page_, 1);
    ASSERT_EQ(window->dataList_.Size(), 1);
    EXPECT_EQ(window->select_, 1);
    Press(*window, Canvas::KEY_SELECT);
    EXPECT_EQ(window->select_, 0);
    ASSERT_TRUE(window->dialog_);
    EXPECT_EQ(window->dialog_->type_, TYPE_EVOLUTION_GROUP);
    EXPECT_EQ(window->dialog_->material_, window->dataList_[0]);
}

TEST_F(Evolution, APartThatACrewIsEvolvingCannotBeEvolvedOnceMore) {
    const Ref<Parts> evolving = AddParts(bolt_);
    const Ref<Parts> other = AddParts(bolt_);
    AddParts(bolt_);
    Group& busy = *App().groups_[0];
    busy.mecWork_ = Group::MECWORK_EVOLUTION;
    busy.mecData_ = Make<DataPack>(evolving);

    const Ref<SubForm> refused = OpenEvolution({evolving});
    Press(*refused, Canvas::KEY_SELECT);
    EXPECT_FALSE(refused->dialog_);
    EXPECT_TRUE(IsOpen(*refused)) << "the select key was answered";

    const Ref<SubForm> free = OpenEvolution({other});
    Press(*free, Canvas::KEY_SELECT);
    ASSERT_TRUE(free->dialog_);
    EXPECT_EQ(free->dialog_->type_, TYPE_EVOLUTION_GROUP);
}

// ---- The phases of a new car ----

TEST_F(WindowSteps, TheChoiceOfADesignerWaitsForItsPlay) {
    Character& designer = Hire(MECHANIC);
    const Ref<Car> car = AddCar(*body_);
    const Ref<SubForm> choice = Make<SubForm>(TYPE_DESIGNER_SELECT);
    choice->group_ = App().groups_[0];
    Open(choice);
    ASSERT_TRUE(choice->list1_.SameElements({designer.id_}));

    // The member's skills were shown, and closed.
    CloseChild(*choice, TYPE_SKILL_INFO, SubForm::NO_RESULT);
    Update(*choice);
    EXPECT_TRUE(IsOpen(*choice));
    EXPECT_EQ(choice->result_, SubForm::NO_RESULT);
    EXPECT_FALSE(choice->car_);

    CloseChild(*choice, TYPE_DESIGN, SubForm::NO_RESULT)->car_ = car;
    Update(*choice);
    EXPECT_FALSE(IsOpen(*choice));
    EXPECT_EQ(choice->result_, 0);
    EXPECT_EQ(choice->car_, car);
}

// A press in the frame whose pass finishes the phase already confirms it.
TEST_F(WindowSteps, APhaseIsConfirmedByAPressInTheFrameThatFinishesIt) {
    App().resSound_ = Make<ResourceManager>();
    App().resSound_->sound = Array<Ref<SoundBase>>(*std::ranges::max_element(app::BGM) + 1);
    for (Ref<SoundBase>& sound : App().resSound_->sound) {
        sound = Make<Silence>();
    }
    const Ref<SubForm> play = Place(Make<SubForm>(TYPE_DESIGN));
    play->car_ = AddCar(*body_);
    DevelopmentPhase& phase = play->State<DevelopmentPhase>();
    phase = {Group::PHASE_DESIGN, 300, 0, false};
    for (int pass = 0; pass < 5000; pass++) {
        DevelopmentPhase next = phase;
        next.Update();
        if (next.IsFinished()) break;
        phase = next;
    }
    ASSERT_FALSE(phase.IsFinished());
    play->frame_ = 0;
    Press(*play, Canvas::KEY_SELECT);
    EXPECT_FALSE(IsOpen(*play));
}

// ---- The windows of one part ----

TEST_F(WindowSteps, APartInfoWithoutAListShowsThePartAndThenTheWarehouseFromItsOwnPlace) {
    const Ref<Parts> before = AddParts(bolt_);
    const Ref<Parts> shown = AddParts(bolt_);
    const Ref<Parts> after = AddParts(nut_);
    const auto info = Make<SubForm>(TYPE_PARTS_INFO);
    info->parts_ = shown;
    Open(info);
    EXPECT_TRUE(info->partsList_.ToArray().SameElements({shown, before, shown, after}));
    EXPECT_EQ(info->page_, 2);
}

// A fitted part that is sold is taken off its car first, which puts the warehouse back in order even while the
// warehouse is not kept sorted of itself.
TEST_F(WindowSteps, SellingAFittedPartTakesItOffAndSortsTheWarehouse) {
    App().resSound_ = Make<ResourceManager>();
    App().resSound_->sound = Array<Ref<SoundBase>>(256);  // More than the game has.
    for (Ref<SoundBase>& sound : App().resSound_->sound) {
        sound = Make<Silence>();
    }
    const Ref<Car> car = AddCar(*body_);
    const Ref<Parts> fitted = AddParts(bolt_);
    car->SetEquip(0, fitted);
    App().store_->adjustEnable_ = false;
    const Ref<Parts> nut = AddParts(nut_);
    const Ref<Parts> bolt = AddParts(bolt_);
    const auto info = Make<SubForm>(TYPE_PARTS_INFO);
    info->parts_ = fitted;
    Open(info);
    CloseChild(*info, TYPE_DIALOG, ANSWER_YES)->dialogId_ = DLGID_SALE;
    Update(*info);
    EXPECT_FALSE(car->parts_[0]);
    EXPECT_EQ(App().store_->Search(*fitted), -1);
    EXPECT_EQ(App().store_->Search(*bolt), 0);
    EXPECT_EQ(App().store_->Search(*nut), 1);
}

TEST_F(WindowSteps, APartThatACompositionUsedUpCannotBeChosenForTheNext) {
    const Ref<Parts> spent = AddParts(bolt_);
    const Ref<Parts> kept = AddParts(bolt_);
    const auto choice = Make<SubForm>(TYPE_COMPOSE_PARTS_SELECT);
    Open(choice);
    choice->select_ = 0;
    App().store_->Sub(spent);
    Press(*choice, Canvas::KEY_SELECT);
    EXPECT_FALSE(choice->dialog_);

    choice->select_ = 1;
    Press(*choice, Canvas::KEY_SELECT);
    ASSERT_TRUE(choice->dialog_);
    EXPECT_EQ(choice->dialog_->type_, TYPE_COMPOSE_MATERIAL);
    EXPECT_EQ(choice->dialog_->parts_, kept);
}

TEST_F(WindowSteps, PartsThatACompositionUsedUpAreNoLongerOffered) {
    const Ref<Car> car = AddCar(*body_);
    const Ref<Parts> fitted = AddParts(bolt_);
    car->SetEquip(0, fitted);
    const Ref<Parts> first = AddParts(bolt_);
    const Ref<Parts> spent = AddParts(bolt_);
    const Ref<Parts> last = AddParts(nut_);

    const auto info = Make<SubForm>(TYPE_PARTS_INFO);
    info->partsList_ = {fitted, first, spent, last};
    info->parts_ = fitted;
    Open(info);
    info->page_ = 3;
    CloseChild(*info, TYPE_COMPOSE_MATERIAL, SubForm::NO_RESULT);
    App().store_->Sub(spent);
    Update(*info);
    EXPECT_TRUE(info->partsList_.ToArray().SameElements({fitted, first, last}));
    EXPECT_EQ(info->page_, 2);
    // The last part lies in the warehouse, so there is nothing to take off.
    EXPECT_EQ(std::ranges::count(info->commands_, CMD_REMOVE), 0);

    const auto equip = Make<SubForm>(TYPE_EQUIP_PARTS);
    equip->car_ = car;
    equip->arg1_ = 0;
    equip->parts_ = fitted;
    Open(equip);
    // The rows: taking off, the fitted part, the other bolt that is left, and the nut.
    equip->select_ = 3;
    CloseChild(*equip, TYPE_COMPOSE_MATERIAL, SubForm::NO_RESULT);
    App().store_->Sub(first);
    Update(*equip);
    EXPECT_TRUE(IsOpen(*equip));
    EXPECT_EQ(equip->select_, 2) << "the selection left the nut";
}

TEST_F(WindowSteps, APartInfoWhoseLastPartACompositionUsedUpCloses) {
    const Ref<Parts> spent = AddParts(bolt_);
    const auto info = Make<SubForm>(TYPE_PARTS_INFO);
    info->partsList_ = {spent};
    info->parts_ = spent;
    Open(info);
    CloseChild(*info, TYPE_COMPOSE_MATERIAL, SubForm::NO_RESULT);
    App().store_->Sub(spent);
    Update(*info);
    EXPECT_FALSE(IsOpen(*info));
    EXPECT_EQ(info->result_, SubForm::NO_RESULT);
}

TEST_F(WindowSteps, AClosedQuestionLeavesTheCompositionsUpdateGoingOn) {
    App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    const Ref<Parts> target = AddParts(bolt_);
    AddParts(bolt_);
    AddParts(bolt_);
    const auto compose = Make<SubForm>(TYPE_COMPOSE_MATERIAL);
    compose->parts_ = target;
    Open(compose);
    ASSERT_EQ(compose->select_, 0);
    // A question answered with its second button, which the window drops.
    CloseChild(*compose, TYPE_DIALOG, 1);
    Press(*compose, Canvas::KEY_DOWN);
    EXPECT_FALSE(compose->dialog_);
    EXPECT_EQ(compose->select_, 1) << "the list keys of the same update were not read";
}

}  // namespace
}  // namespace game
