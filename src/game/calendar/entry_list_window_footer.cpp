/*
 * Draws the strip below the entry list's box, whose content depends on the open tab and the
 * selected row. DrawEntryListFooter reads the row's code from list1_ at select_: a code from 0 up
 * is an index into the event table and goes on to DrawEntryFacts, which chooses by the kind of
 * event, while negative codes stand for special rows or found opponents. Rival races and found
 * opponents end in the same DrawDuelFacts. Positions are worked out from the edges of the window's
 * box, so the strip moves with it.
 */
#include "game/calendar/entry_list_window.h"

#include <algorithm>

#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/calendar/race_facts_drawing.h"
#include "game/core/app_data.h"
#include "game/core/game_tables.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/resident.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"

namespace game {
namespace {

/// The top of a single line in the middle of the footer.
int GetLineY(const WindowRect& wnd) {
    return wnd.boxBottom + 14;
}

void DrawRemark(Graphics& g, const WindowRect& wnd, const String& text) {
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawText(text, wnd.boxLeft, GetLineY(wnd), wnd.boxWidth, Graphics::ANCHOR_CENTER);
}

// DrawCommand returns the area it drew, and that area is registered for touch, so the touchable
// part follows the label's real size.
void DrawScheduleCommand(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const EntryData& series = GetEnteredSeries();
    // An entryStart_ of -1 means there is no deadline to show, and the command then stands alone.
    if (series.entryStart_ != -1) DrawFooter(g, wnd, GetDeadlineText(series), app::COLOR_FONT_BLACK);
    g.SetColor(app::COLOR_FONT_BLACK);
    const Rect area =
        form.DrawCommand(g, LT("日程を見る"), WINDOW_MIDDLE, GetLineY(wnd) + 5, Graphics::ANCHOR_CENTER, true, true);
    AddTouchRect(g, GameView::ID_DLGCMD, area);
}

// Weather and chance are passed in because the callers keep them in different places: a rival race
// asks its event, a found opponent has them in the window's lists. The road follows from circuit
// and weather together.
void DrawDuelFacts(Graphics& g, const WindowRect& wnd, const Array<int>& round, int weather, int percent) {
    constexpr std::array CHANCE_COLORS = {COLOR_MINUS, app::COLOR_FONT_BLACK, COLOR_PLUS};
    const CircuitData& circuit = *App().circuitData_[round[EntryData::CIRCUIT_ID]];
    const int road = circuit.GetRoad(weather);
    const int y = GetLineY(wnd);
    DrawRoadIcon(g, wnd.boxLeft + 4, y, circuit, road, weather);
    g.SetColor(GetRoadColor(road));
    g.DrawText(LT(At(app::ROADNAMES, road)), wnd.boxLeft + 20, y, 50, Graphics::ANCHOR_TOP_LEFT);
    DrawFactValue(g, circuit.GetCourseKm(round[EntryData::CIRCUIT_LAPS], 1), wnd.boxLeft + 116, y);
    DrawFactLabel(g, "勝率", wnd.boxRight - 72, y, 42, Graphics::ANCHOR_TOP);
    // The rating serves as an index into CHANCE_COLORS, so its values must stay within 0 to 2 and
    // run from poor to good.
    DrawFactValue(g, Concat(percent, "%"), wnd.boxRight - 4, y,
                  At(CHANCE_COLORS, static_cast<int>(RateChance(percent))));
}

void DrawSeriesRecord(Graphics& g, const WindowRect& wnd, const Ref<EntryData>& series) {
    constexpr int ICON_STEP = 16;
    const int y = GetBoxFooterY(wnd.boxBottom);
    DrawFactLabel(g, "成績", wnd.boxLeft + 4, y, 36, Graphics::ANCHOR_TOP);
    g.SetColor(app::COLOR_FONT_BLACK);
    // The counts fill the places in the text in order: 3 entries with 1 title give "3戦1勝".
    g.DrawString(series->entryCount_ == 0 ? LT("初挑戦")
                                          : LT("<0>戦<1>勝", Concat(series->entryCount_, "\t", series->championCount_)),
                 wnd.boxLeft + 44, y);

    const int rounds = series->circuits_.Length();
    // The icons are set against the right edge whatever their number: with 4 rounds the first
    // starts 64 left of it and the last 16.
    for (int round = 0; round < rounds; round++) {
        app::DrawCircuitIcon(g, wnd.boxRight - (rounds - round) * ICON_STEP, y + 15, series, *series->GetCircuit(round),
                             false);
    }
}

void DrawFan(Graphics& g, const app::Slot& slot, int top, Character& fan) {
    const int faceX = slot.left + 10;
    app::DrawResident(g, faceX, top + 18, RESRESIDENT_BUSTUP, 0, fan);
    app::DrawFans(g, slot.right - 2, top + 6, fan, fan.fans_, 1, Graphics::ANCHOR_RIGHT);
    {
        // The block limits the small font to the name.
        const ScopedFont small(g, 8);
        g.SetColor(app::COLOR_FONT_BLACK);
        g.DrawText(fan.name_, slot.left, top + 21, slot.right - slot.left, Graphics::ANCHOR_CENTER);
    }
    if (!fan.fansComplete_) return;
    const ScopedScale half(g, 0.5f);
    App().resCom_->DrawSebAnchor(g, faceX - 7, top + 4, RESCOM_BADGE, 0, app::ANCHOR_CENTER_MIDDLE);
}

void DrawFansOfRace(Graphics& g, const WindowRect& wnd, const EntryData& race) {
    constexpr int LABEL_WIDTH = 26;
    constexpr int FEWEST_SLOTS = 3;
    DrawFactLabel(g, "ﾌｧﾝ", wnd.boxLeft, GetLineY(wnd), LABEL_WIDTH);
    // A race without an audience list counts as having no fans, and just the label is drawn.
    const int fans = race.audiences_ ? race.audiences_.Length() : 0;
    for (int i = 0; i < fans; i++) {
        // The width is shared by at least three slots, so one or two fans are not spread over the
        // whole strip; five fans get a fifth each.
        const app::Slot slot = app::GetEvenlyDivisionArea(wnd.boxLeft + LABEL_WIDTH, wnd.boxRight, 2, i,
                                                          std::max(fans, FEWEST_SLOTS), false);
        DrawFan(g, slot, wnd.boxBottom + 4, *App().characters_[race.audiences_[i]]);
    }
}

// The order of the tests matters: a series shows its record even before its first entry, so the
// remark about a first try is left to events that are neither rival races nor series.
void DrawEntryFacts(Graphics& g, const WindowRect& wnd, const Ref<EntryData>& entry) {
    if (entry->type_ == EntryData::TYPE_RIVAL) {
        DrawDuelFacts(g, wnd, entry->GetCircuitParam(0), entry->GetWeather(0), entry->winningPercent_);
    } else if (entry->IsGrandPrix()) {
        DrawSeriesRecord(g, wnd, entry);
    } else if (entry->entryCount_ > 0) {
        DrawFansOfRace(g, wnd, *entry);
    } else {
        DrawRemark(g, wnd, LT("初挑戦のレースです"));
    }
}

}  // namespace

void DrawEntryListFooter(SubForm& form, Graphics& g, const WindowRect& wnd) {
    // The row is read before the tab is tested, so select_ must be a valid index into list1_ on
    // the standings tab too.
    const int row = form.list1_[form.select_];
    if (form.tabs_[form.page_] == ENTRYPAGE_STANDINGS) {
        DrawScheduleCommand(form, g, wnd);
    } else if (row >= 0) {
        DrawEntryFacts(g, wnd, App().entryData_[row]);
    } else if (row == ENTRYROW_LICENSE) {
        DrawRemark(g, wnd, LT("合格タイム目指して頑張りましょう"));
    } else if (IsSearchingOpponents(form)) {
        return;
    } else if (row == ENTRYROW_SEARCH) {
        DrawRemark(g, wnd, LT("<0>で他を検索します", YEN(MATCH_SEARCH_FEE)));
    } else {
        // What remains here is taken for an opponent's code, so a new special row needs its own
        // test above. Circuit and chance sit in parallel lists under the same index.
        const Array<int> round = form.matchRaceCircuits_[GetOpponentIndex(row)];
        DrawDuelFacts(g, wnd, round, round[EntryData::CIRCUIT_WEATHER], form.matchWinningPer_[GetOpponentIndex(row)]);
    }
}

}  // namespace game
