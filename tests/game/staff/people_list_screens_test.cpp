// The list of all the team's people, opened in the real program at a new team's base, in both languages.
#include <string>

#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/records/character.h"
#include "game/staff/group.h"
#include "game/subwindow/base_calls.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "host/script_probe.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

class PeopleListScreens : public testing::TestWithParam<const char*> {};

// With two crews each crew's band is headed by the plain word for a crew; its icon tells the crews apart.
TEST_P(PeopleListScreens, EachCrewsBandIsHeadedByTheWordForACrew) {
    const std::string language = GetParam();
    const bool japanese = language == "ja";
    const std::string title = japanese ? "ｸﾞﾙｰﾌﾟﾒﾝﾊﾞｰ" : "Crew members";
    const std::string numbered = japanese ? "1stｸﾞﾙｰﾌﾟ" : "1st Crew";
    const std::string shot = test::BuildFolder() + "/shots/people_list_crews_" + language + ".png";
    const test::PlayedWindow game{
        .language = language,
        .open =
            [] {
                App().groups_ = {App().groups_[0], Make<Group>(1)};
                app::ResetRoomObjects(1);
                const auto window = Make<SubForm>(TYPE_MEMBERLIST);
                window->arg1_ = -1;
                app::Push(window);
            },
        .script = "until \"" + title + "\" 60\nwait 20\ngone \"" + numbered + "\" 1\nshot " + shot +
                  "\nkey escape\nwait 10\n",
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

// A name too long for its column is drawn at the list's size in Japanese, where it runs on; in English it may be drawn
// smaller to fit.
TEST(PeopleListScreens, AJapaneseNameTooLongForItsColumnKeepsTheListsSize) {
    static const String longName = "ながいながいなまえのひとです";
    static String shortName;
    const test::PlayedWindow game{
        .language = "ja",
        .open =
            [] {
                App().groups_[0]->GetDriver()->name_ = longName;
                shortName = App().groups_[0]->GetChiefMechanic()->name_;
                const auto window = Make<SubForm>(TYPE_MEMBERLIST);
                window->arg1_ = -1;
                app::Push(window);
            },
        .script = "until \"ながいながい\" 60\nwait 20\n",
        .check =
            [] {
                float longHeight = 0;
                float shortHeight = 0;
                for (const host::probe::VisibleText& text : host::probe::GetTexts()) {
                    if (text.text == longName) longHeight = text.place.height;
                    if (text.text == shortName) shortHeight = text.place.height;
                }
                if (shortHeight > 0 && longHeight == shortHeight) return std::string();
                return "the long name is " + std::to_string(longHeight) + " high, the short one " +
                       std::to_string(shortHeight);
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, PeopleListScreens, testing::Values("en", "ja"));

}  // namespace
}  // namespace game
