// Tuning, which improves every car of a body step by step: the list of bodies, one body's steps, and a step's result.
#include <algorithm>

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "game/cars/garage.h"
#include "game/cars/window_kit.h"
#include "game/cars/work_results.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/form_stack.h"
#include "game/core/game_save.h"
#include "game/core/records/car_data.h"
#include "game/core/resources/body.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/paint_records.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/base_calls.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;

// Shared by the scrolling and the drawing, which must agree on it or the cursor could leave the
// visible rows.
constexpr int ROWS_SHOWN = 6;

bool IsBeingTuned(const CarData& body) {
    // A group number of -1 means that no crew is working on this body.
    return app::GetTuneCarGroup(body.id_) != -1;
}

int GetTunedSpeck(const CarData& body, int tune) {
    // `tune` counts the kinds of tuning from 0; `TUNESTATUS` turns it into the number of the spec,
    // which is what `GetSpeck` and `SPECKNAMES` expect.
    return body.GetSpeck(At(CarData::TUNESTATUS, tune), nullptr, true, true);
}

const char* GetTuneName(int tune) {
    return CarData::SPECKNAMES[At(CarData::TUNESTATUS, tune)];
}

/// The four kinds of tuning stand in two columns.
app::Slot GetSpeckCell(int left, int right, int tune) {
    // Gives only the horizontal place. Callers derive the row from `tune / 2`, so kind 3 stands in
    // the right column of the second row.
    return app::GetEvenlyDivisionArea(left, right, 10, tune % 2, 2, true);
}

// ---- The bodies, whose ids are in `list1_` ----

void TYPE_TUNE_MACHINE_LIST_Init(SubForm& form) {
    const Table<CarData> bodies =
        app::SelectRecords(App().carData_, [](const CarData& body) { return body.tunePossible_; });
    // Highest rank number first. The sort is stable, so bodies of equal rank keep their order in
    // the table.
    std::ranges::stable_sort(bodies, std::greater(), [](const Ref<CarData>& body) { return body->GetRank(); });
    // Holds ids rather than positions in the sorted table, because the windows look the bodies up
    // again in `carData_`.
    form.list1_ = Array<int>(bodies.Length());
    std::ranges::transform(bodies, form.list1_.begin(), [](const Ref<CarData>& body) { return body->id_; });
    app::ClearTouchGuide(TGUIDE_TUNE);
}

bool TYPE_TUNE_MACHINE_LIST_Update(SubForm& form) {
    // A body's window that has no result has started its work.
    if (const std::optional<int> answer = TakeAnswer(form)) {
        if (*answer == SubForm::NO_RESULT) return form.Pop(0);
        // Any other answer is the id of the body that was left with the back key. The list stays
        // open and only brings its scrolling up to date.
        form.ScrollUpdate(form.list1_.Length(), ROWS_SHOWN);
        return true;
    }
    form.ScrollControl(form.list1_.Length(), ROWS_SHOWN);
    // With an empty list there is no row to open, and `select_` would point at nothing.
    if (IsDecidePressed() && form.list1_.Length() > 0) {
        SubForm& body = OpenChild(form, TYPE_TUNE_MACHINE);
        // The child gets the whole list and the chosen position, not just one body, so the player
        // can page through the bodies without coming back here.
        body.list1_ = form.list1_;
        body.page_ = form.select_;
        return true;
    }
    // True keeps the window open. `Pop` is evaluated only once the back key is pressed.
    return !IsBackPressed() || form.Pop(RESULT_BACK);
}

void DrawBodyRow(SubForm& form, Graphics& g, const WindowRect& wnd, int row) {
    CarData& body = *App().carData_[form.list1_[row]];
    // Rows are 19 pixels apart and counted from the first visible one: with `scrollValue_` 2, row
    // 4 stands 7 + 38 = 45 pixels below the top of the box.
    const int y = wnd.boxTop + 7 + 19 * (row - form.scrollValue_);
    const Rect area(wnd.boxLeft + 9, y, wnd.boxRight - wnd.boxLeft - 19, 16);
    LightRow(g, area, row == form.select_);
    if (row == form.select_) DrawListCursor(g, wnd.boxLeft, y + 8);
    // The row number is combined with the selection flag in one value, so a touch says both that
    // something was chosen and what.
    AddTouchRect(g, GameView::ID_SLIST, area, GameView::VALUE_SELECT | row);

    const bool busy = IsBeingTuned(body);
    const int color = busy ? GREY : INK;
    DrawCom(g, RESCOM_ICON, ICON_CAR, wnd.boxLeft + 10, y);
    DrawText(g, body.GetName(0), wnd.boxLeft + 35, y + 2, color);
    DrawCom(g, RESCOM_RANK, body.GetRank(), wnd.boxRight - 70, y + 2);
    DrawText(g, busy ? LT("改良中") : Concat(body.GetTuneRatio(), "%"), wnd.boxRight - 10, y + 2, color, RIGHT);
    if (body.tuneNew_) app::DrawNew(g, wnd.boxLeft + 4, y, UNANCHORED, 0.67f);
    // Drawing is what marks a body as read, so those never scrolled into view stay unread here.
    body.read_ = true;
}

