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
    bound = {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(width),
             static_cast<int16_t>(height)};
}

std::array<int, 4> DepthInfo::GetBoundingRect(int originX, int originY) const {
    const auto [left, top, width, height] = bound;
    const Ref<Seb> seb = seb_.Lock();
    return {originX + (seb->IsFlipHorizontal() ? Seb::MirrorSpan(left, width) : left),
            originY + (seb->IsFlipVertical() ? Seb::MirrorSpan(top, height) : top), width, height};
}

}  // namespace quorvel
