/*
 * Keeps one function pointer, null until SetPerformanceRater installs a function; a later call
 * replaces the earlier one.
 */
#include "game/online/performance_rater.h"

#include "game/subwindow/window_registry.h"

namespace game {

namespace {

PerformanceRater rater = nullptr;

}  // namespace

void SetPerformanceRater(PerformanceRater rate) {
    rater = rate;
}

PerformanceRater GetPerformanceRater() {
    WindowRegistry::GetInstance();
    return rater;
}

}  // namespace game
