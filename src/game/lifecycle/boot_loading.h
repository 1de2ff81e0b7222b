// What the game loads before it can be played: its packages, tables, pictures and sounds.
#pragma once

#include "framework/base/vector.h"
#include "runtime/runtime.h"

namespace game {

using namespace quorvel;

class Human;

/// What `LoadGameResources` adds to its counter.
inline constexpr int RESOURCE_LOAD_STEPS = 46;

/// The little that the title screen needs to show itself. The system save must be loaded.
void LoadTitleResources();

/// Everything else. It runs on a worker and counts its progress in `loadCnt`, which must outlive the pool's jobs.
/// The result is a car in each team colour, with its pictures ready.
Vector<Ref<Human>> LoadGameResources(int& loadCnt, int& loadMax);

}  // namespace game
