// The language form over a new team's base, in the real program.
#include <string>

#include "framework/text/language_pack.h"
#include "game/online/language_form.h"
#include "game/screen/form_manager.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

// Picks the entry that is already in use, then compares the pack file's name from before the form
// opened with the one after it closed.
TEST(LanguageChoice, ThePackInUseChosenAgainChangesNothingAndTheFormCloses) {
    const std::string shots = test::BuildFolder() + "/shots/language_choice_";
    // Shared by the two lambdas, which capture nothing: the first writes it before the form is
    // pushed, the second compares against it.
    static String before;
    const test::PlayedWindow game{
        .open =
            [] {
                // The built-in pack, as a choice in the panel leaves it.
                ASSERT_TRUE(Language::SetLanguagePack("*English", nullptr, false));
                // Read back rather than taken from the literal above, so the test holds whatever
                // name the language code keeps for the pack.
                before = Language::GetLanguagePackFile();
                FormManager::GetInstance().Push(Make<LanguageForm>());
            },
        .script = "until \"Select Language\"\nwait 10\nshot " + shots + "panel.png\ntap \"English\"\n" +
                  "gone \"Select Language\"\nwait 5\n",
        .check =
            [] {
                // Either side may be null, which is why the message spells out "null" instead of
                // converting it.
                if (Language::GetLanguagePackFile() != before)
                    return "the pack changed from " + std::string(before.IsNull() ? "null" : before.Utf8()) + " to " +
                           std::string(Language::GetLanguagePackFile().IsNull()
                                           ? "null"
                                           : Language::GetLanguagePackFile().Utf8());
                // There may be no form at all, so the reference is tested before its name is asked
                // for.
                const Ref<FormBase> top = FormManager::GetInstance().GetTopForm();
                return top && top->ToString() == "LanguageForm" ? std::string("the form is still open") : std::string();
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

}  // namespace
}  // namespace game
