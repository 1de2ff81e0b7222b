// Bars, and the tanks of the base's resources.
#include "game/screen/gauge_drawing.h"

#include <algorithm>

#include "framework/app/touch_option.h"
#include "framework/base/graph.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/rank_points.h"
#include "game/core/records/car_data.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/util.h"
#include "game/screen/colors.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/game_view.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/screen/time_text.h"

namespace game::app {
namespace {

// The frames of a bar. Those of the durability bar and the plain one have the middle and the right cap swapped.
constexpr int BAR_LEFT = 0;
// The rank bar and the box of a resource follow this order; drawing one of them with the swapped
// numbers would stretch its right cap over the inside.
constexpr int BAR_MIDDLE = 1;
constexpr int BAR_RIGHT = 2;
constexpr int BAR_FILL = 3;
constexpr int SWAPPED_RIGHT = 1;
constexpr int SWAPPED_MIDDLE = 2;
// The rank bar's own frames beyond the common fill: the points about to be gained, and the whole
// bar once they reach the next rank.
constexpr int RANK_PREVIEW = 4;
constexpr int RANK_FULL = 5;
// DrawBuildTime crops this frame to the progress; the frame its caller names is drawn whole
// beneath it.
constexpr int TIMEBAR_FILL = 5;
constexpr int TANK_FILL = 0;
constexpr int TANK_GLASS = 1;

/// The width of the caps of the thin bars.
constexpr int CAP = 2;

// Shows only in a meter higher than 8, inside the black edge.
constexpr int COLOR_METER_BACK = Opaque(64, 64, 64);
constexpr int COLOR_METER_OFF = Opaque(32, 32, 32);
constexpr int COLOR_METER_ON = Opaque(64, 255, 128);

/// How a resource shows. Its index is the touch value of its plus button.
struct Resource {
    int chip;
    int item;
    int icon;
    // The level and the glass are two frames of this one resource and are drawn at the same
    // position.
    int tank;
    // Added to the y of the gauge: the silo's -13 puts it 12 pixels higher than the other two.
    int tankY;
};

// The order matters beyond the touch value: DrawFuelNitroBox also adds the index to BAR_FILL, so a
// row that moves takes the fill of another resource unless the frames of RESCOM_FUEL_BOX move with
// it.
constexpr std::array<Resource, 3> RESOURCES = {{
    {CHIP_FUEL_TANK, ItemData::ID_FUEL, RESGAME_FUEL, RESGAME_FUEL_GAUGE, -1},
    {CHIP_NITRO_TANK, ItemData::ID_NITRO, RESGAME_NITRO, RESGAME_NITRO_GAUGE, -1},
    {CHIP_GRAIN_TANK, ItemData::ID_GRAIN, RESGAME_GRAIN, RESGAME_SILO_GAUGE, -13},
}};

/// -1 for a model that is no tank.
int FindResource(int chip) {
    const auto found = std::ranges::find(RESOURCES, chip, &Resource::chip);
    return found == RESOURCES.end() ? -1 : static_cast<int>(found - RESOURCES.begin());
}

/// Nothing is 0 pixels, and any amount at least 1.
int GetFill(int length, int value, int max, int edging = 0) {
    return value < 1 ? 0 : Graph::Easing(1, length, max, value, edging);
}

/// The same for a stock, whose first unit is exactly 1 pixel.
int GetStockFill(int length, int value, int max) {
    // Amount and maximum both drop by one, so that a stock of 1 stands at the start of the range
    // and a full one at its end. With a length of 40 and a maximum of 100, 1 gives 1 pixel and 100
    // gives all 40.
    return value < 1 ? 0 : Graph::Easing(1, length, max - 1, value - 1, 0);
}

// The four listed specks have fills of their own after the first; any other speck shares BAR_FILL.
int GetSpeckFillFrame(int speckId) {
    switch (speckId) {
        case CarData::SPECK_ACCEL:
            return BAR_FILL + 1;
        case CarData::SPECK_BOOST:
            return BAR_FILL + 2;
        case CarData::SPECK_DOWNFORCE:
            return BAR_FILL + 3;
        case CarData::SPECK_CURVE:
            return BAR_FILL + 4;
        default:
            return BAR_FILL;
    }
}

/// The room for an amount, a slash and the maximum, with separators and at half size.
int GetAmountWidth(int max) {
    const int figures = Util::GetNumFigures(max);
    // Both numbers are given the figures of the maximum, so the room does not change as the stock
    // does. A maximum of 1000 has 4 figures and 1 separator, which makes 2 * 5 + 1 = 11 glyphs.
    const int glyphs = 2 * (figures + (figures - 1) / 3) + 1;
    // Halving comes after the multiplication, so an odd glyph width loses at most one half pixel
    // in all and not one per glyph.
    return GetSprite(*App().resCom_->seb[RESCOM_NUM_FUEL], 0).W() * glyphs / 2 + 3;
}

void AddPlusTouch(Graphics& g, const Rect& area, int value) {
    // The boxes share one touch ID and differ by value, so both the registration and the check
    // below have to carry the value; otherwise a press on one box would darken the others too.
    GameView::AddTouch(g, GameView::ID_RESOUCE_PLUS, area.X, area.Y, area.Width, area.Height, value,
                       TouchOption::Create(TouchOption::FLAG_SAME_ID));
    if (GameView::GetInstance().CheckTouch(GameView::ID_RESOUCE_PLUS, value)) {
        g.FillRect(area.X, area.Y, area.Width, area.Height, COLOR_PRESSED);
    }
}

}  // namespace

void DrawDuraGauge(Graphics& g, float x, float y, int width, int value, int max) {
    const ScopedFrame local(g, x, y);
    ResourceManager& com = *App().resCom_;
    // The caps take no part in the scale: a width of 54 leaves 50 pixels for a full bar.
    const int inner = width - 2 * CAP;
    com.DrawSeb(g, x, y, RESCOM_DURABLE_GAUGE, BAR_LEFT);
    com.DrawSeb(g, x + width - CAP, y, RESCOM_DURABLE_GAUGE, SWAPPED_RIGHT);
    DrawSebRepeat(g, com, x + CAP, y, RESCOM_DURABLE_GAUGE, SWAPPED_MIDDLE, inner);
    DrawSebRepeat(g, com, x + CAP, y + 2, RESCOM_DURABLE_GAUGE, BAR_FILL, GetFill(inner, value, max));
}

void DrawCarGauge(Graphics& g, int x, int y, int w, int speckId, int value, int /*add*/) {
    ResourceManager& com = *App().resCom_;
    DrawSebStrip(g, com, x, y, RESCOM_CAR_GAUGE, w, CAP, CAP);

    // The large scale favours low values, so that a first car's bars are more than stubs.
    const bool smallScale = speckId == CarData::SPECK_DOWNFORCE || speckId == CarData::SPECK_BOOST;
    const int inner = w - 2 * CAP;
    // Downforce and boost are measured against 200 and the other specks against 999, so the
    // lengths of two bars compare only within the same scale.
    const int fill = smallScale ? GetFill(inner, value, 200) : GetFill(inner, value, 999, 80);
    DrawSebRepeat(g, com, x + CAP, y + 2, RESCOM_CAR_GAUGE, GetSpeckFillFrame(speckId), fill);
}

void DrawGauge(Graphics& g, int x, int y, int w, int64_t value, int64_t max, int color) {
    if (max < 1) value = max = 1;
    const int inner = w - 2 * CAP;
    // Clamping comes first, so a value outside the range gives an empty or a full bar. The
    // division rounds down: with 100 pixels inside, 250 of 1000 gives 25, but 5 of 1000 gives 0,
    // where GetFill would still show a pixel.
    const auto fill = static_cast<int>(std::clamp<int64_t>(value, 0, max) * inner / max);

    ResourceManager& com = *App().resCom_;
    Seb& bar = *com.seb[RESCOM_GAUGE];
    com.DrawSeb(g, x, y + 1, RESCOM_GAUGE, BAR_LEFT);
    com.DrawSeb(g, x + w - CAP, y + 1, RESCOM_GAUGE, SWAPPED_RIGHT);
    DrawSeb(g, x + CAP, y + 1, bar, com.img, SWAPPED_MIDDLE, 1000, 1000, inner);
    if (fill > 0) DrawSeb(g, x + CAP, y + 2, bar, com.img, BAR_FILL + color, 1000, 1000, fill);
}

void DrawRankGauge(Graphics& g, float x, float y, int width, int value, int max, int add) {
    ResourceManager& com = *App().resCom_;
    Seb& bar = *com.seb[RESCOM_RANK_GAUGE];
    DrawSeb3Piece(g, com, x, y, RESCOM_RANK_GAUGE, BAR_LEFT, width, Graphics::ANCHOR_TOP_LEFT);

    const int leftCap = GetSprite(bar, BAR_LEFT).W();
    const int inner = width - leftCap - GetSprite(bar, BAR_RIGHT).W();
    // Centres the fill in the height of the middle piece, whatever the sizes of the sprites.
    const int inset = (GetSprite(bar, BAR_MIDDLE).H() - GetSprite(bar, BAR_FILL).H()) / 2;
    const auto fill = [&](int frame, int length) {
        DrawSebRepeat(g, com, x + leftCap, y + inset, RESCOM_RANK_GAUGE, frame, length);
    };

    // Without a maximum the bar counts as full; this also keeps a zero from reaching the scaling
    // below.
    if (max < 1) value = max = 100;
    const int next = GetNextRankPoint(-1);
    // Reaching the next rank replaces both fills with one full bar. At -1 there is no such
    // threshold, and the bar is drawn by its maximum.
    if (next != -1 && value + add >= next) return fill(RANK_FULL, inner);
    // The preview has to go first: the present points then cover its left part, and only the gain
    // sticks out.
    if (add > 0) fill(RANK_PREVIEW, Graph::Easing(1, inner, max, value + add, 0));
    fill(BAR_FILL, GetFill(inner, value, max));
}

void DrawMeter(Graphics& g, int x, int y, int value, int max, int scaleNum, bool reverse, int anchor, int height) {
    // Each column is 1 pixel with a gap of 1 after it, and the edges take the rest: 10 columns
    // need 23 pixels.
    const int width = 2 * scaleNum + 3;
    // The anchor moves the meter sideways only; y is its top edge whatever the anchor says.
    const auto [left, ignored] = Graphics::GetAnchorPosition(x, y, width, height, anchor);
    const bool framed = height > 8;
    g.FillRect(left, y, width, height - 4, Graphics::BLACK);
    if (framed) g.FillRect(left + 1, y + 1, width - 2, height - 6, COLOR_METER_BACK);

    const int top = y + (framed ? 2 : 1);
    const int columnHeight = height - (framed ? 8 : 6);
    for (int i = 0; i < scaleNum; i++) {
        // A maximum below the number of columns would give each column nothing to hold and divide by it; each holds
        // at least one.
        const int perColumn = std::max(max / scaleNum, 1);
        const int column = left + 2 + 2 * (reverse ? scaleNum - 1 - i : i);
        // Columns fill one after another. With 10 per column, a height of 4 and a value of 25, the
        // first two reach the limit of 4, the third gets 5 * 4 / 10 = 2, and the fourth comes out
        // negative and stays dark.
        const int lit = std::min(columnHeight, (value - i * perColumn) * columnHeight / perColumn);
        g.FillRect(column, y + 4, 1, columnHeight, COLOR_METER_OFF);
        if (lit > 0) g.FillRect(column, top + columnHeight - lit, 1, lit, COLOR_METER_ON);
    }
}

void DrawBuildTime(Graphics& g, int x, int y, int64_t time, int64_t max, int frame, int width) {
    if (max == 0) return;
    ResourceManager& art = *App().resGame_;
    art.DrawSeb(g, x, y, RESGAME_TIMEBAR, frame);
    const Sprite fill = GetSprite(*art.seb[RESGAME_TIMEBAR], TIMEBAR_FILL);
    const auto done = static_cast<int>(Graph::Easing(int64_t{0}, int64_t{fill.W()}, max, time, 0));
    // The source is cut to the same width as the target, so the fill is uncovered from the left
    // and not squeezed.
    g.DrawImage(art.GetImage(fill.TexId()), x + fill.X(), y + fill.Y(), fill.U(), fill.V(), done, fill.H());
    if (width <= 0) return;

    // Time beyond the maximum reads as nothing left, never as a negative time.
    const String remaining = GetTimeTextUnit(std::max<int64_t>(max - time, 0), true, 2, true, u' ');
    const ScopedFont font(g, 6);
    g.SetColor(Graphics::BLACK);
    // The black copy lies half a pixel lower and must come first, to be a shadow under the white
    // one. Here x is the middle of the text.
    g.DrawText(remaining, x - width / 2, y - 2.5f, width, Graphics::ANCHOR_CENTER);
    g.SetColor(Graphics::WHITE);
    g.DrawText(remaining, x - width / 2, y - 3, width, Graphics::ANCHOR_CENTER);
}

void DrawTankGauge(Graphics& g, int x, int y, const Ref<Building>& b) {
    if (b) DrawTankGauge(g, x, y, b->stock_, b->GetValue(true, -1), b->model_->id_);
}

void DrawTankGauge(Graphics& g, int x, int y, int value, int max, int modelId) {
    const int index = FindResource(modelId);
    // Callers may pass any building's model; one without a tank draws nothing.
    if (index < 0) return;
    const Resource& resource = RESOURCES[index];
    x += 27;
    y += resource.tankY;

    ResourceManager& art = *App().resGame_;
    const Sprite fill = GetSprite(*art.seb[resource.tank], TANK_FILL);
    // The level goes under the glass, which is drawn partly transparent so that it shows through.
    if (value > 0) DrawFromBottom(g, art, x, y, fill, GetStockFill(fill.H(), value, max));
    const ScopedAlpha glass(g, 200);
    art.DrawSeb(g, x, y, resource.tank, TANK_GLASS);
}

void DrawFuelNitroBox(Graphics& g, int x, int y, int width, int value, int max, int chip, bool plus, int anchor) {
    // There is no way out for other models here, unlike in DrawTankGauge: the chip has to be one
    // of RESOURCES.
    const int index = FindResource(chip);
    const Resource& resource = At(RESOURCES, index);
    ResourceManager& com = *App().resCom_;
    Seb& box = *com.seb[RESCOM_FUEL_BOX];
    const Sprite leftCap = GetSprite(box, BAR_LEFT);
    const int caps = leftCap.W() + GetSprite(box, BAR_RIGHT).W();
    // The requested width is a minimum. It has to be settled before the anchor is applied, or a
    // box that grew would no longer sit on its anchor.
    width = std::max(width, caps + GetAmountWidth(max));
    const auto [left, top] = Graphics::GetAnchorPosition(x, y, width, box.GetBRect().Height, anchor);
    const int inner = width - caps;
    const int innerLeft = left + leftCap.W();
    const int innerRight = innerLeft + inner;

    com.DrawSeb(g, left, top, RESCOM_FUEL_BOX, BAR_LEFT);
    {
        const ScopedScale small(g, 0.67f);
        App().resGame_->DrawSebAnchor(g, left + 7.5f, top + 6.5f, resource.icon, 0, ANCHOR_CENTER_MIDDLE);
    }
    DrawSebRepeat(g, com, innerLeft, top, RESCOM_FUEL_BOX, BAR_MIDDLE, inner);
    DrawSebRepeat(g, com, innerLeft, y + 2, RESCOM_FUEL_BOX, BAR_FILL + index, GetStockFill(inner, value, max));
    {
        const ScopedScale half(g, 0.5f);
        // Half size is what GetAmountWidth reckons with; a change of this scale needs the same
        // change there.
        DrawNumFuelMax(g, value, max, innerRight - 2, top + 11, *App().itemData_[resource.item], ANCHOR_RIGHT_BOTTOM);
    }
    com.DrawSeb(g, innerRight, top, RESCOM_FUEL_BOX, BAR_RIGHT);

    if (!plus) return;
    com.DrawSebAnchor(g, innerRight + 6, top + 7, RESCOM_PLUS_BTN, 0, ANCHOR_CENTER_MIDDLE);
    // The whole box reacts, not just the plus sign, and the index tells which resource was meant.
    AddPlusTouch(g, {left, top, width, leftCap.H()}, index);
}

}  // namespace game::app
