/*
 * Checks the state that windows keep and the tables that say how each type behaves, mostly on
 * SubForm objects made directly and never pushed on a stack. Scrolling, touch values and read
 * marks are tested by calling one function and comparing fields. The registry tests ask for window
 * types, which makes the families register on demand, and compare traits, soft keys and hooks with
 * lists written out here. Some tests use a registry of their own, while others read or add to the
 * shared one, so what those add outlives the test.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/canvas.h"
#include "framework/render/image.h"
#include "framework/render/resource_manager.h"
#include "game/cars/data_table.h"
#include "game/core/data_pack.h"
#include "game/core/records/car_data.h"
#include "game/core/soft_labels.h"
#include "game/screen/touch_ids.h"
#include "game/staff/delay_event.h"
#include "game/subwindow/new_marks.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"
#include "support/game_state.h"

namespace game {
namespace {

using WindowState = test::GameState;

// The arguments are the list's length, the rows in view and the selection. `scrollValue_` carries
// over from call to call, so the order of the calls matters. Ten rows with seven in view and row 9
// selected scroll to 10 - 7 = 3.
TEST_F(WindowState, AListFollowsItsSelectionAndItsLength) {
    SubForm list(TYPE_STORE);
    list.ScrollUpdate(10, 7, 9);
    EXPECT_EQ(list.scrollValue_, 3);
    // An empty list leaves the scroll alone, so it is still 3.
    list.ScrollUpdate(0, 7, 0);
    EXPECT_EQ(list.scrollValue_, 3);
    // The 3 left from before is too far for eight rows, whose furthest scroll is 8 - 7 = 1. Row 5
    // is in view there.
    list.ScrollUpdate(8, 7, 5);
    EXPECT_EQ(list.scrollValue_, 1);
    // Five rows fit into the seven in view, so the scroll goes back to 0.
    list.ScrollUpdate(5, 7, 2);
    EXPECT_EQ(list.scrollValue_, 0);
}

TEST_F(WindowState, TheUpKeyWrapsASelectionToTheLastRowAndScrollsToIt) {
    SubForm list(TYPE_STORE);
    Canvas::GetInstance().KeyClick(Canvas::KEY_UP);
    Canvas::GetInstance().DecideKeyState();
    // With no rows there is nowhere to wrap to: the result is 0 although 2 was passed in, and the
    // scroll stays at 0.
    EXPECT_EQ(list.ScrollControl(0, 3, 2), 0);
    EXPECT_EQ(list.scrollValue_, 0);
    // The same click is still in force. Up from row 0 of five wraps to row 4, and with three rows
    // in view the scroll follows to 5 - 3 = 2.
    EXPECT_EQ(list.ScrollControl(5, 3, 0), 4);
    EXPECT_EQ(list.scrollValue_, 2);
    // The click is settled and the canvas dropped, so that the key does not reach a later test.
    Canvas::GetInstance().DecideKeyState();
    Canvas::instance_ = nullptr;
}

TEST_F(WindowState, TouchValuesArePackedClampedAndKeptOffHeadings) {
    SubForm people(TYPE_MEMBERLIST);
    // The negative entry is a heading, which cannot be selected. A touch on row 0 therefore
    // selects row 1, and the scroll goes back from 3 to 0, where the heading is in view too.
    people.list1_ = {-10, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    people.scrollValue_ = 3;
    people.SetTouchValue(TouchIds::VALUE_SELECT, 0);
    EXPECT_EQ(people.select_, 1);
    EXPECT_EQ(people.scrollValue_, 0);

    SubForm ready(TYPE_RACE_READY);
    // The list needs its two places before the touch, which fills both from one number: 0x0209
    // gives 2 from the high byte and 9 from the low one.
    ready.list1_ = Array<int>(2);
    ready.SetTouchValue(TouchIds::VALUE_LIST_1_0, 0x0209);
    EXPECT_TRUE(ready.list1_.SameElements({2, 9}));
    // The gauge ends at 9, so a touch value of 50 is cut to that.
    ready.SetTouchValue(TouchIds::VALUE_NITRO_GAUGE, 50);
    EXPECT_EQ(ready.value1_, 9);

    // Both selections travel in one int. Negative ones are the hard case, since the sign of one
    // must not spill into the other.
    ready.selects_ = {-1, -2};
    const int packed = ready.GetTouchValue(TouchIds::VALUE_SELECTS, 0);
    // Cleared between reading and writing, so that the values below can only have come out of the
    // packed number.
    ready.selects_.Fill(0);
    ready.SetTouchValue(TouchIds::VALUE_SELECTS, packed);
    EXPECT_TRUE(ready.selects_.SameElements({-1, -2}));
}

TEST_F(WindowState, AFamilyRegistersOnceWhenItsFirstWindowIsNeeded) {
    // The family is a plain function without captures, so it counts in a static, which is set to 0
    // for a repeated run.
    static int registrations;
    registrations = 0;
    WindowRegistry windows;
    const auto family = [](WindowRegistry& registry) {
        registrations++;
        // One run of the family registers both of its types.
        registry.Add({TYPE_GIFT, TYPE_GETITEM}, {.init = [](SubForm&) {}});
    };
    windows.AddFamily(family, {TYPE_GIFT, TYPE_GETITEM});

    // A type outside the family gets a window without hooks and does not make the family run. This
    // is checked first, because the next request does make it run.
    EXPECT_EQ(windows.GetWindow(TYPE_TALK).hooks.init, nullptr);
    EXPECT_EQ(registrations, 0);
    EXPECT_NE(windows.GetWindow(TYPE_GETITEM).hooks.init, nullptr);
    // The second type finds its hooks already there, and the count stays at 1.
    EXPECT_NE(windows.GetWindow(TYPE_GIFT).hooks.init, nullptr);
    EXPECT_EQ(registrations, 1);
}

TEST_F(WindowState, ATypeIsRegisteredWholeByItsOwnFamily) {
    // The family that the list pairs with a type registers all of it, and no other family touches it: else the core
    // would read traits or steps before they are there, or a type would run on what was registered last.
    WindowRegistry everything;
    RegisterAllWindows(everything);
    // Asked for their side effect: after this loop the families of all the types have run in this
    // one registry. TYPE_END is itself a type that can be asked for, here and in the loops below.
    for (int type = 0; type <= TYPE_END; type++) {
        everything.GetWindow(type);
    }
    for (int type = 0; type <= TYPE_END; type++) {
        // A new registry for each type, in which that type is the only one asked for. A difference
        // from the full registry means that another family has a hand in the type.
        WindowRegistry windows;
        RegisterAllWindows(windows);
        const WindowRegistry::Window& alone = windows.GetWindow(type);
        const WindowRegistry::Window& all = everything.GetWindow(type);
        EXPECT_TRUE(alone.traits == all.traits) << "window type " << type;
        EXPECT_EQ(alone.hooks.init, all.hooks.init) << "window type " << type;
        EXPECT_EQ(alone.hooks.draw, all.hooks.draw) << "window type " << type;
        EXPECT_EQ(alone.hooks.update, all.hooks.update) << "window type " << type;
        EXPECT_EQ(alone.softLabels, all.softLabels) << "window type " << type;
        EXPECT_EQ(alone.initSteps, all.initSteps) << "window type " << type;
        EXPECT_EQ(alone.finishSteps, all.finishSteps) << "window type " << type;
    }
    // The comparison above would also pass if both sides were equally bare, so a few known values
    // are checked as well.
    EXPECT_TRUE(everything.GetWindow(TYPE_MAIN_MENU).traits.menuBand);
    EXPECT_EQ(everything.GetWindow(TYPE_TALK).traits.labels, (SoftLabels{SOFT_NONE, SOFT_NONE}));
    EXPECT_EQ(everything.GetWindow(TYPE_GARAGE).traits.labels, (SoftLabels{SOFT_NONE, SOFT_MODORU}));
}

TEST_F(WindowState, EveryTypeShowsTheSoftKeysOfItsRowAndOnlyMenusAreMenus) {
    // Every type not listed here shows no left key and "back" on the right.
    std::map<int, SoftLabels> rows;
    for (const int type : {TYPE_TALK,
                           TYPE_EVENT,
                           TYPE_SAVE,
                           TYPE_WAIT,
                           TYPE_ENDING,
                           TYPE_NO_MYMENU,
                           TYPE_LEVELUP,
                           TYPE_GETITEM,
                           TYPE_SETUP,
                           TYPE_SPONSOR_PAY,
                           TYPE_COMPOSE_EXECUTE,
                           TYPE_UPGRADE_FINISH,
                           TYPE_GIFT,
                           TYPE_TOLLEN_GIFT,
                           TYPE_DESIGN,
                           TYPE_EXPERIMENT,
                           TYPE_TEST,
                           TYPE_KIT,
                           TYPE_TECHNOLOGY_LVUP,
                           TYPE_PRESENT,
                           TYPE_MEC_TRAINING_RESULT,
                           TYPE_LVUP_SKILL,
                           TYPE_RANKUP,
                           TYPE_LOGIN_BONUS,
                           TYPE_MATCHRACE_RESULT,
                           TYPE_EVOLUTION,
                           TYPE_OWNER_SKILL,
                           TYPE_SPONSOR_REWARDS,
                           TYPE_LICENSE_ACQUIRE,
                           TYPE_RIVALRACE_RESULT,
                           TYPE_MATCH_GIFT,
                           TYPE_FRIENDAUB_GET,
                           TYPE_FRIEND_GIFT,
                           TYPE_NEW_ENTRY,
                           TYPE_BOX_OPEN,
                           TYPE_COMPENSATION,
                           TYPE_KIYAKU,
                           TYPE_CHINDON,
                           TYPE_SHARE,
                           TYPE_FAME_EVENT,
                           TYPE_CAREER_EXEC,
                           TYPE_END}) {
        rows[type] = {SOFT_NONE, SOFT_NONE};
    }
    // The range goes by the order of the enumeration, both ends included, so a type inserted
    // between them is expected to have no labels either.
    for (int type = TYPE_DEVELOPED_MACHINE; type <= TYPE_DUMMY2; type++) {
        rows[type] = {SOFT_NONE, SOFT_NONE};
    }
    const std::pair<std::vector<int>, SoftLabels> others[] = {
        {{TYPE_MAIN_MENU}, {SOFT_SAVE, SOFT_MODORU}},
        {{TYPE_SYSTEM_MENU, TYPE_COLLABO_SHOP}, {SOFT_SITE, SOFT_MODORU}},
        {{TYPE_RACE_READY, TYPE_RACE_READY_RETRY}, {SOFT_CIRCUIT, SOFT_RETIRE}},
        {{TYPE_ENTRY_MACHINE}, {SOFT_CIRCUIT, SOFT_MODORU}},
        {{TYPE_TUNE_MACHINE}, {SOFT_KETTEI, SOFT_MODORU}},
        {{TYPE_REPAIR_CAR}, {SOFT_KAIZYO, SOFT_MODORU}},
        {{TYPE_COMPOSE_MATERIAL, TYPE_EQUIP_PARTS}, {SOFT_KIRIKAE, SOFT_MODORU}},
        {{TYPE_BUILD}, {SOFT_SYOUSAI, SOFT_MODORU}},
        {{TYPE_SHOP_SELECT, TYPE_TREASURE_SHOP}, {SOFT_PASSWORD, SOFT_MODORU}},
        {{TYPE_MEC_TRAINING_MEMBER}, {SOFT_RESET, SOFT_MODORU}},
        {{TYPE_MATCHRACE_REVANGE}, {SOFT_RANKING, SOFT_MODORU}},
        {{TYPE_OWNER_INFO}, {SOFT_TEAM_INFO, SOFT_MODORU}},
        {{TYPE_ASSIGN_CHANGE}, {SOFT_NONE, SOFT_CANCEL}},
    };
    // Written after the rows above, so a type named in both places would take the labels from this
    // list.
    for (const auto& [types, labels] : others) {
        for (const int type : types) {
            rows[type] = labels;
        }
    }
    const std::set<int> menus = {TYPE_MAIN_MENU,   TYPE_INFO_MENU,      TYPE_SYSTEM_MENU, TYPE_RACE_MENU,
                                 TYPE_OFFICE_MENU, TYPE_GRANDPRIX_MENU, TYPE_SAVE_MENU,   TYPE_MACINE_MENU,
                                 TYPE_TALENT_MENU, TYPE_MEMBER_MENU,    TYPE_ENTRY_MENU};

    WindowRegistry windows;
    RegisterAllWindows(windows);
    for (int type = 0; type <= TYPE_END; type++) {
        const WindowTraits& traits = windows.GetWindow(type).traits;
        // Looked up with find(), since rows[type] would add a row for a missing type and the
        // default below would never be used.
        const auto row = rows.find(type);
        const SoftLabels expected = row == rows.end() ? SoftLabels{SOFT_NONE, SOFT_MODORU} : row->second;
        EXPECT_EQ(traits.labels, expected) << "window type " << type;
        // Compared for all types, so a menu flag on a type outside the list fails as well as a
        // missing one.
        EXPECT_EQ(traits.menu, menus.contains(type)) << "window type " << type;
    }
}

// The warehouse's switch label asks for the selected row of the page, which a shorter page may not have.
TEST_F(WindowState, TheWarehouseOffersItsSwitchOnlyForARowOfPartsThatIsThere) {
    const auto labelsOf = [](int select) {
        SubForm store(TYPE_STORE);
        // A single page with a single row, which makes row 1 the first one past the end.
        store.dataTable_.Add(Make<DataTable>(0, Array<Ref<DataPack>>::From(std::array{Make<DataPack>(0)})));
        store.dataTable_[0]->List[0]->type_ = DataPack::TYPE_PARTS;
        store.select_ = select;
        // The hook changes labels that are passed in, so it starts here from the pair that most
        // types show.
        SoftLabels labels{SOFT_NONE, SOFT_MODORU};
        WindowRegistry::GetInstance().GetWindow(TYPE_STORE).softLabels(store, labels);
        return labels.left;
    };
    EXPECT_EQ(labelsOf(0), SOFT_KIRIKAE);
    // The check on the row has to come before the look at its kind, since there is no row 1 to
    // ask.
    EXPECT_EQ(labelsOf(1), SOFT_NONE) << "past the page's last row";
}

TEST_F(WindowState, TheLastWindowDecidesWhichNewMarkGoes) {
    const Ref<CarData> seen = AddBody({.id = 1});
    const Ref<CarData> unseen = AddBody({.id = 3});
    // Gives the three marks in the order that the cases below use: new, new for tuning, new in the
    // shop.
    const auto marks = [](const CarData& car) { return std::array{car.new_, car.tuneNew_, car.shopNew_}; };
    // What is left on a car that was read: the garage takes the first mark, the tuning list the
    // second, and the car shop both the first and the third.
    const std::pair<int, std::array<bool, 3>> cases[] = {
        {TYPE_GARAGE, {false, true, true}},
        {TYPE_TUNE_MACHINE_LIST, {true, false, true}},
        {TYPE_CAR_SHOP, {false, true, false}},
    };
    for (const auto& [type, left] : cases) {
        for (const Ref<CarData>& car : {seen, unseen}) {
            // All the marks are set again for each case, because the case before has cleared some
            // of them.
            car->new_ = car->tuneNew_ = car->shopNew_ = true;
        }
        // Only this car was read. It loses the marks of the window and its read flag, while the
        // other car keeps all three marks.
        seen->read_ = true;
        ClearReadMarks(type);
        EXPECT_EQ(marks(*seen), left) << type;
        EXPECT_FALSE(seen->read_);
        EXPECT_EQ(marks(*unseen), (std::array{true, true, true}));
    }
}

/// What a closing window still held at each of its finish steps, and when its delayed script went on.
std::vector<std::string>* finishLog = nullptr;

void LogHeld(SubForm& form, const char* stage) {
    // The steps added to the shared registry are not taken out by the test, so a window of this
    // type that finishes later still calls them. Without a log they do nothing.
    if (!finishLog) return;
    finishLog->push_back(std::string(stage) + (form.imgHeadBack_ ? " head" : "") + (form.resEvents_ ? " scenes" : "") +
                         (form.delayEvent_ ? " script" : ""));
}

// A type's finish steps run where they belong among what every window releases: a refresh after the pictures are
// gone, and the read marks and the share package only once the delayed script has gone on.
TEST_F(WindowState, FinishStepsRunInTheirStagesAroundTheSharedReleases) {
    using R = WindowRegistry;
    R& windows = R::GetInstance();
    // With no stage given, the step runs before anything is released.
    windows.AddFinish({TYPE_LT_004}, [](SubForm& form) { LogHeld(form, "first"); });
    windows.AddFinish(
        {TYPE_LT_004}, [](SubForm& form) { LogHeld(form, "before"); }, R::FINISH_BEFORE_PICTURES);
    windows.AddFinish(
        {TYPE_LT_004}, [](SubForm& form) { LogHeld(form, "after"); }, R::FINISH_AFTER_PICTURES);
    windows.AddFinish(
        {TYPE_LT_004}, [](SubForm& form) { LogHeld(form, "last"); }, R::FINISH_AFTER_SCRIPT);
    app::ScriptRunner& runner = app::GetScriptRunnerToInstall();
    const auto installed = std::exchange(runner.continueScript, [](Ref<DelayEvent>) {
        if (finishLog) finishLog->push_back("script goes on");
    });

    std::vector<std::string> log;
    // The log is a local, so the pointer to it is set back to null straight after Finish().
    finishLog = &log;
    const auto viewer = Make<SubForm>(TYPE_LT_004);
    // The window holds one thing of each kind that the log asks about: a head picture, scenes and
    // a delayed script.
    viewer->imgHeadBack_ = Image::CreateImage(1, 1);
    viewer->resEvents_ = Array<Ref<ResourceManager>>(1);
    viewer->delayEvent_ = Make<DelayEvent>();
    viewer->Finish();
    finishLog = nullptr;
    runner.continueScript = installed;

    // The first step still sees all three. The head picture is gone before the second and the
    // scenes before the third. The script goes on after that, and the last step finds nothing
    // held.
    EXPECT_EQ(log, (std::vector<std::string>{"first head scenes script", "before scenes script", "after script",
                                             "script goes on", "last"}));
}

TEST_F(WindowState, EveryTypeHasTheHooksOfItsKind) {
    // Per type: initialise, draw and update, "-" where the type has none. The settings keep their tables as constants,
    // so they need no first step; the band's window draws with the delegate that its first step sets. Nothing opens the
    // parts' tuning list, so it has no hooks.
    const std::string table =
        "-DU IDU IDU -D- IDU IDU IDU IDU IDU -DU "
        "--- IDU -DU --U IDU --- -DU IDU IDU -DU "
        "IDU --- IDU --- --- --- --- IDU -DU IDU "
        "IDU --- --- --- --- --- IDU -DU IDU IDU "
        "IDU IDU IDU -DU -DU -DU -DU -DU -DU -DU "
        "-DU IDU IDU IDU --- --- IDU -DU IDU IDU "
        "IDU -DU --- --- IDU IDU --- IDU --- --U "
        "IDU --- IDU -DU --- --- IDU --- IDU IDU "
        "IDU --- IDU IDU IDU IDU IDU IDU IDU --- "
        "IDU IDU IDU IDU IDU IDU IDU IDU IDU IDU "
        "IDU IDU IDU IDU IDU IDU --- IDU --- IDU "
        "IDU IDU --- IDU IDU --- IDU IDU IDU IDU "
        "IDU IDU IDU --- IDU IDU IDU IDU IDU IDU "
        "IDU -DU IDU IDU -DU IDU -DU IDU IDU IDU "
        "IDU IDU -DU IDU IDU IDU IDU IDU IDU IDU "
        "IDU IDU IDU IDU IDU IDU IDU IDU IDU --U "
        "--- --- --- -DU -DU --- -DU I-U IDU IDU "
        "-DU IDU IDU IDU IDU -DU -DU IDU -DU IDU "
        "IDU IDU --- ";
    WindowRegistry& windows = WindowRegistry::GetInstance();
    for (int type = 0; type <= TYPE_END; type++) {
        const WindowHooks& hooks = windows.GetWindow(type).hooks;
        // An entry takes four characters, three letters and a space, and the entries follow the
        // order of the types. Type 13 starts at 13 * 4 = 52, the fourth entry of the second row,
        // "--U". A type inserted in the enumeration needs an entry at the same place, or all the
        // later ones are compared with their neighbours'.
        const std::string expected = table.substr(static_cast<size_t>(type) * 4, 3);
        // Built from whether a hook is there, not from which function it is, so exchanging one
        // hook for another does not show here.
        std::string actual = "---";
        if (hooks.init) actual[0] = 'I';
        if (hooks.draw) actual[1] = 'D';
        if (hooks.update) actual[2] = 'U';
        EXPECT_EQ(actual, expected) << "window type " << type;
    }
}

}  // namespace
}  // namespace game
