/*
 * Checks the windows and rules for staff, tools, crews, the owner and sponsors without drawing a
 * screen. The tests fill the tables behind App(), set up a SubForm, send it keys through Canvas,
 * run its update by hand and read the window's fields and the team's data afterwards. The fixtures
 * rebuild the shared state that the tests use, and windows that need a place on the stack go
 * through FormManager. Rules with a function of their own, such as tool effects, history lines and
 * owner skills, are called directly, often frame by frame.
 */
#include <gmock/gmock.h>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/sound_base.h"
#include "framework/platform/fep_panel.h"
#include "framework/render/resource_manager.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/my_config.h"
#include "game/core/new_game.h"
#include "game/core/records/car_data.h"
#include "game/core/records/career_data.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/event_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/save_slots.h"
#include "game/core/soft_labels.h"
#include "game/core/store.h"
#include "game/core/take_data.h"
#include "game/online/team_info.h"
#include "game/screen/form_manager.h"
#include "game/screen/form_text.h"
#include "game/screen/popup_panel.h"
#include "game/screen/touch_ids.h"
#include "game/staff/economy.h"
#include "game/staff/make_team_windows.h"
#include "game/staff/owner_skill.h"
#include "game/staff/sponsors.h"
#include "game/staff/tool_use.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_registry.h"
#include "staff_fixture.h"
#include "support/window_stack.h"

namespace game {
namespace {

// Stands in for the sounds that windows ask for, so that an update can play one without any audio
// behind it.
class SilentSound : public SoundBase {
public:
    SilentSound() : SoundBase(nullptr, 0, 0) {}
    void Play(int, bool) override {}
    void SetVolume(int, bool) override {}
    void Stop() override {}
};

/// A team with staff, items and sponsors, whose windows are updated by hand on a real stack.
class InfoWindows : public StaffTest, public test::WindowStack {
protected:
    // Has to stay above the highest item id that a test uses, because ids index the table
    // directly.
    static constexpr int ITEMS = 400;
    static constexpr int TRANSFER_ITEM = 162;

    // The windows that the owner's window hands over to go without their hooks too.
    InfoWindows() : WindowStack({TYPE_TREASURE_SHOP, TYPE_CAREER_CHANGE}) {
        AppData& state = App();
        state.store_ = RefOf(Store::GetInstance());
        state.itemData_ = Table<ItemData>(ITEMS);
        for (int id = 0; id < ITEMS; id++) {
            // Each record gets its own index as its id, so tests can go from an id to a record and
            // back.
            state.itemData_[id] = Make<ItemData>(id);
        }
        state.eventData_ = Table<EventData>(0);
        state.resSound_ = Make<ResourceManager>();
        state.resSound_->sound = Array<Ref<SoundBase>>(100);
        for (Ref<SoundBase>& sound : state.resSound_->sound) {
            // The loop variable is a reference, so the slot itself is filled; a copy would leave
            // the array empty.
            sound = Make<SilentSound>();
        }
    }

    // The click counts at once, so one update is enough to see it, and the result of that update
    // is handed back. Keys that move a cursor go through Step instead.
    static bool Press(SubForm& window, int key) {
        Canvas::GetInstance().KeyClickImmediate(key);
        return Update(window);
    }

    /// A key that steps a cursor, which reads it as held.
    static void Step(SubForm& window, int key) {
        Canvas::GetInstance().KeyClick(key);
        // The key state has to be settled before the update reads it. It is settled again
        // afterwards so that the click does not reach the next update too.
        Canvas::GetInstance().DecideKeyState();
        Update(window);
        Canvas::GetInstance().DecideKeyState();
    }

