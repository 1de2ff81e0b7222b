// One tick of an actor's way to a point, and the braking of town traffic.
#include <algorithm>
#include <cmath>

#include "framework/base/quorvel_math.h"
#include "game/base/bsp_map.h"
#include "game/core/app_data.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/character.h"
#include "game/screen/game_form.h"

namespace game {
namespace {

constexpr float VEHICLE_SPEED = 3.0f * Human::BASE_SPEED;
constexpr float HURRYING_SPEED = 2.0f * Human::BASE_SPEED;
constexpr float PARADING_SPEED = 0.5f * Human::BASE_SPEED;

/// A speed up to this stands for the actor's own.
constexpr float MIN_SPEED = 0.1f;
constexpr float ARRIVAL_DISTANCE = 0.5f;

/// A vehicle takes this many ticks to stop, and as many to get going again.
constexpr float BRAKING_TICKS = 10.0f;

/// The facing whose grid axis lies nearer to a movement; `DIR_UP` where neither does.
template <class Number>
int GetFacing(Number dx, Number dy) {
    const Number across = 2 * dy + dx;
    const Number down = dy - dx / 2;
    if (std::abs(across) > std::abs(down)) return across < 0 ? Human::DIR_LEFT : Human::DIR_RIGHT;
    return std::abs(across) < std::abs(down) && down > 0 ? Human::DIR_DOWN : Human::DIR_UP;
}

bool IsParadingOnSite(const Human& person) {
    const Ref<Character> chara = person.GetCharacter();
    if (!chara || !chara->Check(Character::FLAG_CHINDON)) return false;
    const Ref<MapChip> chip = App().mapFactory_->GetMapChip(person.x_, person.y_, false);
    const auto [left, top, width, height] = App().mapFactory_->lot_;
    return chip && QuorvelMath::CheckHitPointRect(chip->GetXi(), chip->GetYi(), left, top, width, height);
}

void NoteLastMove(Human& actor, float dx, float dy, float vx, float vy) {
    actor.odx_ = dx;
    actor.ody_ = dy;
    actor.ovx_ = vx;
    actor.ovy_ = vy;
}

void Teleport(Human& actor, float x, float y) {
    actor.x_ = x;
    actor.y_ = y;
    actor.positionIndex_ = 0;
    actor.positionListNum_ = 0;
    actor.RecordPosition();
}

bool IsMoving(const Human& actor) {
    return actor.vx_ != 0.0f || actor.vy_ != 0.0f;
}

Int2 CellAt(float x, float y) {
    return Map::GetCellLocation(ToInt(x), ToInt(y));
}

/// True when `cell` lies in the rectangle that has the corners `a` and `b`.
bool IsBetween(const Int2& cell, const Int2& a, const Int2& b) {
    const auto onAxis = [&](int axis) {
        return std::min(a[axis], b[axis]) <= cell[axis] && cell[axis] <= std::max(a[axis], b[axis]);
    };
    return onAxis(0) && onAxis(1);
}

/// How far from the vehicle's next position the first moving actor in its way is, if there is one.
std::optional<float> FindGapAhead(const Human& vehicle) {
    constexpr float LOOK_AHEAD = 60.0f;
    constexpr float NEIGHBORHOOD = 200.0f;
    if (!IsMoving(vehicle)) return std::nullopt;
    const float x = vehicle.x_;
    const float y = vehicle.y_;
    const float ticksAhead = LOOK_AHEAD / std::sqrt(vehicle.vx_ * vehicle.vx_ + vehicle.vy_ * vehicle.vy_);
    const Int2 here = CellAt(x, y);
    const Int2 ahead = CellAt(x + vehicle.vx_ * ticksAhead, y + vehicle.vy_ * ticksAhead);

    BspMap<Human>& actors = *App().frmGame_->bspHuman_;
    for (const Ref<Human>& other :
         actors.GetRange(x - NEIGHBORHOOD / 2, y - NEIGHBORHOOD / 2, NEIGHBORHOOD, NEIGHBORHOOD)) {
        if (other == &vehicle || !IsMoving(*other) || !IsBetween(CellAt(other->x_, other->y_), here, ahead)) continue;
        const float gap = QuorvelMath::GetDistance(x + vehicle.vx_, y + vehicle.vy_, other->x_, other->y_);
        if (gap < QuorvelMath::GetDistance(x, y, other->x_, other->y_)) return gap;
    }
    return std::nullopt;
}

/// By how many ticks' worth the brake is applied at a gap.
int GetBrakeForce(float gap) {
    constexpr float CLOSE = 30.0f;
    constexpr float TOO_CLOSE = 15.0f;
    constexpr int EMERGENCY_STOP = 12;
    if (gap < TOO_CLOSE) return EMERGENCY_STOP;
    return gap < CLOSE ? 2 : 1;
}

}  // namespace

bool Human::Move(float x, float y, float rapid) {
    if (rapid < 0.0f) Teleport(*this, x, y);
    const float dx = x - x_;
    const float dy = y - y_;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance < ARRIVAL_DISTANCE) {
        NoteLastMove(*this, 0.0f, 0.0f, 0.0f, 0.0f);
        return true;
    }

    const float step = std::min(rapid <= MIN_SPEED ? GetMoveSpeed() : rapid, distance);
    vx_ = dx / distance * step;
    vy_ = dy / distance * step;
    NoteLastMove(*this, dx, dy, vx_, vy_);
    return false;
}

float Human::GetMoveSpeed() const {
    if (type_ == TYPE_VEHICLE) return VEHICLE_SPEED;
    if (type_ == TYPE_CARPENTER && GetConstructionSite()) return HURRYING_SPEED;
    if (type_ == TYPE_HUMAN && IsParadingOnSite(*this)) return PARADING_SPEED;
    return DEFAULT_SPEED;
}

int Human::GetHumanDirect(float vx, float vy) {
    return GetFacing(vx, vy);
}

int Human::GetDirect(int x1, int y1, int x2, int y2) {
    return GetFacing(x2 - x1, y2 - y1);
}

void Human::UpdateBreak(int /*index*/) {
    if (type_ != TYPE_VEHICLE || App().mapRace_) return;
    if (const std::optional<float> gap = FindGapAhead(*this)) {
        breakFrame_ += GetBrakeForce(*gap);
        accel_ = std::min(accel_, std::max(1.0f - static_cast<float>(breakFrame_) / BRAKING_TICKS, 0.0f));
    } else {
        breakFrame_ = 0;
        accel_ = std::min(accel_ + 1.0f / BRAKING_TICKS, 1.0f);
    }
    vx_ *= accel_;
    vy_ *= accel_;
}

}  // namespace game
