/*
 * Checks the rules behind the windows by calling their hooks and helper functions directly, on the
 * game's real tables, instead of playing the whole program. The fixture loads those tables; a test
 * then sets save slots and fields of App(), makes a window and reads back its fields. Where keys
 * matter, KeyClick enters a press, DecideKeyState makes it current for the next Update, and a
 * second DecideKeyState ends it. A window that asks to close is only gone after FormManager's
 * ExecuteInitAndFinish. Much of this state is global, so tests put back what the fixture does not
 * cover.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/app/canvas.h"
#include "framework/app/sound_base.h"
#include "framework/base/config.h"
#include "framework/io/asset_reader.h"
#include "framework/io/encrypter.h"
#include "framework/io/record_store.h"
#include "framework/render/resource_manager.h"
#include "framework/text/language.h"
#include "game/core/data_lists.h"
#include "game/core/game_services.h"
#include "game/core/game_tables.h"
#include "game/core/medal_prices.h"
#include "game/core/owner.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/sound.h"
#include "game/core/save_slots.h"
#include "game/core/soft_labels.h"
#include "game/core/store.h"
#include "game/core/table_loading.h"
#include "game/online/collaborations.h"
#include "game/online/my_friend.h"
#include "game/online/rank_replies.h"
#include "game/online/server_data.h"
#include "game/screen/form_manager.h"
#include "game/screen/form_text.h"
#include "game/screen/time_text.h"
#include "game/shop/daily_news.h"
#include "game/staff/economy.h"
#include "game/subwindow/event_windows.h"
#include "game/subwindow/menu_frame.h"
#include "game/subwindow/menus.h"
#include "game/subwindow/store_links.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_registry.h"
#include "host/files.h"
#include "host/settings.h"
#include "runtime/clock.h"
#include "support/config_scope.h"
#include "support/game_state.h"
#include "support/scratch_folders.h"
#include "support/window_stack.h"

namespace game {
namespace {

class SystemWindows : public test::GameState {
protected:
    /// Prices and names come from the game's own tables.
    SystemWindows() {
        host::SetPackageFolder("");
        RecordStore::Setup();
        RecordStore::SetResourceFiles(Array<String>::From(app::RSFILENAMESS));
        Encrypter::SetEncryptionKey(Encrypter::GetSaveKey());
        AssetReader::SetSecurity(nullptr, true);
        // The record store, its file names and the asset reader are set up above because the
        // tables are read here. LoadXls takes the step counter by name, so it needs a variable
        // even though the count is not used afterwards.
        int steps = 0;
        LoadXls(steps);
        // The career tests read and change the owner's career, so an owner has to exist.
        App().owner_ = Make<Owner>();
    }

    // Makes the dialog that sells what is lacking of an item and runs only its init hook, without
    // putting it on a stack. After that, value1_ is the amount on offer and value2_ its price in
    // medals.
    static Ref<SubForm> Offer(int item, int wanted) {
        const Ref<SubForm> offer = SubForm::MakeDialog("", item, int64_t{wanted});
        WindowRegistry::GetInstance().GetWindow(TYPE_DIALOG).hooks.init(*offer);
        return offer;
    }

    static Bytes Reply(const std::string& text) { return Bytes::From(text); }

    // Members are built before the constructor's body runs, so the configuration scope and the
    // scratch folders are in place before the record store is set up and the tables are loaded.
    test::ConfigScope config_;
    test::ScratchFolders folders_;
};

TEST_F(SystemWindows, AnOfferCoversTheShortfallWithAllThatItsPriceBuys) {
    // Holding 500 of 1734 leaves 1234 short. The price is that of 1234, but the amount is raised
    // to what the same medals can buy, so 50 more would already cost another medal.
    SaveLong(SAVEL_MONEY) = 500;
    const Ref<SubForm> offer = Offer(ItemData::ID_MONEY, 1734);
    EXPECT_GE(offer->value1_, 1234);
    EXPECT_EQ(offer->value2_, app::GetMedalOfMoney(1234));
    EXPECT_EQ(app::GetMedalOfMoney(offer->value1_), offer->value2_);
    EXPECT_GT(app::GetMedalOfMoney(offer->value1_ + 50), offer->value2_);
}

TEST_F(SystemWindows, TheSmallestShortfallStillCostsAMedal) {
    // 9 points of the 10 wanted leave a shortfall of 1, which must cost one medal and not be
    // rounded down to nothing.
    SaveInt(SAVEI_RESEARCH_DATA) = 9;
    const Ref<SubForm> offer = Offer(ItemData::ID_POINT, 10);
    EXPECT_EQ(offer->value2_, 1);
    EXPECT_GE(offer->value1_, 1);
}

TEST_F(SystemWindows, AFortuneBeyondTheLargestIntIsNoShortfall) {
    // Cut to an int, this sum would read as -1,294,967,296 and make a huge shortfall. Compared in
    // 64 bits it covers the 5000, and only the lowest price of one medal remains.
    SaveLong(SAVEL_MONEY) = 3'000'000'000;  // its low 32 bits are negative
    const Ref<SubForm> offer = Offer(ItemData::ID_MONEY, 5000);
    EXPECT_EQ(offer->value2_, 1);
}

TEST_F(SystemWindows, AnOfferOfTheLargestAmountStopsRaisingItAtTheLargestInt) {
    // With nothing held the shortfall is already the largest int, so raising the amount by even
    // one more would overflow. The amount must stay there and the price must be that of exactly
    // this amount.
    SaveInt(SAVEI_RESEARCH_DATA) = 0;
    const Ref<SubForm> offer = Offer(ItemData::ID_POINT, std::numeric_limits<int>::max());
    EXPECT_EQ(offer->value1_, std::numeric_limits<int>::max());
    EXPECT_EQ(offer->value2_, app::GetMedalOfItem(ItemData::ID_POINT, std::numeric_limits<int>::max()));
}

TEST_F(SystemWindows, AnOfferIsOfTheCounterOfWhatItSellsAndMedalsAreNeverOfferedForMedals) {
    SaveLong(SAVEL_MONEY) = 5000;
    SaveInt(SAVEI_RESEARCH_DATA) = 900;
    // Without a base the tanks hold nothing.
    const std::array<std::pair<int, int>, 5> held{{{ItemData::ID_MONEY, 5000},
                                                   {ItemData::ID_POINT, 900},
                                                   {ItemData::ID_FUEL, 0},
                                                   {ItemData::ID_NITRO, 0},
                                                   {ItemData::ID_GRAIN, 0}}};
    for (const auto& [item, amount] : held) {
        const Ref<SubForm> offer = Offer(item, amount + 10);
        // The lowest price of one medal applies here too, in case the table gives less for 10 of
        // an item.
        EXPECT_EQ(offer->value2_, std::max(1, app::GetMedalOfItem(item, 10))) << item;
        EXPECT_GE(offer->value1_, 10) << item;
    }
    // The warehouse counts the medals, but their shortage leads to the shop with no price.
    EXPECT_EQ(Store::GetInstance().GetStock(*App().itemData_[ItemData::ID_MEDAL]), app::GetMedal());
    const Ref<SubForm> shortage = Offer(ItemData::ID_MEDAL, 50);
    EXPECT_EQ(shortage->value1_, 0);
    EXPECT_EQ(shortage->value2_, 0);
}

TEST_F(SystemWindows, AnAmpersandInANameDoesNotCutAScenesText) {
    // Pages are parted by tabs, and the number before a page's first ampersand is its event id.
    // <0> stands for the first argument. The name has an ampersand of its own, which must end up
    // in the text and not be taken for the mark after an id.
    const Ref<SubForm> scene = SubForm::MakeEvent("0&Well done, <0>!\t1&Oh dear.", "Nuts & Bolts");
    EXPECT_TRUE(scene->eventIds_.SameElements({0, 1}));
    EXPECT_EQ(scene->State<EventPages>().eventTexts_[0], "Well done, Nuts & Bolts!");
    EXPECT_EQ(scene->State<EventPages>().eventTexts_[1], "Oh dear.");
}

TEST_F(SystemWindows, TheDailyNewsEndsItsListOfEntriesRightAboveTheDots) {
    const String dots = LT("・・・・・・・・・・");
    SaveInt(SAVEI_CHINDON_COMPENSATE) = 1;
    // With no entry running, a blank line stands between the latest news and the dots. This text
    // is the pattern for the comparison below.
    const String latestOnly = MakeDailyNews();
    EXPECT_TRUE(latestOnly.EndsWith("\n\n" + dots)) << latestOnly;

    EntryData& week = *App().entryData_[0];
    week.type_ = EntryData::TYPE_WEEK;
    // The entry begins now and lasts 3,600,000 ms, one hour, so it is running when the news is
    // made again.
    week.appearBeginTime_ = app::GetTimeMillis();
    week.appearTimeLength_ = 3'600'000;
    const String withEntry = MakeDailyNews();
    // The news without its closing dots must come first unchanged. The entries then follow, and
    // the last of them ends directly above the dots with no blank line between.
    EXPECT_TRUE(withEntry.StartsWith(latestOnly.Substring(0, latestOnly.Length() - dots.Length()))) << withEntry;
    EXPECT_TRUE(withEntry.EndsWith(dots)) << withEntry;
    EXPECT_FALSE(withEntry.EndsWith("\n\n" + dots)) << withEntry;
}

TEST_F(SystemWindows, TheDailyNewsNamesTheRunningCollaborationUnderItsHeading) {
    // Advance takes a distance and not a time, so the present time is subtracted to land exactly
    // on the wanted moment.
    Clock::Advance(app::GetCalendarTime(2027, 8, 15, 12, 0, 0, 0) - app::GetTimeMillis());
    App().entryData_[EntryData::ID_HOLLIN]->championCount_ = 0;
    const String news = MakeDailyNews();
    EXPECT_TRUE(
        news.StartsWith("<co=60,100,200><br>～ イベント開催中！ ～<br></co>\n<pic=icon,214>ﾎﾟﾙﾀﾝ郷ｺﾗﾎﾞ 9/29まで\n"))
        << news;

    Config::TRANSLATE = true;
    Config::LANGUAGE = Config::LANGUAGE_ENGLISH;
    Language::InitStaticFields();
    // The text table is static and not part of the configuration scope, so it is initialised again
    // on leaving the test. Otherwise this one translation would reach later tests.
    const Finally reset([] { Language::InitStaticFields(); });
    // The key has to match the looked-up text exactly, with its leading <br>. The colour tag and
    // the closing <br> are added around it and stay the same in both languages.
    Language::SetTextTable({{"<br>～ イベント開催中！ ～", "<br>- Event on now! -"}});
    EXPECT_TRUE(MakeDailyNews().StartsWith("<co=60,100,200><br>- Event on now! -<br></co>\n"));
}

// Adds a window stack to the fixture, so that a newspaper can be opened, updated and closed as in
// play.
class Newspaper : public SystemWindows, public test::WindowStack {
protected:
    // Plays one whole press. The second DecideKeyState keeps the key from being seen by a later
    // update, and the last call carries out a close that the update asked for, so that IsAlive can
    // be checked right after.
    static void Press(SubForm& window, int key) {
        Canvas::GetInstance().KeyClick(key);
        Canvas::GetInstance().DecideKeyState();
        Update(window);
        Canvas::GetInstance().DecideKeyState();
        FormManager::GetInstance().ExecuteInitAndFinish();
    }
};

TEST_F(Newspaper, HasAPageForEverySixLinesAndCountsTheIssueHoweverItIsLeft) {
    // The texts have 6, 7 and 12 lines, which at six lines to a page give 1, 2 and 2 pages: a part
    // of a page counts as one, but a full last page adds no empty one.
    App().newsTexts_ = {"1\n2\n3\n4\n5\n6", "1\n2\n3\n4\n5\n6\n7", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"};
    EXPECT_EQ(SubForm::MakeNews(0, "")->State<EventPages>().pagesNum_, 1);
    EXPECT_EQ(SubForm::MakeNews(2, "")->State<EventPages>().pagesNum_, 2);

    const Ref<SubForm> paper = Open(SubForm::MakeNews(1, ""));
    ASSERT_EQ(paper->State<EventPages>().pagesNum_, 2);
    // The paper has two pages. Select turns to the second, right goes round to the first, select
    // turns to the second again, and select on the last page closes the paper and counts one
    // issue.
    Press(*paper, Canvas::KEY_SELECT);
    EXPECT_EQ(paper->page_, 1);
    EXPECT_TRUE(paper->IsAlive());
    Press(*paper, Canvas::KEY_RIGHT);
    EXPECT_EQ(paper->page_, 0) << "round to the first";
    Press(*paper, Canvas::KEY_SELECT);
    Press(*paper, Canvas::KEY_SELECT);
    EXPECT_FALSE(paper->IsAlive());
    EXPECT_EQ(SaveInt(SAVEI_NEWS_COUNT), 1);

    const Ref<SubForm> next = Open(SubForm::MakeNews(2, ""));
    // This paper is left from the first of its two pages with the way-out key, which must count
    // the issue just as reading to the end does.
    Canvas::GetInstance().SetSoftLabel(Canvas::SOFT_KEY_2, app::softLabels_[SOFT_MODORU]);
    Press(*next, Canvas::KEY_SOFT2);
    EXPECT_FALSE(next->IsAlive());
    EXPECT_EQ(SaveInt(SAVEI_NEWS_COUNT), 2);

    // An empty text gives zero pages. Turning the page must cope with that, since wrapping by the
    // page count would divide by zero, and select has to close the paper at once.
    App().newsTexts_ = {""};
    const Ref<SubForm> empty = Open(SubForm::MakeNews(0, ""));
    EXPECT_EQ(empty->State<EventPages>().pagesNum_, 0) << "no line, no page";
    Press(*empty, Canvas::KEY_RIGHT);
    EXPECT_TRUE(empty->IsAlive());
    Press(*empty, Canvas::KEY_SELECT);
    EXPECT_FALSE(empty->IsAlive());
    EXPECT_EQ(SaveInt(SAVEI_NEWS_COUNT), 3);
}

TEST_F(SystemWindows, OnlyTheSystemItemAndTheFriendsItemShowFriendNews) {
    MyFriend::GetInstance().friendDataUpdated_ = true;
    // The friend list is a singleton that outlives the test, so its flag is put back however the
    // test ends.
    const Finally reset([] { MyFriend::GetInstance().friendDataUpdated_ = false; });
    EXPECT_TRUE(CheckNewMenu(MENU_SYSTEM));
    EXPECT_TRUE(CheckNewMenu(MENU_FRIEND));
    EXPECT_FALSE(CheckNewMenu(MENU_ANY));
    EXPECT_FALSE(CheckNewMenu(MENU_OFFICE));
}

TEST_F(SystemWindows, AGuideLeadsThroughTheMenuThatHoldsItsTarget) {
    // The connection reaches one step only: ranking connects with office and office with
    // technology, yet ranking does not connect with technology.
    EXPECT_TRUE(CheckConnectMenu(MENU_RANKING, MENU_OFFICE));
    EXPECT_TRUE(CheckConnectMenu(MENU_OFFICE, MENU_TECHNOLOGY));
    EXPECT_FALSE(CheckConnectMenu(MENU_RANKING, MENU_TECHNOLOGY));
    EXPECT_FALSE(CheckConnectMenu(MENU_SYSTEM, MENU_TECHNOLOGY));
    EXPECT_FALSE(CheckConnectMenu(MENU_ANY, MENU_BUILD));
}

/// The main menu is made once and filled again at every opening, so the row it had chosen may have gone: a game
/// loaded without the laboratory has one row fewer than the one before.
TEST_F(SystemWindows, AMenuFilledWithFewerRowsDecidesItsLastRowInsteadOfOneThatIsGone) {
    const auto menu = Make<SubForm>(TYPE_SYSTEM_MENU);
    for (const int item : {MENU_SAVE, MENU_CONFIG, MENU_TUTORIAL, MENU_EXIT}) {
        AddMenu(*menu, item);
    }
    // Rows count from 0, so the four rows end at 3 and this choice lies one past them. FrameMenu
    // has to bring it back to 3, the exit, before it reads the chosen row.
    menu->select_ = 4;
    Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
    Canvas::GetInstance().DecideKeyState();
    const std::optional<MenuItem> chosen = FrameMenu(*menu);
    // Ends the press before the assertion, which would leave the test at once and let the key stay
    // down for the next one.
    Canvas::GetInstance().DecideKeyState();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->id, MENU_EXIT);
}

/// A choice and the way out pressed in one update: the guest's shop answers the choice and also closes.
TEST_F(SystemWindows, TheGuestsShopTakesAChoiceAndTheWayOutPressedTogether) {
    // The fixture has no stack of its own, so this local one lives for the length of the test
    // while its static Open and Update are used.
    const test::WindowStack stack;
    SaveInt(SAVEI_PEACE) = 0;
    App().eventNum_ = Array<int>(App().eventData_.Length());
    const auto shop = Make<SubForm>(TYPE_COLLABO_SHOP);
    shop->chara_ = App().characters_[app::CHARA_TOVIKREL];
    test::WindowStack::Open(shop);
    Canvas& canvas = Canvas::GetInstance();
    canvas.SetSoftLabel(Canvas::SOFT_KEY_2, app::softLabels_[SOFT_MODORU]);
    // Both keys are entered before a single DecideKeyState, so one update sees them together.
    // Pressed one after the other, they would not test that the choice and the closing get along.
    canvas.KeyClick(Canvas::KEY_SELECT);
    canvas.KeyClick(Canvas::KEY_SOFT2);
    canvas.DecideKeyState();
    test::WindowStack::Update(*shop);
    canvas.DecideKeyState();
    FormManager::GetInstance().ExecuteInitAndFinish();
    EXPECT_FALSE(shop->IsAlive());
}

/// The command and the way out pressed in one update: the career window asks its question and also closes.
TEST_F(SystemWindows, TheCareerWindowAsksAndClosesWhenTheWayOutIsPressedWithTheCommand) {
    const test::WindowStack stack;
    App().resTitle_ = Make<ResourceManager>("img2.inf", "seb2.inf");
    const auto careers = test::WindowStack::Open(Make<SubForm>(TYPE_CAREER_CHANGE));
    // The next line needs a second career: with just one, adding 1 and taking the remainder would
    // give the owner's own career again.
    ASSERT_GT(careers->list1_.Length(), 1);
    // Picks the career after the owner's, going round to 0 after the last, so that there is a
    // change to ask about.
    careers->value1_ = (App().owner_->career_ + 1) % careers->list1_.Length();
    careers->select_ = 1;
    Canvas& canvas = Canvas::GetInstance();
    canvas.SetSoftLabel(Canvas::SOFT_KEY_2, app::softLabels_[SOFT_MODORU]);
    canvas.KeyClick(Canvas::KEY_SELECT);
    canvas.KeyClick(Canvas::KEY_SOFT2);
    canvas.DecideKeyState();
    test::WindowStack::Update(*careers);
    canvas.DecideKeyState();
    FormManager::GetInstance().ExecuteInitAndFinish();
    // Both results must hold after the one update: the question was made and the window still
    // closed.
    EXPECT_TRUE(careers->dialog_);
    EXPECT_FALSE(careers->IsAlive());
}

// A sound that does nothing, so that a window can play its sound in a test without a real one
// being loaded.
class Silence : public SoundBase {
public:
    Silence() : SoundBase(nullptr, 0, 0) {}
    void Play(int /*volume*/, bool /*mute*/) override {}
    void SetVolume(int /*volume*/, bool /*mute*/) override {}
    void Stop() override {}
};

