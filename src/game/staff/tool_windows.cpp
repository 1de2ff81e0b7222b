// The windows that use a tool of the stock: on one person, or on the whole team.

#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/event_ids.h"
#include "game/core/game_save.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/event.h"
#include "game/core/resources/resident.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/core/util.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/icon_drawing.h"
#include "game/staff/group.h"
#include "game/staff/staff.h"
#include "game/staff/timed_items.h"
#include "game/staff/tool_use.h"
#include "game/subwindow/base_calls.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

// HideBackWhileUsingTool tests for mode 0 in all three windows, so the mode in which each of them
// waits for a choice has to stay 0.
constexpr int MODE_CHOOSING = 0;
constexpr int MODE_APPLYING = 1;

/// The frame of a use on which its effects begin.
constexpr int EFFECT_START = 14;
/// Tension and aura act on every fifth frame from the start, statuses on every other one.
constexpr int SLOW_STEP = 5;

// ---- Effects on one person ----

Array<int> Row(int kind, int amount) {
    // Remaining and total start out equal; only the remaining amount goes down, while ApplyEnergy
    // takes its pace from the total.
    return {kind, amount, amount};
}

// Turns one script row, a kind followed by its amounts, into an effect row. A kind that is not
// handled here gives no row, just like an effect that would change nothing.
std::optional<Array<int>> MakeEffect(const Array<int>& script, Character& person) {
    const int kind = script[0];
    if (kind >= ItemData::USEEFF_STR && kind <= ItemData::USEEFF_CHR) {
        const int low = script[1];
        const int high = script[2];
        // Both ends can come up: 3 to 5 draws 0, 1 or 2 on top of 3. The row's kind becomes the
        // index of the status, which sets it apart from the negative kinds.
        return Row(At(ItemData::USEEFF_TO_STATUS, kind), low + Util::Random(high - low + 1));
    }
    switch (kind) {
        case ItemData::USEEFF_ENERGY: {
            const int max = person.GetEnergyMax();
            // Compares before the division, as less than one point would be cut to 0: 3 percent of
            // 30 is refused, 4 percent of 30 gives 1.
            if (max * script[1] < 100) return std::nullopt;
            return Row(TOOLEFFECT_ENERGY, max * script[1] / 100);
        }
        case ItemData::USEEFF_AURA:
            if (person.auraLevel_ == 4) return std::nullopt;
            return Row(TOOLEFFECT_AURA, std::min(1, 4 - person.auraLevel_));
        case ItemData::USEEFF_EXP:
            return Row(TOOLEFFECT_EXP, script[1]);
        case ItemData::USEEFF_TENSION:
            return Row(TOOLEFFECT_TENSION, script[1]);
        default:
            return std::nullopt;
    }
}

// A tenth of the total each frame, at least 1 and no more than is left: a total of 25 gives 2 on
// twelve frames and 1 on the last.
int ApplyEnergy(Character& person, const Array<int>& row) {
    const int step = std::min(std::max(row[TOOLEFFECT_TOTAL] / 10, 1), row[TOOLEFFECT_REMAINING]);
    person.energy_ = std::min(person.energy_ + step, person.GetEnergyMax());
    // The whole step counts as used even where the maximum cut the gain, so the row runs out at a
    // full gauge too.
    return step;
}

/// Hands over part of the experience; sets `levelUp` when a level was reached.
int ApplyExperience(Character& person, const Array<int>& row, bool& levelUp) {
    const int remaining = row[TOOLEFFECT_REMAINING];
    const int next = person.GetNextExp();
    // A tenth of what is left, so the steps shrink towards the end. With 200 left and 50 needed
    // for the next level, the tenth is 20 and the cap below makes it 10.
    int step = std::max(remaining / 10, 1);
    if (next != -1) {
        // A level that needs fewer than five points would otherwise cap the step at 0, and the tool would never run
        // out.
        step = std::min(step, std::max(next / 5, 1));
    } else {
        // Without a next level there is nothing to play out, so all the rest goes over at once.
        step = remaining;
    }
    step = std::min(step, remaining);
    person.exp_ += step;
    if (next != -1 && person.exp_ >= next) {
        // The surplus carries over into the new level. `next` was read before LevelUp, so it is
        // still the need of the level just completed.
        person.exp_ -= next;
        person.LevelUp();
        levelUp = true;
    }
    return step;
}

