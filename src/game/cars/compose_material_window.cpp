// The choice of materials for `parts_`, or for `car_` and, on further tabs, the parts that it carries.
#include <algorithm>
#include <cmath>

#include "framework/base/graph.h"
#include "game/cars/compose_selection.h"
#include "game/cars/composition.h"
#include "game/cars/parts_info.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/parts.h"
#include "game/core/records/item_data.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/core/store.h"
#include "game/core/util_geometry.h"
#include "game/screen/box_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/swipe_box.h"
#include "game/staff/economy.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;

constexpr int ROWS_SHOWN = 5;
constexpr int ROW_HEIGHT = 23;
constexpr int TAB_BAND = 24;
constexpr int SUMMARY_HEIGHT = 27;

/// `mode_` in which the rows show experience and cost in place of names.
constexpr int SHOWS_GAINS = 1;

// The window's own questions.
constexpr int ASK_STRIP_CAR = 1;
// These numbers come back as the dialog's `dialogId_`, by which the update tells which question
// was answered.
constexpr int ASK_START = 2;

/// A candidate's icon on its way into a slot, or out of it.
struct Flight {
    bool inward = true;
    int slot = 0;
    // An index into the selection's candidates, as `slot` is into its slots. Both lose their
    // meaning when the selection is rebuilt, so the flights are cleared with it.
    int row = 0;
    bool bySelect = false;  ///< It leaves from the row's icon, not from its button.
    // Stands still while `duration` is 0, so a flight waits for its first draw however many
    // updates pass before it.
    int frame = 0;
    int duration = 0;  ///< 0 until the first draw has measured the way.
};

/// The window's state, kept here in place of its fields: `selection` holds the five slots of `ary1_` and the
/// candidates of `ary2_`, with each candidate's chosen and available counts; `flights` stands for `ary3_` (the slot
/// animations, a request until its first draw measures the way); `emptying` for `value1_`; `lastRow` for `value2_`
/// (the candidate selected in the last update); and while the car warning is open, the pending slot record of
/// `object_` is `askedBySelect` with the selected row and the first free slot.
struct Composer {
    /// The part of each tab; null for the first, which is the car's.
    std::vector<Ref<Parts>> tabs;
    // Changes as soon as a material is put in or taken out. The flights merely show it afterwards,
    // so cost and experience never wait for them.
    ComposeSelection selection;
    std::vector<Flight> flights;
    bool emptying = false;  ///< The select key, pressed again, takes materials out.
    int lastRow = 0;
    bool askedBySelect = false;
};

// Exactly one of the selection's two targets is expected to be set; a part is looked at first.
Ref<DataPack> GetTarget(const ComposeSelection& selection) {
    return selection.parts_ ? Make<DataPack>(selection.parts_) : Make<DataPack>(selection.car_);
}

// Starts the choice afresh for the open page. With a car, the page picks a part out of `tabs`, and
// the null of the first tab means the car itself; without one, the target is the form's own part
// and `tabs` is not touched.
void SetComposeTarget(SubForm& form) {
    Composer& composer = form.State<Composer>();
    const Ref<Parts> parts = form.car_ ? At(composer.tabs, form.page_) : form.parts_;
    // The car is withheld when a part is the target. The rest of the window tells the two cases
    // apart by which of these pointers is null.
    composer.selection = ComposeSelection(parts ? nullptr : form.car_, parts);
    composer.flights.clear();
    form.data_ = GetTarget(composer.selection);
    form.select_ = 0;
    form.scrollValue_ = 0;

    const int peers = parts ? DataPack::TYPE_PARTS : DataPack::TYPE_CAR;
    for (int row = 0; row < composer.selection.Count(); row++) {
        // The explanation is raised when a candidate is of the target's own kind, a part for a
        // part or a car for a car. Items and kits alone do not raise it.
        if (composer.selection[row].pack->type_ != peers) continue;
        ExecEventOnce(parts ? EVENT_EXPL_MULTIPARTS_COMPOSE : EVENT_EXPL_MULTICAR_COMPOSE);
    }
    app::ClearTouchGuide(parts ? TGUIDE_PARTS_COMPOSE : TGUIDE_COMPOSE);
}

