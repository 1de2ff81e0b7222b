/*
 * Checks the entry windows of the race calendar and the rules behind them, from a row of the event
 * list to the racers, car set-up, grid times, match searches and licences. A window test fills the
 * tables in App() and the saved numbers, builds a SubForm by hand in the state it needs, pushes it
 * and runs one or more updates on it. Key presses go through the Canvas singleton: a click,
 * DecideKeyState so that the update can read it, the update, and then DecideKeyState again to end
 * that frame. Helpers such as GetShownRound or RevisePreliminaryTime are called directly, with no
 * window on the stack. The forms, the canvas and the grid revision keep state between calls, so
 * the order of the steps within a test matters.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "../staff/staff_fixture.h"
#include "framework/app/canvas.h"
#include "framework/app/sound_base.h"
#include "framework/app/touch_component.h"
#include "framework/app/touch_event.h"
#include "framework/render/graphics.h"
#include "framework/render/graphics_fixture.h"
#include "framework/render/resource_manager.h"
#include "game/calendar/circuit_info_window.h"
#include "game/calendar/entry_list_window.h"
#include "game/calendar/entry_window.h"
#include "game/calendar/grid_revision.h"
#include "game/calendar/race_facts_drawing.h"
#include "game/calendar/race_ready_window.h"
#include "game/calendar/racer_choice.h"
#include "game/calendar/setup_window.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/event_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/license_data.h"
#include "game/core/resources/sound.h"
#include "game/online/online_team.h"
#include "game/race/ceremony_ticker.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_form.h"
#include "game/screen/game_view.h"
#include "game/screen/race_form.h"
#include "game/screen/swipe_box.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_job.h"
#include "game/subwindow/window_types.h"
#include "support/window_stack.h"

namespace game {
namespace {

// A sound whose calls all do nothing. Tests that take a fee put it at RESSOUND_MONEY_OUT, so that
// there is an object in that slot without any audio.
class Silence : public SoundBase {
public:
    Silence() : SoundBase(nullptr, 0, 0) {}
    void Play(int /*volume*/, bool /*mute*/) override {}
    void SetVolume(int /*volume*/, bool /*mute*/) override {}
    void Stop() override {}
};

// Gives each test three events whose ids equal their places in the table: two free races, 0 and 1,
// and a rival race, 2. The rows of the lists below name events by these numbers, so an added event
// must keep id and index equal.
class EntryWindows : public StaffTest {
protected:
    EntryWindows() {
        App().entryData_ = {MakeEvent(0, EntryData::TYPE_FREE), MakeEvent(1, EntryData::TYPE_FREE),
                            MakeEvent(2, EntryData::TYPE_RIVAL)};
    }

    static Ref<EntryData> MakeEvent(int id, int type) {
        const auto entry = Make<EntryData>();
        entry->id_ = id;
        entry->type_ = type;
        return entry;
    }

    // Returns the window that MakeEntryWindow builds from a list with these rows and this selected
    // row. Neither the list nor the result is pushed, so no form stack is needed.
    static Ref<SubForm> OpenRow(const Array<int>& rows, int selected) {
        const auto list = Make<SubForm>(TYPE_ENTRY_LIST);
        list->list1_ = rows;
        list->select_ = selected;
        return MakeEntryWindow(*list);
    }
};

TEST_F(EntryWindows, ListHandsOverOnlyRowsThatArePages) {
    // The licence row is dropped and the page moves with it: the selected index 2 holds event 0,
    // which stands at index 1 of what is left.
    const Ref<SubForm> race = OpenRow({ENTRYROW_LICENSE, 1, 0}, 2);
    EXPECT_EQ(race->type_, TYPE_ENTRY_RACE);
    EXPECT_TRUE(race->list1_.SameElements({1, 0}));
    EXPECT_EQ(race->page_, 1);

    // The dropped search row stands behind the selected one, so the page stays 2. Negative codes
    // alone do not disqualify a row: -100 and -101 are handed over.
    const Ref<SubForm> duel = OpenRow({2, -100, -101, ENTRYROW_SEARCH}, 2);
    EXPECT_EQ(duel->type_, TYPE_RIVALRACE_ENTRY);
    EXPECT_TRUE(duel->list1_.SameElements({2, -100, -101}));
    EXPECT_EQ(duel->page_, 2);
}

