/*
 * Shows a window with the facts of one round: circuit, chart, prize, best time, conditions,
 * distance and laps. The registry receives a draw and an update callback, and the two meet only in
 * the shared SubForm. While ltCheck_ is set, the update step pages through the circuit ids in
 * list1_ and stores the chosen circuit in the form and in the entry, and the draw step then reads
 * both. The conditions come from the entry for the round that GetShownRound picks, so the circuit
 * on show and that round have to belong together.
 */
#include "game/calendar/circuit_info_window.h"

#include <algorithm>
#include <optional>

#include "framework/render/graphics.h"
#include "game/calendar/race_facts_drawing.h"
#include "game/core/app_data.h"
#include "game/core/game_tables.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/measurement.h"
#include "game/screen/time_text.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

constexpr int LINE_PITCH = 16;

bool TYPE_CIRCUIT_INFO_Update(SubForm& form) {
    if (form.ltCheck_) {
        form.page_ = StepLeftRight(form.page_, form.list1_.Length());
        // std::exchange stores the new page and hands back the former one, so the circuit is
        // looked up when the page changes and not on each update.
        if (std::exchange(form.oldPage_, form.page_) != form.page_) {
            form.circuit_ = App().circuitData_[form.list1_[form.page_]];
            // The choice is written into the entry's first round as well, so whoever reads that
            // round afterwards gets the circuit last shown here, even if the window is closed with
            // the back button.
            form.entry_->circuits_[0][EntryData::CIRCUIT_ID] = form.circuit_->id_;
        }
    }
    if (IsDecidePressed() || IsBackPressed()) return form.Pop();
    return true;
}

// Rounds count from zero: with 6 rounds, round 2 gives "3戦" and round 5 gives "最終戦". A
// championship of a single round is at its final at once.
String GetTitle(const EntryData& entry, int round) {
    const String name = LT(entry.GetName());
    if (!entry.IsGrandPrix()) return name;
    const int rounds = entry.circuits_.Length();
    return name + " " + (round + 1 == rounds ? LT("最終戦") : LT("<0>戦", Concat(round + 1, "\t", rounds)));
}

void DrawNameAndPlace(SubForm& form, Graphics& g, const WindowRect& wnd) {
    constexpr int PLACE_WIDTH = 95;
    CircuitData& circuit = *form.circuit_;
    const int y = GetBoxHeaderY(wnd.boxTop);
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawText(LT(circuit.place_) + "/" + LT(circuit.country_), wnd.boxRight - PLACE_WIDTH, y, PLACE_WIDTH,
               Graphics::ANCHOR_RIGHT);
    app::DrawCircuitIcon(g, wnd.boxLeft, y - 1, form.entry_, circuit, false);
    // The name gets what the other two leave over: 95 for the place on the right, 19 for the icon
    // on the left and a gap of 3.
    DrawFactLabel(g, circuit.name_, wnd.boxLeft + 19, y, wnd.boxWidth - PLACE_WIDTH - 22);
}

void DrawChartBox(Graphics& g, const WindowRect& wnd, CircuitData& circuit) {
    constexpr int WIDTH = 90;
    constexpr int HEIGHT = 57;
    const int x = wnd.boxRight - 55;
    const int y = wnd.boxTop + 41;
    DrawRect(g, x - WIDTH / 2, y - HEIGHT / 2, WIDTH - 1, HEIGHT - 1, Graphics::BLACK);
    const Ref<Image> chart = circuit.GetChart(true);  // Loading it measures its area.
    const std::optional<Rect> area = GetChartArea(circuit);
    // The frame is already drawn by now, so a circuit without a chart or a measured area shows an
    // empty box.
    if (!chart || !area) return;
    const float scale = std::min(std::max(area->Width / float{WIDTH}, area->Height / float{HEIGHT}), 0.5f);
    DrawChart(g, chart, *area, x, y, scale);
}