void TYPE_COMPOSE_MATERIAL_Init(SubForm& form) {
    App().store_->Sort(nullptr);
    if (form.car_) {
        // The leading null keeps tab numbers and entries in step: a car with one composable part,
        // one empty place and one other part gets two tabs, null and the composable part. A window
        // opened for a part alone has neither tabs nor a strip, and the code below tests
        // `swipeBox_` for that.
        std::vector<Ref<Parts>>& tabs = form.State<Composer>().tabs;
        tabs.push_back(nullptr);
        std::ranges::copy_if(form.car_->parts_, std::back_inserter(tabs),
                             [](const Ref<Parts>& parts) { return parts && parts->IsCompose(); });
        form.swipeBox_ = MakeTabStrip(30, static_cast<int>(tabs.size()), 4);
    }
    SetComposeTarget(form);
}

// The candidate must have passed CanPutIn, as the slot comes straight from the selection. The
// material is in that slot at once, while its flight begins with no duration.
void PutIn(Composer& composer, int row, bool bySelect) {
    composer.flights.push_back(
        {.inward = true, .slot = composer.selection.PutIn(row), .row = row, .bySelect = bySelect});
    app::PlaySe(RESSOUND_LOCK);
}

void Add(SubForm& form, Composer& composer, bool bySelect) {
    if (!composer.selection.CanPutIn(form.select_)) return;
    const Ref<Car> car = composer.selection[form.select_].pack->Get<Car>();
    // A car that still wears parts is not put in yet. The question remembers how it was chosen,
    // and the update puts it in on a yes; until then the selection is unchanged.
    if (car && std::ranges::any_of(car->parts_, [](const Ref<Parts>& parts) { return parts != nullptr; })) {
        composer.askedBySelect = bySelect;
        AskAs(form, ASK_STRIP_CAR, LT("装備中のパーツを外して\n車を合成に使います"));
    } else {
        PutIn(composer, form.select_, bySelect);
    }
}

void Remove(Composer& composer, int row, bool bySelect) {
    // Keeps the minus key harmless on a candidate of which nothing is chosen, for which there is
    // no slot to empty.
    if (composer.selection[row].chosen == 0) return;
    composer.flights.push_back(
        {.inward = false, .slot = composer.selection.TakeOut(row), .row = row, .bySelect = bySelect});
    app::PlaySe(RESSOUND_UNLOCK);
}

/// Pressed again and again, the select key fills the slots with a candidate and then empties them.
void Toggle(SubForm& form, Composer& composer) {
    const int chosen = composer.selection[form.select_].chosen;
    // A turn from filling to emptying, or back, waits until no flight is under way. Quick presses
    // therefore stop at the full or empty state for a moment instead of running straight past it.
    const bool isStill = composer.flights.empty();
    // For a candidate that fits twice, the presses give 1, 2, then after the landing 1, 0, and
    // after the next landing 1 again. While `emptying` is set, a free slot is not enough to turn
    // back: nothing of this candidate may be left chosen.
    if (composer.selection.CanPutIn(form.select_) && (!composer.emptying || (chosen == 0 && isStill))) {
        composer.emptying = false;
        Add(form, composer, true);
    } else if (chosen > 0 && (composer.emptying || isStill)) {
        composer.emptying = true;
        Remove(composer, form.select_, true);
    }
}

void ChooseMaterials(SubForm& form, Composer& composer) {
    // The count is tested first, since an empty list has no entry at `select_`. A protected
    // candidate ignores the keys, just as its row shows a lock in place of buttons.
    if (composer.selection.Count() == 0 || composer.selection[form.select_].IsProtected()) return;
    if (IsDecidePressed()) {
        Toggle(form, composer);
    } else if (IsKeyPressed(Canvas::KEY_USER3)) {
        composer.emptying = false;
        Add(form, composer, false);
    } else if (IsKeyPressed(Canvas::KEY_USER4)) {
        composer.emptying = false;
        Remove(composer, form.select_, false);
    }
}

