#include "game/core/new_game.h"

#include <gtest/gtest.h>

#include "game/core/app_data.h"
#include "game/core/game_tables.h"
#include "game/core/records/team_data.h"

namespace game {
namespace {

/// Teams by group and colour; the first is the player's.
std::vector<int> Recoloured(int playerColor, const std::vector<std::pair<int, int>>& teams) {
    AppData::SetInstance(Make<AppData>());
    App().teamData_ = Table<TeamData>(std::ssize(teams));
    for (int id = 0; id < std::ssize(teams); id++) {
        App().teamData_[id] = Make<TeamData>(id);
        std::tie(App().teamData_[id]->group_, App().teamData_[id]->color_) = teams[id];
    }
    app::RecolourRivals(playerColor);
    std::vector<int> colours;
    for (const Ref<TeamData>& team : App().teamData_) {
        colours.push_back(team->color_);
    }
    AppData::SetInstance(nullptr);
    return colours;
}

TEST(NewGame, ARivalInThePlayersColourTakesTheFirstFreeOneOfItsGroup) {
    // The player keeps a colour that no rival wears.
    EXPECT_EQ(Recoloured(4, {{0, 4}, {0, 0}, {0, 1}}), (std::vector{4, 0, 1}));
    // Of two rivals in it, the later one changes, to the lowest colour that neither the player nor the group wears.
    EXPECT_EQ(Recoloured(1, {{0, 1}, {0, 1}, {0, 0}, {0, 1}, {1, 1}}), (std::vector{1, 1, 0, 2, 0}));
    // Each group on its own, up to the first group without a team.
    EXPECT_EQ(Recoloured(0, {{0, 0}, {1, 0}, {1, 1}, {3, 0}}), (std::vector{0, 2, 1, 0}));
    // Where all nine are worn the rival keeps its colour.
    std::vector<std::pair<int, int>> full = {{0, 3}};
    for (int colour = 0; colour < TEAMCOLOR_END; colour++)
        full.emplace_back(0, colour);
    std::vector<int> unchanged = {3, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(Recoloured(3, full), unchanged);
}

}  // namespace
}  // namespace game
