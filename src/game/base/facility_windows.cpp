/*
 * Answers questions about a facility's state and draws the pieces that several windows have in
 * common. The state checks build on each other: the list of idle labs leaves out facilities under
 * work, and the total price is summed over that same list. The drawing functions keep nothing of
 * their own between frames; scroll position, clock and uncovered height come from the form or the
 * caller. The start button both draws itself and registers its touch area, so it has to be drawn
 * for a touch to reach it.
 */
#include "game/base/facility_windows.h"

#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "framework/text/text_layout.h"
#include "game/base/rooms.h"
#include "game/cars/car_record.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/data_pack.h"
#include "game/core/labo_task.h"
#include "game/core/map.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/chip_model.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/screen/car_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_manager.h"
#include "game/screen/form_text.h"
#include "game/screen/game_form.h"
#include "game/screen/game_view.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"

namespace game {

namespace {

/// The person who sits in a statue's car.
constexpr int STATUE_DRIVER = 10;

// The distance between rows; the icon, mark and text offsets in DrawUnlock are chosen within it.
constexpr int UNLOCK_ROW_HEIGHT = 19;

void DrawUnlock(Graphics& g, int x, int y, const Unlock& unlock, int textWidth) {
    // The type is checked before Get, so the record is read as a body style only when it is one. A
    // body style is shown by the icon of the skill that its `masterly_` points to, anything else
    // by its own icon.
    if (const Ref<BodyStyleData> style =
            unlock.thing->type_ == DataPack::TYPE_BODYSTYLE ? unlock.thing->Get<BodyStyleData>() : nullptr) {
        app::DrawIcon(g, x + 10, y + 2, *App().skillData_[style->masterly_]);
    } else {
        app::DrawIcon(g, x + 10, y + 2, *unlock.thing, 0);
    }
    if (unlock.boost)
        App().resCom_->DrawSebAnchor(g, x + 29, y + 18, RESCOM_SKILL_UP_MARK, 0, app::ANCHOR_RIGHT_BOTTOM);
    g.SetColor(app::COLOR_FONT_BLACK);
    // With a width given, the text is drawn to fit into it; 0 takes the text as it is.
    if (textWidth > 0) {
        g.DrawText(unlock.text, x + 30, y + 5, static_cast<float>(textWidth), Graphics::ANCHOR_TOP_LEFT);
    } else {
        g.DrawString2(unlock.text, x + 30, y + 5);
    }
}

}  // namespace

// Construction is asked first and wins if both flags are set. With neither, both times are 0, so
// the remaining time is 0 as well, and a caller must not divide by `total` unchecked.
WorkProgress GetSiteProgress(const Building& facility) {
    if (facility.isConstruct_) return {facility.progressConstructTime_, facility.model_->GetBuildTime()};
    if (facility.isUpgrade_) return {facility.progressUpgradeTime_, facility.GetUpgradeTime(-1)};
    return {};
}

bool IsUnderWork(const Building& facility) {
    return facility.isConstruct_ || facility.isUpgrade_;
}

// A task object of TYPE_NONE counts as no task, just like a null one, so testing the pointer alone
// isn't enough.
bool HasLaboTask(const Building& facility) {
    return facility.laboTask_ && facility.laboTask_->type_ != LaboTask::TYPE_NONE;
}

bool IsChampionStatue(const ChipModel& model) {
    return model.id_ == ChipModel::ID_QUORVEL_STATUE || model.id_ == ChipModel::ID_TOLLEN_STATUE ||
           model.id_ == ChipModel::ID_MARVIK_STATUE;
}

void DrawWinningCar(Graphics& g, int x, int y, const ChipModel& statue, int dir) {
    const Ref<CarRecord> record = statue.GetWinningRecord();
    // Until there is a winning record nothing is drawn, so callers needn't ask beforehand.
    if (!record) return;
    const PaintCar car(record->GetData(), dir, record->color_, record->grade_, false, 0, 0, 0, 0);
    // The same character sits in the car whoever won; only the car comes from the record.
    const PaintChara driver(App().characters_[STATUE_DRIVER], RESBODY_APPEALS, -1, 0, -1);
    app::DrawCar(g, x, y, car, driver, 1, app::ALL_LAYERS);
}

StatueCarPlace GetStatueCarPlace(const ChipModel& statue, int frame) {
    // Rotation 1 puts the car on the right of the drawing point; any other rotation uses the left
    // place. The facing changes together with the offset.
    return statue.GetRotateDirect(frame) == 1 ? StatueCarPlace{54, -21, 4} : StatueCarPlace{6, -21, 2};
}

bool LacksCarpenter(const ChipModel& model) {
    // A model with no build time passes even when all carpenters are busy.
    return model.GetBuildTime() > 0 && app::GetIdleCarpenters() < 1;
}

bool IsOutOfStock(const ChipModel& model) {
    // Stock limits only models with the unique flag; for the others the stock number isn't looked
    // at.
    return model.Check(ChipModel::FLAG_UNIQUE) && model.GetStockNum() < 1;
}

void TellCarpentersAreBusy(SubForm& form) {
    // The carpenter office's current name is filled into the coloured placeholder, so the message
    // follows the chip's data.
    form.Push(LT("全ての<co=60,100,200><0></co>が作業中です", App().chipModels_[app::CHIP_CARPENTER_OFFICE]->name_));
}

void ReturnToMainScreen() {
    FormManager::GetInstance().ChangeCurrentForm(App().frmGame_);
}

void DrawUnlocks(SubForm& form, Graphics& g, const WindowRect& wnd, int top, const std::vector<Unlock>& unlocks,
                 int textWidth) {
    const int count = static_cast<int>(unlocks.size());
    // An empty list gets no scroll bar, but the ruled lines below are still drawn, so the box
    // looks the same with few unlocks or none.
    if (count > 0) DrawScroll(form, g, wnd, count, UNLOCK_ROWS, 0, GameView::VALUE_SELECT);
    const ScopedFont font(g, 10);
    for (int row = 0; row < UNLOCK_ROWS; row++) {
        const int y = top + row * UNLOCK_ROW_HEIGHT;
        DrawLine(g, wnd.boxLeft + 1, y, wnd.boxRight - 1, y, row == 0 ? app::COLOR_RULED_LINE : COLOR_PAPER_RULE);
        // With five unlocks scrolled by 2, the rows show entries 2, 3 and 4. With two unlocks and
        // no scrolling, the third row has index 2, which is past the end, and stays blank.
        if (const int index = form.scrollValue_ + row; index < count)
            DrawUnlock(g, wnd.boxLeft, y, At(unlocks, index), textWidth);
    }
}

void DrawLevelArrow(Graphics& g, float x, float y, int clock) {
    constexpr int SMALL_RIGHT_ARROW = 5;
    App().resCom_->DrawSeb(g, x + clock / 5 % 2, y, RESCOM_BARW, SMALL_RIGHT_ARROW);
}

void DrawStartButton(Graphics& g, const WindowRect& wnd, bool possible, bool lightWhileHeld) {
    constexpr int FACE_READY = 1;
    constexpr int FACE_GREY = 3;
    // Asks for the same id and value under which the touch area is registered at the end; the two
    // must be changed together.
    const bool held = lightWhileHeld && GameView::GetInstance().CheckTouch(GameView::ID_DLGCMD, GameView::VALUE_DUMMY);
    // The returned rectangle places the label and becomes the touch area, so both follow the
    // button wherever it is anchored.
    const Rect button =
        DrawButton(g, DrawNoFace, WINDOW_MIDDLE, GetBoxFooterY(wnd.boxBottom), *App().resGame_->seb[RESGAME_BUTTON],
                   possible ? FACE_READY : FACE_GREY, 70, held, Graphics::ANCHOR_CENTER);
    const ScopedFont font(g, 9);
    g.SetColor(Graphics::WHITE);
    constexpr int LABEL_BELOW_TOP = 8;
    g.DrawStringBold("スタート", WINDOW_MIDDLE, button.Y + LABEL_BELOW_TOP, app::COLOR_FONT_LIGHTBLUE,
                     app::ANCHOR_CENTER_MIDDLE);
    // Registered for the grey button too, so whoever handles the touch has to check for itself
    // whether the work may start.
    AddTouchRect(g, GameView::ID_DLGCMD, button, GameView::VALUE_DUMMY);
}

void LoadCelebration(SubForm& form) {
    // One slot per event, though only the special event is listed. Slots and ids are both in place
    // before SetEvent is called.
    form.resEvents_ = Array<Ref<ResourceManager>>(SubForm::EVENT_END);
    form.eventIds_ = {SubForm::EVENT_SPECIAL};
    form.SetEvent(0);
}

void DrawCelebrationText(Graphics& g, const String& text, int height) {
    constexpr int FULL_HEIGHT = 49;
    if (height < 1) return;
    // Only the clip grows while the text is laid out in full each time, so the lines don't move as
    // they appear. A height of 20 shows the top 20 pixels; 80 is cut to 49.
    const ScopedClip uncovered(g, 28, 146, 182, std::min(height, FULL_HEIGHT));
    TextLayout::Draw(g, text, 28, 146, 182, 44, COLOR_STORY_TEXT, 4, Graphics::ANCHOR_CENTER);
}

std::vector<Ref<Building>> GetIdlePowerLabos() {
    std::vector<Ref<Building>> labs;
    for (const Ref<Building>& facility : App().mapFactory_->buildings_) {
        // A lab qualifies if it is switched off and is neither being built nor upgraded.
        if (facility->IsPowerUpLabo() && !facility->isToggle_ && !IsUnderWork(*facility)) labs.push_back(facility);
    }
    return labs;
}

int GetAllPowerLaboCost() {
    int cost = 0;
    // Takes the labs from the same list that callers get, so the price matches what would be
    // switched on. It is worked out anew on each call and is 0 when no lab is idle.
    for (const Ref<Building>& lab : GetIdlePowerLabos()) {
        cost += lab->GetPowerUpLaboCost();
    }
    return cost;
}

}  // namespace game
