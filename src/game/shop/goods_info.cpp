/*
 * Draws the one line of facts below a goods list. An item gets a single kind of line: the partners
 * of a compose material come first, then the refill gauge of an item that belongs to a tank, then
 * the end of a sale period, and an item with none of these gets nothing. Kits and cars share one
 * drawing of four figures, a kit through the car it holds. Fonts and scales are set by scoped
 * objects, so they hold only until the helper that set them returns.
 */
#include "game/shop/goods_info.h"

#include <algorithm>

#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "framework/text/language.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/records/car_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/util.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/measurement.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/time_text.h"
#include "game/staff/economy.h"

namespace game {
namespace {

using namespace car_windows;

constexpr float PARTNER_ICON_SCALE = 0.875f;
constexpr int PARTNER_NAME_WIDTH = 30;
constexpr int COMPATIBLE = 1;
constexpr int CAR_PARTNER = -1;
/// Two numbers with separators and the slash between them fit in this width.
constexpr int TANK_TEXT_WIDTH = 100;

// The order here is the order of the columns. DrawSpecks divides its width by a literal 4, so a
// change in the number of entries has to be made there too.
constexpr std::array INFO_SPECKS{CarData::SPECK_DURABILITY, CarData::SPECK_SPEED, CarData::SPECK_ACCEL,
                                 CarData::SPECK_CURVE};

void DrawPartners(Graphics& g, int x, int y, const ItemData& item) {
    const ScopedFont small(g, 10);
    DrawText(g, "好相性", x + 5, y, LABEL);
    int position = x + 40;
    for (const Array<int>& partner : item.composeCompatible_) {
        // A partner with another value is skipped and takes up no room on the line.
        if (partner[1] != COMPATIBLE) continue;
        // The car's -1 is no parts type, so it has to be told apart before partner[0] is used as
        // an index into partsTypeData_.
        const bool isCar = partner[0] == CAR_PARTNER;
        const int step = isCar ? 18 : 16;
        const int icon = isCar ? ICON_CAR : App().partsTypeData_[partner[0]]->icon_;
        const String name = isCar ? LT("車") : LT(App().partsTypeData_[partner[0]]->name_);
        DrawCom(g, RESCOM_ICON, icon, position, y - 2.5f, UNANCHORED, PARTNER_ICON_SCALE);
        DrawFitted(g, name, position + step, y, PARTNER_NAME_WIDTH, INK);
        position += step + g.StringWidth(name) + 5;
    }
}

void DrawRefill(Graphics& g, int x, int y, int width, ItemData& item, const RefillTank& tank) {
    // The refill is already cut to the room left, so the gauge does not run past its end: with max
    // 200, held 150 and a refill of 50 percent, min(100, 50) = 50 is added and 200 is drawn.
    const int refill = item.GetRefill(tank.max, tank.held);
    app::DrawSebGauge(g, 135, y - 2, width + x - 140, RESCOM_FUEL_BAR, tank.held + refill, tank.max, 0, tank.gaugeHead);
    // With a max of -1 the gauge is still drawn, but no figures follow.
    if (tank.max == -1) return;

    const int figures = Util::GetNumFigures(tank.max);
    const int digitWidth = App().resCom_->seb[RESCOM_NUM_FUEL]->GetBoundingRect(0)[2];
    // Allows both numbers the figures of max and a separator per three digits, plus one slash, all
    // as wide as a digit. A max of 12000 has 5 figures and 1 separator: 2 * (5 + 1) + 1 = 13
    // widths. At 10 pixels each that is 130, so the scale becomes 100 / 130.
    const int textWidth = digitWidth * (2 * (figures + (figures - 1) / 3) + 1);
    const float scale = textWidth > 0 ? std::min(static_cast<float>(TANK_TEXT_WIDTH) / textWidth, 1.0f) : 1.0f;
    int64_t after = tank.held + refill;
    int64_t max = tank.max;
    // Only the printed figures are converted to the player's units; the gauge above keeps the raw
    // amounts. Without a unit item they are printed as they are.
    if (const Ref<ItemData> unit = App().itemData_[tank.unitItem]) {
        after = app::ChangeMeasurementSystem(after, unit->unit_);
        max = app::ChangeMeasurementSystem(max, unit->unit_);
    }
    const ScopedScale smaller(g, scale);
    app::DrawNumFuelMax(g, static_cast<int>(after), static_cast<int>(max), 125, y + 1, item, RIGHT);
}

void DrawSaleEnd(Graphics& g, int x, int y, const ItemData& item) {
    const Array<int> day = app::GetCalendar(item.saleLastDate_);
    // The tabs part the date into the arguments <0>, <1> and <2> of the text below.
    const String date = Concat(day[app::CAL_YEAR], "\t", day[app::CAL_MONTH], "\t", day[app::CAL_DAY]);
    const ScopedFont small(g, 10);
    DrawText(g, LT("販売期間:") + LT("<0>年<1>月<2>日まで", date), x + 5, y, INK);
}

void DrawSpecks(Graphics& g, int x, int y, int width, const Car& car, int padding) {
    const ScopedFont small(g, 10);
    for (int index = 0; index < std::ssize(INFO_SPECKS); index++) {
        const int speck = INFO_SPECKS[index];
        const app::Slot column = app::GetEvenlyDivisionArea(x, x + width, padding, index, 4, true);
        DrawText(g, At(CarData::SPECKNAMES2, speck), column.left, y, LABEL);
        DrawText(g, Concat(car.GetSpeck(speck, true, true)), column.right, y, INK, RIGHT);
    }
}

}  // namespace

void DrawItemInfo(Graphics& g, int x, int y, int width, ItemData& item) {
    if (item.Check(ItemData::FLAG_COMPOSE)) {
        DrawPartners(g, x, y, item);
    } else if (const std::optional<RefillTank> tank = GetRefillTank(item)) {
        DrawRefill(g, x, y, width, item, *tank);
    } else if (item.saleStartDate_ != -1) {
        DrawSaleEnd(g, x, y, item);
    }
}

void DrawCarKitInfo(Graphics& g, int x, int y, int width, CarKit& kit, int padding) {
    DrawSpecks(g, x, y, width, *kit.GetCar(), padding);
}

void DrawCarInfo(Graphics& g, int x, int y, int width, Car& car, int padding) {
    DrawSpecks(g, x, y, width, car, padding);
}

}  // namespace game
