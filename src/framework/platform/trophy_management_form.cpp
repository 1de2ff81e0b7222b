/*
 * Lists the achievements that have an id, followed by three commands, and lets the player toggle
 * one or run a command on all. One index covers both parts: values below the number of ids are
 * rows of the list, and the rest are commands counted from there. Init fills the list, Update
 * moves the cursor and acts on a selection through Toggle or Execute, and Draw lays out the same
 * order and registers the touch areas with the same index. Both actions leave a short message that
 * Update later clears.
 */
#include "framework/platform/trophy_management_form.h"

#include "framework/app/canvas.h"
#include "framework/app/steam_input_manager.h"
#include "framework/base/string_util.h"
#include "framework/io/player_prefs.h"
#include "framework/platform/library_window.h"
#include "framework/platform/trophy.h"

namespace quorvel {
namespace {

using namespace LibraryWindow;

constexpr int LOG_FRAMES = 20;
constexpr int FONT_SIZE = 8;
constexpr int MARGIN = 10;
constexpr int LIST_LEFT = 25;
constexpr int CURSOR_INDENT = 15;
constexpr int COLUMN_STEP = 150;
constexpr int COLUMN_ROWS = 14;
constexpr int NARROWEST_ID = 80;
constexpr int STATE_GAP = 20;
constexpr int ROW_TOUCH_H = 16;
constexpr int COMMAND_TOUCH_H = 14;

struct CommandRow {
    const char* label;
    int top;      ///< Below the list.
    bool marked;  ///< A cursor can reach it, and so it carries the marker.
};
// The order has to match the enum Command, since the place in this table, added to the number of
// ids, becomes the index that Update turns back into a command.
constexpr std::array<CommandRow, 3> COMMAND_ROWS = {
    {{"All Unlock", 16, true}, {"All Reset", 27, true}, {"Thanks Reset", 43, false}}};
constexpr std::array RULE_TOPS = {11, 38};

Ref<TouchOption> Marker() {
    return TouchOption::Create(TouchOption::FLAG_MARKER);
}

}  // namespace

bool TrophyManagementForm::Init() {
    LibraryFormBase::Init();
    SetSoftLabel("", SOFTLABEL_BACK);
    trophyList_.clear();
    for (int i = 0; i < Trophy::ACHIEVEMENT_ID_COUNT; i++) {
        // Numbers without an id are passed over, so a row is not always the achievement's number:
        // if number 0 has no id and number 1 has one, row 0 shows number 1. Toggle and Draw
        // therefore look the number up again by id.
        if (const String id = Trophy::GetAchievementId(i); !id.IsNull()) trophyList_.push_back(id);
    }
    return true;
}

void TrophyManagementForm::Log(const String& text) {
    log_ = text;
    logTime_ = 0;
}

bool TrophyManagementForm::Update() {
    LibraryFormBase::Update();
    // The last command is reached only by touch.
    const int reachable = CountIds() + THANKS_RESET;
    if (!StepCursor(Canvas::KEY_UP, select_, -1, reachable)) StepCursor(Canvas::KEY_DOWN, select_, 1, reachable);

    if (IsPushSelect()) {
        if (select_ < CountIds()) {
            Toggle(At(trophyList_, select_));
        } else {
            // With 10 ids, index 11 becomes command 1, ALL_RESET.
            Execute(select_ - CountIds());
        }
    } else if (IsPushBack()) {
        Pop();
        return true;
    }
    // The update that sets a message already counts as its first, so the message goes 19 updates
    // later. Null marks that there is nothing to show.
    if (++logTime_ >= LOG_FRAMES) log_ = nullptr;
    return true;
}

void TrophyManagementForm::Toggle(const String& id) {
    const int trophyId = Trophy::GetAchievementIndex(id);
    if (Trophy::IsUnlock(trophyId)) {
        Trophy::Lock(trophyId);
        Log(Concat("[", id, "] をリセットしました"));
    } else {
        Trophy::Unlock(trophyId, true);
        Log(Concat("[", id, "] をアンロックしました"));
    }
}

void TrophyManagementForm::Execute(int command) {
    if (command == ALL_UNLOCK) {
        for (int trophyId = 0; trophyId < CountIds(); trophyId++) {
            Trophy::Unlock(trophyId, false);
        }
        Log("全ての実績をアンロックしました");
    } else if (command == ALL_RESET) {
        Trophy::Clear();
        Log("全ての実績をリセットしました");
    } else if (command == THANKS_RESET) {
        PlayerPrefs::DeleteKey(SteamInputManager::PREF_THANKS);
        PlayerPrefs::Save();
        // The state in memory is set along with the stored key, as deleting the key does not
        // change this variable.
        SteamInputManager::steamThanksState_ = SteamInputManager::THANKS_UNREAD;
        Log("フラグをリセットしました");
    }
}

void TrophyManagementForm::Draw(Graphics& g) {
    LibraryFormBase::Draw(g);
    const ScreenOrigin origin(g);
    const SizeF screen = GetScreenSize();
    Shade(g, screen, SHADE_DARK);
    const FontScope font(g, FONT_SIZE);
    g.SetColor(Graphics::WHITE);

    // The widest id sets where the unlock state stands in each column, so the states line up;
    // short ids still get 80.
    int idWidth = NARROWEST_ID;
    for (const String& id : trophyList_) {
        idWidth = std::max(idWidth, g.StringWidth(id));
    }

    int x = LIST_LEFT;
    int y = MARGIN;
    int bottom = 0;
    for (int row = 0; row < CountIds(); row++) {
        // The first column has one row more than the others.
        if (row > 1 && (row - 1) % COLUMN_ROWS == 0) {
            // Rows 0 to 14 fill the first column, so row 15 is the first to move, from x 25 to
            // 175, and row 29 the next. Row 1 would also give a remainder of 0, which is why the
            // condition asks for more than 1.
            x += COLUMN_STEP;
            y = MARGIN;
        }
        const String& id = trophyList_[row];
        DrawEntry(g, Concat("No.", StringUtil::Format(row, 2, u' ', true), " ", id), x, y, row);
        const bool unlocked = Trophy::IsUnlock(Trophy::GetAchievementIndex(id));
        g.DrawString(unlocked ? "[UNLOCK]" : "[------]", x + idWidth + STATE_GAP, y);
        AddTouch(g, ID_DLGCMD, x, y - 2, ToInt(screen.Width), ROW_TOUCH_H, VALUE_SELECT | row, Marker());
        y += STEP;
        // The last column may be shorter than the first, so the greatest depth is kept and the
        // commands stay clear of every column. Fifteen rows from y 10 end at 175.
        bottom = std::max(bottom, y);
    }
    DrawCommands(g, x, bottom, screen.Width);

    if (log_.IsNull()) return;
    g.DrawString(log_, screen.Width / 2, screen.Height - MARGIN, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM,
                 Graphics::YELLOW);
}

void TrophyManagementForm::DrawEntry(Graphics& g, const String& text, int x, int y, int index) {
    if (index == select_) g.DrawString("○", x - CURSOR_INDENT, y);
    g.DrawString(text, x, y);
}

void TrophyManagementForm::DrawCommands(Graphics& g, int x, int top, float screenWidth) {
    for (const int rule : RULE_TOPS) {
        // The offsets count from the end of the list: with the list ending at 175, the lines lie
        // at 186 and 213, above and below the first two commands.
        g.FillRect(MARGIN, top + rule, screenWidth - 2 * MARGIN, 1.0f);
    }
    // Continues the numbering of the list, so that the cursor test in DrawEntry and the touch
    // value mean the same entry as in Update.
    int index = CountIds();
    for (const CommandRow& row : COMMAND_ROWS) {
        DrawEntry(g, row.label, x, top + row.top, index);
        AddTouch(g, ID_DLGCMD, x, top + row.top - 1, ToInt(screenWidth), COMMAND_TOUCH_H, VALUE_SELECT | index,
                 row.marked ? Marker() : nullptr);
        index++;
    }
}

}  // namespace quorvel
