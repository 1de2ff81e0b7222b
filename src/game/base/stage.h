// Stage: one variant of a map file, with its own roads, course, walls and replaced cells.
#pragma once

#include <vector>

#include "game/core/coordinates.h"
#include "runtime/runtime.h"

namespace quorvel {
class InputStream;
}

namespace game {

using namespace quorvel;

class Stage {
public:
    /// A cell whose whole stack the stage replaces.
    struct Chip {
        int xi_ = 0;
        int yi_ = 0;
        /// For each layer, the top one first, its model and its frame: 2 x L ints. Model -1 places model 0.
        Array<int> layers_;

        int GetLayerCount() const { return layers_.Length() / 2; }
    };

    void Load(InputStream& stream);

    std::array<int, 3> roads_{};              ///< -1 keeps the map's road type.
    std::array<Array<Int2>, 2> courseLines_;  ///< Inside and outside.
    std::array<Array<Int4>, 2> wallLines_;    ///< Inside and outside; each wall is (x1, y1, x2, y2).
    std::array<Array<Float2>, 2> wallNorms_;
    std::vector<Chip> chipList_;
};

}  // namespace game