void TYPE_TUNE_MACHINE_LIST_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 218, 186, "車種の改良", 8, 24, 21, WNDFLAG_BOX);
    const int y = GetBoxHeaderY(wnd.boxTop);
    DrawScroll(form, g, wnd, form.list1_.Length(), ROWS_SHOWN, 0, GameView::VALUE_SELECT);
    DrawText(g, "車種の一覧", wnd.boxLeft + 5, y, LABEL);
    DrawText(g, "ﾗﾝｸ", wnd.boxRight - 58, y, LABEL, RIGHT);
    DrawText(g, "改良率", wnd.boxRight - 10, y, LABEL, RIGHT);
    // The lower of the two ends is used, so a short list stops at its last body: four bodies give
    // rows 0 to 3, not 0 to 5.
    for (int row = form.scrollValue_; row < std::min(form.scrollValue_ + ROWS_SHOWN, form.list1_.Length()); row++) {
        DrawBodyRow(form, g, wnd, row);
    }
    DrawFooter(g, wnd, "どの車種を改良しましょう", LABEL);
}

// ---- The body at `page_` of `list1_`; `select_` is a kind of tuning ----

Ref<CarData> GetShownBody(const SubForm& form) {
    // Needs a filled `list1_` and a `page_` within it; the list window guarantees both when it
    // opens this one.
    return App().carData_[form.list1_[form.page_]];
}

bool IsComplete(const CarData& body, int tune) {
    return body.tuneCount_[tune] >= body.GetTuneMax();
}

// The research data are paid here, when the work begins, while the step itself is counted in
// `OpenTuningResult`. That function finds the body and the kind of tuning through `mecCar_` and
// `mecCarTune_`, so both must stay unchanged while the crew works.
void StartTuning(Group& crew, const CarData& body, int tune) {
    const int cost = body.GetTuneResearch(tune);
    crew.SetMechanicWork(Group::MECWORK_TUNECAR, 0, true);
    crew.mecCar_ = body.id_;
    crew.mecCostPoint_ = cost;
    crew.mecCarTune_ = tune;
    app::ResetRoomObjects(crew.id_);
    app::SubResearch(cost);
    LetCrewSpeak(crew, EVENT_TUNE_STARTED, LT(body.name_));
}

void ChooseTuning(SubForm& form, const Ref<CarData>& body) {
    // Refuses without a message of its own, since the footer from `DrawTunePrompt` already gives
    // the reason for both cases.
    if (IsComplete(*body, form.select_) || IsBeingTuned(*body)) return;
    // A free step skips the check. This only tests whether the cost can be met; nothing is taken
    // until a crew has been chosen, so backing out of the crew list costs nothing.
    if (const int cost = body->GetTuneResearch(form.select_); cost > 0 && !app::CheckPoint(cost)) {
        OfferResearchData(form, cost);
        return;
    }
    app::ExecEvent(EVENT_TUNE_DECIDED, LT(body->name_));
    SubForm& crews = OpenChild(form, TYPE_TUNEUP_GROUP);
    // The crew window learns the body and the kind of tuning from these two fields. Its answer
    // comes back to the update of this window as an index into `groups_`.
    crews.carData_ = body;
    crews.arg1_ = form.select_;
}

