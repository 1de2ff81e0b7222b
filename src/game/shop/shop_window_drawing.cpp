// The frame, tabs, goods rows, prices and information line of the four shop windows.
#include <algorithm>

#include "framework/text/language.h"
#include "framework/text/text_layout.h"
#include "game/cars/composition.h"
#include "game/cars/data_table.h"
#include "game/cars/parts_info.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/save_slots.h"
#include "game/core/store.h"
#include "game/core/util.h"
#include "game/screen/form_text.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/status_drawing.h"
#include "game/shop/goods_info.h"
#include "game/shop/goods_tables.h"
#include "game/shop/shop_trade.h"
#include "game/shop/shop_windows.h"
#include "game/staff/economy.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"

namespace game {
namespace {

using namespace car_windows;

constexpr int WINDOW_WIDTH = 218;
constexpr int WINDOW_HEIGHT = 217;
// Also the height of an item row's clip and the step by which a filtered window shrinks.
constexpr int ROW_PITCH = 20;
constexpr int TREASURE_TITLE_BAR = 1;
constexpr int TREASURE_TAB_BACK = 1;
constexpr float PRICE_ICON_SCALE = 0.84f;
constexpr float REFILL_ICON_SCALE = 0.75f;
constexpr float NEW_MARK_SCALE = 0.67f;
constexpr int PARTS_ICON_SCALE = 50;
// The colour of a money price that the player cannot pay.
constexpr int SHORT = app::Opaque(255, 0, 0);
constexpr int EXPLAIN_HEIGHT = 12;

// Bundles what the drawing of one row shares. It holds references to the canvas and the frame, so
// it must not outlive the `DrawRow` call that builds it.
struct Row {
    Graphics& g;
    const WindowRect& wnd;
    int y;
    int color;
};

bool IsTreasureShop(const SubForm& form) {
    return form.type_ == TYPE_TREASURE_SHOP;
}

// Only a filtered window, with `arg1_` other than 0, shrinks to its rows: 2 rows where 6 fit give
// 217 - 4 * 20 = 137. It goes by the first table, so turning to another tab does not change the
// height.
int GetWindowHeight(const SubForm& form) {
    const int rows = form.dataTable_[0]->List.Size();
    if (form.arg1_ == 0 || rows > form.scrollMax_) return WINDOW_HEIGHT;
    return WINDOW_HEIGHT - (form.scrollMax_ - rows) * ROW_PITCH;
}

/// The digits of the widest price in research data or medals of the shown table; the icons share that column.
int GetPriceFigures(const SubForm& form) {
    int figures = 1;
    // Goes through the whole table and not just the rows in view, so the icon column does not jump
    // while the player scrolls.
    for (const Ref<DataPack>& row : GetShownRows(form)) {
        int point = 0;
        int medal = 0;
        GetPrice(form, *row, point, medal);
        // Money prices are left out because they are drawn without an icon. With prices of 5 and
        // 120 medals the result is 3.
        if (point != 0) figures = std::max(figures, Util::GetNumFigures(point));
        if (medal != 0) figures = std::max(figures, Util::GetNumFigures(medal));
    }
    return figures;
}

// Only parts and kits carry a lock; for other rows both references are null and the result is
// false.
bool IsLocked(const DataPack& row) {
    const Ref<Parts> parts = row.Get<Parts>();
    const Ref<CarKit> kit = row.Get<CarKit>();
    return (parts && parts->lock_) || (kit && kit->lock_);
}

void DrawPrice(const SubForm& form, const Row& row, const DataPack& goods, int figures) {
    const auto& [g, wnd, y, color] = row;
    // A lock takes the place of the price, in whichever shop the row is shown.
    if (IsLocked(goods)) {
        app::DrawLock(g, wnd.boxRight - 10, y + 1, RIGHT);
        return;
    }
    int point = 0;
    int medal = 0;
    const int64_t money = GetPrice(form, goods, point, medal);
    if (point >= 1) {
        // Each figure takes 8 pixels. With `figures` at 3 the icon sits 24 + 24 = 48 pixels left
        // of the box edge, even on a row whose own price has one digit.
        DrawCom(g, RESCOM_RESEARCH_DATA, 0, wnd.boxRight - 24 - 8 * figures, y + 6, MIDDLE, PRICE_ICON_SCALE);
        DrawDigits(g, DigitsOfCost(point), point, wnd.boxRight - 10, y, RIGHT);
    } else if (medal > 0) {
        DrawCom(g, RESCOM_MEDAL, 0, wnd.boxRight - 20 - 8 * figures, y + 6, MIDDLE, PRICE_ICON_SCALE);
        DrawDigits(g, RESCOM_NUM_MEDAL, medal, wnd.boxRight - 10, y, RIGHT);
    } else if (money > 0) {
        // In the pawn shop the money goes to the player, so the price is never marked as too high
        // there.
        const bool short_ = !IsPawnShop(form) && !app::CheckMoney(money);
        DrawFitted(g, YEN(money), wnd.boxRight - 10, y + 1, 48, short_ ? SHORT : color, RIGHT);
    }
}

void DrawSellRow(const Row& row) {
    const auto& [g, wnd, y, color] = row;
    DrawGame(g, RESGAME_SELL, 0, wnd.boxLeft + 6, y - 1);
    DrawText(g, "持ち物の売却", wnd.boxLeft + 30, y, color);
    const Store& store = Store::GetInstance();
    DrawText(g, LT("<0>/<1>個", Concat(store.GetTotal(), "\t", store.GetMax())), wnd.boxRight - 10, y, color, RIGHT);
}

// Counts the pieces in the warehouse of the same model and the same grade; another grade of the
// model does not count. Kits and items are passed over.
int CountHeld(const Parts& parts) {
    const int model = parts.GetData()->id_;
    return static_cast<int>(std::ranges::count_if(Store::GetInstance().stock_.List(), [&](const Ref<DataPack>& pack) {
        const Ref<Parts> held = pack->type_ == DataPack::TYPE_PARTS ? pack->Get<Parts>() : nullptr;
        return held && held->GetData()->id_ == model && held->grade_ == parts.grade_;
    }));
}

/// The count with at least two figures, as in "05個".
String HeldCount(int count) {
    return LT("<0>個", count < 10 ? Concat("0", count) : Concat(count));
}

/// Returns whether the row is marked new.
bool DrawPartsRow(const SubForm& form, const Row& row, const DataPack& goods) {
    const auto& [g, wnd, y, color] = row;
    Ref<Parts> parts = goods.Get<Parts>();
    // A catalogue row holds no part yet, so one is made for this drawing, to give the icon and the
    // grade that `CountHeld` compares.
    if (!parts) parts = Make<Parts>(goods.Get<PartsData>(), nullptr);
    app::DrawIcon(g, wnd.boxLeft + 10, y - 2, parts, true, IsPawnShop(form), PARTS_ICON_SCALE);
    DrawText(g, goods.GetName(), wnd.boxLeft + 30, y + 1, color);
    if (!IsPawnShop(form)) {
        DrawText(g, HeldCount(CountHeld(*parts)), wnd.boxLeft + 140, y + 1, color, RIGHT);
        DrawText(g, "所持", wnd.boxLeft + 118, y + 1, LABEL, RIGHT);
    }
    // Leaves before `read_` is set, so looking through one's own parts in the pawn shop does not
    // count as having seen them on offer.
    if (IsPawnShop(form)) return false;
    if (parts->new_) parts->read_ = true;
    return parts->new_;
}

bool DrawKitRow(const SubForm& form, const Row& row, const DataPack& goods) {
    const auto& [g, wnd, y, color] = row;
    CarKit& kit = *goods.Get<CarKit>();
    app::DrawIcon(g, wnd.boxLeft + 10, y - 2, kit, IsPawnShop(form));
    DrawText(g, kit.GetName(true), wnd.boxLeft + 30, y + 1, color);
    if (IsPawnShop(form)) return false;
    // The new mark belongs to the body's record and not to the kit, so it is read and noted there.
    CarData& body = *kit.GetData();
    // Notes that the row has been seen but leaves `shopNew_` as it is, so drawing the row does not
    // take away its own mark.
    if (body.shopNew_) body.read_ = true;
    return body.shopNew_;
}

// These categories show their size by the number of cans, so `DrawItemAmount` writes no count for
// them.
bool IsRefill(const ItemData& item) {
    return item.category_ == ItemData::CATEGORY_FUEL || item.category_ == ItemData::CATEGORY_NITRO ||
           item.category_ == ItemData::CATEGORY_GRAIN;
}

/// One can for less than half a tank, two for less than a whole one, and a stack of three for a full tank.
void DrawRefillIcons(Graphics& g, float x, float y, ItemData& item) {
    const bool nitro = item.category_ == ItemData::CATEGORY_NITRO;
    const float apart = nitro ? 2.5f : 3.5f;
    const float lift = nitro ? 1.0f : 1.5f;
    // The limits belong to the larger step: 49 draws one can, 50 draws two, and 100 draws three.
    const int percent = item.GetRefillPercent();
    const auto drawAt = [&](float dx, float dy) {
        // The zoom already moves the origin to the can's place, which is why the icon itself is
        // drawn at 0, 0.
        const ScopedZoom small(g, x + dx, y + dy, REFILL_ICON_SCALE);
        app::DrawIcon(g, 0, 0, item, false, false);
    };
    if (percent < 50) {
        drawAt(0, 0);
    } else if (percent < 100) {
        drawAt(-apart, 0);
        drawAt(apart, 0);
    } else {
        // The two upper cans come first so that the lower one, drawn last, lies in front of them.
        drawAt(-apart, -lift);
        drawAt(apart, -lift);
        drawAt(0, lift);
    }
}

void DrawItemAmount(const Row& row, const DataPack& goods, ItemData& item) {
    const auto& [g, wnd, y, color] = row;
    if (item.category_ == ItemData::CATEGORY_MONEY) {
        DrawText(g, YEN(item.GetAmount()), wnd.boxLeft + 140, y + 1, color, RIGHT);
    } else if (item.category_ == ItemData::CATEGORY_POINT) {
        DrawDigits(g, RESCOM_NUM_POINT, item.GetAmount(), wnd.boxLeft + 140, y, RIGHT);
    } else if (!IsRefill(item)) {
        // The units left are written when the item has no sale start date or still has a sale
        // count. Even then an unlimited item shows none, nor does a row whose `num_` is -1.
        const bool counted = item.saleStartDate_ == -1 || item.saleNum_ > 0;
        if (counted && !item.Check(ItemData::FLAG_UNLIMITED_SALE) && goods.num_ >= 0) {
            DrawText(g, item.GetNumText(goods.num_), wnd.boxLeft + 140, y + 1, color, RIGHT);
        }
    }
}

bool DrawItemRow(const Row& row, const DataPack& goods) {
    const auto& [g, wnd, y, color] = row;
    ItemData& item = *goods.Get<ItemData>();
    // Keeps the icons inside the row's own band, from y - 6 to y + 14. The next row's band starts
    // exactly there, so the bands meet without overlapping. The width is the whole view, so only
    // the height cuts anything off.
    const ScopedClip line(g, 0, y - 6, GameView::GetInstance().GetGameWidth(), ROW_PITCH);
    if (IsRefill(item)) {
        DrawRefillIcons(g, wnd.boxLeft + 12, y, item);
    } else {
        app::DrawIcon(g, wnd.boxLeft + 10, y - 2, item, false, false);
    }
    DrawText(g, goods.GetName(), wnd.boxLeft + 30, y + 1, color);
    DrawItemAmount(row, goods, item);
    if (item.shopNew_) item.read_ = true;
    return item.shopNew_;
}

void DrawRow(SubForm& form, Graphics& g, const WindowRect& wnd, int index, int figures) {
    const DataPack& goods = *GetShownRows(form)[index];
    // `index` counts from the start of the table, not from the top of the view. With
    // `scrollValue_` at 3, row 5 is drawn 8 + 2 * 20 = 48 pixels below the top of the box.
    const int y = wnd.boxTop + 8 + (index - form.scrollValue_) * ROW_PITCH;
    const Rect area(wnd.boxLeft + 29, y - 1, wnd.boxRight - wnd.boxLeft - 38, 14);
    const int color = LightRow(g, area, index == form.select_);
    const bool isGoods = goods.type_ != DataPack::TYPE_INTEGER;
    // The row's index is packed into the touch value, from which `ExplainNitroGoods` takes it
    // back. The row that leads to the pawn shop gets no marker option.
    GameView::AddTouch(g, GameView::ID_SLIST, area.X, area.Y, area.Width, area.Height, GameView::VALUE_SELECT | index,
                       isGoods ? TouchOption::Create(TouchOption::FLAG_MARKER) : nullptr);
    const Row row{g, wnd, y, color};
    bool isNew = false;
    switch (goods.type_) {
        case DataPack::TYPE_INTEGER:
            DrawSellRow(row);
            // This row is no goods, so it skips the price, the evolution mark and the new mark.
            return;
        case DataPack::TYPE_PARTS:
        case DataPack::TYPE_PARTS_DATA:
            isNew = DrawPartsRow(form, row, goods);
            break;
        case DataPack::TYPE_CARKIT:
            isNew = DrawKitRow(form, row, goods);
            break;
        case DataPack::TYPE_ITEM_DATA:
            isNew = DrawItemRow(row, goods);
            break;
        default:
            return;
    }
    DrawPrice(form, row, goods, figures);
    if (goods.data_ && app::CheckWorkEvolution(*goods.data_)) {
        app::DrawWorkEvolutionMark(g, wnd.boxLeft - 8, y + 14, goods.data_, Graphics::ANCHOR_BOTTOM);
    }
    // Comes after the icon so that the mark lies on top of it.
    if (isNew) app::DrawNew(g, wnd.boxLeft + 4, y - 2, UNANCHORED, NEW_MARK_SCALE);
}

void DrawExplain(Graphics& g, const WindowRect& wnd, const String& text) {
    DrawParagraph(g, text, wnd.left + 5, wnd.boxBottom + 4, wnd.width - 10, EXPLAIN_HEIGHT, LABEL, CENTER);
}

void DrawSelectedInfo(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const Ref<DataPack> row = GetSelectedRow(form);
    // Nothing is selected, for example in an empty table, so the information line stays blank.
    if (!row) return;
    const int x = wnd.boxLeft + 5;
    const int y = wnd.boxBottom - 15;
    const int width = wnd.boxWidth - 10;
    if (row->type_ == DataPack::TYPE_ITEM_DATA) {
        ItemData& item = *row->Get<ItemData>();
        DrawItemInfo(g, x, y, width, item);
        DrawExplain(g, wnd, TextLayout::RemovePositionTag(item.GetExplain()));
    } else if (row->type_ == DataPack::TYPE_PARTS || row->type_ == DataPack::TYPE_PARTS_DATA) {
        const Ref<Parts> parts = row->Get<Parts>();
        // Exactly one of the part and the catalogue record is passed on; the other is null.
        DrawPartsInfo(g, x, y, width, parts, parts ? nullptr : row->Get<PartsData>(), false, 10);
        DrawExplain(g, wnd, parts ? parts->GetExplain() : row->Get<PartsData>()->explain_);
    } else if (row->type_ == DataPack::TYPE_CARKIT) {
        DrawCarKitInfo(g, x, y, width, *row->Get<CarKit>(), 5);
        DrawText(g, "キットを使って新車を作れます", 120, wnd.boxBottom + 4, LABEL, CENTER);
    }
}

WindowRect DrawFrame(SubForm& form, Graphics& g) {
    // The title bar style is shared by the whole application, so it is set just for this window
    // and put back to 0 after `DrawWindow`. Left set, it would carry over to windows drawn later.
    if (IsTreasureShop(form)) App().windowTitle_ = TREASURE_TITLE_BAR;
    const WindowRect wnd =
        form.DrawWindow(g, WINDOW_WIDTH, GetWindowHeight(form), GetShopTitle(form.type_), 8, 32, 21, WNDFLAG_BOX);
    App().windowTitle_ = 0;
    return wnd;
}

}  // namespace

// Draws all four shop windows. The frame comes first because the tabs, the rows and the
// information line take their places from its rectangle.
void TYPE_CAR_SHOP_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = DrawFrame(form, g);
    DrawDataTableSwipe(form, g, wnd, IsTreasureShop(form) ? TREASURE_TAB_BACK : 0, wnd.left, true);
    const int rows = GetShownRows(form).Size();
    DrawScroll(form, g, wnd, rows, form.scrollMax_, 0, GameView::VALUE_SELECT);

    const ScopedFont small(g, 10);
    // Worked out once for all rows, before the first is drawn, so that they share one icon column.
    const int figures = GetPriceFigures(form);
    // Stops at the end of the table when fewer rows than a full page remain: from row 4 of 8 with
    // 6 on show, the end is 8 and not 10.
    const int end = std::min(form.scrollValue_ + form.scrollMax_, rows);
    for (int index = form.scrollValue_; index < end; index++) {
        DrawRow(form, g, wnd, index, figures);
    }
    if (!IsTreasureShop(form)) {
        DrawLine(g, wnd.boxLeft + 2, wnd.boxBottom - 19, wnd.boxRight - 3, wnd.boxBottom - 19, app::COLOR_RULED_LINE);
    }
    DrawSelectedInfo(form, g, wnd);
    // Shown while the window's thread is busy, as after a shop code has been entered.
    if (IsTreasureShop(form) && form.thState_ != SubForm::THSTATE_NONE) app::DrawConnecting(g, 120, 120);
}

}  // namespace game
