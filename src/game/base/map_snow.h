// The snow that covers a circuit in a winter race.
#pragma once

namespace game {

class Map;

/// Lays snow on the lowest chip of every cell that is not water, ice, snow or magma, with soft edges toward those.
void CoverWithSnow(Map& map);

}  // namespace game
