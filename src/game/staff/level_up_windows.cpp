// The growth of the team's people: the queue of level-ups, the skills bought with research data and their scene, and
// the training course of mechanics from its registration to its result.
#include <algorithm>
#include <vector>

#include "framework/render/resource_manager.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/game_save.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/training_data.h"
#include "game/core/resources/body.h"
#include "game/core/sounds.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/fukidashi.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/time_text.h"
#include "game/staff/delayed_scripts.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/reserve_task.h"
#include "game/staff/staff_windows.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;

/// The team's secretary, who guides the player.
constexpr int GUIDE = 0;

/// The frame of a bust that looks at the player.
constexpr int FACE_FRAME = 2;
using namespace staff_windows;

// Nine rows of 18 pixels and 56 for the rest make 218, the fixed height that GetSkillListHeight
// gives the shop.
constexpr int SKILL_ROWS_SHOWN = 9;
constexpr int SKILL_ROW = 18;
// GetPrice yields this when there is no level to buy: the row then shows no number and
// BuySkillLevel does nothing.
constexpr int NO_PRICE = -1;
constexpr int LEVEL_BADGE_SCALE_PERCENT = 84;
constexpr float LEVEL_SCALE = LEVEL_BADGE_SCALE_PERCENT / 100.0f;
constexpr int SKILL_EXPLAIN = app::Opaque(60, 100, 200);
constexpr int SCENE_TEXT = app::Opaque(55, 55, 55);
constexpr int PLAN_LABEL = app::Opaque(60, 100, 200);  ///< The blue of a label.

// ---- The level-up queue ----

std::array<int, Character::STATUS_END> KeepStatuses(const Character& chara) {
    // A copy apart from the character, so NextLevelUp can let LevelUp change the statuses and
    // still compare with the old ones and put them back.
    std::array<int, Character::STATUS_END> kept{};
    for (int status = 0; status < Character::STATUS_END; status++) {
        kept[status] = chara.status_[status];
    }
    return kept;
}

// ---- The skills ----

void TYPE_LVUP_SKILL_SELECT_Init(SubForm& form) {
    std::vector<Ref<SkillData>> known;
    for (const Ref<SkillData>& skill : app::Records(App().skillData_)) {
        // A level of 0 means available but not yet learned, so it is listed; a negative level
        // hides the skill.
        if (form.chara_->skillLevels_[skill->id_] >= 0) known.push_back(skill);
    }
    // Taking 1000 off puts TYPE_SKILL first as long as the sort numbers stay within that span: 40
    // becomes -960 and comes before another type's 5. Being stable, the sort leaves equal keys in
    // the order of the data.
    std::ranges::stable_sort(known, {}, [](const Ref<SkillData>& skill) {
        return skill->sort_ - (skill->type_ == SkillData::TYPE_SKILL ? 1000 : 0);
    });
    form.list1_ = Array<int>(static_cast<int>(known.size()));
    std::ranges::transform(known, form.list1_.begin(), [](const Ref<SkillData>& skill) { return skill->id_; });
}

SkillData& GetListedSkill(const SubForm& form, int row) {
    // `list1_` holds skill ids, which also serve as indices into `skillData_`. The row must be in
    // range, so callers check or clamp it first.
    return *App().skillData_[form.list1_[row]];
}

int GetPrice(const SubForm& form, const SkillData& skill) {
    // Asks for the level after the current one: a skill at level 0 is priced as level 1.
    return skill.GetLevelupData(*form.chara_, form.chara_->skillLevels_[skill.id_] + 1);
}

int GetSkillListHeight(const SubForm& form) {
    if (form.type_ == TYPE_LVUP_SKILL_SELECT) return 218;
    // The plain skill list grows with its rows but never below two: an empty list gives 2 * 18 +
    // 56 = 92.
    return std::max(form.list1_.Length(), 2) * SKILL_ROW + 56;
}

