// Reading the data tables, and deriving the tables that are computed from them.
#pragma once

#include "runtime/runtime.h"

namespace game {

/// What `LoadXls` adds to its counter.
inline constexpr int TABLE_LOAD_STEPS = 23;

/// Fills the tables of AppData from the packaged archive, and counts its progress in `loadCnt`.
void LoadXls(int& loadCnt);

/// Reads the map archive's chart information, and returns its course lines for `BuildDerivedTables`.
Array<String> LoadCourseInfo();

/// Completes the loaded tables: the circuits' courses, parts by type, experience, take-over data and the default
/// online teams. The system save must be loaded.
void BuildDerivedTables(const Array<String>& courseInfo);

/// The experience that each level takes.
Array<int> MakeNextExpTable();

}  // namespace game
