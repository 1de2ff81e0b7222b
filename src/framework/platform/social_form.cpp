/*
 * Runs a menu whose rows call the `Achievement` and `Leaderboard` functions, with `Update` and
 * `Draw` both branching on `state_`. Most rows act at once and stay in the menu. Loading a ranking
 * is the exception: it enters the receiving state and starts a worker, whose `Run` polls for the
 * result and pushes it as a dialog. `dialogForm_` is the handover between the two threads: when
 * `Update` finds it set, it clears it and goes back to the menu.
 */
#include "framework/platform/social_form.h"

#include "framework/app/canvas.h"
#include "framework/app/surface_base.h"
#include "framework/base/jrandom.h"
#include "framework/base/log.h"
#include "framework/platform/dialog.h"
#include "framework/platform/dialog_form.h"
#include "framework/platform/library_window.h"
#include "framework/platform/quorvellib.h"
#include "framework/text/language.h"
#include "framework/text/text_layout.h"
#include "runtime/clock.h"

namespace quorvel {
namespace {

using namespace LibraryWindow;

// The pause between two polls, which limits the worker to about 20 a second.
constexpr int64_t POLL_MILLIS = 50;
constexpr int TEST_SCORE_RANGE = 100;
constexpr float FOCUS_SCALE = 1.1f;
constexpr int FOCUS_TINT = Graphics::GetColorOfRGB(255, 255, 255, 128);
constexpr int SPINNER_DROP = 12;

// The menu; the boxes are from the corner of the window, or of a row.
constexpr int MENU_W = 152;
constexpr int MENU_TOP = 24;
constexpr int ROW_W = 150;
// Seven rows of 28 below a `MENU_TOP` of 24 make a window 220 high.
constexpr int ROW_H = 28;
constexpr Rect HEADER_BOX{3, 4, 146, 13};
constexpr Rect STRIP_BOX{16, 6, 118, BUTTON_HEIGHT};
constexpr Rect LABEL_BOX{20, 4, 110, 20};
constexpr int KEY_FONT_SIZE = 8;
constexpr float GLYPH_SCALE = 0.3f;
constexpr int GLYPH_LEFT = 12;
constexpr int GLYPH_RIGHT = 14;

// The list of the two other states.
constexpr int LIST_W = 224;
constexpr int LIST_TALLEST = 304;
constexpr int LIST_PANEL_TOP = 22;
constexpr int LIST_ROW_H = 32;
// One less than `LIST_W` and `LIST_ROW_H`, which keeps each outline within its own row.
constexpr Size LIST_ROW_OUTLINE{223, 31};

// A null or empty table counts as one choice, so `MoveCursors` does not hand `StepCursor` a range
// of 0.
template <class Entry>
int CountChoices(const Array<Entry>& table) {
    return table ? std::max(table.Length(), 1) : 1;
}

// Gives null and not an empty string, because `DrawMenu` tests for null to decide on the key line
// and the arrows. The index must not be negative. The enabling flag is not looked at, so the key
// of a disabled leaderboard is shown too.
template <class Entry>
String KeyOf(const Array<Entry>& table, int index) {
    return table && index < table.Length() && !table[index].key_.IsNullOrEmpty() ? table[index].key_ : nullptr;
}

String DescribeRanking(int code) {
    switch (code) {
        case Leaderboard::RESULT_ERROR_CLOSE:
            return Language::LT("このランキングは現在開催していません。");
        case Leaderboard::RESULT_ERROR_NODATA:
            return Language::LT("このランキングにはまだ登録していません。");
        case Leaderboard::RESULT_ERROR_OS:
            return Language::LT("この機能をご利用になるには[iOS 14～]が必要です。");
        // The result text is fetched for a positive code only. The rest, such as 0 or
        // `RESULT_ERROR`, get the general message with the number below it, as in "(-2)".
        default:
            if (code > 0) return Leaderboard::GetResultRankingLoad();
            return Concat(Language::LT("順位を取得できませんでした。"), "\n\n(", code, ")");
    }
}

// Blocks its caller until the status is something other than `RESULT_CONNECTING`, so it belongs on
// the worker and not in `Update`.
int AwaitRanking() {
    while (true) {
        const int code = Leaderboard::IsEndRankingLoad();
        Log::Info(Concat("SocialForm.Run(", code, ")"));
        if (code != Leaderboard::RESULT_CONNECTING) return code;
        JThread::Sleep(POLL_MILLIS);
    }
}

}  // namespace

SocialForm::SocialForm()
    : LibraryFormBase(FORMID_SOCIAL),
      colorBG_(Graphics::GetColorOfRGB(0, 0, 0)),
      colorFont_(Graphics::GetColorOfRGB(255, 255, 255)),
      colorBold_(Graphics::GetColorOfRGB(30, 30, 30)) {}

bool SocialForm::Init() {
    LibraryFormBase::Init();
    frame_ = 0;
    // Set directly and not through `ChangeState`, so the soft labels stay as the base class left
    // them. The chosen leaderboard and achievement are kept.
    state_ = STATE_MAINSELECT;
    th_ = nullptr;
    drawConnecting_ = false;
    return true;
}

bool SocialForm::Finish() {
    SetSoftLabel("", "");
    return LibraryFormBase::Finish();
}

// Use this to change state while the form runs: the second soft label depends on the state, and
// `frame_` counts from the change.
void SocialForm::ChangeState(int state) {
    SetSoftLabel("", state == STATE_LEADERBOARD_RECV ? SOFTLABEL_CANCEL : SOFTLABEL_BACK);
    frame_ = 0;
    state_ = state;
}

Ref<DialogForm> SocialForm::MakeInductionDialog() {
    return Make<DialogForm>(
        Dialog::DIALOG_INFO, LT("メッセージ"),
        LT("この機能を利用するにはGame Centerへのログインが必要です。<br><br>設定アプリ > Game Center"));
}

// Only a null table disables a row; an empty one does not. The rows that show, load or reset
// achievements, or show scores, need no table.
bool SocialForm::IsEnabledMenu(int menuIndex) const {
    if (menuIndex == MENU_LOAD_SCORE || menuIndex == MENU_SEND_SCORE) return !leaderboards_.IsNull();
    return menuIndex != MENU_UNLOCK_ACHIEVEMENT || !achievements_.IsNull();
}

String SocialForm::GetMenuStringID(int menuIndex) const {
    if (menuIndex == MENU_LOAD_SCORE || menuIndex == MENU_SEND_SCORE) return KeyOf(leaderboards_, selectLDB_);
    return menuIndex == MENU_UNLOCK_ACHIEVEMENT ? KeyOf(achievements_, selectACV_) : nullptr;
}

bool SocialForm::Update() {
    LibraryFormBase::Update();
    frame_++;
    if (state_ == STATE_MAINSELECT) {
        UpdateMenu();
    } else if (state_ == STATE_LEADERBOARD_RECV) {
        // The exchange empties the field as it tests it, so one result causes one return to the
        // menu and the next load starts without an old dialog.
        if (std::exchange(dialogForm_, nullptr)) ChangeState(STATE_MAINSELECT);
    } else if (state_ == STATE_LEADERBOARD || state_ == STATE_ACHIEVEMENT) {
        if (IsPushBack()) ChangeState(STATE_MAINSELECT);
    }
    return true;
}

// Select wins over back when both come in one frame. Every row asks for the login first, so a
// player who is signed out gets the dialog even on a disabled row.
void SocialForm::UpdateMenu() {
    MoveCursors();
    if (!IsPushSelect()) {
        if (IsPushBack()) Pop();
    } else if (!IsLogin()) {
        Push(MakeInductionDialog());
    } else if (IsEnabledMenu(select_)) {
        Execute(select_);
    }
}

void SocialForm::MoveCursors() {
    StepCursor(Canvas::KEY_UP, select_, -1, MENU_MAX);
    StepCursor(Canvas::KEY_DOWN, select_, 1, MENU_MAX);

    // Read after the vertical step, so left and right act on the row just reached. Rows 0 to 2
    // share the leaderboard choice, and rows 3 to 6 the achievement choice.
    const bool scores = select_ <= MENU_SEND_SCORE;
    int& choice = scores ? selectLDB_ : selectACV_;
    const int count = scores ? CountChoices(leaderboards_) : CountChoices(achievements_);
    StepCursor(Canvas::KEY_LEFT, choice, -1, count);
    StepCursor(Canvas::KEY_RIGHT, choice, 1, count);
}

void SocialForm::Execute(int menuIndex) {
    switch (menuIndex) {
        case MENU_SHOW_SCORES:
            Leaderboard::Show();
            break;
        case MENU_LOAD_SCORE:
            // The order matters: the load is requested before the worker polls for it, and the
            // state changes before `Start`, because `Run` leaves at once in any other state.
            Leaderboard::StartRankingLoad();
            ChangeState(STATE_LEADERBOARD_RECV);
            th_ = Make<JThread>(Self(this));
            th_->Start();
            break;
        case MENU_SEND_SCORE:
            SendTestScore();
            break;
        case MENU_SHOW_ACHIEVEMENTS:
            Achievement::Show();
            break;
        case MENU_LOAD_ACHIEVEMENTS:
            Achievement::LoadAll();
            break;
        case MENU_UNLOCK_ACHIEVEMENT:
            // With the one-time check on, a second press is only logged until a reset clears the
            // date.
            Achievement::Unlock(selectACV_, Achievement::COMPLETE, true);
            break;
        // `MENU_RESET_ACHIEVEMENT` is the row that ends up here.
        default:
            Achievement::ResetAll();
            break;
    }
}

void SocialForm::SendTestScore() {
    // Seeded from the clock, so that repeated sends do not all carry the same score.
    const int score = JRandom(static_cast<int>(ClockSeed())).NextInt(TEST_SCORE_RANGE);
    Leaderboard::Send(selectLDB_, score);
    Log::Info(Concat(GetMenuStringID(MENU_SEND_SCORE), "へ\n", score, "点 を送信しました。"));
}

void SocialForm::Run() {
    // Clears the thread on both ways out, the early return included.
    const Finally end([this] { th_ = nullptr; });
    if (state_ != STATE_LEADERBOARD_RECV) return;
    const String message = DescribeRanking(AwaitRanking());
    Log::Info("SocialForm.Run(Push)");
    dialogForm_ = Make<DialogForm>(Dialog::DIALOG_INFO, LT("メッセージ"), message);
    dialogForm_->SetDrawBG(false);
    Push(dialogForm_);
}

void SocialForm::Draw(Graphics& g) {
    LibraryFormBase::Draw(g);
    const ScreenOrigin origin(g);
    const Size area(view_->GetGameWidth(), view_->GetGameHeight());
    if (state_ == STATE_MAINSELECT) {
        DrawMenus(g, area);
    } else if (state_ == STATE_LEADERBOARD_RECV) {
        Shade(g, area, SHADE_FAINT);
        Quorvellib::DrawConnectingAnim(g, area.Width / 2, area.Height / 2 + SPINNER_DROP, false);
    } else if (state_ == STATE_LEADERBOARD || state_ == STATE_ACHIEVEMENT) {
        DrawList(g, area);
    }
}

void SocialForm::DrawMenus(Graphics& g, const Size& area) {
    const int height = MENU_MAX * ROW_H + MENU_TOP;
    // Centres the window: in an area of 240 by 320 its corner is at (44, 50), and row 2 starts at
    // 50 + 24 + 56 = 130.
    const int x = area.Width / 2 - MENU_W / 2;
    const int y = area.Height / 2 - height / 2;
    DrawFrame(g, x, y, MENU_W, height);
    const String header = Concat(LT(TITLE_SOCIAL_MENU), "(", LT(IsLogin() ? "ログイン済み" : "未ログイン"), ")");
    DrawCentered(g, header, x + HEADER_BOX.X, y + HEADER_BOX.Y, HEADER_BOX.Width, HEADER_BOX.Height, TITLE_COLOR);
    for (int i = 0; i < MENU_MAX; i++) {
        DrawMenu(g, i, x, y + MENU_TOP + ROW_H * i);
    }
}

void SocialForm::DrawMenu(Graphics& g, int menuIndex, int x, int y) {
    const bool selected = menuIndex == select_;
    {
        // The block ends before the label is drawn, so the grey of a disabled row colours its
        // strip and not its text.
        g.PushBlendMode();
        const Finally restore([&] { g.PopBlendMode(); });
        if (!IsEnabledMenu(menuIndex)) g.SetBlendMode(Graphics::BLEND_COLOR, Graphics::GRAY);
        DrawStrip(g, x + STRIP_BOX.X, y + STRIP_BOX.Y, STRIP_BOX.Width, StripOf(selected));
    }

    const String key = GetMenuStringID(menuIndex);
    String label = LT(menus_[menuIndex]);
    // An optional, because the smaller font is wanted only for a label with a key line, yet has to
    // outlive the `if` that sets it.
    std::optional<FontScope> smallFont;
    if (!key.IsNull()) {
        label += Concat("\n(", key, ")");
        smallFont.emplace(g, KEY_FONT_SIZE);
    }
    TextLayout::Draw(g, label, x + LABEL_BOX.X, y + LABEL_BOX.Y, LABEL_BOX.Width, LABEL_BOX.Height,
                     LabelColor(selected), 0, CENTERED);
    // The touch area is the whole row, larger than the strip drawn in it.
    AddTouch(ID_DLGCMD, x, y, ROW_W, ROW_H, VALUE_SELECT + menuIndex, nullptr);

    if (key.IsNull()) return;
    DrawStepper(g, menuIndex, x, y, GLYPH_LEFT, Canvas::KEYID_LEFT);
    DrawStepper(g, menuIndex, x + ROW_W, y, GLYPH_RIGHT, Canvas::KEYID_RIGHT);
}

/// An arrow at one end of a row, which selects the row and clicks the key.
void SocialForm::DrawStepper(Graphics& g, int menuIndex, int x, int y, int glyph, int keyId) {
    // A square centred on the row's end: with x at 44 it runs from 30 to 58, so half of it lies
    // over the row's own touch area.
    AddTouch(ID_ARROW, x - ROW_H / 2, y, ROW_H, ROW_H, VALUE_SELECT + menuIndex,
             TouchOption::Create()->ExtendValues(VALUE_KEY + keyId));
    const MatrixScope scaled(g, GLYPH_SCALE);
    Quorvellib::DrawButtons(g, x, y + ROW_H / 2, glyph, 0, false);
}

void SocialForm::DrawList(Graphics& g, const Size& area) {
    const int height = std::min(area.Height - 2 * BORDER, LIST_TALLEST);
    const int x = (area.Width - LIST_W) / 2;
    const int y = (area.Height - height) / 2;
    DrawWindow(g, x, y, LIST_W, height, LT(menus_[state_ % MENU_SHOW_ACHIEVEMENTS]));

    const int panelTop = y + LIST_PANEL_TOP;
    // The panel starts 22 below the window's top and is 24 shorter than the window, which leaves 2
    // free at the bottom.
    const int panelHeight = height - MENU_TOP;
    g.FillRect(x, panelTop, LIST_W, panelHeight, TITLE_COLOR);
    g.PushClip(x, panelTop, LIST_W, panelHeight);
    const Finally unclip([&] { g.PopClip(); });
    // The last row may stick out, and the clip cuts it: a panel 280 high gets nine outlines, the
    // ninth from 256 to 287.
    for (int top = 0; top < panelHeight; top += LIST_ROW_H) {
        g.DrawRect2(x, panelTop + top, LIST_ROW_OUTLINE.Width, LIST_ROW_OUTLINE.Height, colorBold_);
    }
}

void SocialForm::DrawButtonImage(Graphics& g, const Ref<Image>& img, int buttonX, int buttonY, int buttonW, int buttonH,
                                 bool focus) {
    const int x = buttonX - buttonW / 2;
    const int y = buttonY - buttonH / 2;
    if (!focus) {
        g.DrawImage(img, x, y);
        return;
    }
    g.PushBlendMode(Graphics::BLEND_COLOR, FOCUS_TINT);
    // Declared before the matrix scope, so on leaving the scale is undone first and the blend mode
    // after it.
    const Finally restore([&] { g.PopBlendMode(); });
    const MatrixScope enlarged(g, FOCUS_SCALE);
    // Half of what the scale adds to the width: a button 40 wide grows to 44, which gives a shift
    // of 2.
    const float shift = (FOCUS_SCALE * buttonW - buttonW) / 2;
    g.DrawImage(img, x - shift, y - shift);
}

}  // namespace quorvel
