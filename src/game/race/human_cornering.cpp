// How tightly a race car can turn, and so how fast it can take each corner.
#include <array>

#include "framework/base/quorvel_math.h"
#include "game/core/car.h"
#include "game/core/records/character.h"
#include "game/race/bend.h"
#include "game/race/race_car.h"

namespace game {
namespace {

/// Near enough.
constexpr float DEGREES_PER_RADIAN = 57;
constexpr int IN_THE_AIR = -1;

/// The eight directions of a straight as the corner-speed table measures along them: two across for one down, not
/// the unit headings that the cars move by.
constexpr std::array<std::array<float, 2>, 8> STRAIGHT_DIRECTIONS = {
    {{2, -1}, {2, 0}, {2, 1}, {0, 1}, {-2, 1}, {-2, 0}, {-2, -1}, {0, -1}}};

/// The sizes of the first five dimensions of the corner-speed table; the sixth is the course.
constexpr std::array<int, 5> CORNER_STATES = {2, 2, 2, Human::CORNERINGREVISION_END, 2};

/// What a rival gains in a corner where it must keep its place; the better its row in the entry, the more.
int GetCorneringBonus(const Human& car, int level) {
    if (level == Human::CORNERINGREVISION_NONE) return 0;
    const Map& map = RaceMap();
    const int weakerRivals = map.GetNPCEntries() - car.dataRank_ - 1;
    if (level == Human::CORNERINGREVISION_TOP) return weakerRivals * 100 + 50;
    if (!map.topRacer_) return 0;

    const Human& top = *map.topRacer_;
    const int setup = top.car_ && top.car_->driveBonus_ ? top.car_->driveBonus_[CarData::SPECK_CURVE] : 0;
    return weakerRivals * ((top.speck_[CarData::SPECK_CURVE] + setup) / 30 + 5) * level;
}

bool CanBrakeWithin(float distance, float from, float to, float brake) {
    for (float speed = from; speed > to && distance > 0; speed -= brake) {
        distance -= speed;
    }
    return distance > 0;
}

/// The speed on the corner's best circle, unless the car could not slow down from it for the next corner.
float GetCornerSpeed(const Bend& bend, float steering, float brake) {
    float speed = Human::CalcSpeed(bend.corner.bestCircleRad_, steering);
    const float nextSpeed = Human::CalcSpeed(bend.next.bestCircleRad_, steering);
    if (!(speed > nextSpeed)) return speed;

    const Vec2 way =
        GetBestCircleEdge(bend.next, bend.after.normal_) - GetBestCircleEdge(bend.corner, bend.after.normal_);
    const auto [across, down] = At(STRAIGHT_DIRECTIONS, bend.after.rotate_);
    if (const float ahead = way.Dot(Vec2(across, down)); ahead < 0) {
        const float shortened = Human::CalcSpeed(ahead + bend.corner.bestCircleRad_, steering);
        return shortened >= 10 ? std::min(shortened, speed) : speed;
    }

    const float distance = way.Length();
    // With no room or no brake, lowering the speed would never let the car slow down in time: it takes the corner
    // at the next one's speed instead.
    if (!(distance > 0) || brake <= 0) return nextSpeed;
    while (!CanBrakeWithin(distance, speed, nextSpeed, brake)) {
        speed -= 0.2f;
    }
    return speed;
}

bool IsBoostYoung(int frames) {
    return frames >= 1 && frames <= 9;
}

}  // namespace

float Human::GetSteering(int curve, int aero, float ratio) {
    const int worth = Compress(4 * std::max(curve - 30, 0), {150, 500});
    const float steering = (worth / 30.0f + 2) * std::max(ratio, 1.0f) / 100 + 0.5f;
    return aero < 1 ? steering : steering + steering * Compress(aero, {50, 100, 150, 200}) / 100;
}

float Human::GetSteering(bool aura, bool nitro, bool fly, int cornering, int aero, int roadType) const {
    const int curve = GetRaceSpeck(CarData::SPECK_CURVE) + GetCorneringBonus(*this, cornering) +
                      (aura + nitro) * Character::RACEAURA_CURVE;
    const Ref<CarData> model = car_->GetData();
    const bool grips = aero > 0 && (!fly || (model != nullptr && model->Check(CarData::FLAG_WING)));
    const float steering =
        GetSteering(curve, grips ? speck_[CarData::SPECK_DOWNFORCE] : 0, GetRoadRatio(fly ? IN_THE_AIR : roadType));
    return learningRevision_ > 0.1f ? steering * learningRevision_ : steering;
}

float Human::GetSteering() const {
    return GetSteering(CheckAura() || CheckAdrenerigicBoost(), CheckNitro() || drift_, IsAloft(*this),
                       corneringRevision_, GetAeroLevel(), GetRoadType());
}

int Human::GetAeroLevel() const {
    const int body = car_->base_;
    if (body == CarData::ID_HOVER || body == CarData::ID_KOINOBORI) return 1;
    return speck_[CarData::SPECK_DOWNFORCE] >= 1 && !IsAloft(*this) && rapid_ >= 12 ? 1 : 0;
}

float Human::GetSteeringAngle(float stairing, float rapid) {
    const float squared = rapid * rapid;
    return squared <= 0 ? STEERING_ANGLE_MAX : std::min(stairing * STEERING_ANGLE_MAX / squared, STEERING_ANGLE_MAX);
}

float Human::GetSteeringAngle(float rapid) const {
    return GetSteeringAngle(GetSteering(), std::max(rapid, 1.0f));
}

float Human::GetSteeringAngle() const {
    return GetSteeringAngle(rapid_);
}

float Human::CalcRadius(float speed, float stairing) {
    return speed * DEGREES_PER_RADIAN / GetSteeringAngle(stairing, speed);
}

float Human::CalcSpeed(float radius, float stairing) {
    constexpr float ON_A_STRAIGHT = 100;
    const float degreesPerPixel = DEGREES_PER_RADIAN / radius;
    if (degreesPerPixel == 0 || std::isnan(degreesPerPixel)) return ON_A_STRAIGHT;
    return QuorvelMath::Cbrt(stairing * STEERING_ANGLE_MAX / degreesPerPixel);
}

void Human::ResetCornerSpeed() {
    const CourseRing ring;
    const float brake = GetBrake() * 0.75f;
    const auto [auras, nitros, flights, levels, aeros] = CORNER_STATES;
    cornerNodeMaxSpeed_ = CornerSpeedTable(auras);
    for (int aura = 0; aura < auras; aura++) {
        cornerNodeMaxSpeed_[aura] = Array<Array<Array<Array<Array<float>>>>>(nitros);
        for (int nitro = 0; nitro < nitros; nitro++) {
            cornerNodeMaxSpeed_[aura][nitro] = Array<Array<Array<Array<float>>>>(flights);
            for (int fly = 0; fly < flights; fly++) {
                cornerNodeMaxSpeed_[aura][nitro][fly] = Array<Array<Array<float>>>(levels);
                for (int cornering = 0; cornering < levels; cornering++) {
                    cornerNodeMaxSpeed_[aura][nitro][fly][cornering] = MakeGrid<float>(aeros, ring.Size());
                    for (int aero = 0; aero < aeros; aero++) {
                        const Array<float> speeds = cornerNodeMaxSpeed_[aura][nitro][fly][cornering][aero];
                        for (int section = 1; section < ring.Size(); section += 2) {
                            const Bend bend(ring, section);
                            const float steering =
                                GetSteering(aura != 0, nitro != 0, fly != 0, cornering, aero, bend.corner.roadType_);
                            speeds[section] = GetCornerSpeed(bend, steering, brake);
                        }
                    }
                }
            }
        }
    }
}

Array<float> Human::GetCornerNodeMaxSpeedList(bool aura, bool nitro, bool fly, int cornering, int aero) const {
    return cornerNodeMaxSpeed_[aura ? 1 : 0][nitro ? 1 : 0][fly ? 1 : 0][cornering][aero];
}

float Human::GetCornerNodeMaxSpeed(int course, bool aura, bool nitro, bool fly, int cornering, int aero) const {
    return GetCornerNodeMaxSpeedList(aura, nitro, fly, cornering, aero)[course] * GetCompeteSlowRevision();
}

/// A boost that will have ended by the corner does not count.
float Human::GetCornerNodeMaxSpeed(int course) const {
    const bool aura =
        (CheckAura() && auraFrame_ < GetAuraTime() - 5) || IsBoostYoung(adrenergicBoost_) || IsBoostYoung(escapeBoost_);
    return GetCornerNodeMaxSpeed(course, aura, CheckNitro() || CheckDrift(), IsAloft(*this), corneringRevision_,
                                 GetAeroLevel());
}

float Human::AdjustLeaveSpeed(float speed) const {
    return speed;
}

}  // namespace game