bool IsTypeChangeAfter(const SubForm& form, int row) {
    // The bounds test comes first, so the last row never looks up a skill past the end.
    return row + 1 < form.list1_.Length() && GetListedSkill(form, row + 1).type_ != GetListedSkill(form, row).type_;
}

void DrawSkillRow(SubForm& form, Graphics& g, const WindowRect& wnd, int row, int y) {
    SkillData& skill = GetListedSkill(form, row);
    const bool selected = row == form.select_;
    // The extra pixel makes room for a second line where the type changes. The loop in
    // TYPE_LVUP_SKILL_SELECT_Draw advances `y` by the same rule, and the two must agree.
    const int height = IsTypeChangeAfter(form, row) ? SKILL_ROW + 1 : SKILL_ROW;
    const Rect area(wnd.boxLeft + 2, y, wnd.boxRight - wnd.boxLeft - 4, SKILL_ROW - 1);
    if (selected) FillRect(g, area.X, area.Y, area.Width, area.Height, app::COLOR_SELECT_BG);
    DrawLine(g, area.X, y + SKILL_ROW - 1, area.X + area.Width, y + SKILL_ROW - 1, app::COLOR_LINE2);
    if (height > SKILL_ROW) DrawLine(g, area.X, y + SKILL_ROW, area.X + area.Width, y + SKILL_ROW, app::COLOR_LINE3);
    // The row number is packed into the touch value together with the select flag.
    AddTouchRect(g, GameView::ID_SLIST, area, GameView::VALUE_SELECT | row);
    if (selected) DrawListCursor(g, wnd.boxLeft - 6, y + 8);
    const int color = selected ? app::COLOR_SELECT_TEXT : INK;
    app::DrawIcon(g, wnd.boxLeft + 4, y + 1, skill);
    const bool priced = form.type_ == TYPE_LVUP_SKILL_SELECT;
    // The priced list moves the level 50 pixels further left to leave a column for the price.
    const int levelX = priced ? wnd.boxRight - 60 : wnd.boxRight - 10;
    // The width ends the name at levelX - 32, eight pixels before the level icon at levelX - 24.
    DrawFitted(g, LT(skill.name_), wnd.boxLeft + 24, y + 3, levelX - wnd.boxLeft - 56, color);
    // Level 0, a skill still to be learned, shows no badge.
    if (const int level = form.chara_->skillLevels_[skill.id_]; level > 0) {
        DrawCom(g, RESCOM_ICON_LEVEL, 0, levelX - 24, y + 4, UNANCHORED, LEVEL_SCALE);
        DrawDigits(g, RESCOM_NUM_LEVEL, level, levelX, y + 4, RIGHT, LEVEL_SCALE);
    }
    if (!priced) return;
    DrawCom(g, RESCOM_RESEARCH_DATA, 0, wnd.boxRight - 52, y + 1);
    if (const int price = GetPrice(form, skill); price != NO_PRICE) {
        // The digits change their style when the research data does not cover the price, by the
        // same comparison that makes BuySkillLevel refuse.
        const int digits = SaveInt(SAVEI_RESEARCH_DATA) < price ? RESCOM_NUM30 : RESCOM_NUM_POINT;
        DrawDigits(g, digits, price, wnd.boxRight - 6, y + 4, RIGHT);
    }
}

