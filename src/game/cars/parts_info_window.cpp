// One part on each page, from `partsList_`, compared with `parts_`, for which the window was opened.
#include <algorithm>
#include <optional>

#include "game/cars/commands.h"
#include "game/cars/composition.h"
#include "game/cars/parts_info.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/game_flags.h"
#include "game/core/parts.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/store.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/staff/economy.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;

/// The parts shown, one per page, are the window's `partsList_`, the typed list that stands for its `ary1_`.
struct PartsInfo {
    /// Those of `parts_` when the window opened, none without it: stands for the window's `list1_`.
    std::optional<Parts::Performances> reference;
};

// Needs a list that is not empty and a page within it, so callers test for an empty list first.
Ref<Parts> GetShownParts(const SubForm& form) {
    return form.partsList_[form.page_];
}

/// The part, and those in the warehouse, where a stored part meets itself again; for a car, only those that could
/// take its place.
Vector<Ref<Parts>> ListAlternatives(const SubForm& form) {
    const Vector<Ref<Parts>> list;
    if (form.parts_) list.Add(form.parts_);
    for (const Ref<DataPack>& pack : App().store_->stock_) {
        const Ref<Parts> parts = pack->Get<Parts>();
        if (!parts) continue;
        // A car in the form requires a part there too, since its type is what the warehouse parts
        // are compared with.
        if (!form.car_ || parts->GetPartsType() == form.parts_->GetPartsType()) list.Add(parts);
    }
    return list;
}

// Must run again whenever the page or the part's car changes, because the command to remove is
// offered only for a part that is fitted to a car.
void UpdatePartsInfoCommand(SubForm& form) {
    if (form.partsList_.IsEmpty()) return;
    const Vector<int> commands;
    if (GetShownParts(form)->GetEquipCar()) commands.Add(CMD_REMOVE);
    if (app::Check(app::FLAG_PARTS_COMPOSE)) commands.Add(CMD_COMPOSE);
    if (app::Check(app::FLAG_EVOLUTION)) commands.Add(CMD_EVOLUTION);
    // This is the command that sells: RunCommand answers it with the question about the sale.
    commands.Add(CMD_PURCHASE);
    SetCommands(form, commands.ToArray());
}

void TYPE_PARTS_INFO_Init(SubForm& form) {
    // A list supplied by whoever opened the window is kept as it is.
    if (!form.partsList_) form.partsList_ = ListAlternatives(form);
    if (form.parts_) {
        // In a list where the part appears both in front and among the warehouse parts, the later
        // entry is chosen, so paging starts from its place in the warehouse.
        if (const int page = form.partsList_.LastIndexOf(form.parts_); page != -1) form.page_ = page;
        // Taken once at opening, so every page is compared with the same values.
        form.State<PartsInfo>().reference = form.parts_->GetPerformances();
    }
    UpdatePartsInfoCommand(form);
}

/// Drops the pages of parts that have been sold or used up, and stays on the current one or at its place.
void DropLostPages(SubForm& form) {
    // Held before the erasure, since the page number may point to another part, or past the end,
    // afterwards.
    const Ref<Parts> current = GetShownParts(form);
    std::erase_if(form.partsList_.List(), [](const Ref<Parts>& parts) { return !IsOwned(*parts); });
    const int page = form.partsList_.IndexOf(current);
    // If the last of three pages is lost, page 2 becomes 1. An emptied list leaves -1, so the page
    // must not be read before the list is tested for being empty.
    form.page_ = page == -1 ? std::min(form.page_, form.partsList_.Size() - 1) : page;
    UpdatePartsInfoCommand(form);
}

// Name and price travel in one string with a tab between them, to fill the two places, <0> and
// <1>, in the text of the sale question.
String DescribeSale(const Parts& parts) {
    return Concat(LT(parts.GetName()), "\t", YEN(parts.GetPurchasePrice()));
}

void Sell(const Ref<Parts>& parts) {
    app::AddMoney(parts->GetPurchasePrice(), true);
    app::ExecEvent(EVENT_SALE_CAR, DescribeSale(*parts));
    if (const Ref<Car> carrier = parts->GetEquipCar()) {
        // Searches again after each removal until no slot holds the part. The car has to let go of
        // it before it is consumed below, or it would keep a part that the player no longer owns.
        for (int slot = carrier->FindSlot(*parts); slot != -1; slot = carrier->FindSlot(*parts)) {
            carrier->SetEquip(slot, nullptr);
        }
    }
    Consume(DataPack(parts));
}

