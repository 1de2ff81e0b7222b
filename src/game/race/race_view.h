// What the parts of the race screen's drawing share.
#pragma once

#include <vector>

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class ResourceManager;
}  // namespace quorvel

namespace game {

class RaceForm;

/// The size of the whole game view, in its own pixels.
int GetViewWidth();
int GetViewHeight();

/// Fills the whole game view with black of this opacity.
void DarkenView(Graphics& g, int alpha);

/// Stretches the off-screen picture of the circuit over the map's rectangle, but for `cut` pixels at the bottom.
void DrawCircuitPicture(Graphics& g, const RaceForm& form, int cut);

/// The side view that takes the place of the map and the HUD during fast-forward.
void DrawSkipView(Graphics& g, RaceForm& form);

/// The edges of the fast-forward strip, and the height of its guard rail, in a game view of this size.
struct SkipStrip {
    int left, top, right, bottom, guardRailY;
};
SkipStrip GetSkipStrip(int viewWidth, int viewHeight);

/// How many segments of the speed meter a speed lights; the slower ones stand for less.
int GetSpeedSegments(int kph);

/// True when the editor's debugging marks are drawn over the race: both `SHOW_DEBUG` and `TESSEL_EDITOR` are on.
bool ShowsDeveloperOverlay();
/// The left edge of the orange mark over the developer setting `select` in the editor's race overlay.
int GetSelectMarkX(int select);

/// The level mark of a result window's experience row, its right edge at `right`.
void DrawLevelMark(Graphics& g, ResourceManager& common, float right, float y);

/// The left edge of a course chart `chartWidth` pixels wide, drawn at half size 5 pixels from the right of the view.
int GetChartLeft(int viewWidth, int chartWidth);

/// Where a car at (`x`, `y`) on the map is marked on the chart of this `MAPINFO_` row whose top left corner is at
/// (`left`, `top`); `mapLeft` is the map's leftmost screen x.
struct ChartPoint {
    float x, y;
};
ChartPoint GetChartMarkAt(const Array<int>& chart, int left, int top, int mapLeft, float x, float y);

/// The widths, in tile pixels, of the pieces of a name plate `width` pixels wide, drawn at half size: whole tiles
/// while the rest is wider than one, then ever narrower ends, each half of what is left. None for a tile of no width,
/// which would never end the row.
std::vector<float> GetPlatePieces(int width, int tileWidth);

/// The durability left, in percent, after the race's `damage` (thousandths of a point); never below 0.
int GetDurabilityPercent(int durability, int max, float damage);

/// The buttons of the control panel; also the values of their touch areas.
enum PanelButton { PANEL_NITRO, PANEL_BRAKE, PANEL_KERS, PANEL_AURA, PANEL_BUTTONS };

}  // namespace game
