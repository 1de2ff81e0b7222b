/*
 * Plays the framework's own screens and services, from the language chooser to a full-screen
 * advert, and checks what they leave behind: results, records, states, pictures and intents.
 * Scripts given to Play act by visible texts and coordinates, while bodies given to Tell can step
 * the frames themselves. Phone services are replaced by small fakes, installed before the code
 * that uses them runs. Much of the state is static, so some tests reset it first or put it back at
 * the end.
 */
#include <filesystem>
#include <fstream>

#include "forms_fixture.h"
#include "framework/app/service_hooks.h"
#include "framework/io/asset_reader.h"
#include "framework/io/record_store.h"
#include "framework/platform/account_delete_form.h"
#include "framework/platform/controller_form.h"
#include "framework/platform/gameover_form.h"
#include "framework/platform/interstitial_ad.h"
#include "framework/platform/plugin_panels.h"
#include "framework/platform/review_manager.h"
#include "framework/platform/sns_share_util.h"
#include "framework/platform/social_form.h"
#include "framework/platform/splash_form.h"
#include "framework/platform/trophy.h"
#include "framework/platform/trophy_management_form.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_fixture.h"
#include "framework/text/language_pack.h"
#include "framework/text/language_state.h"
#include "host/image_codec.h"
#include "runtime/clock.h"
#include "runtime/thread.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using OwnForms = test::FormsTest;

TEST_F(OwnForms, TheLanguageChooserGivesItsResultOnce) {
    const Array<String> languages = {"日本語", "English", "Deutsch", "ไทย", "हिंदी", "Français", "Italiano"};
    Play([&] { QuorvelPlugin::StartLanguagePanel(languages, 1, nullptr, 0); },
         "until \"Deutsch\"\nwait 15\nkey up\nwait 3\n" + Shot("language_select") + "key enter\ngone \"Deutsch\"\n");
    // The panel corrects the spelling in the caller's own array, although the array is const here.
    EXPECT_EQ(languages[4], "हिन्दी");
    // One press of up from index 1 comes out at 6, the last of the seven. Reading the result also
    // clears it, so the second call gives two empty strings.
    EXPECT_THAT(QuorvelPlugin::GetLanguagePanelResult(), ElementsAre("6", String()));
    EXPECT_THAT(QuorvelPlugin::GetLanguagePanelResult(), ElementsAre(String(), String()));

    Config::FORM_LANGUAGESELECT = false;
    Config::TESSEL_EDITOR = true;
    EXPECT_THAT(QuorvelPlugin::GetLanguagePanelResult(), ElementsAre(String(), String()));
}

TEST_F(OwnForms, ALanguageIsChosenByATap) {
    Play(
        [&] {
            QuorvelPlugin::StartLanguagePanel({"日本語", "English"}, 0, nullptr, 0);
        },
        "until \"English\"\n" + Shot("language_select_short") + "tap \"English\"\ngone \"English\"\n");
    EXPECT_EQ(QuorvelPlugin::GetLanguagePanelResult()[0], "1");
}

/// A service whose first request fails, and whose requests take a second.
struct Account : ServiceHooks {
    // Friend id and user id joined give "abc", from whose digest the password on the first page is
    // taken: sixteen hex digits after the first 22.
    String GetFriendId() override { return "a"; }
    String GetUserId() override { return "bc"; }

    void ConnectUser(const String& mode, const String&) override {
        modes.push_back(mode);
        // Counts the requests at which the save still existed. A count of 2 after two requests
        // means that neither asking nor the failed first try deleted it.
        savesAtRequests += RecordStore::OpenRecordStore(0)->ExistRecord(1);
        JThread::Sleep(1000);
        if (modes.size() == 1) throw IOException("No connection");
    }

    std::vector<String> modes;
    int savesAtRequests = 0;
};

class AccountDeletion : public test::FormsTest {
protected:
    void Open() {
        ServiceHooks::Install(&account);
        RecordStore::Setup();
        RecordStore::WriteRecord(0, 1, Bytes{1});
        form = Make<AccountDeleteForm>(0, "2", nullptr, AccountDeleteForm::ID_DLGCMD, AccountDeleteForm::ID_SWITCH);
        forms->Push(form);
    }

    // The delete button works only while all four corner locks are open. Each tap toggles its
    // lock, so tapping the fourth one twice closes it again.
    const std::string threeLocks = "tap 60 400\ntap 420 400\ntap 60 560\n";
    const std::string lastLock = "tap 420 560\n";
    const std::string deleteButton = "tap 240 470\n";
    Account account;
    Ref<AccountDeleteForm> form;
};

