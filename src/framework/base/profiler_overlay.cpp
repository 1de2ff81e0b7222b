// The drawing of the profiler's table.
#include <algorithm>
#include <array>

#include "framework/app/application.h"
#include "framework/base/jsystem.h"
#include "framework/base/profiler.h"
#include "framework/render/graphics.h"

namespace quorvel::Profiler {
namespace {

// Paints the profiler's rows as a table over a dark box, with text that shrinks when the rows
// would overrun the height. Draw fills the box, picks the scale and pushes the font; DrawHeader
// then writes the mode and memory line, and DrawRows puts the rows below it. Rows and mode are
// read from the profiler during each call, and nothing is kept between calls.
constexpr int BACKDROP_COLOR = Graphics::GetColorOfRGB(0, 0, 0, 128);
constexpr int STRIPE_COLOR = Graphics::GetColorOfRGB(0, 0, 0, 64);
constexpr int HEADER_COLOR = Graphics::GetColorOfRGB(255, 128, 255);
constexpr int TEXT_COLOR = Graphics::GetColorOfRGB(255, 255, 255);
constexpr int PAUSED_COLOR = Graphics::GetColorOfRGB(230, 230, 230);
constexpr int NORMAL_ROOT_COLOR = Graphics::GetColorOfRGB(0, 255, 255);
constexpr int UNIT_ROOT_COLOR = Graphics::GetColorOfRGB(255, 255, 0);

// Indexed by the integer value of Mode(), so the order must match Modes and a new mode needs a
// name here.
constexpr std::array MODE_NAMES = {"Normal", "Unit", "Flat"};

// At scale 1.
constexpr int FONT_SIZE = 9;
constexpr int ROW_HEIGHT = 10;

// In pixels at any scale.
constexpr int LABEL_X = 10;
constexpr int TOP_MARGIN = 1;
constexpr int COLUMN_GAP = 30;

constexpr float PERCENT = 100.0f;
constexpr int BYTES_PER_KB = 1024;

/// As large as the display's scale, or as the header and all rows fit.
float FitScale(int height) {
    // The extra line is the header. With 24 rows and a height of 200 the fit is 200 / 250 = 0.8,
    // which wins over a display scale of 1.5.
    const auto lines = static_cast<int>(Logs().size()) + 1;
    const float displayScale = IApplication::instance_->GetScaleRatio(false) / PERCENT;
    return std::min(static_cast<float>(height) / static_cast<float>(lines * ROW_HEIGHT), displayScale);
}

int TimeColumnX(Graphics& g, int width) {
    int widest = 0;
    for (const Row& row : Logs()) {
        widest = std::max(widest, g.StringWidth(row.label));
    }
    // Keeps long labels from pushing the times off the right edge. At width 200 with times 50
    // wide, a widest label of 150 counts as 120, so the column starts at 150.
    return std::min(widest, width - g.StringWidth("000.00 ms") - COLUMN_GAP) + COLUMN_GAP;
}

int RowColor(const Row& row, bool paused) {
    // The root tests come before the pause test, so roots keep their colour while paused. In Flat
    // mode no row gets a root colour.
    if (row.indent.IsNullOrEmpty() && Mode() == Modes::Normal) return NORMAL_ROOT_COLOR;
    if (row.indent.IsNullOrEmpty() && Mode() == Modes::Unit) return UNIT_ROOT_COLOR;
    return paused ? PAUSED_COLOR : TEXT_COLOR;
}

void DrawHeader(Graphics& g, const Rect& area, bool paused) {
    const int y = area.Y + TOP_MARGIN;
    g.SetColor(HEADER_COLOR);
    g.DrawString(Concat(At(MODE_NAMES, static_cast<int>(Mode())), paused ? " [stop]" : ""), LABEL_X, y);

    const int64_t free = JRuntime::GetRuntime().FreeMemory() / BYTES_PER_KB;
    const int64_t total = JRuntime::GetRuntime().TotalMemory() / BYTES_PER_KB;
    g.SetColor(TEXT_COLOR);
    g.DrawString(Concat(free, "/", total, " kb"), area.Right(), y, Graphics::ANCHOR_RIGHT);
}

void DrawRows(Graphics& g, const Rect& area, int fontSize, int gap, bool paused) {
    const int timeX = TimeColumnX(g, area.Width);
    // At scale 2 the font is 18 and the gap 2: rows step by 20, and a stripe of 18 + 2 * 1 fills
    // that step exactly.
    const int overhang = gap / 2;
    int y = area.Y + TOP_MARGIN;
    bool striped = true;
    for (const Row& row : Logs()) {
        y += fontSize + gap;
        if (striped) {
            g.SetColor(STRIPE_COLOR);
            g.FillRect(area.X, y - overhang, area.Width, fontSize + 2 * overhang);
        }
        striped = !striped;

        g.SetColor(RowColor(row, paused));
        g.DrawString(row.label, LABEL_X, y);
        g.DrawString(row.timeWithUnit, timeX, y);
    }
}

}  // namespace

void Draw(Graphics& g, int x, int y, int width, int height) {
    // Read before the Suspension exists, so that the header shows the state the caller left.
    const bool paused = !Enabled();
    const Suspension unmeasured;

    g.SetColor(BACKDROP_COLOR);
    g.FillRect(x, y, width, height);

    const float scale = FitScale(height);
    const int fontSize = ToInt(FONT_SIZE * scale);
    g.PushFont(fontSize);
    const Finally restoreFont([&] { g.PopFont(); });

    const Rect area(x, y, width, height);
    DrawHeader(g, area, paused);
    DrawRows(g, area, fontSize, ToInt(scale), paused);
}

}  // namespace quorvel::Profiler
