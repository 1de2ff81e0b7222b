// Seb: one piece tiled or stretched over a rectangle. Pieces carry no mirroring, blend, offset or custom image.
#include <algorithm>
#include <optional>

#include "framework/render/seb.h"
#include "framework/render/seb_drawing.h"

namespace quorvel {
namespace {

using WrapModes = Seb::WrapModes;

/// Keeps a source size from falling just short of a whole number.
constexpr float SIZE_ROUNDING = 0.001f;

float Percent(int size, float ratio) {
    return static_cast<float>(size) * ratio / 100;
}

/// Calls `draw(x, y, width, height)` for the tiles that cover an area; the last of a row or column is cut.
template <class Draw>
void ForEachTile(const Sprite& sp, int width, int height, const Draw& draw) {
    if (sp.W() <= 0 || sp.H() <= 0) {
        return;
    }
    for (int y = 0; y < height; y += sp.H()) {
        for (int x = 0; x < width; x += sp.W()) {
            draw(static_cast<float>(x), static_cast<float>(y), std::min(sp.W(), width - x),
                 std::min(sp.H(), height - y));
        }
    }
}

void DrawTile(Graphics& g, const Sprite& sp, const Ref<Image>& image, float x, float y, int width, int height) {
    if (sp.TexId() == Sprite::TEXID_FRECT) {
        SetFigureColor(g, sp);
        g.FillRect(x, y, static_cast<float>(width), static_cast<float>(height));
    } else if (sp.TexId() >= 0) {
        g.DrawImage(image, x, y, sp.U(), sp.V(), width, height);
    }
}

/// Along one direction: a stretch of the area, and the stretch of the piece that fills it.
struct Span {
    float start;
    float length;
    int sourceStart;
    int sourceLength;
};

/// Calls `visit` with the spans in which the piece of `size` is drawn over `length`, before any clamped stretch.
template <class Visit>
void ForEachPiece(WrapModes mode, int size, float length, const Visit& visit) {
    const auto pieceLength = static_cast<float>(size);
    const auto cutAt = [&](float start) {
        const float cut = std::min(pieceLength, length - start);
        return Span{start, cut, 0, ToInt(cut + SIZE_ROUNDING)};
    };
    if (!(length > 0)) {
        return;
    }
    switch (mode) {
        case WrapModes::Repeat:
            for (float start = 0; size > 0 && start < length; start += pieceLength) {
                visit(cutAt(start));
            }
            break;
        case WrapModes::Magnify:
        case WrapModes::Ratio:
            visit(Span{0, length, 0, cutAt(0).sourceLength});
            break;
        case WrapModes::Scale:
            visit(Span{0, length, 0, size});
            break;
        case WrapModes::Clamp:
            visit(cutAt(0));
            break;
    }
}

/// In `Clamp` mode, where the piece of `size` falls short of `length`: its last column or row over the rest.
std::optional<Span> ClampedStretch(WrapModes mode, int size, float length) {
    const auto pieceLength = static_cast<float>(size);
    if (mode != WrapModes::Clamp || !(length > 0) || !(length > pieceLength)) {
        return std::nullopt;
    }
    return Span{pieceLength, length - pieceLength, size - 1, 1};
}

float ResolveLength(float length, int size, WrapModes mode) {
    if (length == Seb::OWN_SIZE) {
        return static_cast<float>(size);
    }
    return mode == WrapModes::Ratio ? Percent(size, length) : length;
}

void DrawStretched(Graphics& g, const Sprite& sp, const Ref<Image>& image, float x, float y, const Span& across,
                   const Span& down) {
    x += across.start + static_cast<float>(sp.X());
    y += down.start + static_cast<float>(sp.Y());
    if (sp.TexId() == Sprite::TEXID_FRECT) {
        SetFigureColor(g, sp);
        g.FillRect(x, y, across.length, down.length);
    } else if (sp.TexId() >= 0) {
        g.DrawScaledImage(image, x, y, across.length, down.length, sp.U() + across.sourceStart,
                          sp.V() + down.sourceStart, across.sourceLength, down.sourceLength);
    }
}

}  // namespace

void Seb::DrawRepeat(Graphics& g, float x, float y, int width, int height, int frame) {
    DrawRepeatLayer(g, x, y, width, height, frame, 0);
}

void Seb::DrawRepeatLayer(Graphics& g, float x, float y, int width, int height, int frame, int layer) {
    const Sprite sp = GetSprite(frame, layer);
    if (!sp) {
        return;
    }
    const LocalFrameScope localFrame(g, x, y);
    const Ref<Image> image = GetImage(img(), sp.TexId());
    x += static_cast<float>(sp.X());
    y += static_cast<float>(sp.Y());
    ForEachTile(sp, width == OWN_SIZE ? sp.W() : width, height == OWN_SIZE ? sp.H() : height,
                [&](float dx, float dy, int w, int h) { DrawTile(g, sp, image, x + dx, y + dy, w, h); });
}

void Seb::DrawRect(Graphics& g, float x, float y, float width, float height, int frame, WrapModes horizontalWrap,
                   WrapModes verticalWrap) {
    DrawRectLayer(g, x, y, width, height, frame, 0, horizontalWrap, verticalWrap);
}

void Seb::DrawRectLayer(Graphics& g, float x, float y, float width, float height, int frame, int layer,
                        WrapModes horizontalWrap, WrapModes verticalWrap) {
    const Sprite sp = GetSprite(frame, layer);
    if (!sp) {
        return;
    }
    const LocalFrameScope localFrame(g, x, y);
    const Ref<Image> image = GetImage(img(), sp.TexId());
    const float drawnWidth = ResolveLength(width, sp.W(), horizontalWrap);
    const float drawnHeight = ResolveLength(height, sp.H(), verticalWrap);
    const std::optional<Span> acrossRest = ClampedStretch(horizontalWrap, sp.W(), drawnWidth);
    const std::optional<Span> downRest = ClampedStretch(verticalWrap, sp.H(), drawnHeight);
    ForEachPiece(verticalWrap, sp.H(), drawnHeight, [&](const Span& down) {
        ForEachPiece(horizontalWrap, sp.W(), drawnWidth, [&](const Span& across) {
            DrawStretched(g, sp, image, x, y, across, down);
            // Each piece is followed by its own stretches: its last column over the rest of the row, then its last
            // row down below it.
            if (acrossRest) DrawStretched(g, sp, image, x, y, *acrossRest, down);
            if (downRest) DrawStretched(g, sp, image, x, y, across, *downRest);
        });
    });
    if (acrossRest && downRest) {
        DrawStretched(g, sp, image, x, y, *acrossRest, *downRest);
    }
}

void Seb::DrawRatio(Graphics& g, float x, float y, float widthRatio, float heightRatio, int frame) {
    for (int layer = 0; layer < GetLayersNum(); ++layer) {
        DrawRatioLayer(g, x, y, widthRatio, heightRatio, frame, layer);
    }
}

void Seb::DrawRatioLayer(Graphics& g, float x, float y, float widthRatio, float heightRatio, int frame, int layer) {
    const Sprite sp = GetSprite(frame, layer);
    if (!sp) {
        return;
    }
    const Ref<Image> image = GetImage(img(), sp.TexId());
    const TranslationScope place(g, x, y, static_cast<float>(sp.X()), static_cast<float>(sp.Y()));
    ForEachTile(sp, ToInt(Percent(sp.W(), widthRatio)), ToInt(Percent(sp.H(), heightRatio)),
                [&](float dx, float dy, int w, int h) { DrawTile(g, sp, image, x + dx, y + dy, w, h); });
}

}  // namespace quorvel
