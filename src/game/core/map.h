// Map: the isometric tile map on which the team's base and every circuit stand.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "framework/base/color.h"
#include "framework/base/vector.h"
#include "framework/base/vector3d.h"
#include "game/core/bsp_object.h"
#include "game/core/coordinates.h"
#include "game/core/records/chip_model.h"

namespace quorvel {
class Graphics;
class ImageAtlas;
}  // namespace quorvel

namespace game {

class Building;
class CheckPoint;
class CourseNode;
class EntryData;
class Human;
class MapChip;
class MapChipF;
class RouteMap;
class RouteNode;
class Stage;
class WallObject;
struct RouteCache;

/// The chips of one cell. Layer 0 is the top one, the last is normally the ground.
using ChipStack = Array<Ref<MapChip>>;

/// One value per cell, indexed [yi][xi].
template <class T>
using CellGrid = Array<Array<T>>;

/// Column xi grows to the lower right of the screen, row yi to the lower left. Make a map with `Make<Map>`, then call
/// `Init` and `Setup`, or for a saved base `LoadMap`, `Deserialize` and `DeserializeFinal`. A map keeps no `canvas_` or
/// static `apdat_`: it reaches both singletons when it needs them. In place of shared scratch arrays, the cell-location
/// and chip-position queries return their results by value, a route search keeps its own in `routeMap_`, and
/// `GetMergeFrame` gathers the joined sides in a local in place of the shared 3 x 3 merge table.
class Map : public Object {
public:
    using WallObject = game::WallObject;
    using RouteCache = game::RouteCache;

    static constexpr int STEP_X = 30;
    static constexpr int STEP_Y = 15;
    static constexpr int SIZE_W = 60;
    static constexpr int SIZE_H = 29;
    static constexpr int ROAD_MAX = 3;

    static constexpr int COURSE_INSIDE = 0;
    static constexpr int COURSE_OUTSIDE = 1;
    static constexpr int WALL_INSIDE = 0;
    static constexpr int WALL_OUTSIDE = 1;

    static constexpr int C3TYPE_DEFAULT = 0;
    static constexpr int C3TYPE_FORCE = 1;  ///< The search also takes the steps that only have a price.
    static constexpr int ONE_STEP_COST = 10;

    // The phases of `Extention`.
    static constexpr int EXTENTION_ALL = -1;
    static constexpr int EXTENTION_CLEAR = 0;
    static constexpr int EXTENTION_FENCE = 1;
    static constexpr int EXTENTION_SITE = 2;
    static constexpr int EXTENTION_FINISH = 3;

    // The elements of a ripple.
    static constexpr int RIPPLE_X = 0;
    static constexpr int RIPPLE_Y = 1;
    static constexpr int RIPPLE_FRAME = 2;  ///< Negative while it waits.
    static constexpr int RIPPLE_SMALL = 3;
    static constexpr int RIPPLE_SEB = 4;  ///< A sprite of the race package.
    static constexpr int RIPPLE_END = 5;

    // The elements of `viewFactor_`.
    static constexpr int VFACTOR_LIGHT_MODEL = 0;
    static constexpr int VFACTOR_LIGHT_FRAME = 1;
    static constexpr int VFACTOR_ROAD = 2;
    static constexpr int VFACTOR_GROUND = 3;
    static constexpr int VFACTOR_TREE_MODEL = 4;
    static constexpr int VFACTOR_TREE_FRAME = 5;
    static constexpr int VFACTOR_END = 6;
    /// An entry of `viewGuardrails_` is a style of the guard rail, or this plus a model that stands in for it.
    static constexpr int RAIL_MODELS = 1000;

    /// The ground that each road type makes; -1 for the type that is not laid at all.
    static constexpr std::array ROAD_GEOLOGY{0, 0, 0, 0, 0, 0, 0, 5, 5, 3, 3,  0, 8,
                                             3, 4, 0, 0, 1, 0, 3, 3, 4, 4, -1, 1};
    /// The frames of a plain road on which rain shows.
    static constexpr std::array ROADRIPPLES{0, 1, 2, 3, 4, 9, 12, 14, 15, 20, 21, 23, 26};

    Map(const String& file, bool isFactory);
    void Dispose();

    // Reading and set-up.

    /// Reads a map file and, on a base, places the facilities that its chips describe.
    void Init(const Bytes& source, const Ref<EntryData>& entry);
    void LoadMap(const Bytes& source, const Ref<EntryData>& entry);
    static int GetStagesNum(const Bytes& source);
    /// Applies a stage, and derives from the grid all that play needs.
    void Setup(int stage, bool reverse);
    /// The first part of `Setup`: lays out the chips, walls and course lines of a stage, in the current weather.
    void ApplyStage(int stage, bool reverse);
    /// Gives the bare cells (-1) that border snow cover (0-3) their edge frames.
    static void MakeSnowPouder(const CellGrid<int>& snow);
    Array<int> CreateImageAtras(int id, bool loadHint);