void AskToStart(SubForm& form, const ComposeSelection& selection) {
    const int64_t cost = selection.GetCost();
    // A cost of 0 means that there is nothing to start; the start command is drawn grey by the
    // same test.
    if (cost <= 0) return;
    if (!app::CheckMoney(cost)) {
        form.Push(LT("お金が足りません"), ItemData::ID_MONEY, cost);
    } else if (selection.HasPrecious()) {
        AskAs(form, ASK_START, LT("Aﾗﾝｸ以上の素材がありますが、\n合成を開始しますか？"));
        // Set after the question has been opened, because the dialog exists only from then on. The
        // cursor rests on "no", so a hasty press does not use up precious materials.
        form.dialog_->select_ = ANSWER_NO;
    } else {
        AskAs(form, ASK_START, LT("素材を消費して、\n合成を開始します"));
    }
}

void Start(SubForm& form, ComposeSelection& selection) {
    // The cost is reckoned while the selection still holds the materials; Spend, further down,
    // turns them into the list for the window that plays the composition.
    app::SubMoney(selection.GetCost(), true);
    const auto play = Make<SubForm>(TYPE_COMPOSE_EXECUTE);
    play->car_ = selection.car_;
    play->parts_ = selection.parts_;
    play->packList_ = selection.Spend();
    form.Push(play);
}

void AgeFlights(std::vector<Flight>& flights) {
    for (Flight& flight : flights) {
        // With a duration of 5, the frames 0 to 4 can be drawn, and the flight is removed in the
        // update that brings it to 5.
        if (flight.duration > 0) flight.frame++;
    }
    std::erase_if(flights, [](const Flight& flight) { return flight.duration > 0 && flight.frame >= flight.duration; });
}

/// True when another tab has been opened.
bool TurnTab(SubForm& form) {
    const int tab = form.swipeBox_ ? TakeTab(*form.swipeBox_) : SwipeBox::NONE;
    // A touch on the tab that is already open changes nothing; going on would throw away the
    // materials chosen there.
    if (tab == SwipeBox::NONE || tab == form.page_) return false;
    form.page_ = tab;
    SetComposeTarget(form);
    return true;
}

// Answers from a child window come first, then a change of tab, then the scrolling, and the keys
// last, so that they act on the row that is selected now. A change of tab ends the update early,
// as the selection has just been replaced.
bool TYPE_COMPOSE_MATERIAL_Update(SubForm& form) {
    Composer& composer = form.State<Composer>();
    if (const Ref<SubForm> child = TakeChild(form); child && child->result_ != SubForm::NO_RESULT) {
        if (child->type_ == TYPE_EVOLUTION_WINDOW) return form.Pop(RESULT_EVOLVING);
        // `select_` still names the row that the question was about, and `askedBySelect` tells
        // from where its icon should fly.
        if (child->result_ == ANSWER_YES && child->dialogId_ == ASK_STRIP_CAR)
            PutIn(composer, form.select_, composer.askedBySelect);
        if (child->result_ == ANSWER_YES && child->dialogId_ == ASK_START) Start(form, composer.selection);
    }
    if (TurnTab(form)) return true;
    AgeFlights(composer.flights);
    form.ScrollControl(composer.selection.Count(), ROWS_SHOWN);
    // The old row is compared as the new one is stored. Moving to another row ends the emptying,
    // so the first press there puts a material in.
    if (std::exchange(composer.lastRow, form.select_) != form.select_) composer.emptying = false;

    // At the level limit neither the choice nor the start reacts, and the drawing leaves out the
    // buttons and the command to match.
    if (!composer.selection.IsAtLevelLimit()) {
        ChooseMaterials(form, composer);
        if (IsKeyPressed(Canvas::KEY_USER1)) AskToStart(form, composer.selection);
    }
    // Switches between 0 and 1.
    if (app::IsPushSoftLabel(SOFT_KIRIKAE)) form.mode_ = SHOWS_GAINS - form.mode_;
    return !IsBackPressed() || form.Pop();
}

