/*
 * Draws the page for one opponent, either a team from the form's list of found teams or the rival
 * of an event. DrawDuelEntry checks that there is something to show, draws the frame, then gathers
 * the facts into one Opponent that the drawing functions share. Whether it holds a team decides
 * where the name and chance come from and whether league points appear. Drawing also changes
 * state: a full draw moves the dial on in `value2_`, may count a frame of the new mark, and
 * registers the touch areas of the buttons.
 */
#include "game/calendar/entry_window.h"

#include <algorithm>
#include <cstdlib>

#include "framework/app/touch_option.h"
#include "framework/base/graph.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "framework/text/balloon.h"
#include "game/calendar/preparation.h"
#include "game/calendar/race_facts_drawing.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/online/league.h"
#include "game/online/online_team.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/staff/economy.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"

namespace game {
namespace {

// An absolute x, unlike the offsets from `wnd.boxLeft` used beside it. The name, the money and the
// prize end here, short of the dial centred at 112 and the circuit's heading, which starts at 118.
constexpr int LEFT_COLUMN_END = 108;
constexpr int LINE_PITCH = 14;

/// Whom the page shows, and what beating them brings.
struct Opponent {
    // Relies on the check at the top of DrawDuelEntry: the event is dereferenced and the match
    // lists are indexed here without a test of their own.
    explicit Opponent(const SubForm& form) {
        const int index = GetShownOpponent(form);
        if (index == -1) {
            EntryData& race = *form.entry_;
            car = race.rivalCar_;
            driver = GetRivalDriver(race);
            money = race.GetPrize(0);
            // An event without prize items leaves `prize` null, and DrawPrizes then shows the
            // label with nothing beside it.
            if (race.GetPrizeItemNum() > 0) prize = race.GetPrizeItem(0);
            return;
        }
        team = form.matchRaceTeams_[index];
        car = team->car_;
        driver = team->driver_;
        money = form.matchRaceMonies_[index];
        // The list of prizes may be null or empty, and of several prizes only the first is shown.
        const Array<Ref<DataPack>> prizes = form.matchRacePrizes_[index];
        if (prizes && prizes.Length() > 0) prize = prizes[0];
    }

