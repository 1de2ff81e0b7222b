/*
 * Checks that dialogs, in-game dialog forms and web boxes give the right answer, load state or
 * opened address for what a player or a page does. Most tests open their subject inside Play,
 * whose script then taps, presses keys and waits for texts; those in Tell step the frames
 * themselves. Addresses opened outside the game are found in the captured standard output, so
 * capturing starts before the script runs and is read after it.
 */
#include "framework/platform/dialog.h"

#include "forms_fixture.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/touch_event.h"
#include "framework/base/config.h"
#include "framework/io/record_store.h"
#include "framework/platform/dialog_form.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/platform/web_box.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Dialogs : public test::FormsTest {
protected:
    // Each answer is stored as the first character of the dialog's text followed by the result, so
    // a text starting with B that is answered with 8 becomes "B8". Texts within one test therefore
    // need different first characters. The callback keeps its own copy of the text because it may
    // run after this method has returned.
    void Ask(int type, const String& text) {
        const auto dialog = Make<Dialog>(type, "確認");
        dialog->SetText(text);
        dialog->Show([this, text](int result) { answers.push_back(Concat(text.Substring(0, 1), result)); });
    }

    std::vector<String> answers;
};

// The address after the tab is opened only when the player agrees: B is declined and must leave no
// trace in the output, while the address of C must appear there. D is confirmed too, yet its
// mailto address must not be opened.
TEST_F(Dialogs, TheDeviceBlocksForItsAnswerAndOpensOnlyRealLinks) {
    testing::internal::CaptureStdout();
    Play(
        [&] {
            Ask(Dialog::DIALOG_YESNOCANCEL,
                "A connection to the server could not be made, and nothing has been saved.<br>Try again?");
            Ask(Dialog::DIALOG_YESNO, "B\thttps://example.invalid/refused");
            Ask(Dialog::DIALOG_YESNO, "C\thttps://example.invalid/wanted");
            Ask(Dialog::DIALOG_ERROR, "D\tmailto:planted@example.invalid");
            QuorvelPlugin::ShowToast("The picture has been saved.", 0);
        },
        "until \"Try again\"\n" + Shot("device_dialog") +
            "key escape\nuntil \"B\"\ntap \"いいえ\"\nuntil \"C\"\ntap \"はい\"\nuntil \"D\"\nkey enter\n"
            "until \"picture\"\n" +
            Shot("device_toast"));
    const std::string opened = testing::internal::GetCapturedStdout();
    // Escape answers the three-button question with 2, the taps on no and yes give 8 and 4, and
    // enter confirms the error with 1.
    EXPECT_THAT(answers, ElementsAre("A2", "B8", "C4", "D1"));
    EXPECT_THAT(opened, AllOf(HasSubstr("wanted"), Not(HasSubstr("refused")), Not(HasSubstr("planted"))));
}

TEST_F(Dialogs, APageSendsThePlayerOnlyToTheWebOrAStore) {
    testing::internal::CaptureStdout();
    std::vector<String> messages;
    Play(
        [&] {
            const Ref<WebBox> box = WebBox::Create(nullptr, WebBoxFlags::Old);
            box->OnMessage = [&](const String& message) { messages.push_back(message); };
            for (const char* message : {"jump@https://example.invalid/wanted", "JUMP@market://details?id=wanted.too",
                                        "jump@file:///etc/planted", "jump@/usr/bin/refused", "score=3"}) {
                box->OnJS(message);
            }
            box->Dispose();
        },
        "wait 2\n");
    const std::string opened = testing::internal::GetCapturedStdout();
    EXPECT_THAT(opened, AllOf(HasSubstr("example.invalid/wanted"), HasSubstr("wanted.too"), Not(HasSubstr("planted")),
                              Not(HasSubstr("refused"))));
    // The jump prefix counts in either case, and such a message is consumed even when its target
    // is refused, so only the message without the prefix gets here.
    EXPECT_THAT(messages, ElementsAre("score=3"));
}

TEST_F(Dialogs, APageOutsideTheGameIsLoadedAtOnceOnlyWhenItOpens) {
    testing::internal::CaptureStdout();
    std::vector<WebBox::LoadingStates> states;
    Play(
        [&] {
            for (const char* url : {"https://example.invalid/page", "ftp://example.invalid/refused"}) {
                const Ref<WebBox> box = WebBox::Create(nullptr, WebBoxFlags::Old);
                box->LoadUrl(url);
                // No load event follows a page that opens outside the game.
                box->OnError("late");
                // Each late event contradicts one of the two pages: the error comes after the
                // first one's success, the load after the second one's failure. Neither may change
                // the state.
                box->OnLoaded(url);
                states.push_back(box->LoadingState);
                box->Dispose();
            }
        },
        "wait 2\n");
    const std::string opened = testing::internal::GetCapturedStdout();
    EXPECT_THAT(opened, AllOf(HasSubstr("example.invalid/page"), Not(HasSubstr("refused"))));
    EXPECT_THAT(states, ElementsAre(WebBox::LoadingStates::Success, WebBox::LoadingStates::Failure));
}