    // Rewrites a record of the shared table in place and returns that same record, so a second
    // call with the same id replaces the first tool. Each script row is an effect followed by its
    // arguments. Stock and flag_ are left alone, and tests that need them set them afterwards.
    static ItemData& Tool(int id, const Array<Array<int>>& script) {
        ItemData& item = *App().itemData_[id];
        item.useType_ = ItemData::USETYPE_CHARA;
        item.useAfter_ = -1;
        item.useTime_ = -1;
        item.useScript_ = script;
        return item;
    }
};

// ---- Tools on one person ----

TEST_F(InfoWindows, AToolMakesOneEffectOrNoneWhenNothingWouldChange) {
    Character& person = Hire(DRIVER);
    const int energyMax = person.GetEnergyMax();
    // With a maximum of 1, half of it would round down to 0 and the first case would expect a row
    // with no effect.
    ASSERT_GE(energyMax, 2);
    struct Case {
        Array<int> script;
        int aura;
        int kind;  ///< 0 for no row.
        int amount;
    };
    // Amounts are whole numbers, rounded down. In the second case a maximum of 20 gives 99 / 20 =
    // 4 percent, and 20 * 4 / 100 is 0, so no row is made. An aura already at 4 cannot rise
    // either, and an effect numbered 12 makes no row.
    const Case cases[] = {
        {{ItemData::USEEFF_ENERGY, 50}, 0, TOOLEFFECT_ENERGY, energyMax * 50 / 100},
        {{ItemData::USEEFF_ENERGY, 99 / energyMax}, 0, 0, 0},
        {{ItemData::USEEFF_AURA}, 0, TOOLEFFECT_AURA, 1},
        {{ItemData::USEEFF_AURA}, 4, 0, 0},
        {{ItemData::USEEFF_EXP, 100}, 0, TOOLEFFECT_EXP, 100},
        {{ItemData::USEEFF_TENSION, 2}, 0, TOOLEFFECT_TENSION, 2},
        {{12, 1}, 0, 0, 0},
    };
    for (const Case& test : cases) {
        person.auraLevel_ = test.aura;
        const Array<Array<int>> rows = MakeToolEffects(Tool(300, {test.script}), person);
        if (test.kind == 0) {
            EXPECT_EQ(rows.Length(), 0) << test.script[0];
            continue;
        }
        ASSERT_EQ(rows.Length(), 1) << test.script[0];
        // A fresh row holds its total and its remainder, which are equal until the first frame is
        // applied.
        EXPECT_TRUE(rows[0].SameElements({test.kind, test.amount, test.amount})) << test.script[0];
    }
}

// The five places start empty, as -1. The second press on the same person must neither fill
// another place nor clear the first.
TEST_F(InfoWindows, AMechanicChosenTwiceForACourseHoldsOnePlace) {
    const Character& mechanic = AddPerson(MECHANIC);
    const auto course = Make<SubForm>(TYPE_MEC_TRAINING_MEMBER);
    course->list1_ = {mechanic.id_};
    course->list2_ = {-1, -1, -1, -1, -1};
    FormManager::GetInstance().Push(course);
    Press(*course, Canvas::KEY_SELECT);
    Press(*course, Canvas::KEY_SELECT);
    EXPECT_TRUE(course->list2_.SameElements({mechanic.id_, -1, -1, -1, -1}));
}

TEST_F(InfoWindows, AStatusToolRaisesItsStatusEveryOtherFrameUntilTheDrawnAmount) {
    Character& person = Hire(DRIVER);
    SubForm window(TYPE_USE_TOOL_CHARA);
    window.qlist1_ = MakeToolEffects(Tool(300, {{ItemData::USEEFF_TEC, 3, 5}}), person);
    ASSERT_EQ(window.qlist1_.Length(), 1);
    // The amount is drawn between 3 and 5 when the row is made, so the test reads it from the row
    // and does not assume one.
    const int amount = window.qlist1_[0][TOOLEFFECT_TOTAL];
    EXPECT_GE(amount, 3);
    EXPECT_LE(amount, 5);
    const int before = person.status_[Character::STATUS_TEC];
    // Frame 13 is the last one before the effect starts, and it must change nothing.
    EXPECT_FALSE(ApplyToolEffects(window, person, 13).finished);
    EXPECT_EQ(person.status_[Character::STATUS_TEC], before);
    int frame = 14;
    // The call in the condition does the work of its frame. When it reports the end, the increment
    // is skipped, so frame keeps the number of the finishing frame.
    for (; !ApplyToolEffects(window, person, frame).finished; frame++) {
        ASSERT_LT(frame, 40);
    }
    EXPECT_EQ(person.status_[Character::STATUS_TEC], before + amount);
    // The first point comes on frame 14 and the others two frames apart: an amount of 3 is given
    // on 14, 16 and 18, which is 14 + 2 * 2.
    EXPECT_EQ(frame, 14 + 2 * (amount - 1));
}

TEST_F(InfoWindows, EnergyComesBackATenthOfTheRefillAFrame) {
    Character& person = Hire(MECHANIC);
    // Starting from zero lets energy_ be compared directly with what has been given back so far.
    person.energy_ = 0;
    SubForm window(TYPE_USE_TOOL_CHARA);
    window.qlist1_ = MakeToolEffects(Tool(300, {{ItemData::USEEFF_ENERGY, 50}}), person);
    const int total = window.qlist1_[0][TOOLEFFECT_TOTAL];
    // A total under 10 would give a step of 0 and the refill would not end, hence the lower bound
    // of 1. A total of 25 moves by 2 a frame, and the last step is cut to what is left.
    const int step = std::max(total / 10, 1);
    ApplyToolEffects(window, person, 14);
    EXPECT_EQ(person.energy_, std::min(step, total));
    for (int frame = 15; !ApplyToolEffects(window, person, frame).finished; frame++) {
        ASSERT_LT(frame, 100);
    }
    EXPECT_EQ(person.energy_, total);
}

TEST_F(InfoWindows, ExperienceComesInFifthsOfTheNextLevelAndLevelsUpOnTheWay) {
    App().nextExpTable_ = {30, 60, 90, 120};
    Character& person = Hire(DRIVER);
    person.level_ = 1;
    person.exp_ = 0;
    SubForm window(TYPE_USE_TOOL_CHARA);
    window.qlist1_ = MakeToolEffects(Tool(300, {{ItemData::USEEFF_EXP, 100}}), person);
    // Level 1 needs 30, so a frame brings 30 / 5 = 6: 6, 12, 18 and 24 on frames 14 to 17. The
    // fifth share, on frame 18, fills the level.
    for (int frame = 14; frame < 18; frame++) {
        EXPECT_FALSE(ApplyToolEffects(window, person, frame).levelUp);
        EXPECT_EQ(person.exp_, 6 * (frame - 13));
    }
    EXPECT_TRUE(ApplyToolEffects(window, person, 18).levelUp);
    EXPECT_EQ(person.level_, 2);
    EXPECT_EQ(person.exp_, 0);
    // The level took 30 of the 100, and the remainder stays in the row for the frames after the
    // level-up.
    EXPECT_EQ(window.qlist1_[0][TOOLEFFECT_REMAINING], 70);

    // At the highest level there is no next level to measure fifths by, so the whole amount
    // arrives in a single frame and no level-up is reported.
    person.level_ = person.GetLevelMax();
    person.exp_ = 0;
    window.qlist1_ = MakeToolEffects(Tool(300, {{ItemData::USEEFF_EXP, 100}}), person);
    const ToolStep once = ApplyToolEffects(window, person, 14);
    EXPECT_TRUE(once.finished);
    EXPECT_FALSE(once.levelUp);
    EXPECT_EQ(person.exp_, 100);
}

// A fifth of 3 is 0 in whole numbers, so without a lower bound on the step the tool would run
// forever. Of the 10 points, 3 complete level 1 and 7 are left in level 2, which needs 60.
TEST_F(InfoWindows, ExperienceStillFlowsWhenTheNextLevelNeedsUnderFive) {
    App().nextExpTable_ = {3, 60, 90, 120};
    Character& person = Hire(DRIVER);
    person.level_ = 1;
    person.exp_ = 0;
    SubForm window(TYPE_USE_TOOL_CHARA);
    window.qlist1_ = MakeToolEffects(Tool(300, {{ItemData::USEEFF_EXP, 10}}), person);
    for (int frame = 14; !ApplyToolEffects(window, person, frame).finished; frame++) {
        ASSERT_LT(frame, 100);
    }
    EXPECT_EQ(person.level_, 2);
    EXPECT_EQ(person.exp_, 7);
}

TEST_F(InfoWindows, ATakenOverTeamWithoutANameIsAskedForOneBeforeItIsRegistered) {
    App().takeCars_ = MakeGrid<int>(3, TAKECAR_END);
    App().takeCars_[1][TAKECAR_TAKEOK] = 1;
    App().takeCars_[2][TAKECAR_TAKEOK] = 1;
    const auto registration = Make<SubForm>(TYPE_MAKE_TEAM);
    registration->humanList_ = Vector<Ref<Human>>();
    App().careerData_ = Table<CareerData>(1);
    const auto window = Open(registration);
    ASSERT_EQ(window->mode_, 1);
    window->select_ = 3;
    Press(*window, Canvas::KEY_SELECT);
    // No registration may be running yet: the press has to lead to the panel for entering a name.
    EXPECT_EQ(window->thState_, SubForm::THSTATE_NONE);
    EXPECT_NE(FepPanel::Current(), nullptr);
    // The panel is kept in a static member, so it would still be open for the next test if it were
    // not cleared here.
    FepPanel::current_ = nullptr;
}

TEST_F(InfoWindows, AToolWithoutStockCannotBeUsed) {
    Character& person = Hire(DRIVER);
    ItemData& drink = Tool(300, {{ItemData::USEEFF_ENERGY, 50}});
    const auto window = Make<SubForm>(TYPE_USE_TOOL_CHARA);
    window->itemData_ = RefOf(drink);
    window->list1_ = {person.id_};
    Open(window);
    Press(*window, Canvas::KEY_SELECT);
    EXPECT_EQ(window->mode_, 0);

    // The stock arrives while the window is already open, so the window has to look at it on each
    // press and not once at the start. The tool is taken from the stock as soon as it is chosen.
    drink.AddStock(1);
    Press(*window, Canvas::KEY_SELECT);
    EXPECT_EQ(window->mode_, 1);
    EXPECT_EQ(drink.GetStock(), 0);
    EXPECT_FALSE(window->list3_) << "only an experience tool keeps the level before its use";
}

// The member window offers the items when the stock holds one for anyone, or one for drivers and the person shown
// is a driver: a mechanic who may be recruited is none, and a driver who may not still is one.
TEST_F(InfoWindows, TheMembersItemKeyOffersOnlyWhatThePersonShownCanUse) {
    const Character& driver = Hire(Character::FLAG_DRIVER);
    const Character& mechanic = Hire(Character::FLAG_MECHANIC | Character::FLAG_EMPLOY);
    // Asks the window's label hook directly, with a new window for each person. The left label
    // starts empty, so finding the item label there means that the hook put it in.
    const auto itemKey = [](const Character& person) {
        SubForm window(TYPE_MEMBER);
        window.list1_ = {person.id_};
        window.page_ = 0;
        SoftLabels labels{SOFT_NONE, SOFT_MODORU};
        TYPE_MEMBER_SoftLabels(window, labels);
        return labels.left == SOFT_ITEM;
    };
    ItemData& gloves = Tool(300, {{ItemData::USEEFF_ENERGY, 50}});
    // Tool makes a tool for anyone; this narrows it to drivers, so the mechanic must not be
    // offered it even with one in stock.
    gloves.useType_ = ItemData::USETYPE_DRIVER;
    gloves.flag_ = ItemData::FLAG_STORE;
    EXPECT_FALSE(itemKey(driver)) << "with an empty stock";
    gloves.AddStock(1);
    EXPECT_TRUE(itemKey(driver));
    EXPECT_FALSE(itemKey(mechanic));
    // This one keeps the type for anyone, and one in stock is enough to give the mechanic the key.
    ItemData& drink = Tool(301, {{ItemData::USEEFF_ENERGY, 50}});
    drink.flag_ = ItemData::FLAG_STORE;
    drink.AddStock(1);
    EXPECT_TRUE(itemKey(mechanic));
}

// Several tools can be used on a member one after another, from the tools that could be used when the window opened:
// one that has just been used up stays, and can no longer be chosen.
TEST_F(InfoWindows, AMembersToolWindowGoesBackToItsListAfterAUse) {
    // The saves that the window asks for would go on in the background, past the test's end.
    const bool saving = !std::exchange(MyConfig::AUTOSAVE_DISABLE, true);
    // saving holds the opposite of the old flag, so negating it again brings the old value back.
    // Doing this in a Finally covers the early return of a failed ASSERT as well.
    const Finally restore([saving] { MyConfig::AUTOSAVE_DISABLE = !saving; });
    Character& person = Hire(MECHANIC);
    person.energy_ = 0;
    ItemData& drink = Tool(300, {{ItemData::USEEFF_ENERGY, 50}});
    ItemData& snack = Tool(301, {{ItemData::USEEFF_ENERGY, 50}});
    drink.AddStock(1);
    snack.AddStock(1);
    App().useItemData_ = Table<ItemData>(2);
    App().useItemData_[0] = RefOf(drink);
    App().useItemData_[1] = RefOf(snack);
    const auto window = Make<SubForm>(TYPE_USE_CHARA_TOOL);
    window->chara_ = RefOf(person);
    Open(window);
    ASSERT_EQ(window->list1_.Length(), 2);

    Press(*window, Canvas::KEY_SELECT);
    ASSERT_EQ(window->mode_, 1);
    // The effect plays over several updates, and switch1_ tells that it is done. The bound turns
    // an effect that does not end into a failure instead of a hang.
    for (int frame = 0; !window->switch1_; frame++) {
        ASSERT_LT(frame, 100);
        Update(*window);
    }
    // The press after the effect returns to the list, and switch1_ has to be cleared for the next
    // use.
    Press(*window, Canvas::KEY_SELECT);
    EXPECT_EQ(window->mode_, 0);
    EXPECT_FALSE(window->switch1_);
    EXPECT_EQ(std::vector(window->list1_.begin(), window->list1_.end()), std::vector({300, 301}));
    // The drink is still the chosen row although its stock is now 0, so the press below must leave
    // the window in its list.
    EXPECT_EQ(window->itemData_, RefOf(drink));
    Press(*window, Canvas::KEY_SELECT);
    EXPECT_EQ(window->mode_, 0);
}

// Only a real answer spends anything. With NO_RESULT both stocks stay at 2; with 0 the window's
// own item goes from 2 to 1, and the other item, stocked alike, is left as it was.
TEST_F(InfoWindows, AConfirmedTransferSpendsTheConchAndACancelledOneNothing) {
    App().groups_ = Array<Ref<Group>>(0);
    ItemData& conch = *App().itemData_[ItemData::ID_HORAGAI];
    ItemData& other = *App().itemData_[TRANSFER_ITEM];
    conch.AddStock(2);
    other.AddStock(2);
    SubForm window(TYPE_USE_TOOL);
    window.itemData_ = RefOf(conch);

    FinishTransfer(window, MyFormBase::NO_RESULT);
    EXPECT_EQ(conch.GetStock(), 2);
    FinishTransfer(window, 0);
    EXPECT_EQ(conch.GetStock(), 1);
    EXPECT_EQ(other.GetStock(), 2);
}

// ---- The team's information ----

TEST_F(InfoWindows, TheListOfAllCrewsStartsOnTheHeadingOfTheCrewItWasOpenedFor) {
    // The crews are replaced before anyone is hired, because members of the old ones would be lost
    // with them.
    App().groups_ = {Make<Group>(0), Make<Group>(1)};
    const Character& first = Hire(DRIVER);
    Hire(MECHANIC);
    Character& second = AddPerson(DRIVER);
    App().groups_[1]->Emproy(second);

    const auto list = Make<SubForm>(TYPE_MEMBERLIST);
    list->arg1_ = -1;
    list->group_ = App().groups_[1];
    Open(list);
    const std::vector<int> rows(list->list1_.begin(), list->list1_.end());
    // A heading is stored as -100 minus the crew's number, which keeps it apart from person ids:
    // -100 opens crew 0 and -101 crew 1.
    EXPECT_THAT(rows, testing::ElementsAre(-100, first.id_, testing::_, -101, second.id_));
    // Row 3 is the heading -101, after the first heading and its two members.
    EXPECT_EQ(list->select_, 3);
    Step(*list, Canvas::KEY_DOWN);
    EXPECT_EQ(list->select_, 4);
}

// With no mechanic at all the list is a single heading, and the first press must not read past it.
TEST_F(InfoWindows, TheRegistrationForACourseWithoutMechanicsTakesAPressOnItsOnlyHeading) {
    Hire(DRIVER);
    const auto window = Make<SubForm>(TYPE_MEC_TRAINING_MEMBER);
    window->building_ = Make<Building>(nullptr, -1, -1);
    window->building_->model_ = Make<ChipModel>(0);
    Open(window);
    // The only person hired is a driver, who is not listed for a mechanics' course, so the heading
    // stands alone.
    ASSERT_EQ(window->list1_.Length(), 1);
    EXPECT_NO_THROW(Press(*window, Canvas::KEY_SELECT));
    EXPECT_EQ(window->select_, 0);
}

// Demolishing a facility from its information window leaves the building without a model as the window closes.
TEST_F(InfoWindows, TheInformationOfADemolishedFacilityClosesWithoutItsModel) {
    const auto window = Make<SubForm>(TYPE_BUILD_INFO);
    window->building_ = Make<Building>(nullptr, -1, -1);
    // Finish is called on a window that was not opened, and its building has had no model set,
    // which is the state that a demolition leaves.
    EXPECT_NO_THROW(window->Finish());
}

TEST_F(InfoWindows, AMechanicTakesOneSlotOfACourseHoweverOftenTheyAreChosen) {
    const Character& first = Hire(MECHANIC);
    const Character& second = Hire(MECHANIC);
    const auto window = Make<SubForm>(TYPE_MEC_TRAINING_MEMBER);
    // The lists are set by hand: row 0 is a heading, so the mechanics are rows 1 and 2. The course
    // has two slots, both empty.
    window->list1_ = {-100, first.id_, second.id_};
    window->list2_ = {-1, -1};
    window->tabs_ = {0};
    window->select_ = 1;
    Press(*window, Canvas::KEY_SELECT);
    Press(*window, Canvas::KEY_SELECT);
    // The second press on the same person leaves the second slot free, and the other mechanic can
    // still take it further down.
    EXPECT_THAT(window->list2_, testing::ElementsAre(first.id_, -1));
    window->select_ = 2;
    Press(*window, Canvas::KEY_SELECT);
    EXPECT_THAT(window->list2_, testing::ElementsAre(first.id_, second.id_));
}

TEST_F(InfoWindows, TheStartOfACourseStaysChosenUntilARowIsTouched) {
    const Character& first = Hire(MECHANIC);
    const Character& second = Hire(MECHANIC);
    const auto window = Make<SubForm>(TYPE_MEC_TRAINING_MEMBER);
    window->list1_ = {-100, first.id_, second.id_};
    window->list2_ = {-1, -1};
    window->tabs_ = {0};
    window->select_ = 1;
    // A select2_ of 1 means that the start of the course is chosen instead of a row.
    window->select2_ = 1;
    Step(*window, Canvas::KEY_DOWN);
    EXPECT_EQ(window->select_, 2);
    EXPECT_EQ(window->select2_, 1);
    // The row touched is the one the cursor is already on, so it must be the touch itself, and not
    // a change of row, that takes the choice away from the start.
    window->SetTouchValue(TouchIds::VALUE_SELECT, 2);
    EXPECT_EQ(window->select2_, 0);
}

TEST_F(InfoWindows, TheCrewWindowsViewFollowsTheUpAndDownKeysAndKeepsADragOfItsScrollArea) {
    App().groups_ = {Make<Group>(0), Make<Group>(1)};
    const Character& driver = Hire(DRIVER);
    const Character& mechanic = Hire(MECHANIC);
    // Opened without its quick actions, which need the screen.
    const auto crewWindow = Make<SubForm>(TYPE_GROUPINFO);
    crewWindow->value1_ = 0;
    // The last entry, -2, is not a person, so rows 0 and 1 are the members.
    crewWindow->list1_ = {driver.id_, mechanic.id_, -2};
    const auto press = [&crewWindow](int key) {
        Canvas::GetInstance().KeyClick(key);
        Canvas::GetInstance().DecideKeyState();
        Update(*crewWindow);
        Canvas::GetInstance().DecideKeyState();
    };
    ASSERT_EQ(crewWindow->scrollValue_, 0);

    // Another crew is chosen on its first member row, and the crew card stays.
    press(Canvas::KEY_RIGHT);
    EXPECT_EQ(crewWindow->value1_, 1);
    EXPECT_EQ(crewWindow->select_, 1);
    // A further update without a key must not scroll the view to the chosen row.
    Update(*crewWindow);
    EXPECT_EQ(crewWindow->scrollValue_, 0);

    // The scroll area shows the members without a row chosen, until a key moves the row.
    press(Canvas::KEY_LEFT);
    press(Canvas::KEY_UP);
    ASSERT_EQ(crewWindow->select_, 0);
    // A drag of the scroll area moves the view while the chosen row stays at 0. The next update
    // must not pull the view back to that row.
    crewWindow->SetTouchValue(TouchIds::VALUE_SCROLL, 1);
    Update(*crewWindow);
    EXPECT_EQ(crewWindow->scrollValue_, 1);
    press(Canvas::KEY_DOWN);
    EXPECT_EQ(crewWindow->select_, 1);
    // Row 1 can already be seen from here, so the view stays; going back up to row 0 is what
    // returns it to 0.
    EXPECT_EQ(crewWindow->scrollValue_, 1);
    press(Canvas::KEY_UP);
    EXPECT_EQ(crewWindow->scrollValue_, 0);

    // The frame in which a window over it is answered still takes the keys.
    crewWindow->dialog_ = Make<SubForm>(TYPE_MEMBER);
    press(Canvas::KEY_DOWN);
    // One update does both: it drops the answered window and moves the row. Were the keys skipped
    // in that frame, the press would be lost.
    EXPECT_FALSE(crewWindow->dialog_);
    EXPECT_EQ(crewWindow->select_, 1);
}

TEST_F(InfoWindows, AJobsCrewChoiceTakesTheKeysInTheFrameAWindowOverItIsAnswered) {
    App().groups_ = {Make<Group>(0), Make<Group>(1)};
    const auto choice = Make<SubForm>(TYPE_RESEARCH_GROUP);
    // A question answered "no" closes without closing the choice.
    choice->dialog_ = Make<SubForm>(TYPE_MEMBER);
    choice->dialog_->result_ = ANSWER_NO;
    Canvas::GetInstance().KeyClick(Canvas::KEY_RIGHT);
    Canvas::GetInstance().DecideKeyState();
    Update(*choice);
    Canvas::GetInstance().DecideKeyState();
    EXPECT_FALSE(choice->dialog_);
    // The question is cleared and the page turned to the second crew in a single update.
    EXPECT_EQ(choice->page_, 1);
}

// A crew button of the quick actions switches the open crew window to its crew without closing anything over it.
TEST_F(InfoWindows, TheCrewWindowListsTheCrewThatAQuickActionSwitchedItTo) {
    App().groups_ = {Make<Group>(0), Make<Group>(1)};
    const Character& driver = Hire(DRIVER);
    Character& mechanic = AddPerson(MECHANIC);
    App().groups_[1]->Emproy(mechanic);
    // Opened without its quick actions, which need the screen.
    const auto crewWindow = Make<SubForm>(TYPE_GROUPINFO);
    crewWindow->value1_ = 0;
    crewWindow->list1_ = {driver.id_, -2};
    // Decide is told only which button was pressed, so the crew window has to be on the stack to
    // be found.
    FormManager::GetInstance().Push(crewWindow);

    PopupPanel().Decide({PopupPanel::PopupType::Group2});
    ASSERT_EQ(crewWindow->value1_, 1);
    Update(*crewWindow);
    // The list still holds crew 0 until the window is updated. Crew 1 has no driver, and -1 keeps
    // the driver's place at the top.
    EXPECT_THAT(crewWindow->list1_, testing::ElementsAre(-1, mechanic.id_, -2));
}

TEST_F(InfoWindows, TheStaffPictureHasNoExtentWithoutStaff) {
    App().groups_ = {Make<Group>(0)};
    // With no spots there is nothing to take a left or right edge from, so both must be 0.
    const StaffPicture empty = LayOutStaffPicture(App().groups_);
    EXPECT_TRUE(empty.spots.empty());
    EXPECT_EQ(empty.left, 0);
    EXPECT_EQ(empty.right, 0);

    for (int hired = 0; hired < 3; hired++) {
        Hire(MECHANIC);
    }
    const Character& driver = Hire(DRIVER);
    const StaffPicture picture = LayOutStaffPicture(App().groups_);
    ASSERT_EQ(picture.spots.size(), 4u);
    // The first three places belong to the mechanics, with the second of them raised by 8, and the
    // driver stands apart at 60.
    const std::pair<int, int> places[] = {{0, 0}, {12, -8}, {20, 0}, {60, 0}};
    for (int index = 0; index < 4; index++) {
        EXPECT_EQ(picture.spots[index].x, places[index].first) << index;
        EXPECT_EQ(picture.spots[index].y, places[index].second) << index;
    }
    EXPECT_EQ(picture.spots.back().character, driver.id_);
    // The extent reaches 8 beyond the outermost spots: 0 - 8 on the left and 60 + 8 on the right.
    EXPECT_EQ(picture.left, -8);
    EXPECT_EQ(picture.right, 68);
}

TEST_F(InfoWindows, TheHistoryTellsRoundRanksNewestFirstUnderOneHeadingADay) {
    History& history = *App().history_;
    const int64_t day = 24 * HOUR;
    const int64_t start = 100 * day + 9 * HOUR;
    const std::pair<int, int64_t> ranks[] = {
        {10, start}, {11, start + HOUR}, {20, start + 2 * HOUR}, {30, start + day}};
    for (const auto& [rank, date] : ranks) {
        // The date is overwritten after the record is added, so the times come from the table
        // above and not from the clock.
        history.AddRecord(History::RecordType::Rank, {rank})->date_ = date;
    }
    const std::vector<HistoryLine> lines = ListHistory(history);
    // Rank 11 is not a round one and is dropped. The other three fall on two days, which makes two
    // headings and three records. A line without a record is a heading, and the later day comes
    // first.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_FALSE(lines[0].record);
    EXPECT_EQ(lines[1].record->args_[0], 30);
    EXPECT_FALSE(lines[2].record);
    EXPECT_EQ(lines[3].record->args_[0], 20);
    EXPECT_EQ(lines[4].record->args_[0], 10);
}

// A rival race's record names the rival's driver, not whoever has the rival team's number for an id.
TEST_F(InfoWindows, TheHistoryOfARivalRaceNamesTheRivalsDriver) {
    Character& driver = AddPerson(DRIVER);
    driver.name_ = "Rival driver";
    AddPerson(DRIVER).name_ = "Somebody else";
    // The trap needs a second person whose id equals the rival team's number; this makes sure that
    // the order of adding people has produced one.
    ASSERT_EQ(App().characters_[RIVAL_TEAM]->name_, String("Somebody else"));

    const auto race = Make<EntryData>();
    race->type_ = EntryData::TYPE_RIVAL;
    const Array<int> rival(EntryData::RACER_END, -1);
    // The array can be written although it is const, because its constness does not extend to its
    // elements. Fields that are not set here stay -1.
    rival[EntryData::RACER_TEAM] = RIVAL_TEAM;
    rival[EntryData::RACER_CHARA] = driver.id_;
    race->racers_ = {rival};
    App().entryData_ = {race};

    const String won = LT("<0>に勝利!!", driver.name_);
    // An entry record and a victory record have to lead to the same line, with the name taken from
    // the racer's person and not from the team's number.
    EXPECT_EQ(GetRecordText(*App().history_->AddRecord(History::RecordType::Entry, {0, 0})), won);
    EXPECT_EQ(GetRecordText(*App().history_->AddRecord(History::RecordType::Victory, {0})), won);
}

// ---- The owner ----

// The owner's commands and the two parts are chosen by touch; the arrow keys move neither.
TEST_F(InfoWindows, TheArrowKeysLeaveTheOwnersCommandAndPartAsTheyAre) {
    App().owner_ = Make<Owner>(0, 0, 0);
    const Ref<SubForm> owner = Open(Make<SubForm>(TYPE_OWNER_INFO));
    Canvas& canvas = Canvas::GetInstance();
    for (const int key : {Canvas::KEY_RIGHT, Canvas::KEY_LEFT, Canvas::KEY_DOWN, Canvas::KEY_UP}) {
        // Held down, as an arrow key is.
        canvas.KeyDown(key, true);
        canvas.DecideKeyState();
        Update(*owner);
        // The key is let go and the state settled before the next round, so each arrow is tried by
        // itself.
        canvas.KeyUp(key);
        canvas.DecideKeyState();
        EXPECT_EQ(owner->select_, 0) << key;
        EXPECT_EQ(owner->scrollValue_, 0) << key;
    }
}

TEST_F(InfoWindows, TheCareerButtonAsksForTheCareerChangeItem) {
    App().owner_ = Make<Owner>(0, 0, 0);
    ItemData& change = *App().itemData_[ItemData::ID_JOBCHANGE];
    App().itemData_[320]->AddStock(1);
    for (const int stock : {0, 1}) {
        // AddStock takes a difference, so this sets the stock to exactly 0 and then 1, whatever it
        // was before.
        change.AddStock(stock - change.GetStock());
        const Ref<SubForm> owner = Open(Make<SubForm>(TYPE_OWNER_INFO));
        Press(*owner, Canvas::KEY_USER2);
        // Windows are opened and closed on the stack at this call, so the new top window can be
        // read only after it.
        FormManager::GetInstance().ExecuteInitAndFinish();
        const Ref<SubForm> next = Cast<SubForm>(FormManager::GetInstance().GetTopForm());
        if (stock == 0) {
            EXPECT_EQ(next->type_, TYPE_TREASURE_SHOP);
            // Without the item the shop opens, and it must open on that very item.
            EXPECT_EQ(next->itemData_.Get(), &change);
        } else {
            EXPECT_EQ(next->type_, TYPE_CAREER_CHANGE);
        }
        // The window is taken off again so that the second round finds its own window on top.
        next->Pop();
        FormManager::GetInstance().ExecuteInitAndFinish();
    }
}

// A null text means that the skill may be used. The second argument is the gauge, and 0 is refused
// straight away. Hiring a mechanic gives coaching somebody to teach, but cooking still finds
// nothing to do.
TEST_F(InfoWindows, ASkillIsRefusedWithoutGaugeOrSomethingToWorkOn) {
    EXPECT_FALSE(GetSkillRefusal(SkillData::ID_ASSET_MAMAGE, 0).IsNull());
    EXPECT_FALSE(GetSkillRefusal(SkillData::ID_COACHING, 1).IsNull());
    EXPECT_FALSE(GetSkillRefusal(SkillData::ID_COOKING, 1).IsNull());
    Hire(MECHANIC);
    EXPECT_TRUE(GetSkillRefusal(SkillData::ID_COACHING, 1).IsNull());
    EXPECT_FALSE(GetSkillRefusal(SkillData::ID_COOKING, 1).IsNull());

    const Ref<Car> wreck = AddCar(*AddBody({}));
    // A destroyed car does not count as something to repair; the second car does, and lifts the
    // refusal.
    wreck->state_ = Car::STATE_DESTROY;
    EXPECT_FALSE(GetSkillRefusal(SkillData::ID_REPAIR, 1).IsNull());
    AddCar(*AddBody({.id = 1}));
    EXPECT_TRUE(GetSkillRefusal(SkillData::ID_REPAIR, 1).IsNull());
}

TEST_F(InfoWindows, CoachingAtRankOneGivesAHundredPointsWhateverTheLevel) {
    App().nextExpTable_ = {1000, 2000};
    Hire(DRIVER);
    Hire(MECHANIC);
    for (const int level : {1, 3}) {
        // The participants are gathered anew for each use, so marks left by the first cannot pass
        // for results of the second.
        std::vector<SkillParticipant> participants = GatherParticipants();
        ASSERT_EQ(participants.size(), 2u);
        const SkillOutcome outcome = UseOwnerSkill(SkillData::ID_COACHING, level, participants);
        EXPECT_EQ(outcome.number, 100) << level;
        EXPECT_TRUE(participants[0].affected);
    }
    // Two uses of 100 stay below the 1000 that the next level needs, so the sum can be read
    // directly from exp_.
    EXPECT_EQ(App().characters_[App().groups_[0]->driver_]->exp_, 200);
}

TEST_F(InfoWindows, CoachingRaisesLevelsAndLeavesTheStatusesToTheLevelUpWindow) {
    App().nextExpTable_ = {60, 1000};
    Character& driver = Hire(DRIVER);
    // The statuses are copied into a vector of their own, so a change made by the skill cannot
    // alter the values they are compared with.
    const std::vector<int> before(driver.status_.begin(), driver.status_.end());
    std::vector<SkillParticipant> participants = GatherParticipants();
    UseOwnerSkill(SkillData::ID_COACHING, 1, participants);
    EXPECT_EQ(driver.level_, 2);
    // The 100 points pass the 60 that level 1 needs, and 40 are carried into level 2.
    EXPECT_EQ(driver.exp_, 40);
    EXPECT_EQ(participants[0].reaction, 1);
    // The level-up window rolls the gains once, and adds them only when it is confirmed.
    EXPECT_EQ(std::vector<int>(driver.status_.begin(), driver.status_.end()), before);
}

TEST_F(InfoWindows, AConcertShufflesItsAudienceDriversFirstAndStirsTheFirstOfIt) {
    for (int hired = 0; hired < 10; hired++) {
        Hire(MECHANIC);
    }
    // The driver is hired after ten mechanics, so finding a driver in first place cannot come from
    // the order of hiring.
    Hire(DRIVER);
    std::vector<SkillParticipant> participants = GatherParticipants();
    // A copy of the order before the shuffle, needed because the skill rearranges the list it is
    // given.
    const std::vector<SkillParticipant> gathered = participants;
    EXPECT_EQ(UseOwnerSkill(SkillData::ID_CONCERT, 1, participants).number, 1);
    ASSERT_EQ(participants.size(), gathered.size());
    EXPECT_TRUE(App().characters_[participants[0].character]->IsDriver());
    for (int index = 0; index < std::ssize(participants); index++) {
        // At this level the first three of the new order are affected, and nobody after them.
        EXPECT_EQ(participants[index].affected, index < 3) << index;
        const auto same = [&](const SkillParticipant& other) {
            return other.character == participants[index].character;
        };
        // Each person in the shuffled list has to appear exactly once among those gathered before
        // it.
        EXPECT_EQ(std::ranges::count_if(gathered, same), 1);
    }
}

// ---- Sponsors ----

class SponsorWindows : public InfoWindows {
protected:
    SponsorWindows() {
        App().sponsorData_ = {Sponsor(0, -1), Sponsor(1, SponsorData::BENEFITTYPE_SUPPLY)};
        // office_ is declared further down but has its own initializer, so it already exists when
        // this body runs.
        office_->sponsor_ = 0;
    }

