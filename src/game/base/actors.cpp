/*
 * Keeps three records of the live actors in step: the list of all, the list for the actor's kind,
 * and the main screen's spatial index when there is one. Creation enters an actor in each, and
 * removal takes it out again before disposing of it. Clearing everything can first set aside
 * copies of the band, which a later rollback turns into new actors through the same creation path.
 */
#include "game/base/actors.h"

#include "framework/base/log.h"
#include "game/base/bsp_map.h"
#include "game/core/app_data.h"
#include "game/core/human.h"
#include "game/screen/game_form.h"
#include "game/screen/race_form.h"

namespace game::app {
namespace {

/// Null while the main screen is not up.
Ref<BspMap<Human>> GetActorIndex() {
    return App().frmGame_ ? App().frmGame_->bspHuman_ : nullptr;
}

/// A band that has finished its advertising is not brought back. Without a band, the copies of an earlier call stay.
void KeepBand() {
    const Vector<Ref<Human>> copies;
    for (const Ref<Human>& member : App().humans_[Human::TYPE_CHINDON]) {
        const auto copy = Make<Human>();
        copy->Copy(*member);
        copies.Add(copy);
    }
    // The first member's flag decides for the whole band.
    if (!copies.IsEmpty()) App().keepChindons_ = copies[0]->chindonCmEnd_ ? Vector<Ref<Human>>() : copies;
}

}  // namespace

Ref<Human> CreateHuman(int type, int charaIndex) {
    const auto human = Make<Human>(type, charaIndex);
    App().allHumans_.Add(human);
    App().humans_[type].Add(human);
    // Without the index, the actor is entered in the two lists alone.
    if (const auto index = GetActorIndex()) index->Add(human);
    return human;
}

void RemoveHuman(Ref<Human> human) {
    if (!human) return;
    AppData& state = App();
    try {
        if (state.frmRace_ && state.frmRace_->focus_ == human) state.frmRace_->focus_ = nullptr;
        if (const auto index = GetActorIndex()) index->Remove(human);
        state.allHumans_.RemoveElement(human);
        state.humans_[human->type_].RemoveElement(human);
        human->Dispose();
    } catch (const Exception& error) {
        // An exception skips the remaining removal steps for this actor but does not reach the
        // caller.
        Log::Info(error);
    }
}

void RemoveAllHumans(bool isKeepChindons) {
    if (isKeepChindons) KeepBand();
    // The loop runs over a snapshot, because each removal takes an element out of the list itself.
    for (const Ref<Human>& human : App().allHumans_.ToArray()) {
        RemoveHuman(human);
    }
    // Drops whatever a removal that failed partway left in the lists.
    App().allHumans_.Clear();
    for (const Vector<Ref<Human>>& list : App().humans_) {
        list.Clear();
    }
}

void RollbackChindons() {
    for (const Ref<Human>& copy : App().keepChindons_) {
        CreateHuman(copy->type_, copy->characterIndex_)->Copy(*copy);
    }
    App().keepChindons_.Clear();
}

Ref<ChipModel> ConvertRotateModel(Ref<ChipModel> model) {
    return model;
}

}  // namespace game::app
