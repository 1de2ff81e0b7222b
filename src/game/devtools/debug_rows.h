// The row table of the developers' menu, split by topic over the files that build it.
#pragma once

#include <optional>
#include <vector>

#include "game/core/base_data.h"
#include "game/devtools/debug_menu.h"
#include "runtime/runtime.h"

namespace game {

/// What a row of the menu shows and does. Any of the three may be missing.
struct DebugRow {
    const char* label;
    String (*value)(DebugForm&) = nullptr;
    /// Runs every update while the row is selected.
    void (*adjust)(DebugForm&, DebugKeys) = nullptr;
    /// Runs on SELECT. A result ends the update with it: a window was pushed, or the menu closed.
    std::optional<bool> (*select)(DebugForm&) = nullptr;
};

// Rows 18 to 28: cars, skills and the unlocks.
std::vector<DebugRow> UnlockRows();
// Rows 29 to 61: the viewers, the strengthening and the exports.
std::vector<DebugRow> ViewerRows();
// Rows 62 to 82: the windows that show their texts in translation.
std::vector<DebugRow> TextCheckRows();

/// "cursor + 1/count", the cursor right-aligned in two columns.
String CursorText(int cursor, int count);

/// Shows the label as the notice, and lets the update go on.
inline std::optional<bool> Notice(DebugForm& form, const char* label) {
    form.ShowText(label);
    return std::nullopt;
}

/// Builds a new car of the body as row 18 does: painted in the team's colour, with a name and the next serial number.
Ref<Car> MakeDebugCar(int body);
/// Closes the menu.
bool CloseMenu(DebugForm& form);

/// Finds every record of a table: `ChangeState` with the table's found state.
template <class Record>
void FindAll(const Table<Record>& table) {
    for (const Ref<Record>& record : table) {
        if (record) record->ChangeState(Record::STATE_FINDED);
    }
}

}  // namespace game
