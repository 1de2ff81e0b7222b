// The list of what can be researched, and the quick end of a facility's lab task.
#include <algorithm>

#include "game/cars/element_code.h"
#include "game/cars/parts_info.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/game_flags.h"
#include "game/core/labo_task.h"
#include "game/core/records/car_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/technology_data.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/base_calls.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;

// The scrolling in Update and the drawing loop both take their row count from here, so they agree
// on how much of the list is in view.
constexpr int ROWS_SHOWN = 4;

/// The window's own state in place of its `list1_` and `list2_`.
struct Laboratory {
    /// Stands for `list1_`, the entries; a null entry, the last, stands for its -1 and leads to the tuning of bodies.
    std::vector<Ref<ItemData>> entries;
    /// Stands for `list2_`: the items drawn with their new mark, whose marks are cleared as the window closes.
    Vector<Ref<ItemData>> seenAsNew;

    // Counts the null entry as well, so a list that offers nothing but tuning has a count of 1,
    // not 0.
    int Count() const { return static_cast<int>(entries.size()); }
};

Table<CarData> GetTunableBodies() {
    return app::SelectRecords(App().carData_, [](const CarData& body) { return body.tunePossible_; });
}

// Needs the tuning flag and at least one tunable body whose ratio is still below 100. With no
// tunable body `any_of` gives false, so the entry is left out.
bool CanTune() {
    const auto isUnfinished = [](const Ref<CarData>& body) { return body->GetTuneRatio() < 100; };
    return app::Check(app::FLAG_TUNE) && std::ranges::any_of(GetTunableBodies(), isUnfinished);
}

// Fills the entries once, as the window opens, with the found research items in record order.
// Update and Draw then read them from the window's state.
void TYPE_LABORATORY_Init(SubForm& form) {
    std::vector<Ref<ItemData>>& entries = form.State<Laboratory>().entries;
    for (const Ref<ItemData>& item : app::Records(App().itemData_)) {
        if (item->category_ == ItemData::CATEGORY_RESEARCH && item->state_ == ItemData::STATE_FINDED)
            entries.push_back(item);
    }
    if (CanTune()) entries.push_back(nullptr);
    app::ClearTouchGuide(TGUIDE_LABORATORY);
}

// Sets the crew on the item and charges its points. The charge falls here, after a crew was
// picked, while `Choose` only checks that the points suffice.
void StartResearch(Group& crew, ItemData& item) {
    item.ChangeState(ItemData::STATE_RESEARCH);
    const bool isFirst = !app::CheckAlreadyEvent(EVENT_RESEARCH_STARTED_FIRST);
    LetCrewSpeak(crew, isFirst ? EVENT_RESEARCH_STARTED_FIRST : EVENT_RESEARCH_STARTED, LT(item.name_));
    crew.SetMechanicWork(Group::MECWORK_RESEARCH, 0, true);
    // The crew keeps the item's id and its own copy of the cost, not a reference to the item.
    crew.mecResearchItem_ = item.id_;
    crew.mecCostPoint_ = item.devPoint_;
    app::SubResearch(item.devPoint_);
    // Research starts from zero, whatever value the item held before.
    item.researchData_ = 0;
    app::ResetRoomObjects(crew.id_);
}

// Closes the window after clearing the marks of the items that were drawn as new. An item that was
// never scrolled into view keeps its mark for the next visit.
bool Leave(SubForm& form) {
    for (const Ref<ItemData>& item : form.State<Laboratory>().seenAsNew) {
        item->new_ = false;
    }
    return form.Pop();
}

// Leads on from an entry in one of three ways: the null entry to the list of bodies to tune, an
// affordable item to the choice of a crew, and one that costs too much to the offer of research
// data.
void Choose(SubForm& form, const Ref<ItemData>& item) {
    if (!item) {
        form.Push(Make<SubForm>(TYPE_TUNE_MACHINE_LIST));
        // Pops this window, not the one just pushed, so the tuning list takes its place.
        form.Pop();
    } else if (app::CheckPoint(item->devPoint_)) {
        app::ExecEvent(EVENT_RESEARCH_DECIDED, item->name_);
        // The item travels on the child window, and Update reads it from there again when a crew
        // comes back.
        OpenChild(form, TYPE_RESEARCH_GROUP).itemData_ = item;
    } else {
        OfferResearchData(form, item->devPoint_);
    }
}