// Compose, evolve and sell only open a child window here, and their outcome is picked up by a
// later update. Removal takes effect at once and closes the window.
void RunCommand(SubForm& form, int cmd, const Ref<Parts>& parts) {
    if (cmd == CMD_COMPOSE) OpenChild(form, TYPE_COMPOSE_MATERIAL).parts_ = parts;
    if (cmd == CMD_EVOLUTION) OpenChild(form, TYPE_EVOLUTION_WINDOW).data_ = Make<DataPack>(parts);
    if (cmd == CMD_PURCHASE) AskAs(form, DLGID_SALE, LT("<0>を<1>で\n売却します", DescribeSale(*parts)));
    if (cmd != CMD_REMOVE) return;
    // The car is not tested for null, because UpdatePartsInfoCommand offers removal only when
    // there is one.
    const Ref<Car> carrier = parts->GetEquipCar();
    for (int slot = carrier->FindSlot(*parts); slot != -1; slot = carrier->FindSlot(*parts)) {
        carrier->SetEquip(slot, nullptr);
    }
    UpdatePartsInfoCommand(form);
    form.Pop();
}

bool TYPE_PARTS_INFO_Update(SubForm& form) {
    if (const Ref<SubForm> child = TakeChild(form)) {
        // A child other than the sale question that ends with a result closes this window too. The
        // evolution window's own result is passed on, and any other child is reported as
        // RESULT_EVOLVING.
        if (child->dialogId_ != DLGID_SALE && child->result_ != SubForm::NO_RESULT)
            return form.Pop(child->type_ == TYPE_EVOLUTION_WINDOW ? child->result_ : RESULT_EVOLVING);
        if (child->dialogId_ == DLGID_SALE && child->result_ == ANSWER_YES) Sell(GetShownParts(form));
        // Runs after every child, even a cancelled one, as the list may hold parts that are no
        // longer owned.
        DropLostPages(form);
    }
    // No part left: the last one sold, or also one that a composition used up, where its page would be read past the
    // end of the list.
    if (form.partsList_.IsEmpty()) return form.Pop();
    // Paging comes before the commands are read, so a command acts on the part whose page is now
    // open.
    if (const int page = StepLeftRight(form.page_, form.partsList_.Size()); page != form.page_) {
        form.page_ = page;
        UpdatePartsInfoCommand(form);
    }
    const Ref<Parts> parts = GetShownParts(form);
    if (const int cmd = TakeCommand(form, [&](int id) { return GetCommandInfo(*parts, id); }); cmd != -1) {
        RunCommand(form, cmd, parts);
        // Ends the update here, so a back press in the same pass is not looked at.
        return true;
    }
    return !IsBackPressed() || form.Pop();
}

constexpr int LABEL_X = 72;
constexpr int VALUE_X = 117;

void DrawPerformance(SubForm& form, Graphics& g, int left, int y, const Parts& parts, int id) {
    // One gauge stands for all kinds of grip, so it takes the place of the number and is not
    // coloured by comparison.
    if (IsGripPerformance(id)) {
        DrawText(g, "ｸﾞﾘｯﾌﾟ", left + LABEL_X, y, LABEL);
        DrawPartsGrip(g, left + VALUE_X, y - 1, parts, 0, UNANCHORED, GRIP_SCALE_SMALL);
        return;
    }
    const std::optional<Parts::Performances>& reference = form.State<PartsInfo>().reference;
    const int value = At(parts.GetPerformances(), id);
    // Without a part to compare with, the difference is 0 on every page.
    const int difference = reference ? value - At(*reference, id) : 0;
    const bool moreIsBetter = PartsData::GetPerformanceParam(id, PartsData::PERPARAM_GOOD) == 1;
    DrawText(g, PartsData::PERNAMES[id], left + LABEL_X, y, LABEL);
    // The sign is turned where less is better, so that a positive number means an improvement: 8
    // against 10 is passed on as +2.
    DrawText(g, String::Of(value), left + VALUE_X, y, ColorOfChange(moreIsBetter ? difference : -difference));
}

