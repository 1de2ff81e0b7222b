// The windows that show one race, series or opponent a page, and enter it. `list1_` holds the pages as the race list's
// rows, `entry_` the event on show, and `list2_` by event the frames for which its new mark has been seen.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class CircuitData;
class SubForm;
struct WindowRect;

// `mode_` while one opponent gives way to the next.
inline constexpr int ENTRYMODE_IDLE = 0;
inline constexpr int ENTRYMODE_HIDDEN = 1;
inline constexpr int ENTRYMODE_POPPING = 2;

/// For `value1_`, the chance that the dial is heading for.
inline constexpr int CHANCE_UNKNOWN = -1;

/// The second of two commands: the hall of fame, or another opponent.
inline constexpr int ENTRYCOMMAND_OTHER = 1;

/// The round that a page describes.
struct ShownRound {
    Ref<CircuitData> circuit;
    int weather = 0;
    int temperature = 0;
    int timezone = 0;
    int road = 0;
    int laps = 0;
};

/// Into the lists of found opponents; -1 on the page of an event.
int GetShownOpponent(const SubForm& form);
ShownRound GetShownFirstRound(const SubForm& form);

// What all the pages are made of.
/// The two lines that say no race is open, for a window whose list is empty.
void DrawNoRaces(Graphics& g, const WindowRect& wnd);
void DrawEntryNewMark(SubForm& form, Graphics& g, const WindowRect& wnd);

/// Where prize cell `index` (from 0) of the plain entry window's last line, which begins at `y`, is drawn.
struct PrizeCell {
    int left, right, y;
};
PrizeCell GetPrizeCell(const WindowRect& wnd, int index, int y);
void DrawEntryCaskets(const SubForm& form, Graphics& g, int x, int y);
/// The chart right of `left`, and the lines of the road and of the place beneath it.
void DrawEntryCircuit(const SubForm& form, Graphics& g, const WindowRect& wnd, int left, int top);

/// Takes the opponents that a match search found into the window's lists; a search after the first is paid for.
void TakeOpponents(SubForm& form);

void TYPE_ENTRY_RACE_Draw(SubForm& form, Graphics& g);
void TYPE_ENTRY_GRANDPRIX_Draw(SubForm& form, Graphics& g);
/// What the match and rival variants draw in place of the plain race's page.
void DrawDuelEntry(SubForm& form, Graphics& g);

}  // namespace game
