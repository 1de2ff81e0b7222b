// The settings window, and the window that saves the game.

#include <algorithm>
#include <array>

#include "framework/base/log.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/game_save.h"
#include "game/core/resources/com.h"
#include "game/core/soft_labels.h"
#include "game/screen/command_drawing.h"
#include "game/screen/form_text.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

// ---- Settings ----

constexpr int ROW_HEIGHT = 24;
constexpr int VOLUME_LEVELS = 6;
constexpr int COLOR_CHOSEN = app::Opaque(159, 189, 255);

// The items of the settings, by their place in the window. Those at -1 are not offered. The tables are constant, so
// the window has no `TYPE_CONFIG_Init` that builds them.
constexpr int CONFIG_QUALITY = 0;
constexpr int CONFIG_BGM = 1;
constexpr int CONFIG_SE = 2;
constexpr int CONFIG_VIB = 3;
constexpr int CONFIG_SPEED = -1;
constexpr int CONFIG_CURRENCY = -1;
constexpr int CONFIG_ORIENTATION = -1;
constexpr int CONFIG_CHANGE_SPEED = -1;
// Sizes every table below and the window's height, so a new item needs an entry in each table.
constexpr int CONFIG_COUNT = 4;

/// Translated when drawn, except "BGM", which is the same in every language.
constexpr std::array<const char*, CONFIG_COUNT> CONFIG_NAMES = {"画面", "BGM", "効果音", "振動"};
/// The names of a switch's two choices; a volume shows its level instead.
constexpr std::array<std::array<const char*, 2>, CONFIG_COUNT> CONFIG_VALUE_NAMES = {
    {{"描画優先", "速度優先"}, {}, {}, {"有効", "無効"}}};
// The touch value that holds each setting, in the order of the items.
constexpr std::array<int, CONFIG_COUNT> CONFIG_VALUES = {GameView::VALUE_QUALITY, GameView::VALUE_BGM_VOLUME,
                                                         GameView::VALUE_SE_VOLUME, GameView::VALUE_VIBRATION};
/// A reversed item shows the stored value v as choice (v + 1) mod 2, so that a stored 1 is the first choice.
constexpr std::array<bool, CONFIG_COUNT> CONFIG_VALUE_REVERSE = {true, false, false, true};
// A count of choices, not the highest value. `IsVolume` tells a volume from a switch by this count
// alone, so a switch must not have as many choices as `VOLUME_LEVELS`.
constexpr std::array<int, CONFIG_COUNT> CONFIG_VALUE_MAX = {2, VOLUME_LEVELS, VOLUME_LEVELS, 2};

constexpr std::array<const char*, 2> VOLUME_HELP = {"ゲーム中のボリュームを", "設定します"};
constexpr std::array<std::array<const char*, 2>, CONFIG_COUNT> CONFIG_HELPS = {
    {{"速度優先にすると一部の演出や", "表示が削除されます"},
     VOLUME_HELP,
     VOLUME_HELP,
     {"端末の振動機能を", "使用するか設定します"}}};
constexpr std::array<int, CONFIG_COUNT> CONFIG_HELP_INDENTS = {15, 15, 15, 5};

// Fails the build when one of these items gets a place, as a reminder that nothing here handles it
// yet.
static_assert(CONFIG_SPEED < 0 && CONFIG_CURRENCY < 0 && CONFIG_ORIENTATION < 0 && CONFIG_CHANGE_SPEED < 0);

/// An item's label as drawn: the backspace keeps "BGM" from being translated.
String ConfigName(int item) {
    return item == CONFIG_BGM ? String(CONFIG_NAMES[item]) + "\b" : String(CONFIG_NAMES[item]);
}

bool IsVolume(int item) {
    return CONFIG_VALUE_MAX[item] == VOLUME_LEVELS;
}

/// The value as shown: reversed for a reversed item.
int ShowValue(int item, int value) {
    // The swap undoes itself, 0 to 1 and back to 0, so callers also use it to turn a choice into
    // the value to store. It only fits items with two choices.
    return CONFIG_VALUE_REVERSE[item] ? (value + 1) % 2 : value;
}

/// Where a setting is drawn.
struct Row {
    // The index into the CONFIG tables.
    int item;
    int selectValue;  ///< The touch value that selects it.
    int left;
    int right;
    int y;

