// Rectangles given by their four edges, as the drawing back-end uses them.
#pragma once

#include "framework/base/rect.h"

namespace quorvel {

struct Rectangle {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    /// The corner and the size, in floats.
    constexpr RectF ToRect() const {
        return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(Width()),
                static_cast<float>(Height())};
    }
    constexpr void Set() { *this = {}; }
    constexpr void Set(int newLeft, int newTop, int newRight, int newBottom) {
        *this = {newLeft, newTop, newRight, newBottom};
    }
    constexpr void Set(const Rectangle& other) { *this = other; }
    bool operator==(const Rectangle&) const = default;
};

struct RectangleF {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    constexpr RectangleF() = default;
    constexpr RectangleF(float leftEdge, float topEdge, float rightEdge, float bottomEdge)
        : left(leftEdge), top(topEdge), right(rightEdge), bottom(bottomEdge) {}
    constexpr explicit RectangleF(const Rectangle& rect)
        : RectangleF(static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right),
                     static_cast<float>(rect.bottom)) {}

    static constexpr RectangleF FromSize(float x, float y, float width, float height) {
        return {x, y, x + width, y + height};
    }

    constexpr float Width() const { return right - left; }
    constexpr float Height() const { return bottom - top; }
    /// The corner and the size.
    constexpr RectF ToRect() const { return {left, top, Width(), Height()}; }
    constexpr void Set() { *this = {}; }
    constexpr void Set(float newLeft, float newTop, float newRight, float newBottom) {
        *this = {newLeft, newTop, newRight, newBottom};
    }
    constexpr void Set(const RectangleF& other) { *this = other; }
    bool operator==(const RectangleF&) const = default;
};

}  // namespace quorvel