void DrawTabs(SubForm& form, Graphics& g, const WindowRect& wnd) {
    {
        const ScopedImageClip band(g, wnd.left - 1, wnd.top + 1, wnd.width + 2, TAB_BAND - 1);
        DrawCom(g, RESCOM_CATE_BACK, 0, wnd.left - 1, wnd.top + 1);
    }
    const auto drawTab = [&](Graphics& tabG, int x, int y, int width, int height, SwipeBox::SwipeItem& tab) {
        const int middleX = x + width / 2;
        const int middleY = y + height / 2;
        const bool current = tab.index_ == form.page_;
        if (current) DrawTabLight(tabG, middleX, middleY);
        // The current tab's icon bobs up as `frame2_` runs 1 and 2.
        const int lift = !current ? 0 : form.frame2_ == 1 ? 2 : form.frame2_ == 2 ? 1 : 0;
        // The null entry of the first tab leads to the car's icon.
        if (const Ref<Parts> parts = At(form.State<Composer>().tabs, tab.index_)) {
            DrawPartsIcon(tabG, parts, middleX - 7, middleY - 7 - lift);
        } else {
            app::DrawIcon(tabG, middleX - 7, middleY - 7 - lift, *form.car_, true);
        }
    };
    {
        const ScopedClip inside(g, wnd.left, wnd.top, wnd.width, wnd.height);
        form.swipeBox_->Draw(g, wnd.left - 1, wnd.top, wnd.width + 2, TAB_BAND, drawTab);
    }
    DrawSwipeScroll(form, g, wnd, *form.swipeBox_);
}

int GetSlotX(const WindowRect& wnd, int slot) {
    // The slots stand 17 pixels apart and are counted back from the right edge: of five, slot 4
    // lies 16 pixels from it and slot 0 lies 16 + 4 * 17 = 84.
    return wnd.boxRight - 16 - 17 * (ComposeSelection::SLOTS - 1 - slot);
}

void DrawMaterialIcon(Graphics& g, DataPack& material, int x, int y) {
    constexpr int FILLED_SLOT = 1;
    // A rank of -1 marks a material that has none, and it gets no backing plate.
    if (GetMaterialRank(material) != -1) DrawCom(g, RESCOM_PARTS_BG, FILLED_SLOT, x, y, UNANCHORED, 0.5f);
    app::DrawIcon(g, x, y, material, UNANCHORED);
}

void DrawTargetAndSlots(Graphics& g, const WindowRect& wnd, const Composer& composer) {
    const ComposeSelection& selection = composer.selection;
    if (selection.parts_) {
        DrawPartsIcon(g, selection.parts_, wnd.boxLeft, wnd.boxTop - 18);
    } else {
        const ScopedZoom half(g, wnd.boxLeft + 8, wnd.boxTop - 6, 0.5f);
        DrawShownCar(g, selection.car_, 0, 0);
    }
    const int nameX = wnd.boxLeft + 20;
    DrawFitted(g, GetTarget(selection)->GetName(), nameX, GetBoxHeaderY(wnd.boxTop), GetSlotX(wnd, 0) - nameX - 2,
               LABEL);

    for (int slot = 0; slot < ComposeSelection::SLOTS; slot++) {
        // The selection fills a slot before the icon has arrived, so the slot is drawn empty while
        // a flight is on its way to it. Without this the icon would be seen twice.
        const auto isComing = [slot](const Flight& flight) { return flight.inward && flight.slot == slot; };
        if (const Ref<DataPack> material = selection.GetSlot(slot);
            material && std::ranges::none_of(composer.flights, isComing)) {
            DrawMaterialIcon(g, *material, GetSlotX(wnd, slot), wnd.boxTop - 19);
        } else {
            DrawPartsIcon(g, nullptr, GetSlotX(wnd, slot), wnd.boxTop - 19);
        }
    }
}

