// The title's screens for moving the saves to another device and for backing them up.

#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "framework/render/resource_manager.h"
#include "framework/text/font.h"
#include "framework/text/text_layout.h"
#include "game/core/app_data.h"
#include "game/core/my_config.h"
#include "game/core/resources/com.h"
#include "game/online/quorvel_service.h"
#include "game/screen/box_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/game_view.h"
#include "game/screen/time_text.h"
#include "game/screen/title_form.h"
#include "game/subwindow/window_drawing.h"

namespace game {
namespace {

// Draws the title's transfer and backup screens, and the panel shown while a transfer waits or has
// finished. DrawTransferScreen centres a fixed-size screen and picks it by state_; each screen
// opens a window and hands its rectangle to Rows, with the row count and the selection kept by the
// form. Rows stacks the choices from the bottom and registers their touch areas as it draws, and
// the explanation fills the height left above them.
constexpr int CENTERED = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;
constexpr int WINDOW_WIDTH = 218;
constexpr int WINDOW_HEIGHT = 246;
constexpr int ROW_HEIGHT = 21;

// The frames of `RESCOM_DATA_MENU_ICON`, and of `RESCOM_BARW`.
constexpr int ICON_SEND = 0;
constexpr int ICON_RECEIVE = 1;
constexpr int NO_ICON = -1;
constexpr int ARROW_RIGHT = 1;
constexpr int ARROW_LEFT = 3;

/// The rows stand at the bottom of the window.
struct Rows {
    // The last row's middle is 13 above the box bottom and each earlier row is 21 higher: with
    // three rows, row 0 lies at boxBottom - 55.
    int GetMiddle(int row) const { return wnd.boxBottom - 13 - (count - 1 - row) * ROW_HEIGHT; }

    /// Leaves the row's text colour set.
    void Draw(Graphics& g, int row, int icon, const String& text) const {
        const int y = GetMiddle(row);
        DrawLine(g, wnd.boxLeft + 3, y - 10, wnd.boxRight - 3, y - 10, app::COLOR_RULED_LINE);
        if (row == 0) DrawLine(g, wnd.boxLeft + 1, y - 11, wnd.boxRight - 1, y - 11, app::COLOR_LINE);
        // The bar covers y - 9 to y + 8, so it touches neither this row's ruled line at y - 10 nor
        // the next row's at y + 11.
        if (row == selected) FillRect(g, wnd.boxLeft + 4, y - 9, wnd.boxWidth - 9, 18, app::COLOR_SELECT_BG);

        ResourceManager& common = *App().resCom_;
        if (icon != NO_ICON) common.DrawSeb(g, wnd.boxLeft + 5, y - 8, RESCOM_DATA_MENU_ICON, icon);
        g.SetColor(row == selected ? app::COLOR_SELECT_TEXT : app::COLOR_FONT_BLACK);
        g.DrawString(text, wnd.boxLeft + (icon == NO_ICON ? 5 : 47), y - 6);
        // The row number is packed into the touch value beside the select flag. The area is 20
        // high against a row pitch of 21, so neighbouring rows never overlap.
        GameView::AddTouch(g, GameView::ID_DLGSEL, wnd.boxLeft, y - 10, wnd.boxWidth, 20, GameView::VALUE_SELECT | row);
        if (row != selected) return;
        common.DrawSeb(g, wnd.boxLeft, y, RESCOM_FINGER_R);
        common.seb[RESCOM_FINGER_R]->Frame();
    }

    /// In the room above the rows.
    void DrawExplanation(Graphics& g, const String& text) const {
        const ScopedFont font(g, 10);
        Font::PushLocalizeSetting(false);
        // Declared after the push, so the pop matches it on every way out, a throw from the layout
        // included.
        const Finally restore(Font::PopLocalizeSetting);
        // With the text starting 5 below the box top, this height ends it 5 above the upper line
        // over row 0.
        const int height = wnd.boxBottom - wnd.boxTop - 13 - count * ROW_HEIGHT;
        TextLayout::Draw(g, text, wnd.boxLeft + 5, wnd.boxTop + 5, wnd.boxWidth - 10, height, app::COLOR_FONT_BLACK, 4,
                         CENTERED);
    }

