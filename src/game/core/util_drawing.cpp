/*
 * Draws decorated texts, flat silhouettes, gradient rectangles and a moving band of light. The
 * text functions differ only in their list of edges and in the drawer they pass to DrawWithEdges,
 * which calls that drawer at shifted positions and then once at the true one. The shine lays
 * additive strips over the sprites of a frame that has just been drawn. Temporary graphics state,
 * such as a blend mode or local coordinates, is closed by a Finally, so it also ends on an early
 * return or an exception.
 */
#include "game/core/util_drawing.h"

#include "framework/render/seb.h"
#include "framework/text/font.h"
#include "framework/text/text_layout.h"
#include "game/core/numbers.h"

namespace game {
namespace {

/// Three copies of a text that show at one of its corners.
struct Edge {
    float direction;
    int color;
};

constexpr float UPPER_LEFT = -1.0f;
constexpr float LOWER_RIGHT = 1.0f;

/// Draws the edges without the text's pictographs, then the text itself. `draw` takes the position.
template <class Draw>
void DrawWithEdges(Graphics& g, float x, float y, std::initializer_list<Edge> edges, Draw draw) {
    constexpr float FONT_SIZE_PER_PIXEL = 12.0f;
    // The offset grows with the font: a height of 12 shifts the edges by 1, and a height of 24 by
    // 2.
    const float thickness = static_cast<float>(g.GetFont()->GetHeight()) / FONT_SIZE_PER_PIXEL;
    const int color = g.GetColor();
    {
        const bool pictographs = TextLayout::IsPictographVisible();
        // The flag must be back before the main text is drawn, or that would lose its pictographs
        // too. The inner block ends for this reason ahead of the last `draw`.
        const Finally restore([&] { TextLayout::SetPictographVisible(pictographs); });
        TextLayout::SetPictographVisible(false);
        for (const Edge& edge : edges) {
            const float offset = edge.direction * thickness;
            g.SetColor(edge.color);
            draw(x + offset, y + offset);
            draw(x + offset, y);
            draw(x, y + offset);
        }
    }
    // The main text takes the colour the caller had set, which the edges have replaced by now.
    g.SetColor(color);
    draw(x, y);
}

// The lambda keeps references to `g` and `str`, so it must not outlive them. The callers here use
// it up within a single call.
auto LineDrawer(Graphics& g, const String& str, int anchor) {
    return [&g, &str, anchor](float x, float y) { g.DrawString(str, x, y, anchor); };
}

auto WrappedDrawer(Graphics& g, const String& str, float width, int anchor) {
    return [&g, &str, width, anchor](float x, float y) { g.DrawText(str, x, y, width, anchor); };
}

/// Adds `width` columns of a sprite to the picture once more.
void Brighten(Graphics& g, const Ref<Image>& image, const Sprite& sprite, int start, int width, int strength) {
    g.SetRenderMode(Graphics::OP_ADD, strength, 255);
    const Finally plain([&] { g.SetRenderMode(); });
    // `start` moves the target and the source column alike, so the strip falls exactly on the same
    // pixels of the sprite already drawn.
    g.DrawImage(image, static_cast<float>(sprite.X() + start), static_cast<float>(sprite.Y()), sprite.U() + start,
                sprite.V(), width, sprite.H());
}

/// Three nested strips make the band brightest in its middle.
void DrawShineBand(Graphics& g, const Ref<Image>& image, const Sprite& sprite, int start, int width) {
    constexpr int FAINT = 64;
    constexpr int BRIGHT = 128;
    // For a width of 16, columns 0 to 15 get 64, columns 2 to 13 another 64, and columns 4 to 11
    // another 128. The strengths thus add up to 64, 128 and 256 from the rim to the middle.
    Brighten(g, image, sprite, start, width, FAINT);
    Brighten(g, image, sprite, start + width / 8, width * 6 / 8, FAINT);
    Brighten(g, image, sprite, start + width / 4, width * 2 / 4, BRIGHT);
}

}  // namespace

void Util::DrawStringShadow(Graphics& g, const String& str, float x, float y, int color, int anchor) {
    DrawWithEdges(g, x, y, {{LOWER_RIGHT, color}}, LineDrawer(g, str, anchor));
}

void Util::DrawTextShadow(Graphics& g, const String& str, float x, float y, float width, int color, int anchor) {
    DrawWithEdges(g, x, y, {{LOWER_RIGHT, color}}, WrappedDrawer(g, str, width, anchor));
}

void Util::DrawStringEmboss(Graphics& g, const String& str, float x, float y, int darkColor, int lightColor,
                            int anchor) {
    // The dark edge is drawn first, so the light one covers it where the two overlap.
    DrawWithEdges(g, x, y, {{UPPER_LEFT, darkColor}, {LOWER_RIGHT, lightColor}}, LineDrawer(g, str, anchor));
}

void Util::DrawTextEmboss(Graphics& g, const String& str, float x, float y, float width, int darkColor, int lightColor,
                          int anchor) {
    DrawWithEdges(g, x, y, {{UPPER_LEFT, darkColor}, {LOWER_RIGHT, lightColor}}, WrappedDrawer(g, str, width, anchor));
}

void Util::DrawSilhouette(Graphics& g, int dx, int dy, Seb& seb, int frame, int color) {
    g.PushBlendMode(Graphics::BLEND_COLOR, color);
    const Finally pop([&] { g.PopBlendMode(); });
    seb.DrawFrame(g, static_cast<float>(dx), static_cast<float>(dy), seb.img(), frame, Seb::ALL_LAYERS);
}

void Util::FillRect(Graphics& g, int x, int y, int width, int height, int colorLT, int colorLB, int colorRT,
                    int colorRB) {
    // The corners are numbered left top, right top, right bottom, left bottom. The two triangles
    // share the diagonal from right top to left bottom.
    static constexpr std::array TRIANGLES = {0, 1, 3, 1, 2, 3};
    const auto left = static_cast<float>(x);
    const auto top = static_cast<float>(y);
    const auto right = static_cast<float>(x + width);
    const auto bottom = static_cast<float>(y + height);
    std::array vertices = {left, top, 0.0f, right, top, 0.0f, right, bottom, 0.0f, left, bottom, 0.0f};
    // The colours must follow the order of the vertices, which is not the order of the parameters.
    const std::array colors = {colorLT, colorRT, colorRB, colorLB};
    g.DrawPolygons(nullptr, vertices, {}, colors, TRIANGLES);
}

void Util::FillVerticalRect(Graphics& g, int x, int y, int width, int height, int colorTop, int colorBottom) {
    FillRect(g, x, y, width, height, colorTop, colorBottom, colorTop, colorBottom);
}

void Util::FillHorizontalRect(Graphics& g, int x, int y, int width, int height, int colorLeft, int colorRight) {
    FillRect(g, x, y, width, height, colorLeft, colorLeft, colorRight, colorRight);
}

void Util::DrawShine(Graphics& g, float x, float y, Seb& seb, int frame, int shineFrame, float shineScale, int interval,
                     float rapid) {
    constexpr int STEPS_ACROSS = 20;
    constexpr int MIN_STEP = 2;
    // With the origin moved to (x, y), the frame and the band can both use the sprites' own
    // positions.
    g.BeginLocalCoordinationAt(x, y);
    const Finally close([&] { g.EndLocalCoordination(); });
    seb.DrawFrame(g, 0.0f, 0.0f, seb.img(), frame, Seb::ALL_LAYERS);
    if (shineFrame < 0) return;

    const int frameWidth = seb.GetBoundingRect(frame)[2];
    // A frame 100 wide moves the band by 5 columns a step, and by 10 when `rapid` is 2. The
    // minimum keeps a narrow frame from getting a step of 0 before the scaling: 30 / 20 is 1,
    // raised to 2.
    const int step = ToInt(static_cast<float>(app::ClampMin(frameWidth / STEPS_ACROSS, MIN_STEP)) * rapid);
    // An interval of 0 would divide by zero, so it stands for a band that passes once and does not
    // return. With an interval of 10, frame 12 is back at two steps.
    const int begin = step * (interval == 0 ? shineFrame : shineFrame % interval);
    const int end = begin + ToInt(static_cast<float>(step) * shineScale);
    const int start = app::ClampMin(begin, 0);
    for (const Sprite& sprite : seb.GetSprites(frame)) {
        if (!sprite || sprite.TexId() < 0) continue;
        // `start` counts from each sprite's own left side, not from the frame's. A sprite that the
        // band has already passed gets a width of 0 or less and is skipped.
        const int width = app::Clamp(end, 0, sprite.W() - 1) - start;
        if (width > 0) DrawShineBand(g, seb.GetImage(sprite.TexId()), sprite, start, width);
    }
}

}  // namespace game
