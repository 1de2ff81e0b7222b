// The list from which the player picks a race. For each of its `tabs_`, `qlist1_` holds the rows and its state's
// `qlist2_` the fuel that they need; `list1_` is the rows on show.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class DataPack;
class EntryData;
class SubForm;
struct WindowRect;

/// The list's own state, reached as `form.State<EntryListState>()`: the window's `qlist2_`, kept here as no other
/// window has one.
struct EntryListState {
    Array<Array<int>> qlist2_;  ///< For each tab, the fuel that each of its rows needs.
};

inline constexpr int ENTRYPAGE_RACES = 0;
inline constexpr int ENTRYPAGE_GRANDPRIX = 1;
inline constexpr int ENTRYPAGE_MATCH = 2;
inline constexpr int ENTRYPAGE_STANDINGS = 3;  ///< Of the series that has been entered.

// A row is an event's id, an opponent's code, a place in the standings or one of these.
inline constexpr int ENTRYROW_SEARCH = -1;
inline constexpr int ENTRYROW_HEADING = -1;
inline constexpr int ENTRYROW_LICENSE = -2;

/// Series and opponents take two lines each.
constexpr int GetLinesPerRow(int tab) {
    return tab == ENTRYPAGE_GRANDPRIX || tab == ENTRYPAGE_MATCH ? 2 : 1;
}
constexpr int GetRowsShown(int tab) {
    return 6 / GetLinesPerRow(tab);
}

bool IsSearchingOpponents(const SubForm& form);
EntryData& GetEnteredSeries();

/// The window that pages through the list's races and opponents, open at the selected one.
Ref<SubForm> MakeEntryWindow(const SubForm& list);

/// The name of a prize, with the count if there are several. Fuel and the like go by their icon and amount alone.
String DescribePrize(const DataPack& prize);

void TYPE_ENTRY_LIST_Draw(SubForm& form, Graphics& g);
/// What is said of the selected row, beneath the list.
void DrawEntryListFooter(SubForm& form, Graphics& g, const WindowRect& wnd);

}  // namespace game
