// A region of the map made of whole and half cells, such as the road or the land between the rails.
#pragma once

#include <bit>
#include <optional>
#include <vector>

#include "content/map/grid.h"

namespace content {

/// The region is a set of cell corners. A cell with four of them is whole, and one with three is cut in half.
class Band {
public:
    explicit Band(GridPoint cells) : corners_(cells + GridPoint{1, 1}) {}

    /// Adds a brush of `width` cells (an odd number) around `cell`: an octagon, so that every heading gets a clean
    /// edge. Only corners that pass `admits(corner)` are added.
    template <typename Test>
    void Stamp(GridPoint cell, int width, Test admits) {
        const int reach = width / 2;
        Area{-reach, -reach, width + 1, width + 1}.ForEach([&](int x, int y) {
            // In half cells from the centre of `cell`.
            const int diagonal = std::abs(2 * x - 1) + std::abs(2 * y - 1);
            const GridPoint corner = cell + GridPoint{x, y};
            if (diagonal <= 2 * DiagonalReach(width) && admits(corner)) Add(corner);
        });
    }

    void Stamp(GridPoint cell, int width) {
        Stamp(cell, width, [](GridPoint) { return true; });
    }

    /// How far the brush reaches across a diagonal, as the sum of the steps along both axes.
    static int DiagonalReach(int width);

    void Add(GridPoint corner);
    bool Has(GridPoint corner) const { return corners_.Contains(corner) && corners_[corner]; }

    /// The corners of `cell` that belong: top 1, right 2, left 4, bottom 8. This is the frame of a patch of terrain.
    int Mask(GridPoint cell) const;
    bool IsWhole(GridPoint cell) const { return CountCorners(cell) == 4; }
    /// True for a whole or a half cell.
    bool Covers(GridPoint cell) const { return CountCorners(cell) >= 3; }

    /// The heading that leads out of the region from a cell on its edge.
    std::optional<int> WayOut(GridPoint cell) const;

    /// The closed edges of the region as their turning points, each with the region on its right. Nothing when the
    /// region touches itself.
    std::vector<std::vector<GridPoint>> Outlines() const;

private:
    int CountCorners(GridPoint cell) const { return std::popcount(static_cast<unsigned>(Mask(cell))); }

    Grid<bool> corners_;
};

/// The polygon whose edge i lies `distances[i]` to the right of the edge from point i to the next, in whole pixels.
std::vector<MapPoint> OffsetPolygon(const std::vector<MapPoint>& points, const std::vector<double>& distances);

}  // namespace content
