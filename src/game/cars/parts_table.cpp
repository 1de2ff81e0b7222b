/*
 * Turns a flat list of parts, each paired with its car or null, into pages of rows, then draws and
 * steers one page at a time. The pages are built once by GetPartsTable, and the form's page_,
 * select_ and scrollValue_ say where the player stands in them. Control changes those three on key
 * presses, and drawing only reads them. Rows mix car headings with parts, so whatever needs a part
 * goes through GetPartsAt, where null means that the row is not one.
 */
#include "game/cars/parts_table.h"

#include <algorithm>

#include "game/cars/parts_info.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/parts.h"
#include "game/core/records/parts_type_data.h"
#include "game/screen/gauge_drawing.h"
#include "game/subwindow/window_drawing.h"

namespace game {
namespace {

using namespace car_windows;

// Shared by the scroll bar, the draw loop and ScrollUpdate, which have to agree on it. At 20
// pixels a row, the list takes 100.
constexpr int ROWS_SHOWN = 5;

// `entries` is a copy, so filtering one page leaves the caller's list whole for the next.
PartsPage MakePage(std::vector<FittedParts> entries, int type) {
    std::erase_if(entries, [&](const FittedParts& entry) {
        return type != PartsPage::ALL_TYPES && entry.parts->GetData()->type_ != type;
    });
    // The null carrier comes first, so parts on no car open the page without a heading. Cars
    // follow in the order they first appear: (A, null), (B, car1), (C, null), (D, car1) gives A,
    // C, car1, B, D.
    const Vector<Ref<Car>> carriers{nullptr};
    for (const FittedParts& entry : entries) {
        if (!carriers.Contains(entry.car)) carriers.Add(entry.car);
    }
    PartsPage page{type, {}};
    for (const Ref<Car>& car : carriers) {
        if (car) page.rows.push_back(Make<DataPack>(car));
        for (const FittedParts& entry : entries) {
            if (entry.car == car) page.rows.push_back(Make<DataPack>(entry.parts));
        }
    }
    return page;
}

int CountRows(const PartsPage& page) {
    return static_cast<int>(page.rows.size());
}

/// Null for a heading, and past the last row.
Ref<Parts> GetPartsAt(const PartsPage& page, int row) {
    // Only the upper end is checked, so `row` must not be negative.
    return row < CountRows(page) ? At(page.rows, row)->Get<Parts>() : nullptr;
}

void DrawTitles(Graphics& g, const WindowRect& wnd, int type) {
    const int y = GetBoxHeaderY(wnd.boxTop);
    if (type == PartsPage::ALL_TYPES) {
        DrawText(g, "全て", wnd.boxLeft, y, LABEL);
    } else {
        const PartsTypeData& partsType = *App().partsTypeData_[type];
        DrawCom(g, RESCOM_ICON, partsType.icon_, wnd.boxLeft, y - 2);
        DrawText(g, partsType.name_, wnd.boxLeft + 20, y, LABEL);
    }
    DrawText(g, "重さ", wnd.boxRight - 7, y, LABEL, RIGHT);
}

void DrawCarRow(Graphics& g, const WindowRect& wnd, const Car& car, int y) {
    constexpr int BAR_COLOR = app::Opaque(255, 200, 100);
    g.FillRect(wnd.boxLeft + 5, y - 9, wnd.boxRight - wnd.boxLeft - 10, 16, BAR_COLOR);
    DrawText(g, LT("<0> のﾊﾟｰﾂ", car.name_), wnd.boxLeft + 30, y - 7, LABEL);
    DrawLine(g, wnd.boxLeft + 5, y + 7, wnd.boxRight - 6, y + 7, app::COLOR_RULED_LINE);
}

void DrawPartsRow(Graphics& g, const WindowRect& wnd, const DataPack& pack, int row, bool selected, int y) {
    const Ref<Parts> parts = pack.Get<Parts>();
    const Rect area(wnd.boxLeft + 29, y - 7, wnd.boxRight - wnd.boxLeft - 38, 14);
    const int lit = LightRow(g, area, selected);
    const int color = parts->HasLevel() ? lit : GREY;
    // The value carries the row's index in the page, not its place on the screen, so a touch still
    // names the right row after scrolling.
    AddTouchRect(g, GameView::ID_SLIST, area, GameView::VALUE_SELECT | row);
    DrawPartsIcon(g, parts, wnd.boxLeft + 10, y - 8);
    DrawText(g, pack.GetName(), wnd.boxLeft + 30, y - 6, color);
    DrawText(g, app::GetWeight(parts->GetWeight(), 2), wnd.boxRight - 10, y - 6, color, RIGHT);
    if (selected) DrawListCursor(g, wnd.boxLeft, y);
}

void StepToNextParts(SubForm& form, const PartsPage& page, int step) {
    const int rows = CountRows(page);
    for (int tried = 0; tried < rows; tried++) {
        // Adding `rows` keeps the remainder from going negative: with 5 rows, a step of -1 from
        // row 0 gives (0 - 1 + 5) % 5 = 4.
        form.select_ = (form.select_ + step + rows) % rows;
        if (GetPartsAt(page, form.select_)) break;
    }
    ScrollUpdatePartstable(form, page);
}

}  // namespace

PartsTable GetPartsTable(const std::vector<FittedParts>& partsList, [[maybe_unused]] bool remove) {
    PartsTable table{MakePage(partsList, PartsPage::ALL_TYPES)};
    for (int type = 0; type < App().partsTypeData_.Length(); type++) {
        // Types without parts get no page, so a page's index is not its type id; read `type` for
        // that.
        if (PartsPage page = MakePage(partsList, type); !page.rows.empty()) table.push_back(std::move(page));
    }
    // Two pages mean one type in use, whose page would repeat the page of all.
    if (table.size() == 2) table.pop_back();
    return table;
}

void DrawPartsTable(SubForm& form, Graphics& g, const WindowRect& wnd, const PartsPage& page, int pageId) {
    DrawPartsTable(form, g, wnd, page, pageId, nullptr);
}

Ref<Parts> DrawPartsTable(SubForm& form, Graphics& g, const WindowRect& wnd, const PartsPage& page,
                          [[maybe_unused]] int pageId, [[maybe_unused]] const Ref<Car>& equipCar) {
    WindowRect besideBar = wnd;
    besideBar.boxRight += 2;
    DrawScroll(form, g, besideBar, CountRows(page), ROWS_SHOWN, 0, GameView::VALUE_SELECT);
    DrawTitles(g, wnd, page.type);
    for (int row = form.scrollValue_; row < std::min(form.scrollValue_ + ROWS_SHOWN, CountRows(page)); row++) {
        // Rows are placed relative to the first one shown: with scrollValue_ at 5, row 7 lies 40
        // pixels below the top row.
        const int y = wnd.boxTop + 13 + 20 * (row - form.scrollValue_);
        const DataPack& pack = *At(page.rows, row);
        if (const Ref<Car> car = pack.Get<Car>()) {
            DrawCarRow(g, wnd, *car, y);
        } else {
            DrawPartsRow(g, wnd, pack, row, row == form.select_, y);
        }
    }
    DrawLine(g, wnd.boxLeft + 2, wnd.boxBottom - 41, wnd.boxRight - 3, wnd.boxBottom - 41, app::COLOR_RULED_LINE);
    const Ref<Parts> selected = GetPartsAt(page, form.select_);
    DrawPartsInfo(g, wnd.boxLeft + 5, wnd.boxBottom - 35, wnd.boxWidth - 10, selected, nullptr, true, 10);
    return selected;
}

Ref<Parts> ControlPartsTable(SubForm& form, const PartsTable& table) {
    if (const int page = StepLeftRight(form.page_, static_cast<int>(table.size())); page != form.page_) {
        form.page_ = page;
        form.scrollValue_ = 0;
        form.select_ = 0;
    }
    // Fetched after the page turn, so the up and down keys act on the new page. The table must not
    // be empty; GetPartsTable always puts in the page of all.
    const PartsPage& page = At(table, form.page_);
    if (IsKeyRepeated(Canvas::KEY_UP)) {
        StepToNextParts(form, page, -1);
    } else if (IsKeyRepeated(Canvas::KEY_DOWN)) {
        StepToNextParts(form, page, 1);
    }
    return GetPartsAt(page, form.select_);
}

void ScrollUpdatePartstable(SubForm& form, const PartsPage& page) {
    form.ScrollUpdate(CountRows(page), ROWS_SHOWN);
    // The first car's name stays in view above its first part.
    if (form.scrollValue_ == 1 && form.select_ == 1 && !GetPartsAt(page, 0)) form.scrollValue_ = 0;
}

}  // namespace game
