// Building: a facility on the base, with its construction, upgrade, production and lab work in real time.
#pragma once

#include <variant>

#include "game/core/coordinates.h"
#include "runtime/runtime.h"

namespace quorvel {
class InputStream;
class OutputStream;
class ResourceManager;
class Seb;
}  // namespace quorvel

namespace game {

using namespace quorvel;

class Car;
class ChipModel;
class EntryData;
class HenParam;
class LaboTask;
class Map;
class MapChipF;
class SponsorData;

/// All times are milliseconds of the game clock. A `level` of -1 means the current one.
/// Not kept: the game state and the chip model table are asked of `App()` where needed, in place of the statics
/// `apdat_` and `chipModels_`.
class Building : public Object {
public:
    using HenParam = game::HenParam;

    static constexpr int AROUND_RANGE = 2;  ///< How many cells far environment reaches.
    static constexpr int SPEEDUP_MEDAL = 50;
    static constexpr int SPEEDUP_MEDAL2 = 150;
    static constexpr int SPEEDUP_VALUE = 2;
    static constexpr int PRODUCTPARAM_TIME = 0;
    static constexpr int PRODUCTPARAM_END = 1;
    static constexpr int FUKIDASHI_HEIGHT = 30;

    /// Anchors the facility at a cell. `Map::Build` then gives it its model and footprint.
    explicit Building(const Ref<Map>& map, int xi = 0, int yi = 0);
    void Init(int xi, int yi);
    /// Re-anchors a facility that is being moved; moved to another map, it leaves the old map's recount queue.
    void Move(const Ref<Map>& map, int xi, int yi);
    void SetModelId(int id);
    void SetModelId(int id, int frame);
    void Dispose();

    // Life cycle.

    /// One tick; `evt` allows endings and events. True when a construction or an upgrade ended.
    bool Update(bool evt);
    /// Whether it belongs in the map's `updateBuildings_`.
    bool IsUpdatePossible() const;
    void StartBuild();
    void BuildEnd(bool skip);
    void StartUpgrade();
    void UpgradeEnd();
    /// It has been put down at a new place.
    void ReplaceEnd();
    /// With `keep` it is only lifted, to be put down again.
    void DestructEnd(bool keep);

    void Serialize(OutputStream& os) const;
    /// Neither this nor `DeserializeFinal` takes the list of the facilities being read, which neither would use.
    void Deserialize(InputStream& stream);
    /// Finds an office's site and a parked car, once everything has been read.
    void DeserializeFinal();

    // What it is.

    bool Check(int64_t flag) const;
    String GetName() const;
    Ref<Seb> GetSeb(int level) const;
    Ref<ResourceManager> GetResource() const;
    int GetSebId(int level) const;
    void SetFrame(int frame);
    int GetBaseFrame() const;
    int GetRotateDirect() const;
    Array<Array<bool>> GetWayMap() const;
    int GetWidthNum() const;
    int GetHeightNum() const;
    int GetHeight() const;
    int GetUpkeep() const;
    int GetDestructCost() const;
    bool CheckDestruction() const;
    bool CheckEnable() const { return !isConstruct_; }
    bool IsConstructing() const { return isConstruct_; }
    /// True when it stands on the base.
    bool IsFactory() const;
    /// True when a way links it to the gate, or it needs none.
    bool IsLinked() const;
    Ref<SponsorData> GetSponsor() const;

    /// Shows a speech bubble unless a more important one is up; `draw` picks the one that the drawing pass times.
    void SetFukidashi(int id, int time, bool draw = false, int arg = 0);

    // Upgrades, switches, speed-ups and training.

    int GetUpgradeCost(int level) const;
    int64_t GetUpgradeTime(int level) const;
    bool IsUpgradePossible() const;
    /// `entry` receives the race that the next level asks for, or null.
    bool CheckUpgradeCondition(Ref<EntryData>& entry) const;
    bool CheckUpgradeCondition() const;
    bool IsPowerUpLabo() const;
    void SetToggle(bool on);
    int64_t GetPowerUpLaboTime() const;
    int GetPowerUpLaboCost() const;
    int GetSpeedUpCost() const;
    int GetSpeedUpHour() const;
    void UpdateSpeedUpTime();
    int64_t GetTrainingTime() const;
    int GetTrainingCost() const;
    int GetTrainingExp() const;
    int GetMecTrainings() const;

    // Production.

