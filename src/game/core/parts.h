// Parts: one part that a team owns, in the warehouse or on a car.
#pragma once

#include <array>

#include "framework/base/vector.h"
#include "game/core/records/parts_data.h"

namespace game {

class Car;
class DataPack;
class TeamData;

/// An instance of a parts model, with its own grade, level and feature. A part keeps no static `apdat_`: it asks
/// `App()` where it needs the game state.
class Parts : public Object {
public:
    using Performances = PartsData::Performances;

    static constexpr int LEVEL_HIGH = 30;

    /// An empty part, to be read from a record. A null `team` is the player's.
    explicit Parts(const Ref<TeamData>& team = nullptr);
    Parts(const Ref<PartsData>& model, const Ref<TeamData>& team);
    /// The copy is unread, not new and unlocked.
    Parts(const Parts& parts);

    /// Makes this a fresh part of `model`; the lock and the team stay.
    Parts& Init(const PartsData& model);

    Ref<PartsData> GetData() const;
    Ref<PartsTypeData> GetPartsType() const;
    /// Tests the model's flags.
    bool Check(int bit) const;
    int GetImage() const;
    String GetExplain() const;
    int GetRank() const;
    int GetRare() const;
    String GetName() const;
    /// The name, behind a key when the part is locked.
    String GetLockName() const;
    int GetWeight() const;
    int GetGear() const;
    /// A `level` of -1 is the part's own.
    int GetFuelCost(int level) const;
    bool IsEquip() const { return true; }
    int GetBonusSpeckMax([[maybe_unused]] int speckId) const { return 0; }

    // Prices

    int64_t GetBasePrice() const;
    /// What the shop asks.
    int64_t GetPrice() const;
    /// What the shop pays.
    int64_t GetPurchasePrice() const;
    int GetMedal() const { return 0; }
    int GetPoint() const { return 0; }

    // Performances, with the team's skill bonus for a part of the player's

    /// As the windows show it: this form alone leaves the fixed kinds without the bonus.
    int GetPerformance(int perId) const;
    int GetPerformance(int perId, int level, int grade) const;
    /// Returned by value, in place of filling a `dst` array.
    Performances GetPerformances() const;
    Performances GetPerformances(int level, int grade) const;
    String GetPerformanceText(int perId) const;
    static String GetPerformanceText(int perId, int value);

    // Level and grade

    /// Option parts have none.
    bool HasLevel() const;
    int GetLevelMax() const;
    int GetGradeLimit() const;
    /// -1 at the level limit.
    int GetNextExp() const;
    int GetNextExp(int level) const;
    /// What gaining `exp` would give: {levels gained, experience afterwards}.
    std::array<int, 2> GetLevelUpInfo(int exp) const;
    /// Both hand any gain in maximum durability on to the car that carries the part.
    void LevelUp();
    void GradeUp();
    void SetGrade(int grade) { grade_ = grade; }
    /// Grades are earned, never drawn: the grade stays.
    void SetRandomGrade([[maybe_unused]] int bonus) {}
    /// One part in ten gets a feature.
    void SetRandomFeature();

    // Composition and evolution

    bool IsCompose() const;
    /// The experience that the part gives as material.
    int GetComposeExp() const;
    int GetEvolutionCost() const;
    int64_t GetEvolutionTime() const;
    /// The garage car that carries this very part, or null.
    Ref<Car> GetEquipCar() const;
    /// Whether `parts` may be used up to evolve this one.
    bool CheckEvolutionParts(const Parts& parts) const;
    /// All such parts: those in the warehouse, then those on finished cars.
    Vector<Ref<DataPack>> GetEvolutionParts() const;

    // Records

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
    void SerializeUpload(OutputStream& os) const;
    /// Another player wrote the record: a value that names nothing here throws.
    void DeserializeUpload(InputStream& stream);

    int modelId_ = 0;
    int grade_ = 0;
    /// Only carried by the records.
    Performances bonusSpeck_{};
    int level_ = 0;
    int exp_ = 0;
    bool read_ = false;
    bool new_ = false;
    /// A part feature's id, or -1.
    int feature_ = -1;
    /// Null, or team 0, for the player's.
    Weak<TeamData> team_;
    /// Never used as material, and the last to go when the warehouse overflows.
    bool lock_ = false;

private:
    /// The team's skill bonus for this model in percent; 0 for a rival's part.
    int GetTeamSkillBonus() const;
};

}  // namespace game
