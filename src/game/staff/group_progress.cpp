// How far a crew's work has come: speeds, the time that is left, and the texts that tell of it.
#include <cmath>

#include "game/cars/composition.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/records/item_data.h"
#include "game/screen/form_text.h"
#include "game/staff/group.h"
#include "game/staff/time_manager.h"

namespace game {

namespace {

/// One unit of progress for each millisecond. Timed work goes at this pace in every crew.
constexpr int FULL_SPEED = 1000;

// The frames of the label over a crew's room.
constexpr int LABEL_NONE = -1;
constexpr int LABEL_DEVELOP = 0;
constexpr int LABEL_REPAIR = 1;
constexpr int LABEL_TUNE = 2;
constexpr int LABEL_RESEARCH = 3;
constexpr int LABEL_ANALYSIS = 4;
constexpr int LABEL_EVOLUTION = 5;

float ToProgress(int64_t ms, int speed) {
    return static_cast<float>(ms * speed / FULL_SPEED);
}

// The inverse of ToProgress. The progress becomes a 64-bit count before it is multiplied by 1000,
// since one hour, 3,600,000 units, would already overflow an int there.
int64_t ToTime(float progress, int speed) {
    return Div(ToLong(progress) * FULL_SPEED, speed);
}

/// The progress at which timed work ends.
float GetEndPoint(const Group& crew) {
    // Evolution has no case of its own but takes the default, which dereferences mecData_. Both
    // callers therefore ask CanMecWorkSkip before they come here.
    switch (crew.mecWork_) {
        case Group::MECWORK_RESEARCH:
            return static_cast<float>(App().itemData_[crew.mecResearchItem_]->GetResearchProgressMax());
        case Group::MECWORK_TUNECAR:
            return static_cast<float>(App().carData_[crew.mecCar_]->GetTuneProgressMax(crew.mecCarTune_));
        case Group::MECWORK_ANALYSIS:
            return static_cast<float>(crew.car_->GetAnalysisProgressMax());
        default:
            return static_cast<float>(app::GetEvolutionTime(*crew.mecData_));
    }
}

int GetPercentDone(const Group& crew) {
    // The 0.01 lifts a quotient that float rounding left just under a whole percent: 56.999996
    // would otherwise show as 56.
    if (crew.CanMecWorkSkip()) return ToInt(crew.mecProgress_ * 100.0f / GetEndPoint(crew) + 0.01f);
    // A repair shows the car's condition, not the work done: a car brought in at 60 of 80 shows 75
    // from the start.
    if (crew.mecWork_ == Group::MECWORK_REPAIR) return Div(crew.car_->durability_ * 100, crew.car_->GetDurabilityMax());
    // The works that are left count in ticks: 150 of 600 gives 25.
    return Div(crew.mecTime_ * 100, crew.mecMaxTime_);
}

}  // namespace

// The four speeds below come from here, and GetMecWorkRemainTime calls it directly for timed work
// of any kind. If one kind got a speed of its own, that method would have to use it too, or the
// time left would no longer match the progress made.
int Group::CalcWorkSpeedTime() const {
    return FULL_SPEED;
}

int Group::GetResearchSpeed() const {
    return CalcWorkSpeedTime();
}

int Group::GetTuneSpeed() const {
    return CalcWorkSpeedTime();
}

int Group::GetAnalysisSpeed() const {
    return CalcWorkSpeedTime();
}

int Group::GetEvolutionSpeed() const {
    return CalcWorkSpeedTime();
}

// The item does not change the pace: at full speed 90,000 ms make 90,000 units for any item. How
// long the research takes depends on the goal that GetEndPoint reads from the item.
float Group::GetResearchProgress(const ItemData& /*item*/, int64_t ms) const {
    return ToProgress(ms, GetResearchSpeed());
}

float Group::GetTuneProgress(const CarData& /*carData*/, int /*tune*/, int64_t ms) const {
    return ToProgress(ms, GetTuneSpeed());
}

float Group::GetAnalysisProgress(const Car& /*car*/, int64_t ms) const {
    return ToProgress(ms, GetAnalysisSpeed());
}

float Group::GetEvolutionProgress(const DataPack& /*data*/, int64_t ms) const {
    return ToProgress(ms, GetEvolutionSpeed());
}

int64_t Group::GetResearchTime(const ItemData& /*item*/, float progress) const {
    return ToTime(progress, GetResearchSpeed());
}

int64_t Group::GetTuneTime(const CarData& /*carData*/, int /*tune*/, float progress) const {
    return ToTime(progress, GetTuneSpeed());
}

int64_t Group::GetAnalysisTime(const Car& /*car*/, float progress) const {
    return ToTime(progress, GetAnalysisSpeed());
}

int64_t Group::GetEvolutionTime(const DataPack& /*data*/, float progress) const {
    return ToTime(progress, GetEvolutionSpeed());
}

int64_t Group::GetMecWorkRemainTime() const {
    if (GetMemberNum() == 0) return 0;
    if (mecWork_ == MECWORK_REPAIR && car_) {
        // Only the missing durability counts: a car at 30 of 100 needs 70 percent of the time of a
        // full repair.
        return GetRepairTime(*car_, static_cast<float>(car_->GetDurabilityMax() - car_->durability_));
    }
    if (!CanMecWorkSkip()) return 0;
    const float rest = GetEndPoint(*this) - mecProgress_;
    // An infinite rest has no integer value, so it is caught before the conversion and counts as
    // no time left.
    return std::isinf(rest) ? 0 : ToTime(rest, CalcWorkSpeedTime());
}

int Group::GetMecWorkSkipMedal() const {
    return TimeManager::GetSkipTimeMedal(GetMecWorkRemainTime());
}

String Group::GetMecWorkText() const {
    // Name and percent go in as one string with a tab between them, in the order of the two
    // placeholders. The percent is worked out only when a case calls this, so an idle crew never
    // asks for one.
    const auto report = [this](const String& pattern, const String& name) {
        return LT(pattern, Concat(name, "\t", GetPercentDone(*this)));
    };
    // Development, repair and analysis name the crew's own car. Research and tuning hold only ids,
    // which are looked up in the game's tables.
    switch (mecWork_) {
        case MECWORK_DEVCAR:
            return report("<0>の開発 <co=1e1e1e><1>%</co> 完了", car_->GetData()->name_);
        case MECWORK_RESEARCH:
            return report("<0>の研究 <co=1e1e1e><1>%</co> 完了", App().itemData_[mecResearchItem_]->name_);
        case MECWORK_REPAIR:
            return report("<0>の修理 <co=1e1e1e><1>%</co> 達成", car_->name_);
        case MECWORK_TUNECAR:
            return report("<0>の改良 <co=1e1e1e><1>%</co> 完了", App().carData_[mecCar_]->name_);
        case MECWORK_TUNEPARTS:
            return report("<0>の改良 <co=1e1e1e><1>%</co> 完了", App().partsData_[mecParts_]->name_);
        case MECWORK_ANALYSIS:
            return report("<0>の解析 <co=1e1e1e><1>%</co> 完了", car_->name_);
        case MECWORK_EVOLUTION:
            return report("<0>の進化 <co=1e1e1e><1>%</co> 達成", mecData_->GetName());
        default:
            return GetMemberNum() > 0 ? LT("修理優先で待機しています") : nullptr;
    }
}

int Group::GetWorkStrFrame() const {
    switch (mecWork_) {
        case MECWORK_DEVCAR:
            return LABEL_DEVELOP;
        case MECWORK_RESEARCH:
            return LABEL_RESEARCH;
        case MECWORK_REPAIR:
            // A repair that the crew chose by itself gets no label; only the one that the player
            // ordered does. The test of car_ comes first because two null references would also
            // compare equal.
            return car_ && car_ == repair_ ? LABEL_REPAIR : LABEL_NONE;
        case MECWORK_TUNECAR:
        case MECWORK_TUNEPARTS:
            return LABEL_TUNE;
        case MECWORK_ANALYSIS:
            return LABEL_ANALYSIS;
        case MECWORK_EVOLUTION:
            return LABEL_EVOLUTION;
        default:
            return LABEL_NONE;
    }
}

}  // namespace game