TEST_F(Dialogs, AnEmbeddedViewLoadsTheSecureAddressAndShowsUnlessToldToHide) {
    testing::internal::CaptureStdout();
    std::vector<std::pair<WebBox::LoadingStates, bool>> loads;
    Play(
        [&] {
            const Ref<WebBox> plain = WebBox::Create(nullptr, WebBoxFlags::Old);
            plain->LoadUrl("http://example.invalid/plain");
            plain->Dispose();
            for (const bool hidden : {false, true}) {
                for (const char* url : {"http://example.invalid/embedded", "ftp://example.invalid/refused"}) {
                    const Ref<WebBox> box = WebBox::Create(nullptr, WebBoxFlags::Gree);
                    box->InvisibleLoading = hidden;
                    box->LoadUrl(url);
                    loads.emplace_back(box->LoadingState, box->Visible());
                    box->Dispose();
                }
            }
        },
        "wait 2\n");
    const std::string opened = testing::internal::GetCapturedStdout();
    EXPECT_THAT(opened, AllOf(HasSubstr("http://example.invalid/plain"), HasSubstr("https://example.invalid/embedded"),
                              Not(HasSubstr("http://example.invalid/embedded"))));
    using enum WebBox::LoadingStates;
    // The pairs follow the loops: both addresses with a visible box, then both with a hidden one.
    // A hidden box becomes visible once its load succeeds and stays hidden when it fails, hence
    // the single false.
    EXPECT_THAT(loads, ElementsAre(std::pair{Success, true}, std::pair{Failure, true}, std::pair{Success, true},
                                   std::pair{Failure, false}));
}

TEST_F(Dialogs, AFullScreenPageInTheEditorWithoutItsWindowFailsAndLeavesTheGameRunning) {
    Tell([&] {
        Config::TESSEL_EDITOR = true;  // Without a dialog program.
        const auto box = WebBox::Create(nullptr, 0);
        std::vector<String> failures;
        box->OnLoadFailure = [&](const String& text) { failures.push_back(text); };
        ASSERT_TRUE(box->Fullscreen);
        box->LoadUrl("http://example.invalid/page");
        // These frames give a repeated report time to appear: the failure must be told exactly
        // once, and the game must not stay paused for a page that never came.
        Frames(2);
        EXPECT_EQ(box->LoadingState, WebBox::LoadingStates::Failure);
        EXPECT_EQ(failures.size(), 1U);
        EXPECT_FALSE(FormManagerBase::GetInstance()->IsPause());
        box->Dispose();
        Config::TESSEL_EDITOR = false;
    });
}

TEST_F(Dialogs, EachFormAnswersOnlyTheDialogThatOpenedIt) {
    Play(
        [&] {
            // With this switch the dialogs are forms in the game and Ask returns without an
            // answer, so three of them and one opened directly pile up before the script acts.
            Config::GUI_DIALOG = true;
            Ask(Dialog::DIALOG_YESNOCANCEL, "A<br>本当によろしいですか？");
            Ask(Dialog::DIALOG_INFO, "B");
            Ask(Dialog::DIALOG_YESNO, "C");
            DialogForm::Start(Dialog::DIALOG_INFO, "Notice", "Nobody's", nullptr);
        },
        "until \"Nobody's\"\ntap 5 5\nuntil \"C\"\nwait 5\nkey right\nwait 2\nkey enter\nwait 8\nkey soft2\nwait 8\n" +
            Shot("dialog_form") + "tap \"中止\"\nwait 8\n");
    // The script works from the top down. The first tap closes the form without a callback and
    // must not answer C; then right and enter choose no on C, the soft key leaves B with -1, and
    // the last tap cancels A.
    EXPECT_THAT(answers, ElementsAre("C8", "B-1", "A2"));
    EXPECT_EQ(Dialog::Current(), nullptr);
}

TEST_F(Dialogs, OwnButtonsAnswerWithTheirIndexAndTheWindowFitsTheScreen) {
    // A dialog type, not a number of buttons: it goes with five labels below and also with three.
    constexpr int OWN_BUTTONS = 5;
    Ref<DialogForm> form;
    Play(
        [&] {
            EXPECT_EQ(Make<DialogForm>(OWN_BUTTONS, "", "", "a,b,c,d,e")->GetButtonWidth(), 33);
            EXPECT_EQ(Make<DialogForm>(0, "", std::string(29, '\n'))->GetWindowSize().Height, 340);
            form = Make<DialogForm>(OWN_BUTTONS, "Tyres", "Which set?", "Soft, Hard ,Wet", true);
            forms->Push(form);
        },
        "until \"Wet\"\n" + Shot("dialog_form_column") + "tap \"Wet\"\ngone \"Wet\"\n");
    EXPECT_EQ(form->result_, 2);
}

