// The line that sums up a part wherever parts are listed, and the grades of things that can evolve.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

using namespace quorvel;

class DataPack;
class Parts;
class PartsData;

// These show `parts` or, when that is null, the model `data` at level 1 and grade 0; with neither, nothing.

/// The type's tag, up to three performances and the fuel cost; with `explain`, a second line that explains it. The
/// performances' columns are worked out as they are drawn, in place of the shared `drawPartsInfo_pos`.
void DrawPartsInfo(Graphics& g, int x, int y, int width, const Ref<Parts>& parts, const Ref<PartsData>& data,
                   bool explain, int padding);
void DrawPartsSpeckInfo(Graphics& g, int x, int y, int width, const Ref<Parts>& parts, const Ref<PartsData>& data,
                        int padding);
/// Row `index` of the model's performances. False when it drew the grip gauge, which stands for the rows after it too.
bool DrawPartsPerfomanceInfo(Graphics& g, int x, int y, int width, int index, const Ref<Parts>& parts,
                             const Ref<PartsData>& data);

/// An icon for each kind of road, with an arrow for every ten points of grip won or lost on it.
void DrawPartsGrip(Graphics& g, int x, int y, const Parts& parts, int margin, int anchor, float scale);

/// The scale at which the grip gauge fits a line of text.
inline constexpr float GRIP_SCALE_SMALL = 6.0f / 7.0f;

bool IsGripPerformance(int perId);

/// All -1 for what cannot evolve.
struct GradeInfo {
    int grade = -1;
    int limit = -1;
    int cost = -1;  ///< The research points for the next grade.
};

/// The grade, with the limit and the cost that come back together in place of two out parameters.
GradeInfo GetGrade(const DataPack& data);

}  // namespace game
