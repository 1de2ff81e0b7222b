// What the language form offers its panel.
#include <gtest/gtest.h>

#include "framework/base/string_ex.h"
#include "framework/io/player_prefs.h"
#include "framework/io/storage.h"
#include "framework/text/language_pack.h"
#include "framework/text/language_state.h"
#include "game/online/language_form.h"
#include "host/device/device.h"
#include "support/config_scope.h"

namespace game {
namespace {

// Takes the place of the device and keeps what the form passes to the language panel, so the test
// can look at the offer without a real panel.
struct Panel : host::Device {
    void StartLanguagePanel(const Strings& offered, int, const String&, int shownMode) override {
        languages = offered;
        mode = shownMode;
    }
    Strings languages;
    // Stays at -1 until the form has asked for the panel.
    int mode = -1;
};

TEST(LanguagePanel, AStoredCustomPackIsOfferedByItsTitleAndAReleaseBuildMakesNoTemplates) {
    const test::ConfigScope config;
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    const auto panel = Make<Panel>();
    host::Device::Install(panel);
    // Written once, before the loop, so the pack file is there on both turns and only the stored
    // location decides whether the pack is offered.
    Storage::Write(Storage::MEDIA_DATAFOLDER, false, "_custom_lang_pack.csv", StringEx::GetBytes("@title,Mine\n"));
    for (const bool stored : {false, true}) {
        PlayerPrefs::SetString(Language::PREF_CUSTOM_LANG_LOCATION, stored ? "https://example.org/mine.csv" : "");
        // A new form for each turn, so nothing from the turn without a custom pack is carried into
        // the next.
        LanguageForm form;
        form.Init();
        form.Update();
        EXPECT_EQ(panel->mode, LanguageForm::MODE_PLAIN);
        // Asked for rather than written as a number, so the test still holds when a built-in pack
        // is added.
        const int builtIn = static_cast<int>(Language::GetSystemLanguagePackFiles().size());
        ASSERT_EQ(panel->languages.Length(), builtIn + (stored ? 1 : 0));
        if (stored) {
            // The custom pack comes after the built-in ones, at index builtIn, named by the "Mine"
            // of its @title line, an @ and the maker.
            EXPECT_EQ(panel->languages[builtIn], String("Mine@") + Language::MAKER);
        }
    }
    PlayerPrefs::SetString(Language::PREF_CUSTOM_LANG_LOCATION, "");
    Storage::Delete(Storage::MEDIA_DATAFOLDER, "_custom_lang_pack.csv");
    host::Device::Install(nullptr);
}

}  // namespace
}  // namespace game