TEST_F(Dialogs, AnAreaMovesTheCursorAsTheFingerEntersAndClicksItsKeyWhereItIsLifted) {
    using Form = LibraryFormBase;
    struct Case {
        const char* what;
        int value;
        Ref<TouchOption> option;
        std::vector<int> events;
        int answer;
    };
    // The number joined to VALUE_SELECT is the button the cursor goes to, so 1 leads to no and 2
    // to cancel. It may come from the area's value or from its option. A bound key wins over the
    // button, as the back key case shows.
    const std::vector<Case> cases = {
        {"entered, then lifted",
         Form::VALUE_SELECT | 1,
         nullptr,
         {TouchEvent::TYPE_ENTER, TouchEvent::TYPE_UP},
         Dialog::BUTTON_NO},
        {"only entered", Form::VALUE_SELECT | 1, nullptr, {TouchEvent::TYPE_ENTER}, DialogForm::RESULT_NONE},
        {"a plain area that moves the cursor by its option",
         0,
         TouchOption::Create()->ExtendValues(Form::VALUE_SELECT | 2),
         {TouchEvent::TYPE_UP},
         Dialog::BUTTON_CANCEL},
        {"an area bound to the back key",
         Form::VALUE_SELECT | 1,
         TouchOption::Create()->Keys(Canvas::KEY_SOFT2),
         {TouchEvent::TYPE_UP},
         DialogForm::RESULT_BACK},
        {"an arrow, clicked",
         Form::VALUE_SELECT | 2,
         nullptr,
         {TouchEvent::TYPE_UP, TouchEvent::TYPE_CLICK},
         DialogForm::RESULT_NONE},
    };
    Tell([&] {
        for (const Case& test : cases) {
            const auto form = Open(Make<DialogForm>(Dialog::DIALOG_YESNOCANCEL, "", "Sure?"));
            const auto area = Make<TouchComponent>();
            area->id = test.events.back() == TouchEvent::TYPE_CLICK ? Form::ID_ARROW : Form::ID_DLGCMD;
            area->value = test.value;
            area->option = test.option;
            for (const int type : test.events) {
                TouchEvent event(type, area);
                EXPECT_FALSE(form->OnTouchEvent(event)) << test.what;
            }
            Frames(5);
            EXPECT_EQ(form->result_, test.answer) << test.what;
            // No result yet means that the touch only moved the cursor. Pressing the select key
            // then shows where it stands: the entered case gives no, the arrow case cancel. A
            // cursor still on yes would fail, as neither expected value is yes.
            if (form->result_ == DialogForm::RESULT_NONE) {
                // The key's number counts modulo 32: 52 is the select key's.
                Form::Set(Form::VALUE_KEY | 52, nullptr);
                Frames(5);
                EXPECT_EQ(form->result_, form->select_ == 2 ? Dialog::BUTTON_CANCEL : Dialog::BUTTON_NO) << test.what;
            }
        }
    });
}

TEST_F(Dialogs, TenPressesOfZeroDeleteTheSavesOnlyOnADesktopBuild) {
    Tell([&] {
        RecordStore::Setup();
        RecordStore::WriteRecord(0, 1, Bytes{1});
        const auto pressZero = [](int times) {
            for (int i = 0; i < times; i++) {
                Press(Canvas::KEY_0);
            }
            return RecordStore::OpenRecordStore(0)->ExistRecord(1);
        };
        const auto dialog = Make<DialogForm>(Dialog::DIALOG_ERROR, "", "Broken");
        Open(dialog);
        // On the default type ten presses do nothing, and they do not count later either: after
        // the type changes, five and four presses still leave the save, and only the next one, the
        // tenth, deletes it.
        EXPECT_TRUE(pressZero(10));
        Config::APPLI_TYPE = Config::APPLITYPE_STEAM;
        const Size oneLine = dialog->GetWindowSize();
        EXPECT_TRUE(pressZero(5));
        // Only the message is laid out again; its text scales down to the window that it has.
        EXPECT_EQ(dialog->GetWindowSize().Height, oneLine.Height);
        EXPECT_EQ(dialog->GetWindowSize().Width, oneLine.Width);
        EXPECT_TRUE(pressZero(4));
        EXPECT_FALSE(pressZero(1));
        Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    });
}

}  // namespace
}  // namespace quorvel