void TYPE_LVUP_SKILL_SELECT_Draw(SubForm& form, Graphics& g) {
    const String title =
        form.type_ == TYPE_LVUP_SKILL_SELECT ? LT("どのスキルを習得しますか？") : LT("<0>のスキル", form.chara_->name_);
    const WindowRect wnd = form.DrawWindow(g, 218, GetSkillListHeight(form), title, 8, 8, 21, WNDFLAG_BOX);
    DrawScroll(form, g, wnd, form.list1_.Length(), SKILL_ROWS_SHOWN, 0, GameView::VALUE_SELECT);
    const ScopedFont font(g, 10);
    int y = wnd.boxTop + 2;
    // A list shorter than the visible rows ends the loop early.
    const int last = std::min(form.scrollValue_ + SKILL_ROWS_SHOWN, form.list1_.Length());
    for (int row = form.scrollValue_; row < last; row++) {
        DrawSkillRow(form, g, wnd, row, y);
        y += IsTypeChangeAfter(form, row) ? SKILL_ROW + 1 : SKILL_ROW;
    }
    // The clamp lets an out-of-range selection still show an explanation. The list must have a
    // row, for std::clamp is undefined when its upper bound of -1 lies below 0.
    if (form.list1_.Length() > 0) {
        const SkillData& selected = GetListedSkill(form, std::clamp(form.select_, 0, form.list1_.Length() - 1));
        DrawFitted(g, LT(selected.explain_), WINDOW_MIDDLE, GetBoxFooterY(wnd.boxBottom), wnd.width - 8, SKILL_EXPLAIN,
                   CENTER);
    }
}

void BuySkillLevel(SubForm& form, SkillData& skill) {
    const int price = GetPrice(form, skill);
    if (price == NO_PRICE) return;
    // Having exactly the price is enough; only less opens the notice, and nothing is deducted.
    if (SaveInt(SAVEI_RESEARCH_DATA) < price) {
        form.Push(LT("<pic=pt>研究データが足りません"), ItemData::ID_POINT, price);
        return;
    }
    // The price is paid here, but the level does not rise yet: the scene queues that as a reserve
    // task and processes it when it closes.
    app::SubPoint(price);
    SubForm& scene = OpenChild(form, TYPE_LVUP_SKILL);
    // The scene's Init reads both `chara_` and `skill_`, so it must not run before these
    // assignments are done.
    scene.chara_ = form.chara_;
    scene.skill_ = App().skillData_[skill.id_];
}

bool TYPE_LVUP_SKILL_SELECT_Update(SubForm& form) {
    TakeChild(form);
    form.ScrollControl(form.list1_.Length(), SKILL_ROWS_SHOWN);
    // The list can be empty, and GetListedSkill does no check of its own, so a decision counts
    // only on an existing row.
    const bool valid = form.select_ >= 0 && form.select_ < form.list1_.Length();
    if (IsDecidePressed() && valid) {
        // The window that only shows the skills shares this method; there a decision closes it and
        // buys nothing.
        if (form.type_ == TYPE_SKILL_INFO) return form.Pop();
        BuySkillLevel(form, GetListedSkill(form, form.select_));
    } else if (IsBackPressed()) {
        return form.Pop();
    }
    return true;
}

// ---- The scene of a skill gained ----

constexpr int COMMAND_FROM = 20;
// The icon appears at frame 12 and takes eight frames to rise 30 pixels, so it comes to rest at
// frame 20, just when the closing command appears.
constexpr int ICON_FROM = 12;
constexpr int ICON_RISE_FRAMES = 8;
constexpr int TEXT_CLIP_MAX = 28;

void TYPE_LVUP_SKILL_Init(SubForm& form) {
    LoadStage(form);
    // The task carries the character and the skill to be raised. It is pushed before the save, and
    // BuySkillLevel has already taken the price, so the save is made after both steps.
    const auto task = Make<ReserveTask>(ReserveTask::Type::SkillLvup, Make<DataPack>(form.chara_));
    task->AddData(Array<Ref<DataPack>>{Make<DataPack>(form.skill_)});
    app::PushReserveTask(task);
    app::AutoSave();
}

