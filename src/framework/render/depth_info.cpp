// A depth run's lines and rectangle.
#include "framework/render/depth_info.h"

#include "framework/render/seb.h"

namespace quorvel {

DepthInfo::DepthInfo(const Ref<Seb>& seb) : seb_(seb) {}

void DepthInfo::CreateDepthLines(const Sprite& sp, int yScale) {
    depthLines.clear();
    for (const auto& [dx, dy] : {std::pair(sp.U(), sp.V()), std::pair(sp.W(), sp.H())}) {
        if (dx != 0 || dy != 0) {
            depthLines.insert(depthLines.end(), {sp.X(), sp.Y() * yScale, sp.X() + dx, (sp.Y() + dy) * yScale});
        }
    }
    if (depthLines.empty()) {
        depthLines.resize(DLINE_SIZE);
    }
}

void DepthInfo::SetBoundingRect(int left, int top, int width, int height) {
    const auto field = [](int value, int shift) { return static_cast<int64_t>(value & 0xFFFF) << shift; };
    bound = field(left, 48) | field(top, 32) | field(width, 16) | field(height, 0);
}

std::array<int, 4> DepthInfo::GetBoundingRect(int originX, int originY) const {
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