bool TYPE_TUNE_MACHINE_Update(SubForm& form) {
    // No answer yet and a crew list closed without a choice both become `NO_RESULT`, so one test
    // covers them. `page_` and `select_` have not moved while the child was open and still name
    // what was chosen.
    if (const int crew = TakeAnswer(form).value_or(SubForm::NO_RESULT); crew != SubForm::NO_RESULT) {
        StartTuning(*App().groups_[crew], *GetShownBody(form), form.select_);
        // Popping without a result tells the list that work has started, and the list then closes
        // as well.
        return form.Pop();
    }
    if (!app::CheckAlreadyEvent(EVENT_TUNE_FIRST)) {
        app::ExecEvent(EVENT_TUNE_FIRST);
        // The introduction takes this frame for itself, so the key that opened the window cannot
        // also choose a step.
        return true;
    }
    form.page_ = StepLeftRight(form.page_, form.list1_.Length());
    form.select_ = StepUpDown(form.select_, CarData::TUNE_END);
    if (app::IsPushSoftLabel(SOFT_KETTEI, Canvas::KEY_SELECT)) {
        ChooseTuning(form, GetShownBody(form));
        return true;
    }
    // Going back hands over the body's id, which the list tells apart from `NO_RESULT` and
    // therefore stays open.
    return !IsBackPressed() || form.Pop(GetShownBody(form)->id_);
}

/// The sprite's two halves, with its middle column stretched between them; a narrow segment trims them.
void DrawSegment(Graphics& g, int x, int y, int width, bool filled) {
    ResourceManager& art = *App().resGame_;
    const Sprite sp = app::GetSprite(*art.seb[RESGAME_SEGMENT], filled ? 1 : 0);
    const Ref<Image> image = art.GetImage(sp.TexId());
    // A sprite 8 wide in a segment of 20 gives caps of 4 and 12 repeated middle columns. In a
    // segment of 5 the caps shrink to 2 and one middle column remains, so nothing is drawn past
    // the segment's edge.
    const int cap = std::min(sp.W(), width) / 2;
    g.DrawImage(image, x, y, sp.U(), sp.V(), cap, sp.H());
    for (int column = cap; column < width - cap; column++) {
        g.DrawImage(image, x + column, y, sp.U() + sp.W() / 2, sp.V(), 1, sp.H());
    }
    g.DrawImage(image, x + width - cap, y, sp.U() + sp.W() - cap, sp.V(), cap, sp.H());
}

/// With `active`, the step that comes next is framed.
void DrawTuneGauge(Graphics& g, int left, int right, int y, int count, int max, bool active) {
    constexpr int NEXT_STEP_COLOR = app::Opaque(255, 128, 0);
    for (int step = 0; step < max; step++) {
        const app::Slot segment = app::GetEvenlyDivisionArea(left, right, 1, step, max, true);
        // The last segment runs up to `right`, which absorbs what the even division rounds away
        // and keeps the gauge's end flush.
        const int width = (step == max - 1 ? right : segment.right) - segment.left;
        // `count` steps are done, so the segment with that index is the next one. For a finished
        // gauge `count` equals `max`, the loop never reaches it and no frame appears.
        const bool isNext = active && step == count;
        if (isNext) g.FillRect(segment.left - 1, y - 1, width + 1, 12, NEXT_STEP_COLOR);
        DrawSegment(g, segment.left, y, width, step < count);
        if (isNext) g.DrawRect(segment.left - 1, y - 1, width, 11, NEXT_STEP_COLOR);
    }
}

void DrawBodyHeading(Graphics& g, const WindowRect& wnd, CarData& body) {
    const int y = GetBoxHeaderY(wnd.boxTop);
    DrawCom(g, RESCOM_ICON, ICON_CAR, wnd.boxLeft, y - 2);
    DrawCom(g, RESCOM_RANK, body.GetRank(), wnd.boxLeft + 18, y);
    DrawFitted(g, body.GetName(0), wnd.boxLeft + 36, y, 82, LABEL);
    DrawCom(g, RESCOM_RESEARCH_DATA, 0, wnd.boxRight - 80, y - 2);
    DrawText(g, "研究ﾃﾞｰﾀ", wnd.boxRight - 10, y, LABEL, RIGHT);
    if (body.tuneNew_) app::DrawNew(g, wnd.boxLeft + 1, wnd.boxTop + 3, UNANCHORED, 0.67f);
    body.read_ = true;
}

constexpr int TUNE_ROW_HEIGHT = 16;

void DrawGrid(Graphics& g, const WindowRect& wnd) {
    const int top = wnd.boxTop + 10;
    const int bottom = top + CarData::TUNE_END * TUNE_ROW_HEIGHT;
    // Includes `bottom`, so four rows get five lines and the table is closed below.
    for (int y = top; y <= bottom; y += TUNE_ROW_HEIGHT) {
        DrawLine(g, wnd.boxLeft + 10, y, wnd.boxRight - 10, y, COLOR_PAPER_RULE);
    }
    // These edges enclose the columns for name, gauge and cost. `DrawTuneRow` places its contents
    // by the same offsets, so a moved line needs matching changes there.
    for (int x : {wnd.boxLeft + 10, wnd.boxLeft + 60, wnd.boxRight - 40, wnd.boxRight - 10}) {
        DrawLine(g, x, top, x, bottom, COLOR_PAPER_RULE);
    }
}

