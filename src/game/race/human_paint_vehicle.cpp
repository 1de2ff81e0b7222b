// A car's paint records: its body or wreck, and the flames, lights and other effects around it.
#include <algorithm>

#include "framework/app/application.h"
#include "framework/base/graph.h"
#include "framework/base/quorvel_math.h"
#include "framework/render/depth_info.h"
#include "framework/render/resource_manager.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/records/character.h"
#include "game/core/records/skill_script.h"
#include "game/core/resources/com.h"
#include "game/core/resources/race.h"
#include "game/race/paint_list.h"
#include "game/screen/sprite_pieces.h"
#include "game/staff/group.h"

namespace game {
namespace {

using namespace app;

constexpr int PIXEL = PaintList::PIXEL;
constexpr int HEADINGS = 8;

Seb& RaceSeb(int index) {
    return *App().resRace_->seb[index];
}

int CountComFrames(int index) {
    return App().resCom_->seb[index]->GetMaxFrame();
}

/// On the base, a car that is still being built shows as its chassis.
bool IsHidden(const Human& car) {
    if (car.state_ == Human::STATE_ERASE) return true;
    if (App().mapRace_ || car.belong_ == -1) return false;
    const Group& crew = *App().groups_[car.belong_];
    const bool onTest = car.car_ && car.car_->state_ == Car::STATE_TEST;
    return crew.mecWork_ == Group::MECWORK_DEVCAR && crew.mecMaxTime_ > crew.mecTime_ && !onTest;
}

/// The wreck appears from under the explosion.
void PaintWreck(const Human& car, PaintList& paint) {
    constexpr int WRECK_FROM = 8;
    PaintList::Show(paint.Body(), GOBJTYPE_COM, RESCOM_BOMBMAN, 0);
    const int frame = car.destroyFrame_ / 2;
    if (frame >= CountComFrames(RESCOM_BOMB)) return;
    const Human::PaintRecord explosion = paint.Add(GOBJTYPE_COM, RESCOM_BOMB, frame, 100, 12);
    if (car.destroyFrame_ < WRECK_FROM) paint.Replace(explosion);
}

void AddTractorBeam(const Human& car, PaintList& paint) {
    constexpr int OPENING_FRAMES = 20;
    constexpr int COW_ABOARD = 35;
    const int last = RaceSeb(RESRACE_BEAM).GetMaxFrame() - 1;
    int frame = car.nitroFrame_ < OPENING_FRAMES ? std::min(car.nitroFrame_ / 2, last)
                                                 : Graph::Easing(0, last, 100, car.nitroPower_, 0);
    if (car.cattleMutilation_ >= 1) {
        const int aboard = car.cattleMutilation_ - COW_ABOARD;
        if (aboard >= 0 && aboard < CountComFrames(RESCOM_ITEM_USE_SUCCESS)) {
            paint.AddAloft(GOBJTYPE_COM, RESCOM_ITEM_USE_SUCCESS, aboard, PIXEL);
        }
        if (Graph::Easing(last, -1, 5, aboard, 0) == -1) return;
        frame = aboard < 0 ? last : aboard;
    }
    paint.AddAloft(GOBJTYPE_RACE, RESRACE_BEAM, frame, -PIXEL);
}

/// Frames 0 and 1 light the flame; then a strong one flickers between 2 and 3, and a weak one between 0 and 3.
int GetFlameStep(int boostFrames, bool strong) {
    const int age = boostFrames - 1;
    if (age <= 2) return age == 2 ? 1 : 0;
    return strong ? 2 + age % 2 : 3 * (age % 2);
}

/// Nothing while no boost but the nitro burns.
std::optional<int> GetFlameStep(const Human& car) {
    if (car.escapeBoost_ >= 1) return GetFlameStep(car.escapeBoost_, true);
    if (car.adrenergicBoost_ >= 1) return GetFlameStep(car.adrenergicBoost_, true);
    if (car.driver_ && car.driver_->useAuraType_ == Character::USEAURA_RACE) return GetFlameStep(car.auraFrame_, true);
    if (car.turboFrame_ > 0) return GetFlameStep(car.turboFrame_, car.turboRatio_ >= 30);
    if (car.rocketFrame_ > 0) return GetFlameStep(car.rocketFrame_, car.rocketRatio_ >= 10);
    return std::nullopt;
}

void AddFlame(const Human& car, const CarData& data, int dir, PaintList& paint) {
    constexpr int FRAMES_PER_HEADING = 4;
    const bool tailInFront = dir < 2 || dir > 4;
    const int nearer = tailInFront ? 3 : -2;
    if (car.nitroPower_ >= 1) {
        // The flame starts straight back, and bends along the car's recent path.
        const auto [vx, vy] = At(App().ROTATE8VECTOR, dir);
        const int start = ToInt(QuorvelMath::VecToAngle(vx, -vy)) - 180;
        const int angles = start << 16 | (ToInt(car.nitroBoostRotate_ - start) & 0xFFFF);
        // The flame's position comes back as x and y alone; its depth in rows is the third value of the same row.
        const int rows = At(Car::NITROBOOST, dir)[2];
        paint.AddGlowing(GOBJTYPE_NITRO_BOOST, angles, car.nitroFrame_ % 2, nearer + rows * PIXEL,
                         GetBoostPosition(data, dir));
    } else if (const std::optional<int> step = GetFlameStep(car)) {
        paint.AddGlowing(GOBJTYPE_RACE, RESRACE_FLAME, dir * FRAMES_PER_HEADING + *step, nearer,
                         GetBoostPosition(data, dir));
    }
}

void AddOrbBurst(const Human& car, PaintList& paint) {
    constexpr int GLOW_FROM = 8;
    const int frame = std::max(car.aubFrame_ - 2, 0) / 2;
    if (frame < RaceSeb(RESRACE_AUB_BURST).GetMaxFrame())
        paint.AddAloft(GOBJTYPE_RACE, RESRACE_AUB_BURST, frame, PIXEL, 12);
    if (car.aubFrame_ < GLOW_FROM) return;
    const int glow = Mod(frame - 3, RaceSeb(RESRACE_AUB_BURST2).GetMaxFrame());
    paint.AddAloft(GOBJTYPE_RACE, RESRACE_AUB_BURST2, glow, PIXEL - 10, 15)[GOBJP_ALPHA] =
        Graph::Easing(255, 0, 10, car.aubFrame_ - car.aubFrameLength_ + 10, 0);
}

void AddWings(int dir, PaintList& paint) {
    const int depth = RaceSeb(RESRACE_WING).GetDepthInfo(dir * 2, PIXEL, 0)[0]->depth;
    paint.AddAloft(GOBJTYPE_RACE, RESRACE_WING, dir * 2 + IApplication::TotalFrames() % 2, PIXEL / 2 + depth);
}

/// Each depth run of the beams has a record of its own, so that the car can stand between them.
void AddHeadlights(int dir, PaintList& paint) {
    for (const Ref<DepthInfo>& run : RaceSeb(RESRACE_HEADLIGHT).GetDepthInfo(dir, PIXEL, 0)) {
        paint.AddGlowing(GOBJTYPE_RACE, RESRACE_HEADLIGHT, dir, run->depth)[GOBJP_LAYER] =
            PackLayers(run->start, run->length);
    }
}

/// The safety car's always turn; the others' turn with the nitro.
void AddBeacons(const Human& car, const CarData& data, int dir, PaintList& paint) {
    constexpr int FRAMES_PER_HEADING = 8;
    const auto add = [&](int seb, int clock) {
        paint.AddGlowing(GOBJTYPE_RACE, seb, dir * FRAMES_PER_HEADING + clock % FRAMES_PER_HEADING, 2 * PIXEL);
    };
    // The safety car's light also runs through the eight frames of its own heading: with seven frames a heading, as
    // the other lights' steps would have it otherwise, its last frame would be the next heading's first.
    if (data.id_ == CarData::ID_SAFETY) return add(RESRACE_SAFETY_LIGHT, GetLoopCounter());
    if (!car.nitroSwitch_) return;
    if (data.boostType_ == CarData::BOOSTTYPE_PATLIGHT_SINGLE) add(RESRACE_PATROL_LIGHT, car.nitroFrame_);
    if (data.boostType_ == CarData::BOOSTTYPE_PATLIGHT_TRIPLE) add(RESRACE_PATROL_LIGHT_TRIPLE, car.nitroFrame_);
}

/// A body has offsets for five views; the other three are their mirror images.
Int2 GetWindOffset(const CarData& data, int dir) {
    const int view = (dir + 1) % HEADINGS;
    const bool mirrored = view > HEADINGS / 2;
    const Array<int>& offset = data.slipstreamOffset_[mirrored ? HEADINGS - view : view];
    return {mirrored ? -offset[0] : offset[0], offset[1]};
}

/// Two streaks, half a cycle apart.
void AddWind(const Human& car, const CarData& data, int dir, PaintList& paint) {
    constexpr int CYCLE = 8;
    constexpr int FRAMES_PER_HEADING = 5;
    const int alpha = car.windFrame_ >= 1 ? Graph::Easing(0, 128, 5, car.windFrame_, 0)
                                          : Graph::Easing(128, 0, 10, car.windEndFrame_, 0);
    if (alpha < 1) return;
    for (const int phase : {-1, 3}) {
        const int frame = (car.windLoopFrame_ + phase) % CYCLE;
        // The remainder keeps the sign of the loop frame: a streak at -1 has not started yet, and drawn it would take
        // the previous heading's last frame.
        if (frame < 0 || frame >= FRAMES_PER_HEADING) continue;
        paint.AddGlowing(GOBJTYPE_RACE, RESRACE_SLIPSTREAM, dir * FRAMES_PER_HEADING + frame, 2 * PIXEL,
                         GetWindOffset(data, dir))[GOBJP_ALPHA] = alpha;
    }
}

void AddCasketSparkle(const Human& car, PaintList& paint) {
    if (car.acquireCasketFrame_ > CountComFrames(RESCOM_ITEM_USE_SUCCESS)) return;
    paint.AddAloft(GOBJTYPE_COM, RESCOM_ITEM_USE_SUCCESS, car.acquireCasketFrame_ - 1, 3 * PIXEL, 12);
}

}  // namespace

void PaintVehicle(Human& car, PaintList& paint) {
    if (IsHidden(car)) return paint.Clear();
    if (car.destroy_) return PaintWreck(car, paint);

    paint.Body()[GOBJP_TYPE] = GOBJTYPE_VEHICLE;
    const CarData& data = *car.GetCarData();
    const int dir = car.GetDirect();
    if (data.id_ == CarData::ID_UFO && (car.nitroPower_ > 0 || car.cattleMutilation_ >= 1)) AddTractorBeam(car, paint);
    AddFlame(car, data, dir, paint);
    if (car.aubFrame_ >= 1) AddOrbBurst(car, paint);
    if (car.GetH() >= 1 && car.GetSkillValue(SkillScript::TakeOff) >= 1) AddWings(dir, paint);
    if (car.lamp_ && data.Check(CarData::FLAG_HEADLIGHT)) AddHeadlights(dir, paint);
    if (App().mapRace_) AddBeacons(car, data, dir, paint);
    if (car.windFrame_ > 0 || car.windEndFrame_ >= 0) AddWind(car, data, dir, paint);
    if (car.acquireCasketFrame_ >= 1) AddCasketSparkle(car, paint);
}

}  // namespace game
