// The picture of the title screen, and its menu.

#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "framework/base/graph.h"
#include "framework/platform/quorvellib.h"
#include "framework/render/resource_manager.h"
#include "framework/text/font.h"
#include "framework/text/language.h"
#include "framework/text/language_pack.h"
#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/resources/com.h"
#include "game/core/resources/title.h"
#include "game/core/util_drawing.h"
#include "game/core/util_geometry.h"
#include "game/online/account_deletion.h"
#include "game/online/friend_form.h"
#include "game/online/language_form.h"
#include "game/online/lineup_form.h"
#include "game/online/my_friend.h"
#include "game/online/quorvel_service.h"
#include "game/online/quorvel_text.h"
#include "game/screen/colors.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/game_view.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/status_drawing.h"
#include "game/screen/title_form.h"

namespace game {
namespace {

// Half of the 240-wide area that SmartBeginPaint centres, so x positions built on it count from
// that area's left edge and not from the screen's.
constexpr int CENTER_X = 120;
constexpr int BUTTON_SIZE = 40;
// Two less than BUTTON_SIZE, so neighbouring buttons and their touch areas overlap by 2.
constexpr int BUTTON_STEP = 38;
constexpr int EASE_OUT = 80;

/// The server's switch that offers backups, from the value 2 on.
constexpr int ARGUMENT_BACKUP = 1;

int Width() {
    return GameView::GetInstance().GetGameWidth();
}

int Height() {
    return GameView::GetInstance().GetGameHeight();
}

// Finish takes resTitle_ out of the app data and disposes of it, so nothing that calls this may
// run after Finish.
ResourceManager& Title() {
    return *App().resTitle_;
}

/// The logo can be read in Japanese and in English; other languages get the name below it.
void DrawTranslatedName(Graphics& g) {
    const String code = Language::GetLanguageCode();
    // The test for a missing code has to come before the code is compared or searched. English is
    // matched as exactly "en-US".
    if (Jp() || code.IsNullOrEmpty() || code == "en-US" || code.StartsWith("*")) return;

    const ScopedFont font(g, 9);
    const String name = LT("トルヴェイン");
    // The plate is at least 80 wide and reaches 1 past the text on either side: at width 80 it
    // covers x 79 to 161, around the centre at 120.
    const int width = std::max(g.StringWidth(name), 80);
    g.SetColor(0, 0, 0, 96);
    g.FillRect(CENTER_X - 1 - width / 2, 124.5f, width + 2, g.GetFont()->GetHeight() + 1);
    g.SetColor(Graphics::WHITE);
    g.DrawString(name, CENTER_X, 125, Graphics::ANCHOR_CENTER);
}

String GetBackupCaption() {
    if (Jp()) return "ﾊﾞｯｸｱｯﾌﾟ";
    const String code = Language::GetLanguageCode();
    if (code.IsNull() || !code.StartsWith("zh")) return "Backup";
    // Any code that begins with "zh" but is not zh-cn, in either case, gets the traditional
    // characters.
    return code.ToLower() == "zh-cn" ? "备份" : "備份";  // not shown in English
}

void DrawButtonFace(Graphics& g, int seb, int x, int y, bool touched) {
    if (!touched) return Title().DrawSeb(g, x, y, seb, 0);
    // The scopes last until the function returns, so the enlargement and the white glow do not
    // reach whatever is drawn next. The second DrawSeb adds a white copy at about half strength
    // (128 of 255) over the first.
    const ScopedMatrix larger(g, Matrix::Scale(1.1f, 1.1f, BUTTON_SIZE / 2, BUTTON_SIZE / 2));
    Title().DrawSeb(g, x, y, seb, 0);
    const ScopedRenderMode half(g, Graphics::OP_ADD, 128, 128);
    const ScopedBlend white(g, Graphics::BLEND_COLOR, Graphics::WHITE);
    Title().DrawSeb(g, x, y, seb, 0);
}

// The black copy goes first and one lower, so that the coloured text covers all of it but a lower
// edge.
void DrawRaised(Graphics& g, const String& text, int x, int y, int anchor, int color) {
    g.DrawString(text, x, y + 1, anchor, Graphics::BLACK);
    g.DrawString(text, x, y, anchor, color);
}

void DrawBuildTime(Graphics& g) {
    const ScopedFont font(g, 10);
    g.SetColor(255, 64, 96);
    g.DrawStringShadow(BuildInfos::BuildInfo::BUILD_TIMESTAMP, 2, 26, app::COLOR_FONT_BLACK);
}

}  // namespace

void TitleForm::SmartBeginPaint(Graphics& g) {
    constexpr int AREA_WIDTH = 240;
    // The fill comes before the origin moves, so that the black also covers the margins beside the
    // 240-wide area. On a width of 320 the origin becomes 40, and CENTER_X lands at 160, the
    // middle of the screen.
    g.FillRect(0, 0, Width(), Height(), Graphics::BLACK);
    g.SetOrigin((Width() - AREA_WIDTH) / 2, 0);
}

void TitleForm::Draw(Graphics& g) {
    MyFormBase::Draw(g);
    {
        GameView& view = GameView::GetInstance();
        // With the lineup open, the title is still drawn beneath it but registers no touch areas.
        // The inner block ends before the lineup draws, so registration is on again for the
        // lineup's own buttons, and Finally restores it even if the drawing throws.
        if (lineupForm_) view.SetTouchRegistEnable(false);
        const Finally resume([&] {
            if (lineupForm_) view.SetTouchRegistEnable(true);
        });

        DrawScreen(g);
        if (state_ == STATE_START) DrawCurtain(g);
        if (IsMenu()) DrawRandomFriend(g);
        DrawCornerButtons(g);
    }
    if (lineupForm_) lineupForm_->Draw(g);
    if (Config::DEBUG) DrawBuildTime(g);
    if (IsMenu()) Quorvellib::DrawPrivacyPolicy(g, 5, Height() - 5, Graphics::ANCHOR_BOTTOM);
}

void TitleForm::DrawScreen(Graphics& g) {
    g.BeginGLRender(true);
    const Finally endBatch([&] { g.EndGLRender(); });

    DrawScenery(g);
    // The worker sets loadMax_ when it begins to run; without that total there is no progress to
    // show.
    if (state_ == STATE_LOAD && loadMax_ > 0) DrawProgressBar(g);
    if (IsMigrating()) {
        // No result is pending while `thState_` is -1, as for the transfer screens; a state check keeps it in sight.
        if (!IsBusy()) DrawWaitingPanel(g);
    } else {
        // No result is pending while `thState_` is -1, as for the waiting panel and the transfer screens.
        if (thState_ == THSTATE_NONE && IsMenu() && app::IsTopForm(*this)) DrawMenu(g);
        if (thState_ == THSTATE_NONE && (state_ == STATE_MIGRATION || state_ == STATE_BACKUP) && Active())
            DrawTransferScreen(g);
    }
    // The transfer screens ask for the indicator while their jobs run; the title's own drawing asks for it in every
    // state but the loading, the menu and the migration's waiting panel among them.
    if (state_ != STATE_LOAD && IsBusy()) app::DrawConnecting(g, Width() / 2, Height() / 2);
}

void TitleForm::DrawScenery(Graphics& g) {
    constexpr int SHINE_DELAY = 100;
    constexpr int SHINE_INTERVAL = 80;
    ResourceManager& title = Title();
    // Painted from back to front: the cars run between the character and the foreground, and the
    // frame comes last, over the logo and the name. The character's picture is picked by a value
    // of the system save.
    title.DrawSeb(g, 0, Height(), RESTITLE_BG);
    title.DrawSeb(g, 0, Height(), RESTITLE_CHARA, SysSaveInt(SYSSAVEI_TITLECHARA));
    race_.Draw(g, title, Height());
    title.DrawSeb(g, 0, Height(), RESTITLE_FOREGROUND);
    {
        const ScopedScale half(g, 0.5f);
        title.DrawSeb(g, CENTER_X, titleY_, RESTITLE_LOGO, 0);
        // The count passed is negative for the first 100 steps of the title. Loading may take
        // several steps in one drawn frame, so this delay is in steps and not in pictures.
        Util::DrawShine(g, CENTER_X, titleY_, *title.seb[RESTITLE_LOGO], 1, titleFrame_ - SHINE_DELAY, 2,
                        SHINE_INTERVAL, 1);
    }
    DrawTranslatedName(g);
    title.DrawSeb(g, 0, 0, RESTITLE_FRAME, 0);
    title.DrawSeb(g, 0, Height(), RESTITLE_FRAME, 1);
}

void TitleForm::DrawProgressBar(Graphics& g) const {
    Seb& bar = *Title().seb[RESTITLE_PROGRESS_BAR];
    const int x = CENTER_X - bar.GetBRect().Width / 2;
    const int y = Height() - 19;
    Title().DrawSeb(g, x, y, RESTITLE_PROGRESS_BAR, 0);

    const Sprite fill = bar.GetSprite(1, 0);
    // GetProgress gives 0 to 100, of which the loader has 70 and the service 30: with 10 of 20
    // steps counted and the service half started, 35 + 15 = 50. The sprite is cut off at the
    // resulting width, not squeezed into it.
    const int width = Graph::Easing(0, fill.W(), 100, GetProgress(), 0);
    if (width > 0)
        g.DrawImage(Title().img[fill.TexId()], x + fill.X(), y + fill.Y(), fill.U(), fill.V(), width, fill.H());
}

void TitleForm::DrawMenu(Graphics& g) {
    // It has no rectangle and the lowest priority, so the buttons and the rank box go before it.
    // OnTouchEvent turns a press on it into the select key, which UpdateMenu takes as the start of
    // the game.
    GameView::AddTouch(GameView::ID_START, TouchOption::Create(TouchOption::FLAG_MIN_PRIORITY));

    // The buttons are laid out from the right edge, and x moves only for one that is drawn, so a
    // missing button leaves no gap. At a width of 240 they stand at 200, 162 and 124; without the
    // friends, the backup takes 162.
    int x = Width() - BUTTON_SIZE;
    DrawMenuButton(g, MENU_MIGRATION, x);
    if (MyFriend::GetInstance().CheckRegistFriend()) {
        x -= BUTTON_STEP;
        DrawMenuButton(g, MENU_FRIENDS, x);
    }
    // LoadGame sets saveDataExist_ only after a save has loaded, so a backup is offered only for a
    // game that could be read.
    if (saveDataExist_ && QuorvelService::GetInstance().GetArgumentInt(ARGUMENT_BACKUP) > 1) {
        x -= BUTTON_STEP;
        DrawMenuButton(g, MENU_BACKUP, x);
    }

    // Integer division makes it blink: hidden for menu frames 0 to 9, shown for 10 to 19, hidden
    // again from 20.
    if (menuFrame_ / 10 % 2 == 1) Title().DrawSeb(g, CENTER_X, Height() * 75 / 100, RESTITLE_START_PROMPT);
    if (rankLine_) DrawRankBox(g, *rankLine_);
}

void TitleForm::DrawMenuButton(Graphics& g, MenuButton button, int x) const {
    // Indexed by the button's value, so the order must stay that of MenuButton.
    constexpr std::array FACES = {RESTITLE_MIGRATION_BUTTON, RESTITLE_FRIEND_BUTTON, RESTITLE_BACKUP_BUTTON};
    // They rise one after another.
    const int y = Height() - Util::Easing2(0, 44, 13, std::min(menuFrame_ - button, 8), EASE_OUT);
    // Used both to ask whether this button is touched and to register its area, so only the
    // touched button lights up. SetTouchValue stores its value in selMenu_, and OpenMenuButton
    // reads that when KEY_USER1 arrives.
    const int value = Tv(GameView::VALUE_SELMENU, button);
    DrawButtonFace(g, At(FACES, static_cast<int>(button)), x, y,
                   GameView::GetInstance().CheckTouch(GameView::ID_DLGSEL, value));

    if (button == MENU_BACKUP) {
        const ScopedFont font(g, 6);
        g.SetColor(Graphics::WHITE);
        g.DrawText(GetBackupCaption(), x + 5, y + 28, 30, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
    }
    if (button == MENU_FRIENDS && MyFriend::GetInstance().IsFriendDataUpdated()) {
        // Alternates between 0 and -1 every 8 draws: at draw_ 8 it is 0 - 1, at 16 it is 2 - 2, at
        // 24 it is 2 - 3.
        const int bob = draw_ / 16 * 2 - draw_ / 8;
        app::DrawNew(g, x + BUTTON_SIZE / 2, y + bob, Graphics::ANCHOR_CENTER, 1);
    }
    GameView::AddTouch(g, GameView::ID_DLGSEL, x, y, BUTTON_SIZE, BUTTON_SIZE, value,
                       TouchOption::Create()->Keys(Canvas::KEY_USER1));
}

void TitleForm::DrawRankBox(Graphics& g, const RankLine& line) const {
    // The loader gives the box its one play-score line, so it is 13 x 1 + 3 high.
    constexpr int LINES = 1;
    const Rect box(48, Height() * 62 / 100, 144, 13 * LINES + 3);
    const int y = box.Y + 2;
    g.FillRect(box.X, box.Y, box.Width, box.Height, Graphics::GetColorOfRGB(0, 0, 0, 128));
    g.DrawRect(box.X, box.Y, box.Width, box.Height, Graphics::BLACK);
    g.FillRect(50, y, 50, 12, Graphics::GetColorOfRGB(0, 0, 0, 64));
    g.FillRect(101, y, 89, 12, Graphics::GetColorOfRGB(255, 255, 255, 48));

    const ScopedFont font(g, 8);
    g.DrawString(line.label, 75, y, Graphics::ANCHOR_CENTER, Graphics::WHITE);
    DrawRaised(g, line.rank, 160, y, Graphics::ANCHOR_RIGHT, Graphics::WHITE);
    // The rise is the old rank minus the new one, so going from 120 to 100 shows +20. A fall, or a
    // rank with nothing to compare, leaves rankingUp_ at 0 or below and shows no mark.
    if (rankingUp_ > 0) {
        {
            const ScopedScale smaller(g, 0.67f);
            App().resCom_->DrawSeb(g, 162, y + 1.5f, RESCOM_UP_MARK);
        }
        DrawRaised(g, line.rise, 169, y, Graphics::ANCHOR_LEFT, Graphics::YELLOW);
    }
    // The value 0 tells this area from the friend's banner, which shares ID_DLGCMD and whose
    // touches OnTouchEvent stops. The key leads UpdateMenu to open the TYPE_CLEARPOINT window.
    GameView::AddTouch(
        g, GameView::ID_DLGCMD, box.X, box.Y, box.Width, box.Height, 0,
        TouchOption::Create(TouchOption::FLAG_TOP_PRIORITY)->Margin(31, 31, 18, 5)->Keys(Canvas::KEY_USER2));
}

/// Darkness closes in from the top and the bottom.
void TitleForm::DrawCurtain(Graphics& g) const {
    constexpr int TOP = 12;
    constexpr int BAND = 2;
    const int height = Height() - 34;
    const int half = height / 2;
    // The time runs backwards, so advance climbs from -half to half as frame_ grows. With half at
    // 103, the middle band goes from -103 to 103 and the outermost from -1 to 205; a band is fully
    // black from 103 on, so the edges darken first and the middle last.
    const int advance = Graph::Easing(half, -half, START_FADE_LENGTH, START_FADE_LENGTH - frame_, 0);

    g.BeginGLRender(true);
    const Finally endBatch([&] { g.EndGLRender(); });
    // Neighbouring bands of the same darkness are filled as one: the picture is the same, and a software renderer
    // pays for a thin band nearly as much as for a block of its width.
    int runTop = 0;
    // No darkness equals -1, so the first band opens a run. The fillRun(0) this causes returns at
    // once, because the run is still empty, and -1 is not used as a colour.
    int runAlpha = -1;
    const auto fillRun = [&](int end) {
        if (end == runTop) return;
        g.SetColor(0, 0, 0, runAlpha);
        g.FillRect(0, TOP + runTop, Width(), end - runTop);
    };
    for (int y = 0; y < height; y += BAND) {
        // An odd height leaves a last band of 1, which must not reach below the curtain.
        const int band = std::min(BAND, height - y);
        const int fromMiddle = std::abs(half - y - band / 2);
        const int alpha = Graph::Easing(0, 255, half, fromMiddle + advance, EASE_OUT);
        if (alpha == runAlpha) continue;
        fillRun(y);
        runTop = y;
        runAlpha = alpha;
    }
    // A run is filled only when the darkness changes, so the last one has to be closed here.
    fillRun(height);
}

void TitleForm::DrawRandomFriend(Graphics& g) const {
    // Hidden while a job runs or its result waits to be taken, and during any stage of a
    // migration.
    if (thState_ != THSTATE_NONE || SysSaveInt(SYSSAVEI_MIGRATION_STATE) != QuorvelBase::MIGRATION_NONE) return;
    const MyFriend& friends = MyFriend::GetInstance();
    if (!friends.ExistRandomFriend() || !friends.CheckRegistFriend()) return;
    if (QuorvelService::GetInstance().GetStartCount() <= 1) return;

    const int top = Graph::Easing(-60, 15, 12, menuFrame_, EASE_OUT);
    // The qualifier is needed: inside this method the plain name would find the member and not the
    // free function. The touch area follows the panel as it slides in, and without a panel there
    // is none.
    if (const std::optional<Rect> panel = game::DrawRandomFriend(g, Width() / 2, top)) {
        GameView::AddTouch(g, GameView::ID_DLGCMD, panel->X, panel->Y, panel->Width, panel->Height, TOUCH_RANDOM_FRIEND,
                           TouchOption::Create()->Margin(31, 31, 18, 0));
    }
}

void TitleForm::DrawCornerButtons(Graphics& g) {
    const bool offersLanguages = (IsMenu() && !Language::Japanese()) || SysSaveInt(SYSSAVEI_LANG_CHANGE) == 1;
    if (offersLanguages) {
        // The callback holds a reference to the form, which keeps it alive until the button is
        // used. The flag must be set before Init, since Init starts the worker, whose
        // PrepareAdvert reads it to leave out the advertisement.
        const auto restart = [form = RefOf(*this)] {
            form->changedLangaugePack_ = true;
            form->Init();
        };
        LanguageForm::DrawButton(g, restart, Graphics::ANCHOR_TOP | Graphics::ANCHOR_RIGHT);
    }
    // The deletion button takes the corner unless the language button is there; a language button that the build
    // does not offer draws nothing and keeps no room.
    if (IsMenu() && app::IsAccountDeleteEnable()) {
        const bool languageShown = offersLanguages && Language::IsLanguageSwitch();
        app::AccountDeleteButton(g, Width() - (languageShown ? BUTTON_SIZE : 0), 15, Graphics::ANCHOR_RIGHT);
    }
}

}  // namespace game
