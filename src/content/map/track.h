// The shape of a circuit: its centre line placed on a map, and all that follows from the line alone.
#pragma once

#include <vector>

#include "content/map/band.h"
#include "content/map/map_file.h"

namespace content {

/// One cell of the centre line.
struct TrackCell {
    GridPoint cell;
    /// The straight that it lies on; 0 is the start straight.
    int straight = 0;
    int heading = 0;
    /// The cells to the nearest bend, and that bend's turn in eighths; above 0 is to the right.
    int toBend = 0;
    int turn = 0;

    /// True when `point` lies on the outer side of the nearest bend.
    bool IsOutside(MapPoint point) const;
};

struct Straight {
    GridPoint from;
    int heading = 0;
    /// In cells.
    int length = 0;
    /// At its end, in eighths; above 0 is to the right.
    int turn = 0;

    GridPoint At(int step) const { return from + StepOf(heading) * step; }
};

class Track {
public:
    /// Reads `line X,Y X,Y... [width=3]`, and refuses a shape on which cars would not finish.
    explicit Track(const Command& line);

    GridPoint MapSize() const { return size_; }
    /// False for the cells so far beyond the view that they stay empty.
    bool IsInSight(GridPoint cell) const;
    /// The cells at the top left and the bottom right of the view.
    const std::array<GridPoint, 2>& ViewCorners() const { return viewCorners_; }

    const std::vector<Straight>& Straights() const { return straights_; }
    const std::vector<TrackCell>& Cells() const { return cells_; }
    const TrackCell& Nearest(GridPoint cell) const;
    /// The middle of the start line.
    GridPoint Start() const { return straights_.front().At(straights_.front().length / 2); }

    /// Of the road, in cells.
    int Width() const { return width_; }
    /// The road with `margin` cells on both sides.
    Band Widened(int margin) const;
    /// The land between the rails is the road widened by this.
    static constexpr int RAIL_MARGIN = 2;

    const RaceGeometry& Race() const { return race_; }
    /// In pixels, as the game measures it.
    double LapLength() const;

private:
    void ReadStraights(const Command& line);
    void CheckStraights(const Command& line) const;
    void PlaceOnMap();
    void ListCells();
    void LayStartingGrid();
    void LayLines(const Command& line);
    void LayWalls(const Command& line);

    int width_;
    GridPoint size_;
    std::array<GridPoint, 2> viewCorners_;
    std::vector<Straight> straights_;
    std::vector<TrackCell> cells_;
    /// The edges of the racing surface, as the driver sees them.
    std::vector<MapPoint> left_;
    std::vector<MapPoint> right_;
    RaceGeometry race_;
};

/// The heading from a straight that runs along the grid to its side that is further from the viewer.
int FarSide(int heading);

}  // namespace content