TEST_F(EntryWindows, AMatchEstimateWithoutItsOpponentsTeamShowsNoChance) {
    App().groups_ = {Make<Group>(0)};
    const Ref<Car> car = AddCar(*AddBody({}));
    const Ref<EntryData> race = App().entryData_[0];
    race->type_ = EntryData::TYPE_MATCH;
    Graphics g;
    // The null stands in the place of the opponent's team. Only the absence of an exception is
    // checked, not what is drawn.
    EXPECT_NO_THROW(DrawEntryEstimate(g, 0, 0, race, nullptr, App().groups_[0], car, true, false));
}

TEST(EntryPrizeCells, TwoShareTheLastLineAndAThirdTakesTheLineBeneath) {
    // The plain entry window's box, 218 wide about the middle of the screen with sides of 8.
    WindowRect wnd;
    // On a screen 240 wide, a box of 218 runs from 11 to 229; taking 8 off each side gives 19 and
    // 221.
    wnd.boxLeft = 19;
    wnd.boxRight = 221;
    const PrizeCell first = GetPrizeCell(wnd, 0, 200);
    const PrizeCell second = GetPrizeCell(wnd, 1, 200);
    const PrizeCell third = GetPrizeCell(wnd, 2, 200);
    // Cells keep 10 from the box's inner edges, 19 + 10 = 29 and 221 - 10 = 211, and 10 from each
    // other, 125 to 135. The third cell has a line to itself and so spans the whole of 29 to 211.
    EXPECT_EQ(std::tie(first.left, first.right, first.y), std::tuple(29, 125, 200));
    EXPECT_EQ(std::tie(second.left, second.right, second.y), std::tuple(135, 211, 200));
    // Each cell on the last line reaches the next one or the box's edge: a third one there would cover the second.
    EXPECT_EQ(std::tie(third.left, third.right), std::tuple(29, 211));
    EXPECT_GE(third.y, 200 + 13);
}

TEST_F(EntryWindows, CircuitInfoShowsTheTouchedRoundOrElseTheNext) {
    const auto info = Make<SubForm>(TYPE_CIRCUIT_INFO);
    info->entry_ = App().entryData_[0];
    info->entry_->nextCircuit_ = 1;
    // Without a list of rounds the window falls back on the entry's next circuit.
    EXPECT_EQ(GetShownRound(*info), 1);

    info->list1_ = {0, 1, 2, 3};
    info->page_ = 3;
    EXPECT_EQ(GetShownRound(*info), 3);

    // With this flag set the next round wins again, although the list and its page are still
    // there.
    info->ltCheck_ = true;
    EXPECT_EQ(GetShownRound(*info), 1);
}

// The rounds stay selectable: an unselectable box would never decide the tapped round.
TEST_F(EntryWindows, ATappedRoundOfAGrandPrixOpensItsCircuit) {
    const test::WindowStack stack({TYPE_CIRCUIT_INFO});
    test::OpenTestScreen(240, 240);
    const Ref<EntryData> series = MakeEvent(3, EntryData::TYPE_GRANDPRIX);
    series->circuits_ = {Array<int>(EntryData::CIRCUIT_END), Array<int>(EntryData::CIRCUIT_END)};
    // The second round runs on circuit 2, so round index and circuit id differ, and the checks at
    // the end can tell a mix-up of the two.
    series->circuits_[1][EntryData::CIRCUIT_ID] = 2;
    App().circuitData_ = {Make<CircuitData>(0), Make<CircuitData>(1), Make<CircuitData>(2)};
    // The series goes to index 3 because its id is 3, and the window's list names it by that
    // number.
    App().entryData_ = {App().entryData_[0], App().entryData_[1], App().entryData_[2], series};
    const auto window = Make<SubForm>(TYPE_ENTRY_GRANDPRIX);
    window->list1_ = {3};
    test::WindowStack::Open(window);
    // One update runs before the tap; the one after the tap is what opens the circuit's window.
    test::WindowStack::Update(*window);

    test::WindowStack::Tap(*window->swipeBox_, 1);
    test::WindowStack::Update(*window);

    // The circuit's window now lies on top of the entry window, so it is fetched from the stack.
    const auto info = Cast<SubForm>(FormManager::GetInstance().GetTopForm());
    ASSERT_EQ(info->type_, TYPE_CIRCUIT_INFO);
    EXPECT_EQ(info->page_, 1);
    EXPECT_EQ(info->circuit_, App().circuitData_[2]);
}

