// The parts of a facility's information window: what all facilities show, and what each kind adds.
#pragma once

#include "game/base/facility_windows.h"

namespace game {

/// In `arg1_`: the models can be looked at, but not built.
inline constexpr int BUILD_INFO_VIEW_ONLY = 1;

// The two buttons of a row, in `select_` or `select2_`.
inline constexpr int HEN_BUY_GRAIN = 0;
inline constexpr int HEN_WIN_GRAIN = 1;
inline constexpr int LAB_THIS = 0;
inline constexpr int LAB_ALL = 1;
inline constexpr int PARKING_CHOOSE = 0;
inline constexpr int PARKING_REMOVE = 1;

void TYPE_BUILD_INFO_Draw(SubForm& form, Graphics& g);

/// It needs a path from the gate, and has none.
bool IsCutOff(const Building& facility);
bool HasAnyMechanic();
bool HasRoomForGrain();

/// The first statue lets the player choose its car, once, while no win is on record.
bool OffersStatueCar(const ChipModel& model);

/// The number of the collaboration whose game the facility advertises, or -1.
int GetPartner(const ChipModel& model);

// What the kinds show. All but the last two are for a facility that stands on the base.

/// Over the facility's picture.
void DrawKindOverlay(Graphics& g, const WindowRect& wnd, Building& facility);
/// Beside the picture.
void DrawKindPanel(Graphics& g, const WindowRect& wnd, Building& facility);
/// The trainees take the place of the value table.
bool ShowsTrainees(const Building& facility);
/// In place of the explanation; false for a kind that has none.
bool DrawKindText(Graphics& g, const WindowRect& wnd, Building& facility);
void DrawKindButtons(SubForm& form, Graphics& g, const WindowRect& wnd, Building& facility);
/// A laboratory running a research task, whose skip is among its own buttons.
bool IsResearching(const Building& facility);
void DrawObjectButtons(SubForm& form, Graphics& g, const WindowRect& wnd, Building& facility);
String GetStatueExplain(const ChipModel& statue);
/// The picture of the club or the app that the facility advertises.
void DrawAdvert(SubForm& form, Graphics& g, const WindowRect& wnd);

/// The one command beneath the box; a touch on it decides.
void DrawOnlyCommand(SubForm& form, Graphics& g, const WindowRect& wnd, const String& text, bool enabled = true);
/// The same with a price in medals.
void DrawMedalCommand(SubForm& form, Graphics& g, const WindowRect& wnd, const String& text, int64_t remainingTime);

// What the kinds do

/// The decide key, on a facility that is finished, idle and within reach.
void RunKindAction(SubForm& form, Building& facility);
/// Acts on a window that `RunKindAction` opened, which has closed.
void TakeKindResult(SubForm& form, const SubForm& dialog);

}  // namespace game