void TYPE_LVUP_SKILL_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 203, 170, form.chara_->name_, 8, 8, 21, WNDFLAG_BOX);
    const Rect stage = DrawStage(form, g, wnd);
    const int x = WINDOW_MIDDLE;
    const int feet = stage.Y + stage.Height - 8;
    app::DrawChara(g, x, feet, RESBODY_HAPPY, app::GetBodyFrame(RESBODY_HAPPY, form.frame_), *form.chara_, 0, -1);
    DrawOnce(g, *App().resCom_, RESCOM_BURST, form.frame_ / 2, x, feet - 20);
    if (form.frame_ >= ICON_FROM) {
        // Multiplying before dividing keeps the integer movement smooth: frame 13 gives 1 * 30 / 8
        // = 3 pixels, frame 16 gives 15, and from frame 20 on it stays at 30.
        const int rise = std::min(form.frame_ - ICON_FROM, ICON_RISE_FRAMES) * 30 / ICON_RISE_FRAMES;
        app::DrawIcon(g, x - 8, feet - 40 - rise, *form.skill_);
    }
    // Read while the task is still waiting, so this is the level before the purchase: 0 picks the
    // text for a newly learned skill, a higher one the text for a strengthened skill. Processing
    // the task earlier would make the first purchase show the wrong text.
    const bool learned = form.chara_->skillLevels_[form.skill_->id_] > 0;
    const String text =
        LT(learned ? "『<co=60,100,200><0></co>』を\n強化しました!!" : "『<co=60,100,200><0></co>』を\n習得しました!!",
           LT(form.skill_->name_));
    // Uncovers the text by two pixels a frame from the top, fully at frame 14.
    const int clip = std::min(form.frame_ * 2, TEXT_CLIP_MAX);
    const int textTop = stage.Y + stage.Height + 3;
    {
        const ScopedClip reveal(g, wnd.left, textTop, wnd.width, clip);
        DrawParagraph(g, text, wnd.boxLeft + 4, textTop, wnd.boxWidth - 8, TEXT_CLIP_MAX, SCENE_TEXT, CENTER);
    }
    if (form.frame_ < COMMAND_FROM) return;
    DrawClosingCommand(form, g, wnd, LT("了解"));
    TouchAnywhere();
}

bool TYPE_LVUP_SKILL_Update(SubForm& form) {
    // Both sounds are tested before the counter moves on, so frames 0 and 10 each trigger theirs
    // once.
    if (form.frame_ == 0) app::PlaySe(RESSOUND_CHARAN);
    if (form.frame_ == 10) app::PlayJingle(RESSOUND_SUCCESS);
    form.frame_++;
    // The command is drawn from frame 20, but a press counts only once the counter has reached 21.
    // Earlier presses are ignored, so the scene cannot be skipped.
    if (form.frame_ <= COMMAND_FROM || !IsDecidePressed()) return true;
    app::EndEvent(EVENT_ACQUIRE_SKILL_LEAD);
    // The queued level is applied before the second save, so that save is made with the task
    // already processed.
    app::ProcessReserveTask();
    app::AutoSave();
    return form.Pop();
}

// ---- The registration for a course ----

/// `rows` comes fresh and empty from the registration, and gathers the crews' headings and mechanics.
void TYPE_MEC_TRAINING_MEMBER_Init(SubForm& form, std::vector<int> rows) {
    for (const Ref<Group>& crew : App().groups_) {
        // A crew's heading goes directly before its mechanics, so headings and people share one
        // list of numbers.
        rows.push_back(CrewHeading(crew->id_));
        rows.insert(rows.end(), crew->mechanic_.begin(), crew->mechanic_.end());
    }
    form.list1_ = Array<int>::From(rows);
    // One place for each trainee the building can take; -1 marks a free one.
    form.list2_ = Array<int>(form.building_->GetMecTrainings());
    std::ranges::fill(form.list2_, -1);
    const Array<int> tabs = MakeTabs(COLUMN_TRAINING_COST, form.list1_);
    form.tabs_ = tabs;
    // Row 1, the first mechanic; the list's cursor keeps it within a list of one heading.
    form.select_ = 1;
}

// ---- The result of a course ----

constexpr int RESULT_ID = 0;
// TYPE_MEC_TRAINING_RESULT_Init fills the id and the experience still to be handed over; HandOver
// counts the levels gained and starts the effect.
constexpr int RESULT_EXP = 1;
constexpr int RESULT_LEVELS = 2;
constexpr int RESULT_EFFECT = 3;
constexpr int RESULT_COLUMNS = 10;
constexpr int TRAINEE_APART = 30;
constexpr int TRAINEE_ROW = 17;
constexpr int EFFECT_FRAMES = 12;

