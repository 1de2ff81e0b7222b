/*
 * Draws the race list: the window, its tabs, the visible rows of the current page and the footer.
 * TYPE_ENTRY_LIST_Draw sizes the window, and DrawRows then steps through the visible range and
 * makes a Row for each line, which holds the edges and text colour and has a method for each kind
 * of content. The rows are read as the list's Init laid them out, so tabs_, qlist1_ and the
 * state's qlist2_ must match by page. Drawing also has lasting effects: it registers the touch
 * areas and marks the events shown as read.
 */
#include "game/calendar/entry_list_window.h"

#include <algorithm>

#include "framework/app/touch_option.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/calendar/entry_record.h"
#include "game/calendar/race_facts_drawing.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/license_data.h"
#include "game/core/records/team_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/online/collaborations.h"
#include "game/online/online_team.h"
#include "game/screen/box_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/staff/economy.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"

namespace game {
namespace {

constexpr int LINE_HEIGHT = 19;
// Slightly more than two lines of text, which would be 38. Three match rows take 120 pixels
// against 114 for six text lines, and DrawRows starts them nearer to the top of the box.
constexpr int MATCH_ROW_HEIGHT = 40;
constexpr int COLOR_NO_FUEL = app::Opaque(200, 0, 0);

/// The last new one, else the first; null when none is on offer.
Ref<LicenseData> GetFeaturedLicense() {
    Ref<LicenseData> featured;
    for (const Ref<LicenseData>& license : App().licenseData_) {
        // The first licence on offer is taken, and a later one replaces it if it is new. Of old,
        // new, new the third is featured; of old, old the first.
        if (license && license->state_ == LicenseData::STATE_FINDED && (!featured || license->new_)) featured = license;
    }
    return featured;
}

bool IsNewRow(int row) {
    if (row >= 0) return App().entryData_[row]->new_;
    if (row == ENTRYROW_LICENSE) return GetFeaturedLicense() && GetFeaturedLicense()->new_;
    // The heading of the standings has the same value as the search row, so callers must keep
    // standings rows away from this function.
    return row == ENTRYROW_SEARCH && SaveInt(SAVEI_MATCH_NEW) == 1;
}

// ---- The tabs ----

String GetTabLabel(int tab, int rows) {
    // Indexed by the page constants 0 to 2. The standings, page 3, have no entry and show the name
    // of the series instead.
    constexpr std::array COUNTED = {"ﾚｰｽ(<0>)", "ｸﾞﾗﾝﾌﾟﾘ(<0>)", "対戦(<0>)"};
    return tab == ENTRYPAGE_STANDINGS ? GetEnteredSeries().GetName() : LT(At(COUNTED, tab), rows);
}

// A tab is a third of the box wide even when there are fewer than three, with a pixel free on
// either side. In a box 210 wide, page 1 starts 71 from the left and is 68 wide.
Rect GetTabArea(const WindowRect& wnd, int page) {
    constexpr int HEIGHT = 16;
    const int width = wnd.boxWidth / 3;
    return {wnd.boxLeft + page * width + 1, wnd.boxTop - HEIGHT, width - 2, HEIGHT};
}

void DrawTab(const SubForm& form, Graphics& g, const Rect& area, int page) {
    const int tab = form.tabs_[page];
    const Array<int>& rows = form.qlist1_[page];
    const bool current = page == form.page_;
    if (current) {
        app::FillGradientRect(g, area.X, area.Y, area.Width, area.Height, app::Opaque(251, 213, 104),
                              app::Opaque(248, 246, 223), 0);
    } else {
        FillRect(g, area.X, area.Y, area.Width, area.Height, app::Opaque(60, 60, 70));
    }
    g.SetColor(current ? app::COLOR_FONT_BLACK : app::Opaque(150, 150, 150));
    g.DrawText(GetTabLabel(tab, rows.Length()), area.X + 2, area.Y + area.Height / 2, area.Width - 4,
               Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    // Standings are left out because their rows are places, which IsNewRow would take for event
    // ids.
    if (tab != ENTRYPAGE_STANDINGS && std::ranges::any_of(rows, IsNewRow))
        app::DrawNew(g, area.X + area.Width, area.Y - 3, Graphics::ANCHOR_RIGHT, 0.75f);
}

void DrawTabs(const SubForm& form, Graphics& g, const WindowRect& wnd) {
    constexpr int POINTING_UP = 0;
    const GameView& view = GameView::GetInstance();
    const bool several = form.tabs_.Length() > 1;
    // Tabs take no touches while the list or the scroll button is being touched, so a drag that
    // strays onto a tab does not turn the page.
    const bool touchable = several && !view.CheckTouch(GameView::ID_SLIST) && !view.CheckTouch(GameView::ID_VSCROLLBTN);
    for (int page = 0; page < form.tabs_.Length(); page++) {
        const Rect area = GetTabArea(wnd, page);
        DrawTab(form, g, area, page);
        if (touchable)
            AddTouchRect(g, GameView::ID_TAB, area, GameView::VALUE_PAGE | page,
                         TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY));
        if (form.tabs_[page] == ENTRYPAGE_MATCH && app::IsTouchGuide(TGUIDE_MATCHRACE))
            app::DrawTouchGuide(g, area.X + area.Width / 2, area.Y + area.Height, POINTING_UP);
    }
    // The arrows beside the current tab invite a change of page, so they are left out when there
    // is one tab or another window lies on top.
    if (!several || !app::IsTopForm(form)) return;

    const Rect area = GetTabArea(wnd, form.page_);
    const int sway = GetArrowSway(form.draw_);
    const int y = area.Y + area.Height / 2;
    App().resCom_->DrawSebAnchor(g, area.X - sway, y, RESCOM_BARW, BARW_LEFT, app::ANCHOR_CENTER_MIDDLE);
    App().resCom_->DrawSebAnchor(g, area.X + area.Width + sway, y, RESCOM_BARW, BARW_RIGHT, app::ANCHOR_CENTER_MIDDLE);
}

// ---- The rows ----

class Row {
public:
    // Insets the row's area by 3 pixels at the sides and 4 at the top. The form and the graphics
    // are kept by reference, so a Row must not outlive the drawing call that made it.
    Row(const SubForm& form, Graphics& g, const Rect& area, int color)
        : form_(form), g_(g), left_(area.X + 3), right_(area.X + area.Width - 3), top_(area.Y + 4), color_(color) {}