// Serves cars and parts alike. It shows the present level and, if `exp` is enough for at least one
// more, an arrow and the level that would be reached.
template <class Thing>
void DrawLevels(Graphics& g, const WindowRect& wnd, Thing& target, int exp, int loop) {
    constexpr int PULSE_FRAMES = 14;
    const int y = wnd.boxTop + 6;
    app::DrawSebIconLevel(g, wnd.boxLeft + 10, y, target.GetRare(), UNANCHORED);
    app::DrawLevel(g, wnd.boxRight - 167, y, target, app::OWN_LEVEL, RIGHT);
    const int levels = target.GetLevelUpInfo(exp)[0];
    if (levels == 0) return;
    DrawCom(g, RESCOM_BARW, ARROW_SMALL_RIGHT, wnd.boxRight - 165 + loop / 5 % 2, y + 5);
    app::DrawLevel(g, wnd.boxRight - 158, y, target, target.level_ + levels, UNANCHORED);
    // Draws the new level a second time on top, adding light that follows a cycle of 14 frames.
    const ScopedRenderMode glow(g, Graphics::OP_ADD, Util::Easing2(0, 200, PULSE_FRAMES, loop % PULSE_FRAMES, 0), 255);
    app::DrawLevel(g, wnd.boxRight - 158, y, target, target.level_ + levels, UNANCHORED);
}

void DrawSummary(SubForm& form, Graphics& g, const WindowRect& wnd, const ComposeSelection& selection) {
    const int exp = selection.GetExp();
    const int64_t cost = selection.GetCost();
    app::DrawBox(g, wnd.boxLeft, wnd.boxTop, wnd.boxRight, wnd.boxTop + 24);
    if (selection.parts_) {
        DrawLevels(g, wnd, *selection.parts_, exp, form.loopCounter_);
    } else {
        DrawLevels(g, wnd, *selection.car_, exp, form.loopCounter_);
    }
    const auto half = [&](int index) {
        return app::GetEvenlyDivisionArea(wnd.boxRight - 135, wnd.boxRight - 10, 10, index, 2, true);
    };
    const int y = wnd.boxTop + 7;
    DrawCom(g, RESCOM_EXP_PLATE, 0, half(0).left - 3, y);
    DrawText(g, String::Of(exp), half(0).right - 15, y, INK, RIGHT);
    DrawText(g, "費用", half(1).left - 15, y, LABEL);
    DrawText(g, YEN(cost), half(1).right, y, ColorOfPrice(cost), RIGHT);
}

/// Notes that the player has seen the material's record, and tells whether that is still new.
bool MarkRead(const DataPack& material) {
    // The flags sit on the record of the model, not on the single car or part. `new_` is merely
    // read here, so the row keeps its sign while that flag lasts.
    const auto mark = [](auto& record) {
        record.read_ = true;
        return record.new_;
    };
    if (const Ref<Parts> parts = material.Get<Parts>()) return mark(*parts->GetData());
    if (const Ref<Car> car = material.Get<Car>()) return mark(*car->GetData());
    if (const Ref<CarKit> kit = material.Get<CarKit>()) return mark(*kit->GetData());
    // Reached when the pack holds no part, car or kit; it is then taken to be an item without a
    // further test.
    return mark(*material.Get<ItemData>());
}

void DrawCandidateName(Graphics& g, const WindowRect& list, const DataPack& material, int y, int color) {
    const int rank = GetMaterialRank(material);
    if (rank == -1) {
        DrawText(g, material.GetName(), list.boxLeft + 30, y + 3, color);
        return;
    }
    // The name is fitted into a narrower space than above, to leave room for the rank at the
    // right.
    DrawFitted(g, material.GetName(), list.boxLeft + 30, y + 3, list.boxRight - list.boxLeft - 107, color);
    DrawGame(g, RESGAME_RANK_STR, 0, list.boxRight - 84, y + 4, RIGHT);
    DrawCom(g, RESCOM_RANK, rank, list.boxRight - 70, y + 2, RIGHT);
}