void TYPE_MEC_TRAINING_RESULT_Init(SubForm& form) {
    LoadStage(form);
    std::vector<Array<int>> rows;
    // Adds up several results of one person, so that each trainee gets a single row: {4, 30}, {7,
    // 10}, {4, 20} become rows for 4 with 50 and for 7 with 10, in order of first appearance.
    for (const Array<int>& result : form.qlist1_) {
        const auto same =
            std::ranges::find_if(rows, [&](const Array<int>& row) { return row[RESULT_ID] == result[0]; });
        if (same != rows.end()) {
            (*same)[RESULT_EXP] += result[1];
            continue;
        }
        Array<int> row(RESULT_COLUMNS);
        row[RESULT_ID] = result[0];
        row[RESULT_EXP] = result[1];
        rows.push_back(row);
    }
    // Replaces the incoming pairs with the wider rows that the other methods of this window index,
    // so it has to happen before the first Update or Draw.
    form.qlist1_ = Array<Array<int>>::From(rows);
}

/// Hands one step of the experience over.
void HandOver(Array<int>& row) {
    // A reference into the row: taking from it also lowers the number that DrawTraineeRow shows.
    int& rest = row[RESULT_EXP];
    if (rest <= 0) return;
    Character& trainee = GetChara(row[RESULT_ID]);
    const int step = GetHandOverStep(rest, trainee.GetNextExp() != -1);
    rest -= step;
    // GetNextExp gives -1 when no further level can be reached. The rest is still counted down, so
    // that mode 2 can end, but the experience is not credited.
    if (trainee.GetNextExp() == -1) return;
    trainee.exp_ += step;
    // One step can bring several levels, and the threshold is asked for anew after each. With 90
    // experience, a step of 15 and a threshold of 100, the level rises by one and 5 remain.
    while (trainee.GetNextExp() != -1 && trainee.exp_ >= trainee.GetNextExp()) {
        trainee.exp_ -= trainee.GetNextExp();
        // Only the number rises here, not the statuses. NextLevelUp later takes these levels off
        // again and works out the growth through LevelUp.
        trainee.level_++;
        app::PlaySe(RESSOUND_CHARAN);
        row[RESULT_LEVELS]++;
        // Starts the animation afresh, even if one from an earlier level is still running.
        row[RESULT_EFFECT] = 1;
    }
}

void ShowLevelUps(const SubForm& form) {
    const Vector<Array<int>> levelUps;
    for (const Array<int>& row : form.qlist1_) {
        // The pair of id and levels gained is the form in which NextLevelUp reads `levelUps_`.
        // Trainees without a new level are left out.
        if (row[RESULT_LEVELS] > 0) levelUps.Add(Array<int>{row[RESULT_ID], row[RESULT_LEVELS]});
    }
    // With nobody risen there is nothing to present, so no window is pushed.
    if (levelUps.IsEmpty()) return;
    const auto window = Make<SubForm>(TYPE_LEVELUP);
    window->levelUps_ = levelUps;
    app::Push(window);
}

bool TYPE_MEC_TRAINING_RESULT_Update(SubForm& form) {
    form.frame_++;
    for (Array<int>& row : form.qlist1_) {
        // The effect counts from 1 to 12 and then falls back to 0, which means none. This runs
        // before HandOver, so an effect started in this call is still at 1 when drawn.
        if (row[RESULT_EFFECT] > 0)
            row[RESULT_EFFECT] = row[RESULT_EFFECT] >= EFFECT_FRAMES ? 0 : row[RESULT_EFFECT] + 1;
    }
    // Mode 0 waits ten frames, mode 1 slides the amounts in for ten, mode 2 hands the experience
    // over and mode 3 waits for the player. The counter restarts with each change.
    if (form.mode_ == 0 && form.frame_ >= 10) {
        form.mode_ = 1;
        form.frame_ = 0;
    } else if (form.mode_ == 1 && form.frame_ >= 10) {
        form.mode_ = 2;
        form.frame_ = 0;
    }
    // A separate test, so the call that enters mode 2 already hands over the first step.
    if (form.mode_ == 2) {
        for (Array<int>& row : form.qlist1_) {
            HandOver(row);
        }
        // The window moves on once every row is down to zero; with no rows this holds at once.
        if (std::ranges::none_of(form.qlist1_, [](const Array<int>& row) { return row[RESULT_EXP] > 0; })) {
            form.mode_ = 3;
            form.frame_ = 0;
        }
    } else if (form.mode_ == 3 && IsDecidePressed()) {
        ShowLevelUps(form);
        return form.Pop();
    }
    return true;
}