    // Starts 6 above the text and is one row high, so neighbouring rows meet without a gap: text
    // at y 50 gives 44 to 68, and the next row, at 74, begins at 68.
    Rect TouchArea(int x, int width) const { return {x, y - 6, width, ROW_HEIGHT}; }
};

void DrawVolume(SubForm& form, Graphics& g, const Row& row) {
    // The area's value says which row was touched, and this extra value says which direction key
    // the touch stands for.
    const auto pressing = [](int keyId) { return TouchOption::Create()->ExtendValues(GameView::VALUE_KEY + keyId); };
    g.DrawString(form.GetTouchValue(CONFIG_VALUES[row.item], 0), row.left + 63, row.y, Graphics::ANCHOR_RIGHT);
    AddTouchRect(g, GameView::ID_MINUS, row.TouchArea(row.left + 40, 55), row.selectValue,
                 pressing(Canvas::KEYID_LEFT));
    AddTouchRect(g, GameView::ID_PLUS, row.TouchArea(row.right - 35, 240), row.selectValue,
                 pressing(Canvas::KEYID_RIGHT));

    // Runs from `left` + 100 to `right` - 40. The minus area ends at `left` + 95 and the plus area
    // begins at `right` - 35, so 5 units on either side keep a drag apart from the steps.
    const Rect track = row.TouchArea(row.left + 100, row.right - row.left - 140);
    const Ref<TouchOption> drag = TouchOption::Drag(track.X, track.Y, track.Width, track.Height, VOLUME_LEVELS, 1,
                                                    TouchOption::FLAG_MAX_PRIORITY);
    // The roles are swapped here: the area's value is the setting itself, which the drag changes,
    // and the row to select comes along as the extra value.
    AddTouchRect(g, GameView::ID_TRACKBAR, track, CONFIG_VALUES[row.item], drag->ExtendValues(row.selectValue));
}

void DrawSwitch(SubForm& form, Graphics& g, const Row& row) {
    for (int choice = 0; choice < 2; choice++) {
        // From here on the choice only places the text; both the comparison and the touch use the
        // stored value.
        const int stored = ShowValue(row.item, choice);
        const app::Slot cell = app::GetEvenlyDivisionArea(row.left + 75, row.right - 15, 0, choice, 2, true);
        if (form.GetTouchValue(CONFIG_VALUES[row.item], 0) == stored)
            FillRect(g, cell.center - 27, row.y - 1, 54, 14, COLOR_CHOSEN);
        g.SetColor(app::COLOR_FONT_BLACK);
        g.DrawString(At(CONFIG_VALUE_NAMES[row.item], choice), cell.center, row.y, Graphics::ANCHOR_CENTER);

        // The first choice reaches back to the end of the label's area and 2 beyond its cell. The
        // second begins 2 before its cell and is wide enough to run past the window's edge, so a
        // touch beside the window still counts.
        const Rect area =
            choice == 0 ? row.TouchArea(row.left + 40, cell.right - row.left - 38) : row.TouchArea(cell.left - 2, 240);
        AddTouchRect(g, GameView::ID_KEYDOWN, area, MyFormBase::Tv(CONFIG_VALUES[row.item], stored),
                     TouchOption::Create()->ExtendValues(row.selectValue));
    }
    // Subtracted on the left and added on the right, so the two arrows move apart and together.
    const int sway = GetArrowSway(form.loopCounter_);
    App().resCom_->DrawSeb(g, row.left + 68 - sway, row.y + 4, RESCOM_BARW, BARW_LEFT);
    App().resCom_->DrawSeb(g, row.right - 15 + sway, row.y + 4, RESCOM_BARW, BARW_RIGHT);
}

void DrawSetting(SubForm& form, Graphics& g, const Row& row, bool selected) {
    const bool volume = IsVolume(row.item);
    if (selected) FillRect(g, row.left + 9, row.y - 1, Jp() && !volume ? 38 : 56, 14, COLOR_CHOSEN);
    // Ends at `left` + 40 (-120 + `left` + 160), just where the minus area or the first choice
    // begins, so touching the label selects the row without changing its value.
    AddTouchRect(g, GameView::ID_KEYDOWN, row.TouchArea(-120, row.left + 160), row.selectValue);
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawString(ConfigName(row.item), row.left + 10, row.y);
    if (volume) {
        DrawVolume(form, g, row);
    } else {
        DrawSwitch(form, g, row);
    }
}

