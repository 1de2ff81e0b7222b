// Small helpers that the drawing of sprite animations shares. Internal to Seb and RenderContents.
#pragma once

#include "framework/render/graphics.h"
#include "framework/render/sprite.h"

namespace quorvel {

/// Moves what is drawn at (x, y) by (dx, dy). Under a local transform the move goes through a matrix instead of the
/// variables, so that the pieces of a sprite still turn about (x, y).
class TranslationScope {
public:
    TranslationScope(Graphics& g, float& x, float& y, float dx, float dy) : g_(g), pushed_(g.CheckLocalMatrix()) {
        if (pushed_) {
            g.PushMatrix(Matrix::TranslateTemporary(dx, dy));
        } else {
            x += dx;
            y += dy;
        }
    }
    TranslationScope(const TranslationScope&) = delete;
    TranslationScope& operator=(const TranslationScope&) = delete;
    ~TranslationScope() {
        if (pushed_) {
            g_.PopMatrix();
        }
    }

private:
    Graphics& g_;
    bool pushed_;
};

/// Under a local transform, opens a local frame at (x, y) for a scope and sets both to 0.
class LocalFrameScope {
public:
    LocalFrameScope(Graphics& g, float& x, float& y) : g_(g) { g.BeginLocalCoordination(x, y); }
    LocalFrameScope(const LocalFrameScope&) = delete;
    LocalFrameScope& operator=(const LocalFrameScope&) = delete;
    ~LocalFrameScope() { g_.EndLocalCoordination(); }

private:
    Graphics& g_;
};

/// A figure is drawn opaque; the alpha of its colour belongs to its blend.
inline void SetFigureColor(Graphics& g, const Sprite& sp) {
    g.SetColor(sp.Color() | Graphics::BLACK);
}

}  // namespace quorvel