void DrawTraineeRow(SubForm& form, Graphics& g, const WindowRect& wnd, const Array<int>& row, int y) {
    Character& trainee = GetChara(row[RESULT_ID]);
    const int left = wnd.boxLeft + 4;
    app::DrawChara(g, left + 8, y + 15, RESBODY_BUSTUP, FACE_FRAME, trainee, 0, -1);
    DrawFitted(g, trainee.omit_, left + 20, y + 3, 30, INK);
    // Lifts the badge in a short hop: effects 1 to 5 give 1, 2, 3, 2, 1 pixels, and from 6 on it
    // rests while the mark keeps rising.
    const int hop = row[RESULT_EFFECT] > 0 ? std::max(0, 3 - std::abs(row[RESULT_EFFECT] - 3)) : 0;
    DrawCom(g, RESCOM_ICON_LEVEL, 0, left + 54, y + 4 - hop, UNANCHORED, LEVEL_SCALE);
    DrawDigits(g, RESCOM_NUM_LEVEL, trainee.level_, left + 84, y + 4 - hop, RIGHT, LEVEL_SCALE);
    if (row[RESULT_EFFECT] > 0) DrawCom(g, RESCOM_LEVELUP_MARK, 0, left + 70, y - 4 - row[RESULT_EFFECT]);
    const int gaugeX = left + 90;
    const int next = trainee.GetNextExp();
    DrawExpGauge(g, gaugeX, y + 6, 60, trainee.exp_, next);
    // In mode 0 the amounts still wait outside, so the row ends with the gauge.
    if (form.mode_ < 1) return;
    // Starts 20 pixels to the right and closes in by two each frame, reaching 0 as mode 2 begins.
    const int slide = form.mode_ == 1 ? std::max(0, 10 - form.frame_) * 2 : 0;
    // It slides in from under the frame of the rows.
    const ScopedClip inside(g, gaugeX, y, wnd.boxRight - 3 - gaugeX, TRAINEE_ROW);
    DrawText(g, Concat("+", row[RESULT_EXP]), wnd.boxRight - 4 + slide, y + 3, BETTER, RIGHT);
}