    // The screens fill these fields by position; count and selected are both int, so swapping them
    // would still compile.
    WindowRect wnd;
    int count;
    int selected;
};

String GetCaption(const String& text) {
    return LT(text);
}

void DrawArrow(Graphics& g, int x, int y, int frame, int keyId) {
    const Ref<TouchOption> option = TouchOption::Create()->Margin(0, 0, -5, -5)->ExtendValues(GameView::VALUE_SELECT);
    GameView::AddTouch(g, GameView::ID_ARROW, x, y, *App().resCom_->seb[RESCOM_BARW], frame, keyId, option);
}

void DrawLastBackup(Graphics& g, const WindowRect& wnd) {
    const int y = GetBoxFooterY(wnd.boxBottom);
    g.DrawString(LT("最終ﾊﾞｯｸｱｯﾌﾟ"), wnd.boxLeft, y, Graphics::ANCHOR_LEFT, app::COLOR_FONT_LIGHTBLUE);
    const int64_t time = QuorvelService::GetInstance().GetLastBackupTime();
    // A time of zero stands for no backup yet and shows dashes instead of a date.
    if (time == 0) return g.DrawString("--------", wnd.boxRight, y, Graphics::ANCHOR_RIGHT, app::COLOR_FONT_GRAY);

    const Array<int> when = app::GetCalendar(time);
    const String text = Concat(when[app::CAL_YEAR], "/", when[app::CAL_MONTH], "/", when[app::CAL_DAY], " ",
                               when[app::CAL_HOUR], ":", when[app::CAL_MINUTE], ":", when[app::CAL_SECOND]);
    g.DrawString(text, wnd.boxRight, y, Graphics::ANCHOR_RIGHT, app::COLOR_FONT_BLACK);
}

}  // namespace

void TitleForm::DrawWaitingPanel(Graphics& g) {
    GameView& view = GameView::GetInstance();
    const int x = view.GetGameWidth() / 2 - 105;
    // Puts the panel's bottom edge 120 below the middle of the view: at a height of 240, y is 160
    // and the panel ends at 240.
    const int y = (view.GetGameHeight() - 160) / 2 + 120;
    g.SetColor(Graphics::WHITE);
    app::FillArcRect(g, x, y, 210, 80, 3);
    g.SetColor(0, 60, 120);
    app::FillArcRect(g, x + 2, y + 2, 206, 76, 2);

    // Any state but MIGRATION_START gets the completed text, so the panel fits only while
    // IsMigrating holds. The saved data code fills <0> in both.
    const char* text =
        SysSaveInt(SYSSAVEI_MIGRATION_STATE) == QuorvelBase::MIGRATION_START
            ? "移行先の端末を起動して、\nﾃﾞｰﾀｺｰﾄﾞを入力してください。\n\nﾃﾞｰﾀｺｰﾄﾞ『<co=255,255,0><0></co>』"
            : "データの移行が完了しました。\nこちらのアプリは削除して下さい。\nﾃﾞｰﾀｺｰﾄﾞ『<0>』";
    TextLayout::Draw(g, LT(text, SysSaveString(SYSSAVES_MIGRATION_CODE)), x + 5, y + 5, 200, 70, Graphics::WHITE, 6,
                     CENTERED);
}

void TitleForm::DrawTransferScreen(Graphics& g) {
    GameView& view = GameView::GetInstance();
    // Splits the spare room evenly: a view 40 wider than the screen shifts it 20 to the right.
    g.PushOrigin((view.GetGameWidth() - MyConfig::SCREEN_WIDTH) / 2,
                 (view.GetGameHeight() - MyConfig::SCREEN_HEIGHT) / 2);
    const Finally popOrigin([&] { g.PopOrigin(); });
    if (state_ == STATE_MIGRATION) {
        DrawMigrationScreen(g);
    } else {
        DrawBackupScreen(g);
    }
}

void TitleForm::DrawMigrationScreen(Graphics& g) {
    const String title = GetCaption("<co=60,100,200>◆ ゲームデータの移行方法 ◆</co>");
    // Building the rows also draws the window, so this comes before anything placed inside it.
    const Rows rows = {DrawWindow(g, WINDOW_WIDTH, WINDOW_HEIGHT, title, 8, 8, 8, WNDFLAG_BOX), MIGRATION_ROWS,
                       migrationSelect_};
    rows.Draw(g, MIGRATION_RECEIVE, ICON_RECEIVE, LT("ゲームデータを受け取る"));
    rows.Draw(g, MIGRATION_SEND, ICON_SEND, LT("ゲームデータを送る"));

    const bool iphone = Config::APPLI_TYPE == Config::APPLITYPE_IPHONE;
    // The tab separates the values for <0> and <1> in the last sentence of the explanation.
    const String platforms = iphone ? "iOS\t" + LT("異なるプラットフォーム") : "Android\tiOS";
    rows.DrawExplanation(
        g, LT("① 現在プレイしている端末で\n「ゲームデータを送る」を選び、\n表示されるデータコードをメモします。\n\n"
              "② 移行先の端末でアプリを起動し\n「ゲームデータを受け取る」を選び、\n"
              "パスワードを入力してダウンロードします。\n\n"
              "<co=255,64,0>データコードの有効期限は1週間です\n移行元の端末ではプレイ出来なくなります\n"
              "<0>から<1>、異なる言語版アプリへのデータ移行は出来ません</co>",
              platforms));
}

void TitleForm::DrawBackupScreen(Graphics& g) {
    const String title = GetCaption("<co=60,100,200>◆ ゲームデータのバックアップ ◆</co>");
    const Rows rows = {DrawWindow(g, WINDOW_WIDTH, WINDOW_HEIGHT, title, 8, 8, 21, WNDFLAG_BOX), BACKUP_ROWS,
                       backupSelect_};
    rows.Draw(g, BACKUP_RESTORE, ICON_RECEIVE, LT("データを復旧する"));
    rows.Draw(g, BACKUP_NOW, ICON_SEND, LT("バックアップする"));
    // Drawn last of the rows, because the setting's text below takes the colour this call leaves.
    rows.Draw(g, BACKUP_AUTOMATIC, NO_ICON, LT("自動バックアップ"));

    const int right = rows.wnd.boxRight;
    const int y = rows.GetMiddle(BACKUP_AUTOMATIC);
    // Steps from 0 to 3 pixels, one every 5 frames, then starts over: frame 33 gives 13 / 5 = 2.
    // The arrows move apart by it.
    const int sway = frame_ % 20 / 5;
    g.DrawString(LT(QuorvelBase::IsAutoBackup() ? "する" : "しない"), right - 40, y - 6, Graphics::ANCHOR_CENTER);
    DrawArrow(g, right - 70 - sway, y - 1, ARROW_LEFT, Canvas::KEYID_LEFT);
    DrawArrow(g, right - 15 + sway, y - 1, ARROW_RIGHT, Canvas::KEYID_RIGHT);

    rows.DrawExplanation(g, LT("ゲームデータをバックアップして、\nトラブルに備えましょう。\n"
                               "もしデータが消えてしまっても、\nサポートに連絡して復旧可能です。\n\n"
                               "<co=255,64,0>バックアップの保管期限は一ヶ月です</co>"));
    DrawLastBackup(g, rows.wnd);
}

}  // namespace game
