// ResourceManager: drawing its animations by index.
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"

namespace quorvel {
namespace {

/// Calls `drawLayer` for the layers of each depth run, at the run's depth. The runs are those of the frame as given,
/// so a frame past the end has none and draws nothing.
template <class DrawLayer>
void DrawDepthRuns(Graphics& g, Seb& animation, float depth, int frame, const DrawLayer& drawLayer) {
    const Array<Ref<DepthInfo>> runs = animation.GetDepthInfo(frame, 1, 0);
    if (!runs) {
        return;
    }
    for (const Ref<DepthInfo>& run : runs) {
        g.SetDepth(static_cast<float>(run->depth) + depth);
        for (int layer = run->start; layer <= run->GetLast(); ++layer) {
            drawLayer(layer);
        }
    }
}

}  // namespace

void ResourceManager::DrawSeb(Graphics& g, float x, float y, int sebId) {
    seb[sebId]->Draw(g, x, y, img, CustomImages, Seb::ALL_LAYERS);
}

void ResourceManager::DrawSeb(Graphics& g, float x, float y, int sebId, int frame, int layer) {
    Seb& animation = *seb[sebId];
    animation.DrawFrame(g, x, y, img, CustomImages, Mod(frame, animation.maxFrame_), layer);
}

void ResourceManager::DrawSebAnchor(Graphics& g, float x, float y, int sebId, int anchor) {
    Seb& animation = *seb[sebId];
    // Mend: registering may restart the animation, so it comes before the frame is measured; measured first, the
    // first frame would be placed by the rectangle of the frame it left.
    animation.PushThisFrameRender();
    const Seb::OffsetScope offset(animation, GetSebAnchorPosition(0, 0, sebId, animation.currentFrame_, anchor));
    DrawSeb(g, x, y, sebId);
}

void ResourceManager::DrawSebAnchor(Graphics& g, float x, float y, int sebId, int frame, int anchor) {
    DrawSebAnchor(g, x, y, sebId, frame, Seb::ALL_LAYERS, anchor);
}

void ResourceManager::DrawSebAnchor(Graphics& g, float x, float y, int sebId, int frame, int layer, int anchor) {
    Seb& animation = *seb[sebId];
    frame = Mod(frame, animation.maxFrame_);
    const Seb::OffsetScope offset(animation, GetSebAnchorPosition(0, 0, sebId, frame, anchor));
    DrawSeb(g, x, y, sebId, frame, layer);
}

void ResourceManager::RenderSeb(Graphics& g, float x, float y, float depth, int sebId) {
    RenderSeb(g, x, y, depth, sebId, seb[sebId]->currentFrame_);
}

void ResourceManager::RenderSeb(Graphics& g, float x, float y, float depth, int sebId, int frame) {
    DrawDepthRuns(g, *seb[sebId], depth, frame, [&](int layer) { DrawSeb(g, x, y, sebId, frame, layer); });
}

void ResourceManager::RenderSeb(Graphics& g, float x, float y, float depth, int sebId, int frame, int layer) {
    g.SetDepth(depth);
    DrawSeb(g, x, y, sebId, frame, layer);
}

void ResourceManager::RenderSebAnchor(Graphics& g, float x, float y, float depth, int sebId, int anchor) {
    RenderSebAnchor(g, x, y, depth, sebId, seb[sebId]->currentFrame_, anchor);
}

void ResourceManager::RenderSebAnchor(Graphics& g, float x, float y, float depth, int sebId, int frame, int anchor) {
    DrawDepthRuns(g, *seb[sebId], depth, frame,
                  [&](int layer) { DrawSebAnchor(g, x, y, sebId, frame, layer, anchor); });
}

void ResourceManager::RenderSebAnchor(Graphics& g, float x, float y, float depth, int sebId, int frame, int layer,
                                      int anchor) {
    g.SetDepth(depth);
    DrawSebAnchor(g, x, y, sebId, frame, layer, anchor);
}

std::array<float, 2> ResourceManager::GetSebAnchorPosition(float x, float y, int sebId, int frame, int anchor) const {
    const Rect rect = seb[sebId]->GetBRect(frame);  // The frame's `GetBoundingRect`, as a `Rect`.
    return Graphics::GetAnchorPositionF(x - static_cast<float>(rect.X), y - static_cast<float>(rect.Y),
                                        static_cast<float>(rect.Width), static_cast<float>(rect.Height), anchor);
}

std::array<float, 2> ResourceManager::GetSebAnchorPositionF(float x, float y, int sebId, int frame, int anchor) const {
    return GetSebAnchorPosition(x, y, sebId, frame, anchor);
}

}  // namespace quorvel
