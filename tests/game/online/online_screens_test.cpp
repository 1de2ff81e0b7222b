#include <gmock/gmock.h>
#include <httplib.h>
#include <sys/resource.h>

#include <atomic>
#include <thread>
#include <tuple>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/config.h"
#include "framework/base/jthread.h"
#include "framework/io/intent_util.h"
#include "framework/io/record_store.h"
#include "framework/io/stream_util.h"
#include "framework/platform/packed_text.h"
#include "framework/platform/quorvellib.h"
#include "framework/render/image.h"
#include "framework/render/resource_manager.h"
#include "framework/text/text_layout.h"
#include "game/core/app_data.h"
#include "game/core/event_ids.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/records/event_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/resources/lottery.h"
#include "game/core/save_defaults.h"
#include "game/core/save_records.h"
#include "game/core/save_slots.h"
#include "game/core/system_save.h"
#include "game/mainscreen/scripts.h"
#include "game/online/account_deletion.h"
#include "game/online/battle_log.h"
#include "game/online/collaborations.h"
#include "game/online/friend_invite.h"
#include "game/online/friend_screen.h"
#include "game/online/install_form.h"
#include "game/online/install_manager.h"
#include "game/online/my_friend.h"
#include "game/online/my_vemrol.h"
#include "game/online/quorvel_service.h"
#include "game/online/rank_form.h"
#include "game/online/support_payload.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/drawing_fixture.h"
#include "game/screen/form_manager.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/sp_form.h"
#include "game/screen/time_text.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_registry.h"
#include "game/subwindow/window_types.h"
#include "host/device/device.h"
#include "runtime/clock.h"
#include "runtime/thread.h"
#include "support/config_scope.h"
#include "support/game_state.h"
#include "support/scratch_folders.h"
#include "support/window_stack.h"

namespace game {

struct SpFormProbe {
    /// Downloads as an entered inquiry code does, and waits until the worker is done.
    static void Download(SpForm& form, const String& code) {
        form.EnterCode(code);
        // The loop polls through a reference of its own, so it keeps watching the same worker
        // whatever the form does with th_ meanwhile. It has no time limit: a worker that never
        // ends holds the test here.
        const Ref<JThread> worker = form.th_;
        while (worker->IsAlive())
            JThread::Sleep(10);
    }
    static bool Succeeded(const SpForm& form) { return form.succeed_; }
};

namespace {

using OnlineScreens = test::GameState;

// A client that is online from the start. Connect reports success before it returns, so whatever
// the listener does on connecting has already run when the caller goes on. The lists keep the
// calls in order and with repeats, which lets a test compare the whole sequence and notice a
// request made twice.
struct ConnectedOfferwall : OfferwallClient {
    void Connect(const String&, Vemrol& listener) override { listener.HandleOnConnectSuccess(); }
    bool IsConnected() const override { return true; }
    String CreatePlacement(const String& name) override {
        placements.push_back(name);
        return name;
    }
    void RequestContent(const String& placement) override { requested.push_back(placement); }
    void GetCurrencyBalance() override { balances++; }
    void SpendCurrency(int amount) override { asked.push_back(amount); }
    void Listen(Vemrol&) override { listens++; }

