// A car's making, state, progress and prices.
#include "game/core/car.h"

#include "framework/base/graph.h"
#include "game/cars/catalogue.h"
#include "game/cars/evolution_materials.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car_kit.h"
#include "game/core/human.h"
#include "game/core/parts.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/records/team_data.h"
#include "game/staff/group.h"
#include "game/staff/time_manager.h"
#include "game/subwindow/base_calls.h"

namespace game {

namespace {

// GetSalePrice applies this floor after rounding, so even a cheap wreck brings in this much.
constexpr int LOWEST_SALE_PRICE = 100;
constexpr int REPAIR_EFFECT_HEIGHT = 9;

/// The percentage of its worth that a car sells for: 60 below 4000, then 5 less for each thousand, down to 30.
int GetSaleRatio(int cost) {
    // Whole thousands count: a cost of 6500 gives 6 - 3 = 3 steps and so 45 percent, and from 9000
    // on the clamp holds the share at 30.
    return 60 - 5 * std::clamp(cost / 1000 - 3, 0, 6);
}

/// The scale of a repair's price, by the body's value class.
int GetRepairScale(int value, int edging) {
    return Graph::Easing(10, 30, 10, value, edging);
}

void ShowRepaired(const Ref<Car>& car) {
    // The search may find no vehicle for the car, in which case there is no place to show the
    // effect.
    const Ref<Human> vehicle = app::SearchCar(car);
    if (vehicle) app::AddEffectRepair(ToInt(vehicle->x_), ToInt(vehicle->y_), REPAIR_EFFECT_HEIGHT, 0, 0);
}

}  // namespace

Car::Car(int team) : team_(team) {}

Car::Car(int team, int id, int carBody, int drive) {
    Init(team, id, carBody, drive);
}

// Nothing is copied unless it is named here, so a new field needs its own line. id_, state_ and
// restrictEntry_ are not taken over from the source.
Car::Car(const Car& car) : Object() {
    name_ = car.name_;
    base_ = car.base_;
    drive_ = car.drive_;
    color_ = car.color_;
    team_ = car.team_;
    analyzeData_ = car.analyzeData_;
    durability_ = car.durability_;
    repair_ = car.repair_;
    tire_ = car.tire_;
    grade_ = car.grade_;
    level_ = car.level_;
    isLots_ = car.isLots_;
    devKit_ = car.devKit_;
    lock_ = car.lock_;
    // An Array is a shared handle. Without Clone, a change to the copy's specs, bonuses or part
    // slots would also change the source car.
    speck_ = car.speck_.Clone();
    driveBonus_ = car.driveBonus_.Clone();
    parts_ = car.parts_.Clone();
}

// carBody must be a valid index into the body table, as it is used unchecked, while drive may be
// -1 for none. state_ is not touched here.
void Car::Init(int team, int id, int carBody, int drive) {
    const Ref<CarData> body = App().carData_[carBody];
    team_ = team;
    id_ = id;
    name_ = body->name_;
    base_ = carBody;
    drive_ = drive;
    speck_ = Array<int>(CarData::SPECK_END);
    driveBonus_ = Array<int>(CarData::SPECK_END);
    parts_ = Array<Ref<Parts>>(PARTS_DATA_MAX);
    analyzeData_ = 0;
    durability_ = 0;
    repair_ = 0;
    grade_ = 0;
    isLots_ = false;
    devKit_ = nullptr;
    lock_ = false;
    // -1 means that no tire is set on the car itself, so GetTire looks further among the parts.
    tire_ = -1;
    level_ = 1;
    restrictEntry_ = nullptr;
    // Team -1 has no row in the team table, so it must be ruled out before the lookup. Without a
    // team or a paintable body, color_ keeps the value it had.
    if (team != -1 && body->Check(CarData::FLAG_PAINT)) color_ = App().teamData_[team]->color_;
}

Ref<CarData> Car::GetData() const {
    return App().carData_[base_];
}

Ref<DriveData> Car::GetDrive() const {
    return drive_ == -1 ? nullptr : App().driveData_[drive_];
}

Ref<BodyStyleData> Car::GetBodyStyle() const {
    return GetData()->GetBodyStyle();
}

int Car::GetRank() const {
    return GetData()->GetRank();
}

int Car::GetRare() const {
    return GetData()->rare_;
}

int Car::GetValue() const {
    return GetData()->GetValue(grade_);
}

Ref<SkillData> Car::GetFeature() const {
    return GetData()->GetFeature();
}

Ref<Seb> Car::GetSeb() const {
    return GetData()->GetSeb();
}

Ref<Image> Car::GetImage() const {
    return GetData()->GetImage(color_, grade_, state_ == STATE_DESTROY);
}

String Car::GetImageFile() const {
    // Asks for the undamaged picture even when the car is destroyed, unlike GetImage.
    return GetData()->GetImageFile(color_, grade_, false);
}

int Car::GetLevelMax() const {
    // The limit lives in the body style's record, so cars of one style share it, and a change
    // there at once moves the level at which GetNextExp ends.
    return GetBodyStyle()->levelLimit_;
}

int Car::GetGradeLimit() const {
    return GetBodyStyle()->gradeLimit_;
}

int Car::GetEvolutionCost() const {
    return GetData()->GetEvolutionCost(grade_);
}

int64_t Car::GetEvolutionTime() const {
    return GetData()->GetEvolutionTime(grade_);
}

int Car::GetComposeExp(int /*grade*/) const {
    // The argument is ignored: the car's own grade decides.
    return GetData()->GetComposeExp(grade_);
}

int Car::GetSkillValue(SkillScript script) const {
    return GetData()->GetSkillValue(script);
}

int Car::GetSkillValue(const PartsData& parts) const {
    return GetSkillValue(At(PartsTypeData::PARTS_SCRIPT, parts.type_));
}

int64_t Car::GetAnalysisProgressMax() const {
    // Takes the value at grade 0, so the car's own grade has no part in how long an analysis
    // lasts.
    return TimeManager::GetTime(TimeManager::Type::Analysis, GetData()->GetValue(0));
}

bool Car::CanEntry(const Ref<EntryData>& entry) {
    if (IsDevelop() || state_ == STATE_DESTROY) return false;
    // A null entry asks just whether the car could race at all, without any race's conditions.
    return !entry || entry->CheckQualification(*this);
}

bool Car::IsFameEntry() const {
    if (SaveInt(SAVEI_ENTRY_GRANDPRIX) != EntryData::ID_FAME_GP) return false;
    // Compares identity, so a copy of the entered car does not count as entered.
    return App().entryData_[EntryData::ID_FAME_GP]->fameCar_ == this;
}

int Car::GetGroup() const {
    const Array<Ref<Group>>& groups = App().groups_;
    for (int index = 0; index < groups.Length(); index++) {
        if (groups[index] && groups[index]->car_ == this) return index;
    }
    return -1;
}

// The first source that is set wins: the body's own tire, then the one set on the car, then the
// first fitted tire part that has a picture. -1 means unset at each of these stages, and 0 is the
// fallback.
int Car::GetTire() const {
    const int bodyTire = GetData()->tire_;
    if (bodyTire != -1) return bodyTire;
    if (tire_ != -1) return tire_;
    for (const Ref<Parts>& parts : parts_) {
        if (!parts) continue;
        const Ref<PartsData> model = parts->GetData();
        if (model->type_ == PartsTypeData::ID_TIRE && model->carImage_ != -1) return model->carImage_;
    }
    return 0;
}

void Car::Repair(float repair, bool effect) {
    const int full = GetDurabilityMax();
    // Returns before anything is added, so a whole car stores up no repair for later damage.
    if (durability_ >= full) return;
    repair_ += repair;
    // Repair may come in fractions, and repair_ carries the rest between calls: three calls of 0.4
    // make 1.2, which mends one point and leaves 0.2.
    const int points = ToInt(repair_);
    if (points < 1) return;

    // The test is strict, so a repair that exactly reaches the maximum takes the path below, which
    // drops the remainder and can show the effect.
    if (points < full - durability_) {
        durability_ += points;
        repair_ -= static_cast<float>(points);
        return;
    }
    durability_ = full;
    repair_ = 0;
    if (effect) ShowRepaired(Self(this));
}

void Car::LevelUp() {
    // The maximum is read on both sides of the level change, and the car gains the difference. Its
    // damage in points thus stays the same: 80 of 100 becomes 90 of 110.
    const int before = GetDurabilityMax();
    level_++;
    const int after = GetDurabilityMax();
    durability_ = std::min(durability_ + after - before, after);
    app::UpdateLevelHigh();
}

void Car::GradeUp() {
    const int before = GetDurabilityMax();
    grade_++;
    const int after = GetDurabilityMax();
    // A destroyed car gets no durability from a new grade, and a maximum that does not grow leaves
    // the current points alone.
    if (state_ != STATE_DESTROY && after > before) durability_ = std::min(durability_ + after - before, after);
}

int Car::GetNextExp() const {
    return GetNextExp(level_);
}

int Car::GetNextExp(int level) const {
    // -1 tells the caller that no further level can be reached. The body's own formula knows
    // nothing of the limit.
    return level >= GetLevelMax() ? -1 : GetData()->GetNextExp(level);
}

std::array<int, 2> Car::GetLevelUpInfo(int exp) const {
    return catalogue::GetLevelUpInfo(*this, exp);
}

int64_t Car::GetPrice() const {
    return catalogue::GetDiscountedPrice(GetSpeck(CarData::SPECK_COST, true, true));
}

int Car::GetSalePrice() const {
    if (IsDevelop()) return 0;
    const int cost = GetSpeck(CarData::SPECK_COST, true, true);
    // A wreck sells for a third of the usual price: at a cost of 6500 and a share of 45 percent,
    // 975 instead of 2925, before both are cut to tens.
    const int divisor = state_ == STATE_DESTROY ? 300 : 100;
    // Mend: the product is taken in 64 bits, as a cost past 35 million times the share overflows an int.
    const int price = static_cast<int>(int64_t{cost} * GetSaleRatio(cost) / divisor);
    return std::max(price / 10 * 10, LOWEST_SALE_PRICE);
}

int Car::GetRepairPoint() const {
    // -1 means that points cannot mend the car. Destroyed cars are priced by GetRepairCoin, which
    // in turn gives -1 for all others.
    if (state_ == STATE_DESTROY) return -1;
    const int full = GetDurabilityMax();
    const int missing = full - durability_;
    if (missing < 1) return 0;
    const int percent = Div(missing * 100, full);
    const auto scale = static_cast<float>(GetRepairScale(GetValue(), 0));
    // This is the price of mending from nothing. With a scale of 10 it is 11 at level 1, and each
    // further level adds 0.5 before the cut to a whole number.
    const int fullRepair = ToInt((scale / 25.0f + 0.1f) * static_cast<float>(level_ - 1) + scale) + 1;
    // Charges the missing share of the full price: half the damage of an 11 point repair costs 5.
    // The lower bound keeps a scratch from being mended for nothing.
    return std::max(fullRepair * percent / 100, 1);
}

int Car::GetRepairCoin() const {
    return state_ == STATE_DESTROY ? GetRepairScale(GetData()->GetValue(0), 20) : -1;
}

int Car::GetResearchFromAnalyze(const Ref<Group>& group) const {
    const int gathered = GetData()->GetResearchFromAnalyze(analyzeData_);
    if (!group) return gathered;
    int insight = group->GetAnalysys(-1) / 5;
    // The knees rise, and each halves what still lies above it. With 100 gathered, an insight of
    // 400 falls to 225, then to 162, and stays below the last knee, so the result is 262. With
    // nothing gathered, the group adds nothing.
    for (const int knee : {gathered / 2, gathered, gathered * 2}) {
        if (insight > knee) insight = knee + (insight - knee) / 2;
    }
    return gathered + std::min(insight, gathered * 2);
}

int Car::GetAnalyzeValue() const {
    return std::clamp(GetResearchFromAnalyze(nullptr) * 100 / GetData()->GetAnalyzeResearchDataMax(), 1, 100);
}

bool Car::CheckEvolutionCar(const Car& car) const {
    // A car cannot be its own material, and one that is locked, not in the normal state or entered
    // in the fame race must not be used up.
    if (&car == this || car.state_ != STATE_NORMAL || car.lock_ || car.IsFameEntry()) return false;
    return car.base_ == base_ && car.grade_ == grade_;
}

// A kit has no race or state to test, but its car_ must be set. That body's id is compared with
// base_, the index of this car's body.
bool Car::CheckEvolutionCar(const CarKit& car) const {
    return car.car_->id_ == base_ && car.grade_ == grade_ && !car.lock_;
}

Vector<Ref<DataPack>> Car::GetEvolutionCars() const {
    return ListEvolutionCars(*this);
}

}  // namespace game
