/*
 * Paints window frames, boxes, bevels, rounded rectangles and vertical gradients straight onto the
 * given Graphics. DrawWindow and DrawBox lay down their plate first and then put sprites from
 * App().resCom_ over it. Gradients take one of two paths: FillRows asks for a colour row by row,
 * while FillRect works in bands, and both fall back to one flat colour on a weak draw device.
 * Colours set here are not restored, so a caller sets its own again before it draws on.
 */
#include "game/screen/box_drawing.h"

#include <algorithm>

#include "framework/base/graph.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/my_config.h"
#include "game/core/resources/com.h"
#include "game/core/util_geometry.h"
#include "game/screen/sprite_drawing.h"

namespace game::app {
namespace {

constexpr int COLOR_WINDOW_EDGE = Opaque(28, 28, 28);
constexpr int COLOR_WINDOW = Opaque(245, 245, 245);
constexpr int COLOR_WINDOW_SHADE = Opaque(222, 222, 222);
constexpr int COLOR_TITLE_EDGE = Opaque(57, 57, 57);
constexpr int COLOR_TITLE = Opaque(245, 255, 241);
constexpr int COLOR_BOX_OUTER = Opaque(204, 204, 204);
constexpr int COLOR_BOX_INNER = Opaque(153, 153, 153);

constexpr int TITLE_HEIGHT = 17;
/// The title bar that takes a black title.
constexpr int LIGHT_TITLE_BAR = 1;
constexpr int QUARTER_TURN = 90;

/// A title may be a known text followed by a blank and something else, such as a page number.
String TranslateTitle(const String& source) {
    const String title = Language::TranslateSoftLabel(source);
    // With "Shop 2" the blank is at 4, so "Shop" is translated alone and " 2" is put back
    // unchanged. With several blanks, just the last word stays out of the second lookup.
    const int blank = title.LastIndexOf(u' ');
    if (blank < 0) return title;
    return Language::TranslateText(title.Substring(0, blank), true) + title.Substring(blank);
}

/// The square around the circle that rounds a corner, and the angle at which its quarter starts.
struct Corner {
    int x;
    int y;
    int angle;
};

// Squares of side 2r, in the order top left, bottom left, top right, bottom right. For a 20 by 10
// rectangle at the origin with r = 3, right is 14 and bottom is 4. The radius must not exceed half
// of either side, or the squares cross.
std::array<Corner, 4> GetCorners(int x, int y, int w, int h, int r) {
    const int right = x + w - 2 * r;
    const int bottom = y + h - 2 * r;
    return {{{x, y, 90}, {x, bottom, 180}, {right, y, 0}, {right, bottom, 270}}};
}

// Calls colorOfRow with 0 to h - 1 from the top down. A weak device gets a single rectangle in
// flatColor, and colorOfRow is not called at all.
template <class RowColor>
void FillRows(Graphics& g, int x, int y, int w, int h, int flatColor, const RowColor& colorOfRow) {
    if (QuorvelPlugin::IsWeakDrawDevice()) {
        g.SetColor(flatColor);
        g.FillRect(x, y, w, h);
        return;
    }
    for (int row = 0; row < h; row++) {
        g.SetColor(colorOfRow(row));
        g.FillRect(x, y + row, w, 1);
    }
}

using Ease = float (*)(float from, float to, float length, float frame, float edging);

// Eases all four channels, alpha included, as floats and packs them once per row. The last row is
// h - 1 of a length of h, so an ease that arrives at its full length stops one step short of the
// target.
void FillEased(Graphics& g, int x, int y, int w, int h, int color1, int color2, int easing, Ease ease) {
    const host::Color from = Graphics::ArgbToColor(color1);
    const host::Color to = Graphics::ArgbToColor(color2);
    FillRows(g, x, y, w, h, color2, [&](int row) {
        host::Color color;
        for (const auto channel : {&host::Color::r, &host::Color::g, &host::Color::b, &host::Color::a}) {
            color.*channel = ease(from.*channel, to.*channel, h, row, easing);
        }
        return Graphics::ColorToArgb(color);
    });
}

}  // namespace

// DrawWindow repeats this formula for x and y, so both must change together or the title and
// shading leave the plate.
void DrawWindowPlate(Graphics& g, int width, int height, int top, int offsetX, int offsetY) {
    const int x = MyConfig::SCREEN_WIDTH / 2 + offsetX - width / 2;
    const int y = top + offsetY + MyConfig::SCREEN_HEIGHT / 2 - height / 2;
    // DrawRect reaches one pixel past the size it is given: the edge runs from x - 1 to x + width,
    // just outside a face that covers x to x + width - 1.
    g.DrawRect(x - 1, y - 2, width + 1, height + 2, COLOR_WINDOW_EDGE);
    g.FillRect(x, y - 1, width, height, COLOR_WINDOW);
    g.DrawRect(x, y - 1, width - 1, TITLE_HEIGHT, COLOR_TITLE_EDGE);
}

void DrawWindow(Graphics& g, int width, int height, int top, const String& title, int offsetX, int offsetY) {
    const int center = MyConfig::SCREEN_WIDTH / 2 + offsetX;
    const int x = center - width / 2;
    const int y = top + offsetY + MyConfig::SCREEN_HEIGHT / 2 - height / 2;
    DrawWindowPlate(g, width, height, top, offsetX, offsetY);

    ResourceManager& com = *App().resCom_;
    DrawSeb(g, x + 1, y, *com.seb[RESCOM_TITLEBAR], com.img, App().windowTitle_, 1000, 1000, width - 2);
    // The face ends at row y + height - 2 and the lower edge lies at y + height; this line shades
    // the row between them.
    g.FillRect(x + 1, y + height - 1, width - 1, 1, COLOR_WINDOW_SHADE);
    g.FillRect(x + width - 1, y + TITLE_HEIGHT + 1, 1, height - TITLE_HEIGHT - 2, COLOR_WINDOW_SHADE);

    // Translation comes before StringWidth, because the title is centred by the width of the text
    // really shown.
    const String text = TranslateTitle(title);
    g.SetColor(App().windowTitle_ == LIGHT_TITLE_BAR ? Graphics::BLACK : COLOR_TITLE);
    g.DrawString(text, center - g.StringWidth(text) / 2, y + 2);
}

// The second corner is exclusive. From x1 = 10 to x2 = 50 the white covers 10 to 49, the outer
// line stands at 10 and 49, and the inner one at 11 and 48.
void DrawBoxPlate(Graphics& g, int x1, int y1, int x2, int y2) {
    const int width = x2 - x1;
    const int height = y2 - y1;
    g.FillRect(x1, y1, width, height, Graphics::WHITE);
    g.DrawRect(x1, y1, width - 1, height - 1, COLOR_BOX_OUTER);
    g.SetColor(COLOR_BOX_INNER);
    g.DrawRect(x1 + 1, y1 + 1, width - 3, height - 3);
}

void DrawBox(Graphics& g, int x1, int y1, int x2, int y2, int head) {
    DrawBoxPlate(g, x1, y1, x2, y2);

    ResourceManager& com = *App().resCom_;
    // The corner sprites run clockwise from the top left, so a head of 4 uses frames 4 to 7.
    com.DrawSeb(g, x1, y1, RESCOM_WNDCORNER, head);
    com.DrawSeb(g, x2, y1, RESCOM_WNDCORNER, head + 1);
    com.DrawSeb(g, x2, y2, RESCOM_WNDCORNER, head + 2);
    com.DrawSeb(g, x1, y2, RESCOM_WNDCORNER, head + 3);
}

// Three nested layers: for a 10 by 10 box at the origin the frame lies on 0 and 9, the bevel on 1
// and 8, and the fill covers 2 to 7. The horizontal bevel lines own the corners, and the vertical
// ones stop a pixel short of them.
void Draw3DBox(Graphics& g, int x, int y, int width, int height, const BoxColors& colors) {
    const int right = x + width - 2;
    const int bottom = y + height - 2;
    g.SetColor(Opaque(colors.frame));
    g.DrawRect(x, y, width - 1, height - 1);
    g.SetColor(Opaque(colors.topLeft));
    g.DrawLine(x + 1, y + 1, right, y + 1);
    g.DrawLine(x + 1, y + 2, x + 1, bottom - 1);
    g.SetColor(Opaque(colors.bottomRight));
    g.DrawLine(x + 1, bottom, right, bottom);
    g.DrawLine(right, y + 2, right, bottom - 1);
    g.SetColor(Opaque(colors.fill));
    g.FillRect(x + 2, y + 2, width - 4, height - 4);
}

void DrawArcRect(Graphics& g, int x, int y, int w, int h, int r) {
    g.DrawLine(x, y + r, x, y + h - r);
    g.DrawLine(x + w, y + r, x + w, y + h - r);
    g.DrawLine(x + r, y, x + w - r, y);
    g.DrawLine(x + r, y + h, x + w - r, y + h);
    for (const Corner& corner : GetCorners(x, y, w, h, r)) {
        g.DrawArc(corner.x, corner.y, 2 * r, 2 * r, corner.angle, QUARTER_TURN);
    }
}

// Five rectangles tile the cross between the corners without overlapping, so a translucent colour
// is not laid twice there.
void FillArcRect(Graphics& g, int x, int y, int w, int h, int r) {
    g.FillRect(x, y + r, r, h - 2 * r);
    g.FillRect(x + w - r, y + r, r, h - 2 * r);
    g.FillRect(x + r, y, w - 2 * r, r);
    g.FillRect(x + r, y + h - r, w - 2 * r, r);
    g.FillRect(x + r, y + r, w - 2 * r, h - 2 * r);
    for (const Corner& corner : GetCorners(x, y, w, h, r)) {
        g.FillArc(corner.x, corner.y, 2 * r, 2 * r, corner.angle, QUARTER_TURN);
    }
}

void DrawFillArcRect(Graphics& g, int x, int y, int w, int h, int r, int fillColor, int lineColor) {
    g.SetColor(fillColor);
    // The fill is inset by one pixel and the outline is shortened by one, which keeps both within
    // w by h.
    FillArcRect(g, x + 1, y + 1, w - 2, h - 2, r);
    g.SetColor(lineColor);
    DrawArcRect(g, x, y, w - 1, h - 1, r);
}

void DrawFillArcRect(Graphics& g, int x, int y, int w, int h, int r, int r0, int g0, int b0, int r1, int g1, int b1) {
    DrawFillArcRect(g, x, y, w, h, r, Graphics::GetColorOfRGB(r0, g0, b0), Graphics::GetColorOfRGB(r1, g1, b1));
}

void FillRect(Graphics& g, int x, int y, int w, int h, const Rgb& startColor, const Rgb& endColor, int step) {
    if (w <= 0 || h <= 0) return;
    if (QuorvelPlugin::IsWeakDrawDevice()) {
        g.SetColor(Opaque(endColor));
        g.FillRect(x, y, w, h);
        return;
    }

    // A step of zero would never advance the loop below.
    step = std::max(step, 1);
    // This colour shows when step exceeds h: no full band is drawn, and the last line fills the
    // whole height.
    g.SetColor(Graphics::BLACK);
    int top = 0;
    for (; top + step <= h; top += step) {
        // Multiplying first keeps the integer division from giving 0. With h = 10 and step = 4 the
        // bands start at 0 and 4, at 0 and 40 percent; the last two rows keep the 40 percent
        // colour.
        const int percent = top * 100 / h;
        const auto mix = [&](int i) { return startColor[i] + (endColor[i] - startColor[i]) * percent / 100; };
        g.SetColor(mix(0), mix(1), mix(2));
        g.FillRect(x, y + top, w, step);
    }
    if (top < h) g.FillRect(x, y + top, w, h - top);
}

void FillGradientRect(Graphics& g, int x, int y, int w, int h, int red1, int green1, int blue1, int red2, int green2,
                      int blue2, int easing) {
    FillRows(g, x, y, w, h, Graphics::GetColorOfRGB(red2, green2, blue2), [&](int row) {
        const auto ease = [&](int from, int to) { return Graph::Easing(from, to, h, row, easing); };
        return Graphics::GetColorOfRGB(ease(red1, red2), ease(green1, green2), ease(blue1, blue2));
    });
}

void FillGradientRect(Graphics& g, int x, int y, int w, int h, int color1, int color2, int easing) {
    FillEased(g, x, y, w, h, color1, color2, easing, Graph::Easing);
}

// A weak device gets color2, which is the colour of the middle here and not of the lower edge.
void FillGradientRect2(Graphics& g, int x, int y, int w, int h, int color1, int color2, int easing) {
    FillEased(g, x, y, w, h, color1, color2, easing, Util::Easing2);
}

}  // namespace game::app
