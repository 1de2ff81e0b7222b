/*
 * Holds the state of one car part and works out its figures. A part stores only its model's id and
 * what sets it apart, such as level, grade and feature; the getters look the model's record up on
 * each call and pass these values to it. The part has no link to the car that carries it, so
 * raising a level or grade searches the garage for that car to adjust its durability. A part is
 * written in two forms, one for saves and a shorter one for uploads, and each reader must take the
 * fields in its writer's order.
 */
#include "game/core/parts.h"

#include "framework/io/stream_util.h"
#include "game/cars/catalogue.h"
#include "game/cars/composition.h"
#include "game/cars/garage.h"
#include "game/cars/upload_checks.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/game_flags.h"
#include "game/core/records/parts_feature_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/records/team_data.h"
#include "game/core/store.h"
#include "game/core/stored_ids.h"
#include "game/core/util.h"
#include "game/staff/staff.h"

namespace game {

using namespace StreamUtil;

namespace {

// The first save formats that hold all bonus values, and the lock
constexpr int ALL_BONUSES_VERSION = 9;
constexpr int LOCK_VERSION = 10;
// Saves older than format 9 hold this many bonus values, and reading one leaves the later entries
// of the array as they were.
constexpr int OLD_BONUS_COUNT = 24;

/// One part in so many gets a feature.
constexpr int FEATURE_ODDS = 10;
constexpr int64_t LOWEST_PURCHASE_PRICE = 50;

bool Has(int perId, int param) {
    return PartsData::GetPerformanceParam(perId, param) == 1;
}

/// Raises one of the part's counters, and its car's durability by as much as the car's maximum gains.
void Improve(const Parts& parts, int& counter) {
    const Ref<Car> car = parts.GetEquipCar();
    // Without a car, or with a destroyed one, only the counter moves; a destroyed car gets no
    // durability back.
    if (!car || car->state_ == Car::STATE_DESTROY) {
        counter++;
        return;
    }
    // `counter` is a field of `parts` itself, so the maximum must be taken once before and once
    // after it is raised. A car at 70 of 100 whose maximum becomes 110 ends at 80.
    const int before = car->GetDurabilityMax();
    counter++;
    const int after = car->GetDurabilityMax();
    if (after > before) car->durability_ = std::min(car->durability_ + after - before, after);
}

}  // namespace

Parts::Parts(const Ref<TeamData>& team) : team_(team) {}

Parts::Parts(const Ref<PartsData>& model, const Ref<TeamData>& team) : team_(team) {
    Init(*model);
}

// `read_`, `new_` and `lock_` are not copied, so a copy of a locked part does not inherit the
// lock.
Parts::Parts(const Parts& parts)
    : Object(),
      modelId_(parts.modelId_),
      grade_(parts.grade_),
      bonusSpeck_(parts.bonusSpeck_),
      level_(parts.level_),
      exp_(parts.exp_),
      feature_(parts.feature_),
      team_(parts.team_) {}

// Makes the part a fresh one of this model, at level 1 and grade 0, with -1 for no feature.
// `team_` and `lock_` keep their values.
Parts& Parts::Init(const PartsData& model) {
    modelId_ = model.id_;
    grade_ = 0;
    level_ = 1;
    exp_ = 0;
    feature_ = -1;
    read_ = false;
    new_ = false;
    bonusSpeck_.fill(0);
    return *this;
}

// `modelId_` must name a record, as nearly every getter here goes through this lookup.
Ref<PartsData> Parts::GetData() const {
    return App().partsData_[modelId_];
}

Ref<PartsTypeData> Parts::GetPartsType() const {
    return GetData()->GetPartsType();
}

bool Parts::Check(int bit) const {
    return GetData()->Check(bit);
}

int Parts::GetImage() const {
    return GetData()->image_;
}

String Parts::GetExplain() const {
    return GetData()->explain_;
}

int Parts::GetRank() const {
    return GetData()->rank_;
}

int Parts::GetRare() const {
    return GetData()->rare_;
}

String Parts::GetName() const {
    return GetData()->GetName(grade_, feature_);
}

String Parts::GetLockName() const {
    return Concat(lock_ ? "<pic=key>" : "", GetName());
}

int Parts::GetWeight() const {
    return GetData()->GetWeight(grade_);
}

int Parts::GetGear() const {
    return GetData()->GetGear(grade_);
}

// A level of -1 stands for the part's own.
int Parts::GetFuelCost(int level) const {
    return GetData()->GetFuelCost(level == -1 ? level_ : level);
}

int64_t Parts::GetBasePrice() const {
    return GetData()->GetPrice(level_, grade_);
}

int64_t Parts::GetPrice() const {
    return catalogue::GetDiscountedPrice(GetBasePrice());
}

int64_t Parts::GetPurchasePrice() const {
    const int64_t base = GetBasePrice();
    // About a fifth of the base price in steps of 10, as the division comes first: 1234 gives 240.
    // The result is at least 50, but not above the base: 100 gives 50, and 30 gives 30.
    return std::min(std::max(base / 50 * 10, LOWEST_PURCHASE_PRICE), base);
}

int Parts::GetTeamSkillBonus() const {
    const Ref<TeamData> team = team_;
    // The skill bonus goes to parts with no team or with team 0. Parts of other teams get none.
    return !team || team->id_ == 0 ? app::GetSkillValue(*GetData()) : 0;
}

int Parts::GetPerformance(int perId) const {
    // Values marked as fixed come straight from the model, without the team's skill bonus that the
    // other path adds.
    if (Has(perId, PartsData::PERPARAM_FIX)) return GetData()->GetPerformance(perId, level_, grade_);
    return GetPerformance(perId, level_, grade_);
}

int Parts::GetPerformance(int perId, int level, int grade) const {
    return At(GetPerformances(level, grade), perId);
}

Parts::Performances Parts::GetPerformances() const {
    return GetPerformances(level_, grade_);
}

Parts::Performances Parts::GetPerformances(int level, int grade) const {
    Performances performances = GetData()->GetPerformances(level, grade);
    PartsData::RaiseGoodPerformances(performances, GetTeamSkillBonus());
    return performances;
}

String Parts::GetPerformanceText(int perId) const {
    return GetPerformanceText(perId, GetPerformance(perId));
}

String Parts::GetPerformanceText(int perId, int value) {
    return PartsData::GetPerformanceText(perId, value);
}

bool Parts::HasLevel() const {
    return GetData()->type_ != PartsTypeData::ID_OPTION;
}

int Parts::GetLevelMax() const {
    return GetPartsType()->levelLimit_;
}

int Parts::GetGradeLimit() const {
    // The type's own limit counts only up to GRADE_MAX, the bound that `DeserializeUpload` also
    // checks.
    return std::min(GetPartsType()->gradeLimit_, PartsData::GRADE_MAX);
}

int Parts::GetNextExp() const {
    return GetNextExp(level_);
}

int Parts::GetNextExp(int level) const {
    return GetData()->GetNextExp(level);
}

std::array<int, 2> Parts::GetLevelUpInfo(int exp) const {
    return catalogue::GetLevelUpInfo(*this, exp);
}

void Parts::LevelUp() {
    Improve(*this, level_);
    // Comes after the raise, so that it sees the new level.
    app::UpdateLevelHigh();
}

void Parts::GradeUp() {
    Improve(*this, grade_);
}

void Parts::SetRandomFeature() {
    // Drops the old feature first, so a part that misses the one chance in ten ends with none,
    // even if it had one before.
    feature_ = -1;
    if (Util::Random(FEATURE_ODDS) != 0) return;
    const auto weight = [](const Ref<PartsFeatureData>& feature) { return feature->ratio_; };
    // Draws among all features, each weighted by its `ratio_`.
    feature_ = Util::RandomChoice(App().partsFeatureData_, weight);
}

bool Parts::IsCompose() const {
    return GetPartsType()->Check(PartsTypeData::FLAG_COMPOSE) && app::Check(app::FLAG_PARTS_COMPOSE);
}

int Parts::GetComposeExp() const {
    return GetData()->GetComposeExp(grade_);
}

int Parts::GetEvolutionCost() const {
    return GetData()->GetEvolutionCost(grade_);
}

int64_t Parts::GetEvolutionTime() const {
    return GetData()->GetEvolutionTime(grade_);
}

// Looks through the garage for the car with this very part in a slot, and gives null for a part
// that is not fitted.
Ref<Car> Parts::GetEquipCar() const {
    for (const Ref<Car>& car : App().garage_) {
        if (car && car->FindSlot(*this) != -1) return car;
    }
    return nullptr;
}

bool Parts::CheckEvolutionParts(const Parts& parts) const {
    // A part is no material for itself, which the comparison of addresses rules out. Model and
    // grade must match, while the level may differ.
    if (&parts == this || parts.modelId_ != modelId_ || parts.grade_ != grade_) return false;
    // Locked parts, and those already taken up by evolution work, are kept out.
    return !parts.lock_ && !app::CheckWorkEvolution(parts);
}

// Collects the materials from the stock first, then from the cars.
Vector<Ref<DataPack>> Parts::GetEvolutionParts() const {
    const Vector<Ref<DataPack>> materials;
    for (const Ref<DataPack>& pack : Store::GetInstance().stock_) {
        const Ref<Parts> parts = pack->Get<Parts>();
        // The stock also holds things other than parts, for which `Get` gives null.
        if (parts && CheckEvolutionParts(*parts)) materials.Add(pack);
    }
    for (const Ref<Car>& car : app::GetCars()) {
        for (const Ref<Parts>& parts : car->parts_) {
            // A fitted part has no pack in the stock, so one is made for it here, whereas the
            // entries above are the stock's own packs.
            if (parts && CheckEvolutionParts(*parts)) materials.Add(Make<DataPack>(parts));
        }
    }
    return materials;
}

// `Deserialize` reads these fields in the same order, with the lock ahead of the bonus values. A
// field added here needs a new format number there.
void Parts::Serialize(OutputStream& os) const {
    WriteInt(os, modelId_);
    WriteByte(os, grade_);
    WriteInt(os, level_);
    WriteInt(os, exp_);
    WriteBoolean(os, read_);
    WriteBoolean(os, new_);
    WriteInt(os, feature_);
    WriteBoolean(os, lock_);
    for (const int bonus : bonusSpeck_) {
        WriteInt(os, bonus);
    }
}

void Parts::Deserialize(InputStream& stream) {
    const int version = catalogue::GetSaveVersion();
    // A model or a feature that names nothing makes the record a damaged file, refused before a part points nowhere.
    modelId_ = CheckStoredId("parts model", ReadInt(stream), App().partsData_);
    grade_ = ReadByte(stream);
    level_ = ReadInt(stream);
    exp_ = ReadInt(stream);
    read_ = ReadBoolean(stream);
    new_ = ReadBoolean(stream);
    feature_ = CheckOptionalStoredId("parts feature", ReadInt(stream), App().partsFeatureData_);
    // Older formats have no lock byte, and reading one would shift every value after it.
    if (version >= LOCK_VERSION) lock_ = ReadBoolean(stream);
    // Format 9 has all bonus values but no lock yet, so the two versions are tested apart.
    const int bonuses = version >= ALL_BONUSES_VERSION ? PartsData::PERID_END : OLD_BONUS_COUNT;
    for (int perId = 0; perId < bonuses; perId++) {
        bonusSpeck_[perId] = ReadInt(stream);
    }
}

// Leaves out the experience and the read, new and lock marks, and squeezes the level into one
// byte.
void Parts::SerializeUpload(OutputStream& os) const {
    WriteInt(os, modelId_);
    WriteByte(os, grade_);
    WriteByte(os, level_);
    WriteByte(os, feature_);
    for (const int bonus : bonusSpeck_) {
        WriteInt(os, bonus);
    }
}

void Parts::DeserializeUpload(InputStream& stream) {
    const int modelId = upload::CheckId("parts model", ReadInt(stream), App().partsData_);
    // Must come before the other fields are read, since it resets them. It also gives those that
    // an upload does not carry, such as the experience, their starting values.
    Init(*App().partsData_[modelId]);
    grade_ = upload::CheckRange("parts grade", ReadByte(stream), 0, PartsData::GRADE_MAX);
    // Written as a signed byte, a level above 127 would come back negative; levels go up to 200, so the byte is read
    // unsigned.
    level_ = ReadUnsignedByte(stream);
    // Read as a signed byte, so that the -1 of a part without a feature comes back as -1.
    feature_ = upload::CheckOptionalId("parts feature", ReadByte(stream), App().partsFeatureData_);
    for (int& bonus : bonusSpeck_) {
        bonus = ReadInt(stream);
    }
}

}  // namespace game