TEST_F(EntryWindows, LastRacersMoveUpAndTheDecisionSkipsIncompleteRows) {
    App().groups_ = {Make<Group>(0), Make<Group>(1)};
    Hire(DRIVER);
    Character& second = AddPerson(DRIVER);
    App().groups_[1]->Emproy(second);
    const Ref<Car> car = AddCar(*AddBody({}));
    const Ref<EntryData> race = App().entryData_[0];
    race->qualifyDisplace_ = race->qualifyBodyStyle_ = -1;
    // The first saved pair is empty and only the second names a driver and a car, as if the first
    // car had not been entered last time.
    SaveInt(SAVEI_ENTRY_DRIVER1) = SaveInt(SAVEI_ENTRY_MACHINE1) = -1;
    SaveInt(SAVEI_ENTRY_DRIVER2) = second.id_;
    SaveInt(SAVEI_ENTRY_MACHINE2) = car->id_;

    const Array<Array<int>> rows = GetAutoEntryRacers(race);
    ASSERT_EQ(rows.Length(), 2);
    // A row holds a team and a car. The second saved pair moves up to the first row; team 0, which
    // is left over, follows with RACERROW_EMPTY in place of a car.
    EXPECT_TRUE(rows[0].SameElements({1, car->id_}));
    EXPECT_TRUE(rows[1].SameElements({0, RACERROW_EMPTY}));

    const auto ready = Make<SubForm>(TYPE_ENTRY_MACHINE);
    // The rows go in reversed, so the incomplete one comes first. The decision has to pass over it
    // and book team 1 in the first slot, leaving -1 in the second.
    ready->qlist1_ = {rows[1], rows[0]};
    ASSERT_TRUE(DecideRaceEntry(*ready, true));
    EXPECT_EQ(SaveInt(SAVEI_RACE_GROUP1), 1);
    EXPECT_EQ(SaveInt(SAVEI_RACE_MACHINE1), car->id_);
    EXPECT_EQ(SaveInt(SAVEI_RACE_GROUP2), -1);

    // A licence race gets a single row even though two teams could fill two.
    race->type_ = EntryData::TYPE_LICENSE;
    EXPECT_EQ(GetAutoEntryRacers(race).Length(), 1);
}

TEST_F(EntryWindows, TheReadyWindowTakesTheKeysOfTheFrameInWhichItOpensTheFuelShop) {
    Hire(DRIVER);
    App().eventData_ = Table<EventData>(0);
    const auto ready = Make<SubForm>(TYPE_RACE_READY);
    ready->entry_ = App().entryData_[0];
    ready->qlist1_ = {Array<int>{0, RACERROW_EMPTY}};
    ready->list1_ = {0, 0};
    FormManager::GetInstance().Push(ready);
    // The question about the shop is attached already answered with yes, so the next update acts
    // on the answer and meets the pressed key in the same frame.
    ready->dialog_ = SubForm::MakeDialog("", "", 0);
    ready->dialog_->dialogId_ = DLGID_ITEMSHOP;
    ready->dialog_->result_ = ANSWER_YES;
    Canvas::GetInstance().KeyClick(Canvas::KEY_DOWN);
    Canvas::GetInstance().DecideKeyState();
    test::WindowStack::Update(*ready);
    Canvas::GetInstance().DecideKeyState();
    // Both effects must come from that one update: another form lies on top, and the cursor has
    // moved down to 1.
    EXPECT_NE(FormManager::GetInstance().GetTopForm(), ready);
    EXPECT_EQ(GetReadyCursor(*ready), 1);
    // This test has no WindowStack of its own, so it drops the forms it pushed by destroying the
    // manager.
    FormManager::DestroyInstance();
}

