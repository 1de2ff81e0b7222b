// Depth runs: the consecutive layers of an animation frame that are drawn with one depth.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

class Seb;
class Sprite;

/// One depth run; the depth markers between a frame's layers separate the runs (see `Seb::GetDepthInfo`).
class DepthInfo : public Object {
public:
    static constexpr int DLINE_X1 = 0;
    static constexpr int DLINE_Y1 = 1;
    static constexpr int DLINE_X2 = 2;
    static constexpr int DLINE_Y2 = 3;
    static constexpr int DLINE_SIZE = 4;

    explicit DepthInfo(const Ref<Seb>& seb);

    /// Fills `depthLines` with the one or two lines of a depth-line record, their y values multiplied by `yScale`.
    void CreateDepthLines(const Sprite& sp, int yScale);

    void SetBoundingRect(int left, int top, int width, int height);

    /// {x, y, width, height} of the run when the animation is drawn at the origin given, mirrored as it is.
    std::array<int, 4> GetBoundingRect(int originX, int originY) const;

    /// The run's last layer.
    int GetLast() const { return start + length - 1; }

    /// Weak: the animation keeps its runs, and a strong link back would keep both alive for ever.
    Weak<Seb> seb_;
    int depth = 0;  ///< Already multiplied by `scale`.
    int x = 0;      ///< With `y`: the middle of the bottom row of the run's marker rectangle.
    int y = 0;
    int scale = 1;
    int start = 0;  ///< First layer.
    int length = 0;
    bool isDefaultDepth = false;
    /// x in bits 48 to 63, y in 32 to 47, width in 16 to 31 and height in 0 to 15, each a signed 16-bit value.
    int64_t bound = 0;
    std::vector<int> depthLines;  ///< `DLINE_SIZE` values for each line.
};

}  // namespace quorvel
