// The base as a whole: crew places in the factory, room levels, the season, carpenters and the power-up labs.
#pragma once

#include "framework/base/vector.h"
#include "game/core/coordinates.h"
#include "game/subwindow/base_calls.h"

namespace game {

using namespace quorvel;

class Building;
class Map;

namespace app {

/// The character index of a vehicle on the base is this plus the id of its body.
inline constexpr int VEHICLE_CHARACTER_BASE = 1000;

/// A crew's place in map pixels, returned by value in place of the shared `GetGroupPosition_Result`.
Int2 GetGroupPosition(int group);

/// Appends the actors and cars whose images the room may show at any time.
void AddRoomDefaultResource(const Vector<Ref<Object>>& cars);

/// Loads a map's tyre marks and road chip sets.
void LoadMapResource(const Map& map);

/// Moves the team, with everything that it has built, to the next larger base.
void RoomLevelUp();
int GetRoomLevelMax();

/// Puts what stands on one base's site onto a larger one, against its right edge and above its factory, and lays a way
/// from the gate up to it.
void CarrySiteAcross(const Map& from, Map& to);

int GetUpkeep();

/// The season of a month (0 to 11), from 0 for spring to 3 for winter.
int GetSeason(int month);

/// The season whose chips are loaded.
int GetSeason();
void UpdateSeason();

/// Recounts what the power-up labs that are switched on add to the team's cars.
void UpdateLaboEffect();

/// The finished carpenters' offices, and those of them that have no site.
int GetCarpenters();
int GetIdleCarpenters();

/// Gives the facility to the nearest free office.
void StartConstruction(const Ref<Building>& building);
void EndConstruction(const Ref<Building>& building);

/// The base's own, which InstallBaseCalls puts behind the calls of base_calls.h.
namespace rooms {
void ResetRoomObjects(int group, bool updateResource);
void UpdateResource(const Vector<Ref<Object>>& humans);
}  // namespace rooms

}  // namespace app
}  // namespace game
