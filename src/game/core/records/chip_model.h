// ChipModel: the kind of anything that stands on a tile map, from a patch of grass to the factory.
#pragma once

#include <optional>

#include "framework/base/vector.h"
#include "game/core/base_data.h"
#include "game/core/coordinates.h"

namespace quorvel {
class ResourceManager;
class Seb;
}  // namespace quorvel

namespace game {

class CarRecord;
class ItemData;

/// Heights over a footprint and the one-cell border around it, indexed [row][column].
using MoveMap = Array<Array<int>>;
/// The same shape: true at the border cells from which the footprint can be entered.
using WayMap = Array<Array<bool>>;

/// One line of "chips.txt", what the player has of it, and tables derived from its sprite sheet.
class ChipModel : public BaseData {
public:
    /// A facility that was taken off the map and can be placed again.
    struct Stock {
        int Level = 1;
        int64_t Date = 0;
        String Name = "";
    };

    static constexpr int TYPE_ROAD = 0;
    static constexpr int TYPE_FACTORY = 1;

    static constexpr int EDIT_WAY = 8;

    static constexpr int CATEGORY_ENVIRONMENT = 0;
    static constexpr int CATEGORY_GATHER = 1;
    static constexpr int CATEGORY_FACILITY = 2;

    static constexpr int GEOLOGY_ROAD = 0;
    static constexpr int GEOLOGY_EARTH = 1;
    static constexpr int GEOLOGY_GRASS = 2;
    static constexpr int GEOLOGY_SAND = 3;
    static constexpr int GEOLOGY_SNOW = 4;
    static constexpr int GEOLOGY_ICE = 5;
    static constexpr int GEOLOGY_WATER = 6;
    static constexpr int GEOLOGY_MAGMA = 7;
    static constexpr int GEOLOGY_RANCH = 8;
    static constexpr int GEOLOGY_SANDGRAIN = 9;
    static constexpr int GEOLOGY_WET = 10;
    static constexpr int GEOLOGY_END = 11;

    static constexpr int ROADTYPE_ONROAD = 0;
    static constexpr int ROADTYPE_OFFROAD = 1;
    static constexpr int ROADTYPE_WET = 2;
    static constexpr int ROADTYPE_FLOZEN = 3;

    // The columns of `GEOLOGYPARAMS`.
    static constexpr int GEOLOGYPARAM_ROADTYPE = 0;
    static constexpr int GEOLOGYPARAM_SE = 1;
    static constexpr int GEOLOGYPARAM_LIQUID = 2;
    static constexpr int GEOLOGYPARAM_DAMAGE = 3;  ///< In percent.
    static constexpr int GEOLOGYPARAM_SHOCK = 4;

    // The columns of `rotate_`.
    static constexpr int ROT_DIR = 0;
    static constexpr int ROT_FRAME = 1;     ///< The variant's first frame.
    static constexpr int ROT_PRIORITY = 2;  ///< 1 marks the default.

    // The elements of an entry of `depthLayers_`.
    static constexpr int DLAY_LAYER = 0;  ///< First layer | count << 16.
    static constexpr int DLAY_DEPTH = 1;
    static constexpr int DLAY_END = 2;

    static constexpr int PRODUCT_MONEY = 0;
    static constexpr int PRODUCT_DATA = 1;
    static constexpr int PRODUCT_FUEL = 2;
    static constexpr int PRODUCT_NITRO = 3;

    static constexpr int COLLISIONTYPE_ALL = 0;
    static constexpr int COLLISIONTYPE_CIRCLE = 1;
    static constexpr int COLLISIONTYPE_GUARDRAIL = 2;
    static constexpr int COLLISIONTYPE_ADRAIL = 3;
    static constexpr int COLLISIONTYPE_BOARD = 4;

    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;

    // The champion statues.
    static constexpr int ID_QUORVEL_STATUE = 241;
    static constexpr int ID_TOLLEN_STATUE = 286;
    static constexpr int ID_MARVIK_STATUE = 287;