    std::vector<int> asked;
    std::vector<String> placements;
    std::vector<String> requested;
    int balances = 0;
    int listens = 0;
};

void SetDate(int year, int month, int day) {
    // Noon is far from either midnight, so the tests that use this depend on the date and not on
    // the hour.
    Clock::UseVirtual(app::GetCalendarTime(year, month, day, 12, 0, 0, 0));
}

TEST_F(OnlineScreens, ADesktopHasNoOffers) {
    MyVemrol& offers = MyVemrol::Start(Make<OfferwallClient>());
    EXPECT_FALSE(offers.ShowMovie());
    EXPECT_EQ(offers.GetOfferState(), MyVemrol::OfferState::Failed);
}

TEST_F(OnlineScreens, ABalanceIsCreditedOnlyWhenItHasBeenSpent) {
    const auto client = Make<ConnectedOfferwall>();
    MyVemrol& offers = MyVemrol::Start(client);
    const int before = offers.GetBalance();

    // An answer about the balance only starts a spend of that amount. The medals are held until
    // the client confirms the spend, and a failure drops them, so the balance stays as it was.
    offers.HandleGetCurrencyBalanceResponse("medals", 12);
    offers.HandleSpendCurrencyResponseFailure("offline");
    EXPECT_EQ(offers.GetBalance(), before);

    offers.HandleGetCurrencyBalanceResponse("medals", 12);
    // The second answer arrives while the spend of the first is still open, and must not start
    // another. The client has then been asked for 12 twice in all, once before the failure and
    // once here, and the single confirmation credits 12 rather than 24.
    offers.HandleGetCurrencyBalanceResponse("medals", 12);
    offers.HandleSpendCurrencyResponse();
    EXPECT_EQ(offers.GetBalance(), before + 12);
    EXPECT_THAT(client->asked, testing::ElementsAre(12, 12));

    // Nothing held is spent as it is; a negative answer is neither spent nor credited.
    offers.HandleGetCurrencyBalanceResponse("medals", 0);
    offers.HandleSpendCurrencyResponse();
    offers.HandleGetCurrencyBalanceResponse("medals", -5);
    // The answer of -5 opened no spend, so this confirmation has nothing to credit. The amounts
    // asked for therefore end with the 0 of the answer before it.
    offers.HandleSpendCurrencyResponse();
    EXPECT_EQ(offers.GetBalance(), before + 12);
    EXPECT_THAT(client->asked, testing::ElementsAre(12, 12, 0));

    // Taking away more than there is stops at zero: the balance is 12 above its start, and 100
    // above its start is taken, which would leave -88.
    offers.SubBalance(before + 100);
    EXPECT_EQ(offers.GetBalance(), 0);
    // The pointer is static and would otherwise still lead later tests to this offerwall and its
    // client.
    IVemrol::installed = nullptr;
}

TEST_F(OnlineScreens, TheOfferwallListensOnceEvenAfterItsQuit) {
    const auto client = Make<ConnectedOfferwall>();
    MyVemrol& offers = MyVemrol::Start(client);
    offers.HandleOnConnectSuccess();
    offers.Quit();
    // Success is reported again after the quit. Listening a second time would register the same
    // listener twice with the client, so the count has to stay at one.
    offers.HandleOnConnectSuccess();
    EXPECT_EQ(client->listens, 1);
    IVemrol::installed = nullptr;
}

TEST_F(OnlineScreens, TheConnectionCreatesThePlacementsOnceAndOnlyAPlacementThatExistsIsAskedFor) {
    const auto client = Make<ConnectedOfferwall>();
    MyVemrol& offers = MyVemrol::Start(client);
    offers.HandleOnConnectSuccess();
    // The exact list is compared, so placements created again by a repeated success would show up
    // as extra entries.
    EXPECT_THAT(client->placements, testing::ElementsAre("GetFreeMedal", "PlayAd", "FreeAd"));
    EXPECT_TRUE(offers.ShowFreeMovie());
    offers.HandlePlacementContentDismiss();
    EXPECT_EQ(client->balances, 1) << "a closed offer fetches the balance";
    IVemrol::installed = nullptr;

    // Videos alone: no offerwall to ask for, and no balance after a video.
    const auto videos = Make<ConnectedOfferwall>();
    // A null placement name means that there is nothing of that kind to ask for. Only "PlayAd" is
    // given here, so ShowOffers fails at once without a request, while ShowMovie sends one.
    const auto movies = Make<Vemrol>(videos, "key", nullptr, "PlayAd", nullptr, false);
    movies->Start();
    EXPECT_FALSE(movies->ShowOffers());
    EXPECT_EQ(movies->GetOfferState(), Vemrol::OfferState::Failed);
    // The failed state left by ShowOffers does not block the next request: the state goes from
    // Failed to Start, and the dismissal takes it back to None.
    EXPECT_TRUE(movies->ShowMovie());
    EXPECT_EQ(movies->GetOfferState(), Vemrol::OfferState::Start);
    movies->HandlePlacementContentDismiss();
    EXPECT_EQ(movies->GetOfferState(), Vemrol::OfferState::None);
    EXPECT_THAT(videos->requested, testing::ElementsAre("PlayAd"));
    EXPECT_EQ(videos->balances, 0);
}

TEST_F(OnlineScreens, TheOfferwallLogsEachStepButNeverItsKey) {
    const test::ConfigScope config;
    Config::PRINT = true;
    const auto client = Make<ConnectedOfferwall>();
    const auto offers = Make<Vemrol>(client, "secret-key", "GetFreeMedal", true);
    // The capture has to begin before Start, because the connection lines are written during that
    // call.
    testing::internal::CaptureStderr();
    offers->Start();
    offers->ShowOffers();
    offers->HandlePlacementContentDismiss();
    offers->HandleGetCurrencyBalanceResponse("medals", 12);
    offers->HandleSpendCurrencyResponse();
    offers->HandleOnRewardRequest("watched");
    const std::string log = testing::internal::GetCapturedStderr();
    // Each line is looked for on its own, so the order in which the steps are logged is not
    // checked.
    for (const char* line : {"[Vemrol] connecting", "[Vemrol] connected", "[Vemrol] initialised",
                             "[Vemrol] requesting GetFreeMedal", "[Vemrol] content dismissed",
                             "[Vemrol] balance 12 medals", "[Vemrol] spent 12", "[Vemrol] reward request watched"}) {
        EXPECT_THAT(log, testing::HasSubstr(line));
    }
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("secret-key")));
    // Takes back the 12 medals that the confirmed spend has credited.
    offers->SubBalance(12);
}

/// A client that has not connected, and counts the balances asked of it.
struct OfflineOfferwall : OfferwallClient {
    void GetCurrencyBalance() override { asked++; }

    int asked = 0;
};

TEST_F(OnlineScreens, TheBalanceIsAskedOfTheClientWhetherOrNotItHasConnected) {
    const auto client = Make<OfflineOfferwall>();
    // The base class supplies the connection state here, and only the balance request is counted.
    // CallBalance has to pass the request on without looking at that state first.
    MyVemrol::Start(client).CallBalance();
    EXPECT_EQ(client->asked, 1);
    IVemrol::installed = nullptr;
}

