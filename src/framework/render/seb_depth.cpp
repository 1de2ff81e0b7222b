// Seb: splitting frames into depth runs, and drawing them for the depth-sorted scenes.
#include <algorithm>
#include <cmath>

#include "framework/render/graphics.h"
#include "framework/render/seb.h"
#include "framework/render/seb_data.h"

namespace quorvel {
namespace {

// A valid layer with either of these ids carries depth data for the layers after it;
// BuildDepthRuns counts it in no run, so it is not drawn with them.
bool IsDepthMarker(const Sprite& sp) {
    return sp && (sp.TexId() == Sprite::TEXID_HIDELINE || sp.TexId() == Sprite::TEXID_HIDERECT);
}

// CreateDepthLines works at the run's scale, so the scale must be set before this call, and
// front() needs at least one value in the list. The list is flat pairs with x at the even places:
// {4, 10, -2, 7} gives a depth of -2.
void ApplyDepthLine(DepthInfo& run, const Sprite& marker) {
    run.CreateDepthLines(marker, run.scale);
    // The smallest x, not y: animation files are made for it.
    run.depth = run.depthLines.front();
    for (size_t i = 0; i < run.depthLines.size(); i += 2) {
        run.depth = std::min(run.depth, run.depthLines[i]);
    }
}

// A marker one high gives its Y as the depth, any other its height. At scale 2, X 10, Y 20, W 8, H
// 1 gives depth 40 and the ground point (14, 20); with H 6 the depth is 12 and the point (14, 25).
void ApplyDepthRect(DepthInfo& run, const Sprite& marker, int ignoreDepth) {
    const int value = marker.H() == 1 ? marker.Y() : marker.H();
    // The ignored value leaves the run at the default depth set by startRun, yet the ground point
    // below is still taken from the marker.
    if (value != ignoreDepth) {
        run.isDefaultDepth = false;
        run.depth = value * run.scale;
    }
    run.x = marker.X() + marker.W() / 2;
    run.y = marker.Y() + marker.H() - 1;
}

void MeasureRun(DepthInfo& run, const std::vector<Sprite>& sprites) {
    RectUnion bounds;
    for (int layer = run.start; layer <= run.GetLast(); ++layer) {
        if (At(sprites, layer).IsVisible()) {
            bounds.Add(At(sprites, layer));
        }
    }
    const Rect rect = bounds.ToRect();
    // The box is one larger than the union in both directions: 10 by 20 is recorded as 11 by 21.
    // The union is not empty here, as a run that is kept begins with a visible layer.
    run.SetBoundingRect(rect.X, rect.Y, rect.Width + 1, rect.Height + 1);
}

// Divides the old scale out before the new one goes in: 40 at scale 2 becomes 60 at scale 3. The
// run is changed in place, so a holder of it from an earlier GetDepthInfo sees the new scale too.
void Rescale(DepthInfo& run, int scale) {
    if (run.scale != scale) {
        run.depth = DivOrZero(run.depth, run.scale) * scale;
        run.scale = scale;
    }
}

// DepthMethod must be set, which both callers test first. The run's point is an offset: pos (100,
// 200) with the point (14, 25) asks for the depth at (114, 225).
float GroundDepth(const PointF& pos, const DepthInfo& run) {
    return Seb::DepthMethod(pos.X + static_cast<float>(run.x), pos.Y + static_cast<float>(run.y));
}

}  // namespace

// Runs are built on the first request for a frame and kept in depthInfoList_. The default and
// ignored depths count in that building call; later calls only bring the kept runs to their scale.
Array<Ref<DepthInfo>> Seb::GetDepthInfo(int frame, int scale, int defaultDepth, int ignoreDepth) {
    // The mirror part is dropped, so a mirrored frame shares the runs of the plain one.
    frame = GetRemoveFlipFrame(frame);
    if (frame < 0 || frame >= maxFrame_) {
        return nullptr;
    }
    depthInfoList_.resize(static_cast<size_t>(maxFrame_));
    Array<Ref<DepthInfo>>& runs = At(depthInfoList_, frame);
    if (!runs) {
        runs = BuildDepthRuns(frame, scale, defaultDepth == DEPTH_UNSET ? defaultDepth_ : defaultDepth, ignoreDepth);
    }
    for (const Ref<DepthInfo>& run : runs) {
        Rescale(*run, scale);
    }
    return runs;
}

// Walks the layers once, a marker closing the current run and opening the next. For the layers
// visible, marker, hidden, visible, the runs are layer 0 alone and layer 3 alone: the second
// starts at 2 and moves past the hidden layer.
Array<Ref<DepthInfo>> Seb::BuildDepthRuns(int frame, int scale, int defaultDepth, int ignoreDepth) {
    const auto startRun = [&](int firstLayer) {
        const auto run = Make<DepthInfo>(Self(this));
        run->depth = defaultDepth * scale;
        run->scale = scale;
        run->isDefaultDepth = true;
        run->start = firstLayer;
        return run;
    };

    const std::vector<Sprite> sprites = GetSprites(frame);
    // Layers before the first marker form a run at the default depth.
    std::vector<Ref<DepthInfo>> runs{startRun(0)};
    for (int layer = 0; layer < std::ssize(sprites); ++layer) {
        const Sprite& sp = At(sprites, layer);
        if (IsDepthMarker(sp)) {
            runs.push_back(startRun(layer + 1));
            if (sp.TexId() == TEXID_HIDELINE) {
                ApplyDepthLine(*runs.back(), sp);
            } else {
                ApplyDepthRect(*runs.back(), sp, ignoreDepth);
            }
        } else if (sp.IsVisible() || runs.back()->length > 0) {
            // A hidden layer inside a run is counted, which keeps the run one unbroken range from
            // start to GetLast.
            ++runs.back()->length;
        } else {
            ++runs.back()->start;  // A run does not begin with layers that draw nothing.
        }
    }

    // Two markers in a row, or one at the end, leave a run without layers.
    std::erase_if(runs, [](const Ref<DepthInfo>& run) { return run->length == 0; });
    for (const Ref<DepthInfo>& run : runs) {
        MeasureRun(*run, sprites);
    }
    return Array<Ref<DepthInfo>>::From(runs);
}

void Seb::RenderRuns(Graphics& g, const PointF& pos, float depth, bool depthGiven, int frame, int layer,
                     const std::function<void(int layer)>& drawLayer) {
    if (!depthGiven) {
        depth = pos.Y;
    }
    // A single layer is drawn at one depth, without looking at the runs.
    if (layer != ALL_LAYERS) {
        g.SetDepth(depth);
        drawLayer(layer);
        return;
    }
    // With DepthMethod a given depth moves all runs alike: if the method gives 50 at pos and 80 is
    // asked for, a run whose ground depth is 55 is drawn at 85.
    const float shift = depthGiven && DepthMethod ? depth - DepthMethod(pos.X, pos.Y) : 0;
    const Array<Ref<DepthInfo>> runs = GetDepthInfo(frame, 1);
    if (!runs) {
        return;
    }
    for (const Ref<DepthInfo>& run : runs) {
        g.SetDepth(DepthMethod ? shift + GroundDepth(pos, *run) : depth + static_cast<float>(run->depth));
        for (int runLayer = run->start; runLayer <= run->GetLast(); ++runLayer) {
            drawLayer(runLayer);
        }
    }
}

// NaN stands for no depth, and RenderRuns then takes pos.Y. The height pos.H moves the picture but
// not the depth: Y 200 with H 30 is drawn at 170 and still sorted from 200.
void Seb::RenderLayer(Graphics& g, const PointF& pos, float depth, int frame, int layer) {
    RenderRuns(g, pos, depth, !std::isnan(depth), frame, layer,
               [&](int one) { Draw(g, pos.X, pos.Y - pos.H, frame, one); });
}

void Seb::RenderAnchor(Graphics& g, const PointF& pos, float depth, int frame, int layer, int anchor) {
    // The depth counts as given even when it is NaN: only the plain depth drawing takes NaN for none.
    RenderRuns(g, pos, depth, true, frame, layer,
               [&](int one) { DrawAnchor(g, pos.X, pos.Y - pos.H, frame, one, anchor); });
}

// Draws one run from GetDepthInfo. With DepthMethod set, the depth comes from the run's ground
// point and the argument is not used; otherwise the run's depth is added at the scale it last had.
void Seb::Render(Graphics& g, const PointF& pos, float depth, int frame, const DepthInfo& di) {
    g.SetDepth(DepthMethod ? GroundDepth(pos, di) : static_cast<float>(di.depth) + depth);
    for (int layer = di.start; layer <= di.GetLast(); ++layer) {
        Draw(g, pos.X, pos.Y - pos.H, frame, layer);
    }
}

void Seb::RenderLayer(Graphics& g, const PointF& pos, int frame, int layer) {
    RenderLayer(g, pos, NO_DEPTH, frame, layer);
}

void Seb::RenderLayer(Graphics& g, float x, float y, float depth, int frame, int layer) {
    RenderLayer(g, PointF(x, y, 0), depth, frame, layer);
}

void Seb::RenderLayer(Graphics& g, float x, float y, int frame, int layer) {
    RenderLayer(g, PointF(x, y, 0), NO_DEPTH, frame, layer);
}

void Seb::Render(Graphics& g, const PointF& pos, float depth, int frame) {
    RenderLayer(g, pos, depth, frame, ALL_LAYERS);
}

void Seb::Render(Graphics& g, const PointF& pos, int frame) {
    RenderLayer(g, pos, NO_DEPTH, frame, ALL_LAYERS);
}

void Seb::Render(Graphics& g, float x, float y, float depth, int frame) {
    RenderLayer(g, PointF(x, y, 0), depth, frame, ALL_LAYERS);
}

void Seb::Render(Graphics& g, float x, float y, int frame) {
    RenderLayer(g, PointF(x, y, 0), NO_DEPTH, frame, ALL_LAYERS);
}

// Registering comes first because it may set currentFrame_ back to 0, and the frame is read after
// it.
void Seb::RenderAnchor(Graphics& g, const PointF& pos, float depth, int anchor) {
    PushThisFrameRender();
    RenderAnchor(g, pos, depth, currentFrame_, ALL_LAYERS, anchor);
}

// A frame chosen by the caller is not registered for the auto animation.
void Seb::RenderAnchor(Graphics& g, const PointF& pos, float depth, int frame, int anchor) {
    RenderAnchor(g, pos, depth, frame, ALL_LAYERS, anchor);
}

void Seb::RenderAnchor(Graphics& g, float x, float y, float depth, int anchor) {
    RenderAnchor(g, PointF(x, y, 0), depth, anchor);
}

void Seb::RenderAnchor(Graphics& g, float x, float y, float depth, int frame, int anchor) {
    RenderAnchor(g, PointF(x, y, 0), depth, frame, anchor);
}

void Seb::RenderAnchor(Graphics& g, float x, float y, float depth, int frame, int layer, int anchor) {
    RenderAnchor(g, PointF(x, y, 0), depth, frame, layer, anchor);
}

}  // namespace quorvel