    static constexpr int64_t FLAG_INIT = 1LL << 0;    ///< Found from the start.
    static constexpr int64_t FLAG_LOWEST = 1LL << 1;  ///< Drawn below everything else.
    static constexpr int64_t FLAG_GROUND = 1LL << 2;
    static constexpr int64_t FLAG_BUILDING = 1LL << 3;  ///< Placing it makes a `Building`.
    static constexpr int64_t FLAG_EXPLOSION = 1LL << 4;
    static constexpr int64_t FLAG_COMBINE = 1LL << 5;       ///< Its frame joins it to its neighbours.
    static constexpr int64_t FLAG_UNIQUE = 1LL << 6;        ///< Its stock is saved.
    static constexpr int64_t FLAG_BUILD_ENABLE = 1LL << 7;  ///< Offered in the build menu.
    static constexpr int64_t FLAG_DESTRUCT_ENABLE = 1LL << 8;
    static constexpr int64_t FLAG_STOCK = 1LL << 9;
    static constexpr int64_t FLAG_INVISIBLE = 1LL << 10;
    static constexpr int64_t FLAG_CAR_ONLY = 1LL << 11;
    static constexpr int64_t FLAG_HUMAN_ONLY = 1LL << 12;
    static constexpr int64_t FLAG_VISIT = 1LL << 13;  ///< People walk to it.
    static constexpr int64_t FLAG_SELECT = 1LL << 14;
    static constexpr int64_t FLAG_STATIC = 1LL << 15;  ///< Drawn in the cached map picture.
    static constexpr int64_t FLAG_BUMP = 1LL << 16;
    static constexpr int64_t FLAG_BUMPOBJ = 1LL << 17;
    static constexpr int64_t FLAG_LIQUID = 1LL << 18;
    static constexpr int64_t FLAG_ROAD = 1LL << 19;         ///< Its ground follows the map's road type.
    static constexpr int64_t FLAG_ENVIRONMENT = 1LL << 20;  ///< Raises its neighbours' environment.
    static constexpr int64_t FLAG_CONTINUE = 1LL << 21;
    static constexpr int64_t FLAG_ON_GRASS = 1LL << 22;
    static constexpr int64_t FLAG_NEED_WAY = 1LL << 23;  ///< Works only while a way links it to the gate.
    static constexpr int64_t FLAG_EXPOSE = 1LL << 24;    ///< Its visitors stay in sight.
    static constexpr int64_t FLAG_LABO = 1LL << 25;      ///< Has an on/off switch.
    static constexpr int64_t FLAG_DOWN = 1LL << 26;      ///< Sinks under a car.
    static constexpr int64_t FLAG_FIXED_BRIGHTNESS = 1LL << 27;
    static constexpr int64_t FLAG_AUDIENCE = 1LL << 28;
    static constexpr int64_t FLAG_STAND = 1LL << 29;
    static constexpr int64_t FLAG_SPEEDUP = 1LL << 30;
    static constexpr int64_t FLAG_OBJECT = 1LL << 31;
    static constexpr int64_t FLAG_PLAY = 1LL << 32;  ///< Cycles its frames.
    static constexpr int64_t FLAG_CLOSE = 1LL << 33;

    /// Red, green and blue by road type.
    static constexpr std::array<std::array<int, 3>, 4> ROADTYPECOLORS{
        {{30, 30, 30}, {109, 58, 0}, {0, 0, 240}, {25, 55, 203}}};

    /// By geology.
    static constexpr std::array<std::array<int, 5>, GEOLOGY_END> GEOLOGYPARAMS{{
        {ROADTYPE_ONROAD, -1, 0, 100, 0},   // Road
        {ROADTYPE_OFFROAD, 66, 0, 100, 1},  // Earth
        {ROADTYPE_OFFROAD, 66, 0, 100, 1},  // Grass
        {ROADTYPE_OFFROAD, 66, 0, 100, 1},  // Sand
        {ROADTYPE_FLOZEN, 67, 0, 100, 1},   // Snow
        {ROADTYPE_FLOZEN, 67, 0, 100, 1},   // Ice
        {ROADTYPE_WET, 67, 1, 100, 1},      // Water
        {ROADTYPE_WET, 66, 1, 200, 2},      // Magma
        {ROADTYPE_OFFROAD, 66, 0, 100, 1},  // Ranch
        {ROADTYPE_OFFROAD, 66, 0, 100, 1},  // Sand grain
        {ROADTYPE_WET, 67, 1, 100, 0},      // Wet
    }};

    // clang-format off
    /// The crane over a large construction site: (frame, duration, mirrored). A mirrored step shows frame + 10.
    static constexpr std::array<std::array<int, 3>, 18> CRANE_ANIMATION{{
        {4, 4, 0}, {5, 8, 0}, {6, 2, 0}, {7, 2, 0}, {8, 6, 0}, {8, 6, 1}, {7, 2, 1}, {6, 2, 1}, {5, 8, 1},
        {4, 4, 1}, {3, 8, 1}, {2, 2, 1}, {1, 2, 1}, {0, 6, 1}, {0, 6, 0}, {1, 2, 0}, {2, 2, 0}, {3, 8, 0},
    }};