TEST_F(OnlineScreens, ANicknameDoesNotCutAnErrorMessage) {
    // The template is split at its "&" before the name is put in. The part before it becomes the
    // laid-out text and the part after it text_, and the "|" is dropped. Were the name put in
    // first, the "&" of "Ann&Bo" would be taken for the split and cut the sentence after "Ann".
    const Ref<FriendForm> screen =
        As<FriendForm>(FriendForm::MakeErrorDialog("<0> has| left.&Up to <friend_max>", "Ann&Bo"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->textLay_->GetText(), "Ann&Bo has left.");
    EXPECT_EQ(screen->text_, "Up to 40");
}

TEST_F(OnlineScreens, ARankingRowWithoutAReadableSnapshotHasNoFace) {
    // The third entry has the form of named fields and still gives no owner, so the shape of the
    // text alone is not enough. The caller has to expect a null owner.
    for (const String& info : {String(), String(""), String("name|Ann\ncolor|3"), String("garbage")}) {
        EXPECT_FALSE(BattleLog::MakeOwner(info)) << info;
    }
}

TEST_F(OnlineScreens, AnApplicantHeadsTheListWhileThereIsRoom) {
    MyFriend& friends = MyFriend::GetInstance();
    const auto add = [](const Vector<Ref<Friend>>& list, int state) {
        list.Add(Make<Friend>("1", "Ann", state, 0, 0));
    };
    add(friends.applyList_, Friend::STATE_APPLY_WAIT);
    add(friends.friendList_, Friend::STATE_FRIEND);
    // While the applicant is shown, friends move down by one: row 1 is friendList_[0]. A row past
    // the last friend has a null person.
    EXPECT_TRUE(FriendForm::GetRow(0).applying);
    EXPECT_EQ(FriendForm::GetRow(1).person, friends.friendList_[0]);
    EXPECT_FALSE(FriendForm::GetRow(2).person);

    // With FRIEND_MAX friends there is no place for an applicant, so although applyList_ still
    // holds one, row 0 goes back to being friendList_[0].
    while (friends.friendList_.Size() < friends.FRIEND_MAX) {
        add(friends.friendList_, Friend::STATE_FRIEND);
    }
    EXPECT_EQ(FriendForm::GetRow(0).person, friends.friendList_[0]);
    // The lists belong to a singleton that outlives this test, so they are emptied by hand.
    friends.applyList_.Clear();
    friends.friendList_.Clear();
}

TEST_F(OnlineScreens, TheGuestGameComesInSpringAndInLateSummer) {
    // The visit ends as the last day that its banner names begins (March 31st, September 30th).
    const struct {
        int month;
        int year;
        int firstMonth;
        int lastMonth;
        int lastDay;
    } cases[] = {
        {1, 2026, 2, 3, 31}, {3, 2026, 2, 3, 31}, {4, 2026, 8, 9, 30}, {9, 2026, 8, 9, 30}, {10, 2027, 2, 3, 31}};
    for (const auto& [month, year, firstMonth, lastMonth, lastDay] : cases) {
        // The first number of a case is today's month in 2026, the rest is the window expected for
        // it. A month inside a window gives that same window, and a later one the next: 15 October
        // 2026 is past 30 September, so the answer is February 2027.
        SetDate(2026, month, 15);
        int64_t begin = 0;
        int64_t end = 0;
        app::GetCollaboDate(Collabos::Hollin, begin, end);
        EXPECT_EQ(begin, app::GetCalendarTime(year, firstMonth, 1, 0, 0, 0, 0)) << month;
        EXPECT_EQ(end, app::GetCalendarTime(year, lastMonth, lastDay, 0, 0, 0, 0)) << month;
    }
}

TEST_F(OnlineScreens, TheMakersGameVisitsOnceAWindowAndIsGoneAtTheStartOfItsLastNamedDay) {
    constexpr int EVENTS = 600;  // Without scripts: each only counts that it ran.
    // The events and their run counts are both indexed by event number, so the two tables get the
    // same size, which must lie above the highest event number used here.
    App().eventData_ = Table<EventData>(EVENTS);
    App().eventNum_ = Array<int>(EVENTS);
    SaveInt(SAVEI_COLLABO) = -1;
    Clock::UseVirtual(app::GetCalendarTime(2027, 2, 10, 9, 0, 0, 0));
    app::UpdateCollabo();
    ASSERT_EQ(app::GetCollabo(), static_cast<int>(Collabos::Hollin));
    // What is saved is the beginning of the window, 1 February 00:00, and not the moment when the
    // visit was noticed, 10 February 09:00. It names the same window on whichever day the game is
    // first opened in it.
    EXPECT_EQ(SaveLong(SAVEL_HOLLIN_TIME), app::GetCalendarTime(2027, 2, 1, 0, 0, 0, 0));
    EXPECT_TRUE(app::CheckAlreadyEvent(EVENT_COLLABO_ATTENTION));

    // Unmet by 31 March 00:00, the guest leaves without a farewell.
    Clock::UseVirtual(app::GetCalendarTime(2027, 3, 30, 23, 59, 0, 0));
    app::UpdateCollabo();
    EXPECT_EQ(app::GetCollabo(), static_cast<int>(Collabos::Hollin));
    Clock::UseVirtual(app::GetCalendarTime(2027, 3, 31, 0, 0, 0, 0));
    app::UpdateCollabo();
    EXPECT_EQ(app::GetCollabo(), -1);
    EXPECT_FALSE(app::CheckAlreadyEvent(EVENT_HOLLIN_TIMELIMIT));

    // A window that has been started once does not start again.
    Clock::UseVirtual(app::GetCalendarTime(2027, 3, 20, 9, 0, 0, 0));
    app::UpdateCollabo();
    EXPECT_EQ(app::GetCollabo(), -1);

    // Met in the next window, the guest says farewell at its end, and the farewell's script is left to end it.
    Clock::UseVirtual(app::GetCalendarTime(2027, 8, 2, 9, 0, 0, 0));
    app::UpdateCollabo();
    ASSERT_EQ(app::GetCollabo(), static_cast<int>(Collabos::Hollin));
    // Running the appearance event is what counts as having met the guest. It decides between the
    // farewell here and the silent departure in March.
    app::ExecEvent(app::GetHollinAppearEvent());
    Clock::UseVirtual(app::GetCalendarTime(2027, 9, 30, 0, 0, 0, 0));
    app::UpdateCollabo();
    EXPECT_TRUE(app::CheckAlreadyEvent(EVENT_HOLLIN_TIMELIMIT));
    // In March the update itself set the visit to -1. After a meeting it only starts the farewell,
    // and since the events here have no scripts, nothing ends the visit.
    EXPECT_EQ(app::GetCollabo(), static_cast<int>(Collabos::Hollin));
}

TEST_F(OnlineScreens, SharingPaysOnceADay) {
    SetDate(2026, 6, 15);
    EXPECT_EQ(app::GetShareMedals(), 5);
    // Stands for a share made just now: the bonus is judged by the date of this saved time.
    SaveLong(SAVEL_LAST_SHARE_BONUS_TIME) = app::GetTimeMillis();
    EXPECT_EQ(app::GetShareMedals(), 0);
    SetDate(2026, 6, 16);
    EXPECT_EQ(app::GetShareMedals(), 5);
}

/// A game whose saves go to a folder of its own.
class SupportDesk : public OnlineScreens {
protected:
    // The scratch folders are a member, so they exist before this body runs, and both the setup
    // and the first write already go there. The name "Racers" is the mark by which the tests
    // recognise this save.
    SupportDesk() {
        RecordStore::Setup();
        const Ref<Property> save = MakeDefaultSave();
        save->strs[SAVES_NAME] = "Racers";
        GAME_SAVE_RECORDS.Write(save->ToByteArray());
    }

    test::ScratchFolders folders_;
};

TEST_F(SupportDesk, ADownloadThatCannotBeReadWritesNothing) {
    const Bytes saved = RecordStore::ReadRecord(RS_SYSTEM, GAME_SAVE_RECORDS.record);
    const Bytes whole = support::PackPayload(support::KIND_ALL_RECORDS);
    // Eight bytes are missing from the end, so the beginning is still that of a good payload and
    // the damage lies only further in.
    const Bytes cut = Bytes::From(whole.Span(0, whole.Length() - 8));
    // The copy keeps the payload itself intact while one byte of the copy is overwritten.
    const Bytes unknownKind = whole.Clone();
    unknownKind[6] = 0xFD;
    for (const Bytes& payload : {Bytes::From(std::vector<uint8_t>{'n', 'o', 'p', 'e'}), cut, unknownKind}) {
        EXPECT_THROW(support::RestorePayload(payload), Exception);
        // Throwing is not enough. A restore that wrote first and found the damage afterwards would
        // throw as well, but leave a changed record behind, so the bytes are compared after each
        // attempt.
        EXPECT_TRUE(RecordStore::ReadRecord(RS_SYSTEM, GAME_SAVE_RECORDS.record).SameElements(saved));
    }
}

TEST_F(SupportDesk, AReceivedSaveReplacesTheMirrorToo) {
    const Ref<Property> save = MakeDefaultSave();
    save->strs[SAVES_NAME] = "Sent";
    const Bytes sent = save->ToByteArray();
    // These are the plain bytes of a save, without the wrapping that PackPayload makes, and a
    // restore takes them too. The record and its mirror must come out alike, or a later read of
    // the mirror would bring back the old team.
    support::RestorePayload(sent);
    EXPECT_TRUE(RecordStore::ReadRecord(RS_SYSTEM, GAME_SAVE_RECORDS.record).SameElements(sent));
    EXPECT_TRUE(RecordStore::ReadRecord(RS_SYSTEM, GAME_SAVE_RECORDS.mirror).SameElements(sent));
    EXPECT_EQ(SysSaveString(SYSSAVES_SAVE_NAME), "Sent");
}

TEST_F(SupportDesk, ARestoredSaveNamesItsTeamOnTheTitleScreen) {
    const Bytes whole = support::PackPayload(support::KIND_ALL_RECORDS);
    // Cleared after the pack has been made, so the name found at the end can only have been put
    // there by the restore.
    SysSaveString(SYSSAVES_SAVE_NAME) = "";
    support::RestorePayload(whole);
    EXPECT_EQ(SysSaveString(SYSSAVES_SAVE_NAME), "Racers");
}

/// The support form's list, stepped by hand: each update takes only the first of the keys it meets.
class SupportList : public test::ScreenKit, public test::WindowStack {
protected:
    static void Step(SpForm& form, std::initializer_list<int> keys) {
        for (const int key : keys)
            Canvas::GetInstance().KeyClick(key);
        // Turns the queued clicks into the key state that Update reads. The second call, with
        // nothing queued, ends that state so that the keys do not carry over into the next step.
        Canvas::GetInstance().DecideKeyState();
        form.Update();
        Canvas::GetInstance().DecideKeyState();
    }
};

TEST_F(SupportList, AStepAndAChoiceInOneUpdateOnlyStep) {
    const auto form = Make<SpForm>();
    form->Init();
    const int rows = Config::APPLI_TYPE == 0 ? 3 : 2;
    // Starts on the last row, row 2 of 3 or row 1 of 2, so that a single step down has to wrap
    // round to row 0. A step that did not wrap, or a choice made as well, would both show.
    form->SetTouchValue(GameView::VALUE_SELECT, rows - 1);
    Step(*form, {Canvas::KEY_DOWN, Canvas::KEY_SELECT});
    EXPECT_EQ(form->GetTouchValue(GameView::VALUE_SELECT, 0), 0) << "round to the first row";
    EXPECT_FALSE(form->dialog_) << "the step came first, so nothing was chosen";
    Step(*form, {Canvas::KEY_SELECT});
    EXPECT_TRUE(form->dialog_) << "the first row asks whether to send everything";
}

/// The most memory that the process has held so far, in kilobytes.
long PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux this is the highest resident size so far, in kilobytes. It does not fall when
    // memory is freed, so only the difference between two readings says anything.
    return usage.ru_maxrss;
}

