// The short-lived things over a race: flying attention, orbs, and the control tower's flashes.
#include "framework/base/fast_math.h"
#include "framework/base/graph.h"
#include "game/core/resources/sound.h"
#include "game/core/util.h"
#include "game/core/util_geometry.h"
#include "game/race/audience.h"
#include "game/race/plane.h"
#include "game/race/race_flow.h"

namespace game::race {
namespace {

using AubPoint = RaceForm::AubPoint;

constexpr int FLYING_UP = 0;
constexpr int FLYING_TO_GAUGE = 1;

// Switches the effect from track to screen coordinates: its curve starts at `onScreen`, bends
// towards SWERVE and ends on GAUGE. The flight lasts longer from further off, as a distance of 200
// gives 200 / 20 + 5 = 15, and the 5 keeps the length above zero even at the gauge itself.
void HeadForGauge(AttentionEffect& effect, Vec2 onScreen) {
    constexpr Vec2 GAUGE{7, 11};
    constexpr Vec2 SWERVE{120, 140};
    effect.Mode = FLYING_TO_GAUGE;
    effect.X1 = onScreen.x;
    effect.Y1 = onScreen.y;
    effect.X2 = SWERVE.x;
    effect.Y2 = SWERVE.y;
    effect.X3 = GAUGE.x;
    effect.Y3 = GAUGE.y;
    effect.BLength = ToInt((onScreen - GAUGE).Length()) / 20 + 5;
}

void FlyUp(const RaceForm& form, AttentionEffect& effect) {
    constexpr int STEPS = 15;
    const float sway = 4 * FastMath::Sin(static_cast<float>(10 * effect.Frame));
    // Taken before this step's move; on the step that reaches STEPS it is the point from which the
    // curve to the gauge sets out.
    const PointF onScreen = form.GetScreenLocation(effect.X + sway, effect.Y - effect.H);
    effect.X += effect.Vx;
    effect.Y += effect.Vy;
    effect.H += effect.Vh;
    effect.Vh -= 1;
    // A landing turns the fall into a rise at half the speed, so -6 becomes 3 and each bounce is
    // lower than the last.
    if (effect.Vh < 0 && effect.H <= 0) effect.Vh *= -0.5f;
    if (++effect.Frame == STEPS) HeadForGauge(effect, {onScreen.X, onScreen.Y});
}

/// True on arrival.
bool FlyToGauge(AttentionEffect& effect) {
    constexpr int CURVE_END = 4096;
    const int along = Graph::Easing(0, CURVE_END, effect.BLength, effect.BFrame, 0);
    const auto [x, y] = Graph::BezierF(effect.X1, effect.Y1, effect.X2, effect.Y2, effect.X3, effect.Y3, along);
    effect.X = x;
    effect.Y = y;
    return ++effect.BFrame > effect.BLength;
}

/// False when it has been delivered.
bool Advance(RaceForm& form, AttentionEffect& effect) {
    // Only effects of the focus car are flown. Points for another car are credited at once,
    // without the counters and the sound of an arrival.
    if (effect.Car != form.GetFocusCar()) {
        effect.Car->attention_ += effect.Points;
        return false;
    }
    // A negative `Frame` is a delay, which the other branch counts up to 0.
    if (effect.Frame >= 0 && effect.Mode == FLYING_UP) {
        constexpr int LONGEST_RISE = 29;
        FlyUp(form, effect);
        // One that began beyond the turn for the gauge never takes it.
        if (effect.Mode == FLYING_UP && effect.Frame > LONGEST_RISE) return false;
    } else {
        effect.Frame++;
    }
    // Tested afresh, since FlyUp may just have changed the mode; the first step along the curve
    // then falls in the same call.
    if (effect.Mode != FLYING_TO_GAUGE || !FlyToGauge(effect)) return true;

    effect.Car->AddAttention(effect.Points);
    // Started only from 0, so a second arrival does not restart a counter that is already running.
    if (form.attentionUpFrame_ == 0) form.attentionUpFrame_ = 1;
    if (form.attentionHopFrame_ == 0) form.attentionHopFrame_ = 1;
    form.PlaySe(RESSOUND_CHARAN, nullptr);
    return false;
}

void FlyOut(AubPoint& orb) {
    constexpr int STEPS = 15;
    // The start is read from the player when the delay ends, not when the orb was made, because
    // the player may have moved on meanwhile.
    if (orb.frame_ == 0) {
        orb.x_ = ToInt(orb.player_->x_) - 8 + Util::Random(16);
        orb.y_ = ToInt(orb.player_->y_);
        orb.h_ = ToInt(orb.player_->GetH()) + 15 + Util::Random(5);
    }
    orb.x_ += ToInt(orb.vx_);
    orb.y_ += ToInt(orb.vy_);
    orb.h_ += ToInt(orb.vh_);
    orb.vh_ -= 1;
    if (orb.frame_ < STEPS) return;
    // The flight moves in whole units, so the orb is put exactly on its target, whatever the
    // rounding has added up to.
    orb.x_ = orb.toX_;
    orb.y_ = orb.toY_;
    orb.h_ = 0;
    orb.state_ = AubPoint::STATE_NORMAL;
}

/// False when it is gone.
bool Advance(AubPoint& orb) {
    constexpr int COLLECT_STEPS = 15;
    orb.frame_++;
    if (orb.state_ == AubPoint::STATE_APPEAR && orb.frame_ >= 0) FlyOut(orb);
    if (orb.state_ != AubPoint::STATE_GET) return true;
    orb.h_ = Util::Easing2(0, 100, 20, orb.frame_ + 1, 80);
    // `frame_` is the counter that also ran while the orb appeared and lay there, so it has to be
    // low again when STATE_GET begins: an orb collected with 14 or more on it goes on this very
    // step.
    return orb.frame_ < COLLECT_STEPS;
}

}  // namespace

void UpdateAttentionEffects(RaceForm& form) {
    // Backwards, so that a removal shifts only elements already visited.
    for (int index = form.attentionEffects_.Size() - 1; index >= 0; index--) {
        if (!Advance(form, *form.attentionEffects_[index])) form.attentionEffects_.RemoveElementAt(index);
    }
}

void UpdateOrbs(RaceForm& form) {
    for (int index = form.aubPoints_.Size() - 1; index >= 0; index--) {
        if (!Advance(*form.aubPoints_[index])) form.aubPoints_.RemoveElementAt(index);
    }
}

void UpdateControlTower(RaceForm& form) {
    constexpr int LAST_SHOWN_STEP = 12;  // a flash is shown for 14 steps
    if (form.controlTower_.IsEmpty()) return;
    Array<int>& flash = form.controlTower_[0];
    // Only the front flash counts, so the others wait their turn. The call that reads 13 removes
    // it, and the next flash starts with the following call.
    const int shown = flash[0]++;
    if (shown > LAST_SHOWN_STEP) form.controlTower_.RemoveElementAt(0);
}

}  // namespace game::race
