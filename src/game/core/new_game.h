// Turning the loaded tables into the first state of a game.
#pragma once

#include "game/core/base_data.h"

namespace game {
class EntryData;
}

namespace game::app {

/// Starts a game for a team of that name and TEAMCOLOR_. Runs on the UI thread.
void NewGame(const String& name, int color);

/// Puts every record into its new-game state, with the same random choices every time; a load lays the save over it.
void NewData();

/// Replaces the characters by fresh ones made from their table lines.
void RebuildCharacters();

/// Gives the drivers and mechanics who can be hired their first status.
void ResetCharaStatus();

/// Makes the characters who drive in an entry members of their teams.
void AssignRacerTeams(const EntryData& entry);

/// In every group of teams, gives the last rival who wears the player's colour the first colour that is free there;
/// where all are worn it keeps its own. Stops at the first group without a team.
void RecolourRivals(int playerColor);

/// The file of the base's map, by SAVEI_ROOM.
String GetFactoryMapFile();

/// The table of `recordReports_`, all zero.
Array<Array<Array<int64_t>>> MakeRecordReports();

}  // namespace game::app