    void DrawLicense() const {
        const Ref<LicenseData> license = GetFeaturedLicense();
        if (license) App().resCom_->DrawSeb(g_, left_, top_ - 3, RESCOM_ICON, license->icon_);
        DrawName(LT("新規ライセンスの取得"), left_ + ICON_WIDTH, right_);
    }

    void DrawRace(EntryData& race) const {
        // Left edge of the column for the rank gain; the name has to end 2 pixels before it.
        const int gaugeX = right_ - 84;
        app::DrawIcon(g_, left_, top_ - 3, race);
        DrawName(race.type_ == EntryData::TYPE_RIVAL ? GetRivalDriver(race)->name_ : race.GetName(), left_ + ICON_WIDTH,
                 gaugeX - 2);
        DrawRankGain(g_, gaugeX, top_ + 2, 24, race);
        // Events that are open for a limited time show what is left of it in the place where
        // others show the prize money.
        if (race.type_ == EntryData::TYPE_SPECIAL || race.type_ == EntryData::TYPE_WEEK) {
            app::DrawTimeDigital(g_, right_, top_ + 1, race.GetRemainingTime(), Graphics::ANCHOR_RIGHT);
        } else {
            DrawFactValue(g_, YEN(race.GetPrize(0)), right_, top_, color_);
        }
        const int trophy = race.GetTrophyImage(race.highRank_);
        if (trophy < 0) return;
        // The smaller scale holds until the method returns, so the trophy has to be drawn last.
        const ScopedScale small(g_, 0.67f);
        App().resCom_->DrawSebAnchor(g_, left_ + ICON_WIDTH - 1, top_ + 14, RESCOM_TROPHY, trophy,
                                     app::ANCHOR_RIGHT_BOTTOM);
    }

