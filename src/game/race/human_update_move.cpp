// The end of an actor's step: which way it faces, the walk of those on the base, and the smoke of a worn car.
#include <cmath>

#include "framework/base/fast_math.h"
#include "framework/base/graph.h"
#include "framework/base/quorvel_math.h"
#include "game/base/course.h"
#include "game/base/particles.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/records/team_data.h"
#include "game/core/util.h"
#include "game/core/util_geometry.h"

namespace game {

namespace {

/// A car is drawn in eight directions, each of which covers a sector of headings.
constexpr int DIRECTIONS = 8;
constexpr int SECTOR = 360 / DIRECTIONS;

// The directions that lie along the axes of the grid.
constexpr int TOWARD_UPPER_RIGHT = 0;
constexpr int TOWARD_LOWER_RIGHT = 2;
constexpr int TOWARD_LOWER_LEFT = 4;
constexpr int TOWARD_UPPER_LEFT = 6;

/// The band marches in jerks, one every so many frames.
constexpr int MARCH_BEAT = 8;
constexpr int FOOTPRINTS_KEPT = 30;

bool IsMoving(const Human& human) {
    return human.vx_ != 0.0f || human.vy_ != 0.0f;
}

void Advance(Human& human) {
    human.x_ += human.vx_;
    human.y_ += human.vy_;
}

// ---- On the base

/// A vehicle that creeps, or drives exactly between two axes, keeps its direction.
void FaceAlongRoad(Human& vehicle) {
    const float creep = vehicle.GetMoveSpeed() / 2.0f;
    if (vehicle.vx_ * vehicle.vx_ + vehicle.vy_ * vehicle.vy_ < creep * creep) return;
    const float alongColumns = vehicle.vx_ + 2.0f * vehicle.vy_;
    const float alongRows = vehicle.vy_ - vehicle.vx_ / 2.0f;
    if (std::abs(alongColumns) > std::abs(alongRows)) {
        vehicle.dir_ = alongColumns < 0.0f ? TOWARD_UPPER_LEFT : TOWARD_LOWER_RIGHT;
    } else if (std::abs(alongColumns) < std::abs(alongRows)) {
        vehicle.dir_ = alongRows < 0.0f ? TOWARD_UPPER_RIGHT : TOWARD_LOWER_LEFT;
    }
}

/// Those who line up behind a leader at rest need not keep time.
bool WaitsForBeat(const Human& human) {
    if (human.type_ != Human::TYPE_CHINDON || human.frame_ % MARCH_BEAT == 0) return false;
    const Ref<Human> leader = human.GetChindonTrack();
    return !leader || IsMoving(*leader);
}

void LeaveFootPrint(const Human& member) {
    const Vector<Human::FootPrint>& prints = member.chindonFootPrint_;
    if (prints.Size() >= FOOTPRINTS_KEPT) prints.RemoveElementAt(prints.Size() - 1);
    prints.InsertElementAt({ToInt(member.x_), ToInt(member.y_), member.dir_}, 0);
}

void Walk(Human& person) {
    if (!IsMoving(person)) return;
    person.dir_ = Human::GetHumanDirect(person.vx_, person.vy_);
    if (person.type_ == Human::TYPE_CHINDON) LeaveFootPrint(person);
    Advance(person);
}

// ---- A race car's direction

void RecordHeading(Human& car) {
    const int slots = car.rotateList_.Length();
    const float weight = std::max(car.rapid_, 0.1f);
    car.rotateList_[car.rotateIndex_] = {weight * FastMath::Sin(car.rotate_), weight * FastMath::Cos(car.rotate_)};
    car.rotateListNum_ = std::min(car.rotateListNum_ + 1, slots);
    car.rotateIndex_ = (car.rotateIndex_ + 1) % slots;
}

/// The mean of the recent headings, of which the newer count more.
int GetSmoothedHeading(const Human& car) {
    const int slots = car.rotateList_.Length();
    float x = 0.0f;
    float z = 0.0f;
    for (int age = 0; age < car.rotateListNum_; age++) {
        const Float2& heading = car.rotateList_[(car.rotateIndex_ - 1 - age + slots) % slots];
        const float weight = static_cast<float>(slots - age) / static_cast<float>(slots);
        x += heading[0] * weight;
        z += heading[1] * weight;
    }
    const auto count = static_cast<float>(car.rotateListNum_);
    const float angle = QuorvelMath::VecToAngle(x / count, z / count);
    return ToInt(std::isnan(angle) ? car.rotate_ : angle);
}

/// The straight's own direction claims the nearer halves of the sectors beside it, so that a weaving car looks steady.
int SnapToStraight(int direction, int angleInSector, int straight) {
    int turn = straight - direction;
    if (turn >= DIRECTIONS / 2) {
        turn -= DIRECTIONS;
    } else if (turn <= -DIRECTIONS / 2) {
        turn += DIRECTIONS;
    }
    const bool near = turn == 0 || (turn == 1 && angleInSector >= 25) || (turn == -1 && angleInSector < 21);
    return near ? straight : direction;
}

void FaceHeading(Human& car) {
    RecordHeading(car);
    const int angle = Util::AdjustAngle(GetSmoothedHeading(car)) + SECTOR / 2;
    int direction = angle / SECTOR % DIRECTIONS;

    const bool firstStep = car.dir_ == -1;
    if (!firstStep) {
        const Ref<CheckPoint>& stretch = App().mapRace_->checkPoints_[car.checkPoint_];
        if (!stretch->IsCorner()) direction = SnapToStraight(direction, angle % SECTOR, stretch->rotate_);
    }
    car.delayDirCount_ = !firstStep && direction == car.delayDir_ ? car.delayDirCount_ + 1 : 0;
    car.delayDir_ = direction;
    car.dir_ = (direction + DIRECTIONS) % DIRECTIONS;
}

// ---- Smoke

constexpr int NO_SMOKE = 0;

/// The frames between two puffs: 1 at 5 percent of the durability, 20 at 25.
int GetWearSmokePeriod(const Car& car) {
    const int full = car.GetDurabilityMax();
    if (full < 1) return 1;
    const int percent = car.durability_ * 100 / full;
    return percent <= Human::BSMOKE_RATIO ? Graph::Easing(1, 20, 20, percent - 5, 0) : NO_SMOKE;
}

int GetSmokePeriod(const Human& human) {
    constexpr int MAGMA_PERIOD = 3;
    if (!human.car_) return NO_SMOKE;
    const Car& car = *human.car_;
    if (App().mapRace_ && human.GetGeology(false) == ChipModel::GEOLOGY_MAGMA) {
        const int period = GetWearSmokePeriod(car);
        return period == NO_SMOKE ? MAGMA_PERIOD : std::min(period, MAGMA_PERIOD);
    }
    const bool showsWear = human.team_ == TeamData::ID_PLAYER && !car.IsDevelop() && car.state_ != Car::STATE_DESTROY;
    return showsWear ? GetWearSmokePeriod(car) : NO_SMOKE;
}

/// From about the car's nose or its tail.
void PuffBlackSmoke(Human& car) {
    constexpr float HALF_LENGTH = 6.0f;
    constexpr int SCATTER = 12;
    constexpr float RISE = 2.0f;
    const auto [aheadX, aheadY] = At(App().ROTATE8VECTOR, car.GetDirect());
    const int end = Util::Random(2) != 0 ? -1 : 1;
    const int x = Util::Random(SCATTER) - SCATTER / 2 + end * ToInt(aheadX * HALF_LENGTH) + ToInt(car.x_);
    const int y = Util::Random(SCATTER) - SCATTER / 2 + end * ToInt(aheadY * HALF_LENGTH) + ToInt(car.y_);
    app::AddEffectBlackSmoke(x, y, ToInt(car.GetH()), car.vx_, car.vy_, RISE);
}

// ---- The end of the step

void PassAnalysisPoint(Human& car) {
    constexpr int SHOCK = 100;
    if (car.goal_ || car.destroy_ || car.analysisPoints_.IsEmpty()) return;
    if (car.movingTotalPosition_ < static_cast<float>(car.analysisPoints_[0])) return;
    car.analysisPoints_.RemoveElementAt(0);
    car.AddAnalyzeData(0, SHOCK);
}

void EndStep(Human& human) {
    human.smokeFrame_ = (human.smokeFrame_ + 1) % std::numeric_limits<int>::max();
    const int period = GetSmokePeriod(human);
    if (period != NO_SMOKE && human.smokeFrame_ % period == 0) PuffBlackSmoke(human);

    human.oldVX_ = std::exchange(human.vx_, 0.0f);
    human.oldVY_ = std::exchange(human.vy_, 0.0f);
    human.frameVecX_ = 0.0f;
    human.frameVecY_ = 0.0f;
    if (!App().mapRace_) return;

    human.oldX_ = human.x_;
    human.oldY_ = human.y_;
    PassAnalysisPoint(human);
    human.SpendKers();
}

}  // namespace

void Human::UpdateMove([[maybe_unused]] int index) {
    if (type_ == TYPE_HUMAN || type_ == TYPE_CARPENTER || type_ == TYPE_CHINDON) {
        if (WaitsForBeat(*this)) return;
        Walk(*this);
    } else if (App().mapRace_) {
        if (ApplyWear()) return;
        FaceHeading(*this);
    } else if (type_ == TYPE_VEHICLE) {
        FaceAlongRoad(*this);
        Advance(*this);
    }
    EndStep(*this);
}

}  // namespace game