void DrawTuneRow(Graphics& g, const WindowRect& wnd, const CarData& body, int tune, bool selected) {
    const int y = wnd.boxTop + 10 + TUNE_ROW_HEIGHT * tune;
    LightRow(g, Rect(wnd.boxLeft + 10, y, 51, TUNE_ROW_HEIGHT), selected);
    // The touch area covers the full row although only the name is lit, so the gauge and the cost
    // can be tapped too.
    GameView::AddTouch(g, GameView::ID_DLGSEL, wnd.boxLeft + 10, y, wnd.boxRight - wnd.boxLeft - 20, TUNE_ROW_HEIGHT,
                       GameView::VALUE_SELECT | tune);
    DrawFitted(g, CarData::SPECKNAMES2[CarData::TUNESTATUS[tune]], wnd.boxLeft + 36, y + 3, 48, LABEL, CENTER);
    DrawTuneGauge(g, wnd.boxLeft + 64, wnd.boxRight - 42, y + 3, body.tuneCount_[tune], body.GetTuneMax(), selected);
    if (IsComplete(body, tune)) {
        DrawCom(g, RESCOM_MAX, 0, wnd.boxRight - 38, y + 3);
    } else {
        const int cost = body.GetTuneResearch(tune);
        // The digits' style depends on whether the cost can be paid now, so the player sees it
        // before choosing.
        DrawDigits(g, DigitsOfCost(cost), cost, wnd.boxRight - 15, y + 3, RIGHT);
    }
    if (selected) DrawListCursor(g, wnd.boxLeft + 4, y + 9);
}

void DrawTunedSpecks(Graphics& g, const WindowRect& wnd, const CarData& body, int selected) {
    constexpr int ARROW_FRAME = 11;
    for (int tune = 0; tune < CarData::TUNE_END; tune++) {
        const app::Slot cell = GetSpeckCell(wnd.boxLeft + 60, wnd.boxRight - 10, tune);
        const int y = wnd.boxBottom - 39 + 17 * (tune / 2);
        // English gets a narrower margin at the right, which leaves more room between the name and
        // the value.
        const int valueEnd = cell.right - (En() ? 2 : 10);
        DrawFitted(g, GetTuneName(tune), cell.left, y, 36, LABEL);
        DrawText(g, String::Of(GetTunedSpeck(body, tune)), valueEnd, y, INK, RIGHT);
        if (tune == selected) DrawCom(g, RESCOM_NUM18, ARROW_FRAME, valueEnd + 1, y + 1);
    }
}

void DrawTunePrompt(Graphics& g, const WindowRect& wnd, const CarData& body, int tune) {
    constexpr int BUSY_COLOR = app::Opaque(200, 0, 0);
    // A running job is tested first, so a body that is busy and also complete in this kind shows
    // the busy message. These are the two cases in which `ChooseTuning` does nothing.
    if (IsBeingTuned(body)) {
        DrawFooter(g, wnd, "他のｸﾞﾙｰﾌﾟが改良を実行中です", BUSY_COLOR);
    } else if (IsComplete(body, tune)) {
        DrawFooter(g, wnd, LT("<0>は最大まで改良済み", GetTuneName(tune)), LABEL);
    } else {
        DrawFooter(g, wnd, "タッチで改良を始めます", INK);
    }
}

void TYPE_TUNE_MACHINE_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd =
        form.DrawWindow(g, 218, 186, "車種の改良", 8, 24, 21, WNDFLAG_BOX, form.page_, form.list1_.Length());
    const Ref<CarData> body = GetShownBody(form);
    DrawBodyHeading(g, wnd, *body);
    DrawGrid(g, wnd);
    for (int tune = 0; tune < CarData::TUNE_END; tune++) {
        DrawTuneRow(g, wnd, *body, tune, tune == form.select_);
    }
    DrawTunedSpecks(g, wnd, *body, form.select_);
    DrawBody(g, body, PaintCar::TEAM_COLOR, 0, nullptr, wnd.boxLeft + 28, wnd.boxBottom - 18);
    DrawTunePrompt(g, wnd, *body, form.select_);
}

