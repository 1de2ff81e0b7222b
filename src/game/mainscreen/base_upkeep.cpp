#include "game/mainscreen/base_upkeep.h"

#include <vector>

#include "framework/base/log.h"
#include "game/base/bsp_map.h"
#include "game/core/building.h"
#include "game/core/human.h"
#include "game/core/map_chip.h"
#include "game/core/records/character.h"
#include "game/screen/game_form.h"

namespace game {
namespace {

constexpr int ON_BASE = -1;  ///< In place of a racer's index.

bool IsUnderWork(const Building& building) {
    return building.isConstruct_ || building.isUpgrade_;
}

bool UpdateFacility(Building& building, bool evt) {
    const bool wasUnderWork = IsUnderWork(building);
    const bool changed = building.Update(evt);
    return changed || (wasUnderWork && !IsUnderWork(building));
}

/// From the last to the first, so that one who leaves does not disturb the walk.
template <class Visit>
void ForEachActor(const Visit& visit) {
    const Vector<Ref<Human>> actors = App().allHumans_;
    for (int index = actors.Size() - 1; index >= 0; index--) {
        if (index < actors.Size()) visit(index, actors[index]);
    }
}

/// As `ForEachActor`, writing a failing actor to the log before the failure goes on.
template <class Visit>
void ForEachActorLogged(const char* step, const Visit& visit) {
    ForEachActor([&](int index, const Ref<Human>& actor) {
        try {
            visit(actor);
        } catch (const Exception& error) {
            const Ref<Character> chara = actor->GetCharacter();
            Log::Info(error);
            Log::Info(Concat("human.", step, "[", index, "]でｴﾗｰが発生"));
            // A vehicle has no character: its line names nobody, where reading a name would replace its failure.
            Log::Info(Concat(actor->characterIndex_, ":", chara ? chara->name_ : ""));
            throw;
        }
    });
}

/// Returns those who are done.
std::vector<Ref<Human>> RunActorScripts(bool carpenters) {
    std::vector<Ref<Human>> leaving;
    ForEachActorLogged("update", [&](const Ref<Human>& actor) {
        if (!carpenters && actor->type_ == Human::TYPE_CARPENTER) return;
        if (!actor->Update(ON_BASE)) leaving.push_back(actor);
    });
    return leaving;
}

void RemoveActors(GameForm& form, const std::vector<Ref<Human>>& leaving) {
    for (const Ref<Human>& actor : leaving) {
        try {
            form.RemoveHuman(actor);
        } catch (const Exception&) {
            // Dropped: the next one is removed.
        }
    }
}

void MoveActors() {
    ForEachActor([](int, const Ref<Human>& actor) { actor->UpdateBreak(ON_BASE); });
    ForEachActor([](int, const Ref<Human>& actor) {
        actor->UpdateMove(ON_BASE);
        actor->RecordPosition();
    });
}

}  // namespace

bool UpdateFacilities(bool evt) {
    const BaseChanges changes;
    const Vector<Ref<Building>> buildings = App().mapFactory_->buildings_;
    bool changed = false;
    Ref<Building> failed;
    for (int index = 0; index < buildings.Size(); index++) {
        const Ref<Building> building = buildings[index];
        try {
            changed |= UpdateFacility(*building, evt);
        } catch (const Exception&) {
            // Dropped. It may have left the list as it failed, so its place is visited again.
            if (std::exchange(failed, building) != building) index--;
        }
    }
    return changed;
}

void UpdateSurroundings() {
    const Vector<Ref<Building>> waiting = App().mapFactory_->invalidBuildings_;
    try {
        for (int index = waiting.Size() - 1; index >= 0; index--) {
            if (waiting[index]->invalidAroundInfluence_) waiting[index]->UpdateAroundInfluence(true);
        }
    } catch (const Exception& error) {
        Log::Info(error);
    }
    waiting.Clear();
}

bool HasFinishedFacility(int modelId) {
    for (const Ref<Building>& building : App().mapFactory_->modelBuildings_[modelId]) {
        if (!IsUnderWork(*building)) return true;
    }
    return false;
}

int GetFactoryRow() {
    return App().mapFactory_->GetFactoryChip()->mapchips_[0][0]->GetYi();
}

void UpdateActors(GameForm& form) {
    form.errLine_ = 133;
    ForEachActorLogged("control", [](const Ref<Human>& actor) { actor->Control(ON_BASE, 1); });
    form.errLine_ = 134;
    const std::vector<Ref<Human>> leaving = RunActorScripts(true);
    form.errLine_ = 135;
    RemoveActors(form, leaving);
    MoveActors();
}

void FastForwardActors(GameForm& form) {
    RemoveActors(form, RunActorScripts(false));
    MoveActors();
}

void UpdateActorIndex(GameForm& form) {
    BspMap<Human>& index = *form.bspHuman_;
    for (int i = 0; i < index.Count(); i++) {
        index.Update(index.Item(i));
    }
}

}  // namespace game