    void DrawSeries(EntryData& series) const {
        const int labelX = right_ - 84;
        if (series.icon_ != -1) App().resCom_->DrawSeb(g_, left_, top_ - 3, RESCOM_ICON, series.icon_);
        DrawName(series.GetName(), left_ + ICON_WIDTH, labelX - 2);
        DrawFactLabel(g_, "賞金", labelX, top_, LABEL_WIDTH, Graphics::ANCHOR_TOP);
        DrawFactValue(g_, YEN(series.GetPrize(0)), right_, top_, color_);

        const int y = top_ + LINE_HEIGHT - 2;
        DrawDifficulty(series, y);
        // The deadline takes up the room of the stars. DrawDifficulty tests the same entryStart_
        // and then shortens itself to one star and a number.
        if (series.entryStart_ != -1) DrawFactValue(g_, GetDeadlineText(series), labelX - 4, y, color_);
        // A series with this flag uses the second line for its count of cars, and the return keeps
        // the prize item from being drawn over it.
        if (series.Check(EntryData::FLAG_FAME)) {
            DrawFactLabel(g_, "殿堂", labelX, y, LABEL_WIDTH, Graphics::ANCHOR_TOP);
            DrawFactValue(g_, LT("<0>/<1>台", GetFameCounts()), right_, y, color_);
            return;
        }
        DrawFactLabel(g_, "賞品", labelX, y, LABEL_WIDTH, Graphics::ANCHOR_TOP);
        if (const Ref<DataPack> prize = series.GetPrizeItem(0)) DrawPrizeCount(g_, right_, y, *prize);
    }

    void DrawSearching() const {
        const int x = left_ + PICTURE_WIDTH;
        const int y = top_ + 10;
        App().resGame_->DrawSebAnchor(g_, x - 4, y + 5, RESGAME_SEARCH_ICON, 0,
                                      Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_MIDDLE);
        g_.SetColor(color_);
        // The dots change every 4 counts and start over after 16: none at 0 to 3, one at 4, three
        // at 12 to 15, none again at 16.
        g_.DrawString(LT("検索中") + String("...").Substring(0, form_.loopCounter_ / 4 % 4), x, y);
    }

    void DrawSearch() const {
        constexpr int FIRST_TEAM = 2;
        constexpr int LAST_TEAM = 7;
        for (int team = FIRST_TEAM; team <= LAST_TEAM; team++) {
            // Places the six drivers in two rows of three, 15 pixels apart. Team 6 has place 4,
            // which is column 1 of the second row: 23 from the left and 30 from the top.
            const int place = team - FIRST_TEAM;
            app::DrawChara(g_, left_ + 8 + place % 3 * 15, top_ + 15 + place / 3 * 15, RESBODY_BUSTUP, 2,
                           *App().characters_[App().teamData_[team]->driver_], 0, -1);
        }
        const bool searching = IsSearchingOpponents(form_);
        const int x = left_ + PICTURE_WIDTH;
        g_.SetColor(color_);
        g_.DrawText(LT(searching ? "しばらくお待ちください" : "他のチームを検索する"), x, top_ + 4, right_ - x,
                    Graphics::ANCHOR_LEFT);
        // The fee appears under the same condition under which Search asks for it: once there has
        // been a result. Before that, and during a search, no price is shown.
        if (searching || !form_.matchRaceCircuits_) return;

        const String fee = YEN(MATCH_SEARCH_FEE);
        DrawFactValue(g_, fee, right_, top_ + 20, app::CheckMoney(MATCH_SEARCH_FEE) ? color_ : COLOR_MINUS);
        // The coin stands directly left of the fee, so its position depends on the width of that
        // text in the font now set.
        App().resCom_->DrawSebAnchor(g_, right_ - g_.StringWidth(fee) - 2, top_ + 25, RESCOM_COIN, 0,
                                     Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_MIDDLE);
    }

    void DrawOpponent(int index) const {
        const OnlineTeam& team = *form_.matchRaceTeams_[index];
        // The found teams, prizes and monies are parallel arrays with one index per opponent. The
        // prizes of an opponent may be null or empty, and the first is shown if there is one.
        const Array<Ref<DataPack>> prizes = form_.matchRacePrizes_[index];
        DrawChallenger(team.car_, team.driver_, prizes && prizes.Length() > 0 ? prizes[0] : nullptr,
                       form_.matchRaceMonies_[index]);
        const String points = Comma(team.leaguePoint_);
        DrawFactValue(g_, points, right_, GetChallengerNameY(), color_);
        // Set after the points have been written, as it would shrink whatever is drawn from here
        // to the end of the method.
        const ScopedScale small(g_, LINE_ICON_SCALE);
        App().resCom_->DrawSebAnchor(g_, right_ - 30, GetChallengerNameY() + LINE_MIDDLE, RESCOM_LEAGUE_SCORE, 0,
                                     Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_MIDDLE);
    }

