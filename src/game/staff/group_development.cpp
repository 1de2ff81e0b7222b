// How well a crew can build a car, and the specs that a development will reach.
#include "framework/base/graph.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/records/character.h"
#include "game/core/util.h"
#include "game/staff/development_schedule.h"
#include "game/staff/group.h"
#include "game/staff/soften.h"

namespace game {

namespace {

/// The ticks between two tasks, by `DEVRANK_`.
constexpr std::array TASK_INTERVAL{50, 50, 30, 30, 20};

/// By how much each spec of the team's very first car misses its design, whoever builds it.
constexpr int FIRST_CAR_SHORTFALL = 3;

/// The percentages of the design between which the specs will fall.
struct Spread {
    int low;
    int high;
};

/// The level of the aura that the driver is spending on the development, or -1.
int GetDevelopAura(const Group& crew) {
    const Ref<Character> driver = crew.GetDriver();
    return driver && driver->useAuraType_ == Character::USEAURA_DEVELOP ? driver->useAuraLevel_ : -1;
}

/// In percent: 100 for a crew that is just up to a body of this tier.
int GetMastery(int power, int tier) {
    const auto& base = At(Group::DEVBASE, tier);
    const int par = base[Group::DEVBASE_VALUE];
    const int min = base[Group::DEVBASE_MIN];
    const int max = base[Group::DEVBASE_MAX];
    const int mastery = power < par ? (power - min) * 100 / (par - min) : (power - par) * 100 / (max - par) + 100;
    const int ceiling = Graph::Easing(150, 250, 5, tier, 0);
    return std::min(Soften(mastery, Soften(ceiling, 100)), ceiling);
}

int GetMasteryRank(int mastery) {
    int rank = Group::DEVRANK_VERY_EASY;
    while (rank > Group::DEVRANK_VERY_HARD && mastery < At(Group::DEVRANK_VALUES, rank)) {
        rank--;
    }
    return rank;
}

/// A crew that is out of its depth is less predictable.
Spread GetSpread(int mastery) {
    const int ratio = mastery > 100 ? (mastery - 100) / 5 + 100 : mastery;
    const int low = std::max(ratio - 10, 0);
    return {low, low + 10 >= 100 ? low + 10 : std::min(low + 30, 100)};
}

/// A body that has been built before holds fewer bad surprises.
int GetPractisedLow(const Spread& spread, int builds) {
    if (builds < 2) return spread.low;
    return spread.low + (spread.high - spread.low) / (builds >= 4 ? 4 : 5);
}

SkillScript GetDevelopScript(int speck) {
    switch (speck) {
        case CarData::SPECK_SPEED:
            return SkillScript::DevSpeed;
        case CarData::SPECK_ACCEL:
            return SkillScript::DevAccel;
        case CarData::SPECK_CURVE:
            return SkillScript::DevCurve;
        default:
            return SkillScript::None;
    }
}

int SumDevelopSkills(const Group& crew, int speck) {
    int sum = 0;
    for (const Ref<Character>& member : crew.GetMembers()) {
        sum += member->GetSkillValue(GetDevelopScript(speck), false);
    }
    return sum;
}

/// The gains include what level, grade and tuning will add, so that the player sees the final figures grow. That
/// share is noted in the car, which gives it back when it is finished.
std::vector<DevelopTarget> DrawTargets(const Group& crew, const Ref<CarKit>& kit, const Spread& spread) {
    Car& car = *crew.car_;
    const Ref<CarData> body = car.GetData();
    const Ref<Car> sample = app::MakeSampleCar(body, kit, car.GetDrive());
    car.devExSpeck_ = Array<int>(CarData::SPECK_END);

    std::vector<DevelopTarget> targets;
    for (int speck = 0; speck < CarData::SPECK_END; speck++) {
        if (!CarData::HasSpeckFlag(speck, CarData::SPECKFLAG_RANDOM)) continue;
        const int design = body->GetSpeck(speck, car.GetDrive(), false, true);
        const int low = design * spread.low / 100;
        const int high = design * spread.high / 100;
        const int drawn = low + Util::Random(high - low + 1);
        const int reached = SaveInt(SAVEI_DEVCAR_COUNT) == 0 ? design - FIRST_CAR_SHORTFALL : drawn;

        car.devExSpeck_[speck] = sample->GetSpeck(speck, false, false) - design;
        targets.push_back({speck, reached + car.devExSpeck_[speck] + SumDevelopSkills(crew, speck), design});
    }
    return targets;
}

}  // namespace

std::array<int, 3> Group::GetDevelopRatio(int developRank, bool /*practice*/, const Ref<CarKit>& kit) const {
    const int mastery = GetMastery(GetDevelopmentPower(kit ? kit->GetData() : nullptr, -1), developRank / 2);
    auto [low, high] = GetSpread(mastery);
    int rank = GetMasteryRank(mastery);
    if (kit && kit->isLots_) {
        // A lottery prize is never spoiled.
        low = std::max(low, 100);
        high = std::max(high, 100);
        rank = std::max(rank, DEVRANK_NORMAL);
    }
    const int aura = GetDevelopAura(*this);
    const int lift = aura == -1 ? 0 : At(Character::AURAPARAM, aura)[Character::AURAP_DEVELOP] - 100;
    return {low + lift, high + lift, rank};
}

int Group::GetDevelopRank(int developRank, bool practice, const Ref<CarKit>& kit) const {
    return GetDevelopRatio(developRank, practice, kit).back();
}

String Group::GetDevelopComment(int developRank, bool practice, const Ref<CarKit>& kit) const {
    return At(DEVELOP_COMMENT, GetDevelopRank(developRank, practice, kit));
}

void Group::CreateCarDevelopTask(const Ref<CarKit>& kit) {
    developTask_ = {};
    if (!car_ || GetMemberNum() == 0) return;
    const Ref<CarData> body = car_->GetData();
    const auto [low, high, rank] = GetDevelopRatio(body->rank_, true, kit);
    const Spread spread{GetPractisedLow({low, high}, body->devcnt_), high};
    const DevelopPace pace{.length = mecMaxTime_,
                           .elapsed = mecTime_,
                           .interval = At(TASK_INTERVAL, rank),
                           .inspired = GetDevelopAura(*this) != -1};
    developTask_ = ScheduleDevelopment(DrawTargets(*this, kit, spread), pace);
}

}  // namespace game