void DrawFacts(Graphics& g, const WindowRect& wnd, const EntryData& entry, const CircuitData& circuit, int round) {
    constexpr int LABEL_WIDTH = 34;
    const ScopedFont font(g, 10);
    const int left = wnd.boxLeft + 6;
    const int iconX = left + LABEL_WIDTH - 4;
    // Starts one pitch too high because addLine moves down before it draws; the first line thus
    // lands at boxTop + 13 and the sixth at boxTop + 93.
    int y = wnd.boxTop + 13 - LINE_PITCH;
    const auto addLine = [&](const char* label, const String& value, int color = app::COLOR_FONT_BLACK) {
        y += LINE_PITCH;
        DrawFactLabel(g, label, left, y, LABEL_WIDTH, Graphics::ANCHOR_TOP);
        DrawFactValue(g, value, wnd.boxRight - 110, y, color);
    };
    // Draws at the height of the latest addLine and does not move y, so each call must directly
    // follow the line it shares: distance stands beside temperature, and laps beside road.
    const auto addToRight = [&](const char* label, const String& value) {
        DrawFactLabel(g, label, wnd.boxRight - 100, y, 45, Graphics::ANCHOR_TOP);
        DrawFactValue(g, value, wnd.boxRight - 10, y);
    };
    const int weather = entry.GetWeather(round);
    const int temperature = entry.GetTemperature(round);
    const int road = entry.GetRoad(round);

    addLine("賞金", YEN(entry.GetPrize(0)));
    addLine("BEST", app::GetTimeString(circuit.bestTime_));
    addLine("時間", LT(At(EntryData::TIMEZONENAMES, entry.GetTimeZone(round))));
    addLine("天候", LT(At(EntryData::WEATHER_NAMES, weather)));
    DrawWeatherIcon(g, iconX + 6, y, weather);
    addLine("気温", app::GetTemperature("<0>℃", temperature), GetTemperatureColor(temperature));
    addToRight("距離", circuit.GetCourseKm(1, 1));
    addLine("路面", LT(At(app::ROADNAMES, road)));
    DrawRoadIcon(g, iconX, y, circuit, road, weather);
    addToRight("周回数", LT("<0>週", entry.GetCircuitParam(round)[EntryData::CIRCUIT_LAPS]));
}

void TYPE_CIRCUIT_INFO_Draw(SubForm& form, Graphics& g) {
    const int round = GetShownRound(form);
    // Without paging, the count is -1 in place of a number of pages, although page_ may still hold
    // a round.
    const int pages = form.ltCheck_ ? form.list1_.Length() : -1;
    const WindowRect wnd =
        form.DrawWindow(g, 218, 176, GetTitle(*form.entry_, round), 8, 24, 21, WNDFLAG_BOX, form.page_, pages);
    DrawNameAndPlace(form, g, wnd);
    DrawChartBox(g, wnd, *form.circuit_);
    DrawFacts(g, wnd, *form.entry_, *form.circuit_, round);
    DrawClosingCommand(form, g, wnd, LT("閉じる"));
    GameView::AddTouch(GameView::ID_KEYCLICK);
}

}  // namespace

// Opened on one round of a championship (its number in `page_`), the window tells of that round: the next round's
// weather, time and laps would stand beside another round's circuit.
int GetShownRound(const SubForm& form) {
    // While ltCheck_ is set, page_ counts circuits in list1_ and not rounds, so it must not be
    // used as an index into the entry's rounds; the entry's next round is taken instead.
    return form.list1_ && !form.ltCheck_ ? form.page_ : form.entry_->nextCircuit_;
}

void RegisterCircuitInfoWindows(WindowRegistry& windows) {
    windows.Add(TYPE_CIRCUIT_INFO, {.draw = TYPE_CIRCUIT_INFO_Draw, .update = TYPE_CIRCUIT_INFO_Update});
}

}  // namespace game