    // The base's save record.

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
    void DeserializeFinal();
    /// After loading: mends the fence, and hands out the facilities and site rows that the player is owed.
    void ModifyLottery();
    /// True while this very script waits among the delayed events.
    static bool ContainsDelayEventScript(const Array<Array<int>>& script);

    // Cells.

    /// Calls `visit(xi, yi)` for every cell, row by row.
    template <class Visit>
    void ForEachCell(Visit visit) const {
        for (int yi = 0; yi < GetHeightNum(); yi++) {
            for (int xi = 0; xi < GetWidthNum(); xi++) {
                visit(xi, yi);
            }
        }
    }
    /// Calls `visit(chip)` for every chip, cell by cell and from the top down.
    template <class Visit>
    void ForEachChip(Visit visit) const {
        ForEachCell([&](int xi, int yi) {
            for (const Ref<MapChip>& chip : ChipStack(mapchips_[yi][xi])) {
                visit(chip);
            }
        });
    }
    /// The first chip of a model in that order, or null.
    Ref<MapChip> FindChip(int modelId) const;

    int GetWidthNum() const { return GetHeightNum() == 0 ? 0 : mapchips_[0].Length(); }
    int GetHeightNum() const { return mapchips_.Length(); }
    bool CheckDataRange(int x, int y) const;
    /// Layer 0 of a cell; null for an empty cell and outside the grid.
    Ref<MapChip> GetTopChip(int xi, int yi) const;
    /// The same on a base, as the base's kind of chip; null on a circuit.
    Ref<MapChipF> GetTopChipF(int xi, int yi) const;
    /// Replaces a cell's chips, and numbers their layers.
    void SetChips(int xi, int yi, ChipStack chips);
    /// Puts a new chip into a cell at `layer`; the chips from there on move down.
    Ref<MapChip> InsertChip(int layer, int xi, int yi, int modelId, int frame);
    void RemoveChip(int layer, int xi, int yi);
    Ref<MapChip> MakeChip(int layer = 0, int xi = 0, int yi = 0);

    /// The cell under a point; it may lie outside the grid.
    static Int2 GetCellLocation(int x, int y);
    static Int2 GetMapChipPosition(int xi, int yi);
    /// The top chip under a point, or on a base the anchor of the facility there; null when there is none.
    Ref<MapChip> GetMapChip(float x, float y, bool parent) const;
    /// Null outside the grid.
    ChipStack GetMapChips(float x, float y) const;
    /// The road type that a road slot has in the current stage.
    int GetRoad(int index) const;
    Ref<ChipModel> GetBaseGround() const;

    /// The rectangle in map pixels around the chips' footprints, or around cells.
    static Int4 GetViewRect(const Array<Ref<MapChip>>& mcs);
    static Int4 GetViewRect(const std::vector<Int2>& coords);
    void UpdateViewRange();

    // Tables derived from the grid.

    void UpdateNeighborRouteCost();
    /// Refreshes a rectangle of cells and those along its sides.
    void UpdateNeighborRouteCost(int x, int y, int w, int h);
    void UpdateNeighborChips();
    void UpdateModelTable();
    void CreateBspList();
    /// Chips of the cached picture stay out of the index, unless they are stands or under construction.
    void RegistBsp(const Ref<MapChip>& mc);
    void UnregistBsp(const Ref<MapChip>& mc);
    /// Has the main screen draw its cached picture again.
    static void ChangeMapChip();
    /// The same for the screen that shows this map.
    void RedrawScreen() const;

    // The building site.

    /// The rectangle inside the fence; none on a circuit.
    std::optional<Int4> CalcLot() const;
    void UpdateLot();
    bool CheckLot(int xi, int yi) const;
    /// True where the player may build.
    bool CheckSpace(int xi, int yi) const;
    /// Moves the marked cells that are connected to (xi, yi) from `lotMap` to `points`.
    void GetContinuousLot(int xi, int yi, const CellGrid<bool>& lotMap, std::vector<Int2>& points) const;
    /// Grows the site upward by `space` rows, or by as many as the map has room for.
    void Extention(int space, int phase);
    /// Re-frames the ways and fences of a cell and its four neighbours.
    void MergeAround(int xi, int yi);
    /// Does what `MergeAround` of every cell, row by row, does.
    void MergeEveryCell();
    int GetMergeFrame(int xi, int yi, int modelId, int defaultFrame) const;
    int GetMergeFrame(int xi, int yi, int modelId) const;

