// How the net ranking looks.

#include "framework/render/resource_manager.h"
#include "framework/text/font.h"
#include "game/core/app_data.h"
#include "game/core/resources/com.h"
#include "game/core/save_slots.h"
#include "game/online/rank_form.h"
#include "game/screen/box_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"

namespace game {
namespace {

// Marks the chosen row of a menu and, on a board, the rows that match the player's score.
constexpr int COLOR_CHOSEN = app::Opaque(205, 235, 111);

void DrawFrame(Graphics& g, const String& title) {
    app::DrawWindow(g, 180, 180, 0, title, 0, 0);
    app::DrawBox(g, 41, 57, 199, 199);
}

// Drawn in place of a state's choices, rows or arrows, so those register no touch areas while a
// request is under way.
void DrawBusy(Graphics& g, int y) {
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawString(LT("通信中"), 102, y);
}

/// `top` is that of the first row's text.
void DrawChoices(Graphics& g, const Rect& box, int top, std::span<const char* const> labels, int chosen,
                 int touchKind) {
    constexpr int ROW_HEIGHT = 16;
    app::DrawBox(g, box.X, box.Y, box.X + box.Width, box.Y + box.Height);
    for (int i = 0; i < std::ssize(labels); i++) {
        // The touch area is the same rectangle as the highlight. For the top menu, with its box at
        // 60, 150 and `top` at 155, the rows start at y 154 and 170 and reach from x 63 to 178.
        const Rect row(box.X + 3, top - 1 + ROW_HEIGHT * i, box.Width - 6, ROW_HEIGHT);
        if (i == chosen) FillRect(g, row.X, row.Y, row.Width, row.Height, COLOR_CHOSEN);
        g.SetColor(app::COLOR_FONT_BLACK);
        g.DrawString(At(labels, i), WINDOW_MIDDLE, top + ROW_HEIGHT * i, Graphics::ANCHOR_CENTER);
        // The row number is added to the kind, so each row has a touch value of its own.
        AddTouchRect(g, GameView::ID_DLGSEL, row, touchKind + i);
    }
}

void DrawScoreButton(Graphics& g, int page) {
    constexpr int RIGHT = 192;
    constexpr int HELD_HEAD = 3;
    const String score = Comma(SysSaveLong(SYSSAVEL_PLAYSCORE)) + "P";
    // The button grows to the left from RIGHT, with 6 units beside the text at each end, and is at
    // least 110 wide. At that width it starts at x 82, and its touch area runs from 80 to 193.
    const int width = std::max(g.GetFont()->StringWidth(score) + 12, 110);
    // The id and value must be those given to AddTouch below, or the button would not show that it
    // is held.
    const bool held = GameView::GetInstance().CheckTouch(GameView::ID_PLAYPOINT_BUTTON, page);
    {
        // The piece is drawn at half size, hence the doubled width. The zoom ends with this block,
        // so the score is written at full size.
        const ScopedZoom half(g, RIGHT - width, 112, 0.5f);
        app::DrawSeb3Piece(g, *App().resCom_, 0, 0, RESCOM_WIDE_BUTTON, held ? HELD_HEAD : 0, 2 * width, 0);
    }
    g.SetColor(app::Opaque(200, 100, 60));
    g.DrawString(score, RIGHT - 6, held ? 119 : 118, Graphics::ANCHOR_RIGHT);
    GameView::AddTouch(g, GameView::ID_PLAYPOINT_BUTTON, RIGHT - width - 2, 110, width + 3, 29, page);
}

void DrawPageArrow(Graphics& g, int y, int frame, int index, int key) {
    constexpr int MARGIN = 20;
    App().resCom_->DrawSeb(g, 117, y, RESCOM_BARW, frame);
    // The margin widens the small arrow by 20 on each side, to 46 by 46. The key ties the touch to
    // what UpdateBoard polls, and `index` keeps the two arrows apart.
    GameView::AddTouch(g, GameView::ID_DLGSEL, 117, y, 6, 6, GameView::VALUE_DUMMY + index,
                       TouchOption::Create()->Keys(key)->Margin(MARGIN, MARGIN, MARGIN, MARGIN));
}

}  // namespace

void DrawBoardRow(Graphics& g, int y, const BoardRow& row) {
    constexpr int LEFT = 50;
    constexpr int RIGHT = 190;
    const String scoreText = app::CommaSeparate(row.score);
    // Rows are matched by score text, not by name, so a tie marks several rows. The comparison
    // needs the text without its "P". The bar is 14 high, the step between rows in DrawBoard, so
    // neighbouring bars meet without a gap.
    if (scoreText == Unit(SysSaveLong(SYSSAVEL_PLAYSCORE), true))
        FillRect(g, LEFT - 4, y - 2, RIGHT - LEFT + 8, 14, COLOR_CHOSEN);

    const String place = LT("<0>位　", row.place);
    const String score = scoreText + "P";
    // The name starts where the place ends, so it depends on the font that is set when the row is
    // drawn.
    const int nameLeft = LEFT + g.GetFont()->StringWidth(place);
    g.SetColor(app::Opaque(255, 0, 0));
    g.DrawString(place, LEFT, y);
    g.SetColor(app::Opaque(0, 90, 255));
    g.DrawString(row.name, nameLeft, y);
    g.SetColor(COLOR_BLACK_TEXT);
    g.DrawString(score, RIGHT, y, Graphics::ANCHOR_RIGHT);
}

void RankForm::Draw(Graphics& g) {
    MyFormBase::Draw(g);
    GameView& view = GameView::GetInstance();
    view.BeginWindow(g);
    const Finally endWindow([&] { view.EndWindow(); });
    // Moves the origin so that WINDOW_MIDDLE falls on the centre of the view; the coordinates
    // below all count from there. The origin is popped before the window ends, as the guards
    // unwind in reverse, also when drawing throws.
    g.PushOrigin(view.GetGameWidth() / 2 - WINDOW_MIDDLE, view.GetGameHeight() / 2 - WINDOW_MIDDLE);
    const Finally popOrigin([&] { g.PopOrigin(); });
    _draw(g);
}

void RankForm::_draw(Graphics& g) {
    switch (state_) {
        case STATE_TOP:
            return DrawTopMenu(g);
        case STATE_RANK_MENU:
            return DrawPeriodMenu(g);
        case STATE_RANK:
            return DrawBoard(g);
        default:
            return DrawPlacings(g);
    }
}

void RankForm::DrawTopMenu(Graphics& g) const {
    // The argument for page 0 is "1", a tab and "1", which fills the title as "1/1".
    DrawFrame(g, LT("Netランキング <0>/<1>", Concat(page_ + 1, "\t1")));
    g.SetColor(app::COLOR_FONT_LIGHTBLUE);
    g.DrawString(LT("現在のﾌﾟﾚｲﾎﾟｲﾝﾄ"), WINDOW_MIDDLE, 68, Graphics::ANCHOR_CENTER);
    g.SetColor(app::Opaque(0, 0, 60));
    g.DrawString(SysSaveString(SYSSAVES_PLAYSCORE_NAME + page_), WINDOW_MIDDLE, 94, Graphics::ANCHOR_CENTER);
    g.DrawString(LT("ｽｺｱ"), 58, 118);
    DrawScoreButton(g, page_);

    if (IsBusy()) return DrawBusy(g, 166);
    DrawChoices(g, {60, 150, 121, 40}, 155, TOP_MENU, topMenuSelect_, GameView::VALUE_SELECT);
}

void RankForm::DrawPeriodMenu(Graphics& g) const {
    DrawFrame(g, LT("ﾌﾟﾚｲﾎﾟｲﾝﾄ"));
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawString(LT("いつのﾗﾝｷﾝｸﾞ"), 84, 80);
    g.DrawString(LT("を見ますか？"), 84, 96);

    if (IsBusy()) return DrawBusy(g, 154);
    DrawChoices(g, {70, 122, 101, 70}, 125, RANK_MENU, rankMenuSelect_, GameView::VALUE_SELECT2);
}

void RankForm::DrawBoard(Graphics& g) const {
    app::DrawWindow(g, 180, 220, 0, LT("<0>のランキング", At(RANK_MENU, rankMenuSelect_)), 0, 0);
    app::DrawBox(g, 41, 34, 199, 220);
    if (IsBusy()) return DrawBusy(g, 123);

    // The arrows show under the same conditions as UpdateBoard sets for its keys, so an arrow on
    // show leads to a page.
    if (rankData_.page > 0) DrawPageArrow(g, 36, BARW_UP, 0, Canvas::KEY_UP);
    if (rankData_.next != BoardPage::NO_PAGE) DrawPageArrow(g, 213, BARW_DOWN, 1, Canvas::KEY_DOWN);
    const ScopedFont font(g, 10);
    int y = 46;
    for (const BoardRow& row : rankData_.rows) {
        DrawBoardRow(g, y, row);
        y += 14;
    }
}

void RankForm::DrawPlacings(Graphics& g) const {
    DrawFrame(g, LT("ﾌﾟﾚｲﾎﾟｲﾝﾄ"));
    DrawLine(g, 43, 84, 196, 84, app::COLOR_RULED_LINE);
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawString(LT("順位"), 108, 66);
    for (int period = 0; period < std::ssize(RANK_MENU); period++) {
        // The four periods stand at y 96, 122, 148 and 174. A period that the reply did not cover
        // keeps its label and has no place beside it.
        const int y = 96 + 26 * period;
        g.DrawString(At(RANK_MENU, period), 106, y, Graphics::ANCHOR_RIGHT);
        if (period >= std::ssize(myRank_)) continue;
        const Placing& placing = At(myRank_, period);
        g.DrawString(LT("<0>/<1>位", Concat(placing.place, "\t", placing.entries)), 107, y);
    }
}

}  // namespace game
