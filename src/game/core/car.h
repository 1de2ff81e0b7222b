// Car: one car, whether in the garage, of a rival, of another player, or a sample that is only shown.
#pragma once

#include <array>
#include <map>
#include <optional>

#include "framework/base/vector.h"
#include "game/core/records/car_data.h"
#include "game/core/records/parts_data.h"

namespace game {

class CarKit;
class Character;
class DataPack;
class EntryData;
class Group;

/// A body, a drive and up to twelve parts, with the car's own progress. Read its specs through `GetSpeck`. A car keeps
/// no static `apdat_`: it asks `App()` where it needs the game's state.
class Car : public Object {
public:
    static constexpr int STATE_NORMAL = 0;
    static constexpr int STATE_DEVELOP = 1;
    /// A crew works on its parts.
    static constexpr int STATE_PARTS = 2;
    /// The test phase of development.
    static constexpr int STATE_TEST = 3;
    static constexpr int STATE_ANALYSIS = 4;
    static constexpr int STATE_DESTROY = 5;
    static constexpr int STATE_EVOLUTION = 6;
    /// A preview of a body with a drive.
    static constexpr int STATE_SAMPLE = 7;
    /// Another player's car, whose stored specs already hold level, grade, tuning and feature.
    static constexpr int STATE_ONLINE = 8;

    static constexpr int UPLOAD_CODE = 0;
    /// The slots of a car, and how many of them can ever be used.
    static constexpr int PARTS_DATA_MAX = 12;
    static constexpr int PARTS_MAX = 8;
    static constexpr int NITRO_TANK_MAX = 4;
    /// The longest name that the player may give.
    static constexpr int NAMECHARAS = 12;

    /// The nitro flame by drawing direction: x and y from the drawing point, and rows in front of the body.
    static constexpr std::array<std::array<int, 3>, 8> NITROBOOST{{{-10, -4, 2},
                                                                   {-16, -9, 2},
                                                                   {-9, -14, -30},
                                                                   {0, -14, -30},
                                                                   {8, -14, -30},
                                                                   {14, -9, 2},
                                                                   {8, -2, 2},
                                                                   {0, -1, 2}}};

    /// An empty car, to be read from a record.
    Car() = default;
    explicit Car(int team);
    Car(int team, int id, int carBody, int drive = 0);
    /// A preview that shares the parts. It has no id, state, experience, nitro, charge or restriction.
    Car(const Car& car);

    /// Makes this a level-1 car with empty slots and all stored specs 0. `drive` may be -1.
    void Init(int team, int id, int carBody, int drive);

    // Specs

    /// The effective value; `parts` counts the equipped parts, `bonus` the setup for the coming race.
    int GetSpeck(int speckId, bool parts, bool bonus) const;
    /// As `GetSpeck`, but nitro capacity and mileage are the amounts that the player is shown.
    int GetSpeck2(int speckId, bool parts, bool bonus) const;
    /// The sums over the equipped parts; with a `driver`, raised by the skills of driver and body. Returned by value,
    /// in place of the shared `partsPerformance_tmp`, `partsPerformance_tmp1` and `partsPerformance_tmp2`.
    PartsData::Performances GetPartsPerformance(const Ref<Character>& driver) const;
    /// Refills the stored specs from body and drive; without `copy`, those that development decides stay 0.
    void ResetSpeck(bool copy);
    int GetDurabilityMax() const { return GetSpeck(CarData::SPECK_DURABILITY, true, true); }
    int GetWeight() const { return GetSpeck(CarData::SPECK_WEIGHT, true, true); }
    int GetNitroTankNum() const { return GetSpeck(CarData::SPECK_NITRO_NUM, true, true); }
    int GetNitroMax() const { return GetNitroTankNum() * GetNitroTankCapacity(); }
    int GetNitroTankCapacity() const;
    int GetKersCapacity() const { return 100; }
    int GetFuelCost(bool parts) const;

    // What the body model says

    Ref<CarData> GetData() const;
    /// Null without a drive.
    Ref<DriveData> GetDrive() const;
    Ref<BodyStyleData> GetBodyStyle() const;
    int GetRank() const;
    int GetRare() const;
    int GetValue() const;
    Ref<SkillData> GetFeature() const;
    Ref<Seb> GetSeb() const;
    Ref<Image> GetImage() const;
    String GetImageFile() const;
    int GetLevelMax() const;
    int GetGradeLimit() const;
    int GetEvolutionCost() const;
    int64_t GetEvolutionTime() const;
    /// Always at the car's own grade.
    int GetComposeExp(int grade) const;
    int GetSkillValue(SkillScript script) const;
    int GetSkillValue(const PartsData& parts) const;
    int64_t GetAnalysisProgressMax() const;

    // State

    bool IsDevelop() const { return state_ == STATE_DEVELOP || state_ == STATE_TEST; }
    /// Whether the car can race at all and, unless `entry` is null, qualifies for it.
    bool CanEntry(const Ref<EntryData>& entry);
    /// Whether the team is in the hall-of-fame series with this car.
    bool IsFameEntry() const;
    /// The index of the crew that holds the car, or -1.
    int GetGroup() const;
    /// The tyre picture.
    int GetTire() const;
    void ChangeState(int state) { state_ = state; }
    void SetLevel(int level) { level_ = level; }
    void SetGrade(int grade) { grade_ = grade; }
    /// Grades are earned, never drawn: the grade stays.
    void SetRandomGrade([[maybe_unused]] int bonus = 0) {}
    bool IsPartsBonus([[maybe_unused]] const Parts& parts) const { return false; }

