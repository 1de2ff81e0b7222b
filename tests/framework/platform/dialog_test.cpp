#include "framework/platform/dialog.h"

#include "forms_fixture.h"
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
    void Ask(int type, const String& text) {
        const auto dialog = Make<Dialog>(type, "確認");
        dialog->SetText(text);
        dialog->Show([this, text](int result) { answers.push_back(Concat(text.Substring(0, 1), result)); });
    }

    std::vector<String> answers;
};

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
    EXPECT_THAT(messages, ElementsAre("score=3"));
}

TEST_F(Dialogs, EachFormAnswersOnlyTheDialogThatOpenedIt) {
    Play(
        [&] {
            Config::GUI_DIALOG = true;
            Ask(Dialog::DIALOG_YESNOCANCEL, "A<br>本当によろしいですか？");
            Ask(Dialog::DIALOG_INFO, "B");
            Ask(Dialog::DIALOG_YESNO, "C");
            DialogForm::Start(Dialog::DIALOG_INFO, "Notice", "Nobody's", nullptr);
        },
        "until \"Nobody's\"\ntap 5 5\nuntil \"C\"\nwait 5\nkey right\nwait 2\nkey enter\nwait 8\nkey soft2\nwait 8\n" +
            Shot("dialog_form") + "tap \"中止\"\nwait 8\n");
    EXPECT_THAT(answers, ElementsAre("C8", "B-1", "A2"));
    EXPECT_EQ(Dialog::Current(), nullptr);
}

TEST_F(Dialogs, OwnButtonsAnswerWithTheirIndexAndTheWindowFitsTheScreen) {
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
        Open(Make<DialogForm>(Dialog::DIALOG_ERROR, "", "Broken"));
        EXPECT_TRUE(pressZero(10));
        Config::APPLI_TYPE = Config::APPLITYPE_STEAM;
        EXPECT_TRUE(pressZero(9));
        EXPECT_FALSE(pressZero(1));
        Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    });
}

}  // namespace
}  // namespace quorvel