    void DrawRival(EntryData& race) const {
        DrawChallenger(race.rivalCar_, GetRivalDriver(race), race.GetPrizeItem(0), race.GetPrize(0));
        DrawRankGain(g_, right_ - 40, top_, 40, race);
    }

    void DrawStanding(int place) const {
        if (place == ENTRYROW_HEADING) {
            DrawFactLabel(g_, "ﾁｰﾑ名", left_ + ICON_WIDTH, top_, 80, Graphics::ANCHOR_TOP);
            DrawFactValue(g_, LT("今期ﾎﾟｲﾝﾄ"), right_, top_, app::COLOR_FONT_LIGHTBLUE);
            return;
        }
        // The place is used directly as the index, and place + 1 is the rank shown, so temas_ has
        // to be in order of rank already; nothing is sorted here.
        const Array<int>& standing = GetEnteredSeries().record_->temas_[place];
        const int team = standing[EntryRecord::TEAM_TEAMID];
        const int color = team == TeamData::ID_PLAYER ? COLOR_PLUS : color_;
        DrawFactValue(g_, String::Of(place + 1), left_ + ICON_WIDTH - 5, top_, color);
        g_.DrawText(App().teamData_[team]->GetName(), left_ + ICON_WIDTH, top_, 130, Graphics::ANCHOR_TOP_LEFT);
        DrawFactValue(g_, String::Of(standing[EntryRecord::TEAM_POINT]), right_, top_, color);
    }

private:
    static constexpr int ICON_WIDTH = 19;
    static constexpr int PICTURE_WIDTH = 54;
    static constexpr int LABEL_WIDTH = 28;
    /// From the top of a line of text in font size 10 to its middle.
    static constexpr int LINE_MIDDLE = 4;

    /// The three lines of a challenger's row (name, prize and purse) fill its 40 pixels.
    int GetChallengerNameY() const { return top_ - 1; }

    void DrawName(const String& name, int left, int right) const {
        g_.SetColor(color_);
        g_.DrawText(name, left, top_, right - left, Graphics::ANCHOR_TOP_LEFT);
    }

    /// Where the stars do not fit, one stands before their number.
    void DrawDifficulty(const EntryData& series, int y) const {
        constexpr int MOST_STARS = 6;
        constexpr int STAR_STEP = 17;
        constexpr int FULL_STAR = 2;
        const int level = series.level_;
        const int stars = CountLevelStars(level);
        // The short form also applies when a deadline shares the line. The level counts half
        // stars: 7 gives the text 3:5, and 8 gives 4.
        if (stars > MOST_STARS || series.entryStart_ != -1) {
            DrawLevelStar(g_, left_, y - 2, FULL_STAR, 0);
            app::DrawNumImage(g_, RESCOM_NUM_COUNT, Concat(level / 2, level % 2 == 1 ? ":5" : ""), left_ + STAR_STEP,
                              y + 5, 0, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_MIDDLE);
            return;
        }
        for (int star = 0; star < stars; star++) {
            DrawLevelStar(g_, left_ + star * STAR_STEP, y - 2, level, star);
        }
    }

    /// `car` and `prize` may be null.
    void DrawChallenger(const Ref<Car>& car, const Ref<Character>& driver, const Ref<DataPack>& prize,
                        int money) const {
        constexpr int PITCH = 12;
        const int x = left_ + PICTURE_WIDTH;
        // With a pitch of 12 the lines start at top_ - 1, top_ + 11 and top_ + 23.
        const int prizeY = GetChallengerNameY() + PITCH;
        if (car) DrawRacer(g_, left_ + PICTURE_WIDTH / 2 - 2, top_ + 27, car, driver, 0);
        g_.SetColor(color_);
        // The name ends 44 pixels before the right edge, where DrawOpponent puts the league points
        // and DrawRival the rank gain.
        g_.DrawText(driver->name_, x, GetChallengerNameY(), right_ - x - 44, Graphics::ANCHOR_TOP_LEFT);
        DrawFactLabel(g_, "賞品", x, prizeY, LABEL_WIDTH, Graphics::ANCHOR_TOP);
        DrawFactLabel(g_, "賞金", x, prizeY + PITCH, LABEL_WIDTH, Graphics::ANCHOR_TOP);
        DrawFactValue(g_, YEN(money), right_, prizeY + PITCH, color_);
        // The money has been drawn by now, so a missing prize leaves just its own line without a
        // value.
        if (!prize) return;

        const int nameX = x + LABEL_WIDTH + 14;
        g_.DrawText(DescribePrize(*prize), nameX, prizeY, right_ - nameX,
                    Graphics::ANCHOR_TOP | Graphics::ANCHOR_RIGHT);
        const ScopedScale small(g_, 0.75f);
        app::DrawIcon(g_, x + LABEL_WIDTH + 1, prizeY - 1, *prize, Graphics::ANCHOR_TOP_LEFT);
    }

