/*
 * Keeps one row for each guide in `touchGuide_` and decides which set guide is shown. Setting or
 * clearing a guide changes its row and then calls `UodateTouchGuideVisibility`, which leaves a
 * guide that is still showing alone or else picks the set one with the highest order stamp. Ids
 * outside 0 to 24 are ignored, so callers may pass -1.
 */
#include "game/staff/touch_guides.h"

#include "game/cars/composition.h"
#include "game/core/app_data.h"
#include "game/staff/delayed_scripts.h"

namespace game::app {

namespace {

/// The ticks that the player has, after following a guide, before a delayed script goes on.
constexpr int PAUSE_AFTER_GUIDE = 40;

bool IsGuideId(int id) {
    return id >= 0 && id < TGUIDE_END;
}

bool HoldsForAny(bool (*test)(int id), int id, const Array<int>& ids) {
    return test(id) || (ids && std::ranges::any_of(ids, test));
}

}  // namespace

void SetTouchGuide(int id) {
    if (!IsGuideId(id)) return;
    const Array<int> guide = App().touchGuide_[id];
    guide[TGUIDEPARAM_SET] = 1;
    guide[TGUIDEPARAM_COUNT]++;
    guide[TGUIDEPARAM_ORDER] = SaveInt(SAVEI_TGUIDE_COUNT)++;
    // A guide that is set again while visible gives up its flag here, then wins it back because
    // its stamp is now the highest.
    guide[TGUIDEPARAM_VISIBLE] = 0;
    UodateTouchGuideVisibility();
}

void ClearTouchGuide(int id) {
    // This must be asked before the flags below are cleared, since the delay is adjusted just for
    // a guide that the player could see.
    if (IsTouchGuideVisible(id)) {
        SaveInt(SAVEI_TGUIDE_DELAY) = 0;
        AdjustDelayEvents(PAUSE_AFTER_GUIDE);
    }
    if (IsGuideId(id)) {
        App().touchGuide_[id][TGUIDEPARAM_SET] = 0;
        App().touchGuide_[id][TGUIDEPARAM_VISIBLE] = 0;
    }
    UodateTouchGuideVisibility();
}

void UodateTouchGuideVisibility() {
    Array<int> latest;
    for (int id = 0; id < TGUIDE_END; id++) {
        if (IsTouchGuideVisible(id)) return;
        const Array<int>& guide = App().touchGuide_[id];
        guide[TGUIDEPARAM_VISIBLE] = 0;
        if (IsTouchGuide(id) && (!latest || guide[TGUIDEPARAM_ORDER] > latest[TGUIDEPARAM_ORDER])) latest = guide;
    }
    if (latest) latest[TGUIDEPARAM_VISIBLE] = 1;
}

bool IsTouchGuide(int id) {
    return IsGuideId(id) && App().touchGuide_[id][TGUIDEPARAM_SET] == 1;
}

bool IsTouchGuide(int id, const Array<int>& ids) {
    return HoldsForAny(IsTouchGuide, id, ids);
}

bool IsTouchGuideVisible(int id) {
    return IsTouchGuide(id) && App().touchGuide_[id][TGUIDEPARAM_VISIBLE] == 1;
}

bool IsTouchGuideVisible(int id, const Array<int>& ids) {
    return HoldsForAny(IsTouchGuideVisible, id, ids);
}

int GetTouchGuide(int kind, int target) {
    // Entries may repeat and the first match wins: main menu entry 16 gives 0, not 21.
    const auto found = std::ranges::find(TOUCHGUIDE_PARAMS, std::array{kind, target});
    return found == TOUCHGUIDE_PARAMS.end() ? -1 : static_cast<int>(found - TOUCHGUIDE_PARAMS.begin());
}

void UpdateEvolutionTouchGuide() {
    if (GetEvolutionable() <= 0) return;
    SetTouchGuide(TGUIDE_EVOLUTION);
    SaveInt(SAVEI_EVOLUTION_GUIDE_CHECK) = 0;
}

}  // namespace game::app