TEST_F(EntryWindows, SetupValuesSuitTheMoodAndReelsStopOnThem) {
    Character& driver = Hire(DRIVER);
    CarSetup setup;
    for (SetupReel& reel : setup.reels) {
        reel.range = {100, 200};
    }
    setup.DecideSetupSpeck(driver);
    // Before any entry is counted the value does not depend on chance, so an exact number can be
    // expected from the range 100 to 200.
    EXPECT_EQ(setup.reels[0].value, 131) << "the first races are fixed";

    // With two entries counted the values vary, so the loop repeats the draw and checks only the
    // bounds: a bad mood never ranks above 1, a very good one never below 2.
    SaveInt(SAVEI_TOTAL_ENTRY) = 2;
    for (int run = 0; run < 20; run++) {
        driver.tension_ = Character::TENSION_BAD;
        setup.DecideSetupSpeck(driver);
        EXPECT_LE(setup.rank, 1);
        driver.tension_ = Character::TENSION_VERY_GOOD;
        setup.DecideSetupSpeck(driver);
        EXPECT_GE(setup.rank, 2);
    }

    // Asked to stop before it has even turned.
    SetupReel& reel = setup.reels[0];
    reel.state = SetupReel::State::StopAsked;
    int stops = 0;
    for (int frame = 0; frame < 10; frame++) {
        // Turn's result is summed over ten frames, so a total of 1 means that the stop is reported
        // in one frame and not again while the reel stands still.
        stops += reel.Turn(50);
    }
    EXPECT_EQ(stops, 1);
    // The middle of the strip has to show the value that was decided, even for a reel stopped this
    // early.
    EXPECT_EQ(reel.strip[1], reel.value);

    // A range of a single value is rated without dividing by its width.
    for (SetupReel& single : setup.reels) {
        single.range = {7, 7};
    }
    setup.DecideSetupSpeck(driver);
    EXPECT_EQ(setup.reels[0].value, 7);
    // The driver's mood is still very good from the loop above, yet a range without width ranks 0.
    EXPECT_EQ(setup.rank, 0);
}

TEST_F(EntryWindows, PodiumLineIsEmptyForAPlaceThatNobodyTook) {
    const Character& winner = Hire(DRIVER);
    const auto race = Make<RaceForm>();
    // The first place has a row with the winner's id and the second has a null row, which stands
    // for a place nobody took.
    race->winners_ = {Array<int>{0, winner.id_}, nullptr};
    race->teamInfo_ = {Array<int>{0, 2}};
    EXPECT_TRUE(GetPodiumLine(*race, 0).EndsWith(" Kim"));
    // Place -1 lies before the list, 1 is the null row, and 2 and 3 lie past the end of the two
    // rows. Each must give an empty line rather than fail.
    for (const int place : {-1, 1, 2, 3}) {
        EXPECT_EQ(GetPodiumLine(*race, place), "") << place;
    }
}

TEST(GridRevision, GainsOnePlaceButNeverThePole) {
    constexpr std::array RIVALS = {100, 110, 120};
    ResetPreliminaryRevision();
    // A time of 95 already leads, and 110 is second, where gaining a place would mean the pole;
    // both stay as they are.
    EXPECT_EQ(RevisePreliminaryTime(RIVALS, 95), 95);
    EXPECT_EQ(RevisePreliminaryTime(RIVALS, 110), 110);
    // 125 is last and moves up one place, midway between 110 and 120, which is 115. The result is
    // remembered: 124 beats 125, so it goes between 110 and 115, at 112 after rounding down.
    EXPECT_EQ(RevisePreliminaryTime(RIVALS, 125), 115);
    EXPECT_EQ(RevisePreliminaryTime(RIVALS, 124), 112);

    // After the reset 125 gives 115 again. The slower 126 must stay behind it, so it goes between
    // 115 and 120, at 117. Without the reset the times revised above would still count.
    ResetPreliminaryRevision();
    RevisePreliminaryTime(RIVALS, 125);
    EXPECT_EQ(RevisePreliminaryTime(RIVALS, 126), 117);
}

