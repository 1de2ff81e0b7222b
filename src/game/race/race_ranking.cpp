// The order of the field: who leads, what a change of place brings, and the gaps that rivals keep.
#include <ranges>

#include "framework/base/graph.h"
#include "game/core/map.h"
#include "game/core/records/skill_data.h"
#include "game/core/util.h"
#include "game/race/race_car.h"
#include "game/race/race_flow.h"

namespace game::race {
namespace {

// The rank of a car that has not been placed yet; its first placing counts neither as a gain nor
// as a loss.
constexpr int UNRANKED = -1;
constexpr int NOT_FINISHED = -1;

bool IsRunningRival(const Human& car) {
    return !IsPlayers(car) && !car.goal_ && !car.destroy_;
}

// Rebuilds the order and the links to the neighbours from the ranks. The ranks must be distinct
// and cover the whole length of `rankCars_`, since every slot is read afterwards.
void LineUp(const RaceForm& form) {
    constexpr int REDRAW_ODDS = 50;
    const Array<Ref<Human>>& order = form.rankCars_;
    for (const Ref<Human>& car : App().allHumans_.List() | std::views::reverse) {
        order[car->rank_] = car;
        // Reset on each call, because `KeepGap` multiplies this value and the factors would
        // otherwise pile up.
        car->betweenRevision_ = 1;
        // A drawn distance is kept for a while and changed at rare intervals, so the gaps vary
        // without jumping from step to step.
        if (car->betweenDistance_ < 1 || Util::Random(REDRAW_ODDS) == 0) car->betweenDistance_ = 40 + Util::Random(41);
    }
    for (int place = 0; place < order.Length(); place++) {
        order[place]->frontCar_ = place > 0 ? order[place - 1] : nullptr;
        order[place]->backCar_ = place + 1 < order.Length() ? order[place + 1] : nullptr;
    }
}

/// Lets a stronger rival through, or pulls away from a weaker one; returns how hard `car` should corner for that.
int KeepGap(Human& car, Human& follower) {
    // `car` is the one in front, and the lower `dataRank_` is the stronger. The front car's
    // revision is halved and the follower's doubled, and the follower corners at the top level to
    // get past.
    if (follower.dataRank_ < car.dataRank_) {
        car.betweenRevision_ /= 2;
        follower.betweenRevision_ *= 2;
        follower.ChangeCorneringRevision(Human::CORNERINGREVISION_TOP);
        return Human::CORNERINGREVISION_NONE;
    }
    const float gap = follower.GetDistDifference(car);
    const auto half = static_cast<float>(follower.betweenDistance_ / 2);
    car.betweenRevision_ *= Graph::Easing(3.0f, 1.0f, half, gap - half, 0.0f);
    // Written as a negation so that a gap that is not a number also counts as wide enough.
    if (!(gap < static_cast<float>(follower.betweenDistance_))) return Human::CORNERINGREVISION_NONE;
    if (follower.corneringRevision_ == Human::CORNERINGREVISION_TOP) return Human::CORNERINGREVISION_LOW;
    // One level above the follower's, so pressure from behind grows along a chain of close rivals
    // up to the high level. A follower at the top level was handled just above and asks for the
    // low level instead.
    return std::min(follower.corneringRevision_ + 1, Human::CORNERINGREVISION_HIGH);
}

/// Finishers by their time, then the rest by the whole units that they have covered.
bool IsAhead(const Human* car, const Human* other) {
    const bool finished = car->goalTime_ != NOT_FINISHED;
    // A car with a goal time stands before one without. The later comparisons are thus between two
    // of the same sort, which keeps the order consistent for the search that uses it.
    if (finished != (other->goalTime_ != NOT_FINISHED)) return finished;
    if (finished) return car->goalTime_ < other->goalTime_;
    return ToLong(car->movingTotalPosition_) > ToLong(other->movingTotalPosition_);
}

/// The car's place in the map's list of racers, or -1.
int FindRacer(const Human* car) {
    const Array<Ref<Human>>& racers = RaceMap().racers_;
    for (int index = racers.Length() - 1; index >= 0; index--) {
        if (racers[index].Get() == car) return index;
    }
    return -1;
}

// `rank_` must still hold the old place here. A player's car that moves from 4 to 2 is credited
// with the cars now at places 3 and 4; one that was unranked has -1 and gets nothing.
void RewardOvertakes(const std::vector<Human*>& order) {
    for (int place = 0; place < std::ssize(order); place++) {
        Human& car = *order[place];
        if (!IsPlayers(car)) continue;
        for (int passed = place + 1; passed <= car.rank_; passed++) {
            car.AddAcquireExpValue(Human::AcquireExpType::Overtake, {FindRacer(At(order, passed))});
        }
    }
}

void TryBoost(Human& car, int skill, int wait, int& boost) {
    // The driver's skill is the chance in percent. A waiting time or a boost that is still running
    // rules out a new one.
    if (wait > 0 || boost > 0 || Util::Random(100) >= GetDriverSkill(car, skill)) return;
    boost = 1;
    AnnounceSkill(car, skill);
}

void ChangeRank(const RaceForm& form, Human& car, int place) {
    constexpr int SHOWN_STEPS = 30;
    // The new rank is stored before any of the returns below, so the field stays correctly ordered
    // even when no mark or boost follows.
    const int before = std::exchange(car.rank_, place);
    if (before == UNRANKED || before == place) return;
    if (form.showAllRankWait_ == 0) car.showRankWait_ = SHOWN_STEPS;
    if (car.CheckNitro() || car.CheckAura() || car.CheckAdrenerigicBoost()) return;
    // Places count from the front, so a larger one means that the car has fallen back.
    if (place > before) {
        TryBoost(car, SkillData::ID_ESCAPE, car.escapeWait_, car.escapeBoost_);
    } else {
        TryBoost(car, SkillData::ID_ADRENERGIC, car.adrenergicWait_, car.adrenergicBoost_);
    }
}

/// Runs a counter that rolls up a fifth of what is pending once in every `period` steps; returns that portion.
int RollCounter(int& frame, int& pending, int period) {
    constexpr int SHOWN_STEPS = 40;
    if (frame < 1) return 0;
    // With 12 pending and a period of 4, the first call pays 2 and the fifth pays 2 of the
    // remaining 10, then 1 of 8, and so on. The minimum of 1 makes sure that the rest runs out. A
    // frame of 0 means that the counter is idle.
    const int portion = frame == 1 && pending > 0 ? std::max(pending / 5, 1) : 0;
    pending -= portion;
    frame++;
    if (frame == period + 1 && pending > 0) frame = 1;
    // Once nothing is pending the frame is no longer set back to 1, so the counter stays on show
    // until here and then goes idle.
    if (frame > SHOWN_STEPS) frame = 0;
    return portion;
}

bool IsTailing(const Human& car) {
    constexpr float REACH = 80;
    constexpr float SPEED_MATCH = 5;
    return std::ranges::any_of(RaceCars(), [&car](const Ref<Human>& other) {
        // Just rivals placed ahead count, so the ranks must be up to date before this is asked.
        return !IsPlayers(*other) && other->rank_ < car.rank_ &&
               (GetPosition(*other) - GetPosition(car)).Length() <= REACH &&
               std::abs(other->rapid_ - car.rapid_) <= SPEED_MATCH;
    });
}

}  // namespace

void KeepGaps(RaceForm& form) {
    LineUp(form);
    Human* follower = nullptr;
    // Runs from the back to the front, because the level of the car ahead depends on the one
    // already set for its follower. Player cars, finishers and destroyed cars are skipped, so the
    // rivals on either side of them are paired directly.
    for (const Ref<Human>& car : form.rankCars_ | std::views::reverse) {
        if (!IsRunningRival(*car)) continue;
        const int own = car->startCornering_ ? Human::CORNERINGREVISION_TOP : Human::CORNERINGREVISION_NONE;
        car->ChangeCorneringRevision(follower ? std::max(own, KeepGap(*car, *follower)) : own);
        follower = &*car;
    }
}

void RankField(RaceForm& form) {
    constexpr int EXPERIENCE_PERIOD = 4;
    std::vector<Human*> order;
    order.reserve(RaceCars().size());
    for (const Ref<Human>& car : RaceCars()) {
        // Inserts behind cars that are level, so ties keep the order of `RaceCars` and do not swap
        // places at random.
        order.insert(std::ranges::upper_bound(order, &*car, IsAhead), &*car);
    }
    // Must come before the loop below, which overwrites the old ranks that this compares with.
    RewardOvertakes(order);
    for (int place = 0; place < std::ssize(order); place++) {
        ChangeRank(form, *order[place], place);
    }
    for (const Ref<Human>& car : form.players_) {
        const int gained = RollCounter(car->acquireExpFrame_, car->acquireExpAdd_, EXPERIENCE_PERIOD);
        car->acquireExpTotal_ += gained;
        car->acquireExp_ += gained;
    }
    if (form.state_ != RaceForm::STATE_RACE) return;
    for (const Ref<Human>& car : form.players_) {
        // Counts an unbroken run of steps: a single step without a rival to tail starts it again
        // from 0.
        car->circleTime_ = IsTailing(*car) ? car->circleTime_ + 1 : 0;
    }
}

// Works like the experience counter but pays a portion every third step; the car's total grows as
// the portions roll in, not when the points are earned.
void CountAttention(Human& car) {
    constexpr int ATTENTION_PERIOD = 3;
    car.attention_ += RollCounter(car.attentionFrame_, car.attentionAdd_, ATTENTION_PERIOD);
}

}  // namespace game::race
