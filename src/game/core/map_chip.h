// Map chips: one model on one layer of one cell. `MapChipF`, the chip of the base, can also carry a facility.
#pragma once

#include <optional>
#include <vector>

#include "game/core/bsp_object.h"
#include "game/core/coordinates.h"

namespace quorvel {
class InputStream;
class MeshRecord;
class OutputStream;
class ResourceManager;
class Seb;
}  // namespace quorvel

namespace game {

class Building;
class ChipModel;
class Map;
class MapChipF;

/// The merged heights of the cells of a rectangle, and the costs of leaving them, each worked out once for both kinds
/// of mover, for a pass that sets the route costs around them and changes no chip's model, frame or layers; cells
/// outside the rectangle are worked out at each call.
/// A pass goes row by row and reads only the rows beside its own, so the memo keeps three rows: a small block that the
/// heap hands out again, where one for a whole base would be mapped from the system and zeroed at every pass.
class MoveMapMemo {
public:
    /// The costs of leaving a cell toward one side: a regular step and a forced one, for people and then for cars.
    using SideCosts = std::array<std::array<int, 2>, 2>;

    MoveMapMemo(const Map& map, const Int4& cells);

    const Window3x3<int>& Get(int xi, int yi, bool isCar);
    const SideCosts& GetSideCosts(int xi, int yi, int side);

private:
    static constexpr int ROWS = 3;
    static constexpr int NO_ROW = -1;

    /// The cell's index in the slots, or -1 outside the rectangle; a slot that held another row is emptied first.
    int FindSlot(int xi, int yi);

    const Map& map_;
    Int4 cells_;
    std::array<int, ROWS> rows_{};                        ///< The row of the rectangle that each slot holds.
    std::vector<std::optional<Window3x3<int>>> heights_;  ///< By slot and column, for people and then for cars.
    std::vector<std::array<std::optional<SideCosts>, SIDE_COUNT>> sideCosts_;  ///< By slot and column.
    Window3x3<int> outside_{};
    SideCosts outsideCosts_{};
};

/// Not kept: the game state is asked of `App()` where needed, in place of a static `apdat_`.
class MapChip : public Object, public IBspObject {
public:
    /// One pixel further down the screen is this much nearer to the viewer.
    static constexpr int DEPTH_PER_PIXEL = 500;

    /// Takes no map: a plain chip keeps none and never reads one; `MapChipF` stores the owning map.
    MapChip(int layer, int xi, int yi);

    bool GetBspRect(RectF& rect) override;
    Ref<BspKey> GetBspKey() const override { return bspKey_; }
    void SetBspKey(Ref<BspKey> key) override { bspKey_ = std::move(key); }

    /// Leaves model 0 at frame 0, and no flags.
    virtual void Init(int layer, int xi, int yi);
    /// Moves the chip and gives it model 0; layer, flags and frame stay.
    virtual void Reset(int xi, int yi);
    /// Leaves the chip without a model.
    void Dispose();

    /// Null, or -1, without a model.
    virtual Ref<ChipModel> GetModel() const;
    /// The chip's own model, as the table holds it, even under a facility; null without one.
    const Ref<ChipModel>& GetOwnModel() const;
    /// What `GetModel` gives, without taking a share of it: the model table or the facility keeps it, for as long as
    /// no chip changes.
    const ChipModel* PeekModel() const;
    virtual int GetModelId() const;
    virtual int GetModelType() const;
    /// An `id` of -1 gives model 0.
    virtual void SetModelId(int id, int frame);
    void SetModelId(int id) { SetModelId(id, GetFrame()); }
    virtual int GetFrame() const { return chip_ & FRAME_MASK; }
    /// Replaces the frame's 16 bits only, so that the model is kept whatever `frame` holds.
    virtual void SetFrame(int frame);
    /// True when the model has any bit of `flag`.
    virtual bool Check(int64_t flag) const;
    /// True when the layers beneath show through.
    bool CheckSpace() const;
    virtual bool IsEmptyChip() const { return false; }
    virtual bool IsConstructing() const { return false; }
    int GetHeight() const { return 0; }
    /// The chip as a chip of the base, or null: a pass over every cell asks this of each chip.
    virtual const MapChipF* AsBaseChip() const { return nullptr; }

    virtual int GetSebId() const;
    Ref<ResourceManager> GetResource() const;
    Ref<Seb> GetSeb() const;

    int GetLayer() const { return (work_ >> LAYER_SHIFT) & LAYER_MASK; }
    int GetXi() const { return (work_ >> XI_SHIFT) & CELL_MASK; }
    int GetYi() const { return (work_ >> YI_SHIFT) & CELL_MASK; }
    int GetFlag() const { return work_ & FLAG_MASK; }
    void SetLayer(int layer) { SetWorkBits(LAYER_SHIFT, LAYER_MASK, layer); }
    void SetXi(int xi) { SetWorkBits(XI_SHIFT, CELL_MASK, xi); }
    void SetYi(int yi) { SetWorkBits(YI_SHIFT, CELL_MASK, yi); }
    void SetFlag(int bits) { SetWorkBits(0, FLAG_MASK, bits); }

    /// The top-left corner of the box around the cell's diamond, in map pixels.
    int GetDrawX() const;
    int GetDrawY() const;
    /// The centre of the cell on screen, returned by value in place of the shared `getCellCenter_tmp`.
    Int2 GetCenter(int ofsX = 0, int ofsY = 0) const;
    virtual int GetDepth(int ofsY) const;

