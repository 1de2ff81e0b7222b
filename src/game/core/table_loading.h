// Reading the data tables, and deriving the tables that are computed from them.
#pragma once

#include "runtime/runtime.h"

namespace game {

/// What `LoadXls` adds to its counter.
inline constexpr int TABLE_LOAD_STEPS = 23;

/// Fills the tables of AppData from the packaged archive, and counts its progress in `loadCnt`. A free function that
/// is handed the title's counter, rather than a member of the title form, and without the unused job argument.
void LoadXls(int& loadCnt);

/// Reads the map archive's chart information, and returns its course lines for `ApplyCourseInfo`.
Array<String> LoadCourseInfo();

// The loaded tables are completed in three stages, between which the loader prepares the pictures and the windows.

/// Gives the circuits the figures of their courses, and groups the parts by type.
void ApplyCourseInfo(const Array<String>& courseInfo);

/// The experience and rank-point tables, the record of the characters found and the take-over data. The system save
/// must be loaded.
void BuildPlayTables();

/// The title's team colour and the default online teams. The system save must be loaded.
void SetUpTitleTeams();

/// The experience that each level takes.
Array<int> MakeNextExpTable();

}  // namespace game