    // The functions below test this to tell a found team from a rival, so it must stay null on an
    // event's page.
    Ref<OnlineTeam> team;  ///< Null for a rival.
    Ref<Car> car;
    Ref<Character> driver;
    int money = 0;
    Ref<DataPack> prize;
};

void DrawHeading(Graphics& g, const String& text, int left, int right, int y, int color) {
    g.SetColor(color);
    g.DrawTextShadow(text, left, y, right - left, app::COLOR_FONT_BLACK, Graphics::ANCHOR_CENTER);
}

// The name comes from the team if there is one and otherwise from the driver, so a rival needs a
// driver even when it has no car to draw.
void DrawOpponent(const SubForm& form, Graphics& g, const WindowRect& wnd, const Opponent& opponent) {
    const int x = (wnd.boxLeft + 95) / 2;
    const int ground = wnd.boxTop + (form.type_ == TYPE_MATCHRACE_ENTRY ? 60 : 70);
    const String name = opponent.team ? opponent.team->name_ : opponent.driver->name_;
    DrawHeading(g, name, wnd.boxLeft + 3, LEFT_COLUMN_END, wnd.boxTop + 6, app::Opaque(255, 100, 60));
    if (opponent.car) DrawRacer(g, x, ground, opponent.car, opponent.driver, form.loopCounter_);
    if (form.type_ != TYPE_MATCHRACE_REVANGE) return;

    Balloon balloon(LT("勝負だ!!"), Balloon::COLOR_BLUE);
    balloon.Scale = 0.8f;
    balloon.Draw(g, x, ground - 28);
}

void DrawLeagueStakes(Graphics& g, const WindowRect& wnd, const OnlineTeam& team) {
    const int y = wnd.boxBottom - 19;
    App().resCom_->DrawSebAnchor(g, wnd.boxLeft + 13, y + 5, RESCOM_LEAGUE_SCORE, 0, app::ANCHOR_CENTER_MIDDLE);
    DrawFactValue(g, Comma(team.leaguePoint_), wnd.boxLeft + 56, y);

    // The sign follows `win` and only the size comes from the score change, so a loss given as -12
    // or as 12 reads "-12" either way.
    const auto drawStake = [&](const char* label, bool win, int left, int color) {
        const int change =
            app::GetLeagueResultScore(app::GetLeaguePoint(), SaveInt(SAVEI_MATCH_RACE_COUNT), team.leaguePoint_, win);
        DrawFactValue(g, Concat(win ? "+" : "-", std::abs(change)), left + 58, y, color);
        g.DrawText(LT(label), left, y, 30, Graphics::ANCHOR_LEFT);
    };
    drawStake("勝利", true, wnd.boxLeft + 66, app::Opaque(64, 64, 255));
    drawStake("敗北", false, wnd.boxLeft + 134, app::Opaque(255, 64, 64));
}

void DrawPrizes(Graphics& g, const WindowRect& wnd, int y, const Opponent& opponent) {
    constexpr int LABEL_WIDTH = 28;
    const int left = wnd.boxLeft + 5;
    DrawFactLabel(g, "賞金", left, y, LABEL_WIDTH);
    DrawFactValue(g, YEN(opponent.money), LEFT_COLUMN_END, y);
    // The extra pixel makes the step 15, as in DrawEntryCircuit. The money at boxTop + 89 and the
    // prize at boxTop + 104 are thus level with the lines of the road (21 + 60 + 8) and of the
    // place (15 more).
    y += LINE_PITCH + 1;
    DrawFactLabel(g, "賞品", left, y, LABEL_WIDTH);
    if (!opponent.prize) return;

    DataPack& prize = *opponent.prize;
    const Ref<ItemData> item = prize.Get<ItemData>();
    // A prize that is not an item has no ItemData, so the null test must come first. Such a prize
    // is written by name, as is an item whose icon may be left out.
    if (!item || item->IsIconOmitable()) {
        g.SetColor(app::COLOR_FONT_BLACK);
        g.DrawText(prize.GetName(), left + LABEL_WIDTH, y, LEFT_COLUMN_END - left - LABEL_WIDTH,
                   Graphics::ANCHOR_RIGHT);
        return;
    }
    constexpr int ANCHOR = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_MIDDLE;
    // The number goes first because its width places the icon: a number 12 wide that ends at 108
    // puts the icon's right edge at 95.
    const int width = app::DrawNumImage(g, RESCOM_NUM18, String::Of(prize.num_), LEFT_COLUMN_END, y + 5, 0, ANCHOR);
    app::DrawIcon(g, LEFT_COLUMN_END - width - 1, y + 5, prize, ANCHOR);
}

// A rival's chance is stored with the event, while a team's is worked out from the conditions of
// the first round. TurnDial asks only while `value1_` is unknown, not on every frame.
int GetChance(const SubForm& form, const Opponent& opponent) {
    if (!opponent.team) return form.entry_->winningPercent_;
    const ShownRound round = GetShownFirstRound(form);
    return app::GetWinningPercentage(nullptr, opponent.team, round.road, round.weather, round.temperature,
                                     round.timezone, nullptr, nullptr);
}

/// `value2_` closes in on `value1_`.
void TurnDial(SubForm& form, const Opponent& opponent) {
    // CHANCE_UNKNOWN in `value1_` is what restarts the dial. It has to be set when another
    // opponent comes on show, or the previous chance would stay.
    if (form.value1_ == CHANCE_UNKNOWN) {
        form.value1_ = GetChance(form, opponent);
        form.value2_ = 0;
    }
    // Each draw covers a third of what is left, so a chance of 60 shows 20, 33, 42, 48 and so on.
    // The minimum of 1 matters at the end: a gap below 3 divides to 0 and the dial would stop
    // short. The step never exceeds the gap, so it cannot overshoot.
    if (form.value2_ < form.value1_) form.value2_ += std::max((form.value1_ - form.value2_) / 3, 1);
}

void DrawDial(const SubForm& form, Graphics& g, int top) {
    constexpr int X = 112;
    // Indexed by the result of RateChance, so the order here must match the order of its ratings.
    constexpr std::array DIGITS = {RESCOM_NUM_DIAL_LOW, RESCOM_NUM_DIAL_MIDDLE, RESCOM_NUM_DIAL_HIGH};
    constexpr const char* PERCENT_GLYPH = ":";
    {
        // The braces end the half scale before the digits and the caption are drawn.
        const ScopedScale half(g, 0.5f);
        App().resGame_->DrawSebAnchor(g, X, top + 53, RESGAME_DIAL, 0, app::ANCHOR_CENTER_MIDDLE);
    }
    // The digits are picked by the final chance, not by the climbing number, so their look does
    // not change while the dial turns.
    app::DrawNumImage(g, At(DIGITS, static_cast<int>(RateChance(form.value1_))), Concat(form.value2_, PERCENT_GLYPH), X,
                      top + 57, 0, app::ANCHOR_CENTER_MIDDLE);
    const ScopedFont tiny(g, 6);
    g.SetColor(app::COLOR_FONT_LIGHTBLUE);
    g.DrawString(LT("勝 率"), X, top + 47, app::ANCHOR_CENTER_MIDDLE);
}

// ---- The buttons ----

void DrawButtonText(Graphics& g, const char* text, int fontSize, int x, int y) {
    const ScopedFont font(g, fontSize);
    g.SetColor(Graphics::WHITE);
    g.DrawStringBold(LT(text), x, y, app::COLOR_FONT_LIGHTBLUE, app::ANCHOR_CENTER_MIDDLE);
}

/// Returns the face, for the caller to label.
Rect DrawButtonFace(Graphics& g, const WindowRect& wnd, int x, bool lit, int touchValue) {
    constexpr int WIDTH = 80;
    Seb& faces = *App().resGame_->seb[RESGAME_BUTTON];
    const int frame = lit ? 2 : 1;
    const bool pressed = GameView::GetInstance().CheckTouch(GameView::ID_DLGSEL, touchValue);
    // In percent, worked out for the frame in use so that both faces come out about 80 wide: a
    // frame 160 wide gets 50.
    const int scale = WIDTH * 100 / app::GetFrameBounds(faces, frame).Width;
    const Rect area = DrawButton(g, DrawNoFace, x, (wnd.boxBottom + wnd.bottom) / 2, faces, frame, scale, pressed,
                                 app::ANCHOR_CENTER_MIDDLE);
    // The touch area is the rectangle that DrawButton returned, so it follows the face as drawn.
    AddTouchRect(g, GameView::ID_DLGSEL, area, touchValue, TouchOption::Create(TouchOption::FLAG_SAME_ID));
    return area;
}

void LabelSearchButton(Graphics& g, const Rect& button) {
    constexpr int BADGE_HEIGHT = 8;
    // The badge hangs one pixel below the face: for a button at 100 with height 24 it runs from
    // 117 to 125.
    const int badgeTop = button.Y + button.Height - BADGE_HEIGHT + 1;
    const int badgeLeft = button.X + 28;
    const int badgeRight = button.X + button.Width - 6;
    App().resGame_->DrawSebAnchor(g, button.X + 14, button.Y + button.Height / 2, RESGAME_SEARCH_ICON, 0,
                                  app::ANCHOR_CENTER_MIDDLE);
    DrawButtonText(g, "他を探す", 9, button.X + button.Width / 2 + 20, button.Y + button.Height / 2);
    FillRect(g, badgeLeft, badgeTop, badgeRight - badgeLeft, BADGE_HEIGHT, app::Opaque(248, 246, 223));

    const ScopedFont font(g, 7);
    // The fee turns to COLOR_MINUS when the money does not cover it; the button itself stays as it
    // is.
    DrawFactValue(g, YEN(MATCH_SEARCH_FEE), badgeRight - 2, badgeTop,
                  app::CheckMoney(MATCH_SEARCH_FEE) ? app::COLOR_FONT_BLACK : COLOR_MINUS);
    // Declared after the fee is written, so that only the money sign shrinks.
    const ScopedScale half(g, 0.5f);
    App().resCom_->DrawSebAnchor(g, badgeLeft + 6, badgeTop + BADGE_HEIGHT / 2, RESCOM_MONEY_SIGN, 0,
                                 app::ANCHOR_CENTER_MIDDLE);
}

void DrawButtons(const SubForm& form, Graphics& g, const WindowRect& wnd) {
    const int y = (wnd.boxBottom + wnd.bottom) / 2;
    if (form.type_ != TYPE_MATCHRACE_ENTRY) {
        // With a single button there is nothing to select: it is lit whatever `select_` holds and
        // sends VALUE_DUMMY.
        DrawButtonFace(g, wnd, WINDOW_MIDDLE, true, GameView::VALUE_DUMMY);
        DrawButtonText(g, form.type_ == TYPE_MATCHRACE_REVANGE ? "受けて立つ" : "勝負する", 12, WINDOW_MIDDLE, y);
        return;
    }
    const int offset = wnd.boxWidth / 4;
    const bool other = form.select_ == ENTRYCOMMAND_OTHER;
    DrawButtonFace(g, wnd, WINDOW_MIDDLE - offset, !other, GameView::VALUE_SELECT);
    DrawButtonText(g, "挑戦する", 9, WINDOW_MIDDLE - offset, y);
    // The command is packed into the touch value; the first button sends VALUE_SELECT alone, which
    // stands for command 0.
    LabelSearchButton(
        g, DrawButtonFace(g, wnd, WINDOW_MIDDLE + offset, other, GameView::VALUE_SELECT | ENTRYCOMMAND_OTHER));
}

WindowRect DrawFrame(SubForm& form, Graphics& g) {
    // While popping, the size is eased by `frame_` with 103 percent of the full size as its bound,
    // so 218 is passed on as 224.
    const auto pop = [&](int size) {
        return form.mode_ == ENTRYMODE_POPPING ? Graph::Easing(0, size * 103 / 100, 2, form.frame_, 80) : size;
    };
    const bool listed = form.type_ == TYPE_RIVALRACE_ENTRY;
    // A rival pages through the event list and a match through the found teams; a revenge match
    // has no pages and passes -1. Only the rival's window goes without WNDFLAG_NONE_ARW, although
    // a match has a page count too.
    const int pages = listed                               ? form.list1_.Length()
                      : form.type_ == TYPE_MATCHRACE_ENTRY ? form.matchRaceTeams_.Size()
                                                           : -1;
    return form.DrawWindow(g, pop(218), pop(197), "ﾏｯﾁﾚｰｽ ｴﾝﾄﾘｰ", 8, 8, 31,
                           WNDFLAG_BOX | (listed ? 0 : WNDFLAG_NONE_ARW), form.page_, pages);
}

}  // namespace

void DrawDuelEntry(SubForm& form, Graphics& g) {
    constexpr int CHART_LEFT = 130;
    const int index = GetShownOpponent(form);
    // Guards against a crash on a missing opponent (no list fetched yet, or a page past its end): nothing is drawn
    // until the next update closes the window or brings the opponent.
    const bool known =
        index == -1 ? form.entry_ != nullptr : form.matchRaceTeams_ && index < form.matchRaceTeams_.Size();
    if (!known || form.switch1_ || form.mode_ == ENTRYMODE_HIDDEN) return;
    const WindowRect wnd = DrawFrame(form, g);
    // While the window pops, the frame alone is drawn unless `forceDraw_` asks for the contents,
    // so the dial normally starts turning only once the window is at rest.
    if (form.mode_ != ENTRYMODE_IDLE && !form.forceDraw_) return;

    const Opponent opponent(form);
    const ScopedFont font(g, 11);
    DrawHeading(g, LT(GetShownFirstRound(form).circuit->name_), CHART_LEFT - 12, wnd.boxRight - 3, wnd.boxTop + 6,
                app::Opaque(60, 255, 100));
    DrawEntryCircuit(form, g, wnd, CHART_LEFT, wnd.boxTop + 21);
    DrawOpponent(form, g, wnd, opponent);
    DrawPrizes(g, wnd, wnd.boxTop + 89, opponent);
    if (opponent.team) DrawLeagueStakes(g, wnd, *opponent.team);
    DrawEntryCaskets(form, g, wnd.boxLeft + 13, wnd.boxBottom - 14);
    DrawEntryNewMark(form, g, wnd);
    // Must come before DrawDial, which rates `value1_` and would otherwise meet CHANCE_UNKNOWN on
    // an opponent's first frame.
    TurnDial(form, opponent);
    DrawDial(form, g, wnd.boxTop);
    DrawButtons(form, g, wnd);
}

}  // namespace game
