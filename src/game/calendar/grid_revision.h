// The helping hand on the starting grid for a player who keeps entering the same event.
#pragma once

#include <span>

#include "runtime/runtime.h"

namespace game {

class EntryData;

/// Forgets the earlier revisions. Every visit to a race begins with this.
void ResetPreliminaryRevision();

/// The player's qualifying time against the rivals on the race map, improved if the event grants that.
int RevisePreliminaryTime(const EntryData& entry, int time);
/// Moves `time` up one place among `rivalTimes`, which ascend, but never onto the pole.
int RevisePreliminaryTime(std::span<const int> rivalTimes, int time);

}  // namespace game