    // Building. (xi, yi) is the anchor: the footprint's largest column and row. Each returns the top chip there.
    // A `buildId` of -1 blanks the top chip of the one cell, at frame 0 unless a frame is given.

    Ref<MapChip> Build(int buildId, int xi, int yi, const Ref<ChipModel::Stock>& stock, bool skipConstruction,
                       int frame, Ref<Building> building = nullptr);
    Ref<MapChip> Build(int buildId, int xi, int yi, const Ref<ChipModel::Stock>& stock, bool skipConstruction);
    /// Puts down a facility that was lifted.
    Ref<MapChip> Build(Ref<Building> building, int xi, int yi);
    /// Removes a chip or the facility on it. `notEmpty` refills emptied cells with ground, `dust` shows the
    /// demolition, and `keep` only lifts the facility.
    void Destruct(Ref<MapChip> mc, bool notEmpty, bool dust, bool keep);

    // Facilities.

    void UpdateBuildingList(const Ref<Building>& building);
    void UpdateLinkGate();
    void UpdateEnviroments(bool show);
    void ClearCache() { cache_.clear(); }
    /// The team's factory; a base without one is an error.
    Ref<Building> GetFactoryChip() const;
    /// The facilities whose model has `flag`, collected once per flag into `cache_`; each call returns a fresh
    /// `Clone()` of that collection in place of the cache entry's second, handed-out array.
    Array<Ref<Building>> GetBuildings(int64_t flag);
    Array<Ref<Building>> GetTypeBuildings(int type) const;
    Ref<Building> GetBuilding(float x, float y) const;
    /// The facilities of the base that an actor, or anyone (null), may visit now.
    static Vector<Ref<Building>> GetLinkedBuildings(const Ref<Human>& human);
    /// The highest level among the finished facilities of a model, or 0.
    int GetHighLevel(int chip) const;

    // Route search. The result is `routeMap_`, and holds until the next search.

    /// The cheapest way to the target (`xi2` -1: to everywhere). With `force`, a search that fails is repeated with
    /// forced steps. `goal`, when given, receives the cell reached or (-1, -1); without one a local takes it, in
    /// place of the shared `getRouteMap_tmp`.
    Ref<RouteMap> GetRouteMap(bool isCar, int xi1, int yi1, int xi2, int yi2, int priorityDir, bool force,
                              Int2* goal = nullptr);
    Ref<RouteMap> GetRouteMap(bool isCar, int xi, int yi, int priorityDir = -1);
    Ref<RouteMap> GetRouteMap(bool isCar, int xi1, int yi1, int xi2, int yi2, bool force = false);
    Ref<RouteMap> GetRouteMap(bool isCar, int xi1, int yi1, int xi2, int yi2, int priorityDir);
    Ref<RouteMap> _getRouteMap(bool isCar, int xi1, int yi1, int xi2, int yi2, int priorityDir, Int2& goal);
    /// Marks every cell that can be reached; the second form stops after `max` - 1 steps and may fill another grid.
    Ref<RouteMap> GetRouteMapDFS(bool isCar, int xi, int yi);
    Ref<RouteMap> GetRouteMapDFS(bool isCar, int xi, int yi, int max, Ref<RouteMap> nodeMap);
    /// No result is ever remembered: every query is computed afresh, so there is no `routeCache_` list to search.
    Ref<RouteCache> SearchRouteCache(bool isCar, int xi, int yi, int max) const;
    Ref<RouteCache> SearchRouteCache(bool isCar, int xi1, int yi1, int xi2, int yi2, int priorityDir) const;
    void RegistRouteCache(bool isCar, int xi, int yi, int max, const Ref<RouteMap>& map);
    void RegistRouteCache(bool isCar, int xi1, int yi1, int xi2, int yi2, int priorityDir, const Int2& goal,
                          const Ref<RouteMap>& map);

    // Town traffic.

    /// Traces `trafficLanes_` from the entry chips through the car-only chips, of which a cell has at most one.
    void MakeTrafficLane(const Vector<Ref<MapChip>>& enters, const CellGrid<Ref<MapChip>>& trafficMap);
    void MakeTrafficLane(const CellGrid<Ref<MapChip>>& trafficMap, int xi, int yi,
                         const Vector<Vector<Ref<MapChip>>>& trafficLanes, const Vector<Ref<MapChip>>& lane);

    // The race course.

    void CreateCource();
    void MakeBestCornerCircle(int node);
    void CreateCheckPoints();
    bool CheckReverseCourse() const;
    float GetTotalLapsDistance() const;
    int GetNPCEntries() const;