    static constexpr std::array<Float2, 8> LIGHT_DIRECTIONS{{
        {0.0f, -1.0f}, {1.4f, -1.4f}, {1.0f, 0.0f}, {1.4f, 1.4f},
        {0.0f, 1.0f}, {-1.4f, 1.4f}, {-1.0f, 0.0f}, {-1.4f, -1.4f},
    }};

    /// The flag man by frame of the control tower: (frame, x, y).
    static constexpr std::array<std::array<int, 3>, 12> FLAGMAN_POS{{
        {0, 0, 0}, {5, 0, 0}, {0, -8, 4}, {5, 8, 4}, {0, -8, 4}, {5, 8, 4},
        {20, 0, 0}, {25, 0, 0}, {10, 0, 0}, {15, 0, 0}, {10, 2, -3}, {15, 2, -3},
    }};
    // clang-format on

    /// Where a power-up lab shows its effect, by facing.
    static constexpr std::array<std::optional<Int2>, 4> POWERUPLABO_EFFECT{std::nullopt, Int2{29, 13}, Int2{30, 13},
                                                                           std::nullopt};
    /// The sponsor's icon on the publicity sign, by facing: (x, y, frame offset).
    static constexpr std::array<std::optional<std::array<int, 3>>, 4> TVICON_POS{std::nullopt, std::array{32, -5, 50},
                                                                                 std::array{18, -5, 0}, std::nullopt};
    /// The parked car, by facing.
    static constexpr std::array<Int2, 4> PARKING_OFFSET{{{1, 2}, {2, 3}, {-2, 3}, {0, 2}}};

    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit ChipModel(int id);
    ChipModel(int no, const String& line);
    void Load(int no, const String& line);

    void NewGame() override;
    void Deserialize(InputStream& stream) override;
    void Serialize(OutputStream& os) override;

    /// Becoming found marks the model as new.
    void ChangeState(int state);

    // Sprites.

    Ref<Seb> GetSeb() const;
    Ref<ResourceManager> GetResource() const;
    int GetSebId(int /*level*/) const { return seb_; }
    /// The scaffold that fits the footprint.
    int GetBuildSebId() const;
    /// The balloon that offers the product, or -1.
    int GetCropSebId() const;
    /// Ticks per frame of a model that animates on its own, else 0.
    int GetLoopAnimation() const;

    // Shape.

    int GetWidthNum() const { return sizeWidth_; }
    int GetHeightNum() const { return sizeHeight_; }
    bool IsEmptyChip() const { return false; }
    /// True when the frame leaves the layers beneath it visible.
    bool CheckSpace(int frame) const;
    bool CheckDestruction() const;
    bool CheckRotate() const;
    /// The first frame of the rotation variant to which `frame` belongs.
    int GetBaseFrame(int frame) const;
    int GetRotateDirect(int frame) const;
    /// Where a mover can enter the footprint: the border cells of the frame's move map that are at most one step below
    /// their inner neighbour. A fresh grid each call, in place of the reused `wayMap_`, so a caller may change it.
    WayMap GetWayMap(int frame) const;
    /// In rain a road takes the ground of the circuit's road type, and plain road turns wet.
    int GetGeology(int weather) const;
    /// Which of a map's three road types a road model shows.
    int GetRoadSlot() const;
    /// The side that a frame's spectators face, or -1.
    int GetSightLine(int frame) const;
    int GetAttentionLevel(int frame) const;

    // Levels, prices and products. Levels count from 1; times are in milliseconds.

    bool HasLevel() const { return levelMax_ > 1; }
    int GetLevelMax() const { return levelMax_ + levelMaxGain_; }
    bool IsProduct() const { return productType_ != -1; }
    int GetValue(int level) const;
    int64_t GetProductTime(int level) const;
    int GetUpgradeCost(int level) const;
    /// Shortened by the team's building skill, in whole minutes.
    int64_t GetBuildTime() const;
    int GetFacilEnvironment(int level) const;
    /// The item that it produces, or null.
    Ref<ItemData> GetCropItem() const;
    /// The item that a tank stores, or null.
    Ref<ItemData> GetStockItem() const;
    /// How many mechanics train together.
    int GetMecTrainings() const { return 6; }
    /// The car that a champion statue shows, or null.
    Ref<CarRecord> GetWinningRecord() const;

    // Stored facilities.

    int GetStockNum() const { return stocks_.Size(); }
    void ClearStock() { stocks_.RemoveAllElements(); }
    /// Takes the one of the highest level; null when there is none.
    Ref<Stock> PopStock();
    /// A `date` of 0 means now.
    void PushStock(int level, int64_t date, const String& name);

    // From the table.

