/*
 * Lets the mouse draw, reshape and remove rectangles over a surface, and labels each with its
 * position and size. An update turns the host's mouse into local units and compares its buttons
 * with those of the update before, which tells a press from a drag. A press picks the rectangle
 * and the corner that later updates move. Drawing shares the handle search with the press, so the
 * handle shown white is the one a press would take.
 */
#include "framework/app/paint_rect_tool.h"

#include "framework/app/kinput.h"
#include "framework/app/surface_base.h"
#include "framework/render/graphics.h"
#include "host/input.h"
#include "host/screen.h"

namespace quorvel {
namespace {

using host::Vector2;

// Indexes the array from `GetPaintHandlePoint`, so both must keep the same order.
enum Handle { TOP_LEFT, TOP_RIGHT, BOTTOM_RIGHT, BOTTOM_LEFT, HANDLE_COUNT };

constexpr float HANDLE_REACH = 6;
constexpr int FONT_SIZE = 6;

// `scaleRatio_` is a percentage: at 200, 150 pixels are 75 local units.
Vector2 ToLocal(const SurfaceBase& surface, float x, float y) {
    return {x * 100 / surface.scaleRatio_, y * 100 / surface.scaleRatio_};
}

// The host's y grows upwards, so it is subtracted from the screen height. With a screen 1000 high,
// the mouse at 700, the surface at 100 and a ratio of 200, the local y is (1000 - 700 - 100) * 100
// / 200 = 100.
Vector2 LocalMouse(const SurfaceBase& surface) {
    const Vector2 mouse = host::GetMousePosition();
    return ToLocal(surface, mouse.x - surface.x_, host::GetScreenHeight() - mouse.y - surface.y_);
}

Vector2 LocalSize(const SurfaceBase& surface) {
    return ToLocal(surface, surface.width_, surface.height_);
}

// The lower bound is applied last, so a negative size gives 0: a label wider than the surface
// starts at its left edge.
Vector2 ClampInto(Vector2 point, Vector2 size) {
    return {std::max(std::min(point.x, size.x), 0.0f), std::max(std::min(point.y, size.y), 0.0f)};
}

/// Draws the text on a dark box, moved into the surface if need be.
void DrawLabel(Graphics& g, const String& text, Vector2 place, Vector2 surfaceSize) {
    constexpr int BOX_COLOR = Graphics::GetColorOfRGB(0, 0, 0, 150);
    const float width = g.StringWidthF(text);
    // A label 20 wide, meant for x 95 on a surface 100 wide, moves to 80.
    const auto [x, y] = ClampInto(place, {surfaceSize.x - width, surfaceSize.y - FONT_SIZE});
    g.FillRect(x, y, width, FONT_SIZE, BOX_COLOR);
    g.DrawString(text, x, y, Graphics::ANCHOR_TOP_LEFT, Graphics::WHITE);
}

}  // namespace

void PaintRectTool::Update(const SurfaceBase& surface) {
    const Mouse mouse = {LocalMouse(surface), host::GetMouseButton(0), host::GetMouseButton(1)};
    if (KInput::IsShiftHeld()) Update(mouse, LocalSize(surface));
    // Noted without Shift too, so that a button already down when Shift is pressed does not count
    // as a new press.
    previous_ = mouse;
}

void PaintRectTool::Update(const Mouse& mouse, Vector2 surfaceSize) {
    const Mouse before = std::exchange(previous_, mouse);
    const Vector2 clamped = ClampInto(mouse.position, surfaceSize);
    if (mouse.left && !before.left) {
        Grab(mouse.position, clamped);
    } else if (mouse.right && !before.right) {
        // This may come in the middle of a left drag. The selection is then dropped, and the left
        // button moves nothing until it is pressed anew.
        RemoveRect();
    } else if (mouse.left && currentPaintRect_ != NONE) {
        At(At(paintRects_, currentPaintRect_), currentPaintPoint_) = clamped;
    } else {
        currentPaintRect_ = NONE;
    }
}

// The search takes the unclamped mouse, as handles can lie one unit outside the surface; stored
// corners are clamped. On a miss, both corners of a new rectangle start at the mouse and corner 1
// is dragged.
void PaintRectTool::Grab(Vector2 mouse, Vector2 clamped) {
    int handle = NONE;
    if (!GetSelectPaintPoint(mouse.x, mouse.y, currentPaintRect_, handle)) {
        currentPaintRect_ = static_cast<int>(paintRects_.size());
        currentPaintPoint_ = 1;
        paintRects_.push_back({clamped, clamped});
        return;
    }
    // The rectangle is stored by the diagonal that the grabbed corner lies on.
    Corners& points = At(paintRects_, currentPaintRect_);
    const auto [left, right] = std::minmax({points[0].x, points[1].x});
    const auto [top, bottom] = std::minmax({points[0].y, points[1].y});
    const bool falling = handle == TOP_LEFT || handle == BOTTOM_RIGHT;
    // Corner 0 is now on the left and corner 1 on the right. Grabbing the top right of
    // (10,20)-(30,40) stores (10,40) and (30,20), so moving corner 1 leaves the bottom left in
    // place.
    points = {Vector2{left, falling ? top : bottom}, Vector2{right, falling ? bottom : top}};
    currentPaintPoint_ = handle == TOP_LEFT || handle == BOTTOM_LEFT ? 0 : 1;
}

// Takes the rectangle being dragged, or else the newest one. Clearing the selection keeps a stale
// index from reaching the next update.
void PaintRectTool::RemoveRect() {
    if (!paintRects_.empty()) {
        paintRects_.erase(currentPaintRect_ == NONE ? paintRects_.end() - 1 : paintRects_.begin() + currentPaintRect_);
    }
    currentPaintRect_ = NONE;
    currentPaintPoint_ = NONE;
}

bool PaintRectTool::GetSelectPaintPoint(float x, float y, int& rectIndex, int& handleIndex) const {
    rectIndex = NONE;
    handleIndex = NONE;
    float nearest = HANDLE_REACH * HANDLE_REACH;
    for (int rect = 0; rect < std::ssize(paintRects_); ++rect) {
        const auto handles = GetPaintHandlePoint(paintRects_[rect]);
        for (int handle = 0; handle < HANDLE_COUNT; ++handle) {
            const float distance = PointF(handles[handle].x - x, handles[handle].y - y, 0).Length2();
            // Distances are compared squared. Equal ones pass, so a handle exactly 6 units away is
            // in reach, and of two equally near the later drawn wins.
            if (distance > nearest) continue;
            nearest = distance;
            rectIndex = rect;
            handleIndex = handle;
        }
    }
    return rectIndex != NONE;
}

std::array<int, 4> PaintRectTool::GetPaintRect(const Corners& points) {
    // The added 0.1 lets a coordinate just short of a whole number reach it: 12.95 becomes 13.05
    // and counts as 13.
    const auto snap = [](float value) { return ToInt(value + 0.1f); };
    const auto [left, right] = std::minmax({snap(points[0].x), snap(points[1].x)});
    const auto [top, bottom] = std::minmax({snap(points[0].y), snap(points[1].y)});
    return {left, top, right - left, bottom - top};
}

std::array<Vector2, 4> PaintRectTool::GetPaintHandlePoint(const Corners& points) {
    const auto [x, y, width, height] = GetPaintRect(points);
    const float left = x - 1;
    const float top = y - 1;
    const float right = x + width;
    const float bottom = y + height;
    return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
}

void PaintRectTool::Draw(Graphics& g, const SurfaceBase& surface) const {
    g.PushFont(FONT_SIZE);
    const Finally popFont([&] { g.PopFont(); });
    for (const Corners& points : paintRects_) {
        const auto [x, y, width, height] = GetPaintRect(points);
        const auto handles = GetPaintHandlePoint(points);
        // The frame lies just outside the measured area: for x 10 and width 20 it starts at 9 and
        // spans 21, up to the right handles at 30.
        g.DrawRect(x - 1, y - 1, width + 1, height + 1, Graphics::RED);

        const Vector2 above = {handles[TOP_LEFT].x, handles[TOP_LEFT].y - FONT_SIZE};
        DrawLabel(g, Concat(x, ",", y), above, LocalSize(surface));
        const String size = Concat(width, "x", height);
        const Vector2 below = {handles[BOTTOM_RIGHT].x - g.StringWidthF(size), handles[BOTTOM_RIGHT].y + 1};
        DrawLabel(g, size, below, LocalSize(surface));
    }
    if (KInput::IsShiftHeld()) DrawHandles(g, LocalMouse(surface));
}

void PaintRectTool::DrawHandles(Graphics& g, Vector2 mouse) const {
    constexpr int PINK = Graphics::GetColorOfRGB(255, 150, 255);
    constexpr float SIZE = 2;
    int hoveredRect = NONE;
    int hoveredHandle = NONE;
    // During a drag nothing is highlighted, and the dragged rectangle's own handles are left out
    // below.
    if (currentPaintRect_ == NONE) GetSelectPaintPoint(mouse.x, mouse.y, hoveredRect, hoveredHandle);

    for (int rect = 0; rect < std::ssize(paintRects_); ++rect) {
        if (rect == currentPaintRect_) continue;
        const auto handles = GetPaintHandlePoint(paintRects_[rect]);
        for (int handle = 0; handle < HANDLE_COUNT; ++handle) {
            const bool hovered = rect == hoveredRect && handle == hoveredHandle;
            g.FillRect(handles[handle].x, handles[handle].y, SIZE, SIZE, hovered ? Graphics::WHITE : PINK);
        }
    }
}

}  // namespace quorvel
