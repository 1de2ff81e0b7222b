// Touch guides: the tutorial's pointers at what to touch next. At most one is visible at a time.
#pragma once

#include <array>

#include "runtime/runtime.h"

namespace game {

inline constexpr int TGUIDE_RACE = 0;
inline constexpr int TGUIDE_SYSTEM = 1;
inline constexpr int TGUIDE_RECRUIT = 2;
inline constexpr int TGUIDE_TEAM = 3;
inline constexpr int TGUIDE_STORE = 4;
inline constexpr int TGUIDE_SHOP = 5;
inline constexpr int TGUIDE_GARAGE = 6;
inline constexpr int TGUIDE_GROUP = 7;
inline constexpr int TGUIDE_ITEM_SHOP = 8;
inline constexpr int TGUIDE_CAR_SHOP = 9;
inline constexpr int TGUIDE_FUEL_PUMP = 10;
inline constexpr int TGUIDE_TRAINING = 11;
inline constexpr int TGUIDE_LOTTERY = 12;
inline constexpr int TGUIDE_LABORATORY = 13;
inline constexpr int TGUIDE_MATCH_REVANGE = 14;
inline constexpr int TGUIDE_COMPOSE = 15;
inline constexpr int TGUIDE_PARTS = 16;
inline constexpr int TGUIDE_EMPLOY = 17;
inline constexpr int TGUIDE_ANALYZE = 18;
inline constexpr int TGUIDE_RACE_LVUP = 19;
inline constexpr int TGUIDE_TUNE = 20;
inline constexpr int TGUIDE_MATCHRACE = 21;
inline constexpr int TGUIDE_EVOLUTION = 22;
inline constexpr int TGUIDE_AUBEDIT = 23;
inline constexpr int TGUIDE_PARTS_COMPOSE = 24;
inline constexpr int TGUIDE_END = 25;

// The columns of a row of `touchGuide_`
inline constexpr int TGUIDEPARAM_SET = 0;
inline constexpr int TGUIDEPARAM_COUNT = 1;  ///< How often it was set.
inline constexpr int TGUIDEPARAM_ORDER = 2;  ///< SAVEI_TGUIDE_COUNT when it was last set.
inline constexpr int TGUIDEPARAM_VISIBLE = 3;
inline constexpr int TGUIDEPARAM_END = 4;

// What a guide points at
inline constexpr int TGUIDEKIND_NONE = -1;  ///< Something that is not in a menu.
inline constexpr int TGUIDEKIND_MAIN_MENU = 0;
inline constexpr int TGUIDEKIND_SHOP_PANEL = 1;
inline constexpr int TGUIDEKIND_POPUP_PANEL = 2;

}  // namespace game

namespace game::app {

/// By guide: the kind of menu, and the entry in it.
inline constexpr std::array<std::array<int, 2>, TGUIDE_END> TOUCHGUIDE_PARAMS = {{
    {TGUIDEKIND_MAIN_MENU, 16},    // TGUIDE_RACE
    {TGUIDEKIND_MAIN_MENU, 0},     // TGUIDE_SYSTEM
    {TGUIDEKIND_NONE, -1},         // TGUIDE_RECRUIT
    {TGUIDEKIND_MAIN_MENU, 22},    // TGUIDE_TEAM
    {TGUIDEKIND_MAIN_MENU, 27},    // TGUIDE_STORE
    {TGUIDEKIND_NONE, -1},         // TGUIDE_SHOP
    {TGUIDEKIND_POPUP_PANEL, 1},   // TGUIDE_GARAGE
    {TGUIDEKIND_NONE, -1},         // TGUIDE_GROUP
    {TGUIDEKIND_SHOP_PANEL, 1},    // TGUIDE_ITEM_SHOP
    {TGUIDEKIND_SHOP_PANEL, 0},    // TGUIDE_CAR_SHOP
    {TGUIDEKIND_MAIN_MENU, 26},    // TGUIDE_FUEL_PUMP
    {TGUIDEKIND_NONE, -1},         // TGUIDE_TRAINING
    {TGUIDEKIND_SHOP_PANEL, 4},    // TGUIDE_LOTTERY
    {TGUIDEKIND_MAIN_MENU, 10},    // TGUIDE_LABORATORY
    {TGUIDEKIND_NONE, -1},         // TGUIDE_MATCH_REVANGE
    {TGUIDEKIND_NONE, -1},         // TGUIDE_COMPOSE
    {TGUIDEKIND_NONE, -1},         // TGUIDE_PARTS
    {TGUIDEKIND_POPUP_PANEL, 7},   // TGUIDE_EMPLOY
    {TGUIDEKIND_NONE, -1},         // TGUIDE_ANALYZE
    {TGUIDEKIND_POPUP_PANEL, 10},  // TGUIDE_RACE_LVUP
    {TGUIDEKIND_POPUP_PANEL, 6},   // TGUIDE_TUNE
    {TGUIDEKIND_MAIN_MENU, 16},    // TGUIDE_MATCHRACE
    {TGUIDEKIND_POPUP_PANEL, 13},  // TGUIDE_EVOLUTION
    {TGUIDEKIND_MAIN_MENU, 31},    // TGUIDE_AUBEDIT
    {TGUIDEKIND_POPUP_PANEL, 11},  // TGUIDE_PARTS_COMPOSE
}};

/// A guide that is visible stays so, whatever is set after it.
void SetTouchGuide(int id);
void ClearTouchGuide(int id);

/// Shows the guide that was set last, unless a visible one is still set.
void UodateTouchGuideVisibility();

/// True when guide `id`, or any of `ids`, is set. An id of -1 never is.
bool IsTouchGuide(int id);
bool IsTouchGuide(int id, const Array<int>& ids);
bool IsTouchGuideVisible(int id);
bool IsTouchGuideVisible(int id, const Array<int>& ids);

/// Whether the visible guide points at a `TGUIDEKIND_` of menu.
inline bool IsTouchGuideKindVisible(int kind) {
    for (int id = 0; id < TGUIDE_END; id++) {
        if (TOUCHGUIDE_PARAMS[id][0] == kind && IsTouchGuideVisible(id)) return true;
    }
    return false;
}

/// The first guide that points at that entry, or -1.
int GetTouchGuide(int kind, int target);

/// Sets the evolution guide when some car or part can evolve.
void UpdateEvolutionTouchGuide();

}  // namespace game::app
