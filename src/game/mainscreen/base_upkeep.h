// The passes over the base's facilities and actors that the tick, the set-up and the build modes share.
#pragma once

#include "game/core/app_data.h"
#include "game/core/map.h"
#include "runtime/runtime.h"

namespace game {

class GameForm;

/// While it lasts, changes to the base leave its index alone.
class [[nodiscard]] BaseChanges {
public:
    BaseChanges() { map_->update_ = false; }
    BaseChanges(const BaseChanges&) = delete;
    BaseChanges& operator=(const BaseChanges&) = delete;
    ~BaseChanges() { map_->update_ = true; }

private:
    Ref<Map> map_ = App().mapFactory_;
};

/// One tick of every facility; `evt` allows endings and events. True when a construction or an upgrade ended.
/// A facility that fails is tried once more, and then passed over.
bool UpdateFacilities(bool evt);

/// Recounts the environment of the facilities whose surroundings have changed.
void UpdateSurroundings();

bool HasFinishedFacility(int modelId);

/// The row of the main building's first chips. Nothing is built or demolished from the row above it downward.
int GetFactoryRow();

/// One tick of every actor, which removes those that have left.
void UpdateActors(GameForm& form);

/// A tick for filling the base ahead of time: nobody steers, and the carpenters wait.
void FastForwardActors(GameForm& form);

/// Brings the index of the actors up to their places.
void UpdateActorIndex(GameForm& form);

}  // namespace game
