/*
 * Keeps the one installed drawer for the whole program; setting another replaces it.
 */
#include "game/cars/entry_estimate.h"

namespace game {

namespace {

EntryEstimateDrawer drawEntryEstimate = nullptr;

}  // namespace

void SetEntryEstimateDrawer(EntryEstimateDrawer draw) {
    drawEntryEstimate = draw;
}

EntryEstimateDrawer GetEntryEstimateDrawer() {
    return drawEntryEstimate;
}

}  // namespace game
