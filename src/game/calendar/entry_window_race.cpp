/*
 * Draws the page of a plain race or of a promotion, and supplies the pieces that the duel page
 * shares, such as the circuit, the caskets and the new mark. TYPE_ENTRY_RACE_Draw hands match and
 * rival windows to DrawDuelEntry; for the rest it draws the frame, then the header, circuit and
 * record, and last the strip of rewards or the partner's banner. The rewards are first collected
 * as drawing functions and only then given their places, because their number decides the layout.
 * Apart from touch areas, the one thing written to the form here is the count in `list2_`.
 */
#include "game/calendar/entry_window.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "framework/app/touch_option.h"
#include "framework/base/config.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/calendar/race_facts_drawing.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/game_services.h"
#include "game/core/records/car_data.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/online/collaborations.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/measurement.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/screen/time_text.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"

namespace game {
namespace {

constexpr int LINE_PITCH = 15;
// Holds the rank points at 4 below its top, the rewards at 19 and, if there is a third reward, one
// more line at 32, which leaves 12 pixels for that line.
constexpr int STRIP_HEIGHT = 44;

// The two halves of a line of the bottom strip.
constexpr int LEFT_VALUE_END = 125;
// This and LEFT_VALUE_END are absolute x positions, while the outer edges of the strip follow the
// box.
constexpr int RIGHT_LABEL_X = 135;

/// Until the partner's game has been installed, its race advertises it.
bool ShowsPartnerBanner(const SubForm& form) {
    // The event is tested first because this is called before the page knows whether there is one.
    // An empty list therefore never counts as having a banner.
    return form.entry_ && form.entry_->id_ == EntryData::ID_HOLLIN && Config::APPLI_TYPE == Config::APPLITYPE_ANDROID &&
           SaveInt(SAVEI_HOLLIN_INSTALL_BONUS) == 0;
}

void DrawPartnerBanner(Graphics& g, const WindowRect& wnd) {
    constexpr int TOUCH_VALUE = 1002;
    // Lies outside the window, from 5 to 89 pixels below its bottom edge, which is why the window
    // is made shorter and moved when the banner shows.
    const Rect area(WINDOW_MIDDLE - 112, wnd.bottom + 5, 224, 84);
    app::DrawHollinBannar(g, area.X, area.Y);
    AddTouchRect(g, GameView::ID_SPECIAL_LOTTERY, area, TOUCH_VALUE,
                 TouchOption::Create(TouchOption::FLAG_TOUCH_LIGHT));
}

void DrawTimeLeft(Graphics& g, const WindowRect& wnd, const EntryData& race) {
    const ScopedFont small(g, 8);
    DrawFactValue(g, LT("残り時間"), wnd.boxRight, wnd.top + 5, app::COLOR_FONT_LIGHTBLUE);
    // Held at 0 once the time is up, since the page can still be open then: a race that began at
    // 1000 and lasts 5000 gives -1000 at 7000, and the clock shows zero.
    const int64_t left = race.appearBeginTime_ + race.appearTimeLength_ - app::GetTimeMillis();
    app::DrawTimeDigital(g, wnd.boxRight, wnd.top + 16, std::max<int64_t>(left, 0), Graphics::ANCHOR_RIGHT);
}

void DrawHeader(Graphics& g, const WindowRect& wnd, EntryData& race) {
    constexpr int PODIUM_PLACES = 3;
    constexpr int ICON_WIDTH = 19;
    const bool timed = race.type_ == EntryData::TYPE_SPECIAL || race.type_ == EntryData::TYPE_WEEK;
    const int y = wnd.top + 10;
    // Ranks count from 0, so 0 to 2 earn a trophy; a negative rank or a lower place draws none.
    if (race.highRank_ >= 0 && race.highRank_ < PODIUM_PLACES)
        App().resCom_->DrawSebAnchor(g, wnd.boxLeft + 8, y + 6, RESCOM_TROPHY, race.GetTrophyImage(race.highRank_),
                                     app::ANCHOR_CENTER_MIDDLE);

    const String name = LT(race.GetName());
    // The clock takes the right end of the line, so a timed race has less room for its name, which
    // is also centred further left.
    const int room = timed ? 105 : 145;
    // DrawFitted is given `room` as its limit, so outside Japanese a long name counts as no wider
    // than that when it is centred. A Japanese name counts at its full width.
    const int shown = Jp() ? g.StringWidth(name) : std::min(g.StringWidth(name), room);
    // Icon and name are centred as one piece: a name 81 wide with the icon's 19 starts 50 left of
    // the centre, and the text follows 19 further on.
    const int left = (timed ? 105 : WINDOW_MIDDLE) - (shown + ICON_WIDTH) / 2;
    app::DrawIcon(g, left, y - 2, race);
    car_windows::DrawFitted(g, name, left + ICON_WIDTH, y, room, app::COLOR_FONT_BLACK,
                            Graphics::ANCHOR_LEFT | Graphics::ANCHOR_MIDDLE);
    if (timed) DrawTimeLeft(g, wnd, race);
}

void DrawStars(Graphics& g, int left, int top, int level) {
    constexpr int PER_LINE = 5;
    const int stars = CountLevelStars(level);
    // Two rows need more height, so the block moves up a little when there are more than five
    // stars.
    if (stars > PER_LINE) top -= 3;
    for (int star = 0; star < stars; star++) {
        // Columns are 17 apart and rows 14: star 6, counted from 0, falls in column 1 of row 1, at
        // left + 17 and top + 14.
        DrawLevelStar(g, left + star % PER_LINE * 17, top + star / PER_LINE * 14, level, star);
    }
}

void DrawRecord(const SubForm& form, Graphics& g, const WindowRect& wnd) {
    constexpr int VALUE_END = 105;
    const EntryData& race = *form.entry_;
    const int left = wnd.boxLeft + 5;
    DrawFactLabel(g, "レベル", left, wnd.boxTop + 8, 60);
    DrawStars(g, left, wnd.boxTop + 23, race.level_);

    int y = wnd.boxTop + 58;
    // Captures `y` by reference and moves it on, so the order of the calls is the order of the
    // lines: boxTop + 58, 73 and 88. The last two are level with the road and place lines of
    // DrawEntryCircuit, which starts at boxTop + 5 on this page.
    const auto addLine = [&](const char* label, const String& value) {
        DrawFactLabel(g, label, left, y, 28);
        g.SetColor(app::COLOR_FONT_BLACK);
        g.DrawText(value, left + 29, y, VALUE_END - left - 29, Graphics::ANCHOR_RIGHT);
        y += LINE_PITCH;
    };
    addLine("賞金", YEN(race.GetPrize(0)));
    // The tab separates the values for the two placeholders: 12 entries and 3 wins fill <0> with
    // 12 and <1> with 3.
    addLine("成績", LT("<0>戦<1>勝", Concat(race.entryCount_, "\t", race.championCount_)));
    // Only the first round's circuit is read, even if the race has more.
    addLine("BEST", app::GetTimeString(race.GetCircuit(0)->bestTime_));
    DrawEntryCaskets(form, g, VALUE_END + 12, wnd.boxTop + 56);
}

void DrawRankPoints(Graphics& g, const WindowRect& wnd, const EntryData& race, int y) {
    DrawFactLabel(g, "ﾗﾝｸﾎﾟｲﾝﾄ", wnd.boxLeft + 10, y, 62, Graphics::ANCHOR_TOP);
    DrawFactValue(g, Concat("+", race.GetRankPoint(0)), LEFT_VALUE_END, y);
    DrawRankGain(g, RIGHT_LABEL_X, y + 3, wnd.boxRight - 10 - RIGHT_LABEL_X, race);
    // Comes last so that the scale touches the rank icon alone.
    const ScopedScale small(g, 0.67f);
    App().resCom_->DrawSebAnchor(g, RIGHT_LABEL_X, y + 6, RESCOM_TEAM_RANK, 0, app::ANCHOR_CENTER_MIDDLE);
}

void DrawSupplyPrize(Graphics& g, int right, int y, ItemData& item, int amount) {
    constexpr float ROOM = 49;
    constexpr int GLYPH_WIDTH = 6;
    // An estimate at 6 pixels a glyph, with two glyphs added to the digits and commas. 1,234 gives
    // 42 and keeps its size; 123,456 gives 54 and is scaled by 49 / 54, about 0.91. The two extra
    // glyphs also keep the divisor above zero.
    const int width = GLYPH_WIDTH * (Comma(amount).Length() + 2);
    const float scale = std::min(ROOM / width, 1.0f);
    // Drawn before the scale is set, so the icon keeps its size and only moves to the left end of
    // the shrunken number.
    app::DrawIcon(g, right - width * scale - 16, y - 3, item, false, false);
    const ScopedScale fit(g, scale);
    app::DrawNumFuel(g, amount, right, y + 5, item, Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_MIDDLE);
}

void DrawPrize(Graphics& g, int right, int y, DataPack& prize, bool acquired) {
    const Ref<ItemData> item = prize.Get<ItemData>();
    // Tested first, so the stamp replaces a prize of whatever kind once it has been won.
    if (acquired) {
        const ScopedScale half(g, 0.5f);
        App().resGame_->DrawSebAnchor(g, right, y + 5, RESGAME_STAMP, 0,
                                      Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_MIDDLE);
    } else if (item && item->id_ == ItemData::ID_MONEY) {
        DrawFactValue(g, YEN(prize.num_), right, y);
    } else if (item && item->id_ >= ItemData::ID_FUEL && item->id_ <= ItemData::ID_GRAIN) {
        // Reached through a range of ids, so an item numbered between ID_FUEL and ID_GRAIN is
        // drawn as a supply.
        DrawSupplyPrize(g, right, y, *item, prize.num_);
    } else {
        // Also takes prizes that are not items, for which `item` is null.
        DrawPrizeCount(g, right, y, prize);
    }
}

/// A percentage as a factor, with one decimal unless that is 0.
String GetFactorText(int percent) {
    // Cut off, not rounded: 150 gives 1.5, 200 gives 2, 125 gives 1.2 and 105 gives 1.
    const int tenths = percent % 100 / 10;
    return tenths == 0 ? String::Of(percent / 100) : Concat(percent / 100, ".", tenths);
}

/// Draws between two edges.
using Cell = std::function<void(int left, int right)>;

// Holds up to three cells, in the order winner's prize, participation prize, bonus. A missing
// prize adds none and the next moves up, so an index says nothing about the content. The cells
// refer to `g` and the last one to `race`, so they must not outlive either.
std::vector<Cell> ListCells(Graphics& g, EntryData& race, int y) {
    std::vector<Cell> cells;
    const auto addPrize = [&](const char* label, int labelWidth, const Ref<DataPack>& prize, bool acquired) {
        if (!prize) return;
        // Everything but `g` is copied, since the parameters of addPrize are gone by the time the
        // cell runs. That includes `y`, so a cell's line is fixed when it is made.
        cells.emplace_back([=, &g](int left, int right) {
            DrawFactLabel(g, label, left, y, labelWidth, Graphics::ANCHOR_TOP);
            DrawPrize(g, right, y, *prize, acquired);
        });
    };
    addPrize("優勝賞品", 52, race.GetPrizeItem(0), race.acquireWinningPrize_);
    addPrize("参加賞", 40, race.GetPrizePartic(), race.acquireParticPrize_);
    if (race.specialEffectId_ == -1) return cells;

    cells.emplace_back([&g, &race, y](int left, int right) {
        // An effect of another kind still takes up a cell but draws nothing in it.
        if (race.specialEffectId_ != EntryData::SPECIALEFFECT_EXP) return;
        g.SetColor(app::COLOR_FONT_BLACK);
        g.DrawString2(LT("経験値 <co=0,0,255><0>倍</co>!!", GetFactorText(race.specialEffectValue_)),
                      (left + right) / 2, y, Graphics::ANCHOR_CENTER);
    });
    return cells;
}

void DrawRewards(Graphics& g, const WindowRect& wnd, EntryData& race, int y) {
    const int left = wnd.boxLeft + 10;
    const int right = wnd.boxRight - 10;
    const std::vector<Cell> cells = ListCells(g, race, y);
    // With neither prizes nor an effect, the line tells the entry condition instead.
    if (cells.empty()) {
        const String condition = race.GetQualification();
        DrawFactLabel(g, "出走条件", left, y, 52);
        g.SetColor(app::COLOR_FONT_BLACK);
        g.DrawText(condition.IsNullOrEmpty() ? LT("無し") : condition, left + 56, y, right - left - 56,
                   Graphics::ANCHOR_LEFT);
        return;
    }
    const PrizeCell first = GetPrizeCell(wnd, 0, y);
    cells[0](first.left, first.right);
    // A single cell keeps to the left half, and no dividing line is drawn.
    if (cells.size() < 2) return;
    // Midway between the halves: (125 + 135) / 2 = 130.
    const int divide = (LEFT_VALUE_END + RIGHT_LABEL_X) / 2;
    DrawLine(g, divide, y - 2, divide, y + 12, app::COLOR_RULED_LINE);
    const PrizeCell second = GetPrizeCell(wnd, 1, y);
    cells[1](second.left, second.right);
    if (cells.size() < 3) return;
    const PrizeCell third = GetPrizeCell(wnd, 2, y);
    // The cells made above carry the upper line's `y`, so the list is built again for the lower
    // one. The last cell of the new list is the third, as there are never more than three.
    ListCells(g, race, third.y).back()(third.left, third.right);
}

void DrawBottomStrip(Graphics& g, const WindowRect& wnd, EntryData& race) {
    const int top = wnd.boxBottom - STRIP_HEIGHT;
    DrawLine(g, wnd.boxLeft + 4, top, wnd.boxRight - 4, top, app::COLOR_RULED_LINE);
    DrawRankPoints(g, wnd, race, top + 4);
    DrawRewards(g, wnd, race, top + 19);
}

}  // namespace

void DrawNoRaces(Graphics& g, const WindowRect& wnd) {
    // The first line starts one pitch above the middle and the second on it, so the pair sits
    // around the centre of the box.
    const int middle = wnd.boxTop + wnd.boxHeight / 2;
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawString(LT("エントリー出来る大会は"), WINDOW_MIDDLE, middle - LINE_PITCH, Graphics::ANCHOR_CENTER);
    g.DrawString(LT("開催されていません"), WINDOW_MIDDLE, middle, Graphics::ANCHOR_CENTER);
}

// Cells 0 and 1 share the line at `y`; any higher index gets the full-width line below, so for `y`
// 200 the third cell lies at 213.
PrizeCell GetPrizeCell(const WindowRect& wnd, int index, int y) {
    constexpr int LINE_UNDER = 13;
    if (index == 0) return {wnd.boxLeft + 10, LEFT_VALUE_END, y};
    if (index == 1) return {RIGHT_LABEL_X, wnd.boxRight - 10, y};
    // The two cells fill the last line from edge to edge, so a third one there (a timed race with both prizes and
    // an experience bonus) would be written over the participation prize. It takes the line beneath them, which
    // the strip still has free, across the whole box.
    return {wnd.boxLeft + 10, wnd.boxRight - 10, y + LINE_UNDER};
}

void DrawEntryNewMark(SubForm& form, Graphics& g, const WindowRect& wnd) {
    // A page of a found opponent may come without an event; then there is no mark and nothing is
    // counted.
    if (!form.entry_ || !form.entry_->new_) return;
    app::DrawNew(g, wnd.boxLeft - 2, wnd.boxTop - 3, Graphics::ANCHOR_TOP_LEFT, 1);
    // Goes up once per draw, so calling this twice in a frame would count double. The event's id
    // is the index, so `list2_` must reach as far as the highest id shown.
    form.list2_[form.entry_->id_]++;
}

void DrawEntryCaskets(const SubForm& form, Graphics& g, int x, int y) {
    if (!form.entry_ || form.entry_->caskets_ < 1) return;
    app::DrawNumImage(g, RESCOM_NUM_BLUE, form.entry_->caskets_, x + 8, y + 4, 0,
                      Graphics::ANCHOR_LEFT | Graphics::ANCHOR_MIDDLE);
    // Set after the count is drawn, so that only the casket shrinks.
    const ScopedScale small(g, 0.8f);
    App().resCom_->DrawSebAnchor(g, x, y, RESCOM_CASKET, 1, app::ANCHOR_CENTER_MIDDLE);
}

void DrawEntryCircuit(const SubForm& form, Graphics& g, const WindowRect& wnd, int left, int top) {
    constexpr int CHART_HEIGHT = 60;
    // Absolute, like the two icon positions below: `left` shifts the chart alone, and the text
    // lines stay put on both pages.
    constexpr int TEXT_X = 132;
    constexpr int PLACE_WIDTH = 41;
    const ShownRound round = GetShownFirstRound(form);
    CircuitData& circuit = *round.circuit;
    const int right = wnd.boxRight - 10;
    const Ref<Image> chart = circuit.GetChart(false);  // Loading it measures its area.
    // If the image or its area is missing, only the chart is left out; the two lines below are
    // still drawn.
    if (const std::optional<Rect> area = GetChartArea(circuit); chart && area)
        DrawChart(g, chart, *area, (left + wnd.boxRight) / 2, top + CHART_HEIGHT / 2, 0.5f);

    const int roadY = top + CHART_HEIGHT + 8;
    DrawRoadIcon(g, 117, roadY, circuit, round.road, round.weather);
    g.SetColor(GetRoadColor(round.road));
    // Two lookups in turn: the road gives an index through ROADSPECKS, and that index gives the
    // name.
    g.DrawString(LT(At(CarData::SPECKNAMES, At(CarData::ROADSPECKS, round.road))), TEXT_X, roadY,
                 Graphics::ANCHOR_TOP_LEFT);
    DrawFactValue(g, circuit.GetCourseKm(round.laps, 1), right, roadY);

    const int placeY = roadY + LINE_PITCH;
    app::DrawCircuitIcon(g, 115, placeY - 1, form.entry_, circuit, false);
    // Starts at 174, just past the 41 pixels that the place name may fill.
    DrawWeatherIcon(g, TEXT_X + PLACE_WIDTH + 1, placeY, round.weather);
    DrawFactValue(g, app::GetTemperature("<0>℃", round.temperature), right, placeY,
                  GetTemperatureColor(round.temperature));
    g.DrawText(LT(circuit.place_), TEXT_X, placeY, PLACE_WIDTH, Graphics::ANCHOR_TOP_LEFT);
}

void TYPE_ENTRY_RACE_Draw(SubForm& form, Graphics& g) {
    // Has to come before anything is drawn, because DrawDuelEntry draws a frame of its own and
    // makes its own check for a missing opponent.
    if (form.type_ == TYPE_MATCHRACE_ENTRY || form.type_ == TYPE_MATCHRACE_REVANGE ||
        form.type_ == TYPE_RIVALRACE_ENTRY) {
        DrawDuelEntry(form, g);
        return;
    }
    const bool promoting = form.type_ == TYPE_LVUP_RACE;
    const bool banner = ShowsPartnerBanner(form);
    // With the banner the window loses 40 pixels of height and is given an offset of -47. An empty
    // list still gets its frame, with a page count of 0, before the message is put in it.
    const WindowRect wnd = form.DrawWindow(g, 218, banner ? 183 : 223, promoting ? "レースの昇格" : "ﾚｰｽ ｴﾝﾄﾘｰ", 8, 30,
                                           21, WNDFLAG_BOX, form.page_, form.list1_.Length(), 0, banner ? -47 : 0);
    if (!form.entry_) {
        DrawNoRaces(g, wnd);
        return;
    }
    DrawHeader(g, wnd, *form.entry_);
    DrawEntryNewMark(form, g, wnd);
    {
        const ScopedFont font(g, 11);
        DrawEntryCircuit(form, g, wnd, WINDOW_MIDDLE, wnd.boxTop + 5);
        DrawRecord(form, g, wnd);
        // The shortened window gives up the strip, so rank points and rewards are not shown while
        // the banner is.
        if (!banner) DrawBottomStrip(g, wnd, *form.entry_);
    }
    DrawClosingCommand(form, g, wnd, LT(promoting ? "昇格する" : "参加する"));
    if (banner) DrawPartnerBanner(g, wnd);
}

}  // namespace game