int ApplyRow(Character& person, const Array<int>& row, int frame, bool& levelUp) {
    // True on frames 14, 19, 24 and so on.
    const bool slowTurn = (frame - EFFECT_START) % SLOW_STEP == 0;
    switch (row[TOOLEFFECT_KIND]) {
        case TOOLEFFECT_TENSION:
            if (!slowTurn) return 0;
            person.TensionUp(1);
            return 1;
        case TOOLEFFECT_AURA:
            if (!slowTurn) return 0;
            person.PutAura(false, -1);
            // Reports all that is left as used, so the aura is put on once and the row ends.
            return row[TOOLEFFECT_REMAINING];
        case TOOLEFFECT_ENERGY:
            return ApplyEnergy(person, row);
        case TOOLEFFECT_EXP:
            return ApplyExperience(person, row, levelUp);
        default:
            // One point on each even frame: 5 points take the frames 14 to 22.
            if (frame % 2 != 0) return 0;
            person.status_[row[TOOLEFFECT_KIND]]++;
            return 1;
    }
}

}  // namespace

Array<Array<int>> MakeToolEffects(const ItemData& item, Character& person) {
    if (!item.useScript_ || item.useScript_.Length() == 0 || item.useScript_[0].Length() == 0)
        return Array<Array<int>>(0);
    if (const std::optional<Array<int>> row = MakeEffect(item.useScript_[0], person)) return {*row};
    return Array<Array<int>>(0);
}

ToolStep ApplyToolEffects(SubForm& form, Character& person, int frame) {
    ToolStep step;
    if (frame < EFFECT_START) return step;
    // Stays true for an empty list, so a tool without any effect is finished on frame 14.
    bool allDone = true;
    for (Array<int>& row : form.qlist1_) {
        if (row[TOOLEFFECT_REMAINING] > 0) {
            row[TOOLEFFECT_REMAINING] -= ApplyRow(person, row, frame, step.levelUp);
        }
        // Tested after the row has acted, so the use finishes on the same frame as its last point.
        if (row[TOOLEFFECT_REMAINING] > 0) allDone = false;
    }
    step.finished = allDone;
    return step;
}

void FinishTransfer(SubForm& form, int transferResult) {
    if (transferResult == MyFormBase::NO_RESULT) return;
    form.itemData_->SubStock(1);
    app::ExecEvent(EVENT_ASSIGN_CHANGED);
    // The result does not say whose crew changed, so the rooms of all crews are reset.
    for (int crew = 0; crew < App().groups_.Length(); crew++) {
        app::ResetRoomObjects(crew);
    }
}

