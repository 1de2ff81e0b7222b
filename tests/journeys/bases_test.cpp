// The larger bases that a team moves to, drawn: the site carried across, its staff and the street.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/base/rooms.h"
#include "game/core/app_data.h"
#include "game/core/owner.h"
#include "game/core/save_slots.h"
#include "game/staff/history.h"
#include "host/options.h"
#include "support/drawn_game.h"
#include "support/paths.h"

namespace game {
namespace {

/// The opening talk is read; the move happens behind it, once the main screen is up.
std::string LookAround(const std::string& folder, int room) {
    return test::OPENING_TALK + fmt::format(R"(wait 200
shot {0}/base{1}.png
wheel -10
wait 30
shot {0}/base{1}_whole.png
drag 400 250 150 500
wait 200
shot {0}/base{1}_site.png
)",
                                            folder, room + 1);
}

void ExpectToLookAround(int room) {
    const std::string folder = test::BuildFolder() + "/journeys/bases";
    std::filesystem::create_directories(folder);
    const auto moveUp = [room] {
        // A team that has been founded keeps a history, in which each move is a milestone.
        App().history_->Start(*App().owner_);
        while (SaveInt(SAVEI_ROOM) < room) {
            app::RoomLevelUp();
            // The play runs in a child process, whose failed expectations would go unseen: it ends at once instead.
            if (!App().history_->Contains(History::RecordType::Moving, {SaveInt(SAVEI_ROOM)})) {
                std::fputs("The history does not record the move to the next base\n", stderr);
                std::_Exit(1);
            }
        }
    };
    test::ExpectMainScreenPlay(moveUp, LookAround(folder, room));
}

TEST(Bases, TheSecondIsDrawnWithTheSiteCarriedAcross) {
    ExpectToLookAround(1);
}

TEST(Bases, TheThirdIsDrawnWithTheSiteCarriedAcross) {
    ExpectToLookAround(2);
}

}  // namespace
}  // namespace game
