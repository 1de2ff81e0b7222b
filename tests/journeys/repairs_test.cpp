// A damaged car in the garage of a new team: the idle crew takes it in hand, and it is mended while the game is closed.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/core/app_data.h"
#include "game/core/car.h"
#include "support/drawn_game.h"
#include "support/paths.h"

namespace game {
namespace {

/// 2026-06-01 09:00 UTC.
constexpr int64_t MORNING = 1'780'304'400'000;
constexpr int64_t EIGHT_HOURS = 8 * 3'600'000;
constexpr int PLAYER_TEAM = 0;
constexpr int FIRST_BODY = 0;

void GiveDamagedCar() {
    const auto car = Make<Car>(PLAYER_TEAM, App().garage_.Size(), FIRST_BODY);
    car->ResetSpeck(true);
    car->durability_ = car->GetDurabilityMax() / 4;
    App().garage_.Add(car);
}

std::string LeaveItInTheirHands(const std::string& folder) {
    return test::OPENING_TALK +
           fmt::format(R"(wait 400
shot {0}/repairing.png
tap 240 683
wait 30
shot {0}/damaged.png
texts
key escape
wait 30
)",
                       folder) +
           test::SAVE_FROM_MENU;
}

std::string ComeBack(const std::string& folder) {
    return fmt::format(R"(until "Menu"
wait 100
shot {0}/back.png
tap 240 683
wait 30
shot {0}/mended.png
texts
)",
                       folder);
}

TEST(Repairs, ACarIsMendedWhileTheGameIsClosed) {
    const std::string folder = test::BuildFolder() + "/journeys/repairs";
    test::ExpectMainScreenPlay(GiveDamagedCar, LeaveItInTheirHands(folder),
                               {.saveFolder = folder + "/save", .now = MORNING});
    test::ExpectMainScreenPlay(nullptr, ComeBack(folder),
                               {.saveFolder = folder + "/save", .continues = true, .now = MORNING + EIGHT_HOURS});
}

}  // namespace
}  // namespace game