    String name_;
    String tag_;
    int sort_ = 0;
    int edit_ = 0;      ///< Edit group: chips of one group join up.
    int editLink_ = 0;  ///< A further group that joins up with this model.
    int type_ = -1;
    int category_ = 0;
    int geology_ = 0;
    Array<Array<int>> terrainBlocks_;  ///< Rows of a terrain value and the frames that carry it.
    Array<int> ripplesL_;              ///< Frames that show large ripples; a leading -1 means all.
    Array<int> ripplesS_;
    Array<int> ripples_;  ///< Both together.
    int seb_ = 0;
    int sebNight_ = 0;
    int frame_ = 0;  ///< The default frame: the first value of its column, the only one kept.
    Array<int> randomFrames_;
    Array<int> productAnimation_;  ///< Frame offsets cycled while it produces.
    Array<Array<int>> rotate_;
    int sizeWidth_ = 1;
    int sizeHeight_ = 1;
    Array<Array<int>> moveMapFrames_;  ///< Row j lists the frames that use move map and node map j.
    Array<MoveMap> moveMapCells_;
    Array<MoveMap> moveMapNodes_;
    int depth_ = 0;
    Array<int> solidLayers_;  ///< The sprite layers drawn at reduced quality.
    int height_ = 0;
    int firstHaveNum_ = 0;
    String explain_;
    int cost1_ = 0;  ///< Route cost of a regular step across it.
    int cost2_ = 0;  ///< Route cost of a step that it does not allow.
    int buildCost_ = 0;
    int upkeepCost_ = 0;
    int removalCost_ = 0;
    int64_t buildTime_ = 0;
    int productType_ = -1;
    int environment_ = 0;
    int environmentTeam_ = 0;
    int environmentBonus_ = 0;
    int environmentReduce_ = 0;
    String effName_;
    String effOmit_;  ///< The effect's short name.
    String effUnit_;
    int levelMax_ = 1;
    Array<Array<int>> upgradeTable_;  ///< Rows of a level and the race event that unlocks it.
    int upgradeCostInit_ = 0;
    float upgradeCostAdd_ = 0.0f;
    float upgradeCostMul_ = 0.0f;
    int64_t upgradeProductInit_ = 0;
    float upgradeProductAdd_ = 0.0f;
    float upgradeProductMul_ = 0.0f;
    int upgradeEffectInit_ = 0;
    float upgradeEffectAdd_ = 0.0f;
    float upgradeEffectMul_ = 0.0f;
    Array<int> productTimeTable_;   ///< Seconds by level; empty to use the formula.
    Array<int> productValueTable_;  ///< By level; empty to use the formula.
    int appliId_ = 0;
    int collisionType_ = 0;
    Array<int> data_;
    int lightBrightness_ = 0;  ///< 0xRRGGBB.
    Array<Array<int>> lightPositions_;
    int lightRange_ = 0;
    Array<Array<int>> lightDirections_;  ///< Row i lists the frames that shine in direction i.
    Array<int> spaceFrames_;             ///< The single value -1 means every frame.
    Array<int> treeFrames_;
    bool sightLineLoop_ = false;  ///< The column's int, kept as whether it is 1, the only value that counts.
    Array<Array<int>> sightLine_;
    Array<Array<int>> attentions_;  ///< Row i lists the frames of attention level i + 1.

    // Per game.

    int state_ = STATE_UNFINDED;
    bool new_ = false;
    Vector<Ref<Stock>> stocks_;  ///< Highest level first.
    int buildCount_ = 0;         ///< Facilities named so far; not saved.
    int levelMaxGain_ = 0;

    // By frame, made by `NewGame`; all null while the sprite sheet is not loaded.

    Array<bool> spaceTable_;
    Array<Array<int>> lightTable_;  ///< Null for a model without lights.
    Array<Array<Int2>> depthLayers_;
    Array<int> terrainTable_;  ///< Null for a model without terrain.
    Array<MoveMap> moveMapTable_;
    Array<MoveMap> nodeMapTable_;
    Array<int> sightLineTable_;
    bool checkHeight_ = false;  ///< The picture rises above its cell.

private:
    void BuildFrameTables(Seb& seb);
};

/// The resource set and the sprite sheet of a chip sprite id.
Ref<ResourceManager> GetChipResource(int sebId);
Ref<Seb> GetChipSeb(int sebId);

/// Both at one look-up.
struct ChipSheet {
    Ref<ResourceManager> resource;
    Ref<Seb> seb;
};
ChipSheet GetChipSheet(int sebId);

/// The sheet, or null while it is not loaded.
Ref<Seb> FindChipSeb(int sebId);

/// A chip sprite id is resource row * this + sheet number.
inline constexpr int CHIP_SHEETS_PER_ROW = 1000;

}  // namespace game