void TYPE_MEC_TRAINING_RESULT_Draw(SubForm& form, Graphics& g) {
    constexpr int STAGE_HEIGHT = 44;
    // Nothing of this window is drawn while another form lies on top.
    if (!app::IsTopForm(form)) return;
    const int rows = form.qlist1_.Length();
    const WindowRect wnd = form.DrawWindow(g, 203, rows * TRAINEE_ROW + 98, LT("教育の完了"), 8, 8, 21, WNDFLAG_BOX);
    const Rect stage(wnd.boxLeft + 2, wnd.boxTop + 2, wnd.boxWidth - 4, STAGE_HEIGHT);
    {
        // Keeps the backdrop and the figures within a band of 44 pixels, so that they do not run
        // into the table below. The clip ends with this block.
        const ScopedClip band(g, stage.X, stage.Y, stage.Width, stage.Height);
        DrawStage(form, g, wnd);
        const int pose = form.mode_ == 3 ? RESBODY_W_HAPPY : RESBODY_W_STAND_L;
        for (int index = 0; index < rows; index++) {
            // Centres the group whatever its size: two trainees stand at -15 and +15 from the
            // middle, three at -30, 0 and +30.
            const int x = WINDOW_MIDDLE - TRAINEE_APART * (rows - 1) / 2 + TRAINEE_APART * index;
            app::DrawChara(g, x, stage.Y + stage.Height - 4, pose, app::GetBodyFrame(pose, form.loopCounter_),
                           GetChara(form.qlist1_[index][RESULT_ID]), 0, -1);
        }
    }
    const ScopedFont font(g, 10);
    const int top = stage.Y + stage.Height + 4;
    DrawRect(g, wnd.boxLeft + 2, top, wnd.boxRight - wnd.boxLeft - 4, rows * TRAINEE_ROW, app::COLOR_LINE);
    for (int index = 0; index < rows; index++) {
        const int y = top + TRAINEE_ROW * index;
        if (index > 0) DrawLine(g, wnd.boxLeft + 3, y, wnd.boxRight - 3, y, app::COLOR_LINE2);
        DrawTraineeRow(form, g, wnd, form.qlist1_[index], y);
    }
    // The closing line, the mark and the touch area appear only in mode 3, the one mode in which
    // Update heeds a press.
    if (form.mode_ != 3) return;
    DrawFooter(g, wnd, LT("教育が完了しました"), INK);
    // The mark blinks: six counts visible, six hidden.
    if (form.loopCounter_ / 6 % 2 == 0) DrawNextMark(g, wnd.boxRight - 5, wnd.bottom - 5);
    TouchAnywhere();
}

// ---- The plan of a course ----

/// The course that the plan offers: the window's `training_`, kept in its state in place of a field of every window.
struct CoursePlan {
    Ref<TrainingData> training_;
};

constexpr int PLAN_PLACES = 5;
constexpr int PLAN_PRICE = 1000;
constexpr int PLAN_LINE = 16;

void TYPE_MEC_TRAINING_PLAN_Init(SubForm& form) {
    const Table<TrainingData>& trainings = App().trainingData_;
    // Offers the first course of the table. With an empty table it stays null, and Draw shows
    // dashes in its place.
    form.State<CoursePlan>().training_ = trainings.Length() > 0 ? trainings[0] : nullptr;
    form.list1_ = Array<int>(PLAN_PLACES);
    std::ranges::fill(form.list1_, -1);
}

void TYPE_MEC_TRAINING_PLAN_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 202, 154, LT("メカニックの訓練計画"), 8, 24, 8, WNDFLAG_BOX);
    const ScopedFont font(g, 10);
    // The length is checked before the lookup, so without any characters the speech bubble is
    // simply left out.
    if (const Ref<Character> guide = App().characters_.Length() > GUIDE ? App().characters_[GUIDE] : nullptr)
        app::DrawSideFukidashi(g, wnd.boxLeft + 4, wnd.boxTop + 20, wnd.boxWidth - 8, *guide,
                               LT("この内容で実施しますか？"));
    const int x = wnd.boxLeft + 8;
    const int right = wnd.boxRight - 8;
    int y = wnd.boxTop + 42;
    DrawText(g, LT("実施内容"), x, y, PLAN_LABEL);
    const Ref<TrainingData>& course = form.State<CoursePlan>().training_;
    DrawText(g, course ? LT(course->name_) : String("--------"), right, y, INK, RIGHT);
    y += PLAN_LINE;
    DrawText(g, LT("訓練生"), x, y, PLAN_LABEL);
    for (int place = 0; place < form.list1_.Length(); place++) {
        // Lays the boxes out from the right edge, 18 pixels apart: of five, the last starts at
        // right - 12 and the first at right - 84.
        DrawRect(g, right - 12 - 18 * (form.list1_.Length() - 1 - place), y, 12, 12, app::COLOR_LINE);
    }
    y += PLAN_LINE;
    DrawText(g, LT("時間"), x, y, PLAN_LABEL);
    DrawText(g, app::GetTimeText(0), right, y, INK, RIGHT);
    y += PLAN_LINE;
    DrawText(g, LT("費用"), x, y, PLAN_LABEL);
    DrawText(g, YEN(PLAN_PRICE), right, y, INK, RIGHT);
}

