// The window that asks whether to upgrade a facility, and the one that celebrates the new level.
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/facility_windows.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/item_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/records/technology_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/event.h"
#include "game/core/resources/sound.h"
#include "game/screen/box_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/facility_drawing.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/measurement.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/staff/economy.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {

namespace {

constexpr int LEFT = Graphics::ANCHOR_TOP_LEFT;

/// The frames that the message of a finished upgrade takes to appear.
constexpr int REVEAL_FRAMES = 16;

// Lives in the form's own state: init fills it, draw takes the window's height from it, and update
// takes the scroll range.
struct NextLevel {
    // Records of thing and text in place of three-element object entries, whose first element is always 0.
    std::vector<Unlock> unlocks;
};

// ---- What the next level brings

void ListTechnologies(std::vector<Unlock>& unlocks, int level) {
    for (const Ref<TechnologyData>& tech : App().technologyData_) {
        // laboLevels_ is indexed by laboratory level, and -1 marks a level that brings nothing.
        // The length test must come first: with three entries, level 3 would read past the end.
        if (level >= tech->laboLevels_.Length() || tech->laboLevels_[level] == -1) continue;
        // A technology not yet found is announced by name alone, the others with the level they
        // can now reach. The tab separates the values for <0> and <1>, so a value of 2 reads as
        // Lv.2.
        const String text = tech->state_ == TechnologyData::STATE_UNFINDED
                                ? LT("<co=60,100,200><0></co>のﾃｸﾉﾛｼﾞｰが進化可能", tech->name_)
                                : LT("<co=60,100,200><0></co>を<co=60,100,200>Lv.<1></co>へ進化可能",
                                     Concat(tech->name_, "\t", tech->laboLevels_[level]));
        unlocks.push_back({Make<DataPack>(tech), text});
    }
}

void ListTrainings(std::vector<Unlock>& unlocks, int level) {
    for (const Ref<ItemData>& item : app::Records(App().itemData_)) {
        // The level must match exactly, so a training still unfound from a lower level is not
        // listed again.
        if (item->state_ != ItemData::STATE_UNFINDED || item->gymLevel_ != level) continue;
        unlocks.push_back({Make<DataPack>(item), LT("<co=60,100,200><0></co>が研究可能", item->name_)});
    }
}

void ListSponsors(std::vector<Unlock>& unlocks, int level) {
    for (const Ref<SponsorData>& sponsor : app::Records(App().sponsorData_)) {
        // Matched by level alone; unlike trainings, the sponsor's state plays no part.
        if (sponsor->officeLevel_ != level) continue;
        unlocks.push_back({Make<DataPack>(sponsor), LT("<co=60,100,200><0></co>と契約可能", sponsor->name_)});
    }
}

void TYPE_BUILD_UPGRADE_Init(SubForm& form) {
    std::vector<Unlock>& unlocks = form.State<NextLevel>().unlocks;
    // The lists describe the level the upgrade leads to: a facility at level 2 shows what level 3
    // brings.
    const int level = form.building_->level_ + 1;
    // Other kinds of facility leave the list empty, and the window is then drawn shorter and
    // without it.
    switch (form.building_->model_->id_) {
        case app::CHIP_LABORATORY:
            return ListTechnologies(unlocks, level);
        case app::CHIP_GYM:
            return ListTrainings(unlocks, level);
        case app::CHIP_PUBLICITY:
            return ListSponsors(unlocks, level);
        default:
            return;
    }
}

// ---- The question

/// The effect's label and value stand in boxes of 20 and 28 px; the environment's are drawn as they are.
void DrawChange(Graphics& g, int left, int y, const String& label, const String& before, const String& after,
                bool boxed) {
    g.SetColor(app::COLOR_FONT_LIGHTBLUE);
    if (boxed) {
        g.DrawText(label, left + 92, y, 20, LEFT);
    } else {
        g.DrawString(label, left + 92, y);
    }
    g.SetColor(app::COLOR_FONT_BLACK);
    if (boxed) {
        // The box starts at 114 and is 28 px wide, so its right edge falls on 142, the same edge
        // the unboxed value is aligned to below.
        g.DrawText(before, left + 114, y, 28, Graphics::ANCHOR_TOP | Graphics::ANCHOR_RIGHT);
    } else {
        g.DrawString(before, left + 142, y, Graphics::ANCHOR_TOP | Graphics::ANCHOR_RIGHT);
    }
    // The arrow at 152 and the new value at 165 use the same columns as the level row in
    // DrawUpgradeTerms, so the two rows line up.
    DrawLevelArrow(g, left + 152, y, app::GetLoopCounter());
    g.DrawString(after, left + 165, y);
}

void DrawEffectChange(Graphics& g, int left, int y, const Building& facility) {
    const ChipModel& model = *facility.model_;
    const int level = facility.level_;
    // The effect takes precedence over the environment, and a model with neither leaves this row
    // blank.
    if (!model.effOmit_.IsNullOrEmpty()) {
        // A product facility is measured in the unit of the item it yields, not in the model's own
        // unit.
        const String unit = model.IsProduct() ? model.GetCropItem()->unit_ : model.effUnit_;
        // Both levels go through the same conversion and unit, which keeps the values before and
        // after comparable.
        const auto valueAt = [&](int at) {
            return String::Of(app::ChangeMeasurementSystem(facility.GetValue(false, at), unit));
        };
        DrawChange(g, left, y, model.effOmit_, valueAt(level), valueAt(level + 1), true);
    } else if (model.Check(ChipModel::FLAG_ENVIRONMENT)) {
        DrawChange(g, left, y, "環境", String::Of(model.GetFacilEnvironment(level)),
                   String::Of(model.GetFacilEnvironment(level + 1)), false);
    }
}

// Four rows stand 16 px apart, at 9, 25, 41 and 57 below the box's top: name, level, effect and
// cost. DrawEffectChange fills the third.
void DrawUpgradeTerms(Graphics& g, const WindowRect& wnd, const Building& facility) {
    const int left = wnd.boxLeft;
    const int top = wnd.boxTop;
    const ScopedFont font(g, 10);
    g.SetColor(app::COLOR_FONT_LIGHTBLUE);
    g.DrawString(facility.GetName(), left + 92, top + 9);
    g.DrawString("ﾚﾍﾞﾙ", left + 92, top + 25);
    g.DrawString("費用", left + 92, top + 57);

    app::DrawNumImage(g, RESCOM_NUM_LEVEL, facility.level_, left + 142, top + 25, 0, Graphics::ANCHOR_RIGHT);
    DrawLevelArrow(g, left + 152, top + 25, app::GetLoopCounter());
    app::DrawNumImage(g, RESCOM_NUM_LEVEL, facility.level_ + 1, left + 165, top + 25, 0, 0);
    DrawEffectChange(g, left, top + 41, facility);
    const int cost = facility.GetUpgradeCost(-1);
    // Red warns of a shortage by the same test that TYPE_BUILD_UPGRADE_Update makes when the
    // player decides.
    g.DrawString(YEN(cost), left + 152, top + 57, Graphics::ANCHOR_CENTER,
                 app::CheckMoney(cost) ? app::COLOR_FONT_BLACK : Graphics::RED);
}

void TYPE_BUILD_UPGRADE_Draw(SubForm& form, Graphics& g) {
    Building& facility = *form.building_;
    const std::vector<Unlock>& unlocks = form.State<NextLevel>().unlocks;
    // The unlock list takes 57 px more height, 189 against 132.
    const WindowRect wnd =
        form.DrawWindow(g, 218, unlocks.empty() ? 132 : 189, "アップグレードしますか？", 8, 8, 32, WNDFLAG_BOX);
    {
        // A facility covering four or more cells is drawn 10 px lower: 2 by 2 gives 4 and uses 46,
        // while 1 by 3 gives 3 and uses 36.
        const bool large = facility.GetWidthNum() * facility.GetHeightNum() >= 4;
        // The clip ends at boxTop + 73, exactly where the unlock list begins, and its middle is at
        // boxLeft + 42, where the facility is drawn. The enclosing block lifts the clip before the
        // terms are written.
        const ScopedClip picture(g, wnd.boxLeft + 2, wnd.boxTop + 2, 80, 71);
        app::DrawChipModel(g, facility, wnd.boxLeft + 42, wnd.boxTop + (large ? 46 : 36), true);
    }
    DrawUpgradeTerms(g, wnd, facility);
    if (!unlocks.empty()) DrawUnlocks(form, g, wnd, wnd.boxTop + 73, unlocks);
    DrawStartButton(g, wnd, true, false);
}

bool TYPE_BUILD_UPGRADE_Update(SubForm& form) {
    form.ScrollControl(static_cast<int>(form.State<NextLevel>().unlocks.size()), UNLOCK_ROWS);
    if (IsDecidePressed()) {
        // The money is checked again at the moment of the decision. When it is short, the notice
        // is pushed and this window stays open. Nothing is paid here: the facility's window takes
        // the money once it reads ANSWER_YES.
        const int cost = form.building_->GetUpgradeCost(-1);
        if (app::CheckMoney(cost)) return form.Pop(ANSWER_YES);
        form.Push(LT("お金が足りません"), ItemData::ID_MONEY, cost);
        return true;
    }
    // Back closes without ANSWER_YES, which TakeResult treats as a refusal.
    return IsBackPressed() ? form.Pop() : true;
}

// ---- The celebration

void TYPE_UPGRADE_FINISH_Init(SubForm& form) {
    LoadCelebration(form);
    form.jingle_ = RESSOUND_SUCCESS;
}

// Drawn from back to front: the background, the frame, the facility clipped to the frame, then the
// two small figures over them.
void DrawStage(Graphics& g, ResourceManager& scene, Building& facility) {
    scene.DrawSeb(g, 29, 66, RESSPECIAL_SEB_BG);
    scene.DrawSeb(g, 120, 105, RESSPECIAL_SEB_WINDOW);
    {
        const Rect stage = scene.seb[RESSPECIAL_SEB_WINDOW]->GetBRect();
        // The clip lies 3 px inside the frame, which is drawn at (120, 105). With bounds starting
        // at X -40 and 80 wide, the frame spans 80 to 160 and the clip 83 to 157.
        const ScopedClip inside(g, 123 + stage.X, 108 + stage.Y, stage.Width - 6, stage.Height - 6);
        app::DrawChipModel(g, facility, 120, 110, true);
    }
    // The figures stand 60 px either side of the facility at 120 and share one counter, so they
    // move in step.
    for (const int x : {60, 180}) {
        scene.DrawSeb(g, x, 140, RESSPECIAL_SEB_MINI_HAPPY, app::GetLoopCounter());
    }
}

void TYPE_UPGRADE_FINISH_Draw(SubForm& form, Graphics& g) {
    // While another form is on top, nothing is drawn and frame_ does not advance, so the message
    // waits until it can be seen.
    if (!app::IsTopForm(form)) return;
    // The frames are counted here and not in the update, which reads the count to decide when keys
    // are accepted.
    form.frame_ = NextCount(form.frame_);
    app::DrawWindow(g, 200, 154, 0, LT("建築完了"), 0, 0);
    app::DrawBox(g, 25, 62, 212, 191);
    DrawStage(g, *form.resEvents_[form.eventIds_[form.page_]], *form.building_);
    // The last argument grows by 3 a frame and reaches 48 at frame 16, the last before the next
    // mark appears.
    DrawCelebrationText(g,
                        LT("<co=3c64c8><0></co>の\nｱｯﾌﾟｸﾞﾚｰﾄﾞが完了しました!!",
                           Concat(form.building_->GetName(), "\t", form.building_->level_)),
                        3 * form.frame_);
    if (form.frame_ > REVEAL_FRAMES) DrawNextMark(g, 203, 193);
    GameView::AddTouch(GameView::ID_DLGCMD);
}

bool TYPE_UPGRADE_FINISH_Update(SubForm& form) {
    // Hurrying closes the window without waiting for the message. The count is set to 17, the
    // first value past the threshold, so the message counts as fully shown.
    if (IsHurryHeld()) {
        form.frame_ = REVEAL_FRAMES + 1;
        return form.Pop();
    }
    // Until the message has appeared, a decide press is ignored; this is the same limit at which
    // the draw starts to show the next mark.
    if (form.frame_ <= REVEAL_FRAMES) return true;
    AdvanceNextMark();
    return IsDecidePressed() ? form.Pop() : true;
}

}  // namespace

void RegisterBuildUpgradeWindows(WindowRegistry& windows) {
    // The celebration has no soft labels, and its update reads no back key: it closes on decide or
    // hurry.
    windows.AddTraits({TYPE_UPGRADE_FINISH}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(
        TYPE_BUILD_UPGRADE,
        {.init = TYPE_BUILD_UPGRADE_Init, .draw = TYPE_BUILD_UPGRADE_Draw, .update = TYPE_BUILD_UPGRADE_Update});
    windows.Add(
        TYPE_UPGRADE_FINISH,
        {.init = TYPE_UPGRADE_FINISH_Init, .draw = TYPE_UPGRADE_FINISH_Draw, .update = TYPE_UPGRADE_FINISH_Update});
}

}  // namespace game
