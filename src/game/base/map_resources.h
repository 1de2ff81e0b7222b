// Loading a map from the package, and keeping just the images that it shows in memory.
#pragma once

#include "runtime/runtime.h"

namespace game {

using namespace quorvel;

class EntryData;
class Map;

namespace app {

/// Reads `file` of the "map" archive; a name with "factory" in it is a base. With `init` its facilities are placed too.
Ref<Map> LoadMap(const String& file, bool init, const Ref<EntryData>& entry);

/// Pins the chip images that the map or any of its stages uses and lets the others expire. It works on the UI thread in
/// time slices, and returns when all is done.
void LoadMapChipResource(const Ref<Map>& map);

}  // namespace app
}  // namespace game