TEST_F(SupportList, ADownloadTakesNoMemoryOnTheDesksWordAlone) {
    httplib::Server desk;
    std::atomic<int> asked = 0;
    desk.Get("/desk/save.php", [&](const httplib::Request& request, httplib::Response& response) {
        // The handler runs on the server's threads while the test reads the count, hence the
        // atomic.
        asked++;
        // The request with a size parameter is told 2,000,000,000 bytes, and any other gets a
        // refusal instead of data. The announced size is thus never backed by a single byte of
        // content.
        response.set_content(request.has_param("size") ? "2000000000" : "NG\n-1", "text/plain");
    });
    // The port is bound before the serving thread starts, because its number is needed for the
    // address below.
    const int port = desk.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { desk.listen_after_bind(); });
    const test::ConfigScope config;
    Config::URL_SP = Concat("http://127.0.0.1:", port, "/desk/save.php?pid=1");

    const auto form = Make<SpForm>();
    form->Init();
    const long before = PeakMemoryKb();
    SpFormProbe::Download(*form, "C3");
    EXPECT_EQ(asked, 2) << "the size, then the first chunk";
    EXPECT_FALSE(SpFormProbe::Succeeded(*form));
    // The announced size is 1,953,125 kilobytes, while the limit is 262,144. That leaves room for
    // the server and the worker but not for a buffer of the full size.
    EXPECT_LT(PeakMemoryKb() - before, 256 * 1024) << "a buffer of the announced size was made before any byte came";
    // Stopping lets the listening call return, and only then can the thread be joined. The checks
    // above are EXPECT and not ASSERT, since leaving early would destroy a thread that is still
    // joinable, which ends the program.
    desk.stop();
    serving.join();
}