void DrawCandidateGains(Graphics& g, const WindowRect& list, const ComposeSelection& selection, int row, int y,
                        int color) {
    const Ref<DataPack> material = selection[row].pack;
    const int64_t cost = app::GetComposeCost(selection.car_, selection.parts_, material);
    DrawText(g, String::Of(app::GetComposeExp(selection.car_, selection.parts_, material)), list.boxLeft + 30, y + 3,
             color);
    // The colour answers whether one more of this material could be paid for on top of those
    // chosen: with 300 chosen and a cost of 200, the money is checked against 500.
    DrawText(g, YEN(cost), list.boxRight - 96, y + 3, app::CheckMoney(cost + selection.GetCost()) ? color : WORSE,
             RIGHT);
}

/// A touch on a row takes the focus from the start command.
Ref<TouchOption> Unfocusing() {
    return TouchOption::Create()->ExtendValues(GameView::VALUE_FOCUS);
}

void DrawCandidateControls(Graphics& g, const WindowRect& list, const ComposeSelection& selection, int row, int y) {
    const ComposeSelection::Candidate& candidate = selection[row];
    if (candidate.IsProtected()) {
        app::DrawLock(g, list.boxLeft - 9, y + 3, UNANCHORED);
        return;
    }
    if (app::GetComposeCompatible(selection.car_, selection.parts_, candidate.pack) == 1) {
        DrawCom(g, RESCOM_UP_MARK, 0, list.boxLeft - 6, y + 2);
    }
    if (selection.IsAtLevelLimit()) return;
    const auto addButton = [&](int id, int x, int key) {
        // The touch value carries the row along with the key, so a button can name a row other
        // than the selected one.
        GameView::AddTouch(g, id, x, y - 4, 30, 24, GameView::VALUE_SELECT | row, Unfocusing()->Keys(key));
    };
    if (candidate.chosen < candidate.available) addButton(GameView::ID_PLUS2, list.boxRight - 70, Canvas::KEY_USER3);
    if (candidate.chosen > 0) addButton(GameView::ID_MINUS2, list.boxRight - 40, Canvas::KEY_USER4);
}

void DrawCandidate(SubForm& form, Graphics& g, const WindowRect& list, const ComposeSelection& selection, int row) {
    const ComposeSelection::Candidate& candidate = selection[row];
    const int left = candidate.available - candidate.chosen;
    // Rows are placed relative to the first one shown: row 7 at a scroll of 5 lies 7 + 23 * 2 = 53
    // pixels below the box's top.
    const int y = list.boxTop + 7 + ROW_HEIGHT * (row - form.scrollValue_);
    const Rect area(list.boxLeft + 29, y + 1, list.boxRight - list.boxLeft - 98, 14);
    const int lit = LightRow(g, area, row == form.select_);
    // A row of which nothing is left to choose turns grey, unless it is the selected one.
    const int color = row == form.select_ || left > 0 ? lit : GREY;
    AddTouchRect(g, GameView::ID_SLIST, area, GameView::VALUE_SELECT | row, Unfocusing());

    app::DrawIcon(g, list.boxLeft + 10, y, *candidate.pack, UNANCHORED);
    if (form.mode_ == SHOWS_GAINS) {
        DrawCandidateGains(g, list, selection, row, y, color);
    } else {
        DrawCandidateName(g, list, *candidate.pack, y, color);
    }
    if (const Ref<ItemData> item = candidate.pack->Get<ItemData>()) {
        DrawText(g, item->GetNumText(left), list.boxRight - 70, y + 3, color, RIGHT);
    }
    DrawCandidateControls(g, list, selection, row, y);
    // Marking happens as the row is drawn, so candidates that have not been scrolled into view
    // stay unread.
    if (MarkRead(*candidate.pack)) app::DrawNew(g, list.boxLeft + 4, y, UNANCHORED, 0.67f);
}