// The standings of the entered series take no up or down keys; confirming on them shows the series' schedule on the
// main screen, and the list stays open.
TEST_F(EntryWindows, TheStandingsIgnoreUpAndDownAndTheirConfirmOpensTheSchedule) {
    const test::WindowStack stack;
    const Ref<EntryData> series = MakeEvent(3, EntryData::TYPE_GRANDPRIX);
    series->nextCircuit_ = 0;
    series->circuits_ = Array<Array<int>>(0);
    App().entryData_ = {App().entryData_[0], App().entryData_[1], App().entryData_[2], series};
    SaveInt(SAVEI_ENTRY_GRANDPRIX) = series->id_;
    const Ref<GameForm> main = Make<GameForm>();
    // The confirmation acts on the main screen, so it is registered here as well as pushed beneath
    // the list.
    App().frmGame_ = main;
    FormManager::GetInstance().Push(main);

    const auto list = Make<SubForm>(TYPE_ENTRY_LIST);
    list->tabs_ = {ENTRYPAGE_RACES, ENTRYPAGE_STANDINGS};
    list->qlist1_ = {Array<int>{0, 1}, Array<int>{-1, 0}};
    // Equal page and old page mean that the list already stands on this page, so the update sees
    // no page turn.
    list->page_ = list->oldPage_ = 1;
    FormManager::GetInstance().Push(list);

    // The page has two rows, so a key that was obeyed would move the selection off 0.
    for (const int key : {Canvas::KEY_DOWN, Canvas::KEY_UP}) {
        Canvas::GetInstance().KeyClick(key);
        Canvas::GetInstance().DecideKeyState();
        test::WindowStack::Update(*list);
        Canvas::GetInstance().DecideKeyState();
        EXPECT_EQ(list->select_, 0) << key;
    }

    Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
    Canvas::GetInstance().DecideKeyState();
    test::WindowStack::Update(*list);
    Canvas::GetInstance().DecideKeyState();
    EXPECT_EQ(main->state_, GameForm::STATE_PROGRAM);

    EXPECT_NE(list->GetProcessMode(), FormBase::MODE_FINISH) << "the list closed";
    // The main screen was registered for this test alone.
    App().frmGame_ = nullptr;
}

// The match tab's guide goes as soon as the match page is looked at, whether it was turned to or stayed on.
TEST_F(EntryWindows, TheMatchPageClearsItsTabsGuideOnEveryLookAtIt) {
    const test::WindowStack stack;
    App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    const auto list = Make<SubForm>(TYPE_ENTRY_LIST);
    list->tabs_ = {ENTRYPAGE_RACES, ENTRYPAGE_MATCH};
    list->qlist1_ = {Array<int>{0, 1}, Array<int>{2, ENTRYROW_SEARCH}};
    list->matchRaceCircuits_ = Vector<Array<int>>::From(std::vector<Array<int>>{});  // A search has run.
    FormManager::GetInstance().Push(list);

    // The guide is set anew for each page. On the match page one update clears it although the
    // page was not just turned to; on the race page it must survive.
    for (const int page : {1, 0}) {
        list->page_ = list->oldPage_ = page;
        app::SetTouchGuide(TGUIDE_MATCHRACE);
        test::WindowStack::Update(*list);
        EXPECT_EQ(app::IsTouchGuide(TGUIDE_MATCHRACE), page == 0) << page;
    }
}

// A later search costs the fee when its result comes: the match page then holds its races, the teams found and the
// search row, the selection kept within it and in sight.
TEST_F(EntryWindows, ASearchResultReplacesTheTeamsAndChargesTheFeeAfterTheFirst) {
    const test::WindowStack stack;
    App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    App().resSound_ = Make<ResourceManager>();
    App().resSound_->sound = Array<Ref<SoundBase>>(RESSOUND_MONEY_OUT + 1);
    App().resSound_->sound[RESSOUND_MONEY_OUT] = Make<Silence>();
    SaveLong(SAVEL_MONEY) = 2000;
    const auto list = Make<SubForm>(TYPE_ENTRY_LIST);
    list->tabs_ = {ENTRYPAGE_RACES, ENTRYPAGE_MATCH};
    // Row by row: the match event, two opponents and the search row. The two teams and two circuit
    // rows set below belong to those two opponent codes.
    list->qlist1_ = {Array<int>{0, 1}, Array<int>{2, FIRST_OPPONENT_CODE, FIRST_OPPONENT_CODE - 1, ENTRYROW_SEARCH}};
    list->page_ = list->oldPage_ = 1;
    list->list1_ = list->qlist1_[1];
    // The selection stands on the last of four rows and the view is scrolled by 2; both lie
    // outside the two rows that remain after the result.
    list->select_ = 3;
    list->scrollValue_ = 2;
    list->matchRaceTeams_ = {Make<OnlineTeam>(), Make<OnlineTeam>()};
    list->matchRaceCircuits_ = Vector<Array<int>>::From(std::vector<Array<int>>(2));
    // A default result names no teams, so the opponents listed before have to disappear.
    list->thResult_ = MatchSearchResult{};
    FormManager::GetInstance().Push(list);

    // The window's update takes the result in first; the list's family, installed with it, handles it.
    test::WindowStack::HooksOf(TYPE_ENTRY_LIST);
    test::WindowStack::Windows().GetJobResult(SubForm::THMODE_MATCHRACE_SEARCH)(*list);
    EXPECT_EQ(list->scrollValue_, 0);
    test::WindowStack::Update(*list);
    EXPECT_EQ(std::vector<int>(list->list1_.begin(), list->list1_.end()), (std::vector<int>{2, ENTRYROW_SEARCH}));
    // The selection falls back from 3 to 1, the last row left, and the view has gone back to the
    // top.
    EXPECT_EQ(list->select_, 1);
    EXPECT_EQ(list->matchRaceTeams_.Size(), 0);
    // Teams were already listed, so this counts as a later search: 2000 less the fee of 500.
    EXPECT_EQ(SaveLong(SAVEL_MONEY), 1500);
}