namespace {

// ---- The windows of one person ----

bool IsPersonPaged(const SubForm& form) {
    return form.type_ == TYPE_USE_TOOL_CHARA;
}

// The two person windows page through different things. TYPE_USE_TOOL_CHARA keeps its item and has
// person ids in `list1_`; TYPE_USE_CHARA_TOOL keeps its person and has item ids there.
Character& GetUser(SubForm& form) {
    if (IsPersonPaged(form)) return *App().characters_[form.list1_[form.page_]];
    return *form.chara_;
}

void ShowPage(SubForm& form) {
    if (IsPersonPaged(form)) {
        form.chara_ = App().characters_[form.list1_[form.page_]];
    } else {
        form.itemData_ = App().itemData_[form.list1_[form.page_]];
    }
    form.chara_->UpdateEnergy();
}

bool CanUseOn(const ItemData& item, const Character& person) {
    if (item.GetStock() <= 0) return false;
    return item.useType_ == ItemData::USETYPE_CHARA ||
           (item.useType_ == ItemData::USETYPE_DRIVER && person.Check(Character::FLAG_DRIVER));
}

void ListUsableTools(SubForm& form) {
    Vector<int> tools;
    for (const Ref<ItemData>& item : App().useItemData_) {
        if (item && CanUseOn(*item, *form.chara_)) tools.Add(item->id_);
    }
    form.list1_ = tools.ToArray();
    // The page has to lie within the new list. For an empty list it becomes 0, which has no entry,
    // so the length is checked before `list1_` is read.
    form.page_ = std::clamp(form.page_, 0, std::max(form.list1_.Length() - 1, 0));
}

void TYPE_USE_CHARA_TOOL_Init(SubForm& form) {
    ListUsableTools(form);
    if (form.list1_.Length() > 0) form.itemData_ = App().itemData_[form.list1_[form.page_]];
}

Array<int> GetStatuses(const Character& person) {
    Array<int> statuses(std::ssize(Character::MAIN_STATUS));
    for (int status = 0; status < statuses.Length(); status++) {
        statuses[status] = person.GetStatus(status);
    }
    return statuses;
}

bool IsExperienceUse(const SubForm& form) {
    return form.qlist1_.Length() > 0 && form.qlist1_[0][TOOLEFFECT_KIND] == TOOLEFFECT_EXP;
}

void StartUse(SubForm& form, Character& person) {
    ItemData& item = *form.itemData_;
    form.mode_ = MODE_APPLYING;
    form.frame3_ = 0;
    // The tool is spent before its effects are worked out, so it is gone even when MakeToolEffects
    // returns no row.
    item.SubStock(1);
    if (item.useAfter_ != -1) App().itemData_[item.useAfter_]->AddStock(1);
    form.qlist1_ = MakeToolEffects(item, person);
    // A copy of the statuses from before the use, taken while no effect has acted yet.
    form.list2_ = GetStatuses(person);
    // The level before the use, and a mark that Apply sets when a level is gained. Other tools
    // leave this list alone, so it must not be read for them.
    if (IsExperienceUse(form)) form.list3_ = {person.level_, 0};
    form.SetSoftLabel();
}

/// The person window closes after a use; the item window goes back to the tools that it listed when it opened, where
/// one that has been used up can no longer be chosen.
bool EndUse(SubForm& form) {
    if (IsPersonPaged(form)) return form.Pop();
    form.UseAfter();
    form.SetSoftLabel();
    return true;
}

bool Choose(SubForm& form) {
    // With nothing to choose from, only the back key works; the lines below would read an entry
    // that is not there.
    if (form.list1_.Length() == 0) return !IsBackPressed() || form.Pop();
    form.page_ = StepLeftRight(form.page_, form.list1_.Length());
    // Runs before the keys are looked at, so that the person and the tool match the page when a
    // use starts.
    ShowPage(form);
    Character& person = GetUser(form);
    if (IsDecidePressed() && form.itemData_->GetStock() >= 1) {
        StartUse(form, person);
        return true;
    }
    if (IsKeyPressed(Canvas::KEY_USER1)) {
        const auto skills = Make<SubForm>(TYPE_LVUP_SKILL_SELECT);
        skills->chara_ = RefOf(person);
        form.Push(skills);
        return true;
    }
    return !IsBackPressed() || form.Pop();
}

void CelebrateLevels(SubForm& form, const Character& person) {
    // Counts the levels of the whole use, not just those of the last frame; the event gets the
    // name and this number in one text, split by a tab.
    const int gained = person.level_ - form.list3_[0];
    app::ExecEvent(EVENT_LEVELUP, Concat(person.omit_, "\t", gained));
    app::AutoSave();
}

// Plays a use from its first frame to the closing key. Frames 0 to 13 only count, frame 14 brings
// the sound, and from there ApplyToolEffects runs once a frame until every row is used up. Then
// `switch1_` stops the effects and the decide key ends the use. A tool that brought a level skips
// that wait and goes straight to the level event.
bool Apply(SubForm& form) {
    Character& person = GetUser(form);
    const int frame = form.frame3_++;
    // The rows were made in StartUse, so an empty list already tells that the tool has no effect,
    // and the other sound plays.
    if (frame == EFFECT_START) app::PlaySe(form.qlist1_.Length() == 0 ? RESSOUND_REMOVE : RESSOUND_CHARAN);
    if (frame >= EFFECT_START && !form.switch1_) {
        const bool experience = IsExperienceUse(form);
        const ToolStep step = ApplyToolEffects(form, person, frame);
        if (step.levelUp) {
            app::PlaySe(RESSOUND_CHARAN);
            form.list3_[1] = 1;
        }
        // The event waits until all the experience is handed over, so several levels gained in one
        // use are reported together.
        if (step.finished && experience && person.level_ > form.list3_[0]) {
            CelebrateLevels(form, person);
            return EndUse(form);
        }
        if (step.finished) {
            form.switch1_ = true;
            form.SetSoftLabel();
        }
        return true;
    }
    if (!form.switch1_ || !IsDecidePressed()) return true;
    app::AutoSave();
    return EndUse(form);
}

bool TYPE_USE_TOOL_CHARA_Update(SubForm& form) {
    return form.mode_ == MODE_CHOOSING ? Choose(form) : Apply(form);
}

// ---- The window of the whole team ----

constexpr int MODE_READY = 0;
constexpr int MODE_USING = 1;
constexpr int MODE_CONCH = 2;
constexpr int MODE_STAFF = 3;
constexpr int MODE_CALLING = 4;

constexpr int USE_FRAME = 10;
constexpr int CONFIRM_FRAME = 15;
constexpr int CONCH_LENGTH = 60;
constexpr int CALL_ANSWERED = 40;
constexpr int CALL_DONE = 50;
// The result that the window closes with after a call; its other ways of closing pass none.
constexpr int CALLED = 1;

bool IsCall(const ItemData& item) {
    return (item.flag_ & ItemData::FLAG_CALL) != 0;
}

void TYPE_USE_TOOL_Init(SubForm& form) {
    // The drawing functions fetch the stage through GetStage, so it has to be loaded before the
    // first frame is drawn.
    car_windows::LoadStage(form);
}

// Every change of mode goes through here, as each mode times its sounds and steps by `frame_` and
// counts on starting at 0.
void Enter(SubForm& form, int mode) {
    form.mode_ = mode;
    form.frame_ = 0;
    form.SetSoftLabel();
}

bool UpdateReady(SubForm& form) {
    if (IsDecidePressed()) {
        ItemData& item = *form.itemData_;
        // The conch is not spent here or when its sound ends, but in FinishTransfer, once a
        // transfer has been confirmed.
        if (item.id_ == ItemData::ID_HORAGAI) {
            form.list1_ = Array<int>(0);
            Enter(form, MODE_CONCH);
        } else {
            Enter(form, IsCall(item) ? MODE_CALLING : MODE_USING);
        }
        return true;
    }
    return !IsBackPressed() || form.Pop();
}

bool UpdateUsing(SubForm& form) {
    ItemData& item = *form.itemData_;
    // An exact match, so that the item is spent and takes effect once, though the window stays
    // open for more frames.
    if (form.frame_ == USE_FRAME) {
        app::PlaySe(RESSOUND_CHARAN);
        if (!IsCall(item)) item.SubStock(1);
        if (item.useAfter_ != -1) App().itemData_[item.useAfter_]->AddStock(1);
        if (item.useTime_ != -1) app::AddUsingItem(item.id_);
        if (item.isUseScript_) {
            app::ExecuteScript(item.useScript_, true, nullptr, nullptr, 0);
            // A script item closes the window at once and does not wait for the confirming key.
            return form.Pop();
        }
    }
    // From frame 15 the decide key closes the window, and DrawUsing lets the helper cheer by the
    // same switch.
    if (form.frame_ >= CONFIRM_FRAME) form.switch1_ = true;
    form.frame_++;
    return !form.switch1_ || !IsDecidePressed() || form.Pop();
}

Array<int> GetStaffIds() {
    const Vector<Ref<Character>> staff = app::GetStaffs(-1);
    Array<int> ids(staff.Size());
    for (int index = 0; index < ids.Length(); index++) {
        ids[index] = staff[index]->id_;
    }
    return ids;
}

// Waits for the conch to fall silent, but for 60 frames at the longest, then lists the staff and
// moves on to MODE_STAFF.
bool UpdateConch(SubForm& form) {
    if (form.frame_ == 0) app::PlaySe(RESSOUND_CONCH);
    const bool over = form.frame_ >= CONCH_LENGTH || !app::IsPlayingSe(RESSOUND_CONCH);
    // Frame 0 cannot end the wait, so a sound that has only just been started is not taken for one
    // that is over.
    if (form.frame_ >= 1 && over) {
        form.list1_ = GetStaffIds();
        form.list2_ = form.list1_.Clone();
        Enter(form, MODE_STAFF);
        return true;
    }
    form.frame_++;
    return true;
}

bool UpdateStaff(SubForm& form) {
    // A dialog that is set means that the assignment window was opened earlier and control has
    // come back. The reference is cleared as its result is taken, so the transfer is finished just
    // once.
    if (form.dialog_) {
        FinishTransfer(form, std::exchange(form.dialog_, nullptr)->result_);
        return form.Pop();
    }
    const bool nobody = form.list1_.Length() == 0;
    if (form.frame_ == 0) app::PlaySe(nobody ? RESSOUND_REMOVE : RESSOUND_CHARAN);
    form.frame_++;
    if (!IsDecidePressed()) return true;
    // With nobody to move, the window closes without FinishTransfer, and the conch stays in stock.
    if (nobody) return form.Pop();
    form.dialog_ = Make<SubForm>(TYPE_ASSIGN_CHANGE);
    form.Push(form.dialog_);
    return true;
}

int GetCallEvent(int item) {
    switch (item) {
        case ItemData::ID_CALL_PROMOTER:
            return EVENT_PROMOTER_CALL;
        case ItemData::ID_CALL_VELLAM:
            return EVENT_MOVING1_CALL;
        case ItemData::ID_CALL_ROZEDA:
            return EVENT_MOVING2_CALL;
        default:
            return -1;
    }
}

// Runs by itself, without reading a key: ringing from frame 0, answered at 40, and at 50 the event
// of the called person, after which the window closes. DrawCalling changes its picture and text at
// the same frame 40.
bool UpdateCalling(SubForm& form) {
    if (form.frame_ == 0) app::PlayJingle(RESSOUND_CALL);
    if (form.frame_ == CALL_ANSWERED) {
        app::PlayJingle(app::NO_SOUND);
        app::PlaySe(RESSOUND_PIKO);
    }
    if (form.frame_ == CALL_DONE) {
        app::ExecEvent(GetCallEvent(form.itemData_->id_));
        return form.Pop(CALLED);
    }
    form.frame_++;
    return true;
}

bool TYPE_USE_TOOL_Update(SubForm& form) {
    switch (form.mode_) {
        case MODE_READY:
            return UpdateReady(form);
        case MODE_USING:
            return UpdateUsing(form);
        case MODE_CONCH:
            return UpdateConch(form);
        case MODE_STAFF:
            return UpdateStaff(form);
        case MODE_CALLING:
            return UpdateCalling(form);
        default:
            return form.Pop();
    }
}

// ---- Drawing the team window ----

constexpr int CENTRE = Graphics::ANCHOR_TOP | Graphics::ANCHOR_CENTER;

using car_windows::GetStage;

int GetCharacterFrame(int counter) {
    // Changes pose every 10 frames: 0 to 9 give 0, 10 to 19 give 1, and so on in turn.
    return counter / 10 % 2;
}

void DrawHelper(SubForm& form, Graphics& g, int x, int y, bool cheering) {
    const int frame = cheering ? GetCharacterFrame(form.frame_) : 0;
    GetStage(form).DrawSeb(g, x, y, RESSPECIAL_SEB_MINI_HAPPY, frame);
}

void DrawItemLarge(Graphics& g, ItemData& item, int x, int y) {
    const ScopedZoom zoom(g, static_cast<float>(x), static_cast<float>(y), 2.0f);
    app::DrawIcon(g, -8, -8, item, false, false);
}

void DrawUseCommand(SubForm& form, Graphics& g, const WindowRect& wnd) {
    // While the item is in effect the command offers more time, since AddUsingItem then lengthens
    // the row it already has.
    const bool running = static_cast<bool>(app::GetUsingItem(form.itemData_->id_));
    g.SetColor(app::COLOR_FONT_BLACK);
    const Rect area = form.DrawCommand(g, running ? "時間を延長する" : "使う", WINDOW_MIDDLE,
                                       GetBoxFooterY(wnd.boxBottom), Graphics::ANCHOR_CENTER, true, true);
    AddTouchRect(g, GameView::ID_DLGCMD, area, 0, TouchOption::Create()->Margin(31, 31, 9, 18));
}

void DrawBottomText(Graphics& g, const WindowRect& wnd, const String& text, int offset) {
    // Clips to the height of one line, so text with a positive offset slides in from below the
    // line.
    const ScopedClip line(g, wnd.boxLeft, GetBoxFooterY(wnd.boxBottom) - 1, wnd.boxWidth, 14);
    g.DrawString(text, WINDOW_MIDDLE, GetBoxFooterY(wnd.boxBottom) + offset, CENTRE, app::COLOR_FONT_BLACK);
}

void DrawGoOn(Graphics& g, const WindowRect& wnd) {
    AdvanceNextMark();
    DrawNextMark(g, wnd.right - 10, wnd.bottom - 8);
    GameView::AddTouch(GameView::ID_KEYCLICK);
}

void DrawUsing(SubForm& form, Graphics& g, const WindowRect& wnd, int middleY) {
    DrawHelper(form, g, wnd.boxLeft + 40, middleY + 30, form.switch1_);
    // The item disappears on the frame on which UpdateUsing spends it. The burst starts earlier,
    // at frame 0, and shows each of its pictures for two frames.
    if (form.frame_ < USE_FRAME) DrawItemLarge(g, *form.itemData_, WINDOW_MIDDLE + 20, middleY);
    Seb& burst = *App().resCom_->seb[RESCOM_BURST];
    if (const int frame = form.frame_ / 2; frame < burst.GetMaxFrame()) {
        burst.Draw(g, WINDOW_MIDDLE + 20, middleY, frame, Seb::ALL_LAYERS);
    }
    if (form.frame_ >= USE_FRAME - 1) {
        // The text is first drawn at frame 9, 12 pixels low, and rises 2 a frame until it rests at
        // frame 15, when the window can be confirmed.
        DrawBottomText(g, wnd, form.itemData_->useText_, std::max(30 - 2 * form.frame_, 0));
    }
    if (form.frame_ >= CONFIRM_FRAME) DrawGoOn(g, wnd);
}

void DrawStaff(SubForm& form, Graphics& g, const WindowRect& wnd, int middleY) {
    constexpr int APART = 20;
    constexpr int FADE = 5;
    const int count = form.list1_.Length();
    {
        // The inner block ends the clip and the blend before the helper and the text are drawn,
        // which would otherwise be cut and whitened too.
        const ScopedClip box(g, WINDOW_MIDDLE - 34, middleY - 34, 68, 69);
        // Fades from white: 255 at frame 0, 204 at frame 1 and 0 from frame 5 on, where the lower
        // bound keeps it from turning negative.
        const int alpha = std::max(255 * (FADE - form.frame_) / FADE, 0);
        // The mask takes off the alpha that Opaque sets, so that the fading one can go into the
        // top byte.
        const ScopedBlend whiteIn(g, Graphics::BLEND_COLOR, (app::Opaque(255, 255, 255) & 0xFFFFFF) | (alpha << 24));
        // Centres the row: three people stand at -20, 0 and 20 from the middle, two at -10 and 10.
        // The clip cuts off those who no longer fit into the box.
        const int first = WINDOW_MIDDLE - (count - 1) * APART / 2;
        for (int index = 0; index < count; index++) {
            Character& person = *App().characters_[form.list1_[index]];
            const int pose = person.IsDriver() ? RESBODY_HAPPY : RESBODY_W_HAPPY;
            app::DrawChara(g, first + index * APART, middleY + 20, pose, 0, person, 0, -1);
        }
    }
    DrawHelper(form, g, wnd.boxLeft + 28, middleY + 30, true);
    const String text = count == 0 ? LT("効果がありませんでした…") : LT("<0>人の配属先を選びましょう!!", count);
    DrawBottomText(g, wnd, text, 0);
    DrawGoOn(g, wnd);
}

int GetGuest(int item) {
    switch (item) {
        case ItemData::ID_CALL_PROMOTER:
            return 15;
        case ItemData::ID_CALL_VELLAM:
            return 16;
        default:
            return 17;
    }
}

void DrawCalling(SubForm& form, Graphics& g, const WindowRect& wnd, int middleY) {
    const bool answered = form.frame_ >= CALL_ANSWERED;
    // One more dot every 10 frames, so there are three from frame 30 until the call is answered at
    // 40.
    const String dots(std::string(static_cast<size_t>(std::min(form.frame_ / 10, 4)), '.').c_str());
    String text;
    if (Jp()) {
        text = answered ? "通話中" : Concat("呼出中", dots);
    } else {
        text = answered ? "!!" : dots;
    }
    {
        const ScopedFont font(g, 9);
        g.DrawString(text + "\b", WINDOW_MIDDLE, GetBoxFooterY(wnd.boxBottom) + 1, CENTRE, app::COLOR_FONT_BLACK);
    }
    Character& guest = *App().characters_[GetGuest(form.itemData_->id_)];
    const int frame = GetResidentFrame(RESRESIDENT_TALK, form.loopCounter_);
    if (answered) {
        app::DrawResident(g, WINDOW_MIDDLE, middleY + 30, RESRESIDENT_TALK, frame, guest);
        return;
    }
    // Until the call is answered, the same figure is drawn under a solid black blend, so just its
    // outline can be made out.
    const ScopedBlend silhouette(g, Graphics::BLEND_COLOR, app::Opaque(0, 0, 0));
    app::DrawResident(g, WINDOW_MIDDLE, middleY + 30, RESRESIDENT_TALK, frame, guest);
}

void TYPE_USE_TOOL_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 208, 154, "アイテムの使用", 8, 24, 21, WNDFLAG_BOX);
    ItemData& item = *form.itemData_;
    g.DrawString(item.name_, WINDOW_MIDDLE, GetBoxHeaderY(wnd.boxTop), CENTRE, app::COLOR_FONT_LIGHTBLUE);
    ResourceManager& stage = GetStage(form);
    // The backdrop, the helper and the items of all modes are placed from this middle of the box,
    // over which each mode then draws its own part.
    const int middleY = wnd.boxTop + wnd.boxHeight / 2;
    stage.DrawSeb(g, WINDOW_MIDDLE - stage.seb[RESSPECIAL_SEB_BG]->GetBRect(0).Width / 2, wnd.boxTop + 2,
                  RESSPECIAL_SEB_BG, 0);
    stage.DrawSeb(g, WINDOW_MIDDLE, middleY, RESSPECIAL_SEB_WINDOW, 0);
    switch (form.mode_) {
        case MODE_READY:
            DrawHelper(form, g, wnd.boxLeft + 40, middleY + 30, false);
            DrawItemLarge(g, item, WINDOW_MIDDLE + 20, middleY);
            DrawUseCommand(form, g, wnd);
            break;
        case MODE_USING:
            DrawUsing(form, g, wnd, middleY);
            break;
        case MODE_CONCH:
            DrawHelper(form, g, wnd.boxLeft + 40, middleY + 30, true);
            break;
        case MODE_STAFF:
            DrawStaff(form, g, wnd, middleY);
            break;
        case MODE_CALLING:
            DrawCalling(form, g, wnd, middleY);
            break;
        default:
            break;
    }
}

/// Mode 0 is the choice; after it the tool is at work.
void HideBackWhileUsingTool(SubForm& form, SoftLabels& labels) {
    if (form.mode_ != 0) labels.right = SOFT_NONE;
}

}  // namespace

void RegisterToolWindows(WindowRegistry& windows) {
    // This window has no init, so whoever opens it has to supply the person ids in `list1_` and
    // the tool in `itemData_` before the first update.
    windows.Add(TYPE_USE_TOOL_CHARA, {.draw = TYPE_OFFER_Draw, .update = TYPE_USE_TOOL_CHARA_Update});
    windows.Add(TYPE_USE_CHARA_TOOL,
                {.init = TYPE_USE_CHARA_TOOL_Init, .draw = TYPE_OFFER_Draw, .update = TYPE_USE_TOOL_CHARA_Update});
    windows.Add(TYPE_USE_TOOL,
                {.init = TYPE_USE_TOOL_Init, .draw = TYPE_USE_TOOL_Draw, .update = TYPE_USE_TOOL_Update});
    windows.AddSoftLabels({TYPE_USE_TOOL_CHARA, TYPE_USE_CHARA_TOOL, TYPE_USE_TOOL}, HideBackWhileUsingTool);
}

}  // namespace game
