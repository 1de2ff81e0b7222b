// The shop panel of the base, drawn while the tutorial points into it.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <filesystem>

#include "game/core/game_flags.h"
#include "game/staff/touch_guides.h"
#include "support/drawn_game.h"
#include "support/paths.h"

namespace game {
namespace {

/// 9 in the morning of a Monday in June.
constexpr int64_t MORNING = 1'780'304'400'000;

TEST(ShopPanel, TheGuideOfTheItemShopPointsAtItsButton) {
    const std::string folder = test::BuildFolder() + "/journeys/shop_panel";
    std::filesystem::create_directories(folder);
    const test::Visit visit{.saveFolder = folder + "/save", .now = MORNING};
    test::ExpectMainScreenPlay([] {}, std::string(test::OPENING_TALK) + test::SAVE_FROM_MENU, visit);

    // Set for the first time, as the first promotion does.
    const auto guide = [] {
        for (int id = 0; id < TGUIDE_END; id++) {
            app::ClearTouchGuide(id);
        }
        app::On(app::FLAG_ITEMSHOP);
        app::SetTouchGuide(TGUIDE_ITEM_SHOP);
    };
    test::ExpectMainScreenPlay(guide,
                               fmt::format(R"(until "Menu"
wait 30
shot {0}/closed.png
tap 462 315
wait 30
shot {0}/open.png
)",
                                           folder),
                               {.saveFolder = visit.saveFolder, .continues = true, .now = MORNING + 60'000});
}

}  // namespace
}  // namespace game