// A search that found nobody is a result: turning to the match page again starts no search, which would be charged.
TEST_F(EntryWindows, TurningBackToAMatchPageThatFoundNobodyStartsNoSearch) {
    const test::WindowStack stack;
    App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    SaveLong(SAVEL_MONEY) = 100;
    const auto list = Make<SubForm>(TYPE_ENTRY_LIST);
    list->ltCheck_ = true;
    list->tabs_ = {ENTRYPAGE_RACES, ENTRYPAGE_MATCH};
    list->qlist1_ = {Array<int>{0, 1}, Array<int>{2, ENTRYROW_SEARCH}};
    // Both lists are set but empty, which marks a finished search without opponents, unlike lists
    // that were never set.
    list->matchRaceTeams_ = Vector<Ref<OnlineTeam>>::From(std::vector<Ref<OnlineTeam>>{});
    list->matchRaceCircuits_ = Vector<Array<int>>::From(std::vector<Array<int>>{});
    // Differing page and old page make the next update treat this as a turn to the match page, the
    // moment at which a search could start.
    list->page_ = 1;
    list->oldPage_ = 0;
    FormManager::GetInstance().Push(list);

    test::WindowStack::Update(*list);
    EXPECT_FALSE(IsSearchingOpponents(*list));
    // If a search was started after all, the expectation above fails without ending the test, and
    // this call interrupts the work.
    list->ThreadInterrupt();
}

// A prize's count follows its name directly; fuel and the like show their count alone, and a single prize its name.
TEST(EntryListPrizes, TheCountFollowsTheNameDirectly) {
    // Both kinds of item get the same name, so the id alone decides whether the text shows it.
    const auto pack = [](int id, int count) {
        const auto item = Make<ItemData>(id);
        item->name_ = "ﾀｰﾎﾞ";
        return Make<DataPack>(item)->SetNum(count);
    };
    EXPECT_EQ(DescribePrize(*pack(50, 3)), String("ﾀｰﾎﾞ3個"));
    EXPECT_EQ(DescribePrize(*pack(2, 3)), String("3個"));
    EXPECT_EQ(DescribePrize(*pack(50, 1)), String("ﾀｰﾎﾞ"));
}

// A search that found nobody closes the window, as one that failed does, even on a decision.
TEST_F(EntryWindows, AMatchWindowWhoseSearchFoundNobodyCloses) {
    const test::WindowStack stack;
    for (const int type : {TYPE_MATCHRACE_ENTRY, TYPE_MATCHRACE_REVANGE}) {
        const auto window = Make<SubForm>(type);
        window->matchRaceTeams_ = Vector<Ref<OnlineTeam>>();
        FormManager::GetInstance().Push(window);

        // The decision has no opponent to act on, so the update must neither throw nor take it up,
        // and must still finish the window.
        Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
        Canvas::GetInstance().DecideKeyState();
        EXPECT_NO_THROW(test::WindowStack::Update(*window)) << type;
        Canvas::GetInstance().DecideKeyState();
        EXPECT_EQ(window->GetProcessMode(), FormBase::MODE_FINISH) << type;
    }
}

// A window with no opponent to show, its list not come yet or its page past the list's end, draws nothing, not even
// its frame, where it would fail on the missing opponent; its next update closes it or brings the opponent.
TEST_F(EntryWindows, AMatchWindowWithoutAnOpponentToShowDrawsNothing) {
    const test::WindowStack stack;
    for (const bool listed : {false, true}) {
        const auto window = Make<SubForm>(TYPE_MATCHRACE_ENTRY);
        if (listed) window->matchRaceTeams_ = {Make<OnlineTeam>()};
        // Page 1 lies past the end of the list with one team, whose only page is 0; in the other
        // run no list has been set.
        window->page_ = 1;
        EXPECT_NO_THROW(test::PaintScreen(false, [&](Graphics& g) { DrawDuelEntry(*window, g); })) << listed;
    }
}

