// The system save: settings, scores and online state, which belong to the device rather than to one game.
#pragma once

#include "runtime/runtime.h"

namespace game::app {

/// Replaces the system save by the defaults.
void InitSystemSaveData();

/// Loads `data`, or with null the stored record. False when nothing has ever been stored; damage throws.
bool LoadSystem(Bytes data);

}  // namespace game::app
