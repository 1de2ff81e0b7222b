// The rows, tabs and details of the inventory windows.
#include <algorithm>

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "framework/text/language.h"
#include "game/cars/composition.h"
#include "game/cars/data_table.h"
#include "game/cars/parts_info.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/parts.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/car_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/store.h"
#include "game/screen/command_drawing.h"
#include "game/screen/graphics_extensions.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/screen/time_text.h"
#include "game/shop/goods_info.h"
#include "game/shop/goods_tables.h"
#include "game/shop/store_windows.h"
#include "game/staff/economy.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"

namespace game {
namespace {

using namespace car_windows;

constexpr int WINDOW_WIDTH = 218;
constexpr int WINDOW_HEIGHT = 208;
constexpr int OPENING_HEIGHT = 20;
constexpr int OPENING_FRAMES = 5;
constexpr int ROW_PITCH = 20;
constexpr int PARTS_ICON_SCALE = 50;
constexpr float NEW_MARK_SCALE = 0.67f;
constexpr int MODE_PERFORMANCES = 1;
/// How much of a name shows beside the performances.
constexpr int NAME_CLIP_WIDTH = 60;
constexpr int PERFORMANCE_WIDTH = 45;
constexpr int PERFORMANCE_PITCH = 50;
constexpr int GUIDE_LEFT = 3;
constexpr int EXPLAIN_CENTER = 120;

const char* GetTitle(int type) {
    if (type == TYPE_GARBAGE) return "倉庫に入りきらない持ち物";
    if (type == TYPE_EVOLUTION_SELECT) return "進化選択";
    return "持ち物";
}

struct Row {
    Graphics& g;
    const WindowRect& wnd;
    int y;
    int color;
};

// Grey wins over the selection colour. A row whose count has fallen to 0 is grey in each window,
// and the evolution choice also greys a row whose first option is missing or differs from
// EVOLVE_NOW; ListEvolvableGarage sets that option.
int GetRowColor(const SubForm& form, const DataPack& row, bool selected) {
    const bool cannotEvolve = form.type_ == TYPE_EVOLUTION_SELECT && (!row.opt_ || row.opt_[0] != EVOLVE_NOW);
    if (cannotEvolve || row.num_ < 1) return GREY;
    return selected ? app::COLOR_SELECT_TEXT : INK;
}

void DrawPerformances(const Row& row, const Ref<Parts>& parts) {
    const auto& [g, wnd, y, color] = row;
    const Array<int>& shown = parts->GetData()->displayPerformances_;
    if (!shown) return;
    // The shift to the left is limited to one pitch: a single performance starts at boxRight - 55,
    // while two start at boxRight - 105 and boxRight - 55. A list of length 0 draws nothing, as
    // the loop has no turns.
    int x = wnd.boxRight - 55 - PERFORMANCE_PITCH * std::min(shown.Length() - 1, 1);
    for (const int performance : shown) {
        if (!DrawPartsPerfomanceInfo(g, x, y, PERFORMANCE_WIDTH, performance, parts, nullptr)) break;
        x += PERFORMANCE_PITCH;
    }
}

// Returns whether the row gets the new mark, as the other row functions do; DrawRow draws that
// mark last. mode_ chooses what stands right of the icon: the performances after a cut name, or
// the name with type, rarity and level.
bool DrawPartsRow(const SubForm& form, const Row& row, const DataPack& pack) {
    const auto& [g, wnd, y, color] = row;
    const Ref<Parts> parts = pack.Get<Parts>();
    app::DrawIcon(g, wnd.boxLeft + 15, y - 2, parts, true, true, PARTS_ICON_SCALE);
    if (form.mode_ == MODE_PERFORMANCES) {
        {
            // The clip lives only in this inner block. Held any longer, it would also cut off the
            // performances drawn to the right of the name.
            const ScopedClip field(g, wnd.boxLeft + 35, y - 4, NAME_CLIP_WIDTH, ROW_PITCH);
            DrawText(g, pack.GetName(), wnd.boxLeft + 35, y, color);
        }
        DrawPerformances(row, parts);
    } else {
        // The name takes the room that a part's name is given, in every language.
        g.SetColor(color);
        GraphicsExtensions::DrawString(g, &pack, wnd.boxLeft + 35, y, Graphics::ANCHOR_TOP_LEFT);
        DrawFitted(g, parts->GetPartsType()->name_, wnd.boxRight - 91, y, 42, LABEL, CENTER);
        if (parts->HasLevel()) {
            app::DrawSebLevel(g, wnd.boxRight - 32, y, parts->GetRare(), RIGHT);
            app::DrawLevel(g, wnd.boxRight - 10, y, *parts, app::OWN_LEVEL, RIGHT);
        }
    }
    if (app::CheckWorkEvolution(*parts))
        app::DrawWorkEvolutionMark(g, wnd.boxLeft - 8, y - 3, parts, Graphics::ANCHOR_TOP_LEFT);
    // A null carrier means that the part is fitted to no car, and the icon is left out.
    if (const Ref<Car> carrier = parts->GetEquipCar()) app::DrawIcon(g, wnd.boxLeft - 6, y - 2, *carrier, true);
    // Drawing is what marks the record as read. TYPE_STORE_Draw passes only the rows in the
    // scrolled range, so a record further down is not marked here until it is scrolled into view.
    parts->GetData()->read_ = true;
    return parts->GetData()->new_;
}

void DrawRank(const Row& row, int rank) {
    const auto& [g, wnd, y, color] = row;
    if (rank == -1) return;
    DrawGame(g, RESGAME_RANK_STR, 0, wnd.boxRight - 30, y + 2, RIGHT);
    DrawCom(g, RESCOM_RANK2, rank, wnd.boxRight - 10, y, RIGHT);
}

void DrawVehicleColumns(const Row& row, const String& name, BodyStyleData& style, int rank) {
    const auto& [g, wnd, y, color] = row;
    DrawText(g, name, wnd.boxLeft + 35, y + 1, color, Graphics::ANCHOR_TOP_LEFT);
    DrawText(g, style.omit_, wnd.boxRight - 70, y + 1, LABEL, CENTER);
    DrawRank(row, rank);
}

bool DrawCarRow(const Row& row, const DataPack& pack) {
    Car& car = *pack.Get<Car>();
    app::DrawIcon(row.g, row.wnd.boxLeft + 15, row.y - 2, car, true);
    DrawVehicleColumns(row, car.name_, *car.GetBodyStyle(), car.GetRank());
    CarData& body = *car.GetData();
    body.read_ = true;
    return body.new_;
}

bool DrawKitRow(const Row& row, const DataPack& pack) {
    CarKit& kit = *pack.Get<CarKit>();
    app::DrawIcon(row.g, row.wnd.boxLeft + 15, row.y - 2, kit, true);
    DrawVehicleColumns(row, kit.GetName(true), *kit.GetBodyStyle(), kit.GetRank());
    CarData& body = *kit.GetData();
    body.read_ = true;
    return body.new_;
}

void DrawUseButton(Graphics& g, int x, int y, int index) {
    Seb& button = *App().resCom_->seb[RESCOM_USE];
    // The blend is created only while this row's button is touched and lasts until the function
    // returns, so the image drawn next is tinted.
    std::optional<ScopedBlend> pressed;
    if (GameView::GetInstance().CheckTouch(GameView::ID_DLGSEL, GameView::VALUE_SELECT | index))
        pressed.emplace(g, Graphics::BLEND_COLOR, app::COLOR_PRESSED);
    DrawCom(g, RESCOM_USE, 0, x, y);
    const std::array<int, 4> bounds = button.GetBoundingRect(0);
    // The area carries the same value that CheckTouch tests above, so the button that lights up is
    // the one of the touched row. KEY_USER1 is the key on which TYPE_STORE_Update uses the
    // selected item.
    GameView::AddTouch(g, GameView::ID_DLGSEL, x, y, bounds[2], bounds[3], GameView::VALUE_SELECT | index,
                       TouchOption::Create()->Keys(Canvas::KEY_USER1)->Margin(10, 10, 3, 3));
}

bool DrawItemRow(const Row& row, const DataPack& pack, int index) {
    const auto& [g, wnd, y, color] = row;
    ItemData& item = *pack.Get<ItemData>();
    app::DrawIcon(g, wnd.boxLeft + 15, y - 2, item, true, false);
    DrawText(g, pack.GetName(), wnd.boxLeft + 35, y + 1, color, Graphics::ANCHOR_TOP_LEFT);
    // The button goes to rows that still have a piece to use; a row kept at 0 after use loses it.
    // GetUsableItem checks stock and usability once more before anything is used.
    if (pack.num_ > 0 && item.IsUsable()) DrawUseButton(g, wnd.boxLeft + 125, y - 1, index);
    DrawText(g, item.GetNumText(pack.num_), wnd.boxRight - 10, y + 1, color, RIGHT);
    item.read_ = true;
    return item.storeNew_;
}

void DrawRow(SubForm& form, Graphics& g, const WindowRect& wnd, int index) {
    const DataPack& pack = *GetShownRows(form)[index];
    // Rows are placed relative to the first visible one: with scrollValue_ 3, index 5 lies at
    // boxTop + 8 + 2 * 20, which is boxTop + 48. index itself stays the position in the whole tab,
    // and the touch values carry it in that form.
    const int y = wnd.boxTop + 8 + (index - form.scrollValue_) * ROW_PITCH;
    const bool selected = index == form.select_;
    const Rect area(wnd.boxLeft + 34, y - 1, wnd.boxRight - wnd.boxLeft - 43, 14);
    LightRow(g, area, selected);
    const Row row{g, wnd, y, GetRowColor(form, pack, selected)};
    const bool marked = pack.type_ == DataPack::TYPE_PARTS || form.type_ == TYPE_EVOLUTION_SELECT;
    GameView::AddTouch(g, GameView::ID_SLIST, area.X, area.Y, area.Width, area.Height, GameView::VALUE_SELECT | index,
                       marked ? TouchOption::Create(TouchOption::FLAG_MARKER) : nullptr);
    bool isNew = false;
    if (pack.type_ == DataPack::TYPE_PARTS) isNew = DrawPartsRow(form, row, pack);
    if (pack.type_ == DataPack::TYPE_CAR) isNew = DrawCarRow(row, pack);
    if (pack.type_ == DataPack::TYPE_ITEM_DATA) isNew = DrawItemRow(row, pack, index);
    if (pack.type_ == DataPack::TYPE_CARKIT) isNew = DrawKitRow(row, pack);
    if (pack.data_ && app::CheckWorkEvolution(*pack.data_))
        app::DrawWorkEvolutionMark(g, wnd.boxLeft - 8, y + 14, pack.data_, Graphics::ANCHOR_BOTTOM);
    // Drawn after the row so that the mark lies on top of the icon.
    if (isNew) app::DrawNew(g, wnd.boxLeft + 9, y - 2, UNANCHORED, NEW_MARK_SCALE);
}

// Points the composing guide at the first visible part that IsCompose accepts, then stops, so at
// most one guide appears. Rows that give no Parts are passed over, and end is exclusive.
void DrawComposeGuide(SubForm& form, Graphics& g, const WindowRect& wnd, int end) {
    if (!app::IsTouchGuideVisible(TGUIDE_PARTS_COMPOSE)) return;
    for (int index = form.scrollValue_; index < end; index++) {
        const Ref<Parts> parts = GetShownRows(form)[index]->Get<Parts>();
        if (!parts || !parts->IsCompose()) continue;
        const int y = wnd.boxTop + 8 + (index - form.scrollValue_) * ROW_PITCH;
        app::DrawTouchGuide(g, wnd.boxLeft + 120, y + 5, GUIDE_LEFT);
        return;
    }
}

void DrawOverflowTime(Graphics& g, const WindowRect& wnd) {
    DrawGame(g, RESGAME_INFOBAR_ICON, 0, wnd.boxLeft, wnd.boxTop - 20);
    const String left = app::GetTimeTextUnit(Store::GetInstance().GetCollectTime(), true, 2, false, u' ');
    DrawText(g, LT("<0>後に破棄されます", left), wnd.boxLeft + 25, wnd.boxTop - 16, LABEL);
}

/// Returns the explanation of the selected row, if it has one.
String DrawSelectedInfo(const SubForm& form, Graphics& g, const WindowRect& wnd) {
    // Without a selected row nothing is drawn, and the null string tells TYPE_STORE_Draw that
    // there is no explanation to show.
    const Ref<DataPack> row = GetSelectedRow(form);
    if (!row) return nullptr;
    const int x = wnd.boxLeft + 5;
    const int y = wnd.boxBottom - 15;
    const int width = wnd.boxWidth - 10;
    switch (row->type_) {
        case DataPack::TYPE_ITEM_DATA:
            DrawItemInfo(g, x, y, width, *row->Get<ItemData>());
            return row->Get<ItemData>()->GetExplain();
        case DataPack::TYPE_PARTS:
            DrawPartsInfo(g, x, y, width, row->Get<Parts>(), nullptr, false, 10);
            return row->Get<Parts>()->GetExplain();
        case DataPack::TYPE_CARKIT:
            DrawCarKitInfo(g, x, y, width, *row->Get<CarKit>(), 5);
            return LT("キットを使って新車を作れます");
        case DataPack::TYPE_CAR:
            DrawCarInfo(g, x, y, width, *row->Get<Car>(), 5);
            return nullptr;
        default:
            return nullptr;
    }
}

void DrawGradeLimit(Graphics& g, const WindowRect& wnd, const DataPack& row, int limit) {
    const int x = wnd.boxRight - 90;
    const int y = wnd.boxBottom + 5;
    // A limit under 1 is shown as dashes. Parts write the limit as a number, while cars and kits
    // use it to pick an image.
    if (limit < 1) {
        DrawText(g, "--", x, y, INK, CENTER);
    } else if (row.type_ == DataPack::TYPE_PARTS) {
        app::DrawNumImage(g, RESCOM_PARTS_GRADE_NUM, ":", limit, "", x, wnd.boxBottom + 4, 0, CENTER);
    } else {
        DrawCom(g, RESCOM_PARTS_GRADE, limit, x, y, CENTER);
    }
}

void DrawEvolutionFooter(const SubForm& form, Graphics& g, const WindowRect& wnd) {
    const Ref<DataPack> row = GetSelectedRow(form);
    if (!row) return;
    const ScopedFont small(g, 10);
    // Parts are named by their type. What remains in this window are cars and kits, since
    // ListWarehouse leaves items out, so the body style is read without a null check.
    if (const Ref<Parts> parts = row->Get<Parts>()) {
        PartsTypeData& type = *parts->GetPartsType();
        app::DrawIcon(g, wnd.boxLeft, wnd.boxBottom + 2, type);
        DrawFitted(g, type.name_, wnd.boxLeft + 20, wnd.boxBottom + 5, 42, LABEL);
    } else {
        const Ref<BodyStyleData> style = row->Get<BodyStyleData>();
        if (const Ref<SkillData> skill = App().skillData_[style->masterly_]) {
            app::DrawIcon(g, wnd.boxLeft, wnd.boxBottom + 2, *skill);
        }
        DrawFitted(g, style->name_, wnd.boxLeft + 20, wnd.boxBottom + 5, 42, LABEL);
    }
    const GradeInfo grade = GetGrade(*row);
    DrawText(g, "まで", wnd.boxRight - 80, wnd.boxBottom + 5, LABEL);
    DrawGradeLimit(g, wnd, *row, grade.limit);
    DrawText(g, "進化", wnd.boxRight - 101, wnd.boxBottom + 5, LABEL, RIGHT);
    DrawCom(g, RESCOM_RESEARCH_DATA, 0, wnd.boxRight - 30, wnd.boxBottom + 2, RIGHT);
    // A cost of -1 means that no price is shown. Otherwise the last argument tells DrawPointNum
    // whether CheckPoint rejected the cost.
    if (grade.cost != -1) {
        app::DrawPointNum(g, wnd.boxRight - 5, wnd.boxBottom + 4, grade.cost, RIGHT, !app::CheckPoint(grade.cost));
    }
}

}  // namespace

void TYPE_STORE_Draw(SubForm& form, Graphics& g) {
    // Only TYPE_STORE has an opening animation, on frames 0 to 4; the garbage and evolution
    // windows have their full height from the first frame.
    const bool opening = form.type_ == TYPE_STORE && form.frame_ < OPENING_FRAMES;
    const int height = form.type_ == TYPE_STORE
                           ? Graph::Easing(OPENING_HEIGHT, WINDOW_HEIGHT, OPENING_FRAMES, form.frame_, 80)
                           : WINDOW_HEIGHT;
    const WindowRect wnd = form.DrawWindow(g, WINDOW_WIDTH, height, GetTitle(form.type_), 8, 24, 21, WNDFLAG_BOX);
    // While the window is still growing, no rows are drawn and no touch areas are registered by
    // the code below.
    if (opening) return;

    const ScopedFont small(g, 10);
    // The garbage window has no tab strip, because TYPE_STORE_Init makes none for it, and uses the
    // room above the box for the time left.
    if (form.type_ == TYPE_GARBAGE) {
        DrawOverflowTime(g, wnd);
    } else {
        DrawDataTableSwipe(form, g, wnd, 0, wnd.left - 1, false);
    }
    const int rows = GetShownRows(form).Size();
    DrawScroll(form, g, wnd, rows, SHOW_STORE_H, 0, GameView::VALUE_SELECT);
    // end is exclusive and stops at the last row, so a tab with fewer than SHOW_STORE_H rows, or
    // none, is not read past its list.
    const int end = std::min(form.scrollValue_ + SHOW_STORE_H, rows);
    for (int index = form.scrollValue_; index < end; index++) {
        DrawRow(form, g, wnd, index);
    }
    // The guide comes after the rows so that a later row cannot cover it.
    DrawComposeGuide(form, g, wnd, end);
    DrawLine(g, wnd.boxLeft + 2, wnd.boxBottom - 19, wnd.boxRight - 3, wnd.boxBottom - 19, app::COLOR_RULED_LINE);
    // Called in the evolution choice too, for the details it draws; only the returned text goes
    // unused there, as the footer takes that space.
    const String explain = DrawSelectedInfo(form, g, wnd);
    if (form.type_ == TYPE_EVOLUTION_SELECT) {
        DrawEvolutionFooter(form, g, wnd);
    } else if (!explain.IsNullOrEmpty()) {
        g.DrawString2(explain, EXPLAIN_CENTER, wnd.boxBottom + 4, CENTER, LABEL);
    }
}

}  // namespace game