// ---- The step of kind `arg3_` that the crew `arg1_` has made on the body `arg2_` ----

// The frames of its play.
constexpr int SPARKLE = 24;
// Ends the work and starts the celebration: the tuner changes pose and the new values begin to
// roll in.
constexpr int CHEER = 64;
constexpr int ROLL_FRAMES = 12;
// At frame 76, the first one past this length, 12 frames have gone by since `CHEER`, exactly
// `ROLL_FRAMES`. The prompt to go on thus appears only when the values have come to rest.
constexpr int PLAY_LENGTH = 75;

/// The four specs before and after the step, kept as the family's struct in place of the window's `qlist1_`.
struct TuneResult {
    // Both arrays are indexed by the kind of tuning, like `tuneCount_`, not by the number of the
    // spec.
    std::array<int, CarData::TUNE_END> before{};
    std::array<int, CarData::TUNE_END> after{};
    /// Whether the model's bonus made it a large step.
    bool large = false;
};

void TYPE_TUNEUPD_MACHINE_Init(SubForm& form) {
    // `DrawStage` reads the resources that this puts into the form, so it must run before the
    // first drawing.
    LoadStage(form);
}

// Serves both result windows. The counter grows by one per update and keeps growing after the
// play, so the comparison with `SPARKLE` holds once and the sound plays once. Input is ignored
// until the play is over, and the game is saved before the window closes.
bool TYPE_TUNEUPD_PARTS_Update(SubForm& form) {
    if (++form.frame_ == SPARKLE) app::PlaySe(RESSOUND_CHARAN);
    if (form.frame_ <= PLAY_LENGTH) return true;
    form.mode_ = 1;
    AdvanceNextMark();
    if (!IsDecidePressed()) return true;
    app::AutoSave();
    return form.Pop();
}

void DrawTuner(SubForm& form, Graphics& g, int boxTop) {
    constexpr int FACING_LEFT = 6;
    const int tuner = App().groups_[form.arg1_]->GetMainTalkChara();
    // A crew can be without anyone to show; the rest of the window is still drawn.
    if (tuner == -1) return;
    const bool works = form.frame_ < CHEER;
    const int frame =
        works ? FACING_LEFT + form.frame_ / 5 % 2 : app::GetBodyFrame(RESBODY_W_HAPPY, form.frame_ - CHEER);
    app::DrawChara(g, 133, boxTop + 73, works ? RESBODY_W_TUNE : RESBODY_W_HAPPY, frame, *App().characters_[tuner], 0,
                   -1);
}

/// A change blinks twice, and then the new value rolls up into its line.
void DrawOutcome(Graphics& g, const app::Slot& cell, int y, int before, int after, int frame) {
    const int color = ColorOfChange(after - before);
    // An unchanged value has nothing to blink or roll and simply appears at `CHEER`.
    if (after == before) {
        if (frame >= CHEER) DrawText(g, String::Of(after), cell.right, y, color, RIGHT);
    } else if (frame > CHEER) {
        // The clip is one line high and the text starts a full line lower, so the value emerges
        // from the lower edge instead of showing over the row beneath.
        const ScopedClip line(g, cell.left, y, cell.right - cell.left + 1, ROLL_FRAMES);
        DrawText(g, String::Of(after), cell.right, y + Graph::Easing(ROLL_FRAMES, 0, ROLL_FRAMES, frame - CHEER, 0),
                 color, RIGHT);
    } else if ((frame >= SPARKLE && frame <= 33) || (frame >= 45 && frame < CHEER)) {
        DrawText(g, Signed(after - before), cell.right, y, color, RIGHT);
    }
}