// The delete button is first tapped with three locks open, which must lead nowhere, and then with
// all four. The first request fails, the retry question is accepted, and only the second answer
// may remove the save.
TEST_F(AccountDeletion, TheSavesGoOnlyAfterTheServerHasAnswered) {
    // The password is a part of the SHA-256 digest of "abc".
    Play([&] { Open(); }, "until \"de5dae2223b00361\"\n" + Shot("account_delete_0") + "tap \"はい\"\nuntil \"四隅\"\n" +
                              threeLocks + deleteButton + "wait 5\n" + Shot("account_delete_1") + lastLock +
                              deleteButton + "tap \"はい\"\nuntil \"通信中\"\nkey enter\nwait 3\n" +
                              Shot("account_delete_3") +
                              "until \"通信中\" 1\nuntil \"リトライ\"\ntap \"はい\"\nuntil \"完了しました\"\n");
    EXPECT_THAT(account.modes, ElementsAre("2", "2"));
    EXPECT_EQ(account.savesAtRequests, 2);
    EXPECT_FALSE(RecordStore::OpenRecordStore(0)->ExistRecord(1));
}

// Select acts on the button under the cursor, so a lock closed after the cursor came there has to
// stop the key as it stops a tap. Still being on the page of the four corners proves it.
TEST_F(AccountDeletion, ALockClosedAgainStopsTheSelectKeyToo) {
    // The finger slides off the delete button, which leaves the cursor on it.
    Play([&] { Open(); }, "tap \"はい\"\nuntil \"四隅\"\n" + threeLocks + lastLock + "drag 240 470 240 250\n" +
                              lastLock + "wait 3\nkey enter\nwait 5\n");
    EXPECT_EQ(form->GetPage(), AccountDeleteForm::PAGE_1_FOURCORNERS);
}

TEST_F(OwnForms, TheReviewPromptComesAfterItsWaitAndOnlyOnce) {
    int shown = 0;
    // Update runs with every drawing and adds 1 when it returns true, so the sum tells how often
    // it reported the prompt.
    home->onDraw = [&](Graphics&) { shown += ReviewManager::Update(); };
    Play(
        [&] {
            ReviewManager::Reset();
            ReviewManager::Start(5);
        },
        "until \"おねがい\"\nwait 5\n" + Shot("review") +
            "tap \"レビューする\"\nuntil \"ありがとう\"\ntap 5 5\ngone \"おねがい\"\nwait 30\n");
    ReviewManager::Start(0);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(ReviewManager::IsFinish());
}

TEST_F(OwnForms, TheReviewPromptShowsItsTextsAsTheyWereSet) {
    // The pack translates both texts that the script waits for. If the prompt looked them up, the
    // Japanese would not appear and the script would fail.
    folders.Package(
        "xls.dat",
        test::ArchiveOf({{"English.lproj/text.txt", test::TextFile("おねがい\tPlease\nレビューする\tReview")}}));
    // The known files are dropped now that a package was added, and the language fields are set up
    // again after LANGUAGE has changed. Both come before SetLanguagePack, which needs the new
    // package and language.
    AssetReader::ClearFileList();
    Config::LANGUAGE = Config::LANGUAGE_ENGLISH;
    Language::InitStaticFields();
    ASSERT_TRUE(Language::SetLanguagePack(Language::QUORVEL_ENGLISH, nullptr, false));
    Play(
        [&] {
            ReviewManager::Reset();
            // This test does not call Update, so with a wait of -1 the prompt has to open without
            // that call.
            ReviewManager::Start(-1);
        },
        "until \"おねがい\"\nuntil \"レビューする\"\ntap \"レビューする\"\nuntil \"ありがとう\"\ntap 5 5\ngone "
        "\"おねがい\"\n");
    Config::LANGUAGE = Config::LANGUAGE_JAPANESE;
    Language::InitStaticFields();
    Language::GetState() = {};
}

TEST_F(OwnForms, TheSplashAsksAboutABrokenSaveUntilThePlayerAgrees) {
    Tell([&] {
        const auto splash = Make<SplashForm>();
        splash->nextForm_ = Screen("Title");
        // Goes straight to the question about the broken save. The next form is set before this
        // because the splash hands over to it at the end.
        Open(splash)->SetState(SplashForm::STATE_RESTART);
        Frames(4);
        Press(Canvas::KEY_RIGHT);
        Press(Canvas::KEY_SELECT);
        // ToString ends in the number of the state. Right and select decline, which leads to 10;
        // the next select leads on to 6, and one more select there lets the splash go.
        EXPECT_EQ(splash->ToString(), "SplashForm:10");
        Frames(3);
        Press(Canvas::KEY_SELECT);
        EXPECT_EQ(splash->ToString(), "SplashForm:6");
        Frames(3);
        Press(Canvas::KEY_SELECT);
        Frames(3);
        EXPECT_EQ(forms->GetFormsNum(), 1);
        EXPECT_EQ(forms->GetTopForm(), splash->nextForm_);
    });
}