void TYPE_CONFIG_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 210, ROW_HEIGHT * CONFIG_COUNT + 66, "設定", 4, 4, 39, WNDFLAG_BOX);
    for (int i = 0; i < CONFIG_COUNT; i++) {
        const Row row{i, GameView::VALUE_SELECT + i, wnd.boxLeft, wnd.boxRight, wnd.boxTop + 10 + ROW_HEIGHT * i};
        DrawSetting(form, g, row, i == form.select_);
    }

    // The help tables are indexed directly, so a selection outside 0 to 3 must be brought into
    // range first.
    const int selected = std::clamp(form.select_, 0, CONFIG_COUNT - 1);
    const int indent = CONFIG_HELP_INDENTS[selected];
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawString(CONFIG_HELPS[selected][0], wnd.boxLeft + indent, wnd.boxBottom + 4);
    g.DrawString(CONFIG_HELPS[selected][1], wnd.boxLeft + indent, wnd.boxBottom + 22);
}

// Moves the selection, then changes the selected item, then looks for the back key. The settings
// are saved only on the way out, not at each change.
bool TYPE_CONFIG_Update(SubForm& form) {
    form.frame_ = (form.frame_ + 1) % 20;
    form.select_ = StepUpDown(form.select_, CONFIG_COUNT);

    const int item = form.select_;
    const int shown = ShowValue(item, form.GetTouchValue(CONFIG_VALUES[item], 0));
    const int chosen = StepLeftRight(shown, CONFIG_VALUE_MAX[item]);
    // The step is taken among the choices as shown and then turned back: vibration stored as 1
    // shows choice 0, and a step to choice 1 stores 0. An unchanged value is not written again.
    if (chosen != shown) form.SetTouchValue(CONFIG_VALUES[item], ShowValue(item, chosen));
    if (!IsBackPressed()) return true;

    // A failed save is logged and the window closes all the same, so the player is not held here.
    try {
        App().SaveSystem();
    } catch (const Exception& error) {
        Log::Info(error);
    }
    return form.Pop();
}

// ---- Saving ----

void TYPE_SAVE_Init(SubForm& form) {
    // Only the first text; `TYPE_SAVE_Update` replaces it with the outcome.
    form.InitDialog(LT("ゲームセーブ中"), LT("了解"));
}

/// Returns what to tell the player: the step that the save reached and the error's own text.
String SaveNow() {
    constexpr int REASON_MAX = 256;
    try {
        App().SaveGame(false, true);
        return LT("ゲームセーブ完了");
    } catch (const Exception& error) {
        Log::Info(error);
        const String reason = error.ToString();
        // The error's text is cut to 256 characters to keep the notice short, and the minimum
        // keeps the cut within a shorter text.
        return Concat(LT("セーブに失敗しました【<0>】", App().saveLine_), "\n",
                      reason.Substring(0, std::min(reason.Length(), REASON_MAX)));
    }
}

// Takes one step per update: the first only changes the state, the second saves and blocks until
// that is over, and later ones wait for the player. The window cannot be closed before the outcome
// is in `text_`.
bool TYPE_SAVE_Update(SubForm& form) {
    switch (form.saveState_) {
        case SAVESTATE_OPENED:  // The notice is drawn once before the save blocks.
            form.saveState_ = SAVESTATE_SAVING;
            return true;
        case SAVESTATE_SAVING:
            form.text_ = SaveNow();
            form.saveState_ = SAVESTATE_DONE;
            return true;
        default:
            // Stays open until the key is pressed; only then is `Pop` called, and its result is
            // passed on.
            return !app::IsPushSoftLabel(SOFT_MODORU, Canvas::KEY_SELECT) || form.Pop();
    }
}

}  // namespace

void RegisterSettingsWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_SAVE}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_CONFIG, {.draw = TYPE_CONFIG_Draw, .update = TYPE_CONFIG_Update});
    // Borrows the drawing of the ordinary dialog, which is why the outcome only has to be put into
    // `text_`.
    windows.Add(TYPE_SAVE, {.init = TYPE_SAVE_Init, .draw = TYPE_DIALOG_Draw, .update = TYPE_SAVE_Update});
}

}  // namespace game