TEST_F(SupportList, AfterAFailedStartTheListIsDrawnWithoutTheCommonPictures) {
    const auto form = Make<SpForm>();
    FormManager::GetInstance().Push(form);
    form->Init();
    IApplication::GetCurrentApp().OnApplicationFocus(true);
    // Without an active form the drawing below would prove little, so the test stops here.
    ASSERT_TRUE(form->Active());
    App().resCom_ = nullptr;
    // There is nothing to compare afterwards: the test passes if the drawing gets through with
    // resCom_ null.
    test::PaintScreen(false, [&](Graphics& g) { form->Draw(g); });
    IApplication::GetCurrentApp().OnApplicationFocus(false);
    FormManager::GetInstance().RemoveAllForms();
}

/// The windows that show how a duel ended, with the next mark that they animate.
class ResultWindows : public test::ScreenKit, public test::WindowStack {
protected:
    ResultWindows() { AddSeb(App().resCom_, RESCOM_PUSH, 2, {}); }

    static void Decide(SubForm& window) {
        Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
        Canvas::GetInstance().DecideKeyState();
        Update(window);
        Canvas::GetInstance().DecideKeyState();
    }
};

TEST_F(ResultWindows, AMatchResultClosesOnlyOnceItHasBeenDrawnSeventeenTimes) {
    SubForm window(TYPE_MATCHRACE_RESULT);
    SaveInt(SAVEI_MATCH_RACE_RESULT_FIN) = 0;
    // Thirty presses are more than the seventeen frames needed, so a window that counted its
    // updates would have closed by now.
    for (int update = 0; update < 30; update++) {
        Decide(window);
    }
    EXPECT_EQ(window.frame_, 0) << "only the drawing counts the frames";
    EXPECT_EQ(SaveInt(SAVEI_MATCH_RACE_RESULT_FIN), 0) << "closed before it was drawn";

    // The frame count is set by hand in place of that many drawings, to test both sides of the
    // limit: 16 still ignores the key, 17 lets it close the window.
    window.frame_ = 16;
    Decide(window);
    EXPECT_EQ(SaveInt(SAVEI_MATCH_RACE_RESULT_FIN), 0);
    window.frame_ = 17;
    Decide(window);
    EXPECT_EQ(SaveInt(SAVEI_MATCH_RACE_RESULT_FIN), 1);
}