TEST_F(OwnForms, TheSplashHandsOverByItself) {
    Play(
        [&] {
            const auto splash = Make<SplashForm>();
            splash->nextForm_ = Screen("Title");
            forms->Push(splash);
        },
        "until \"システム準備中\"\n" + Shot("splash") + "until \"Title\" 65\n");
}

TEST_F(OwnForms, TheControllerHelpShowsOnceAndTheGameOverWindowStays) {
    Play(
        [&] {
            forms->Push(Make<GameoverForm>());
            Canvas::GetInstance().ChangeControllerType();
            // Clearing disp lets the help open. The second Start must add nothing, since a single
            // tap has to make the help's text disappear. The tap and the enter key after it go to
            // the game-over window below, which must stay.
            ControllerForm::disp = false;
            ControllerForm::Start();
            ControllerForm::Start();
            App().SetScaleRatio(150);
        },
        "until \"カーソルモード\"\n" + Shot("controller") +
            "tap 5 5\ngone \"カーソルモード\"\ntap 5 5\nkey enter\nwait 5\nuntil \"再起動\" 1\n" + Shot("gameover"));
}

TEST_F(OwnForms, TheSocialMenuStepsThroughItsKeysAndAsksForASignIn) {
    // Fields are separated by tabs. A third field of 0 leaves a leaderboard without a key, while a
    // missing one does not, so the joined keys are an empty one, race and cup.
    Leaderboard::SetData({"0\tlap\t0", "1\trace", "2\tcup\t1\tCup"});
    Achievement::SetData({"0\tfirst_win"});
    EXPECT_EQ(Leaderboard::GetAllKey(), "|race|cup");
    EXPECT_EQ(Leaderboard::GetKey(0), "");
    // A value of 99 is not enough to unlock and leaves the date at -1; 150 is.
    Achievement::Unlock(0, 99, true);
    EXPECT_EQ(Achievement::GetData()[0].getDate_, -1);
    Achievement::Unlock(0, 150, true);
    EXPECT_NE(Achievement::GetData()[0].getDate_, -1);

    Play([&] { forms->Push(Make<SocialForm>()); },
         "until \"(lap)\"\ntap 88 312\nuntil \"(cup)\"\n" + Shot("social") + "key enter\nuntil \"ログインが必要\"\n");

    // The menu sets no soft keys of its own when it opens; a state it returns to does.
    const auto social = Make<SocialForm>();
    social->Init();
    EXPECT_EQ(social->GetRightSoftLabel(), "");
    social->SetState(SocialForm::STATE_MAINSELECT);
    EXPECT_EQ(social->GetRightSoftLabel(), "戻る");
}

TEST_F(OwnForms, TheSocialListOutlinesEachRowInsideItsPitch) {
    // The menu has no entry that opens the list, which a platform's own screen does in its place.
    struct Scores : SocialForm {
        bool Init() override {
            const bool done = SocialForm::Init();
            SetState(STATE_LEADERBOARD);
            return done;
        }
    };
    Play([&] { forms->Push(Make<Scores>()); }, "wait 5\n" + Shot("social_list"));
    const auto shot = host::DecodeImage(*host::ReadFile(test::BuildFolder() + "/shots/social_list.png"));
    ASSERT_TRUE(shot);
    // Picture pixels per point: the screen is 240 points wide, so a picture 480 wide gives 2, and
    // the point (120, 10) is read at pixel (240, 20).
    const int scale = shot->width / 240;
    const auto dark = [&](int x, int y) {
        const host::Color32 pixel = shot->pixels[y * scale * shot->width + x * scale];
        return pixel.r < 60 && pixel.g < 60 && pixel.b < 60;
    };
    // Down the middle of the list: each row's top and bottom edge, a pale line apart from the next row's top.
    std::vector<int> edges;
    for (int y = 0; y < shot->height / scale; y++) {
        if (dark(120, y)) edges.push_back(y);
    }
    ASSERT_GE(edges.size(), 4U);
    // Edges 30 apart belong to a row of 31 lines, both edges counted. With a top at 100 the bottom
    // is at 130 and the next top at 132, which leaves one pale line and a pitch of 32.
    const auto first = std::adjacent_find(edges.begin(), edges.end(), [](int a, int b) { return b - a == 30; });
    ASSERT_TRUE(first != edges.end()) << "no row 31 points tall";
    EXPECT_EQ(first[2] - first[1], 2) << "the next row starts 32 points below the first";
    // Across the first row: its left and right edges, 223 points apart from outside to outside.
    const int row = first[0] + 10;
    int left = 0;
    while (left < 240 && !dark(left, row))
        left++;
    // The first dark point after the left edge is taken as the right edge, so nothing else dark
    // may lie between them at this height. Edges at 8 and 230 give 230 - 8 + 1 = 223.
    int right = left + 1;
    while (right < 240 && !dark(right, row))
        right++;
    EXPECT_EQ(right - left + 1, 223);
}

