// The choice of a part to improve by composition, among all that the team has.
#include "game/cars/parts_table.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/parts.h"
#include "game/core/store.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;

void TYPE_COMPOSE_PARTS_SELECT_Init(SubForm& form) {
    std::vector<FittedParts> owned;
    for (const Ref<DataPack>& pack : App().store_->stock_) {
        if (pack->type_ == DataPack::TYPE_PARTS) owned.push_back({pack->Get<Parts>(), nullptr});
    }
    for (const Ref<Car>& car : App().garage_) {
        for (const Ref<Parts>& parts : car->parts_) {
            if (parts && parts->IsCompose()) owned.push_back({parts, car});
        }
    }
    const PartsTable& table = form.State<PartsTable>() = GetPartsTable(owned);
    if (table[0].rows.size() > 1 && table[0].rows[0]->type_ == DataPack::TYPE_CAR) form.select_ = 1;
}

bool TYPE_COMPOSE_PARTS_SELECT_Update(SubForm& form) {
    if (const int result = TakeAnswer(form).value_or(SubForm::NO_RESULT); result != SubForm::NO_RESULT)
        return form.Pop(result);
    const Ref<Parts> selected = ControlPartsTable(form, form.State<PartsTable>());
    if (!IsDecidePressed()) return !IsBackPressed() || form.Pop();
    // The table is built when the window opens, and a composition that the player left with "戻る" may have used up
    // one of its parts as a material: composing into that part would spend the new materials on a part that is gone.
    if (selected && selected->HasLevel() && IsOwned(*selected))
        OpenChild(form, TYPE_COMPOSE_MATERIAL).parts_ = selected;
    return true;
}

void DrawProgress(Graphics& g, const WindowRect& wnd, Parts& parts) {
    const int y = GetBoxFooterY(wnd.boxBottom);
    app::DrawSebLevel(g, wnd.boxLeft, y + 11, parts.GetRare(), Graphics::ANCHOR_BOTTOM);
    app::DrawLevel(g, wnd.boxLeft + 18, y + 11, parts, app::OWN_LEVEL, Graphics::ANCHOR_BOTTOM);
    DrawCom(g, RESCOM_EXP_PLATE, 0, wnd.boxLeft + 40, y + 1);
    DrawExpGauge(g, wnd.boxLeft + 58, y, wnd.boxRight - wnd.boxLeft - 103, parts.exp_, parts.GetNextExp());
    if (parts.GetNextExp() == -1) return;
    const ScopedFont small(g, 10);
    DrawText(g, Concat(parts.exp_, "/", parts.GetNextExp()), wnd.boxRight - 43, y + 1, INK);
}

void TYPE_COMPOSE_PARTS_SELECT_Draw(SubForm& form, Graphics& g) {
    const PartsTable& table = form.State<PartsTable>();
    const WindowRect wnd = form.DrawWindow(g, 218, 206, "改良するパーツの選択", 8, 24, 21, WNDFLAG_BOX, form.page_,
                                           static_cast<int>(table.size()));
    const Ref<Parts> selected = DrawPartsTable(form, g, wnd, At(table, form.page_), PARTSLIST_MAIN, nullptr);
    if (!selected) return;
    if (selected->HasLevel()) {
        DrawProgress(g, wnd, *selected);
    } else {
        DrawFooter(g, wnd, "このパーツは合成出来ません", INK);
    }
}

}  // namespace

void RegisterComposePartsWindows(WindowRegistry& windows) {
    windows.Add(TYPE_COMPOSE_PARTS_SELECT, {.init = TYPE_COMPOSE_PARTS_SELECT_Init,
                                            .draw = TYPE_COMPOSE_PARTS_SELECT_Draw,
                                            .update = TYPE_COMPOSE_PARTS_SELECT_Update});
}

}  // namespace game