bool TYPE_LABORATORY_Update(SubForm& form) {
    const Laboratory& lab = form.State<Laboratory>();
    // The child's result is an index into `groups_`. While it is still NO_RESULT no crew was
    // picked, so nothing starts and the list goes on with its own input.
    if (const Ref<SubForm> crews = TakeChild(form); crews && crews->result_ != SubForm::NO_RESULT) {
        StartResearch(*App().groups_[crews->result_], *crews->itemData_);
        return Leave(form);
    }
    form.ScrollControl(lab.Count(), ROWS_SHOWN);
    // In an empty list `select_` names no entry, so the count is checked before the access.
    if (IsDecidePressed() && lab.Count() > 0) {
        Choose(form, At(lab.entries, form.select_));
        return true;
    }
    return !IsBackPressed() || Leave(form);
}

/// English headings are wider, and spread out by this much.
int GetSpread() {
    return En() ? 10 : 0;
}

// `row` counts from the top of the whole list, and the scroll value is taken off for the place on
// screen: scrolled by 2, row 3 lies 18 pixels below the first visible one.
void DrawEntry(SubForm& form, Graphics& g, const WindowRect& wnd, int row) {
    Laboratory& lab = form.State<Laboratory>();
    const Ref<ItemData> item = At(lab.entries, row);
    const int y = wnd.boxTop + 8 + 18 * (row - form.scrollValue_);
    const Rect area(wnd.boxLeft + 29, y + 1, wnd.boxRight - wnd.boxLeft - 39, 14);
    const int color = LightRow(g, area, row == form.select_);
    AddTouchRect(g, GameView::ID_SLIST, area, GameView::VALUE_SELECT | row,
                 TouchOption::Create(TouchOption::FLAG_MARKER));
    if (row == form.select_) DrawListCursor(g, wnd.boxLeft, y + 8);
    DrawCom(g, RESCOM_ICON, item ? item->icon_ : ICON_CAR, wnd.boxLeft + 10, y);
    if (!item) {
        DrawText(g, "車種の改良をする", wnd.boxLeft + 30, y + 2, color);
        return;
    }

    const int rankX = wnd.boxRight - 70 - GetSpread();
    // A rank of -1 means none and draws nothing, but the name still ends before the rank's column,
    // so the columns stay in line.
    if (item->GetRank() != -1) DrawCom(g, RESCOM_RANK, item->GetRank(), rankX, y + 2);
    DrawFitted(g, item->name_, wnd.boxLeft + 30, y + 2, rankX - wnd.boxLeft - 31, color);
    DrawDigits(g, DigitsOfCost(item->devPoint_), item->devPoint_, wnd.boxRight - 10, y + 3, RIGHT);
    if (!item->new_) return;
    DrawCom(g, RESCOM_NEW, 0, wnd.boxLeft + 4, y);
    // The mark stays set while the window is open and the item is only noted for `Leave`. Drawing
    // comes round again and again, hence the check that it is noted once.
    if (!lab.seenAsNew.Contains(item)) lab.seenAsNew.Add(item);
}

// Adds up all tunable bodies. Every entry of `tuneCount_` may reach the body's maximum: counts of
// 5, 2 and 0 with a maximum of 5 add 7 to `done` and 15 to `possible`.
void DrawTuningCount(Graphics& g, const WindowRect& wnd) {
    int done = 0;
    int possible = 0;
    for (const Ref<CarData>& body : GetTunableBodies()) {
        for (int steps : body->tuneCount_) {
            done += steps;
            possible += body->GetTuneMax();
        }
    }
    DrawText(g, "改良回数", wnd.boxLeft + 10, wnd.boxBottom - 32, LABEL);
    DrawText(g, LT("<0>/<1>回", Concat(done, "\t", possible)), wnd.boxLeft + 10, wnd.boxBottom - 16, INK);
}