void DrawCandidates(SubForm& form, Graphics& g, const WindowRect& wnd, const ComposeSelection& selection) {
    // A copy, so that lowering its top to clear the summary does not move the window's own box,
    // which the start command and the flights still measure from.
    WindowRect list = wnd;
    list.boxTop += SUMMARY_HEIGHT;
    app::DrawBox(g, list.boxLeft, list.boxTop, list.boxRight, list.boxBottom);
    DrawScroll(form, g, list, selection.Count(), ROWS_SHOWN, 0, GameView::VALUE_SELECT);
    if (form.mode_ == SHOWS_GAINS) DrawCom(g, RESCOM_EXP_PLATE, 0, list.boxLeft + 30, list.boxTop - 3);
    if (selection.Count() == 0) {
        DrawText(g, "合成可能な素材がありません", WINDOW_MIDDLE, list.boxTop + wnd.boxHeight / 2 - 14, LABEL, CENTER);
    }
    // With 7 candidates and a scroll of 3, rows 3 to 6 are drawn; the count ends the loop before
    // row 7.
    for (int row = form.scrollValue_; row < std::min(form.scrollValue_ + ROWS_SHOWN, selection.Count()); row++) {
        DrawCandidate(form, g, list, selection, row);
    }
}

/// It flies in an arc, and grows and fades as it nears the slot.
void DrawFlight(SubForm& form, Graphics& g, const WindowRect& wnd, Flight& flight) {
    constexpr float PIXELS_PER_FRAME = 120.0f;
    constexpr float BOW_PER_FRAME = 10.0f;
    const int button = wnd.boxRight - (flight.inward ? 55 : 25);
    const Point row(flight.bySelect ? wnd.boxLeft + 17 : button,
                    wnd.boxTop + SUMMARY_HEIGHT + 15 + ROW_HEIGHT * (flight.row - form.scrollValue_), 0);
    const Point slot(GetSlotX(wnd, flight.slot) + 7, wnd.boxTop - 10, 0);
    const Point from = flight.inward ? row : slot;
    const Point to = flight.inward ? slot : row;
    const float distance = std::hypot(static_cast<float>(to.X - from.X), static_cast<float>(to.Y - from.Y));
    // Measured here because the window's place is known when it is drawn. A way of 240 pixels
    // takes 240 / 120 + 4 = 6 frames, and the 4 keeps a short flight from ending at once.
    if (flight.duration == 0) flight.duration = ToInt(distance / PIXELS_PER_FRAME) + 4;

    // The division is sound as the distance cannot be 0: the row's end lies 52 pixels below the
    // slot's, plus or minus whole rows of 23, which never cancel out. The curve's middle point is
    // then pushed sideways by 10 pixels a frame of duration, so 60 for a flight of 6 frames.
    const float bow = BOW_PER_FRAME * flight.duration / distance;
    const int edging = flight.inward ? -80 : 80;
    // Values are given by place, not by time, and swapped for the way out. An icon is thus opaque
    // and at 50 percent by the row, and transparent and at 110 percent by the slot, whichever way
    // it flies.
    const auto ease = [&](int atRow, int atSlot, int curve) {
        return Graph::Easing(flight.inward ? atRow : atSlot, flight.inward ? atSlot : atRow, flight.duration,
                             flight.frame, curve);
    };
    const auto [x, y] = Graph::Bezier(from.X, from.Y, (from.X + to.X) / 2 + ToInt(bow * (to.Y - from.Y)),
                                      (from.Y + to.Y) / 2 - ToInt(bow * (to.X - from.X)), to.X, to.Y,
                                      Graph::Easing(0, Graph::BEZIER_END, flight.duration, flight.frame, edging));
    const ScopedAlpha fading(g, ease(255, 0, edging));
    const ScopedZoom zoom(g, x, y, ease(50, 110, -edging) / 100.0f);
    app::DrawIcon(g, 0, 0, *form.State<Composer>().selection[flight.row].pack, MIDDLE);
}