TEST_F(OwnForms, TrophiesCountTheirPointsAndAreListed) {
    Trophy::SetData(18);
    EXPECT_EQ(Trophy::LimitNum(), 6);
    Trophy::SetData(19);
    EXPECT_EQ(Trophy::LimitNum(), 128);
    Trophy::Unlock(1, false);
    EXPECT_EQ(Trophy::GetUnlockPoint(), 0) << "a phone has no trophies";

    // Sets the date directly, since Unlock has no effect here; a date is enough for a trophy to
    // count.
    Trophy::GetData()[1].getDate_ = 1;
    Trophy::GetData()[2].Load("2\t2\t0\tGold\tWin a cup");
    Trophy::GetData()[2].getDate_ = 1;
    Trophy::SetPoints({1, 2, 3});
    EXPECT_EQ(Trophy::GetUnlockPoint(), 3 + 18);

    Trophy::StartAchievementSystem({nullptr, "FIRST_WIN", "GOLD_CUP"});
    Play([&] { forms->Push(Make<TrophyManagementForm>()); },
         "tap \"Thanks Reset\"\nuntil \"フラグをリセット\"\n" + Shot("trophies") + "gone \"フラグをリセット\" 21\n");
}

TEST_F(OwnForms, TheWidgetsDrawAndThePolicyButtonOpensItsPage) {
    home->onDraw = [](Graphics& g) {
        // Centred on (120, 30), which the script taps as (240, 60): its coordinates are twice
        // those of the drawing.
        Quorvellib::DrawPrivacyPolicy(g, 120, 30, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
        Quorvellib::DrawCurrencyPolicy(g, 20, 60, 0, Graphics::ANCHOR_TOP_LEFT);
        Quorvellib::DrawCurrencyPolicy(g, 160, 60, 1, Graphics::ANCHOR_TOP_LEFT);
        Quorvellib::DrawConnectingAnim(g, true);
        Quorvellib::SetAutoSavePosition(40, 300);
        Quorvellib::DrawAutoSaveAnim(g, true, false);
        Quorvellib::DrawNewText(g, 120, 330, 18, 1.5f);
        Quorvellib::DrawButtons(g, 190, 330, 17, 1, false);
        Quorvellib::DrawTouchEffect(g, 120, 120, 5, 10);
    };
    testing::internal::CaptureStdout();
    Play([] { Config::DEBUG = true; }, "tap 240 60\nwait 3\n" + Shot("widgets"));
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("/priv.html?pid=25"));
}

// A share with a picture waits, frame after frame, for the picture's file; then the sheet shows the picture.
TEST_F(OwnForms, APictureIsSharedOnceItsFileIsThere) {
    struct Sharer : host::Device {
        bool StartActivity(const host::Intent& intent) override {
            intents.push_back(intent);
            return true;
        }
        std::vector<host::Intent> intents;
    };
    const auto phone = Make<Sharer>();
    host::Device::Install(phone);
    const std::string path = test::BuildFolder() + "/shared_picture.png";
    // A picture left by an earlier run would end the wait at once, and the check for no intents
    // would fail.
    std::filesystem::remove(path);
    Tell([&] {
        IApplication::RunOnUiThread([&] { SNSShareUtil::Share("Won!", "", String(path)); }, true);
        Frames(5);
        EXPECT_TRUE(phone->intents.empty()) << "no picture yet";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the next frames look for it.
        std::ofstream(path) << "picture";
        Frames(5);
    });
    ASSERT_EQ(phone->intents.size(), 1u);
    EXPECT_EQ(phone->intents[0].extras.at("android.intent.extra.STREAM"), String(path));
    std::filesystem::remove(path);
}