// Fills the space under the list: the tuning total for the null entry, the part's figures for an
// item whose script opens with SCR_PARTS, and the explanation for the rest. The script's length
// comes first, as an item may have none.
void DrawDetail(Graphics& g, const WindowRect& wnd, const Ref<ItemData>& item) {
    const ScopedFont small(g, 10);
    const int width = wnd.boxRight - wnd.boxLeft - 10;
    if (!item) {
        DrawTuningCount(g, wnd);
    } else if (item->execsScript_.Length() > 0 && item->execsScript_[0][0] == SCR_PARTS) {
        // The command names the part that it finds by its element code.
        const Ref<PartsData> model = app::UnpackElements(item->execsScript_[0][1])->Get<PartsData>();
        DrawPartsInfo(g, wnd.boxLeft + 5, wnd.boxBottom - 32, width, nullptr, model, true, 10);
    } else {
        DrawParagraph(g, item->GetExplain(), wnd.boxLeft + 5, wnd.boxBottom - 32, width, 26, INK);
    }
}

void TYPE_LABORATORY_Draw(SubForm& form, Graphics& g) {
    const Laboratory& lab = form.State<Laboratory>();
    const WindowRect wnd = form.DrawWindow(g, 218, 186, "新しい技術を研究出来ます", 8, 24, 21, WNDFLAG_BOX);
    DrawScroll(form, g, wnd, lab.Count(), ROWS_SHOWN, 0, GameView::VALUE_SELECT);
    DrawText(g, "ﾗﾝｸ", wnd.boxRight - 58 - GetSpread(), GetBoxHeaderY(wnd.boxTop), LABEL, RIGHT);
    DrawText(g, "研究ﾃﾞｰﾀ", wnd.boxRight - 5 + GetSpread(), GetBoxHeaderY(wnd.boxTop), LABEL, RIGHT);
    for (int row = form.scrollValue_; row < std::min(form.scrollValue_ + ROWS_SHOWN, lab.Count()); row++) {
        DrawEntry(form, g, wnd, row);
    }
    DrawLine(g, wnd.boxLeft + 2, wnd.boxBottom - 38, wnd.boxRight - 3, wnd.boxBottom - 38, app::COLOR_RULED_LINE);
    // A null entry under the cursor is the tuning one and changes the footer. The count guards the
    // access here too.
    const bool improvement = lab.Count() > 0 && !At(lab.entries, form.select_);
    if (lab.Count() > 0) DrawDetail(g, wnd, At(lab.entries, form.select_));
    DrawFooter(g, wnd, improvement ? "タッチで改良する車種を選びます" : "タッチで研究を開始します", LABEL);
}

}  // namespace

// Runs a lab task to its end at once. The building must have one.
void LaboTaskFinish(Building& building) {
    LaboTask& task = *building.laboTask_;
    // Ends one piece of work after another, and stops only when `EndWorkTask` has left none.
    while (!task.workTask_.IsEmpty()) {
        task.EndWorkTask();
    }
    if (task.type_ == LaboTask::TYPE_TECHNOLOGY) {
        const Ref<TechnologyData> technology = task.target_->Get<TechnologyData>();
        // Announces the level after the present one, so a technology at level 2 is shown as
        // reaching 3. Keep this ahead of anything that changes `level_`.
        app::ExecEvent(EVENT_TECHNOLOGY_LEVELUP_SKIP, Concat(technology->name_, "\t", technology->level_ + 1),
                       {technology->id_});
    }
    // Only these kinds stop here, as this operation defines; the lab task's own summary would stop any kind, which
    // differs only for the research kind that nothing starts.
    if (task.type_ == LaboTask::TYPE_TECHNOLOGY || task.type_ == LaboTask::TYPE_TRAINING) task.Stop(false);
}

void RegisterLaboratoryWindows(WindowRegistry& windows) {
    windows.Add(TYPE_LABORATORY,
                {.init = TYPE_LABORATORY_Init, .draw = TYPE_LABORATORY_Draw, .update = TYPE_LABORATORY_Update});
}

}  // namespace game