TEST_F(ResultWindows, TheAccountDeletionButtonTakesTouchesInASquareAroundItsPlacedCorner) {
    Quorvellib::resource = Make<ResourceManager>();
    Quorvellib::resource->img = Array<Ref<Image>>(2);
    Quorvellib::resource->img[1] = Image::CreateImage(48, 48);
    // The array is as long as the button's index plus one, so that the button can be stored at its
    // own number. Texture 1 in the same way needs an image array of two.
    Quorvellib::resource->seb = Array<Ref<Seb>>(Quorvellib::BUTTON_STORAGE_DELETE + 1);
    AddSeb(Quorvellib::resource, Quorvellib::BUTTON_STORAGE_DELETE, 1, {{{.tex = 1, .w = 48, .h = 48}}});
    FormManager::GetInstance().Push(Make<SubForm>(TYPE_DUMMY));
    GameView& view = GameView::GetInstance();
    const float scale = view.GetScaleRatio();
    // Runs when the test is left, also when the ASSERT below returns early, so the scale and the
    // touch registration of the shared view do not leak into later tests.
    const Finally restore([&] {
        view.SetScaleRatio(scale);
        view.SetTouchRegistEnable(false);
    });
    view.SetScaleRatio(100);
    view.SetSize(240, 240);
    view.SetTouchRegistEnable(true);
    view.ClearTouchComponent();
    test::PaintScreen(false, [](Graphics& g) {
        app::AccountDeleteButton(g, 200, 15, Graphics::ANCHOR_RIGHT);
        GameView::AddTouch(g, GameView::ID_DLGSEL, 20, 0, 30, 30, 1);  // The same square further left.
    });
    Quorvellib::resource = nullptr;

    // The icon is drawn from (176, 15) to (200, 39); the area is the square of 30 around that corner, which holds the
    // icon's middle, with the margins of every other area of its id.
    const Ref<TouchComponent> area = view.GetComponent(GameView::ID_DLGSEL, 20220808);
    const Ref<TouchComponent> square = view.GetComponent(GameView::ID_DLGSEL, 1);
    ASSERT_TRUE(area && square);
    // The corner (176, 15) less half of 30 puts the square at (161, 0). The reference square
    // starts at (20, 0), so the two differ by 161 - 20 = 141 across and by nothing down. Comparing
    // two registered areas keeps the scale and the margins out of the sum.
    EXPECT_EQ(std::tuple(area->x, area->y, area->width, area->height),
              std::tuple(square->x + 141, square->y, square->width, square->height));
}

/// The banner lays its plate alone: the first frame of the plate's animation carries the golden draw's title.
TEST_F(ResultWindows, TheHollinBannerTakesItsPlateWithoutTheGoldenDrawsTitle) {
    // Two pixels side by side tell the frames apart: frame 0 of the plate takes the R, and frame
    // 1, with u = 1, takes the B.
    App().resGame_->img[1] = test::ImageOf({"RB"});
    AddSeb(App().resGame_, RESGAME_SPECIAL_BAR, 2, {{{.tex = 1}, {.frame = 1, .tex = 1, .u = 1}}});
    AddSeb(App().resGame_, RESGAME_BUILL14_EFFECT, 1, {{{.tex = 1, .w = 20, .h = 20}}});
    AddSeb(App().resGame_, RESGAME_SPECIAL_LOT, 2, {});
    AddSeb(App().resCom_, RESCOM_MEDAL, 2, {});
    AddSeb(App().resCom_, RESCOM_NUM_MEDAL, 11, {{{.tex = Seb::TEXID_HIDERECT}}});
    App().resLottery_ = App().resCaps_;  // an empty package
    AddSeb(App().resLottery_, RESLOTTERY_PARTNER_PICTURE, 1, {});
    test::PaintScreen(false, [](Graphics& g) { app::DrawHollinBannar(g, 0, 0); });
    // The row comes first, then the column. An R here would mean that the plate was taken from the
    // frame with the title.
    EXPECT_EQ(test::ScreenArt(104, 12)[10][102], 'B');
}