    // Light, ripples and the side view of a circuit.

    void SetTimeZone(int timezone);
    void ResetRipple(int xi, int yi);
    void CreateViewFactor();
    void ResetViewFactor();
    Ref<MapChip> GetGround(int xi, int yi) const;
    /// Draws the scenery; the caller draws its cars and then calls `DrawViewFactorEnd`.
    void DrawViewFactorBegin(Graphics& g, int wndLeft, int wndTop, int wndRight, int wndBottom, int cam, int roadNum,
                             int guardRailY);
    void DrawViewFactorEnd(Graphics& g);

    // The file and its grid.

    String file_;
    bool isFactory_ = false;
    Ref<EntryData> entry_;  ///< The race that it was loaded for; null for the base.
    std::array<int, ROAD_MAX> roads_{};
    Int2 tire_{};  ///< The numbers of the two tyre-mark images.
    Array<Ref<Stage>> stages_;
    int stageNo_ = 0;
    CellGrid<ChipStack> mapchips_;
    bool loading_ = false;  ///< Suspends the upkeep of the index and the tables.
    bool update_ = true;    ///< Off while many things change at once: building leaves the index alone.

    // Where the camera may look, in map pixels.

    int viewX_ = 0;
    int viewY_ = 0;
    int viewW_ = 0;
    int viewH_ = 0;
    bool invalidViewInfo_ = false;

    // Chips and facilities.

    Ref<BspMap<MapChip>> bspMap_;
    Array<Vector<Ref<MapChip>>> modelTable_;  ///< By model id, as of the last `UpdateModelTable`.
    Vector<Ref<Building>> buildings_;         ///< In the order placed.
    Vector<Ref<Building>> updateBuildings_;   ///< Those with something going on.
    Vector<Ref<Building>> invalidBuildings_;  ///< Those whose environment must be recounted.
    Array<Vector<Ref<Building>>> modelBuildings_;
    Array<Vector<Ref<Building>>> modelTypeBuildings_;

    // The building site, in cells.

    std::optional<Int4> firstLot_;  ///< As the file has it; none on a race map.
    Int4 lot_{};
    CellGrid<bool> lotMap_;
    CellGrid<bool> linkGateMap_;
    Array<Array<Int2>> trafficLanes_;  ///< Each lane's first cell, its corners and its last cell.

    // Route search.

    int c3Type_ = C3TYPE_DEFAULT;
    Ref<RouteMap> routeMap_;
    /// The open list, kept so that a search allocates nothing once it has grown. It grows as a search needs, so that
    /// no search can overrun it, and the search keeps its own head; so it stands in place of a ring of 256 slots with
    /// `routeQueueIndex_` and `routeQueueSize_`.
    std::vector<RouteNode*> routeQueue_;

    // The circuit.

    Array<Int2> grids_;  ///< The cells of the starting grid.
    Vector3D startLinePoint_;
    int startLineDist_ = 0;
    Int2 controlTower_{};
    int courseDirection_ = 0;
    std::array<Array<Int2>, 2> courseLines_;
    Array<Ref<CourseNode>> course_;  ///< Straights at even indexes, corners at odd ones.
    Array<Ref<CheckPoint>> checkPoints_;
    float totalDistance_ = 0.0f;  ///< Of one lap.
    std::array<Array<Ref<WallObject>>, 2> wallObjects_;
    Ref<BspMap<WallObject>> wallBspMap_;

    // The race on it.

    int laps_ = 0;
    int timezone_ = 0;
    int weather_ = 0;
    int temperature_ = 0;
    int temperatureLevel_ = 0;
    bool alwaysLamp_ = false;
    Ref<Human> topRacer_;
    Array<Ref<Human>> racers_;
    std::array<int, 3> speckRatio_{};  ///< Percentages for the rivals' speed, acceleration and cornering.
    CellGrid<bool> onMap_;             ///< A car is on the cell.
    CellGrid<int> onMapTime_;
    /// Each cell of `onMapTime_` that is not 0, once, in no particular order; and those of `onMap_` that are set.
    std::vector<Int2> markedCells_;
    CellGrid<ColorF> lightMap_;
    CellGrid<Array<int>> rippleMap_;  ///< Null where a cell has no ripple.

    // The side view.

    Array<int> viewFactor_;
    Array<int> viewGuardrails_;
    Vector<Array<int>> viewEffect1_ = nullptr;
    Vector<Array<int>> viewEffect2_ = nullptr;  ///< Rain drops.
    int viewFrames_ = 0;
    Int4 viewRange_{};

private:
    std::map<int64_t, Array<Ref<Building>>> cache_;  ///< The answers of `GetBuildings`.
};

}  // namespace game