/// Returns whether there is one. Its touch opens the evolution of the window's `data_`.
bool DrawEvolutionIcon(SubForm& form, Graphics& g, const WindowRect& wnd, const ComposeSelection& selection) {
    const GradeInfo grade = GetGrade(*form.data_);
    // No icon at the last grade, nor for a car that is not in its normal state. For a part the car
    // is null, hence the test before its state is read.
    if (grade.grade >= grade.limit || (selection.car_ && selection.car_->state_ != Car::STATE_NORMAL)) return false;
    const auto materials =
        selection.parts_ ? selection.parts_->GetEvolutionParts() : selection.car_->GetEvolutionCars();
    // With no materials for the evolution the icon is still drawn, in its other look, and the
    // function still returns true.
    const bool possible = !materials.IsEmpty();
    DrawPopupIcon(g, wnd.boxLeft + 6, wnd.boxBottom + 13, PopupPanel::PopupType::Evolution, possible, true, 0.5f);
    return true;
}

void DrawStartCommand(SubForm& form, Graphics& g, const WindowRect& wnd, const ComposeSelection& selection) {
    // The icon is drawn as part of this sum, and the command moves 5 pixels to the right to make
    // room for it.
    const int x = WINDOW_MIDDLE + (DrawEvolutionIcon(form, g, wnd, selection) ? 5 : 0);
    const int y = wnd.boxBottom + 7;
    if (selection.IsAtLevelLimit()) {
        DrawText(g, "レベル上限に達しています", WINDOW_MIDDLE, y, INK, CENTER);
        return;
    }
    const bool isReady = selection.GetCost() > 0;
    g.SetColor(isReady ? COLOR_BLACK_TEXT : GREY);
    const Rect command = form.DrawCommand(g, "合成を開始する", x, y, CENTER, form.focus_ == 1, 10, false);
    // Without a touch area the grey command cannot be pressed. The area sends the key for which
    // the update calls AskToStart.
    if (!isReady) return;
    AddTouchRect(g, GameView::ID_DLGCMD, command, GameView::VALUE_FOCUS | 1,
                 TouchOption::Create()->Keys(Canvas::KEY_USER1));
}

void TYPE_COMPOSE_MATERIAL_Draw(SubForm& form, Graphics& g) {
    Composer& composer = form.State<Composer>();
    const int band = form.swipeBox_ ? TAB_BAND : 0;
    // The tab band is added to the window's height and to the space above the box alike, so the
    // list keeps its size with or without tabs.
    const WindowRect wnd = form.DrawWindow(g, 230, 219 + band, "合成素材を選びましょう", 8, 24 + band, 27, 0);
    if (form.swipeBox_) DrawTabs(form, g, wnd);
    DrawTargetAndSlots(g, wnd, composer);
    {
        const ScopedFont small(g, 10);
        DrawSummary(form, g, wnd, composer.selection);
        DrawCandidates(form, g, wnd, composer.selection);
    }
    DrawStartCommand(form, g, wnd, composer.selection);
    // Drawn last, so that the icons pass over the list and the slots. The reference matters: the
    // first draw stores the duration in the flight itself.
    for (Flight& flight : composer.flights) {
        DrawFlight(form, g, wnd, flight);
    }
}

}  // namespace

void RegisterComposeWindows(WindowRegistry& windows) {
    // The first of these labels is the one that the update asks about to switch the rows between
    // names and gains.
    windows.AddTraits({TYPE_COMPOSE_MATERIAL}, {.labels = {SOFT_KIRIKAE, SOFT_MODORU}});
    windows.Add(TYPE_COMPOSE_MATERIAL, {.init = TYPE_COMPOSE_MATERIAL_Init,
                                        .draw = TYPE_COMPOSE_MATERIAL_Draw,
                                        .update = TYPE_COMPOSE_MATERIAL_Update});
}

}  // namespace game