    bool IsProduct() const;
    /// The facility's effect, which for a producer is its capacity; `bonus` adds the environment's share.
    int GetValue(bool bonus, int level) const;
    int64_t GetProductTime(int level) const;
    void UpdateCrop();
    /// True when the stock may be collected now.
    bool CheckCrop() const;
    void Crop();
    void CropMoney(int v);
    void CropPoint(int v);
    void CropFuel(int v);
    void CropNitro(int v);

    /// `mul` is this hen's share of the grain that she asks for.
    void UpdateHen(float mul);
    int64_t GetHenEggTime() const;
    int GetHenEatGrain() const;
    /// How long one grain takes. Held at 1 or more: an egg time shorter than the grain per egg would make it 0,
    /// and the hen's demand divides the time passed by it.
    int64_t GetHenGrainTime() const;
    int GetHenEggExp() const;
    /// Where the eggs appear, in pixels from the house; returned by value in place of the shared `GetHenOffset_Result`.
    static Int2 GetHenOffset();

    // Environment.

    /// Recounts `environment_`; `show` tells of a change in a bubble.
    int UpdateEnvironment(bool show);
    /// The same, for a facility that waits in the map's `invalidBuildings_`.
    void UpdateAroundInfluence(bool show);
    int GetEnvironmentPower() const;
    int GetEnvironmentBonus() const;
    int GetFacilEnvironment(int level) const;
    /// The footprint grown by `range` cells on every side; returned by value in place of the shared
    /// `getAroundRect_tmp`.
    static Int4 GetAroundRect(const ChipModel& model, int x, int y, int frame, int range);
    Int4 GetAroundRect(int range) const;
    /// The finished facilities around it, counted by model into a new array, with those already counted kept in a
    /// local list, in place of the shared `getAroundChips_tmp` and `getAroundChips_check`.
    Array<int> GetAroundChips(int range, bool excludeDouble) const;
    /// The class of cell (x, y) in a w x h area of influence: 0 (full strength) to 4 (an outer corner).
    static int GetEnvironmentEffectPower(int x, int y, int w, int h);

    Weak<Map> map_;
    Ref<ChipModel> model_;  ///< Null once disposed.
    int frame_ = 0;
    Ref<MapChipF> mapchip_;                 ///< The anchor: the footprint's largest column and row.
    Array<Array<Ref<MapChipF>>> mapchips_;  ///< The footprint, by row and column.
    int level_ = 0;
    int environment_ = 0;  ///< -1 for a model that takes no part.
    Ref<Car> car_;         ///< What a parking place holds.
    int64_t date_ = 0;
    bool invalidAroundInfluence_ = false;
    String name_ = "";  ///< What follows the model's name.
    int64_t lastUpdateTime_ = 0;
    int stock_ = 0;  ///< Units waiting to be collected.
    int count_ = 0;
    bool linkedGate_ = false;
    int coolTime_ = 0;  ///< Ticks until it may be visited again.
    int64_t lastCropTime_ = 0;
    int sponsor_ = -1;                 ///< Whom a publicity sign shows.
    Weak<Building> constructionSite_;  ///< What a carpenters' office is working on.
    Ref<HenParam> hen_;
    Ref<LaboTask> laboTask_;
    Array<int> param_;
    /// Between `Deserialize` and `DeserializeFinal`: the cell of an office's site, or the index of a parked car.
    std::variant<std::monostate, Int2, int> deserialize_;

    bool speedUp_ = false;
    int64_t speedUpTime_ = 0;  ///< What remains.
    int64_t speedUpLastTime_ = 0;

    int fukidashiTime_ = 0;
    int fukidashiTimeMax_ = 0;
    int fukidashiNo_ = -1;
    int fukidashiArg_ = 0;
    int drawFukidashiTime_ = 0;
    int drawFukidashiTimeMax_ = 0;
    int drawFukidashiNo_ = -1;
    int drawFukidashiArg_ = 0;

    bool isConstruct_ = false;
    int64_t lastConstructTime_ = 0;
    int64_t progressConstructTime_ = 0;

    bool isUpgrade_ = false;
    int64_t lastUpgradeTime_ = 0;
    int64_t progressUpgradeTime_ = 0;

    bool isToggle_ = false;  ///< A power-up lab is switched on.
    int64_t toggleProgTime_ = 0;
    int64_t toggleLastTime_ = 0;
};

}  // namespace game
