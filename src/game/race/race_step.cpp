// One step of a race: every car decides, collides and moves; then the camera follows and the goal is watched.
#include <ranges>

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/actors.h"
#include "game/core/event_ids.h"
#include "game/core/game_flags.h"
#include "game/core/game_save.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/character.h"
#include "game/core/resources/com.h"
#include "game/mainscreen/scripts.h"
#include "game/race/audience.h"
#include "game/race/race_car.h"
#include "game/race/race_flow.h"
#include "game/screen/form_text.h"
#include "game/screen/fukidashi.h"
#include "game/screen/game_view.h"

namespace game {
namespace {

using namespace race;

/// Race time does not stretch: every step is a whole one.
constexpr float STEP = 1.0f;

auto LastFirst() {
    return App().allHumans_.List() | std::views::reverse;
}

bool IsRunning(const Human& car) {
    return !car.goal_ && !car.destroy_;
}

/// A degenerate line or a zero divisor costs that car this call, and no more.
template <class Action>
void Attempt(Action action) {
    try {
        action();
    } catch (const ArithmeticException&) {
    }
}

template <class Action>
void ForEachIntactCar(Action action) {
    for (const Ref<Human>& car : LastFirst()) {
        if (!car->destroy_) Attempt([&] { action(*car); });
    }
}

/// Marks the cells with a car on them; the mark fades after it has left. Only the cells whose mark has not faded, and
/// those that a car is on, are visited: the rest hold 0 and would keep it.
void UpdateOccupancy(Map& map) {
    constexpr int RISE = 6;
    constexpr int FALL = 2;
    constexpr int FULL = 10;
    std::vector<Int2>& marked = map.markedCells_;
    // A cell listed by a step that was cut short may have kept 0.
    std::erase_if(marked, [&](const Int2& cell) {
        const auto [xi, yi] = cell;
        map.onMap_[yi][xi] = false;
        return map.onMapTime_[yi][xi] == 0;
    });
    for (const Ref<Human>& car : App().allHumans_) {
        if (car->GetH() > 0) continue;
        if (const Ref<MapChip> chip = map.GetMapChip(car->x_, car->y_, true)) {
            const int xi = chip->GetXi();
            const int yi = chip->GetYi();
            if (map.onMap_[yi][xi]) continue;
            if (map.onMapTime_[yi][xi] == 0) marked.push_back({xi, yi});
            map.onMap_[yi][xi] = true;
        }
    }
    std::erase_if(marked, [&](const Int2& cell) {
        const auto [xi, yi] = cell;
        int& time = map.onMapTime_[yi][xi];
        time = map.onMap_[yi][xi] ? std::min(time + RISE, FULL) : std::max(time - FALL, 0);
        return time == 0;
    });
}

void LookAtFocus(RaceForm& form) {
    const Point target = form.GetCameraPos();
    form.SetCursor(target.X, target.Y);
}

/// A while after the followed car has finished, the camera turns to the one still racing.
void PassFocusOn(RaceForm& form) {
    constexpr int LINGER = 80;
    if (!form.focusGoal_ || ++form.focusGoalWait_ <= LINGER || form.players_.Length() < 2) return;
    const int next = (form.focusIndex_ + 1) % form.players_.Length();
    if (!IsRunning(*form.players_[next])) return;
    form.focusIndex_ = next;
    LookAtFocus(form);
}

/// A handicap bites quickly; a boost comes late and slowly.
void SmoothRankRevision(Human& car) {
    constexpr int BOOST_DELAY = 40;
    const float wanted = car.GetRankDiffRevision();
    float& revision = car.rankDiffRevision_;
    if (revision <= 0.1f) {
        revision = wanted;
    } else if (wanted == revision) {
        car.rankDifRevChange_ = 0;
    } else {
        const int waited = car.rankDifRevChange_++;
        if (wanted < revision) {
            revision += (wanted - revision) / 5;
        } else if (waited >= BOOST_DELAY) {
            revision +=
                (wanted - revision) / static_cast<float>(Graph::Easing(20, 40, 60, waited - BOOST_DELAY + 1, 0));
        }
    }
}

void Prepare(Human& car) {
    constexpr int LAMP_STEPS = 5;
    if (car.brakeLamp_ && ++car.brakeLampFrame_ >= LAMP_STEPS) car.brakeLamp_ = false;
    car.isWind_ = false;
    car.checkBrake_ = false;
    car.oldRapid_ = car.rapid_;
    SmoothRankRevision(car);
    car.oldPaintX_ = car.x_;
    car.oldPaintY_ = car.y_;
}

/// Lights the brake lamp of a car that slows down. Coming down from a boost is no braking.
void LightBrakeLamp(Human& car) {
    if (car.rapid_ < car.oldRapid_ - 0.01f && car.oldRapid_ < car.GetMaxRapid()) car.SetBrakeLamp();
}

/// Recovers the energy of a car that brakes, twice as much when the player brakes.
void RecoverEnergy(Human& car) {
    if (IsPlayers(car) && !app::Check(app::FLAG_KERS)) return;
    car.chargeKers_ = 0;
    if (!(car.rapid_ < car.oldRapid_)) return;
    const bool braking = car.oldRapid_ < car.GetMaxRapid();
    if (!braking && !car.userBrake_) return;
    const float energy = car.oldRapid_ * (car.oldRapid_ - car.rapid_) / 10;
    car.chargeKers_ = car.userBrake_ ? 2 * energy : energy;
    car.AddKers(car.chargeKers_);
}

void MoveCars(RaceForm& form) {
    for (const Ref<Human>& car : LastFirst()) {
        if (car->destroy_) continue;
        const bool hadArrived = car->goalReserve_;
        Attempt([&car] {
            car->Move(STEP);
            car->startFrames_++;
        });
        if (hadArrived || !car->goalReserve_) continue;
        form.controlTower_.Add(Array<int>{0});
        if (car != form.GetFocusCar()) continue;
        form.focusGoal_ = true;
        form.focusGoalWait_ = 0;
    }
}

void UpdateActors(const RaceForm& form) {
    std::vector<Ref<Human>> gone;
    for (const Ref<Human>& car : LastFirst()) {
        Attempt([&] {
            if (!car->Update(-1)) return gone.push_back(car);
            car->RecordPosition();
            if (!IsPlayers(*car)) return;
            car->AddCheckPosition();
            if (!IsRunning(*car) || form.state_ != RaceForm::STATE_RACE) car->ResetCheckPosition();
        });
    }
    // An actor that cannot be removed stays behind; the others still go.
    for (const Ref<Human>& car : gone) {
        try {
            app::RemoveHuman(car);
        } catch (const Exception&) {
        }
    }
}

/// Explains downforce the first time that a car has it.
void ExplainDownForce(RaceForm& form) {
    constexpr int BALLOON_STEPS = 40;
    constexpr int TALK_STEP = 30;
    const Ref<Human> car = form.GetFocusCar();
    if (SaveInt(SAVEI_PUT_DFORCE) == 0 && car && IsRunning(*car) && car->GetAeroLevel() >= 1) {
        car->SetFukidashi(app::FUKIDASHI_PUT_DFORCE, BALLOON_STEPS, 0, 0);
        SaveInt(SAVEI_PUT_DFORCE) = 1;
        form.dforceEvent_ = 1;
    } else if (form.dforceEvent_ >= 1) {
        form.dforceEvent_ = (form.dforceEvent_ + 1) % BALLOON_STEPS;
        // With no car followed there is no driver to name, and the talk is left out rather than read from nothing.
        if (form.dforceEvent_ == TALK_STEP && car) app::ExecEvent(EVENT_PUT_DFORCE, LT(car->driver_->name_));
    }
}

void AgeCows(const RaceForm& form) {
    constexpr int LIFE = 120;
    // Each cow ages on its own, so going through them from the first rather than the last changes nothing.
    std::erase_if(form.cows_.List(), [](const Ref<Cow>& cow) { return ++cow->frame_ >= LIFE; });
}

/// Only a race under way starts again, and only for a car still in it: a car that has finished or is wrecked stands
/// still by right, and a restart after the goal would throw away results that have already been booked.
bool IsAnyCarStuck(const RaceForm& form) {
    constexpr int WALL_CONTACTS = 40;
    if (form.state_ != RaceForm::STATE_RACE) return false;
    return std::ranges::any_of(LastFirst(), [](const Ref<Human>& car) {
        return IsRunning(*car) &&
               ((IsPlayers(*car) && car->irregularCount_ >= WALL_CONTACTS) || car->CheckIrregularPosition());
    });
}

void WithdrawBanner(RaceForm& form) {
    constexpr int MARGIN = 30;
    if (form.restartMode_ != RaceForm::RESTARTMODE_OUT) form.SetRestartMode(RaceForm::RESTARTMODE_OUT);
    form.restartX_ += static_cast<float>(Graph::Easing(0, 10, 10, form.restartFrame_++, 0));
    if (form.restartX_ > static_cast<float>(GameView::GetInstance().GetGameWidth() + MARGIN)) {
        form.SetRestartMode(RaceForm::RESTARTMODE_NONE);
    }
}

/// While a car is stuck a banner moves in; true once it has stood long enough for the race to start again.
bool UpdateRestartBanner(RaceForm& form) {
    constexpr int STANDING_STEPS = 41;
    if (!IsAnyCarStuck(form)) {
        if (form.restartMode_ != RaceForm::RESTARTMODE_NONE) WithdrawBanner(form);
        return false;
    }
    if (form.restartMode_ == RaceForm::RESTARTMODE_RUN) return ++form.restartFrame_ >= STANDING_STEPS;
    if (form.restartMode_ != RaceForm::RESTARTMODE_IN) form.SetRestartMode(RaceForm::RESTARTMODE_IN);

    const auto middle = static_cast<float>(GameView::GetInstance().GetGameWidth() / 2);
    if (form.restartX_ > middle) {
        form.restartX_ += std::clamp((middle - form.restartX_) / 5, -5.0f, -0.2f);
    } else {
        form.SetRestartMode(RaceForm::RESTARTMODE_RUN);
    }
    form.restartFrame_++;
    return false;
}

void Restart(RaceForm& form) {
    form.restore();
    form.isRetry_ = true;
    form.Init();
    app::AutoSave();
    form.SetRestartMode(RaceForm::RESTARTMODE_NONE);
}

void UpdateSpectators(const RaceForm& form) {
    form.audienceMan_->Update();
    if (form.state_ != RaceForm::STATE_RACE && form.state_ != RaceForm::STATE_RESULT) return;
    for (const Ref<Human>& car : App().allHumans_) {
        if (IsPlayers(*car) && IsRunning(*car)) form.audienceMan_->Attention(*car, car == form.GetFocusCar());
    }
}

void ConfirmGoals(const RaceForm& form) {
    for (const Ref<Human>& car : LastFirst()) {
        if (!car->goalReserve_) continue;
        car->goal_ = true;
        car->goalReserve_ = false;
        car->userBrake_ = false;
        car->useKers_ = false;
        if (form.electricBuillboard_) {
            form.electricBuillboard_[RaceForm::ELBOARD_MODE] = BOARD_FLASHING;
            form.electricBuillboard_[RaceForm::ELBOARD_FRAME] = 0;
        }
        if (car->nitroSwitch_) car->NitroBoost(false);
    }
}

void RevealRanks(RaceForm& form) {
    if (form.showAllRankWait_ <= 0 || --form.showAllRankWait_ > 0) return;
    for (const Ref<Human>& car : RaceCars()) {
        car->showRankWait_ = Human::SHOW_RANK_FRAMES;
    }
}

void FollowFocus(RaceForm& form) {
    const Ref<Human> car = form.GetFocusCar();
    if (car && car->goal_) {
        form.SetCursor(ToInt(car->goalCamX_), ToInt(car->goalCamY_));
    } else if (car) {
        LookAtFocus(form);
    }
}

bool ArePlayersDone(const RaceForm& form) {
    constexpr int WRECK_STEPS = 23;
    return std::ranges::all_of(form.players_, [](const Ref<Human>& car) {
        return car->goal_ || (car->destroy_ && car->destroyFrame_ > WRECK_STEPS);
    });
}

void UpdateBillboard(const Array<int>& board) {
    constexpr int FLASH_STEPS = 15;
    constexpr float APPROACH = 500;
    const auto isApproaching = [](const Ref<Human>& car) {
        return car->movingTotalPosition_ - RaceMap().totalDistance_ >= -APPROACH;
    };
    int& mode = board[RaceForm::ELBOARD_MODE];
    int& frame = board[RaceForm::ELBOARD_FRAME];
    if (mode == BOARD_FLASHING && ++frame >= FLASH_STEPS) {
        mode = BOARD_LIT;
        frame = 0;
    } else if (mode == BOARD_IDLE && std::ranges::any_of(RaceCars(), isApproaching)) {
        mode = BOARD_LIT;
    }
}

void Drive(RaceForm& form) {
    KeepGaps(form);
    for (const Ref<Human>& car : LastFirst()) {
        Prepare(*car);
    }
    ForEachIntactCar([](Human& car) { car.Control(-1, STEP); });
    for (const Ref<Human>& car : LastFirst()) {
        LightBrakeLamp(*car);
    }
    for (const Ref<Human>& car : LastFirst()) {
        RecoverEnergy(*car);
    }
    ForEachIntactCar([](Human& car) { car.CollisionCar(STEP); });
    ForEachIntactCar([](Human& car) { car.Rejected(); });
    ForEachIntactCar([](Human& car) { car.CollisionWall(STEP); });
    MoveCars(form);
}

}  // namespace

void RaceForm::RaceUpdate() {
    errLine_ = 10;
    Script();
    errLine_ = 13;
    App().resCom_->seb[RESCOM_FINGER_L]->Frame();
    App().resCom_->seb[RESCOM_FINGER_R]->Frame();
    errLine_ = 133;
    UpdateOccupancy(RaceMap());
    PassFocusOn(*this);
    errLine_ = 134;
    Drive(*this);
    errLine_ = 135;
    UpdateActors(*this);
    ExplainDownForce(*this);
    AgeCows(*this);
    FlyBullets(*this);
    if (UpdateRestartBanner(*this)) return Restart(*this);

    UpdateSpectators(*this);
    if (state_ != STATE_RESULT) RankField(*this);
    for (const Ref<Human>& car : players_) {
        CountAttention(*car);
    }
    ConfirmGoals(*this);
    RevealRanks(*this);
    errLine_ = 136;
    errLine_ = 22;
    FollowFocus(*this);
    if (state_ == STATE_RACE && ArePlayersDone(*this)) Goal(false);
    if (electricBuillboard_) UpdateBillboard(electricBuillboard_);
}

}  // namespace game
