// What a new game may take over from an earlier one. It is kept in the system save.
#pragma once

namespace game {

// The columns of `takeCars_`. In all three tables a TAKEOK of 1 marks a row as taken over.
inline constexpr int TAKECAR_TAKEOK = 0;
inline constexpr int TAKECAR_SPEED = 1;
inline constexpr int TAKECAR_ACCEL = 2;
inline constexpr int TAKECAR_CURVE = 3;
inline constexpr int TAKECAR_DURABILITY = 4;
inline constexpr int TAKECAR_TUNE_SPEED = 5;
inline constexpr int TAKECAR_TUNE_ACCEL = 6;
inline constexpr int TAKECAR_TUNE_CURVE = 7;
inline constexpr int TAKECAR_TUNE_DURABILITY = 8;
inline constexpr int TAKECAR_LEVEL = 9;
inline constexpr int TAKECAR_END = 10;

// The columns of `takeParts_`
inline constexpr int TAKEPARTS_TAKEOK = 0;
inline constexpr int TAKEPARTS_BONUS1 = 1;
inline constexpr int TAKEPARTS_BONUS2 = 2;
inline constexpr int TAKEPARTS_BONUS3 = 3;
inline constexpr int TAKEPARTS_BONUS4 = 4;
inline constexpr int TAKEPARTS_BONUS5 = 5;
inline constexpr int TAKEPARTS_TUNE = 6;
inline constexpr int TAKEPARTS_LEVEL = 7;
inline constexpr int TAKEPARTS_END = 8;

// The columns of `takeCharas_`
inline constexpr int TAKECHARA_TAKEOK = 0;
inline constexpr int TAKECHARA_ACCELWORK = 1;
inline constexpr int TAKECHARA_SHIFTWORK = 2;
inline constexpr int TAKECHARA_STEERWORK = 3;
inline constexpr int TAKECHARA_CHARM = 4;
inline constexpr int TAKECHARA_TECK = 5;
inline constexpr int TAKECHARA_ANALYSIS = 6;
inline constexpr int TAKECHARA_END = 7;

}  // namespace game

namespace game::app {

/// Makes the three tables, one row to a record, and fills them from the system save. Too little data throws.
void LoadTakeData();
void SaveTakeData();

}  // namespace game::app
