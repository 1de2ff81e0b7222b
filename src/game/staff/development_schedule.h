// Spreading what a development will add to a car over its ticks, with its lucky and unlucky moments.
#pragma once

#include <vector>

#include "framework/base/vector.h"

namespace game {

using namespace quorvel;

/// What one spec is to gain in all, and what its design says.
struct DevelopTarget {
    int speck;
    int gain;
    int design;
};

/// The course of one development, in ticks.
struct DevelopPace {
    int length;
    int elapsed;
    /// Between two tasks.
    int interval;
    /// The driver's aura makes sure of a good start.
    bool inspired;
};

/// Rows of `Group::DTASK_` columns, in order of frame. Every target receives at least its gain.
Vector<Array<int>> ScheduleDevelopment(std::vector<DevelopTarget> targets, const DevelopPace& pace);

}  // namespace game
