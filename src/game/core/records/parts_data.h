// PartsData: a model of the parts catalogue, and the tables of the performances that parts give a car.
#pragma once

#include <array>

#include "framework/base/vector.h"
#include "game/core/base_data.h"

namespace game {

class Parts;
class ItemData;
class PartsTypeData;
class SubForm;

/// One line of "parts.txt", with what the team has done with that model.
class PartsData : public BaseData {
public:
    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;

    static constexpr int FLAG_INIT_FIND = 1;
    static constexpr int FLAG_FREE_LOT = 2;

    static constexpr int ID_TURBO = 150;
    static constexpr int ID_SCHARGER = 160;
    static constexpr int ID_TWIN_TURBO = 165;
    static constexpr int ID_WING = 200;

    static constexpr int GRADE_MAX = 5;

    static constexpr int PERID_SPEED = 0;
    static constexpr int PERID_ACCEL = 1;
    static constexpr int PERID_CURVE = 2;
    static constexpr int PERID_DURABILITY = 3;
    static constexpr int PERID_PUBLICITY = 4;
    static constexpr int PERID_REPAIR = 5;
    static constexpr int PERID_ANALYSIS = 6;
    static constexpr int PERID_EXPERIENCE = 7;
    static constexpr int PERID_DRIVE_ASSIST = 8;
    static constexpr int PERID_BRAKE = 9;
    static constexpr int PERID_TURBO = 10;
    static constexpr int PERID_SCHARGER = 11;
    static constexpr int PERID_ONROAD = 12;
    static constexpr int PERID_OFFROAD = 13;
    static constexpr int PERID_WET = 14;
    static constexpr int PERID_FROZEN = 15;
    static constexpr int PERID_GEAR = 16;
    static constexpr int PERID_DOWNFORCE = 17;
    static constexpr int PERID_SLIPSTREAM = 18;
    static constexpr int PERID_NITRO_CAP = 19;
    static constexpr int PERID_NITRO_NUM = 20;
    static constexpr int PERID_BOOST = 21;
    static constexpr int PERID_POWER = 22;
    static constexpr int PERID_FUELRATIO = 23;
    static constexpr int PERID_SPEED_RATIO = 24;
    static constexpr int PERID_ACCEL_RATIO = 25;
    static constexpr int PERID_CURVE_RATIO = 26;
    static constexpr int PERID_END = 27;

    /// The columns of a row of `performance_`: the kind, a factor, the value at grade 0 and at the highest grade.
    static constexpr int PERELEM_ID = 0;
    static constexpr int PERELEM_FACTOR = 1;
    static constexpr int PERELEM_BASE = 2;
    static constexpr int PERELEM_MAX = 3;

    /// The columns of `PERPARAMS`. The first two size the level bonus.
    static constexpr int PERPARAM_BASE = 0;
    static constexpr int PERPARAM_RATIO = 1;
    /// The car spec that the kind feeds, or -1.
    static constexpr int PERPARAM_SPECK = 2;
    static constexpr int PERPARAM_SHOW = 3;
    static constexpr int PERPARAM_NPC = 4;
    /// 1 when more is better; skills raise such a kind.
    static constexpr int PERPARAM_GOOD = 5;
    static constexpr int PERPARAM_FIX = 6;
    /// 1 when the value is a percentage of the spec.
    static constexpr int PERPARAM_IS_RATIO = 7;

    static const std::array<std::array<int, 8>, PERID_END> PERPARAMS;
    static const std::array<const char*, PERID_END> PERNAMES;

    /// Twice the research points, and the milliseconds, to evolve, by present grade.
    static constexpr std::array EVOLUTION_COST{50, 100, 200, 300, 400};
    static constexpr std::array<int64_t, GRADE_MAX> EVOLUTION_TIME{3'600'000, 7'200'000, 10'800'000, 18'000'000,
                                                                   28'800'000};

    /// One value for each `PERID_`.
    using Performances = std::array<int, PERID_END>;

    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit PartsData(int id);
    /// `id` is the line's position; the line itself holds the model's id.
    PartsData(int id, const String& src);

    void Load(const String& src);
    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;

    // Discovery and sale

