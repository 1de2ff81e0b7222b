// PaintRectTool: a developer's aid for measuring rectangles on the screen with the mouse.
#pragma once

#include <array>
#include <vector>

#include "host/draw_types.h"

namespace quorvel {

class Graphics;
class SurfaceBase;

/// Everything is in the local units of the surface that it works on.
class PaintRectTool {
public:
    static constexpr int NONE = -1;

    /// Two opposite corners.
    using Corners = std::array<host::Vector2, 2>;

    struct Mouse {
        host::Vector2 position;
        bool left = false;
        bool right = false;
    };

    /// With Shift held, the left button drags a handle or a new rectangle and the right button removes one.
    void Update(const SurfaceBase& surface);
    void Update(const Mouse& mouse, host::Vector2 surfaceSize);
    void Draw(Graphics& g, const SurfaceBase& surface) const;

    /// Finds the nearest handle within reach.
    bool GetSelectPaintPoint(float x, float y, int& rectIndex, int& handleIndex) const;
    /// x, y, width, height.
    static std::array<int, 4> GetPaintRect(const Corners& points);
    /// Clockwise from the top left.
    static std::array<host::Vector2, 4> GetPaintHandlePoint(const Corners& points);

    std::vector<Corners> paintRects_;
    int currentPaintRect_ = NONE;
    int currentPaintPoint_ = NONE;

private:
    void Grab(host::Vector2 mouse, host::Vector2 clamped);
    void RemoveRect();
    void DrawHandles(Graphics& g, host::Vector2 mouse) const;

    Mouse previous_;
};

}  // namespace quorvel
