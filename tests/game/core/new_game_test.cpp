#include "game/core/new_game.h"

#include <gtest/gtest.h>

#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/game_tables.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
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

TEST(NewGame, RacersJoinTheTeamsThatTheirEntryNames) {
    AppData::SetInstance(Make<AppData>());
    App().teamData_ = Table<TeamData>({Make<TeamData>(0), Make<TeamData>(1)});
    App().characters_ = Table<Character>({Make<Character>(), nullptr, Make<Character>()});
    // Only -1 and an id past the table mean no team; any other negative id is an index error.
    EXPECT_EQ(app::GetTeam(-1), nullptr);
    EXPECT_EQ(app::GetTeam(2), nullptr);
    EXPECT_EQ(app::GetTeam(1), App().teamData_[1]);
    EXPECT_THROW(app::GetTeam(-2), IndexOutOfRangeException);

    const auto racer = [](int team, int character) {
        Array<int> row(EntryData::RACER_END, 0);
        row[EntryData::RACER_TEAM] = team;
        row[EntryData::RACER_CHARA] = character;
        return row;
    };
    EntryData entry;
    entry.racers_ = {racer(1, 0), racer(-1, 2), racer(0, -1)};
    App().characters_[2]->team_ = App().teamData_[0];
    app::AssignRacerTeams(entry);
    EXPECT_EQ(App().characters_[0]->team_, App().teamData_[1]);
    EXPECT_EQ(App().characters_[2]->team_, nullptr);

    // A row that names no character is a plain null or index error, which a load takes for a damaged save.
    entry.racers_ = {racer(0, 1)};
    EXPECT_THROW(app::AssignRacerTeams(entry), NullReferenceException);
    entry.racers_ = {racer(0, 3)};
    EXPECT_THROW(app::AssignRacerTeams(entry), IndexOutOfRangeException);
    AppData::SetInstance(nullptr);
}

}  // namespace
}  // namespace game