    int chip_ = 0;          ///< Model << 16 | frame.
    Ref<MeshRecord> mesh_;  ///< The quads that it left in the cached map picture.
    Ref<BspKey> bspKey_;
    int work_ = 0;  ///< Layer << 28 | xi << 16 | yi << 4 | flags.

protected:
    static constexpr int MODEL_SHIFT = 16;

private:
    static constexpr int FRAME_MASK = 0xFFFF;
    static constexpr int LAYER_SHIFT = 28;
    static constexpr int XI_SHIFT = 16;
    static constexpr int YI_SHIFT = 4;
    static constexpr int LAYER_MASK = 0xF;
    static constexpr int CELL_MASK = 0xFFF;
    static constexpr int FLAG_MASK = 0xF;

    void SetWorkBits(int shift, int mask, int value) { work_ = (work_ & ~(mask << shift)) | ((value & mask) << shift); }
};

/// While it carries a facility, its model, frame and sprite are the facility's.
class MapChipF : public MapChip {
public:
    static constexpr int NEIGHBOR_BACK = 0;
    static constexpr int NEIGHBOR_FRONT = 1;
    static constexpr int NEIGHBOR_END = 2;
    static constexpr std::array<std::array<Int2, 2>, NEIGHBOR_END> NEIGHBOR_POS{
        {{{{-1, 0}, {0, -1}}}, {{{1, 0}, {0, 1}}}}};

    // The rows of `neighborRouteCost_`. A DFS row tells whether a step is allowed, a DIJKSTRA row what it costs.
    static constexpr int NROUTE_CAR_DFS = 0;
    static constexpr int NROUTE_CAR_DIJKSTRA = 1;
    static constexpr int NROUTE_HUMAN_DFS = 2;
    static constexpr int NROUTE_HUMAN_DIJKSTRA = 3;
    static constexpr int NROUTE_END = 4;

    explicit MapChipF(const Ref<Map>& map, int layer = 0, int xi = 0, int yi = 0);

    void Init(int layer, int xi, int yi) override;
    void Reset(int xi, int yi) override;

    Ref<ChipModel> GetModel() const override { return GetModel(true); }
    int GetModelId() const override { return GetModelId(true); }
    int GetModelType() const override { return GetModelType(true); }
    int GetFrame() const override { return GetFrame(true); }
    /// With `building` false, the chip's own even under a facility.
    Ref<ChipModel> GetModel(bool building) const;
    int GetModelId(bool building) const;
    int GetModelType(bool building) const;
    int GetFrame(bool building) const;

    using MapChip::SetModelId;
    void SetModelId(int id, int frame) override;
    void SetFrame(int frame) override;
    int GetSebId() const override;
    int GetDepth(int ofsY) const override;
    bool IsEmptyChip() const override;
    bool IsConstructing() const override;
    const MapChipF* AsBaseChip() const override { return this; }
    int GetBuildFrame() const { return 0; }
    int GetUpkeep() const;
    int GetDestructCost() const;

    Ref<Building> GetBuilding() const { return building_; }
    /// Taking a facility on resets the chip's own model to 0.
    void SetBuilding(const Ref<Building>& building);
    /// The anchor chip of its facility, or the chip itself.
    Ref<MapChipF> GetParent();
    /// True for the chips of a facility other than its anchor.
    bool CheckChild() const;

    /// The model's whole height table at the current frame.
    Array<Array<int>> GetMoveMap() const;
    /// The heights around a cell, with the drops of all its layers merged; returned by value in place of each chip's
    /// scratch `moveMap_`.
    static Window3x3<int> GetMoveMap(const Map& map, int xi, int yi, bool isCar);
    /// The costs of leaving a cell toward `dir`: `cost1` for a regular step, `cost2` for one that is not allowed.
    static void GetMoveCost(const Map& map, int xi, int yi, int dir, int& cost1, int& cost2, bool isCar);
    /// The sides from which this cell can be entered, returned by value in place of the shared `GetWayMap_result`.
    Window3x3<bool> GetWayMap() const;
    Array<Array<int>> GetEvadeMap() const { return nullptr; }
    /// Prices the steps out of this cell for cars, then for people.
    void UpdateNeighborRouteCost();
    /// Prices the steps out of this cell for one kind of mover: its two rows of `neighborRouteCost_`, no other.
    void UpdateNeighborRouteCost(bool isCar);
    /// The same two, for the map's pass over a region, which works each cell's merged heights out once in `memo`.
    void UpdateNeighborRouteCost(MoveMapMemo& memo);
    void UpdateNeighborRouteCost(bool isCar, MoveMapMemo& memo);

    /// Fills `neighborChips_` side by side, with the chips met so far in a local list, in place of the shared
    /// buffers `getNeighborChips_chips` and `getNeighborChips_num` and of each chip's scratch mark `tmp_`.
    void UpdateNeighborChips();
    /// Updates the lists of this chip and of its old and new neighbours.
    void ChangeNeighborChips();

    /// Brings frames, route costs, influence and neighbour lists up to date after the chip has changed.
    void BuildEnd(bool skip = false);
    void DestructEnd();
    /// Queues the facilities within two cells for a recount of their environment.
    void UpdateAroundInfluence();

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    Weak<Map> map_;
    Weak<Building> building_;
    /// The anchor chips that border the facility, or this cell, on each side.
    std::array<std::vector<Weak<MapChipF>>, NEIGHBOR_END> neighborChips_;
    /// By `NROUTE_` row and direction; negative blocks the step.
    std::array<std::array<int16_t, SIDE_COUNT>, NROUTE_END> neighborRouteCost_{};

private:
    void ForgetRouteCosts();
    /// This cell's place in the footprint of its facility; (0, 0) without one.
    Int2 GetFootprintOffset() const;
};

}  // namespace game
