/*
 * Works out what a car or part gains and pays when material is fed to it, and carries out the step
 * to the next grade. For composition, compatibility with the target becomes a percentage that
 * scales the experience, while a curve chosen by target and material sets the price. Most
 * functions try a pack as each kind of thing in turn and fall back to a default when none fits.
 * The evolution item lists of the models stay as they are until LinkEvolutionItems fills them from
 * the research table.
 */
#include "game/cars/composition.h"

#include <algorithm>

#include "framework/base/graph.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/script_codes.h"
#include "game/core/store.h"
#include "game/core/util.h"
#include "game/staff/group.h"
#include "game/staff/staff.h"

namespace game::app {

namespace {

/// The percentage of its levels that a thing keeps when it evolves.
constexpr int LEVELS_KEPT = 90;

int GetCompatibleRatio(int compatible) {
    if (compatible > 0) return 200;
    return compatible < 0 ? 50 : 100;
}

/// The percentage of the experience spent on a level that material hands on.
int GetRefundRatio(int level) {
    if (level <= 2) return 100;
    return level <= 4 ? 60 : 30;
}

/// What material of a body or parts model gives: its own worth at `ratio` percent, and a share of its levels.
template <class Model>
int GetMaterialExp(const Model& model, int grade, int level, int ratio) {
    // The ratio scales only the material's own worth, not the refund for its levels. Level 1
    // refunds nothing; level 5 refunds 100, 100, 60 and 60 percent of the experience for levels 1
    // to 4.
    int exp = model.GetComposeExp(grade) * ratio / 100;
    for (int passed = 1; passed < level; passed++) {
        exp += GetRefundRatio(passed) * model.GetNextExp(passed) / 100;
    }
    return exp;
}

// The product is taken in 64 bits so that it cannot overflow an int. The fraction is dropped: 113
// plus 5 percent gives 118.
int AddPercent(int value, int percent) {
    return value + static_cast<int>(int64_t{value} * percent / 100);
}

int GetBodyExp(const CarData& body, int grade, int level, int ratio) {
    return AddPercent(GetMaterialExp(body, grade, level, ratio), body.GetSkillValue(SkillScript::SyntheticBonus));
}

int GetBaseExp(const DataPack& data, int ratio) {
    if (const Ref<Parts> parts = data.Get<Parts>()) {
        return GetMaterialExp(*parts->GetData(), parts->grade_, parts->level_, ratio);
    }
    if (const Ref<Car> car = data.Get<Car>()) return GetBodyExp(*car->GetData(), car->grade_, car->level_, ratio);
    if (const Ref<CarKit> kit = data.Get<CarKit>()) return GetBodyExp(*kit->car_, kit->grade_, kit->level_, ratio);
    // A composeExperience_ of -1 marks an item that gives nothing; without the test, a ratio of
    // 200 would turn it into -2.
    const Ref<ItemData> item = data.Get<ItemData>();
    return item && item->composeExperience_ != -1 ? item->composeExperience_ * ratio / 100 : 0;
}

/// The price of a composition, which grows with the target's level and with the material's value class.
struct CostCurve {
    int square;
    int base;
    /// So many value classes add the whole price once more.
    float classes;