/// A press on the very update that reaches the last line's pause still ends the speech, and the next press closes it.
TEST_F(SystemWindows, TheAssemblyEndsWhenTheLastLineIsSkippedAsItsPauseEnds) {
    constexpr int LAST_LINE = 11;
    const test::WindowStack stack;
    App().itemData_[ItemData::ID_JOBCHANGE]->AddStock(1);
    App().resSound_ = Make<ResourceManager>();
    // The array is one longer than the id, so that the id is a valid index. Only this sound is
    // filled in.
    App().resSound_->sound = Array<Ref<SoundBase>>(RESSOUND_LOTTERY_RESULT + 1);
    App().resSound_->sound[RESSOUND_LOTTERY_RESULT] = Make<Silence>();
    const auto assembly = test::WindowStack::Open(Make<SubForm>(TYPE_CAREER_EXEC));
    // Names a career other than the owner's, so that the final check can tell that the change was
    // made.
    assembly->value1_ = (App().owner_->career_ + 1) % App().careerData_.Length();
    Canvas& canvas = Canvas::GetInstance();
    const auto press = [&] {
        canvas.KeyClick(Canvas::KEY_SELECT);
        canvas.DecideKeyState();
        test::WindowStack::Update(*assembly);
        canvas.DecideKeyState();
    };
    // Runs to the exact update before the last line's pause ends. The limit of 2000 keeps a
    // stalled speech from looping for ever; the assertions below then report where it stopped.
    for (int i = 0; i < 2000 && !(assembly->page_ == LAST_LINE && assembly->frame_ == 19); i++) {
        test::WindowStack::Update(*assembly);
    }
    ASSERT_EQ(assembly->page_, LAST_LINE);
    ASSERT_EQ(assembly->frame_, 19);
    press();
    // The press and the end of the pause fall into the same update. The speech must still be in a
    // valid state afterwards, so a further update may not throw.
    ASSERT_NO_THROW(test::WindowStack::Update(*assembly));
    press();
    FormManager::GetInstance().ExecuteInitAndFinish();
    EXPECT_FALSE(assembly->IsAlive());
    // Closing the assembly has to leave both effects behind: the new career is set and the one
    // ticket is used up.
    EXPECT_EQ(App().owner_->career_, assembly->value1_);
    EXPECT_EQ(App().itemData_[ItemData::ID_JOBCHANGE]->GetStock(), 0);
}