    // Progress

    /// Adds durability, carrying fractions over; with `effect` the car sparkles on the base once it is whole.
    void Repair(float repair, bool effect);
    void LevelUp();
    void GradeUp();
    /// -1 at the level limit.
    int GetNextExp() const;
    int GetNextExp(int level) const;
    /// What gaining `exp` would give: {levels gained, experience afterwards}.
    std::array<int, 2> GetLevelUpInfo(int exp) const;

    // Equipping

    /// The parts type that each slot takes; -1 for a free slot. Returned by value in place of a kept `equipCategory_`
    /// that every call would refill.
    std::array<int, PARTS_DATA_MAX> GetEquipCategory() const;
    /// The slots that the car may use.
    int GetPartsMax() const;
    /// How many parts of a type it may carry, and does.
    int GetPartsMax(int category) const;
    int GetPartsNum(int category) const;
    /// The slot that holds this very part, or -1.
    int FindSlot(const Parts& parts) const;
    /// Whether the warehouse holds a part that fits the slot.
    bool IsPartsChangePossible(int slot) const;
    /// {durability, maximum} if the slot held `parts` (may be null), by value in place of a shared
    /// `GetEquipDurability_Result`.
    std::array<int, 2> GetEquipDurability(int index, Ref<Parts> parts);
    /// Swaps the slot's part with one from the warehouse, or with none.
    void SetEquip(int index, Ref<Parts> parts);
    void RemoveAllParts();
    /// Between `BeginEquip` and `EndEquip`, swapping parts back and forth loses no durability to rounding.
    void BeginEquip();
    void UpdateEquipDurabilityRecord();
    void EndEquip();

    // Money and work

    int64_t GetPrice() const;
    int GetSalePrice() const;
    /// The work that a full repair needs; -1 for a wreck.
    int GetRepairPoint() const;
    /// The medals that revive a wreck; -1 for any other car.
    int GetRepairCoin() const;
    /// The research points that an analysis yields; `group` may be null.
    int GetResearchFromAnalyze(const Ref<Group>& group) const;
    /// How much there is to analyse, 1 to 100 percent.
    int GetAnalyzeValue() const;

    // Evolution

    /// Whether `car` may be used up to evolve this one.
    bool CheckEvolutionCar(const Car& car) const;
    bool CheckEvolutionCar(const CarKit& car) const;
    /// All such cars, then all such kits.
    Vector<Ref<DataPack>> GetEvolutionCars() const;

    // Names

    /// `name` without the drive word and number that development appends. The drive patterns of these two are built
    /// once and kept beside them (car_names.cpp), in place of the static `regex_` and `regex2_`.
    static String GetSimpleName(const String& name);
    static String ChangeDriveName(const String& name, const String& drive);
    /// `name` with the numeral of `grade` after the body's name, if it holds that.
    static String GetEvolutionName(const CarData& car, const String& name, int grade);

    // Records

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
    void SerializeUpload(OutputStream& os) const;
    /// Another player wrote the record: a value that names nothing here throws. The caller sets `STATE_ONLINE`.
    void DeserializeUpload(InputStream& stream);

    int id_ = 0;
    String name_ = "car";
    /// The body model's id; -1 for an empty car.
    int base_ = -1;
    /// -1 for none.
    int drive_ = 0;
    Array<Ref<Parts>> parts_ = Array<Ref<Parts>>(PARTS_DATA_MAX);
    Array<int> speck_ = Array<int>(CarData::SPECK_END);
    /// In ticks.
    int developTime_ = 0;
    /// Gathered in races; 1000 make a research point.
    int analyzeData_ = 0;
    int color_ = 0;
    /// 0 is the player's team, -1 another player's.
    int team_ = 0;
    /// What development adds for show and takes back at its end; null outside development.
    Array<int> devExSpeck_;
    int state_ = STATE_NORMAL;
    int durability_ = 0;
    /// Repair work that does not yet make a whole point.
    float repair_ = 0;
    int level_ = 0;
    int exp_ = 0;
    int grade_ = 0;
    /// Won in a lottery.
    bool isLots_ = false;
    int nitro_ = 0;
    /// The energy-recovery charge.
    int kers_ = 0;
    /// A catalogue sample: its specs are the bare body's.
    bool sample_ = false;
    /// A background rival, on which neither feature nor parts act.
    bool mob_ = false;
    /// The kit that it was built from, or null.
    Ref<CarKit> devKit_;
    /// Protected from sale and from use as material.
    bool lock_ = false;
    /// The only race that it may enter, or null.
    Weak<EntryData> restrictEntry_;
    /// The setup for the coming race, by spec.
    Array<int> driveBonus_ = Array<int>(CarData::SPECK_END);
    /// The tyre picture chosen for it, or -1.
    int tire_ = -1;

private:
    /// While the equip screen is open: the durability last seen for each maximum.
    std::optional<std::map<int, int>> durabilityRecords_;
};

}  // namespace game
