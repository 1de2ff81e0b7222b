// A depth run's lines and rectangle.
#include "framework/render/depth_info.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "framework/render/seb.h"

namespace quorvel {

DepthInfo::DepthInfo(const Ref<Seb>& seb) : seb_(seb) {}

// Both lines start at (X, Y) and end at the offsets (U, V) and (W, H) from there; a line whose
// offsets are both 0 is left out. X 10, Y 20, U 5, V 0, W 0, H -8 and a `yScale` of 2 give 10, 40,
// 15, 40 and 10, 40, 10, 24.
void DepthInfo::CreateDepthLines(const Sprite& sp, int yScale) {
    const bool first = sp.U() != 0 || sp.V() != 0;
    const bool second = sp.W() != 0 || sp.H() != 0;
    const size_t size = first && second ? 2 * DLINE_SIZE : DLINE_SIZE;
    if (depthLines.size() != size) {
        depthLines.assign(size, 0);
    }
    size_t at = 0;
    for (const auto& [present, dx, dy] : {std::tuple(first, sp.U(), sp.V()), std::tuple(second, sp.W(), sp.H())}) {
        if (present) {
            const std::array line{sp.X(), sp.Y(), sp.X() + dx, sp.Y() + dy};
            std::ranges::copy(line, depthLines.begin() + static_cast<std::ptrdiff_t>(at));
            // Moves on only past a line that is present, so a second line alone fills the first
            // slot.
            at += DLINE_SIZE;
        }
    }
    for (size_t i = DLINE_Y1; i < depthLines.size(); i += 2) {
        depthLines[i] *= yScale;
    }
}

void DepthInfo::SetBoundingRect(int left, int top, int width, int height) {
    // Without the mask, the sign bits of a negative value would spill over the fields above it; -2
    // is stored as 0xFFFE.
    const auto field = [](int value, int shift) { return static_cast<int64_t>(value & 0xFFFF) << shift; };
    bound = field(left, 48) | field(top, 32) | field(width, 16) | field(height, 0);
}

std::array<int, 4> DepthInfo::GetBoundingRect(int originX, int originY) const {
    // The narrowing cast drops the fields above and brings the sign back: 0xFFFE reads as -2.
    const auto field = [this](int shift) { return static_cast<int>(static_cast<int16_t>(bound >> shift)); };
    const int left = field(48);
    const int top = field(32);
    const int width = field(16);
    const int height = field(0);
    const Ref<Seb> seb = seb_.Lock();
    return {originX + (seb->IsFlipHorizontal() ? Seb::MirrorSpan(left, width) : left),
            originY + (seb->IsFlipVertical() ? Seb::MirrorSpan(top, height) : top), width, height};
}

}  // namespace quorvel
