// One tick of the base's world: a twentieth of a second at normal speed.
#include <algorithm>

#include "framework/render/resource_manager.h"
#include "game/base/crop_effects.h"
#include "game/base/particles.h"
#include "game/calendar/entries.h"
#include "game/cars/garage.h"
#include "game/core/car.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/core/game_object.h"
#include "game/core/game_save.h"
#include "game/core/records/aub_bonus_data.h"
#include "game/core/records/character.h"
#include "game/core/resources/com.h"
#include "game/core/resources/sound.h"
#include "game/core/sounds.h"
#include "game/core/store.h"
#include "game/mainscreen/base_upkeep.h"
#include "game/mainscreen/crew_steps.h"
#include "game/mainscreen/scripts.h"
#include "game/mainscreen/state_steps.h"
#include "game/mainscreen/tick_steps.h"
#include "game/online/collaborations.h"
#include "game/screen/game_form.h"
#include "game/screen/popup_messages.h"
#include "game/shop/shop_goods.h"
#include "game/staff/group.h"

namespace game {
namespace {

/// The work that need not be done in every tick is spread over a cycle of this many.
constexpr int CYCLE = 20;
/// The ticks for which a development's gain shows beside its figure.
constexpr int GAIN_TICKS = 20;

// `TickWorld` calls this, and so does `_update` during a plot's growth, when the world stands
// still but the effects go on.
void UpdateEffects() {
    app::UpdateEffect();
    app::UpdateEffect3D();
}

/// True when the world moves in this state.
bool StepTickState(GameForm& form) {
    switch (form.state_) {
        case GameForm::STATE_MAIN:
            form.shopSaleFrame_ = NextCount(form.shopSaleFrame_);
            if (form.shopSaleFrame_ % CYCLE == 0) {
                app::UpdateShopSale(true);
                UpdateLimitedOffers();
            }
            form.mainFrame_ = NextCount(form.mainFrame_);
            return true;
        case GameForm::STATE_BUILD:
        case GameForm::STATE_DESTRUCT:
        case GameForm::STATE_REPLACE:
            // The world goes on while the player builds, but the two counts above stand, and with
            // them the shop's sale.
            return true;
        case GameForm::STATE_PROGRAM:
            StepProgram(form);
            return false;
        case GameForm::STATE_TRANSPORT:
            StepTransport(form);
            return false;
        case GameForm::STATE_MOVING:
            StepMoving(form);
            return false;
        default:
            return false;
    }
}

// Called only in the main state, so no notice or script starts from here while the player is
// building.
void RunScripts(GameForm& form) {
    ShowNextNotice();
    RunDelayedScripts();
    form.errLine_ = 13;
    ScanConditions();
}

/// The figures above a crew's car roll up to their values.
void RollCarFigures(GameForm& form, int crew, const Car& car) {
    for (int figure = 0; figure < std::ssize(CarData::DESIGNSPECKS); figure++) {
        const int target = car.speck_[CarData::DESIGNSPECKS[figure]];
        int& shown = form.showCarStatus_[crew][figure];
        // A figure that is 0, or that has to fall, jumps to its value. Otherwise a fifth of the
        // gap is added in each tick: from 100 to 150 it shows 110, 118, 124, 129 and so on. The
        // least step of 1 is needed because a gap under 5 divides to 0 and would never close.
        shown = shown == 0 || shown >= target ? target : shown + std::max((target - shown) / 5, 1);

        int& gain = form.showCarStatusAdd_[crew][figure];
        // The count runs only while there is a gain to show. Starting from 0, it clears the gain
        // in the 21st tick.
        if (gain != 0 && ++form.showCarStatusFrame_[crew][figure] > GAIN_TICKS) gain = 0;
    }
}

// The passes are kept apart so that all crews have their new aura before the first event can
// start.
void UpdateAurasAndSkills() {
    for (const Ref<Group>& crew : App().groups_) {
        crew->UpdateAura();
    }
    for (const Ref<Group>& crew : App().groups_) {
        const Ref<Character> driver = crew->GetDriver();
        // The aura is explained once in a game, so the event is checked along with the driver. A
        // crew without a driver, or with a driver whose level is -1, is passed over.
        if (!driver || driver->auraLevel_ == -1 || app::CheckAlreadyEvent(EVENT_AURA_EXPL)) continue;
        // Set before the event is started, so that this driver's id is in place when it begins.
        SaveInt(SAVEI_TALK_CHARA) = driver->id_;
        app::ExecEvent(EVENT_AURA_EXPL, driver->name_);
    }
    for (const Ref<Group>& crew : App().groups_) {
        crew->UpdateReserveSkill();
    }
}

void UpdateCrews(GameForm& form) {
    const Array<Ref<Group>> crews = App().groups_;
    for (int index = 0; index < crews.Length(); index++) {
        if (crews[index]->car_) RollCarFigures(form, index, *crews[index]->car_);
    }
    // In the building states the crews go on working below, but auras and skills wait for the main
    // state.
    if (form.state_ == GameForm::STATE_MAIN) UpdateAurasAndSkills();

    TakeRepairOrders();
    StartAutoRepairs();
    form.UpdateGroupWork(false);
    HandOutCars();
    for (const Ref<Group>& crew : crews) {
        // Reads the wish for a sound and clears it in one step, so it is heard once. This comes
        // after the crews' work so that a wish from this tick is met at once.
        if (std::exchange(crew->playMecWorkSe_, false)) app::PlaySe(RESSOUND_WORK_DONE);
    }
}

/// True when midnight has passed during play.
bool WatchMidnight(GameForm& form) {
    // Read before the count moves on, so a count of 0 is already due and the next check follows 20
    // ticks later.
    const bool due = form.bootDayCheckFrame_ % CYCLE == 0;
    form.bootDayCheckFrame_ = NextCount(form.bootDayCheckFrame_);
    // The order matters: `UpdateBootDays` is asked only when a check is due and the form is
    // active. While it is inactive the question is put off, not lost.
    if (!due || !form.Active() || !form.UpdateBootDays()) return false;
    app::WakeUp();
    return true;
}

/// True when a window has opened that ends the tick.
bool RunPeriodicChecks(GameForm& form) {
    if (SaveInt(SAVEI_RESET_SUPER_GP) == 1) {
        app::ExecEvent(EVENT_SUPER_GP_RESET);
        // Cleared here so that the event is not started again in the next tick.
        SaveInt(SAVEI_RESET_SUPER_GP) = 0;
    }
    // The remainders are chosen so that no two of these five checks fall in the same tick. In 200
    // ticks the first runs ten times, the notify value is updated twice, and the last two have one
    // turn each.
    if (form.frame_ % CYCLE == 15) app::UpdateFriendAub();
    if (form.frame_ % CYCLE == 16 && UpdateFriendRankBonus(form)) return true;
    if (form.frame_ % 100 == 40) form.UpdateNotifyValue();
    if (form.frame_ % 200 == 100) app::UpdatePromoGrandprix();
    if (form.frame_ % 200 == 0) app::UpdateLevelHigh();
    return false;
}

void UpdateRoomObjects(GameForm& form) {
    // Goes by index and asks for the size each time, because objects leave the list during the
    // walk.
    for (int index = 0; index < form.gameObjects_.Size(); index++) {
        // A reference of its own keeps the object alive once the list has let go of it.
        const Ref<GameObject> object = form.gameObjects_[index];
        if (object->state_ != GameObject::STATE_REMOVE) object->Update();
        // Tested again after the update, since an object can ask for its removal there and should
        // go in the same tick. The index steps back only if something was taken out: when number 2
        // goes, the old number 3 moves into its place and would be skipped.
        if (object->state_ == GameObject::STATE_REMOVE && form.gameObjects_.RemoveElement(object)) index--;
    }
}

void UpdateBase(GameForm& form) {
    UpdateActors(form);
    form.errLine_ = 22;
    UpdateRoomObjects(form);
    if (UpdateFacilities(form.eventWait_ < 1)) {
        app::AutoSave();
        form.ResetOffscreen();
    }
    // Counted down after `UpdateFacilities` has been told: a wait of 3 holds for three ticks, and
    // the fourth passes true again.
    if (form.eventWait_ > 0) form.eventWait_--;
    UpdateSurroundings();
}

// One tick for the states in which the world moves. Midnight or a newly opened window ends it
// early, and then the base, its actors and the popup messages stand still until the next tick.
// Midnight is looked for before the time moves on, so that tick does not count.
void TickWorld(GameForm& form, int frameCount) {
    form.Appear();
    Store::GetInstance().Update();
    UpdateEffects();
    form.errLine_ = 12;
    // Only the update with count 0 moves the fingers, so they keep their pace however many updates
    // follow it.
    if (frameCount == 0) {
        App().resCom_->seb[RESCOM_FINGER_L]->Frame();
        App().resCom_->seb[RESCOM_FINGER_R]->Frame();
    }
    if (form.state_ == GameForm::STATE_MAIN) RunScripts(form);
    UpdateCrews(form);
    if (WatchMidnight(form)) return;

    form.ProgressTime(1, frameCount);
    form.errLine_ = 14;
    if (RunPeriodicChecks(form)) return;
    UpdateBase(form);
    app::UpdatePopupMessage();
    OfferMissingDriver();
}

}  // namespace

// The updates after the first, those with a count above 0, run only while no dialog is set and
// this form is on top. What is left then passes through the glide, the opening and the growth
// before the state decides whether the world moves.
bool GameForm::_update(int frameCount) {
    errLine_ = 1;
    errLine_ = 2;
    // A dialog stops only the further updates. The update with count 0 drops it and goes on.
    if (dialog_ && frameCount > 0) return true;
    dialog_ = nullptr;
    errLine_ = 3;
    frame_ = NextCount(frame_);
    errLine_ = 5;
    if (frameCount > 0 && !app::IsTopForm(*this)) return false;

    if (state_ == STATE_MAIN) app::UpdateCollabo();
    if (state_ == STATE_CATCH || isBuildTrack_) StepCatch(*this);
    // While the cursor glides in a building state nothing else moves. In the glide's last tick
    // `StepCatch` has already cleared the mark, so the rest of that tick is run.
    if (isBuildTrack_) return true;
    // Until the opening has taken place no state is stepped and no time passes.
    if (!app::CheckAlreadyEvent(EVENT_OPENING)) {
        app::ExecEvent(EVENT_OPENING, SaveString(SAVES_NAME));
        return false;
    }
    if (state_ == STATE_EXTENTION) {
        StepExtention(*this);
        // `StepTickState` gives false for a growing plot, so the effects would stop without this
        // call.
        UpdateEffects();
    }
    if (StepTickState(*this)) TickWorld(*this, frameCount);
    return true;
}

}  // namespace game