TEST_F(SystemWindows, TheScoreBoardsRepliesAreReadOrRefused) {
    // Placings are parted by commas, each a place and a number of entries with a bar between, so
    // the last of these four is place 70 of 2000.
    const std::vector<Placing> placings = ReadPlacings(Reply("3|120,10|400,25|900,70|2000\n"));
    ASSERT_EQ(placings.size(), 4u);
    EXPECT_EQ(placings[3].place, 70);
    EXPECT_EQ(placings[3].entries, 2000);

    // The first line holds the page and the next page, where -1 means there is none. Each row is a
    // place, a score and a name in Base64. The first score does not fit 32 bits, so it must be
    // read as a 64-bit number.
    const BoardPage board = ReadBoardPage(Reply("2,-1\n21|5000000000|QWNl,22|7|PGI+"));
    EXPECT_EQ(board.page, 2);
    EXPECT_EQ(board.next, BoardPage::NO_PAGE);
    ASSERT_EQ(board.rows.size(), 2u);
    EXPECT_EQ(board.rows[0].score, 5'000'000'000);
    EXPECT_EQ(board.rows[0].name, "Ace");
    // Texts in the game carry tags that begin with '<', so a player's name must not bring one in.
    EXPECT_FALSE(board.rows[1].name.Contains(u'<'));
    EXPECT_TRUE(ReadBoardPage(Reply("0,-1\n")).rows.empty());

    // In order: nothing at all, no next page, no line break after the header, a row without a
    // name, a score that is no number, and a name that is not Base64. A header with its line break
    // but no rows, as above, is a valid empty page.
    for (const char* bad : {"", "0", "0,-1", "0,-1\n1|2", "0,-1\n1|x|QWNl", "0,-1\n1|2|*"}) {
        EXPECT_THROW(ReadBoardPage(Reply(bad)), Exception) << bad;
    }
    EXPECT_THROW(ReadPlacings(nullptr), Exception);
}

TEST_F(SystemWindows, TheProfileLastSentIsStoredAsNameRankBadgesAndScore) {
    // Numbers are stored with the high byte first: the name's length and its letter, the rank, the
    // badges, and the score as a high word of 1 and a low word of 2. Writing must give back the
    // same 21 bytes.
    const Bytes record = {0, 0, 0, 1, 'A', 0, 0, 0, 7, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 2};
    ServerData sent;
    sent.Read(record);
    EXPECT_EQ(sent.name_, "A");
    EXPECT_EQ(sent.rank_, 7);
    EXPECT_EQ(sent.wappen_, 3);
    EXPECT_EQ(sent.playPoint_, 0x1'0000'0002);
    EXPECT_TRUE(sent.Write().SameElements(record));

    // Reading null must not keep the earlier profile: the name becomes null and the rank goes from
    // 7 back to 1.
    sent.Read(nullptr);
    EXPECT_TRUE(sent.name_.IsNull());
    EXPECT_EQ(sent.rank_, 1);
}

TEST(StoreLinks, AFacilitysLinkTellsTheStoreThisGameAndThePromotedFacility) {
    // Empty settings give the default product and facility. In the link, %3D and %26 are an
    // encoded = and &, which keep the referrer's own pairs inside one parameter.
    host::settings::Parse("");
    EXPECT_EQ(GetFacilityStorePage("org.example.speedway"),
              "market://details?id=org.example.speedway&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad"
              "%26utm_content%3Dtorvane_ja_hollin%26utm_campaign%3Dmapchip");
    // Settings replace the two outer parts of utm_content, product and facility, while the rest of
    // the link stays the same.
    host::settings::Parse("house_ad.product = 'pitlane'\nhouse_ad.facility = 'garage'");
    EXPECT_EQ(GetFacilityStorePage("net.example.kart"),
              "market://details?id=net.example.kart&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad"
              "%26utm_content%3Dpitlane_ja_garage%26utm_campaign%3Dmapchip");
    // The settings are global, so the defaults are put back for the tests that follow.
    host::settings::Parse("");
}

}  // namespace
}  // namespace game
