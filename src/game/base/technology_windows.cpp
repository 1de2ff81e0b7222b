// Choosing a technology to raise, seeing what its next level brings, and celebrating that level.
#include <optional>
#include <vector>

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/facility_windows.h"
#include "game/cars/element_code.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/labo_task.h"
#include "game/core/map.h"
#include "game/core/records/item_data.h"
#include "game/core/records/rank_bonus_data.h"
#include "game/core/records/technology_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/event.h"
#include "game/core/resources/game.h"
#include "game/core/sounds.h"
#include "game/core/util.h"
#include "game/core/util_drawing.h"
#include "game/screen/box_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/screen/time_text.h"
#include "game/staff/team_rank.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {

namespace {

constexpr int RIGHT = Graphics::ANCHOR_RIGHT;

// Drawing and scrolling must agree on this number, or the cursor could leave the visible rows.
constexpr int LIST_ROWS = 6;
constexpr int LIST_ROW_HEIGHT = 21;

/// From here on, what a technology reinforces is a parts type; below, a body style.
constexpr int REINFORCE_PARTS = 100;

// The frames of the celebration.
constexpr int CELEBRATION_START = -5;
constexpr int BURST_FRAME = 10;
constexpr int JINGLE_FRAME = 20;
constexpr int CONFETTI_FRAME = 25;
// The counter starts at -5 and gains one per update, so the burst comes after 15 updates and the
// window can be closed after 45.
constexpr int READY_FRAME = 40;

ItemData& GetMaterial() {
    return *App().itemData_[ItemData::ID_BANANA];
}

// A stock equal to the cost is enough. The digits, the start button and the confirmation all rely
// on this one test, so they cannot disagree.
bool HasMaterial(const TechnologyData& tech) {
    return GetMaterial().GetStock() >= tech.GetLevelUpCost();
}

int GetCostDigits(const TechnologyData& tech) {
    return HasMaterial(tech) ? RESCOM_NUM_COUNT : RESCOM_NUM_FACILITY;
}

bool IsFound(const TechnologyData& tech) {
    return tech.state_ == TechnologyData::STATE_FINDED;
}

// The present limit can lie below levelMax_. At level 3 with a limit of 3 and a maximum of 5, the
// technology cannot rise for now.
bool IsBelowLimit(const TechnologyData& tech) {
    return tech.level_ < tech.GetLevelLimit(nullptr);
}

// The list applies this before it opens the question, and the question fills its pages with it, so
// the chosen technology is among those pages.
bool CanRise(const TechnologyData& tech) {
    return IsFound(tech) && IsBelowLimit(tech);
}

Array<int> GetIds(const Table<TechnologyData>& technologies) {
    const Array<int> ids(technologies.Length());
    std::ranges::transform(technologies, ids.begin(), [](const Ref<TechnologyData>& tech) { return tech->id_; });
    return ids;
}

// The list holds ids, and an id is also the record's index in the table. The index must lie inside
// the list, so callers that may meet an empty list check its length first.
const Ref<TechnologyData>& GetListed(const SubForm& form, int index) {
    return App().technologyData_[form.list1_[index]];
}

// ---- One bar of the list

void DrawLevelGauge(Graphics& g, int x, int y, const TechnologyData& tech) {
    enum Piece { FIRST, MIDDLE, END_CAP };
    constexpr int LAMP_STEP = 9;
    ResourceManager& art = *App().resGame_;
    int pieceX = x;
    // Each piece starts where the one before it ended, by its own width, so the pieces have to be
    // drawn from left to right.
    const auto drawPiece = [&](int piece) {
        art.DrawSeb(g, pieceX, y + 1, RESGAME_LEVEL_GAUGE, piece);
        pieceX += art.seb[RESGAME_LEVEL_GAUGE]->GetBRect(piece).Width;
    };
    // The first piece stands for the first level.
    drawPiece(FIRST);
    // A maximum of 5 gives the first piece, four middle ones and the cap.
    for (int level = 2; level <= tech.levelMax_; level++)
        drawPiece(MIDDLE);
    drawPiece(END_CAP);
    const int limit = tech.GetLevelLimit(nullptr);
    // Lamps go only as far as the present limit. With a limit of 4 and level 2 there are two lit
    // and two dark ones, and any levels above the limit stay without a lamp.
    for (int level = 0; level < limit; level++) {
        art.DrawSeb(g, x + LAMP_STEP * level, y, RESGAME_LEVEL_LAMP, level < tech.level_ ? 1 : 0);
    }
}

void DrawNextLevelTerms(Graphics& g, int right, int y, const TechnologyData& tech) {
    // The half size is the clock's: the time has its own font size, the cost its own icon and digit sprites.
    {
        const ScopedScale half(g, 0.5f);
        App().resCom_->DrawSeb(g, right - 55, y - 0.5f, RESCOM_CLOCK, 2);
    }
    const ScopedFont font(g, 6);
    g.DrawString(app::GetTimeTextUnit(LaboTask::GetWorkTimeTechnology(tech), true, 2, false, u' '), right - 55, y + 7,
                 Graphics::ANCHOR_CENTER, app::COLOR_FONT_LIGHTBLUE);
    // A cost of -1 stands for none: the time is already drawn, and the icon and number are left
    // out.
    if (tech.GetLevelUpCost() == -1) return;
    app::DrawIcon(g, right - 34, y - 2.5f, GetMaterial(), false, false);
    app::DrawNumImage(g, GetCostDigits(tech), tech.GetLevelUpCost(), right - 8, y + 1, 0, RIGHT);
}

// ---- The list

Ref<Building> FindIdleLaboratory() {
    // Takes the first laboratory without a task. Null is a valid result: the list still opens, and
    // the question refuses the start with a message.
    for (const Ref<Building>& laboratory : App().mapFactory_->modelBuildings_[app::CHIP_LABORATORY]) {
        if (!HasLaboTask(*laboratory)) return laboratory;
    }
    return nullptr;
}

void TYPE_TECHNOLOGY_Init(SubForm& form) {
    const Table<TechnologyData> found = app::SelectRecords(App().technologyData_, IsFound);
    // New technologies move to the top, and both groups keep their order: ids 1, 2, 3, 4 with 2
    // and 4 new become 2, 4, 1, 3.
    std::ranges::stable_partition(found, [](const Ref<TechnologyData>& tech) { return tech->new_; });
    form.list1_ = GetIds(found);
    // A laboratory that the window was opened with is kept; the search only fills a gap.
    if (!form.building_) form.building_ = FindIdleLaboratory();
}

void DrawMaterialBand(Graphics& g, const WindowRect& wnd) {
    App().resGame_->DrawSeb(g, wnd.boxLeft, wnd.boxTop - 20, RESGAME_HEADER_BAND);
    app::DrawIcon(g, wnd.boxLeft + 5, wnd.boxTop - 18.5f, GetMaterial(), false, false);
    app::DrawNumImage(g, RESCOM_NUM_COUNT, GetMaterial().GetStock(), wnd.boxLeft + 38, wnd.boxTop - 15, 0, 0);
    g.SetColor(Graphics::WHITE);
    g.DrawStringShadow("所持", wnd.boxLeft + 75, wnd.boxTop - 15, app::COLOR_FONT_LIGHTBLUE, RIGHT);
    g.DrawString("消費量", wnd.boxRight - 10, wnd.boxTop - 16, RIGHT, app::COLOR_FONT_LIGHTBLUE);
}

void TYPE_TECHNOLOGY_Draw(SubForm& form, Graphics& g) {
    const int count = form.list1_.Length();
    const WindowRect wnd = form.DrawWindow(g, 218, 194, "どれを進化しますか？", 8, 24, 21, WNDFLAG_BOX);
    const ScopedFont font(g, 10);
    DrawScroll(form, g, wnd, count, LIST_ROWS, 0, GameView::VALUE_SELECT);
    DrawMaterialBand(g, wnd);
    // Only the visible rows are drawn. Scrolled to 3 in a list of 7, the loop runs from 3 to 6 and
    // leaves two rows empty. The touch value carries the index in the whole list, not the row on
    // the screen.
    for (int index = form.scrollValue_; index < std::min(form.scrollValue_ + LIST_ROWS, count); index++) {
        const int y = wnd.boxTop + 14 + (index - form.scrollValue_) * LIST_ROW_HEIGHT;
        const bool selected = index == form.select_;
        GameView::AddTouch(g, GameView::ID_SLIST, wnd.boxLeft + 29, y - 7, wnd.boxRight - wnd.boxLeft - 38, 14,
                           GameView::VALUE_SELECT | index);
        DrawTechnologyBar(g, wnd.boxLeft + 6, y - 6, *GetListed(form, index), selected, 0);
        if (selected) App().resCom_->DrawSeb(g, wnd.boxLeft, y, RESCOM_FINGER_R, app::GetLoopCounter());
    }
    // Guards against an index error: before any technology is discovered the list is empty and has no explanation.
    if (count > 0) DrawFooter(g, wnd, GetListed(form, form.select_)->explain_, app::COLOR_FONT_BLACK);
}

// The task is set up anew before its work is added, and started last, when its target and duration
// are known. The laboratory must have a task object.
void StartResearch(const Building& laboratory, const Ref<TechnologyData>& tech) {
    LaboTask& task = *laboratory.laboTask_;
    task.Init(LaboTask::TYPE_TECHNOLOGY, Make<DataPack>(tech));
    task.AddWorkTaskTechnology(LaboTask::GetWorkTimeTechnology(*tech));
    task.Start();
    app::PlaySe(RESSOUND_SPEED_UP);
}

bool TYPE_TECHNOLOGY_Update(SubForm& form) {
    const int count = form.list1_.Length();
    // Takes the question out of the form and clears the field in one step, so its answer is
    // handled just once.
    if (const Ref<SubForm> question = std::exchange(form.dialog_, nullptr)) {
        // The player may have turned to another page in the question. The cursor follows to that
        // technology, because the research below starts with the row under the cursor.
        if (const int row = Util::Search(form.list1_, question->technology_->id_); row >= 0) form.select_ = row;
        form.ScrollUpdate(count, LIST_ROWS);
        if (question->result_ == ANSWER_YES) {
            StartResearch(*form.building_, GetListed(form, form.select_));
            return form.Pop(ANSWER_YES);
        }
    }
    form.ScrollControl(count, LIST_ROWS);
    // Guards against an index error: an empty list has no row for the decide key to take.
    if (IsDecidePressed() && count > 0 && CanRise(*GetListed(form, form.select_))) {
        // The question stays in dialog_ so that a later update can read its answer and its
        // technology. The laboratory is passed on even when it is null, since the question itself
        // checks for that.
        form.dialog_ = Make<SubForm>(TYPE_TECH_UPGRADE);
        form.dialog_->technology_ = GetListed(form, form.select_);
        form.dialog_->building_ = form.building_;
        form.Push(form.dialog_);
        return true;
    }
    return IsBackPressed() ? form.Pop() : true;
}

// ---- What the next level brings. These judge a technology whose level has been raised for the purpose.

struct NextLevel {
    /// The effect rows (`ary1_`); missing until the first update builds them.
    std::optional<std::vector<Unlock>> unlocks;
};

Unlock DescribeBoost(const TechnologyData& tech) {
    const int type = tech.reinforceType_;
    // Type 7 is body style 7, and type 103 is parts type 3.
    const Ref<DataPack> target = type < REINFORCE_PARTS ? Make<DataPack>(App().bodyStyleData_[type])
                                                        : Make<DataPack>(App().partsTypeData_[type - REINFORCE_PARTS]);
    // The level is already the raised one, so the gain is the step up to it: going from 2 to 3
    // with values of 10 and 15 shows 5%.
    const int gain = tech.GetReinforceValue(tech.level_) - tech.GetReinforceValue(tech.level_ - 1);
    return {target,
            LT("<co=60,100,200><0></co>の性能が<co=60,100,200><1>%</co>向上", Concat(target->GetName(), "\t", gain)),
            true};
}

Unlock DescribeResearch(const Ref<ItemData>& item) {
    return {Make<DataPack>(item), LT("<co=60,100,200><0></co>が研究可能", item->name_)};
}

/// Whether `levels`, by technology, names just the level that `tech` has.
bool NamesLevelOf(const auto& levels, const TechnologyData& tech) {
    // The level must match exactly, so an unlock is listed at the one level that names it and not
    // again at higher ones. A missing array, or one too short for this id, names nothing.
    return levels && tech.id_ < levels.Length() && levels[tech.id_] == tech.level_;
}

// A negative entry asks nothing of its technology. With -1, 2, only technology 1 is checked, and
// it needs at least level 2.
bool MeetsLevels(const Array<int8_t>& levels) {
    for (int id = 0; id < levels.Length(); id++) {
        if (levels[id] >= 0 && App().technologyData_[id]->level_ < levels[id]) return false;
    }
    return true;
}

void ListSales(std::vector<Unlock>& unlocks, const RankBonusData& bonus) {
    for (const Array<int>& sale : bonus.sales_) {
        // An element code unpacks only to an item, a part or a car kit; every other code gives null and no row.
        const Ref<DataPack> goods = app::UnpackElements(sale[RankBonusData::SALE_CODE]);
        if (!goods) continue;
        // An item in research is announced whatever its name; only the goods that come in need one.
        if (const Ref<ItemData> item = goods->Get<ItemData>(); item && item->state_ == ItemData::STATE_RESEARCH) {
            unlocks.push_back(DescribeResearch(item));
        } else if (!goods->GetName().IsNullOrEmpty()) {
            unlocks.push_back({goods, LT("<co=60,100,200><0></co>を入荷", goods->GetName())});
        }
    }
}

std::vector<Unlock> ListUnlocks(TechnologyData& tech) {
    // Raises the shared record itself, so that every check below, CheckPass included, sees the
    // next level. The guard lowers it again on every way out, even by an exception; without it,
    // merely looking at a page would raise the technology for good.
    tech.level_++;
    const Finally restore([&tech] { tech.level_--; });

    std::vector<Unlock> unlocks;
    if (tech.reinforceType_ != -1) unlocks.push_back(DescribeBoost(tech));
    for (const Ref<ItemData>& item : app::Records(App().itemData_)) {
        if (item->state_ != ItemData::STATE_UNFINDED || !NamesLevelOf(item->appearTechnology_, tech)) continue;
        // The test above showed that this technology reaches the level the item names; this one
        // makes sure that the other technologies meet theirs too.
        if (MeetsLevels(item->appearTechnology_)) unlocks.push_back(DescribeResearch(item));
    }
    for (const Ref<RankBonusData>& bonus : app::Records(App().rankBonusData_)) {
        if (bonus->state_ != RankBonusData::STATE_COMPLETE || !NamesLevelOf(bonus->technology_, tech)) continue;
        if (bonus->CheckPass()) ListSales(unlocks, *bonus);
    }
    return unlocks;
}

// ---- The question

void ShowPage(SubForm& form) {
    // The technology and its rows change together. The update compares only the technology to
    // decide whether the rows still fit the page.
    form.technology_ = GetListed(form, form.page_);
    form.State<NextLevel>().unlocks = ListUnlocks(*form.technology_);
}

void TYPE_TECH_UPGRADE_Init(SubForm& form) {
    // Only discovered technologies, which the list shows. Confirming one that the list lacks would leave the list's
    // cursor where it was, and the list would start the research under it, not the one confirmed at its price.
    form.list1_ = GetIds(app::SelectRecords(App().technologyData_, CanRise));
    // The search gives a negative number if the technology is not on the list; the first page is
    // then shown.
    form.page_ = std::max(Util::Search(form.list1_, form.technology_->id_), 0);
}

void DrawCostLine(Graphics& g, int left, int y, const TechnologyData& tech) {
    constexpr int SEPARATOR = 10;
    // One digit set serves the cost, the separator and the stock, so a shortage colours the whole
    // line. The cost is aligned to the right and the stock to the left, which keeps the separator
    // in place for numbers of any length.
    const int digits = GetCostDigits(tech);
    const ScopedScale larger(g, 1.14f);
    app::DrawIcon(g, left + 109, y - 3, GetMaterial(), false, false);
    app::DrawNumImage(g, digits, tech.GetLevelUpCost(), left + 147, y, 0, RIGHT);
    App().resCom_->DrawSebAnchor(g, left + 155, y, digits, SEPARATOR, Graphics::ANCHOR_CENTER);
    app::DrawNumImage(g, digits, GetMaterial().GetStock(), left + 163, y, 0, 0);
}

void TYPE_TECH_UPGRADE_Draw(SubForm& form, Graphics& g) {
    TechnologyData& tech = *form.technology_;
    const WindowRect wnd =
        form.DrawWindow(g, 218, 188, "進化内容の確認", 8, 24, 32, WNDFLAG_BOX, form.page_, form.list1_.Length());
    const int left = wnd.boxLeft;
    const int top = wnd.boxTop;
    g.DrawString(LT("<0>のﾃｸﾉﾛｼﾞｰ", tech.name_), WINDOW_MIDDLE, GetBoxHeaderY(top), Graphics::ANCHOR_CENTER,
                 app::COLOR_FONT_LIGHTBLUE);
    {
        const ScopedZoom doubled(g, left + 25, top + 12, 2.0f);
        app::DrawIcon(g, 0, 0, tech);
    }
    App().resCom_->DrawSeb(g, left + 110, top + 15, RESCOM_LEVEL, 0);
    app::DrawNumImage(g, RESCOM_NUM_LEVEL, tech.level_, left + 147, top + 15, 0, RIGHT);
    DrawLevelArrow(g, left + 152.5f, top + 20, form.loopCounter_);
    // The record holds the present level again, since ListUnlocks has undone its raise, so the
    // next one is added here.
    app::DrawNumImage(g, RESCOM_NUM_LEVEL, tech.level_ + 1, left + 163, top + 15, 0, 0);
    DrawCostLine(g, left, top + 36, tech);
    constexpr int UNLOCK_TEXT_WIDTH = 168;
    const std::optional<std::vector<Unlock>>& unlocks = form.State<NextLevel>().unlocks;
    DrawUnlocks(form, g, wnd, top + 57, unlocks ? *unlocks : std::vector<Unlock>{}, UNLOCK_TEXT_WIDTH);
    // These are the same two conditions that the update checks when the player confirms.
    DrawStartButton(g, wnd, form.building_ && HasMaterial(tech), true);
}

bool TYPE_TECH_UPGRADE_Update(SubForm& form) {
    const std::optional<std::vector<Unlock>>& unlocks = form.State<NextLevel>().unlocks;
    // Scrolling applies to the rows of the page that is still shown, so it comes before the page
    // turn. On the first update there are no rows yet.
    if (unlocks) form.ScrollControl(static_cast<int>(unlocks->size()), UNLOCK_ROWS);
    form.page_ = StepLeftRight(form.page_, form.list1_.Length());
    // Rebuilding goes through all items and bonuses, so it happens only on the first update and
    // when the page shows another technology.
    if (!unlocks || form.technology_ != GetListed(form, form.page_)) ShowPage(form);

    if (!IsDecidePressed()) return IsBackPressed() ? form.Pop() : true;
    // A missing laboratory is reported before missing material. Both refusals leave the question
    // open; only a valid start closes it with a yes.
    if (!form.building_) {
        form.Push(LT("作業可能な研究所がありません"));
    } else if (!HasMaterial(*form.technology_)) {
        form.Push(LT("<0>が不足しています", GetMaterial().name_));
    } else {
        form.Pop(ANSWER_YES);
    }
    return true;
}

// ---- The celebration

void TYPE_TECHNOLOGY_LVUP_Init(SubForm& form) {
    LoadCelebration(form);
    form.frame_ = CELEBRATION_START;
}

/// The owner cheers while the technology's icon rises and shines.
void DrawUnveiling(Graphics& g, const TechnologyData& tech, int frame) {
    constexpr int X = 118;
    ResourceManager& art = *App().resCom_;
    // Negative until the burst, so the owner's animation is held at its start by the clamp below.
    const int sinceBurst = frame - BURST_FRAME;
    const int rise = Graph::Easing(0, 15, 8, frame, 80);
    app::DrawOwner(g, X, 136, RESBODY_O_HAPPY, app::GetBodyFrame(RESBODY_O_HAPPY, std::max(sinceBurst, 0)),
                   *App().owner_);
    {
        const ScopedAlpha appearing(g, Graph::Easing(0, 255, 3, frame, 0));
        art.DrawSebAnchor(g, X, 101 - rise, RESCOM_ICON, tech.icon_, app::ANCHOR_CENTER_MIDDLE);
    }
    // Each picture of the burst lasts two frames: with five pictures it runs from frame 10 to 19.
    // The test for negative values is needed because -1 / 2 is 0, which would show the first
    // picture a frame early.
    if (sinceBurst >= 0 && sinceBurst / 2 < art.seb[RESCOM_BURST]->Length()) {
        art.DrawSeb(g, X, 109 - rise, RESCOM_BURST, sinceBurst / 2);
    }
    if (frame >= JINGLE_FRAME) {
        const int y = 97 - rise - Graph::Easing(0, 3, 3, frame - JINGLE_FRAME + 1, 80);
        Util::DrawShine(g, X, y, *art.seb[RESCOM_LEVELUP], 0, frame - JINGLE_FRAME, 1.0f, 40, 1.0f);
    }
}

void DrawLevelChange(Graphics& g, int level) {
    ResourceManager& art = *App().resCom_;
    art.DrawSeb(g, 60, 180, RESCOM_LEVEL, 0);
    // The technology has already risen when this window shows it: level 4 is drawn as 3 to 4. At
    // level 0 there is no earlier level to show.
    if (level > 0) app::DrawNumImage(g, RESCOM_NUM_LEVEL_CHANGE, level - 1, 110, 181, 0, RIGHT);
    for (const int x : {120, 128, 136}) {
        art.DrawSeb(g, x, 187, RESCOM_SCROLL_ARROW, 1);
    }
    app::DrawNumImage(g, RESCOM_NUM_LEVEL_CHANGE, level, 152, 181, 0, 0);
}

void TYPE_TECHNOLOGY_LVUP_Draw(SubForm& form, Graphics& g) {
    if (!app::IsTopForm(form)) return;
    const TechnologyData& tech = *form.technology_;
    const Rect picture(30, 64, 177, 77);
    app::DrawWindow(g, 200, 170, 0, LT("ﾃｸﾉﾛｼﾞｰの進化完了"), 0, 0);
    app::DrawBox(g, 25, 59, 212, 199);
    FillRect2(g, 29, 63, 179, 79, app::Opaque(68, 19, 21), Graphics::BLACK);
    form.resEvents_[SubForm::EVENT_SPECIAL]->DrawSeb(g, 29, 63, RESSPECIAL_SEB_BG);
    {
        // Keeps the rising icon, its shine and the confetti from spilling over the frame of the
        // picture.
        const ScopedClip inside(g, picture.X, picture.Y, picture.Width, picture.Height);
        DrawUnveiling(g, tech, form.frame_);
        if (form.confetti_) form.DrawConffetti(g, picture.X, picture.Y, picture.Width, picture.Height);
    }
    DrawCelebrationText(g, LT("<co=3c64c8><0></co>のﾃｸﾉﾛｼﾞｰが\n進化しました!!", tech.name_),
                        3 * (form.frame_ - JINGLE_FRAME));
    DrawLevelChange(g, tech.level_);
    if (form.switch1_) DrawNextMark(g, 203, 201);
    GameView::AddTouch(GameView::ID_DLGCMD);
}

bool TYPE_TECHNOLOGY_LVUP_Update(SubForm& form) {
    form.frame_++;
    // The counter passes each number once, so the jingle plays and the confetti is made a single
    // time.
    if (form.frame_ == JINGLE_FRAME) app::PlayJingle(RESSOUND_SUCCESS);
    if (form.frame_ == CONFETTI_FRAME) form.CreateConfetti();
    if (form.confetti_) form.UpdateConfetti();
    // Until this frame no key is looked at, so the celebration cannot be skipped. The switch set
    // below makes the mark for going on appear together with the input.
    if (form.frame_ < READY_FRAME) return true;

    form.switch1_ = true;
    AdvanceNextMark();
    if (!IsDecidePressed() && !IsHurryHeld()) return true;
    const TechnologyData& tech = *form.technology_;
    // Reached once, as the window closes: the event for a finished technology comes first, then
    // the rank bonuses that the new level may have opened.
    if (tech.level_ >= tech.levelMax_) app::ExecEvent(EVENT_TECHNOLOGY_MAX, tech.name_);
    app::ExecuteRankupBonus(true);
    return form.Pop();
}

}  // namespace

