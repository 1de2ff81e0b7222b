// What a touch on the race screen does: the panel's buttons, the retry offer and the tabs.
#include <algorithm>

#include "framework/app/touch_component.h"
#include "framework/app/touch_event.h"
#include "game/core/car.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/core/human.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/sound.h"
#include "game/core/sounds.h"
#include "game/mainscreen/scripts.h"
#include "game/race/race_flow.h"
#include "game/race/race_view.h"
#include "game/screen/form_text.h"
#include "game/screen/fukidashi.h"
#include "game/screen/game_view.h"
#include "game/screen/race_form.h"
#include "game/screen/toast.h"
#include "game/screen/touch_effect.h"
#include "game/staff/economy.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

/// The first time that the tanks are empty, the team finds a little more.
void PressNitro(Human& car) {
    constexpr int FIRST_GIFT_PERCENT = 40;
    // Below 1 no boost starts, not even with the gift: that only fills the tank, and the boost
    // takes another press.
    if (car.car_->nitro_ >= 1) {
        car.NitroBoost(true);
    } else if (app::CheckAlreadyEvent(EVENT_NO_NITRO)) {
        Toast::Add(LT("ナイトロがありません"));
    } else {
        // Multiplied before dividing, since these are whole numbers: a tank of 50 gets 50 * 40 /
        // 100 = 20.
        car.car_->nitro_ = car.car_->GetNitroTankCapacity() * FIRST_GIFT_PERCENT / 100;
        app::ExecEvent(EVENT_NO_NITRO, car.driver_->name_);
    }
}

void ReleaseAura(RaceForm& form, const Ref<Human>& car) {
    constexpr float KICK_SPEED = 12;
    constexpr int SHOUT_FRAMES = 20;
    constexpr int VIBRATION_MS = 100;
    GameView::GetInstance().AddEffect(TouchEffect::ID_HUMAN, 0, 0, GameView::TEX_NONE, nullptr)->arg_ = car;
    car->driver_->UseAura(Character::USEAURA_RACE);
    car->SetFukidashi(app::FUKIDASHI_AURA_PUT, SHOUT_FRAMES, 0, 0);
    // Lifts a slow car to 12 or to its own top speed, whichever is lower, and never slows one
    // down. At speed 5 with a top speed of 9 it becomes 9; at 15 it stays 15.
    car->rapid_ = std::max(car->rapid_, std::min(KICK_SPEED, car->GetMaxRapid()));
    // Without a car the sound does not fade with distance.
    form.PlaySe(RESSOUND_IGNITION, nullptr);
    app::Vibrator(VIBRATION_MS);
}

void PressAura(RaceForm& form, const Ref<Human>& car) {
    if (car->CheckAura()) return;
    // A level of -1 stands for no aura; any other level releases it.
    if (car->driver_->auraLevel_ != -1) {
        ReleaseAura(form, car);
    } else if (app::CheckAlreadyEvent(EVENT_NO_AURA)) {
        Toast::Add(LT("オーラがありません"));
    } else {
        app::ExecEvent(EVENT_NO_AURA, car->driver_->name_);
    }
}

/// The brake holds for as long as the finger does; the others act on a click.
void TouchPanel(RaceForm& form, int button, int type) {
    const Ref<Human> car = form.players_[form.focusIndex_];
    // A wrecked car ignores the whole panel, the release of the brake included.
    if (car->destroy_) return;
    if (button == PANEL_BRAKE) {
        if (type == TouchEvent::TYPE_DOWN) car->UseUserBrake(true);
        // Both ways for a touch to end must let go, or the brake would stay on after the finger
        // has left.
        if (type == TouchEvent::TYPE_LOST || type == TouchEvent::TYPE_CANCEL) car->UseUserBrake(false);
    }
    if (type != TouchEvent::TYPE_CLICK) return;
    if (button == PANEL_NITRO) PressNitro(*car);
    // The same button switches KERS on and off, but below a charge of 1 it does neither.
    if (button == PANEL_KERS && car->car_->kers_ >= 1) car->useKers_ = !car->useKers_;
    if (button == PANEL_AURA) PressAura(form, car);
}

bool AskForRetry(RaceForm& form) {
    const int cost = app::GetRetryCost();
    if (!app::CheckMedal(cost)) {
        // Too few medals: a dialog about the shortage takes the place of the question, and the
        // offer's event is not run.
        return form.Push(SubForm::MakeDialog(LT("GPメダルが不足しています"), ItemData::ID_MEDAL, cost));
    }
    form.dialog_ = SubForm::MakeDialog(LT("GPﾒﾀﾞﾙを<0>枚使って\nﾚｰｽをやり直しますか？", cost), LT("はい\tいいえ"));
    // The id marks this dialog as the retry question, so that its answer can be told from those of
    // others. Nothing restarts here.
    form.dialog_->dialogId_ = DLGID_RETRY;
    app::Push(form.dialog_);
    // Runs after the dialog has been pushed, and only if the event has not been seen yet.
    if (!app::CheckAlreadyEvent(EVENT_RACE_RETRY_OFFER)) app::ExecEvent(EVENT_RACE_RETRY_OFFER);
    return true;
}

}  // namespace

bool RaceForm::OnTouchEvent(TouchEvent& e) {
    switch (e.component->id) {
        // The camera is the one case that reports false; the panel, the retry button and unknown
        // components report true.
        case GameView::ID_CAMERA:
            OnTouchCamera(e.type, 0, e);
            return false;
        case GameView::ID_CAR_PANEL:
            TouchPanel(*this, e.component->value, e.type);
            return true;
        case GameView::ID_RETRY:
            // Only the click asks: the down, up and click of one tap would otherwise ask three times over.
            return e.type != TouchEvent::TYPE_CLICK || AskForRetry(*this);
        default:
            return true;
    }
}

int RaceForm::GetTouchValue(int type, int index) {
    return type == GameView::VALUE_SELMENU ? selMenu_ : MyFormBase::GetTouchValue(type, index);
}

void RaceForm::SetTouchValue(int type, int value) {
    if (type == GameView::VALUE_SELMENU) {
        selMenu_ = value;
    } else if (type == GameView::VALUE_FOCUS_INDEX) {
        // Wraps the index into the list, so 3 with three players becomes 0. The list must not be
        // empty, as its length is the divisor.
        focusIndex_ = Mod(value, players_.Length());
    } else {
        MyFormBase::SetTouchValue(type, value);
    }
}

}  // namespace game