TEST_F(ResultWindows, TheShareAndChatButtonsTakeTouchesOverTheirOwnArt) {
    // The share button's bounds art has the button's size, the Brisel point that stands at the layout's number a
    // small square; the chat button's has the button's, the prize list's title plate there a wide plate.
    for (ResourceManager* package : {App().resCom_.Get(), App().resGame_.Get()}) {
        package->img[1] = Image::CreateImage(200, 40);
    }
    AddSeb(App().resCom_, RESCOM_SHARE_BUTTON, 1, {{{.tex = 1, .w = 96, .h = 32}}});
    AddSeb(App().resGame_, RESGAME_CHAT_BUTTON, 2,
           {{{.tex = 1, .w = 28, .h = 24}, {.frame = 1, .tex = 1, .w = 28, .h = 24}}});
    AddSeb(App().resCom_, RESCOM_SHARE_BUTTON_BOUNDS, 1, {{{.tex = 1, .w = 96, .h = 32}}});
    AddSeb(App().resCom_, RESCOM_BRISEL_POINT, 1, {{{.tex = 1, .w = 16, .h = 16}}});
    AddSeb(App().resGame_, RESGAME_CHAT_BUTTON_BOUNDS, 1, {{{.tex = 1, .w = 28, .h = 24}}});
    AddSeb(App().resGame_, RESGAME_TITLE_PLATE, 1, {{{.tex = 1, .w = 200, .h = 33}}});
    // Counts today's bonus as taken, so GetShareMedals gives 0 while the share button is drawn.
    SaveLong(SAVEL_LAST_SHARE_BONUS_TIME) = app::GetTimeMillis();
    GameView& view = GameView::GetInstance();
    const float scale = view.GetScaleRatio();
    const Finally restore([&] {
        view.SetScaleRatio(scale);
        view.SetTouchRegistEnable(false);
    });
    view.SetScaleRatio(100);
    view.SetSize(240, 240);
    view.SetTouchRegistEnable(true);
    view.ClearTouchComponent();
    test::PaintScreen(false, [](Graphics& g) {
        app::DrawShareButton(g, 20, 100);
        app::DrawChatButton(g, 150, 100);
    });

    // The left and top edges belong to the area, the right and bottom ones do not. The last point
    // of a button 96 wide at x 20 is therefore 115, which is why the corners below are taken at
    // the size less one.
    const auto inside = [](const Ref<TouchComponent>& area, int x, int y) {
        return x >= area->x && x < area->x + area->width && y >= area->y && y < area->y + area->height;
    };
    const Ref<TouchComponent> share = view.GetComponent(GameView::ID_SHARE_BUTTON, 0);
    ASSERT_TRUE(share);
    // This point lies 48 to the right of the button's origin, beyond what the 16 by 16 point would
    // cover if its art were used for the bounds.
    EXPECT_TRUE(inside(share, 20 + 48, 100 + 6)) << "the label";
    EXPECT_TRUE(inside(share, 20 + 95, 100 + 31)) << "the far corner";
    if (!En()) {
        const Ref<TouchComponent> chat = view.GetComponent(GameView::ID_CHAT, 0);
        ASSERT_TRUE(chat);
        EXPECT_TRUE(inside(chat, 150 + 27, 100 + 23)) << "the far corner";
        // The button ends at 178 and this point is at 198. Bounds taken from the title plate, 200
        // wide, would still include it.
        EXPECT_FALSE(inside(chat, 150 + 28 + 20, 100 + 12)) << "well past the button and its margin";
    }
}

// The campaign counts whole calendar days from today's start to its end, and none once the end has come.
TEST_F(OnlineScreens, TheInvitationCampaignCountsItsDaysLeftFromTodaysStart) {
    struct Case {
        int month, day, hour, days;
    };
    // The end is 1 December 00:00. At 23:00 on 29 November only 25 hours are left, which would
    // round down to one day, but counted from that day's midnight there are two. On 30 November
    // the hour makes no difference either, and from the end onwards the count stays at 0 instead
    // of going negative.
    for (const Case c :
         {Case{11, 29, 23, 2}, Case{11, 30, 0, 1}, Case{11, 30, 23, 1}, Case{12, 1, 0, 0}, Case{12, 2, 12, 0}}) {
        Clock::UseVirtual(app::GetCalendarTime(2015, c.month, c.day, c.hour, 0, 0, 0));
        EXPECT_EQ(app::GetFriendInviteRemainDays(), c.days) << c.month << "/" << c.day << " " << c.hour;
    }
}

TEST_F(OnlineScreens, ALaterMailLeavesTheInvitationWindowToItsKeysInTheSameUpdate) {
    const auto update = WindowRegistry::GetInstance().GetWindow(TYPE_FRIEND_INVITE).hooks.update;
    App().eventData_ = Table<EventData>(0);
    SaveInt(SAVEI_FRIEND_INVITE_BONUS_MAIL) = 1;
    SubForm window(TYPE_FRIEND_INVITE);
    window.value1_ = 1;
    Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
    // The key is made current before the single call of update, so that the waiting mail and the
    // key press meet in the same one.
    Canvas::GetInstance().DecideKeyState();
    update(window);
    Canvas::GetInstance().DecideKeyState();
    EXPECT_EQ(window.value1_, 1) << "the decide key asks for another mail";
    SaveInt(SAVEI_FRIEND_INVITE_BONUS_MAIL) = 0;
}

TEST_F(OnlineScreens, ACompensationThatDoesNotParseIsSkipped) {
    App().compensations_.Clear();
    for (const char* entry : {"zero|", "", "0|", "9,99999|", "11,-4|", "7,8388608|Gift| ", "7,8388608|Gift|1,x"}) {
        App().compensations_.Add(entry);
    }
    SubForm window(TYPE_COMPENSATION);
    const auto update = WindowRegistry::GetInstance().GetWindow(TYPE_COMPENSATION).hooks.update;
    // Seven entries get seven updates, so an entry that cannot be read may hold up the list for
    // one update at most. It has to be removed as well as skipped, or the list would not be empty
    // below.
    for (int entry = 0; entry < 7; entry++) {
        update(window);
    }
    EXPECT_TRUE(App().compensations_.IsEmpty());
    EXPECT_FALSE(app::Check(app::FLAG_WEEKRACE)) << "a number part that is blank or holds no number";
    // The same kind and flag as in the last two entries above, now with a number that can be read.
    // The flag is set this time, which shows that the earlier ones failed by their number part and
    // that the window still works after the skipped entries.
    App().compensations_.Add("7,8388608|Gift|1");
    update(window);
    EXPECT_TRUE(app::Check(app::FLAG_WEEKRACE));
}