    /// A fee of 1,000 and a representative who is person 0.
    static Ref<SponsorData> Sponsor(int id, int benefit) {
        // The sponsor is read from a table row, so the order of these values matters. The 300 and
        // 2 after the benefit are the item supplied and its number.
        const String line = TableLine(id, "Soda", 0, 1, 50, 100, 1000, 200, 0, "Chief", "", benefit, 300, 2, "", 0, "",
                                      "", "", "Fizz", 0);
        const auto sponsor = Make<SponsorData>(0, line);
        sponsor->state_ = SponsorData::STATE_CONTRACT;
        return sponsor;
    }

    Ref<SubForm> OpenContract() {
        const auto window = Make<SubForm>(TYPE_SPONSOR_CONTRACT);
        // The ids of both sponsors, by which the window finds them in sponsorData_.
        window->list1_ = {0, 1};
        window->building_ = office_;
        return Open(window);
    }

    /// Not on any map.
    const Ref<Building> office_ = Make<Building>(nullptr, -1, -1);
};

TEST_F(SponsorWindows, ALockedContractIgnoresTheDecideKeyUntilThePayDay) {
    App().sponsorData_[0]->cancelLock_ = true;
    const Ref<SubForm> window = OpenContract();
    // Both pages are tried, and the loop leaves the window on the second one, where the same press
    // is repeated once the pay day has begun.
    for (const int page : {0, 1}) {
        window->page_ = page;
        Press(*window, Canvas::KEY_SELECT);
        EXPECT_FALSE(window->dialog_) << page;
    }
    app::BeginSponsorPay();
    Press(*window, Canvas::KEY_SELECT);
    EXPECT_TRUE(window->dialog_);
}

TEST_F(SponsorWindows, ThePayDayPaysTheFeesThenHandsOutTheSupplies) {
    SaveLong(SAVEL_MONEY) = 500;
    App().recordReports_ = app::MakeRecordReports();
    const Ref<SubForm> window = Open(Make<SubForm>(TYPE_SPONSOR_PAY));
    // Two contracts of 1,000 each, added up before anything is paid.
    EXPECT_EQ(window->valueL1_, 2000);
    Press(*window, Canvas::KEY_SELECT);
    // The first press only sets the payment going; the money must not move before the count is
    // over.
    EXPECT_EQ(SaveLong(SAVEL_MONEY), 500);
    for (int frame = 0; !window->switch1_; frame++) {
        ASSERT_LT(frame, 100);
        Update(*window);
    }
    Press(*window, Canvas::KEY_SELECT);
    // The confirming press adds the whole sum, 500 + 2000, and enters it in the report as sponsor
    // income. The supplies belong to the next page, so their stock is still 0.
    EXPECT_EQ(SaveLong(SAVEL_MONEY), 2500);
    EXPECT_EQ(App().recordReports_[0][app::REPORTKIND_INCOME][app::REPORT_SPONSOR], 2000);
    EXPECT_EQ(window->page_, 1);
    EXPECT_EQ(App().itemData_[300]->GetStock(), 0);
    Press(*window, Canvas::KEY_SELECT);
    EXPECT_EQ(App().itemData_[300]->GetStock(), 2);
    // Handing out the two items must not pay the fees a second time, and it closes the window.
    EXPECT_EQ(SaveLong(SAVEL_MONEY), 2500);
    EXPECT_FALSE(window->IsAlive());
}

}  // namespace
}  // namespace game