    const SubForm& form_;
    Graphics& g_;
    int left_;
    int right_;
    int top_;  ///< Of the first line of text.
    int color_;
};

void DrawMatchRow(const SubForm& form, const Row& row, int code) {
    const bool searching = IsSearchingOpponents(form);
    if (code >= 0) {
        row.DrawRival(*App().entryData_[code]);
    } else if (searching && (IsOpponentCode(code) || std::ranges::none_of(form.list1_, IsOpponentCode))) {
        row.DrawSearching();
    } else if (IsOpponentCode(code)) {
        row.DrawOpponent(GetOpponentIndex(code));
    } else {
        row.DrawSearch();
    }
}

int GetRowColor(const SubForm& form, int index) {
    // The page is tested first because the fuel needs are consulted for races alone; the standings
    // have none, and those of the match page go stale after a search. Lack of fuel takes
    // precedence over the colour of the selected row.
    if (form.tabs_[form.page_] == ENTRYPAGE_RACES &&
        form.State<EntryListState>().qlist2_[form.page_][index] > app::GetFuel())
        return COLOR_NO_FUEL;
    return index == form.select_ ? app::COLOR_SELECT_TEXT : app::COLOR_FONT_BLACK;
}

void DrawCursor(const SubForm& form, Graphics& g, const Rect& area, int index) {
    if (index == form.select_ && app::IsTopForm(form))
        App().resCom_->DrawSeb(g, area.X, area.Y + area.Height / 2, RESCOM_FINGER_R, form.loopCounter_);
}

void DrawChoiceRow(SubForm& form, Graphics& g, const Rect& area, int index) {
    const int tab = form.tabs_[form.page_];
    const int code = form.list1_[index];
    const bool selected = index == form.select_;
    if (selected) FillRect(g, area.X, area.Y, area.Width, area.Height, app::COLOR_SELECT_BG);
    // The row's index is packed into the touch value together with VALUE_SELECT, so it must be the
    // index in the whole list, not the position on screen.
    AddTouchRect(g, GameView::ID_SLIST, area, GameView::VALUE_SELECT | index,
                 TouchOption::Create(code == ENTRYROW_SEARCH ? TouchOption::FLAG_MARKER : 0));

    const Row row(form, g, area, GetRowColor(form, index));
    if (tab == ENTRYPAGE_MATCH) {
        // The line goes above each row but the first visible one, so that it separates rows
        // without doubling the edge of the box.
        if (index > form.scrollValue_)
            DrawLine(g, area.X, area.Y, area.X + area.Width - 1, area.Y, app::COLOR_RULED_LINE);
        // The match page is handled before the others because its codes may be negative, and
        // DrawMatchRow sorts those out before it looks up an event.
        DrawMatchRow(form, row, code);
    } else if (code == ENTRYROW_LICENSE) {
        row.DrawLicense();
    } else if (tab == ENTRYPAGE_GRANDPRIX) {
        row.DrawSeries(*App().entryData_[code]);
    } else {
        row.DrawRace(*App().entryData_[code]);
    }

    if (code != ENTRYROW_SEARCH && IsNewRow(code)) app::DrawNew(g, area.X, area.Y, Graphics::ANCHOR_TOP_LEFT, 0.75f);
    // Being drawn is what marks an event as read, so rows that were never scrolled into view stay
    // unread.
    if (code >= 0) App().entryData_[code]->read_ = true;
    DrawCursor(form, g, area, index);
}

void DrawStandingRow(const SubForm& form, Graphics& g, const Rect& area, int index) {
    const int place = form.list1_[index];
    // Tints every other team, beginning with the first. The heading stays plain, since -1 % 2 is
    // -1 and not 0.
    if (place % 2 == 0) FillRect(g, area.X, area.Y, area.Width, area.Height, app::Opaque(230, 230, 255));
    Row(form, g, area, app::COLOR_FONT_BLACK).DrawStanding(place);
    DrawCursor(form, g, area, index);
}

void DrawRows(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const int tab = form.tabs_[form.page_];
    const int height = tab == ENTRYPAGE_MATCH ? MATCH_ROW_HEIGHT : LINE_HEIGHT * GetLinesPerRow(tab);
    // The last page of rows may be short, so the end is held to the length of the list.
    const int end = std::min(form.scrollValue_ + GetRowsShown(tab), form.list1_.Length());
    Rect area(wnd.boxLeft + 2, wnd.boxTop + (tab == ENTRYPAGE_MATCH ? 1 : 3), wnd.boxWidth - 4, height);
    for (int index = form.scrollValue_; index < end; index++, area.Y += height) {
        if (tab == ENTRYPAGE_STANDINGS) {
            DrawStandingRow(form, g, area, index);
        } else {
            DrawChoiceRow(form, g, area, index);
        }
    }
}

// Measures the longest of all pages, not the current one, so that the window keeps its size when
// the page turns. Two races and two series make 4 lines; five match rows would make 10 and are
// held to 6, with the rest reached by scrolling.
int CountLines(const SubForm& form) {
    int longest = 0;
    for (int page = 0; page < form.tabs_.Length(); page++) {
        longest = std::max(longest, form.qlist1_[page].Length() * GetLinesPerRow(form.tabs_[page]));
    }
    return std::clamp(longest, 4, GetRowsShown(ENTRYPAGE_RACES));
}

}  // namespace

String DescribePrize(const DataPack& prize) {
    constexpr std::array SUPPLY_ITEMS = {2, 3, 4, 5, 200};
    // Null for a prize that is not an item. Such a prize is never a supply, and several of it are
    // counted with the general counter instead of the item's own text.
    const Ref<ItemData> item = prize.Get<ItemData>();
    const bool supply = item && std::ranges::find(SUPPLY_ITEMS, item->id_) != SUPPLY_ITEMS.end();
    if (prize.num_ <= 1) return supply ? String("") : LT(prize.GetName());
    const String count = item ? item->GetNumText(prize.num_) : LT("<0>個", prize.num_);
    // The count follows the name directly; a translation may put a space between them.
    return supply ? count : LT("<0><1>", Concat(prize.GetName(), "\t", count));
}

void TYPE_ENTRY_LIST_Draw(SubForm& form, Graphics& g) {
    // Indexed by page like the tab labels. The standings need no text, since their heading row
    // keeps them from being empty.
    constexpr std::array EMPTY_TEXTS = {"参加出来るレースがありません", "参加出来るグランプリがありません",
                                        "対戦出来る出来る相手がいません"};
    const bool promoting = form.type_ == TYPE_LVUP_RACE_LIST;
    const int tab = form.tabs_[form.page_];
    // The height grows by 19 for each line: 158 pixels at the least of 4 lines, 196 at the most of
    // 6.
    const WindowRect wnd =
        form.DrawWindow(g, 218, 82 + LINE_HEIGHT * CountLines(form),
                        promoting ? "昇格可能なレースの一覧" : "レースの一覧", 8, 21, 38, WNDFLAG_BOX);
    if (!promoting) app::DrawChatButton(g, wnd.right - 30, wnd.top - SubForm::TITLE_HEIGHT);
    DrawScroll(form, g, wnd, form.list1_.Length(), GetRowsShown(tab), 0, GameView::VALUE_SELECT);

    // Stays in force to the end of the function, so rows, footer and tabs are all laid out for
    // this size.
    const ScopedFont font(g, 10);
    if (form.list1_.Length() == 0) {
        g.SetColor(app::COLOR_FONT_BLACK);
        g.DrawText(LT(At(EMPTY_TEXTS, tab)), wnd.boxLeft, wnd.boxTop + wnd.boxHeight / 2 - 5, wnd.boxWidth,
                   Graphics::ANCHOR_CENTER);
    } else {
        DrawRows(form, g, wnd);
        // Speaks of the selected row and is therefore skipped when the list is empty.
        DrawEntryListFooter(form, g, wnd);
    }
    if (promoting) {
        // The level-up list has a single page, so the request to choose a race appears here in
        // place of the tabs.
        DrawFactLabel(g, "昇格するレースを選んでください", wnd.boxLeft + 2, GetBoxHeaderY(wnd.boxTop) + 2,
                      wnd.boxWidth - 4);
    } else {
        DrawTabs(form, g, wnd);
    }
}

}  // namespace game