/// The club app, which answers the hand-off as it is told.
struct Club : host::Device {
    // The task is already finished when it is handed over, and it carries the reply as it stands
    // at the call, so a test sets the reply before it launches the flow.
    Ref<host::AsyncTask> LaunchBonusFlowAsync(const String&, int) override { return host::AsyncTask::Finished(reply); }
    String reply;
};

/// Keeps what it would have credited.
struct CountingInstall : InstallManager {
    bool ExecuteApplyBonus(Ref<BonusItem> item) override {
        credited.push_back(item->bonusValue_);
        return true;
    }
    std::vector<int> credited;
};

// Writes the fields of a bonus in a fixed order of types: two integers, a long, three integers.
// They carry no names, so the order is all that a reader has to go by. The second integer is the
// one that arrives as bonusValue_.
Bytes BonusRecord(int value) {
    ByteArrayOutputStream out;
    for (const int number : {7, value})
        StreamUtil::WriteInt(out, number);
    StreamUtil::WriteLong(out, 0);
    for (const int number : {0, 7, 0})
        StreamUtil::WriteInt(out, number);
    return out.ToByteArray();
}

TEST_F(SupportDesk, AnInstallBonusIsCreditedOnlyWhenItCanBeRead) {
    const test::ConfigScope config;
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    Config::TESSEL_EDITOR = false;
    const auto club = Make<Club>();
    host::Device::Install(club);
    CountingInstall manager;
    const struct {
        String bonus;
        bool credited;
    } cases[] = {{"", false},
                 {IntentUtil::PackSendData(BonusRecord(-30)), false},
                 {IntentUtil::PackSendData(BonusRecord(30)), true}};
    for (const auto& [bonus, credited] : cases) {
        // The bonus is the third part of the reply. When that part is there but cannot be read, or
        // holds a negative value such as -30, the flow throws and credits nothing; a reply without
        // a third part just gives false, as the next test shows.
        club->reply = native::StringUtil::GetString(Array<String>{"0", "", bonus});
        // One manager serves all the cases, so what an earlier case credited must not count for
        // the next.
        manager.credited.clear();
        if (credited) {
            EXPECT_TRUE(manager.LaunchBonusFlow());
            EXPECT_THAT(manager.credited, testing::ElementsAre(30));
        } else {
            EXPECT_THROW(manager.LaunchBonusFlow(), Exception);
            EXPECT_TRUE(manager.credited.empty());
        }
    }
    // The installed device and the service both outlive the test, so they are dropped here, before
    // anything else can reach this club.
    host::Device::Install(nullptr);
    QuorvelService::Discard();
}

TEST_F(SupportDesk, AHandOffThatGetsNoAnswerEndsWithFalse) {
    const test::ConfigScope config;
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    Config::TESSEL_EDITOR = false;
    const auto club = Make<Club>();
    host::Device::Install(club);
    CountingInstall manager;
    for (const String& reply : {String(""), native::StringUtil::GetString(Array<String>{"0", ""})}) {
        club->reply = reply;
        EXPECT_FALSE(manager.LaunchBonusFlow());
    }
    EXPECT_TRUE(manager.credited.empty());
    host::Device::Install(nullptr);
    QuorvelService::Discard();
}

TEST_F(SupportDesk, WaitingForTheClubToCloseLeavesAWindowOpenedAboveTheWaitingScreen) {
    const test::ConfigScope config;
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    Config::TESSEL_EDITOR = false;
    struct RunningClub : Club {
        bool CloseClubApp() override { return true; }
    };
    const auto club = Make<RunningClub>();
    club->reply = native::StringUtil::GetString(Array<String>{"0", "", IntentUtil::PackSendData(BonusRecord(30))});
    host::Device::Install(club);
    FormManager& forms = FormManager::GetInstance();
    // Made before the other thread starts and captured by reference there, so it has to stay alive
    // until that thread has been joined.
    const Ref<FormBase> above = Make<InstallForm>(InstallForm::TYPE_NO_INSTALL);
    // While the hand-off waits for the club to close, another window opens above the waiting screen.
    const auto opener = Make<Thread>([&] {
        // LaunchBonusFlow blocks the test's own thread, so the second window must come from
        // another one. It waits for an InstallForm on top, which can only be the waiting screen,
        // as the other InstallForm is pushed after the loop. If the waiting screen never came,
        // this loop and the join below would not end.
        while (!As<InstallForm>(forms.GetTopForm())) {
            JThread::Sleep(10);
        }
        forms.Push(above);
    });
    opener->Start();
    CountingInstall manager;
    EXPECT_TRUE(manager.LaunchBonusFlow());
    // Joined before the stack is examined, so that the push has certainly been completed.
    opener->Join();
    EXPECT_NE(forms.GetFormIndex(above), -1);
    EXPECT_NE(above->GetProcessMode(), FormBase::MODE_FINISH) << "the window above stays";
    // The waiting screen is told to close through this static flag. Finishing whichever form is on
    // top would have closed the window above it instead.
    EXPECT_TRUE(InstallForm::close_);
    forms.RemoveAllForms();
    host::Device::Install(nullptr);
    QuorvelService::Discard();
}

}  // namespace
}  // namespace game