// While the next opponent comes in, a press neither skips it nor races it unseen, and the fee is taken once.
TEST_F(EntryWindows, AMatchWindowReadsNoKeysWhileTheNextOpponentComesIn) {
    const test::WindowStack stack;
    const auto window = Make<SubForm>(TYPE_MATCHRACE_ENTRY);
    // Four teams leave further pages after page 1, so an opponent skipped by the key would show in
    // the page number.
    window->matchRaceTeams_ = {Make<OnlineTeam>(), Make<OnlineTeam>(), Make<OnlineTeam>(), Make<OnlineTeam>()};
    window->select_ = ENTRYCOMMAND_OTHER;
    window->page_ = 1;
    // The window starts in the middle of a change of opponent, with the command for another one
    // selected: a key read now would ask for yet another.
    window->mode_ = ENTRYMODE_HIDDEN;
    window->frame_ = 5;
    SaveLong(SAVEL_MONEY) = 2000;
    App().resSound_ = Make<ResourceManager>();
    App().resSound_->sound = Array<Ref<SoundBase>>(RESSOUND_MONEY_OUT + 1);
    App().resSound_->sound[RESSOUND_MONEY_OUT] = Make<Silence>();
    FormManager::GetInstance().Push(window);

    Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
    // The key is clicked once, before the first of five frames. These are enough for the window to
    // come back to idle, and the fee of 500 must be gone once, not twice.
    for (int frame = 0; frame < 5; frame++) {
        Canvas::GetInstance().DecideKeyState();
        test::WindowStack::Update(*window);
    }
    EXPECT_EQ(window->page_, 1);
    EXPECT_EQ(window->mode_, ENTRYMODE_IDLE);
    EXPECT_EQ(SaveLong(SAVEL_MONEY), 1500);
}

/// An available licence whose exam is `exam` (-1: none), for a fee of 500.
Ref<LicenseData> OfferLicense(int id, int exam, bool fresh) {
    const auto license =
        Make<LicenseData>(TableLine(0, 0, 0, 0, id, "Licence", 0, "", "", 500, exam, 6000, 0, 0, "", "", "", 0));
    license->state_ = LicenseData::STATE_FINDED;
    license->new_ = fresh;
    return license;
}

// New licences come first; the exam's entry opens only when the fee is covered, and without taking it; a licence
// without an exam race opens nothing.
TEST_F(EntryWindows, TheLicenceWindowOffersNewLicencesFirstAndOpensTheExamWhenTheFeeIsCovered) {
    const test::WindowStack stack;
    // Licence 0 has event 1 as its exam, licence 1 has event 0 and is new, and licence 2 has none.
    App().licenseData_ = {OfferLicense(0, 1, false), OfferLicense(1, 0, true), OfferLicense(2, -1, false)};
    const auto window = Make<SubForm>(TYPE_LICENSE);
    test::WindowStack::HooksOf(TYPE_LICENSE).init(*window);
    // The new licence moves to the front; the other two keep the order of the table.
    EXPECT_TRUE(window->list1_.SameElements({1, 0, 2}));
    FormManager::GetInstance().Push(window);

    // Presses the decide key for one update and returns the dialog that it opened, or null. Taking
    // the dialog out of the window leaves it free for the next press.
    const auto confirm = [&window] {
        Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
        Canvas::GetInstance().DecideKeyState();
        test::WindowStack::Update(*window);
        Canvas::GetInstance().DecideKeyState();
        return std::exchange(window->dialog_, nullptr);
    };
    // 499 and 500 lie on either side of the fee, so an exact match has to be enough.
    SaveLong(SAVEL_MONEY) = 499;
    EXPECT_FALSE(confirm()) << "the fee is not covered";
    SaveLong(SAVEL_MONEY) = 500;
    const Ref<SubForm> entry = confirm();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->type_, TYPE_ENTRY_MACHINE);
    // The first row is licence 1, whose exam is event 0.
    EXPECT_EQ(entry->entry_, App().entryData_[0]);
    EXPECT_EQ(SaveLong(SAVEL_MONEY), 500);

    // Page 2 shows licence 2. The money still covers the fee, so only the missing exam can keep
    // the entry shut.
    window->page_ = 2;
    EXPECT_FALSE(confirm()) << "no exam race";
}

}  // namespace
}  // namespace game