bool TYPE_MEC_TRAINING_PLAN_Update(SubForm& form) {
    // Pop is called only on a back press, as the left side otherwise already decides the result;
    // the window then stays open with true.
    return !IsBackPressed() || form.Pop();
}

}  // namespace

bool NextLevelUp(SubForm& form) {
    // Moves on before reading, so `page_` has to start at -1 for the first entry to be shown.
    // False means that the queue is used up.
    form.page_++;
    if (form.page_ >= form.levelUps_.Size()) return false;
    const Array<int>& pair = form.levelUps_[form.page_];
    form.chara_ = App().characters_[pair[0]];
    Character& chara = *form.chara_;
    const int energy = chara.energy_;
    // The levels have already been added, as HandOver does, so they come off before the growth is
    // replayed. A character at 7 with two new levels goes to 5, and the LevelUp calls bring it
    // back to 7.
    chara.level_ -= pair[1];
    const std::array<int, Character::STATUS_END> kept = KeepStatuses(chara);
    for (int level = 0; level < pair[1]; level++) {
        chara.LevelUp();
    }
    form.list2_ = Array<int>(Character::STATUS_END);
    form.value2_ = 0;
    for (int status = 0; status < Character::STATUS_END; status++) {
        // Stores each status's gain for the window and puts the old value back, while `value2_`
        // counts the statuses that changed, whether up or down.
        form.list2_[status] = chara.status_[status] - kept[status];
        if (form.list2_[status] != 0) form.value2_++;
        chara.status_[status] = kept[status];
    }
    // Undoes the levels of the replay, which relies on LevelUp adding one per call. The character
    // is left at the lower level with its old statuses and energy; the gains exist only in
    // `list2_`.
    chara.level_ -= pair[1];
    chara.energy_ = energy;
    form.mode_ = 1;
    form.frame_ = 0;
    return true;
}

void RegisterLevelUpWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_MEC_TRAINING_RESULT, TYPE_LVUP_SKILL}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.AddTraits({TYPE_MEC_TRAINING_MEMBER}, {.labels = {SOFT_RESET, SOFT_MODORU}, .rowClearsSelect2 = true});
    // Both types run the same three methods, which tell them apart by `type_`: one sells levels,
    // the other only lists them.
    windows.Add({TYPE_LVUP_SKILL_SELECT, TYPE_SKILL_INFO}, {.init = TYPE_LVUP_SKILL_SELECT_Init,
                                                            .draw = TYPE_LVUP_SKILL_SELECT_Draw,
                                                            .update = TYPE_LVUP_SKILL_SELECT_Update});
    windows.Add(TYPE_LVUP_SKILL,
                {.init = TYPE_LVUP_SKILL_Init, .draw = TYPE_LVUP_SKILL_Draw, .update = TYPE_LVUP_SKILL_Update});
    // The lambda supplies the empty row list that this Init takes as a second argument. Drawing
    // and input are those of the general member list.
    windows.Add(TYPE_MEC_TRAINING_MEMBER, {.init = [](SubForm& form) { TYPE_MEC_TRAINING_MEMBER_Init(form, {}); },
                                           .draw = TYPE_MEMBERLIST_Draw,
                                           .update = TYPE_MEMBERLIST_Update});
    windows.Add(TYPE_MEC_TRAINING_RESULT, {.init = TYPE_MEC_TRAINING_RESULT_Init,
                                           .draw = TYPE_MEC_TRAINING_RESULT_Draw,
                                           .update = TYPE_MEC_TRAINING_RESULT_Update});
    windows.Add(TYPE_MEC_TRAINING_PLAN, {.init = TYPE_MEC_TRAINING_PLAN_Init,
                                         .draw = TYPE_MEC_TRAINING_PLAN_Draw,
                                         .update = TYPE_MEC_TRAINING_PLAN_Update});
}

}  // namespace game
