/*
 * Checks text entry through MainPanel, from the text first offered to the result handed back. Some
 * tests play a script against the panel on screen, while others install a device that answers at
 * once or leave the panel without a reply. A refused text leads to an objection and a new offer,
 * and an accepted one ends the entry with no current FepPanel.
 */
#include "forms_fixture.h"
#include "framework/platform/main_panel.h"
#include "framework/platform/packed_text.h"

namespace quorvel {
namespace {

using testing::ElementsAre;

/// Types one text, and goes back when it is asked again.
struct Typist : host::Device {
    void StartInputPanel(const String&, const String& text, int, const String&, const String&, int limit) override {
        offered.push_back(text);
        limits.push_back(limit);
    }
    /// Packed as the plugin packs it.
    String GetInputPanelResult() override {
        // The exchange leaves null behind, so a second request gets no text and the entry ends
        // instead of looping on the same refusal.
        const String text = std::exchange(typed, nullptr);
        return native::StringUtil::GetString(Array<String>{text, text});
    }
    int ShowDialog(int, const String&, const String& message, const String&) override {
        objection = message;
        return 1;
    }

    String typed;
    String objection;
    std::vector<String> offered;
    std::vector<int> limits;
};

using TextEntry = test::FormsTest;

// The slash is refused, and the refused text is then offered for correction, so one backspace is
// enough. The label is recorded at each draw, so the value compared at the end comes from after
// the panel has closed.
TEST_F(TextEntry, APlayerCorrectsARefusedNameAndTheSoftKeysComeBack) {
    std::vector<String> results;
    String rightLabel;
    Play(
        [&] {
            home->SetSoftLabel("", "Back");
            Canvas::GetInstance().UpdateSoftLabel();
            Make<MainPanel>("チーム名を入力して下さい", "Torvane Racing", 16, TextBox::KANA, nullptr)
                ->Show(Canvas::GetInstance(), [&](const String& result) { results.push_back(result); });
            home->onDraw = [&](Graphics&) { rightLabel = Canvas::GetInstance().GetSoftLabelR(); };
        },
        "until \"Torvane Racing\"\n" + Shot("text_entry") +
            "type \"疾風gy/\"\nkey enter\nuntil \"は使えません\"\nkey enter\nuntil \"疾風gy/\"\ntap 400 395\nkey "
            "backspace\n" +
            Shot("text_entry_typed") + "tap \"決定\"\nwait 5\n");
    EXPECT_THAT(results, ElementsAre("疾風gy\b"));
    EXPECT_EQ(rightLabel, "Back");
    EXPECT_EQ(FepPanel::Current(), nullptr);
}

// The script has its own escapes inside those of C++: the text typed is "a,b&c@d\e with its
// leading quote, 10 characters and so within the limit of 16.
TEST_F(TextEntry, TheSeparatorsOfTheDevicesPackedReplyComeBackAsTyped) {
    std::vector<String> results;
    Play(
        [&] {
            Make<MainPanel>("", "x", 16, TextBox::KANA, nullptr)
                ->Show(Canvas::GetInstance(), [&](const String& result) { results.push_back(result); });
        },
        "until \"決定\"\nkey backspace\ntype \"\\\"a,b&c@d\\\\e\"\ntap \"決定\"\nwait 5\n");
    EXPECT_THAT(results, ElementsAre("\"a,b&c@d\\e\b"));
}

TEST_F(TextEntry, TheRulesAcceptAnEntryOrNameTheFirstThatItBreaks) {
    struct Case {
        int limit;
        int mode;
        String typed;
        String result;
        String objection;
    };
    // Full-width characters count as two: eight of them fill a limit of 16, and one half-width
    // character more makes 17. The texts that break several rules fix the order: '; is named
    // before the slash, and forbidden characters before the length. "Old" equals the initial text
    // without its \b, so that initial text comes back with the mark where it was, not at the end.
    const std::vector<Case> cases = {
        {16, TextBox::KANA, "あいうえおかきく", "あいうえおかきく\b", nullptr},
        {16, TextBox::KANA, "あいうえおかきくｹ", nullptr, "全角8文字以内にして下さい"},
        {4, TextBox::KANA, "ｱｲｳｴ", "ｱｲｳｴ\b", nullptr},
        {3, TextBox::KANA, "abcd", nullptr, "3文字以内にして下さい"},
        {4, TextBox::KANA, "a/b';cdef", nullptr, "システムの都合上 '; は使えません"},
        {4, TextBox::KANA, "a>bcdef", nullptr, "システムの都合上 / | < > は使えません"},
        {4, TextBox::KANA, " 　", nullptr, "名前を入力して下さい"},
        {4, TextBox::KANA, "Old", "O\bld", nullptr},
        {4, TextBox::NUMBER, " 1234\n", "1234", nullptr},
    };
    Tell([&] {
        for (const Case& entry : cases) {
            const auto typist = Make<Typist>();
            typist->typed = entry.typed;
            host::Device::Install(typist);
            const auto panel = Make<MainPanel>("", "O\bld", entry.limit, entry.mode, nullptr);
            EXPECT_EQ(panel->Show(Canvas::GetInstance()), entry.result) << entry.typed;
            EXPECT_EQ(typist->objection, entry.objection) << entry.typed;
            // After a refusal the panel offers what was typed, not the initial text. The initial
            // text is offered without its \b.
            EXPECT_EQ(typist->offered.back(), entry.result.IsNull() ? entry.typed : "Old");
            EXPECT_EQ(typist->limits.back(), entry.limit);
            // A refused text is offered once more, and going back then ends the entry.
            EXPECT_EQ(typist->offered.size(), entry.result.IsNull() ? 2U : 1U) << entry.typed;
            EXPECT_EQ(FepPanel::Current(), nullptr);
        }
    });
}

TEST_F(TextEntry, NoReplyCountsAsGoingBack) {
    Tell([&] {
        Config::TESSEL_EDITOR = true;  // Without a dialog program.
        std::vector<String> results;
        Make<MainPanel>("", "Old", 8, TextBox::KANA, nullptr)->Show(Canvas::GetInstance(), [&](const String& result) {
            results.push_back(result);
        });
        // The editor switch has to stay on while these frames run, since the panel gets its
        // answer, or the lack of one, during them.
        Frames(4);
        Config::TESSEL_EDITOR = false;
        EXPECT_THAT(results, ElementsAre(String()));
    });
}

}  // namespace
}  // namespace quorvel
