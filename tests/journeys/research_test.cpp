// Research through the real screens, on a base to which a laboratory and bananas have been given: begun, and found
// finished on coming back eight hours later.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/core/app_data.h"
#include "game/core/chip_ids.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/item_data.h"
#include "game/screen/game_form.h"
#include "support/drawn_game.h"
#include "support/paths.h"

namespace game {
namespace {

constexpr int BANANAS = 30;

/// The first free place from which the laboratory is reached, finished at once.
void GiveLaboratory() {
    GameForm& form = *App().frmGame_;
    Map& base = *App().mapFactory_;
    ChipModel& laboratory = *App().chipModels_[app::CHIP_LABORATORY];
    form.buildFrame_ = 0;
    for (int yi = 0; yi < base.GetHeightNum(); yi++) {
        for (int xi = 0; xi < base.GetWidthNum(); xi++) {
            const Ref<MapChip> chip = base.GetTopChip(xi, yi);
            if (!form.IsBuildPossible(app::CHIP_LABORATORY, xi, yi) || !form.CheckLink(*chip, laboratory)) continue;
            base.Build(app::CHIP_LABORATORY, xi, yi, nullptr, true);
            form.BuildAfter();
            form.ResetOffscreen();
            return;
        }
    }
}

void Equip() {
    GiveLaboratory();
    App().itemData_[ItemData::ID_BANANA]->AddStock(BANANAS);
}

/// 2026-06-01 09:00 UTC.
constexpr int64_t MORNING = 1'780'304'400'000;
constexpr int64_t EIGHT_HOURS = 8 * 3'600'000;

/// Three hours of research are begun, and the game is saved.
std::string BeginResearch(const std::string& folder) {
    return test::OPENING_TALK +
           fmt::format(R"(drag 400 250 200 450
wait 60
shot {0}/laboratory.png
tap "Menu"
tap "Office"
tap "Technology"
until "Advance which one?"
wait 10
shot {0}/technologies.png
key enter
until "Start"
wait 10
shot {0}/next_level.png
tap "Start"
until "Menu"
wait 60
shot {0}/researching.png
)",
                       folder) +
           test::SAVE_FROM_MENU;
}

/// The research ended while the game was closed.
std::string ComeBack(const std::string& folder) {
    return fmt::format(R"(until "has advanced!"
wait 100
shot {0}/researched.png
)",
                       folder);
}

TEST(Research, ALaboratoryRaisesATechnologyWhileTheGameIsClosed) {
    const std::string folder = test::BuildFolder() + "/journeys/research";
    test::ExpectMainScreenPlay(Equip, BeginResearch(folder), {.saveFolder = folder + "/save", .now = MORNING});
    test::ExpectMainScreenPlay(nullptr, ComeBack(folder),
                               {.saveFolder = folder + "/save", .continues = true, .now = MORNING + EIGHT_HOURS});
}

}  // namespace
}  // namespace game
