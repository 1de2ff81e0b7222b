/*
 * Sorts goods rows into tables, one with everything and one per category, and shows them as a bar
 * of tabs. The window's dataTable_ has to be filled before its tab bar is made, since the bar
 * takes its number of tabs from it, and the bar has to exist before it is drawn. Tab, table and
 * page_ share one index, while select_ counts rows within the table of page_. A row stands both in
 * the full table and in that of its category, so a removal goes through all tables, and the
 * selection should be clamped afterwards.
 */
#include "game/shop/goods_tables.h"

#include <algorithm>

#include "game/cars/data_table.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/screen/swipe_box.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"

namespace game {
namespace {

using namespace car_windows;

// Categories index the lists directly, so an item's category has to lie between 0 and 19.
constexpr int ITEM_CATEGORIES = 20;
constexpr int KIT_LISTS = 10;

constexpr int TAB_WIDTH = 32;
constexpr int TAB_SPACING = 4;

constexpr int CURSOR_FRAME = 1;
constexpr int ICON_KIT = 64;
constexpr int ALL_OUTLINE = app::Opaque(200, 100, 60);
constexpr int USE_OUTLINE = app::Opaque(60, 200, 100);
constexpr float COUNT_SCALE = 0.67f;

using Rows = std::vector<Ref<DataPack>>;

void AddTables(Vector<Ref<DataTable>>& tables, const std::vector<Rows>& lists, int firstId) {
    for (size_t index = 0; index < lists.size(); index++) {
        // An empty list gets no tab, so a tab's position says nothing of its category. The id
        // does: parts type 3 has id 103 wherever its tab stands.
        if (!lists[index].empty()) {
            tables.Add(Make<DataTable>(firstId + static_cast<int>(index), Array<Ref<DataPack>>::From(lists[index])));
        }
    }
}

/// Where the tab's icons stand: raised while the tab is lit, and lowered again as its press settles.
int GetIconLine(const SubForm& form, int index, int middleY) {
    // A tab that is not lit rests 8 above the middle; the lit one stands at 10, then 9, then 8 as
    // frame2_ passes 1 and 2.
    if (index != form.page_) return middleY - 8;
    if (form.frame2_ == 1) return middleY - 10;
    if (form.frame2_ == 2) return middleY - 9;
    return middleY - 8;
}

void DrawTabIcon(Graphics& g, int id, int middleX, int line) {
    // Has to come first: its id of -1 also lies in the range of the next branch, where it would
    // become a category of -1.
    if (id == GOODSTAB_ALL) {
        const ScopedFont small(g, 10);
        g.SetColor(app::Opaque(255, 255, 255));
        g.DrawStringBold("ALL", middleX, line + 8, ALL_OUTLINE, MIDDLE);
    } else if (id > -100 && id < 100) {
        const int category = id % 100;
        DrawCom(g, RESCOM_ICON, At(ItemData::CATEGORYICONS, category), middleX - 7, line + 1);
        if (category == ItemData::CATEGORY_USEITEM) {
            const ScopedFont tiny(g, 8);
            g.SetColor(app::Opaque(255, 255, 255));
            g.DrawStringBold("use", middleX - 2, line + 15, USE_OUTLINE, CENTER_BOTTOM);
        }
    } else if (id >= GOODSTAB_PARTS && id < GOODSTAB_CARS) {
        // The parts type is the id less its hundred, 103 giving 3, so the ids have room for 100
        // parts types before those of the cars begin.
        DrawCom(g, RESCOM_ICON, App().partsTypeData_[id % 100]->icon_, middleX - 8, line);
    } else if (id >= GOODSTAB_CARS && id < GOODSTAB_CARS + 100) {
        // MakeDataTable gives a shop's kits the id 200, so they show the car's icon; the kit's
        // icon belongs to 201.
        if (id % 100 == 0) DrawCom(g, RESCOM_ICON, ICON_CAR, middleX - 7, line + 1);
        if (id % 100 == 1) DrawCom(g, RESCOM_ICON, ICON_KIT, middleX - 7, line + 1);
    }
}

void DrawTab(SubForm& form, Graphics& g, int x, int y, int width, int height, int index) {
    const int middleX = x + width / 2;
    const int middleY = y + height / 2;
    if (index == form.page_) DrawCom(g, RESCOM_CATE_CURSOR, CURSOR_FRAME, middleX, middleY - 10, CENTER);
    const DataTable& table = *form.dataTable_[index];
    DrawTabIcon(g, table.Id, middleX, GetIconLine(form, index, middleY));
    DrawDigits(g, RESCOM_NUM11, CountGoods(table), x + width - 2, y + height - 1, RIGHT_BOTTOM, COUNT_SCALE);
}

}  // namespace

Vector<Ref<DataTable>> MakeDataTable(const Vector<Ref<DataPack>>& dataList) {
    std::vector<Rows> categories(ITEM_CATEGORIES);
    std::vector<Rows> partsTypes(App().partsTypeData_.Length());
    std::vector<Rows> kits(KIT_LISTS);
    // A row of any other type is in no category and appears under "ALL" alone.
    for (const Ref<DataPack>& row : dataList) {
        if (row->type_ == DataPack::TYPE_PARTS || row->type_ == DataPack::TYPE_PARTS_DATA) {
            At(partsTypes, row->Get<PartsTypeData>()->id_).push_back(row);
        } else if (row->type_ == DataPack::TYPE_ITEM_DATA) {
            At(categories, row->Get<ItemData>()->category_).push_back(row);
        } else if (row->type_ == DataPack::TYPE_CARKIT) {
            kits[0].push_back(row);
        }
    }
    // Made even from an empty list, so that page 0 exists.
    Vector<Ref<DataTable>> tables{Make<DataTable>(GOODSTAB_ALL, dataList.ToArray())};
    AddTables(tables, categories, 0);
    AddTables(tables, kits, GOODSTAB_CARS);
    AddTables(tables, partsTypes, GOODSTAB_PARTS);
    // Two tables mean that only one category had rows. Its tab would add nothing to "ALL", so five
    // items of category 3 leave a single tab.
    if (tables.Size() == 2) tables.Remove(1);
    return tables;
}

void MakeDataTableSwipe(SubForm& form) {
    form.swipeBox_ = MakeTabStrip(TAB_WIDTH, form.dataTable_.Size(), TAB_SPACING);
}

void DrawDataTableSwipe(SubForm& form, Graphics& g, const WindowRect& wnd, int backFrame, int barLeft, bool wideClip) {
    const int bandHeight = wnd.boxTop - wnd.top;
    {
        // Each clip ends with its own block, so that of the background does not narrow the tabs
        // drawn next.
        const ScopedImageClip band(g, wnd.left - 1, wnd.top + 1, wnd.width + 2, bandHeight - 1);
        DrawCom(g, RESCOM_CATE_BACK, backFrame, wnd.left - 1, wnd.top + 1);
    }
    {
        const int grow = wideClip ? 1 : 0;
        const ScopedClip band(g, wnd.left - grow, wnd.top + grow, wnd.width + 2 * grow, bandHeight - grow);
        // The bar's offset from the window is repeated on the right: with left 10, barLeft 4 and
        // width 200 it is 200 + 6 * 2 = 212 wide and spans 4 to 216.
        form.swipeBox_->Draw(g, barLeft, wnd.top, wnd.width + (wnd.left - barLeft) * 2, bandHeight,
                             [&form](Graphics& tabG, int x, int y, int width, int height, SwipeBox::SwipeItem& tab) {
                                 DrawTab(form, tabG, x, y, width, height, tab.index_);
                             });
    }
    DrawSwipeScroll(form, g, wnd, *form.swipeBox_);
}

const Vector<Ref<DataPack>>& GetShownRows(const SubForm& form) {
    // Needs a page_ that is an index into dataTable_; nothing is checked here.
    return form.dataTable_[form.page_]->List;
}

Ref<DataPack> GetSelectedRow(const SubForm& form) {
    const Vector<Ref<DataPack>>& rows = GetShownRows(form);
    return form.select_ >= 0 && form.select_ < rows.Size() ? rows[form.select_] : nullptr;
}

int CountGoods(const DataTable& table) {
    int count = 0;
    for (const Ref<DataPack>& row : table.List) {
        // Rows of 3, without limit (-1) and 2 count 3 + 1 + 2 = 6.
        count += row->num_ == -1 ? 1 : row->num_;
    }
    return count;
}

void RemoveFromTables(SubForm& form, const Ref<DataPack>& row) {
    for (const Ref<DataTable>& table : form.dataTable_) {
        // A table that becomes empty stays in place, so page_ and the tabs keep their meaning.
        std::erase(table->List.List(), row);
    }
}

void ClampSelection(SubForm& form, int showMax) {
    const int rows = GetShownRows(form).Size();
    // The upper bound is held at 0 for an empty table, since std::clamp needs bounds in order.
    // With 5 rows a select_ of 5 becomes 4. The scroll comes after, as it uses the corrected
    // value.
    form.select_ = std::clamp(form.select_, 0, std::max(rows - 1, 0));
    form.ScrollUpdate(rows, showMax, form.select_);
}

}  // namespace game