// Only a share without any picture path asks for the sheet at once; a path whose file never appears (here the empty
// one) keeps the share waiting.
TEST_F(OwnForms, OnlyAShareWithoutAPicturePathAsksForTheSheetAtOnce) {
    struct Sharer : host::Device {
        bool StartActivity(const host::Intent& intent) override {
            intents.push_back(intent);
            return true;
        }
        std::vector<host::Intent> intents;
    };
    const auto phone = Make<Sharer>();
    host::Device::Install(phone);
    Tell([&] {
        IApplication::RunOnUiThread([&] { SNSShareUtil::Share("Won!", "", String("")); }, true);
        Frames(5);
        EXPECT_TRUE(phone->intents.empty()) << "no file is ever found at an empty path";
        // No frame is stepped after this call, so the one intent must come from it directly; the
        // first share is still waiting.
        IApplication::RunOnUiThread([&] { SNSShareUtil::ShareText(nullptr, nullptr); }, true);
    });
    ASSERT_EQ(phone->intents.size(), 1u);
    EXPECT_FALSE(phone->intents[0].extras.contains("android.intent.extra.STREAM"));
}

TEST_F(OwnForms, AScreenshotWithoutThePhonesPictureFolderIsSharedAsTextAlone) {
    struct Sharer : host::Device {
        bool StartActivity(const host::Intent& intent) override {
            intents.push_back(intent);
            return true;
        }
        std::vector<host::Intent> intents;
    };
    const auto phone = Make<Sharer>();
    host::Device::Install(phone);
    int called = 0;
    Tell(
        [&] {
            // The line break tag becomes a real line break, and the address follows the text after
            // a tab.
            SNSShareUtil::ShareScreenshot2("Race me<br>now", "https://example.org/join", [&] { called++; });
            EXPECT_TRUE(IApplication::Wait([&] { return !phone->intents.empty(); }, 10, 60'000));
        },
        true);
    EXPECT_EQ(called, 1);
    ASSERT_EQ(phone->intents.size(), 1u);
    const host::Intent& share = phone->intents[0];
    EXPECT_EQ(share.type, "text/plain");
    EXPECT_EQ(share.extras.at("android.intent.extra.TEXT"), "Race me\nnow\thttps://example.org/join");
    EXPECT_FALSE(share.extras.contains("android.intent.extra.STREAM"));
}

TEST_F(OwnForms, AnAdvertIsAwaitedAndCountedDownOverTheScreen) {
    using State = InterstitialAd::State;
    struct Advert : host::Interstitial {
        int GetState() override {
            // The order of the conditions matters: an advert that was shown counts as closed at
            // once, whatever the time. Otherwise it is loading before the ready time and loaded
            // from then on.
            const State state = shownAt > 0 ? State::Close : Clock::NowMillis() < ready ? State::Load : State::Loaded;
            return static_cast<int>(state);
        }
        void Show() override { shownAt = Clock::NowMillis(); }

        int64_t ready = 0;
        int64_t shownAt = 0;
    };
    struct Phone : host::Device {
        Ref<host::Interstitial> StartInterstitial(const String&) override { return advert; }
        Ref<Advert> advert = Make<Advert>();
    };
    const auto phone = Make<Phone>();
    host::Device::Install(phone);
    Ref<Thread> worker;
    int64_t countDownBegan = 0;
    Play(
        [&] {
            phone->advert->ready = Clock::NowMillis() + 2000;
            // Load and Show wait for the advert and the countdown, so they run on a thread of
            // their own while the script steps the screen.
            worker = Make<Thread>([&] {
                InterstitialAd ad;
                ad.SetAdUnitId("@ja A @en B");
                if (ad.Load()) {
                    countDownBegan = Clock::NowMillis();
                    ad.Show();
                }
            });
            worker->Start();
        },
        "until \"広告読み込み中\"\nwait 5\n" + Shot("advert_loading") + "until \"広告まで 3秒\"\n" +
            Shot("advert_count_down") + "until \"広告まで 1秒\"\ngone \"広告まで\"\n");
    // The worker writes to locals captured by reference, so it has to end before they are read.
    worker->Join();
    EXPECT_GE(countDownBegan, phone->advert->ready);
    // The advert may appear only after the full countdown, which itself begins no earlier than the
    // advert is ready.
    EXPECT_GE(phone->advert->shownAt, countDownBegan + InterstitialAd::COUNTDOWN_MILISECOND);
}

}  // namespace
}  // namespace quorvel