void DrawTechnologyBar(Graphics& g, int x, int y, TechnologyData& tech, bool focus, int anchor) {
    const Rect bar = App().resGame_->seb[RESGAME_TECHNOLOGY_BAR]->GetBRect();
    // Turns the anchored point into the bar's upper left corner, from which everything below is
    // measured, whatever anchor the caller uses.
    const auto [anchoredX, anchoredY] = Graphics::GetAnchorPositionF(x, y, bar.Width, bar.Height, anchor);
    const int left = ToInt(anchoredX);
    const int top = ToInt(anchoredY);
    App().resGame_->DrawSeb(g, left, top - 3, RESGAME_TECHNOLOGY_BAR, focus ? 1 : 0);
    {
        const ScopedZoom small(g, left + 2, top - 1, 0.78f);
        app::DrawIcon(g, 0, 0, tech);
    }
    if (tech.level_ > 0) {
        const ScopedScale smaller(g, 0.67f);
        App().resCom_->DrawSebAnchor(g, left + 2, top + 14, RESCOM_LEVEL, 1, Graphics::ANCHOR_BOTTOM);
        app::DrawNumImage(g, RESCOM_NUM_LEVEL, tech.level_, left + 12, top + 14, 0, 0);
    }
    g.SetColor(Graphics::WHITE);
    g.DrawTextShadow(tech.name_, left + 29, top + 1, 35, app::COLOR_FONT_BLACK, Graphics::ANCHOR_TOP_LEFT);
    DrawLevelGauge(g, left + 64, top, tech);
    // At the limit there is no next level to reach, so the time and cost are left out.
    if (IsBelowLimit(tech)) DrawNextLevelTerms(g, left + bar.Width, top, tech);
}

void RegisterTechnologyWindows(WindowRegistry& windows) {
    // The celebration labels neither soft key; its own mark tells the player when it can be
    // closed.
    windows.AddTraits({TYPE_TECHNOLOGY_LVUP}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_TECHNOLOGY,
                {.init = TYPE_TECHNOLOGY_Init, .draw = TYPE_TECHNOLOGY_Draw, .update = TYPE_TECHNOLOGY_Update});
    windows.Add(TYPE_TECH_UPGRADE,
                {.init = TYPE_TECH_UPGRADE_Init, .draw = TYPE_TECH_UPGRADE_Draw, .update = TYPE_TECH_UPGRADE_Update});
    windows.Add(
        TYPE_TECHNOLOGY_LVUP,
        {.init = TYPE_TECHNOLOGY_LVUP_Init, .draw = TYPE_TECHNOLOGY_LVUP_Draw, .update = TYPE_TECHNOLOGY_LVUP_Update});
}

}  // namespace game