    // At level 1 only `base` remains of the level part. A part of value class 6 fed to a part of
    // level 11 costs ((4 * 10 + 10) * 10 + 200) * (6 / 6 + 1) = 1400 before rounding.
    float At(int level, int value) const {
        const auto gained = static_cast<float>(level - 1);
        const float byLevel = (static_cast<float>(square) * gained + 10.0f) * gained + static_cast<float>(base);
        return (static_cast<float>(value) / classes + 1.0f) * byLevel;
    }
};

constexpr CostCurve ITEM_INTO_PARTS{.square = 2, .base = 300, .classes = 6};
constexpr CostCurve PARTS_INTO_PARTS{.square = 4, .base = 200, .classes = 6};
constexpr CostCurve ITEM_INTO_CAR{.square = 3, .base = 450, .classes = 5};
constexpr CostCurve CAR_INTO_CAR{.square = 5, .base = 300, .classes = 5};

/// Only eggs cost the full price.
float GetItemCost(const CostCurve& curve, int level, const ItemData& item) {
    const float cost = curve.At(level, item.GetValue());
    return item.Check(ItemData::FLAG_EGG) ? cost : cost / 3.0f;
}

bool IsCarOrKit(const DataPack& data) {
    return data.type_ == DataPack::TYPE_CAR || data.type_ == DataPack::TYPE_CARKIT;
}

float GetRawCost(const Parts& target, const DataPack& data) {
    if (const Ref<ItemData> item = data.Get<ItemData>()) return GetItemCost(ITEM_INTO_PARTS, target.level_, *item);
    if (data.type_ == DataPack::TYPE_PARTS)
        return PARTS_INTO_PARTS.At(target.level_, data.Get<PartsData>()->GetValue(0));
    return 0.0f;
}

float GetRawCost(const Car& target, const DataPack& data) {
    if (const Ref<ItemData> item = data.Get<ItemData>()) return GetItemCost(ITEM_INTO_CAR, target.level_, *item);
    if (IsCarOrKit(data)) return CAR_INTO_CAR.At(target.level_, data.Get<CarData>()->GetValue(0));
    return 0.0f;
}

// Accepts null, so GetEvolutionable can pass it a car's parts and the result of Get<Parts>()
// untested.
bool CanEvolve(const Ref<Parts>& parts) {
    return parts && parts->grade_ < parts->GetGradeLimit() && !parts->GetEvolutionParts().IsEmpty();
}

template <class Thing>
void Evolve(Thing& thing) {
    // The grade goes up first, because the acquire date is recorded for the new grade.
    thing.grade_++;
    thing.level_ = GetEvolvedLevel(thing.level_);
    thing.GetData()->UpdateAcquireDate(thing.grade_);
}

}  // namespace

// Items carry their own figure, which may be negative. Other material yields just 1 or 0, so a
// mismatched part or car still gives its full worth. When `parts` is set, `car` is not looked at.
int GetComposeCompatible(const Ref<Car>& car, const Ref<Parts>& parts, const Ref<DataPack>& data) {
    if (!data) return 0;
    if (const Ref<ItemData> item = data->Get<ItemData>()) {
        return parts ? item->composeCompatibleParts_[parts->GetData()->type_] : item->composeCompatibleCar_;
    }
    if (parts) return data->type_ == DataPack::TYPE_PARTS && data->Get<PartsData>()->type_ == parts->GetData()->type_;
    return car && IsCarOrKit(*data) && data->Get<CarData>()->bodyStyle_ == car->GetData()->bodyStyle_;
}

// The bonuses compound, each on a truncated result, and the total is cut to a multiple of 5. With
// bonuses of 10 and 5 percent, 103 becomes 113, then 118, and 115 is returned.
int GetComposeExp(const Ref<Car>& car, const Ref<Parts>& parts, const Ref<DataPack>& data) {
    if (!data) return 0;
    int exp = GetBaseExp(*data, GetCompatibleRatio(GetComposeCompatible(car, parts, data)));
    exp = AddPercent(exp, GetSkillValue(SkillScript::SyntheticBonus));
    exp = AddPercent(exp, SaveInt(SAVEI_SPONSOR_COMPOSE));
    return exp / 5 * 5;
}

int64_t GetComposeCost(const Ref<Car>& car, const Ref<Parts>& parts, const Ref<DataPack>& data) {
    if (!data) return 0;
    float cost = 0.0f;
    if (parts) {
        cost = GetRawCost(*parts, *data);
    } else if (car) {
        cost = GetRawCost(*car, *data);
    }
    // A pack costs at least 1, even when its kind has no curve for this target and the raw cost is
    // 0.
    return std::max<int64_t>(Util::GetRoundValue(ToLong(cost)), 1);
}

void LinkEvolutionItems() {
    // An item is listed once however many of its commands match. Part types and body styles share
    // the command's second field, which is why styles are looked up with SCRIPT_BODY_STYLE added.
    const auto liftingItems = [](int subject) {
        const Vector<Ref<ItemData>> items;
        for (const Ref<ItemData>& item : App().researchItemData_) {
            if (item && std::ranges::any_of(item->execsScript_, [subject](const Array<int>& command) {
                    return command[0] == SCR_EVOLUTION && command[1] == subject;
                }))
                items.Add(item);
        }
        return items;
    };
    for (const Ref<PartsData>& model : App().partsData_) {
        if (model) model->evolItems_ = liftingItems(model->type_);
    }
    for (const Ref<CarData>& body : App().carData_) {
        if (body) body->evolItems_ = liftingItems(SCRIPT_BODY_STYLE + body->bodyStyle_);
    }
}

int GetEvolutionCost(const DataPack& data) {
    if (const Ref<Parts> parts = data.Get<Parts>()) return parts->GetEvolutionCost();
    if (const Ref<Car> car = data.Get<Car>()) return car->GetEvolutionCost();
    if (const Ref<CarKit> kit = data.Get<CarKit>()) return kit->GetEvolutionCost();
    return 0;
}

int64_t GetEvolutionTime(const DataPack& data) {
    if (const Ref<Parts> parts = data.Get<Parts>()) return parts->GetEvolutionTime();
    if (const Ref<Car> car = data.Get<Car>()) return car->GetEvolutionTime();
    if (const Ref<CarKit> kit = data.Get<CarKit>()) return kit->GetEvolutionTime();
    return 0;
}

int GetEvolutionable() {
    int count = 0;
    for (const Ref<Car>& car : GetCars()) {
        // A car in another state is passed over together with its fitted parts.
        if (car->state_ != Car::STATE_NORMAL) continue;
        if (car->grade_ < car->GetGradeLimit() && !car->GetEvolutionCars().IsEmpty()) count++;
        count += static_cast<int>(std::ranges::count_if(car->parts_, CanEvolve));
    }
    for (const Ref<DataPack>& pack : Store::GetInstance().stock_) {
        if (CanEvolve(pack->Get<Parts>())) count++;
    }
    return count;
}

bool CheckWorkEvolution(const Object& obj) {
    const auto* pack = dynamic_cast<const DataPack*>(&obj);
    // The comparison is by identity, so a pack is opened first; two packs around the same thing
    // then give the same answer.
    const Object* thing = pack ? pack->data_.Get() : &obj;
    return std::ranges::any_of(App().groups_, [thing](const Ref<Group>& crew) {
        return crew && crew->mecWork_ == Group::MECWORK_EVOLUTION && crew->mecData_ && crew->mecData_->data_ == thing;
    });
}

int GetEvolvedLevel(int level) {
    // The division truncates, so level 15 becomes 13. Level 1 would become 0 without the lower
    // bound.
    return std::max(level * LEVELS_KEPT / 100, 1);
}

void ApplyEvolution(const DataPack& data) {
    if (const Ref<Parts> parts = data.Get<Parts>()) {
        Evolve(*parts);
    } else if (const Ref<Car> car = data.Get<Car>()) {
        Evolve(*car);
        // The name is made after Evolve, since it depends on the grade just reached.
        car->name_ = Car::GetEvolutionName(*car->GetData(), car->name_, car->grade_);
    } else if (const Ref<CarKit> kit = data.Get<CarKit>()) {
        Evolve(*kit);
        kit->name_ = Car::GetEvolutionName(*kit->car_, kit->name_, kit->grade_);
        // Dropped so that a car held here from before the evolution is not used for the new grade.
        kit->displayCar_ = nullptr;
    }
}

}  // namespace game::app

namespace game::ValueRatio {

int GetRatio(Type type, int value, bool /*lottery*/) {
    constexpr int STEPS = 9;
    // Classes 1 to 10 become steps 0 to 9, running from 1000 down to 10 for items, and below from
    // 100 down to 10 for parts or 5 for cars.
    if (type == Type::Item) return Graph::Easing(1000, 10, STEPS, value - 1, 40);
    return Graph::Easing(100, type == Type::Parts ? 10 : 5, STEPS, value - 1, 0);
}

}  // namespace game::ValueRatio
