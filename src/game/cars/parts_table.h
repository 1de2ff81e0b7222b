// A list of parts in pages, one for all and one for each type, in which those on a car stand under its name.
#pragma once

#include <vector>

#include "game/screen/window_rect.h"
#include "game/subwindow/sub_form.h"

namespace game {

/// A part, and the car that carries it or null: a typed pair in place of a two-element object array, whose missing
/// element 1 is a null `car`.
struct FittedParts {
    Ref<Parts> parts;
    Ref<Car> car;
};

struct PartsPage {
    static constexpr int ALL_TYPES = -1;

    int type = ALL_TYPES;
    /// Packs of parts. A pack of a car heads the parts that are fitted to it.
    std::vector<Ref<DataPack>> rows;
};

/// The pages of the table. The window keeps it as `form.State<PartsTable>()` in place of its `ary1_`; a page stands
/// for the pair of the boxed type id and the list of rows.
using PartsTable = std::vector<PartsPage>;

/// The list page of the table; window 78 shows only this one.
constexpr int PARTSLIST_MAIN = 0;

/// Parts of a single type get only the page of all. `remove` has no effect.
PartsTable GetPartsTable(const std::vector<FittedParts>& partsList, bool remove = false);

// These show, and move in, the window's `page_` at its `select_` and `scrollValue_`.

/// Returns the selected part, or null. `equipCar`, the car being fitted, may be null; the rows are the same either way.
Ref<Parts> DrawPartsTable(SubForm& form, Graphics& g, const WindowRect& wnd, const PartsPage& page, int pageId,
                          const Ref<Car>& equipCar);
/// As the above with no car, returning nothing.
void DrawPartsTable(SubForm& form, Graphics& g, const WindowRect& wnd, const PartsPage& page,
                    int pageId = PARTSLIST_MAIN);
/// Returns the selected part, or null.
Ref<Parts> ControlPartsTable(SubForm& form, const PartsTable& table);

void ScrollUpdatePartstable(SubForm& form, const PartsPage& page);

}  // namespace game