void DrawFacts(SubForm& form, Graphics& g, const WindowRect& wnd, const Parts& parts) {
    // The rows lie at 23 and 37 below the box top. A third would fall on 51, where the weight is
    // drawn.
    constexpr int PERFORMANCES_SHOWN = 2;
    const int left = wnd.boxLeft;
    const Ref<PartsData> model = parts.GetData();
    DrawText(g, "ｸﾞﾚｰﾄﾞ", left + LABEL_X, wnd.boxTop + 9, LABEL);
    app::DrawGrade(g, left + VALUE_X, wnd.boxTop + 8, *model, parts.grade_, UNANCHORED);
    for (int row = 0; row < std::min(model->performance_.Length(), PERFORMANCES_SHOWN); row++) {
        const int id = model->performance_[row][PartsData::PERELEM_ID];
        DrawPerformance(form, g, left, wnd.boxTop + 23 + 14 * row, parts, id);
    }
    // Subtracted the other way round from the performances, because lighter is better: 1000
    // against 1200 gives +200.
    const int lighterBy = form.parts_ ? form.parts_->GetWeight() - parts.GetWeight() : 0;
    DrawText(g, "重量", left + LABEL_X, wnd.boxTop + 51, LABEL);
    DrawText(g, app::GetWeight(parts.GetWeight(), 0), left + VALUE_X, wnd.boxTop + 51, ColorOfChange(lighterBy));
}

// A part on no car still gets its row, with grey dashes for the name and no icon.
void DrawCarrier(Graphics& g, const WindowRect& wnd, const Ref<Car>& carrier) {
    const int y = wnd.boxBottom - 20;
    DrawLine(g, wnd.boxLeft + 2, y, wnd.boxRight - 3, y, app::COLOR_RULED_LINE);
    DrawText(g, "装着", wnd.boxLeft + 10, y + 4, LABEL);
    if (carrier) app::DrawIcon(g, wnd.boxLeft + 40, y, *carrier, false);
    DrawText(g, carrier ? carrier->name_ : "--------", wnd.boxLeft + 60, y + 4, carrier ? INK : GREY);
}

void TYPE_PARTS_INFO_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd =
        form.DrawWindow(g, 198, 186, "パーツ情報", 8, 24, 43, WNDFLAG_BOX, form.page_, form.partsList_.Size());
    // The frame and page count are drawn even for an empty list, but everything below needs a
    // part.
    if (form.partsList_.IsEmpty()) return;
    const Ref<Parts> parts = GetShownParts(form);
    DrawFitted(g, parts->GetPartsType()->name_, wnd.boxLeft, GetBoxHeaderY(wnd.boxTop), 42, LABEL);
    DrawText(g, parts->GetName(), 140, GetBoxHeaderY(wnd.boxTop), INK, CENTER);

    // Set after the two header texts, which therefore keep the font that was in use before.
    const ScopedFont small(g, 10);
    app::DrawParts(g, wnd.boxLeft + 36, wnd.boxTop + 54, parts, 100, app::GetDrawParts(true, true, true, false, true),
                   true, false);
    // The rarity and level are drawn only for parts that have levels.
    if (parts->HasLevel()) {
        app::DrawSebLevel(g, wnd.boxLeft + 20, wnd.boxTop + 8, parts->GetRare(), UNANCHORED);
        DrawDigits(g, RESCOM_NUM_LEVEL, parts->level_, wnd.boxLeft + 52, wnd.boxTop + 8, RIGHT);
    }
    DrawFacts(form, g, wnd, *parts);
    DrawParagraph(g, parts->GetExplain(), wnd.boxLeft + 4, wnd.boxBottom - 35, wnd.boxWidth - 8, 12, INK, CENTER);
    if (app::CheckWorkEvolution(*parts))
        app::DrawWorkEvolutionMark(g, wnd.boxLeft + 3, wnd.boxBottom - 37, parts, UNANCHORED);
    DrawCarrier(g, wnd, parts->GetEquipCar());
    form.swipeBox_->Draw(g, wnd.left, wnd.boxBottom, wnd.width, wnd.bottom - wnd.boxBottom,
                         [&](Graphics& itemG, int x, int y, int, int, SwipeBox::SwipeItem& item) {
                             PartsCommandRender(form, itemG, item, x, y, *parts);
                         });
}

}  // namespace

void RegisterPartsInfoWindows(WindowRegistry& windows) {
    windows.Add(TYPE_PARTS_INFO,
                {.init = TYPE_PARTS_INFO_Init, .draw = TYPE_PARTS_INFO_Draw, .update = TYPE_PARTS_INFO_Update});
}

}  // namespace game
