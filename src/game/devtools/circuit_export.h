// The circuit tables that the developers' menu exports from the course table of the map archive: one row per stage
// with its distances, curves and surfaces, and a second table of each circuit's tendency, grip and ground.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "runtime/runtime.h"

namespace game {

/// One line of "course_info.txt".
struct CourseLine {
    int course = 0;
    int reverse = 0;            ///< 1 when the course can be run backwards.
    int light = 0;              ///< 1 when it has lights.
    Array<Array<int>> roads;    ///< By stage, a value per road kind.
    Array<Array<int>> grounds;  ///< By stage, a weight per ground kind.
    Array<int> distances;       ///< By stage, in metres; its length is the number of stages.
    Array<Array<int>> curves;   ///< By stage: curves, strong curves.
};

// The values of a stage record
inline constexpr int STAGEREC_COURSE = 0;
inline constexpr int STAGEREC_STAGE = 1;
inline constexpr int STAGEREC_DISTANCE = 2;
inline constexpr int STAGEREC_TENDENCY = 3;
inline constexpr int STAGEREC_MAIN_GRIP = 4;
inline constexpr int STAGEREC_MAIN_GRIP_VALUE = 5;
inline constexpr int STAGEREC_SUB_GRIP = 6;
inline constexpr int STAGEREC_SUB_GRIP_VALUE = 7;
inline constexpr int STAGEREC_MAIN_GROUND = 8;
inline constexpr int STAGEREC_MAIN_GROUND_SHARE = 9;
inline constexpr int STAGEREC_SUB_GROUND = 10;
inline constexpr int STAGEREC_SUB_GROUND_SHARE = 11;
inline constexpr int STAGEREC_REVERSE = 12;
inline constexpr int STAGEREC_LIGHT = 13;
inline constexpr int STAGEREC_END = 14;

using StageRecord = std::array<int, STAGEREC_END>;

/// The ground kinds, in the order of a ground row. The tables keep them in Japanese.
// clang-format off
inline constexpr std::array<const char*, 11> GROUND_NAMES{
    "道路",  // not shown
    "土",  // not shown
    "草",  // not shown
    "砂",  // not shown
    "雪",  // not shown
    "凍結",  // not shown
    "水",  // not shown
    "溶岩",  // not shown
    "牧場",  // not shown
    "砂礫",  // not shown
    "濡れ",  // not shown
};
// clang-format on

/// Null for a line that is empty or short of fields, or whose numbers do not read.
std::optional<CourseLine> ParseCourseLine(const String& line);

/// How twisty a stage is for its length; 0 when the length makes the divisor 0.
int GetTendency(int curves, int strongCurves, int distance);

/// Kind indexes ordered by value, the largest first; equal values keep the lower index first.
std::vector<std::array<int, 2>> RankKinds(const Array<int>& values);
/// Each weight's share of the row in percent, rounded down; all 0 for an empty row.
Array<int> GetShares(const Array<int>& weights);

StageRecord MakeStageRecord(const CourseLine& line, int stage);

struct CircuitTables {
    String stages;    ///< Table 1: a header, then a row per stage and an empty line after each course.
    String circuits;  ///< Table 2: a row per circuit of each stage, each row beginning with a line break.
};

/// Both tables from the lines of the course table.
CircuitTables MakeCircuitTables(const Array<String>& lines);

/// Reads the course table, logs table 1 and, inside the engine's editor, writes both tables into the data folder as
/// Shift_JIS files.
void ExportCircuitData();

}  // namespace game
