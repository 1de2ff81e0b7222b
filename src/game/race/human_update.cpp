// One frame of an actor: its timers, its script, its animation, and the effects of a race car.
#include "framework/render/seb.h"
#include "game/base/particles.h"
#include "game/base/reach.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/car_data.h"
#include "game/core/util_geometry.h"
#include "game/screen/game_form.h"

namespace game {

namespace {

// The modulus keeps `frame + 1` within int: the highest frame is one below this value, and its
// successor wraps to 0.
constexpr int FRAME_WRAP = std::numeric_limits<int>::max();
constexpr int RACE_FRAME_WRAP = (1 << 30) - 1;

/// The frames for which a wreck stays in sight.
constexpr int WRECK_FRAMES = 60;

void CountDown(int& wait) {
    if (wait > 0) wait--;
}

/// A counter that rests at 0 and, once started, runs through its period.
void RunOut(int& frame, int period) {
    // With a period of 10, a counter set to 1 runs up to 9 and then rests at 0. The period is not
    // used at rest, so it may be 0 until the counter starts.
    if (frame > 0) frame = Mod(frame + 1, period);
}

void AgeBubble(Human& human) {
    if (human.GetFukidashi() == -1) return;
    // A delay of 2 holds the bubble's clock for two frames; from the third on the value is below 0
    // and the time counts.
    if (human.fukidashiDelay_-- > 0) return;
    if (++human.fukidashiTime_ >= human.fukidashiTimeMax_) human.fukidashiNo_ = -1;
}

// ---- The band

bool IsInsideSite(const Human& human) {
    const auto [xi, yi] = Map::GetCellLocation(ToInt(human.x_), ToInt(human.y_));
    const auto [left, top, width, height] = App().mapFactory_->lot_;
    return xi >= left && xi < left + width && yi >= top && yi < top + height;
}

bool IsOutOfSight(const Human& human) {
    constexpr int MARGIN = 60;
    const GameForm& screen = *App().frmGame_;
    const auto isBeyond = [](float position, int camera, int size) {
        const float shown = position - static_cast<float>(camera);
        // On a screen 400 wide, positions from -60 to 460 still count as in sight.
        return shown < -MARGIN || shown > static_cast<float>(size + MARGIN);
    };
    return isBeyond(human.x_, screen.camX_, screen.GetGameWidth()) ||
           isBeyond(human.y_, screen.camY_, screen.GetGameHeight());
}

/// True for the command to perform on a cell that has been built on since.
bool IsStageLost(const Array<int>& command) {
    constexpr int STAGE_XI = 3;
    constexpr int STAGE_YI = 4;
    if (command[0] != Human::SCR_CHINDON) return false;
    const Ref<MapChip> stage = App().mapFactory_->GetTopChip(command[STAGE_XI], command[STAGE_YI]);
    return !stage || !stage->Check(ChipModel::FLAG_GROUND);
}

/// False once the band has left.
bool UpdateBandLeader(Human& leader) {
    const bool inside = IsInsideSite(leader);
    // The band may start outside the site, so being outside means that it has left only once this
    // flag is set.
    if (inside || leader.chindonCmEnd_) leader.chindonEnter_ = true;
    if (leader.chindonEnter_ && !inside && IsOutOfSight(leader)) return false;
    // One lost stage drops the whole script, not just that command. Update calls this before
    // Script(), so the lost command is gone by then.
    if (std::ranges::any_of(leader.script_.List(), IsStageLost)) leader.ClearScript();
    return true;
}

bool HasLostLeader(const Human& human) {
    if (human.type_ != Human::TYPE_CHINDON) return false;
    const Ref<Human> leader = human.GetChindonTrack();
    return leader && leader->state_ == Human::STATE_ERASE;
}

// ---- Carpenters

/// Sends an idle carpenter to his office's construction site, or home. False when he has no office.
bool DispatchCarpenter(Human& carpenter) {
    constexpr int STOP_BEFORE_SITE = -5;
    constexpr int STOP_BEFORE_OFFICE = -1;
    const Ref<Building> office = carpenter.carpenterOffice_;
    if (!office) return false;

    const Ref<Building> site = office->constructionSite_;
    const Ref<MapChipF> target = (site ? site : office)->mapchip_;
    const auto [xi, yi] = Map::GetCellLocation(ToInt(carpenter.x_), ToInt(carpenter.y_));
    // A carpenter who already stands on the cell gets no route. If there is no site either, his
    // script stays empty and Update asks here again in the next frame.
    if (xi != target->GetXi() || yi != target->GetYi()) {
        const Ref<RouteMap> routes = App().mapFactory_->GetRouteMapDFS(false, xi, yi);
        const Ref<MapChipF> nearest = app::GetLowestMapChip(*routes, target->GetXi(), target->GetYi());
        const Int2 goal = (nearest ? nearest : target)->GetCenter();
        carpenter.AddCommandMoveRoute(goal, 0, site ? STOP_BEFORE_SITE : STOP_BEFORE_OFFICE);
    }
    if (site) carpenter.AddCommandConstruction(*site);
    return true;
}

// ---- Animation

void AgeWreck(Human& car) {
    // The state test stops the count after the change, so a wreck is erased once, in its 60th
    // frame.
    if (car.state_ != Human::STATE_ERASE && ++car.destroyFrame_ >= WRECK_FRAMES) car.ChangeState(Human::STATE_ERASE);
}

void RunBrakeAndHitCounters(Human& human) {
    constexpr int BRAKE_PERIOD = 10;
    constexpr int HIT_SOUND_PAUSE = 20;
    if (human.checkBrake_ || human.drift_) {
        human.checkBrakeFrame_++;
    } else {
        // While the car brakes, the counter may rise far past the period; on release it is folded
        // back into it and runs out. Released at 23, it goes to 4, 5 and on to 9, then 0.
        RunOut(human.checkBrakeFrame_, BRAKE_PERIOD);
    }
    RunOut(human.hitSeFrame_, HIT_SOUND_PAUSE);
}

bool HasWings(const Human& human) {
    if (human.type_ != Human::TYPE_VEHICLE) return false;
    const Ref<CarData> model = human.GetCarData();
    return model && model->Check(CarData::FLAG_WING);
}

int GetNextRaceFrame(const Human& human) {
    if (human.state_ != Human::STATE_NORMAL) return 0;
    const bool driving = human.frameVecX_ != 0.0f || human.frameVecY_ != 0.0f;
    // A car at rest in a race holds its frame, whereas GetNextBaseFrame puts a standing one back
    // to 0.
    return driving ? (human.frame_ + 1) % RACE_FRAME_WRAP : human.frame_;
}

int GetNextBaseFrame(const Human& human) {
    const bool restsWhenStanding = human.type_ == Human::TYPE_VEHICLE || human.type_ == Human::TYPE_SPECIAL;
    const bool standing = human.vx_ == 0.0f && human.vy_ == 0.0f;
    return restsWhenStanding && standing ? 0 : (human.frame_ + 1) % FRAME_WRAP;
}

// ---- Race cars

void AgeShots(const Array<int>& shots) {
    constexpr int SHOT_FRAMES = 20;
    if (!shots) return;
    for (int& age : shots) {
        // -1 marks an empty slot; a shot that starts at 0 keeps its slot up to age 19 and frees it
        // at 20.
        if (age != -1 && ++age >= SHOT_FRAMES) age = -1;
    }
}

/// Now and then, from the sprite that is a locomotive's chimney.
void PuffSteam(Human& car, const CarData& model) {
    constexpr int PUFF_PERIOD = 16;
    constexpr int PUFF_FRAME = 7;
    constexpr int CHIMNEY_IMAGE = 35;
    constexpr int PUFF_HEIGHT = 20;
    // Steam comes when startFrames_ is 7, 23, 39 and so on, one puff at a time.
    if (car.startFrames_ % PUFF_PERIOD != PUFF_FRAME) return;
    for (const Sprite& sprite : model.GetSeb()->GetSprites(car.GetDirect())) {
        if (sprite.TexId() != CHIMNEY_IMAGE) continue;
        const auto x = static_cast<float>(ToInt(car.x_) + sprite.X() + sprite.W() / 2);
        const auto y = static_cast<float>(ToInt(car.y_));
        // Sprite Y grows downward but height grows upward, hence the minus signs. A sprite 10 high
        // at Y -30 has its lower edge at height 20, and the puff starts 20 above that, at 40.
        const auto h = static_cast<float>(PUFF_HEIGHT - sprite.H() - sprite.Y());
        app::AddEffectSLSmoke(x, y, h, car.oldVX_, car.oldVY_);
        return;
    }
}

void RunModelTricks(Human& car) {
    constexpr float ROCKET_HEIGHT = 3.0f;
    const Ref<CarData> model = car.GetCarData();
    if (model->id_ == CarData::ID_UFO) car.UpdateAbduction();
    if (model->Check(CarData::FLAG_SL)) PuffSteam(car, *model);
    if (model->id_ == CarData::ID_SUMOU) car.h_ = car.CheckNitro() ? ROCKET_HEIGHT : 0.0f;
}

/// A car that was knocked away hops up and lands again.
void Hop(Human& car) {
    if (car.blow_ < 1) return;
    // The frame in which blow_ wraps to 0 still sets jump_ below; from the next one on, the test
    // above leaves the jump as it is.
    RunOut(car.blow_, car.blowTime_);
    car.jump_ = Util::Easing2(0, car.blowScale_, car.blowTime_, car.blow_, 80);
}

void UpdateRaceCar(Human& car, int index) {
    AgeShots(car.shots_);
    car.NitroUpdate();
    // The move comes first, so that the cows, the duels and the giving way below go by the car's
    // position in this frame.
    car.UpdateMove(index);

    CountDown(car.driftDelay_);
    if (!car.tackleCar_) CountDown(car.tackleWait_);
    CountDown(car.tackleFinWait_);
    car.startRevision_ = car.GetStartRevision();
    car.UpdatePositionBoosts();
    car.UpdateWind();
    car.UpdateDownForce();
    RunModelTricks(car);
    Hop(car);
    car.UpdateSideBySide();
    // A back-off that starts here bars the car from duels from the next frame on, since
    // UpdateSideBySide has already run.
    car.UpdateCompeteSlow();
    CountDown(car.acquireExpHitCarWait_);
    CountDown(car.acquireExpHitObjWait_);
}

}  // namespace

bool Human::Update(int index) {
    overwriteSeb_ = -1;
    AgeBubble(*this);
    RunOut(aubFrame_, aubFrameLength_);
    if (acquireCasketFrame_ > 0) acquireCasketFrame_++;

    if (type_ == TYPE_CHINDON && chindonNumber_ == 0 && !UpdateBandLeader(*this)) return false;
    if (!Script() || HasLostLeader(*this)) return false;
    // Comes after the script, so a wreck still runs it, but skips the counters, the animation and
    // the driving below.
    if (destroy_) {
        AgeWreck(*this);
        return true;
    }

    const bool racing = App().mapRace_ != nullptr;
    RunBrakeAndHitCounters(*this);
    if (HasWings(*this)) UpdateWing();
    frame_ = racing ? GetNextRaceFrame(*this) : GetNextBaseFrame(*this);

    if (type_ == TYPE_CARPENTER && script_.IsEmpty()) return DispatchCarpenter(*this);
    if (type_ == TYPE_VEHICLE && racing) UpdateRaceCar(*this, index);
    return true;
}

void Human::UpdateWing() {
    const int period = rapid_ >= 10.0f ? 3 : rapid_ >= 6.0f ? 4 : rapid_ >= 3.0f ? 5 : 6;
    // Speeding up can leave the count beyond the new, shorter period, and the wing then flips at
    // once. At a steady speed of 7 it flips in every 4th frame.
    if (++wingCount_ < period) return;
    wingCount_ = 0;
    wingFrame_ = 1 - wingFrame_;
}

}  // namespace game