    void ChangeState(int state);
    /// Starts the sale of a shop model once its terms hold.
    void UpdateShopSale(bool popup);
    void StartShopSale(bool popup, int grade);
    /// Offers the grade in the shop; false when it is offered already. `parts` is the part on offer either way.
    bool AddShopSale(int grade, Ref<Parts>& parts);
    /// Opens no window: returns null.
    Ref<SubForm> Find(bool popup);
    bool CheckAppearTerm() const;
    static bool CheckAppearTerm(bool isAppearTerm, int appearRank, const Array<int8_t>& appearTechnology);
    /// Notes the present as the time the grade was first owned, unless one is noted.
    void UpdateAcquireDate(int grade);

    Ref<PartsTypeData> GetPartsType() const;
    int GetTypeIcon() const;

    // Performances

    /// Returns the performances by value, in place of filling a `dst` array or the shared `performance_tmp`.
    Performances GetPerformances(int level = 1, int grade = 0) const;
    int GetPerformance(int perId, int level = 1, int grade = 0) const;
    /// Sets the entries of the kinds that the model has, and leaves the others.
    void AddPerformance(int level, int grade, Performances& performance) const;
    /// Raises every kind of which more is better by a skill's `percent`.
    static void RaiseGoodPerformances(Performances& performances, int percent);
    static int GetPerformanceParam(int perId, int index) { return At(At(PERPARAMS, perId), index); }
    String GetPerformanceText(int perId) const;
    static String GetPerformanceText(int perId, int value);

    // Values

    /// `feature` is a part feature's id, or -1.
    String GetName(int grade, int feature) const;
    int GetValue([[maybe_unused]] int grade) const { return value_ == -1 ? 1 : value_; }
    int GetBaseSpeed() const;
    int GetPrice(int level, int grade) const;
    int GetWeight(int grade) const;
    int GetComposeExp(int grade) const;
    /// Both are -1 from the highest grade on.
    int GetEvolutionCost(int grade) const;
    int64_t GetEvolutionTime(int grade) const;
    int GetGear(int grade) const;
    /// -1 at the level limit of the model's type.
    int GetNextExp(int level) const;
    int GetFuelCost(int level) const;

    // The table line

    /// An "@" stands for a digit that rises with the grade.
    String name_;
    int type_ = 0;
    bool isShop_ = false;
    bool isLottery_ = false;
    /// The condition script that starts the sale; when empty, finding the model does.
    Array<Array<int>> saleTerms_;
    /// The team rank, and the level of each technology, needed to appear; -1 for none.
    int appearRank_ = -1;
    Array<int8_t> appearTechnology_;
    /// The value class, 0 to 10.
    int value_ = 0;
    int rare_ = 0;
    int rank_ = 0;
    int composeExp_ = 0;
    int image_ = 0;
    /// The picture drawn on the car, or -1.
    int carImage_ = -1;
    int imageX_ = 0;
    int imageY_ = 0;
    int shadowImage_ = 0;
    int shadowSX_ = 0;
    int shadowSY_ = 0;
    bool shadowClip_ = false;
    int iconX_ = 0;
    int iconY_ = 0;
    int iconScale_ = 0;
    /// Rows of `PERELEM_` columns.
    Array<Array<int>> performance_;
    int fuel_ = 0;
    /// In hundredths.
    int weight_ = 0;
    int cost_ = 0;
    Array<Array<int>> data_;
    String explain_;

    // Derived from the line

    int sort_ = 0;
    bool isAppearTerm_ = false;
    /// 0 for a model that no grade would change.
    int gradeMax_ = 0;
    /// The positions in `performance_` of the rows that the player is shown.
    Array<int> displayPerformances_;
    /// The research items that lift the evolution limit of this part's type, in the research table's order. No table
    /// lists them: they are found by their scripts once the tables are read.
    Vector<Ref<ItemData>> evolItems_;

    // The state of this game

    int state_ = STATE_UNFINDED;
    bool new_ = false;
    /// Only carried by the save.
    int highRecord_ = 0;
    /// Seen in the shop; not saved.
    bool read_ = false;
    bool shopSale_ = false;
    bool shopNew_ = false;
    bool acquired_ = false;
    /// When each grade was first owned; 0 for never.
    Array<int64_t> acquireDate_ = Array<int64_t>(GRADE_MAX + 1);
};

}  // namespace game