void TYPE_TUNEUPD_MACHINE_Draw(SubForm& form, Graphics& g) {
    // With another window on top, nothing of this one is drawn, neither the stage nor its touch
    // area.
    if (!app::IsTopForm(form)) return;
    const Ref<CarData> body = App().carData_[form.arg2_];
    const TuneResult& result = form.State<TuneResult>();
    const WindowRect wnd = form.DrawWindow(g, 203, 186, "車種の改良結果", 8, 24, 21, WNDFLAG_BOX);
    DrawText(g, body->GetName(0), WINDOW_MIDDLE, GetBoxHeaderY(wnd.boxTop), INK, CENTER);
    DrawStage(form, g, wnd);
    DrawBody(g, body, PaintCar::TEAM_COLOR, 0, nullptr, WINDOW_MIDDLE, wnd.boxTop + 68);
    DrawTuner(form, g, wnd.boxTop);
    if (form.frame_ >= SPARKLE) {
        // Each picture of the smoke stays for two frames, so frame 30 shows picture 3. `DrawOnce`
        // stops by itself after the last one.
        DrawOnce(g, *App().resGame_, RESGAME_SMOKE, (form.frame_ - SPARKLE) / 2, WINDOW_MIDDLE, wnd.boxTop + 61);
    }
    for (int tune = 0; tune < CarData::TUNE_END; tune++) {
        const app::Slot cell = GetSpeckCell(wnd.boxLeft + 30, wnd.boxRight - 30, tune);
        const int y = wnd.boxTop + 90 + 17 * (tune / 2);
        DrawFitted(g, GetTuneName(tune), cell.left, y, 36, LABEL);
        DrawOutcome(g, cell, y, result.before[tune], result.after[tune], form.frame_);
    }
    // The update sets this mode when the play is over, so the praise and the mark do not give the
    // outcome away early.
    if (form.mode_ == 1) {
        const char* praise = result.large ? "<0>が大きく向上しました!!" : "<0>が向上しました!!";
        DrawFooter(g, wnd, LT(praise, GetTuneName(form.arg3_)), INK);
        DrawNextMark(g, wnd.boxRight - 5, wnd.bottom - 5);
    }
    TouchAnywhere();
}

}  // namespace

// The step is counted as the window opens, not on its confirmation: the crew is freed and the game saved at once, and
// quitting while the result plays must not lose a step that the research data have paid for.
void app::OpenTuningResult(Group& crew) {
    const auto window = Make<SubForm>(TYPE_TUNEUPD_MACHINE);
    window->arg1_ = crew.id_;
    window->arg2_ = crew.mecCar_;
    window->arg3_ = crew.mecCarTune_;
    CarData& body = *App().carData_[window->arg2_];
    TuneResult& result = window->State<TuneResult>();
    // Reads the specs as they stand at the moment of the call. It has to run on both sides of the
    // increment, because the body keeps only the current count and the old values cannot be read
    // back later.
    const auto measure = [&](std::array<int, CarData::TUNE_END>& specks) {
        for (int tune = 0; tune < CarData::TUNE_END; tune++) {
            specks[tune] = GetTunedSpeck(body, tune);
        }
    };
    measure(result.before);
    body.tuneCount_[window->arg3_]++;
    measure(result.after);
    // Read before the next line clears it, so one bonus marks one result as large.
    result.large = body.tuneBonus_ >= 1;
    body.tuneBonus_ = 0;
    Push(window);
}

// Ties the functions above to their window types. The play's update is registered for two types,
// so a change to its timing affects both.
void RegisterTuningWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_TUNEUPD_PARTS, TYPE_TUNEUPD_MACHINE}, {.labels = {SOFT_NONE, SOFT_NONE}});
    // The confirm label is the one that `TYPE_TUNE_MACHINE_Update` asks for by name; without it
    // here, that window would have no label for starting a step.
    windows.AddTraits({TYPE_TUNE_MACHINE}, {.labels = {SOFT_KETTEI, SOFT_MODORU}});
    // The window-type table gives this type the hooks `TYPE_TUNE_PARTS_LIST_Init` and `TYPE_TUNE_PARTS_LIST_Update`,
    // which would list the discovered parts by parts type; the tuning windows themselves keep only its number and
    // paging, since no window opens it and nothing is asked of it. That narrower account is followed: no hooks.
    windows.AddTraits({TYPE_TUNE_PARTS_LIST}, {.scrollsPages = true});
    windows.Add(TYPE_TUNE_MACHINE_LIST, {.init = TYPE_TUNE_MACHINE_LIST_Init,
                                         .draw = TYPE_TUNE_MACHINE_LIST_Draw,
                                         .update = TYPE_TUNE_MACHINE_LIST_Update});
    windows.Add(TYPE_TUNE_MACHINE, {.draw = TYPE_TUNE_MACHINE_Draw, .update = TYPE_TUNE_MACHINE_Update});
    windows.Add(
        TYPE_TUNEUPD_MACHINE,
        {.init = TYPE_TUNEUPD_MACHINE_Init, .draw = TYPE_TUNEUPD_MACHINE_Draw, .update = TYPE_TUNEUPD_PARTS_Update});
    windows.Add(TYPE_TUNEUPD_PARTS, {.update = TYPE_TUNEUPD_PARTS_Update});
}

}  // namespace game
