// The race entry window, opened in the real program at a new team's base and photographed into BuildFolder()/shots.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/game_flags.h"
#include "game/core/game_save.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/license_data.h"
#include "game/screen/form_text.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "host/image_codec.h"
#include "host/script_probe.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

/// The first race with both a winner's prize and a participation prize.
Ref<EntryData> RaceWithTwoPrizes() {
    for (const Ref<EntryData>& race : App().entryData_) {
        if (race && !race->IsGrandPrix() && race->GetPrizeItem(0) && race->GetPrizePartic()) return race;
    }
    return nullptr;
}

TEST(EntryWindowScreens, ThreePrizeCellsStayClearOfEachOther) {
    const std::string shot = test::BuildFolder() + "/shots/entry_three_cells.png";
    const test::PlayedWindow game{
        .open =
            [] {
                const Ref<EntryData> race = RaceWithTwoPrizes();
                race->caskets_ = 0;  // The lesson on item boxes would cover the window.
                race->specialEffectId_ = EntryData::SPECIALEFFECT_EXP;
                race->specialEffectValue_ = 150;
                const auto window = Make<SubForm>(TYPE_ENTRY_RACE);
                window->list1_ = {race->id_};
                app::Push(window);
            },
        .script = "wait 30\nshot " + shot + "\n",
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

// The partner's race advertises the partner's game under the window; the banner's picture has its corners rounded off.
TEST(EntryWindowScreens, ThePartnersPictureKeepsToItsRoundedCorners) {
    const std::string shot = test::BuildFolder() + "/shots/entry_partner_banner.png";
    const test::PlayedWindow game{
        .open =
            [] {
                const Ref<EntryData> race = App().entryData_[EntryData::ID_HOLLIN];
                race->caskets_ = 0;  // The lesson on item boxes would cover the window.
                const auto window = Make<SubForm>(TYPE_ENTRY_RACE);
                window->list1_ = {race->id_};
                app::Push(window);
            },
        .script = "wait 40\nshot " + shot + "\n",
        .check = [shot]() -> std::string {
            std::ifstream file(shot, std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            const std::optional<host::Bitmap> screen = host::DecodeImage(bytes);
            if (!screen) return "no picture of the banner";
            // The screen is 240 points wide; the picture's box runs from (12, 229) to (227, 304). Its corners
            // show the banner's own gold frame, not the sky and the grass of the picture.
            const int scale = screen->width / 240;
            for (const auto& [x, y] : {std::pair(12, 229), std::pair(13, 230), std::pair(227, 304)}) {
                const host::Color32 pixel = screen->pixels[y * scale * screen->width + x * scale];
                if (pixel.r < 200 || pixel.b > 120) {
                    return "the picture fills the corner at " + std::to_string(x) + ", " + std::to_string(y);
                }
            }
            return std::string();
        },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

TEST(EntryWindowScreens, ALicenceWithItsExamsChart) {
    const std::string shot = test::BuildFolder() + "/shots/licence_exam.png";
    const test::PlayedWindow game{
        .open =
            [] {
                for (const Ref<LicenseData>& license : App().licenseData_) {
                    if (license && license->entry_ >= 0) {
                        license->state_ = LicenseData::STATE_FINDED;
                        break;
                    }
                }
                app::Push(Make<SubForm>(TYPE_LICENSE));
            },
        .script = "wait 30\nshot " + shot + "\n",
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

// With no grand prix open the grand prix window says so, as the race window does.
TEST(EntryWindowScreens, AnEmptyGrandPrixWindowSaysThatNoRaceIsOpen) {
    const std::string shot = test::BuildFolder() + "/shots/entry_grandprix_empty.png";
    const test::PlayedWindow game{
        .open =
            [] {
                const auto window = Make<SubForm>(TYPE_ENTRY_GRANDPRIX);
                window->list1_ = Array<int>(0);
                app::Push(window);
            },
        .script = "wait 30\nshot " + shot + "\n",
        .check =
            [] {
                int lines = 0;
                for (const host::probe::VisibleText& text : host::probe::GetTexts()) {
                    if (text.text == LT("エントリー出来る大会は") || text.text == LT("開催されていません")) lines++;
                }
                return lines == 2 ? std::string() : "lines saying no race is open: " + std::to_string(lines);
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

// In Japanese a race name too long for the header runs on at the header's size; only English draws it smaller to fit.
TEST(EntryWindowScreens, AJapaneseRaceNameTooLongForTheHeaderKeepsItsSize) {
    const test::PlayedWindow game{
        .language = "ja",
        .open =
            [] {
                const Ref<EntryData> race = RaceWithTwoPrizes();
                race->caskets_ = 0;  // The lesson on item boxes would cover the window.
                race->name_ = "ながいながいながいながいなまえのレース";
                const auto window = Make<SubForm>(TYPE_ENTRY_RACE);
                window->list1_ = {race->id_};
                app::Push(window);
            },
        .script = "until \"ながいながい\" 60\nwait 20\n",
        .check =
            [] {
                float nameHeight = 0;
                float titleHeight = 0;
                for (const host::probe::VisibleText& text : host::probe::GetTexts()) {
                    if (text.text.Contains(String("ながいながい"))) nameHeight = text.place.height;
                    if (text.text.StartsWith(String("ﾚｰｽ ｴﾝﾄﾘｰ"))) titleHeight = text.place.height;
                }
                if (titleHeight > 0 && nameHeight == titleHeight) return std::string();
                return "the name is " + std::to_string(nameHeight) + " high, the title " + std::to_string(titleHeight);
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

// On the standings of the entered championship the cursor marks the selected row, the heading, as on every page.
TEST(EntryWindowScreens, TheStandingsMarkTheirSelectedRow) {
    const std::string shot = test::BuildFolder() + "/shots/entry_list_standings.png";
    const test::PlayedWindow game{
        .open =
            [] {
                for (const Ref<EntryData>& entry : App().entryData_) {
                    if (entry && entry->type_ == EntryData::TYPE_GRANDPRIX) {
                        entry->ClearRecord();
                        SaveInt(SAVEI_ENTRY_GRANDPRIX) = entry->id_;
                        break;
                    }
                }
                app::On(app::FLAG_GRANDPRIX);
                app::Push(Make<SubForm>(TYPE_ENTRY_LIST));
            },
        // The list's first opening explains it first.
        .script = "wait 30\nkey enter\nwait 30\nkey right\nuntil \"Season points\"\nwait 10\nshot " + shot + "\n",
    };
    ASSERT_EQ(test::PlayWindow(game), 0);
    std::ifstream file(shot, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::optional<host::Bitmap> screen = host::DecodeImage(bytes);
    ASSERT_TRUE(screen);
    // The heading row's left end, about (14, 122) to (28, 131) points, where the cursor's dark outline stands.
    const int scale = screen->width / 240;
    int dark = 0;
    for (int y = 116 * scale; y < 138 * scale; y++) {
        for (int x = 10 * scale; x < 32 * scale; x++) {
            const host::Color32 pixel = screen->pixels[y * screen->width + x];
            if (pixel.r + pixel.g + pixel.b < 200) dark++;
        }
    }
    EXPECT_GT(dark, 10);
}

}  // namespace
}  // namespace game
