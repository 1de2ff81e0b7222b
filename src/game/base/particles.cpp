// Making particles, and moving them until their time is up.
#include "game/base/particles.h"

#include "framework/render/resource_manager.h"
#include "game/base/particle_record.h"
#include "game/base/scene_list.h"
#include "game/core/app_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/resources/race.h"

namespace game::app {
namespace particle {

// The same number means a different animation in each package, so `seb` is valid only together
// with `package`. Anything other than race or game is looked up in the common resources.
Seb& Animation::GetSeb() const {
    if (package == GOBJTYPE_RACE) return *App().resRace_->seb[seb];
    return *(package == GOBJTYPE_GAME ? App().resGame_ : App().resCom_)->seb[seb];
}

// Splashes reach the default case, where kind 9 finds RESRACE_EFFECT_WATER. Drift smoke and nitro
// flames would get -1 as their animation there, so GetSeb must not be called for them; Step ages
// them against a fixed life instead.
Animation GetAnimation(int kind) {
    switch (kind) {
        case EFF3D_DESTRUCT_SMOKE:
            return {GOBJTYPE_RACE, RESRACE_EFFECT_DESTRUCT_SMOKE, 1};
        case EFF3D_BLACK_SMOKE:
            return {GOBJTYPE_COM, RESCOM_BLACKSMOKE, 2};
        case EFF3D_TIRE:
            return {GOBJTYPE_COM, RESCOM_BOMBMAN, 1};
        case EFF3D_REPAIR:
            return {GOBJTYPE_GAME, RESGAME_SMOKE, 2};
        case EFF3D_SMOKE:
            return {GOBJTYPE_RACE, RESRACE_EFFECT_BLACKSMOKE, 2};
        case EFF3D_DESTRUCT_BUILD:
            return {GOBJTYPE_GAME, RESGAME_DESTRUCT_DUST, 1};
        case EFF3D_RIPPLE:
            return {GOBJTYPE_RACE, RESRACE_RAIN_RIPPLE, 2};
        case EFF3D_MAGMA:
            return {GOBJTYPE_RACE, RESRACE_MAGMA_RIPPLE, 2};
        case EFF3D_HEAL:
            return {GOBJTYPE_GAME, RESGAME_REACTION, 1};
        case EFF3D_SL_SMOKE:
            return {GOBJTYPE_RACE, RESRACE_EFFECT_LOCOMOTIVE_SMOKE, 2};
        case EFF3D_HIT:
            return {GOBJTYPE_RACE, RESRACE_EFFECT_HIT, 2};
        case EFF3D_LOCUS_SMOKE:
            return {GOBJTYPE_RACE, RESRACE_EFFECT_LOCUS_SMOKE, 2};
        case EFF3D_BOMB:
            return {GOBJTYPE_COM, RESCOM_BOMB, 2};
        default:
            return {GOBJTYPE_RACE, At(EFF3DSPLASH, kind), 2};
    }
}

}  // namespace particle

namespace {

using namespace particle;
using Particle = Array<int>;

// The percentage of its speed that a particle keeps from tick to tick.
constexpr int SMOKE_DRAG = 75;
// Whole-number arithmetic: a velocity of 1000 becomes 950, then 902.
constexpr int DRIFT_SMOKE_DRAG = 95;
constexpr int NITRO_BOOST_DRAG = 80;
constexpr int LOCOMOTIVE_SMOKE_DRAG = 90;

// Two pixels a tick, taken from the height velocity on each tick.
constexpr int GRAVITY = 2 * SUBPIXELS;
// Becomes a negative starting frame, so the smoke already moves and rises while it is still not
// drawn.
constexpr int LOCOMOTIVE_SMOKE_DELAY = 2;
/// A locomotive's smoke rises a pixel a tick.
constexpr int LOCOMOTIVE_SMOKE_RISE = SUBPIXELS;

int ToSubpixels(int pixels) {
    return pixels * SUBPIXELS;
}

// Scales before converting, so that fractions survive: 1.5 pixels become 150.
int ToSubpixels(float pixels) {
    return ToInt(pixels * SUBPIXELS);
}

// Writes the first five elements and leaves the rest as they were. A pooled record still holds the
// values of its last particle there, so each caller must set the further elements that its kind
// reads. Coordinates are stored as given, in whichever unit PlaceOf expects for the kind.
Particle Spawn(int kind, int x, int y, int h, int frame = 0) {
    const Particle particle = AddEffect3D();
    particle[EFF3DP_ID] = kind;
    particle[EFF3DP_X] = x;
    particle[EFF3DP_Y] = y;
    particle[EFF3DP_H] = h;
    particle[EFF3DP_FRAME] = frame;
    return particle;
}

template <class Coordinate>
Particle SpawnFine(int kind, Coordinate x, Coordinate y, Coordinate h, int frame = 0) {
    return Spawn(kind, ToSubpixels(x), ToSubpixels(y), ToSubpixels(h), frame);
}

// VX is the same element as WAIT, DEPTH and CHARA, so a kind that moves by these velocities cannot
// also use one of those.
template <class Coordinate>
Particle SpawnMoving(int kind, Coordinate x, Coordinate y, Coordinate h, float vx, float vy, float vh = 0.0f) {
    const Particle particle = SpawnFine(kind, x, y, h);
    particle[VX] = ToSubpixels(vx);
    particle[VY] = ToSubpixels(vy);
    particle[VH] = ToSubpixels(vh);
    return particle;
}

/// One that keeps to its height, or changes it by itself: its height velocity is not written.
template <class Coordinate>
Particle SpawnDrifting(int kind, Coordinate x, Coordinate y, Coordinate h, float vx, float vy) {
    const Particle particle = SpawnFine(kind, x, y, h);
    particle[VX] = ToSubpixels(vx);
    particle[VY] = ToSubpixels(vy);
    return particle;
}

// The zero has to be written: the element may still hold an old velocity, which WaitThenAnimate
// would count down as a delay.
void SpawnSplash(int kind, int x, int y, int frame = 0) {
    SpawnFine(kind, x, y, 0, frame)[WAIT] = 0;
}

// The position advances by the old velocity before drag is applied. Division truncates toward
// zero, so a slow particle comes to a full stop: 1 * 75 / 100 is 0. Drag leaves the height
// velocity alone.
void Move(const Particle& particle, int drag = 100) {
    particle[EFF3DP_X] += particle[VX];
    particle[EFF3DP_Y] += particle[VY];
    particle[EFF3DP_H] += particle[VH];
    particle[VX] = particle[VX] * drag / 100;
    particle[VY] = particle[VY] * drag / 100;
}

/// Over the ground alone.
void Drift(const Particle& particle, int drag = 100) {
    particle[EFF3DP_X] += particle[VX];
    particle[EFF3DP_Y] += particle[VY];
    particle[VX] = particle[VX] * drag / 100;
    particle[VY] = particle[VY] * drag / 100;
}

// Each of these ages a particle by a tick, and tells whether it lives on.

bool Age(const Particle& particle, int life) {
    // Counts before it compares: from frame 0 with a life of 12, eleven calls return true and the
    // twelfth returns false. A negative starting frame adds that many ticks.
    return ++particle[EFF3DP_FRAME] < life;
}

// The life is the length of the animation in ticks: 8 frames at 2 ticks each last 16 ticks.
// FrameOf divides by the same ticksPerFrame, which keeps the drawn frame between 0 and 7.
bool Animate(const Particle& particle) {
    const Animation animation = GetAnimation(particle[EFF3DP_ID]);
    return Age(particle, animation.GetSeb().GetMaxFrame() * animation.ticksPerFrame);
}

// The frame stands still during the wait. With a wait of 3, three updates count down and the
// fourth is the first to age the particle.
bool WaitThenAnimate(const Particle& particle) {
    if (particle[WAIT] <= 0) return Animate(particle);
    particle[WAIT]--;
    return true;
}

bool Step(const Particle& particle) {
    switch (particle[EFF3DP_ID]) {
        case EFF3D_DESTRUCT_SMOKE:
        case EFF3D_DESTRUCT_BUILD:
        case EFF3D_HEAL:
        case EFF3D_BOMB:
            return Animate(particle);
        case EFF3D_BLACK_SMOKE:
        case EFF3D_SMOKE:
            Move(particle, SMOKE_DRAG);
            return Animate(particle);
        case EFF3D_TIRE:
            Move(particle);
            // Follows the move, so the first tick uses the full starting velocity. At 500 upward
            // the height changes by 500, 300, 100, -100, -300 and -500, and is back where it began
            // after six ticks.
            particle[VH] -= GRAVITY;
            return Age(particle, TIRE_LIFE);
        case EFF3D_DRIFT_SMOKE:
            Move(particle, DRIFT_SMOKE_DRAG);
            return Age(particle, DRIFT_SMOKE_LIFE);
        case EFF3D_NITRO_BOOST:
            Move(particle, NITRO_BOOST_DRAG);
            return Age(particle, NITRO_BOOST_LIFE);
        case EFF3D_SL_SMOKE:
            Drift(particle, LOCOMOTIVE_SMOKE_DRAG);
            // Drift is used because this kind's height velocity is not written at spawning; the
            // rise is added here instead.
            particle[EFF3DP_H] += LOCOMOTIVE_SMOKE_RISE;
            return Animate(particle);
        case EFF3D_HIT:
        case EFF3D_LOCUS_SMOKE:
            Drift(particle);
            return Animate(particle);
        case EFF3D_REPAIR:
            return WaitThenAnimate(particle);
        default:
            // Ripples and magma are not splashes, so they come out alive and unaged: this update
            // does not end them.
            return !IsSplash(particle[EFF3DP_ID]) || WaitThenAnimate(particle);
    }
}

}  // namespace

// The record is listed before its caller fills it in, so the returned Array must refer to the same
// elements as the listed one. Taking from the pool lowers objectPoolSize_, which counts the usable
// records; the pool's own Size() is just its capacity.
Array<int> AddEffect3D() {
    AppData& state = App();
    const Particle particle =
        state.objectPoolSize_ > 0 ? state.objectPool_[--state.objectPoolSize_] : Particle(RECORD_SIZE);
    state.objects_.Add(particle);
    return particle;
}

void RemoveEffect3D(int index) {
    AppData& state = App();
    if (state.objectPool_.Size() <= state.objectPoolSize_) state.objectPool_.SetSize(state.objectPoolSize_ + 1);
    // The record must go into the pool before it leaves the list, since the index no longer refers
    // to it afterwards.
    state.objectPool_[state.objectPoolSize_] = state.objects_[index];
    state.objectPoolSize_++;
    state.objects_.RemoveElementAt(index);
}

void UpdateEffect3D() {
    // Runs backwards because a removal shifts the later elements down by one. Those have been
    // stepped already, so none is skipped or stepped twice.
    for (int index = App().objects_.Size() - 1; index >= 0; index--) {
        if (!Step(App().objects_[index])) RemoveEffect3D(index);
    }
}

// Uses Spawn directly because PlaceOf reads this kind in whole pixels; SpawnFine would place it a
// hundred times too far out.
void AddEffectDestructSmoke(int x, int y) {
    Spawn(EFF3D_DESTRUCT_SMOKE, x, y, 0);
}

void AddEffectDestructBuild(int x, int y) {
    Spawn(EFF3D_DESTRUCT_BUILD, x, y, 0);
}

void AddEffectBlackSmoke(int x, int y, int h, float vx, float vy, float vh) {
    SpawnMoving(EFF3D_BLACK_SMOKE, x, y, h, vx, vy, vh);
}

void AddEffectSmoke(int x, int y, int h, float vx, float vy, float vh) {
    SpawnMoving(EFF3D_SMOKE, x, y, h, vx, vy, vh);
}

// The tire number chooses the picture: FrameOf shows frame tire + 1 for the whole life, whatever
// the age.
void AddEffectTire(int x, int y, int h, int tire, float vx, float vy, float vh) {
    SpawnMoving(EFF3D_TIRE, x, y, h, vx, vy, vh)[TIRE] = tire;
}

namespace effects {

// Also in whole pixels. Until `wait` has run out the mark is neither aged nor drawn.
void AddEffectRepair(int x, int y, int h, int frame, int wait) {
    Spawn(EFF3D_REPAIR, x, y, h, frame)[WAIT] = wait;
}

}  // namespace effects

// `dir` must be 0 to 7 and `index` 0 or 1, as the drawing picks its tables and the side of the car
// by them.
void AddEffectDriftSmoke(int x, int y, int h, float vx, float vy, float vh, int dir, int index) {
    const Particle particle = SpawnMoving(EFF3D_DRIFT_SMOKE, x, y, h, vx, vy, vh);
    particle[DIR] = dir;
    particle[INDEX] = index;
}

void AddEffectNitroBoost(int x, int y, int h, float vx, float vy, float vh, int dir) {
    SpawnMoving(EFF3D_NITRO_BOOST, x, y, h, vx, vy, vh)[DIR] = dir;
}

void AddEffectSplashWater(int x, int y, int frame) {
    SpawnSplash(EFF3D_SPLASH_WATER, x, y, frame);
}

void AddEffectSplashMagam(int x, int y) {
    SpawnSplash(EFF3D_SPLASH_MAGMA, x, y);
}

void AddEffectSplashEarth(int x, int y) {
    SpawnSplash(EFF3D_SPLASH_EARTH, x, y);
}

void AddEffectSplashIce(int x, int y) {
    SpawnSplash(EFF3D_SPLASH_ICE, x, y);
}

void AddEffectSplashSnow(int x, int y) {
    SpawnSplash(EFF3D_SPLASH_SNOW, x, y);
}

void AddEffectSplashSand(int x, int y) {
    SpawnSplash(EFF3D_SPLASH_SAND, x, y);
}

void AddEffectSplashRanch(int x, int y) {
    SpawnSplash(EFF3D_SPLASH_RANCH, x, y);
}

void AddEffectSplashSandGrain(int x, int y) {
    SpawnSplash(EFF3D_SPLASH_SANDGRAIN, x, y);
}

// `depth` is passed to the scene list as it is, not worked out from y as for the splashes.
void AddEffectRipple(int x, int y, int depth, int frame) {
    SpawnFine(EFF3D_RIPPLE, x, y, 0, frame)[DEPTH] = depth;
}

void AddEffectMagma(int x, int y, int depth, int frame) {
    SpawnFine(EFF3D_MAGMA, x, y, 0, frame)[DEPTH] = depth;
}

// The position stays zero, because DrawHeal takes it from the actor at each drawing.
void AddEffectHeal(int chara) {
    Spawn(EFF3D_HEAL, 0, 0, 0)[CHARA] = chara;
}

void AddEffectSLSmoke(float x, float y, float h, float vx, float vy) {
    SpawnDrifting(EFF3D_SL_SMOKE, x, y, h, vx, vy)[EFF3DP_FRAME] = -LOCOMOTIVE_SMOKE_DELAY;
}

// Drift runs without drag for this kind, so it keeps its speed until the animation ends.
void AddEffectHit(float x, float y, float h, float vx, float vy) {
    SpawnDrifting(EFF3D_HIT, x, y, h, vx, vy);
}

void AddEffectLocusSmoke(float x, float y, float h, float vx, float vy) {
    SpawnDrifting(EFF3D_LOCUS_SMOKE, x, y, h, vx, vy);
}

void AddEffectBomb(float x, float y, float h) {
    SpawnFine(EFF3D_BOMB, x, y, h);
}

}  // namespace game::app
