// The chart of a race event's circuits: browsed as its programme, and travelled on the way to a race.
#include "framework/base/graph.h"
#include "framework/base/string_util.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/core/app_data.h"
#include "game/core/game_tables.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/license_data.h"
#include "game/core/resources/chart.h"
#include "game/core/resources/com.h"
#include "game/mainscreen/view_layers.h"
#include "game/screen/colors.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/measurement.h"
#include "game/screen/time_text.h"

namespace game {

namespace {

// Draws a race entry's chart as a square: land and title first, then the target circuit's marker,
// then the list of rounds with the facts of the selected one. The form's state_ chooses between
// browsing and travelling, and while travelling transportFrame_ times what appears. Positions on
// the land are not stored in code but read from the marker layer of the chart's own frames, for
// circuits and the team's base alike. LoadChart has to run beforehand for the course picture to
// show, since DrawCourse reads the grid that it fills.
constexpr int CHART_SIZE = 240;
constexpr int CHART_TOP = 23;
// Bounds of the picture grid: course_ must stay below 50 and stage_ below 5.
constexpr int CHART_COURSES = 50;
constexpr int CHART_STAGES = 5;

// The layers of a frame of RESCHART_CHART.
constexpr int LAYER_LAND = 0;
// Drawn as the target's mark, and also read by GetMarkerPlace for coordinates.
constexpr int LAYER_MARKER = 1;

// Its frames for the team's base.
constexpr int HOME_FIRST = 150;
constexpr int HOME_SECOND = 151;
constexpr int HOME_WORLD = 152;
constexpr int HOME_THIRD = 153;

// The frames of the journey at which the target is ringed, marked and named, and the transporter appears and leaves.
constexpr int RING_FRAME = 5;
constexpr int MARK_FRAME = 10;
constexpr int NAME_FRAME = 35;
constexpr int BOARD_FRAME = 40;
constexpr int LEAVE_FRAME = 45;
// Counted from LEAVE_FRAME, so the transporter is under way from frame 45 to frame 65.
constexpr int TRAVEL_FRAMES = 20;

constexpr int COLOR_CHART_TEXT = app::Opaque(23, 59, 199);
constexpr float ICON_SCALE = 0.78f;

bool IsTravelling(const GameForm& form) {
    return form.state_ == GameForm::STATE_TRANSPORT;
}

// On the journey this is the race being opened. Otherwise it is the grand prix entered, and the
// grass race when no grand prix is, which the save marks with -1.
Ref<EntryData> GetShownEntry(const GameForm& form) {
    if (IsTravelling(form)) return App().entryData_[SaveInt(SAVEI_OPEN_RACE)];
    const int series = SaveInt(SAVEI_ENTRY_GRANDPRIX);
    return App().entryData_[series != -1 ? series : SaveInt(SAVEI_ENTRY_GRASSRACE)];
}

Int2 GetMarkerPlace(int frame) {
    const Sprite marker = App().resChart_->seb[RESCHART_CHART]->GetSprite(frame, LAYER_MARKER);
    return {marker.X(), marker.Y()};
}

// Room 2 is tested first and so wins even for a world entry; rooms 0 and 1 give way to the world
// frame.
int GetHomeFrame(const EntryData& entry) {
    const int room = SaveInt(SAVEI_ROOM);
    if (room == 2) return HOME_THIRD;
    if (entry.IsWorld()) return HOME_WORLD;
    return room == 1 ? HOME_SECOND : HOME_FIRST;
}

// Eases from the base's marker to the circuit's, each with its own vertical offset.
void DrawTransporter(Graphics& g, const Ref<EntryData>& entry, const CircuitData& circuit, int frame) {
    const auto [fromX, fromY] = GetMarkerPlace(GetHomeFrame(*entry));
    const auto [toX, toY] = GetMarkerPlace(circuit.GetChartPos(entry));
    const int x = Graph::Easing(fromX, toX, TRAVEL_FRAMES, frame - LEAVE_FRAME, 0);
    const int y = Graph::Easing(fromY + 30, toY + 28, TRAVEL_FRAMES, frame - LEAVE_FRAME, 0);
    // Each traffic value has a pair of frames, the odd one for moving right: value 1 gives frame 2
    // to the left and 3 to the right.
    App().resChart_->DrawSeb(g, x, y, RESCHART_TRANSPORT,
                             2 * circuit.GetTransportTraffic(entry) + (fromX < toX ? 1 : 0));
}

/// The programme shows what the journey does once the circuit is named.
void DrawTarget(const GameForm& form, Graphics& g, const Ref<EntryData>& entry, CircuitData& circuit) {
    ResourceManager& art = *App().resChart_;
    const int place = circuit.GetChartPos(entry);
    const auto [x, y] = GetMarkerPlace(place);
    // The programme is held at frame 35, which is late enough for the steady marker and the icon,
    // but before the transporter at 40.
    const int frame = IsTravelling(form) ? form.transportFrame_ : NAME_FRAME;
    if (frame >= RING_FRAME && frame < MARK_FRAME) {
        // Over frames 5 to 9 the square closes in on the target, from a side of 50 to one of 6.
        const int side = Graph::Easing(50, 6, 4, frame - RING_FRAME, 0);
        g.DrawRect(x - side / 2 + 2, y - side / 2 + 25, side - 1, side - 1, Graphics::RED);
    }
    // Until the circuit is named the marker blinks in blocks of five frames: shown in 10 to 14,
    // hidden in 15 to 19, shown again from 20. From 35 it stays.
    if (frame >= NAME_FRAME || (frame >= MARK_FRAME && frame / 5 % 2 == 0))
        art.DrawSeb(g, 0, CHART_TOP, RESCHART_CHART, place, LAYER_MARKER);
    if (frame >= NAME_FRAME) {
        app::DrawCircuitIcon(g, x - 33, y + 7, entry, circuit, true);
        art.DrawSeb(g, x - 31, y + 18, RESCHART_POINT);
    }
    if (frame >= BOARD_FRAME) DrawTransporter(g, entry, circuit, frame);
}

// Rows are 19 apart, so round 0 sits at 26 and round 2 at 64.
void DrawRoundRow(const GameForm& form, Graphics& g, const Ref<EntryData>& entry, int round) {
    ResourceManager& art = *App().resChart_;
    const int y = 26 + 19 * round;
    const bool selected = round == form.selectCircuit_;
    if (selected) art.DrawSeb(g, 181, y, RESCHART_SELECT);
    app::DrawCircuitIcon(g, 200, y + 3, entry, *entry->GetCircuit(round), false);
    g.DrawString(Concat("R", round + 1), 223, y + 3, Graphics::ANCHOR_TOP_LEFT, COLOR_CHART_TEXT);
    // The flag marks the next round to be run, and its animation advances once every four counts.
    if (round == entry->nextCircuit_) art.DrawSeb(g, 183, y, RESCHART_FLAG, form.loopCounter_ / 4);
    if (selected && !IsTravelling(form)) App().resCom_->DrawSeb(g, 174, y + 9, RESCOM_FINGER_L, form.loopCounter_);
    const Rect row = art.seb[RESCHART_SELECT]->GetBRect(0);
    // The round is packed into the low bits of the touch value, so it must not reach the bits of
    // VALUE_SELECT_CIRCUIT. The size comes from the selection bar's sprite, even for rows that do
    // not draw it.
    GameView::AddTouch(g, GameView::ID_DLGSEL, 181, y, row.Width, row.Height, GameView::VALUE_SELECT_CIRCUIT | round);
}

void DrawCourse(const GameForm& form, Graphics& g, const CircuitData& circuit) {
    enum Column { SCALE, LEFT, TOP, WIDTH, HEIGHT };
    const Array<Array<int>>& stages = App().mapInfo_[circuit.course_];
    const Array<int> info = stages && circuit.stage_ < stages.Length() ? stages[circuit.stage_] : nullptr;
    const Ref<Image> picture = form.imgCircuits_ ? form.imgCircuits_[circuit.course_][circuit.stage_] : nullptr;
    // Without map data for the stage or a loaded picture, the space stays blank.
    if (!info || !picture) return;
    const float width = info[WIDTH];
    const float height = info[HEIGHT];
    // Fits the course into 64 by 46 without distortion and never above half size. At 200 by 92 the
    // factors are 0.32, 0.5 and 0.5, so it is drawn 64 wide and about 29 high; at 100 by 80 the
    // 0.5 wins.
    const float scale = std::min({64.0f / width, 46.0f / height, 0.5f});
    g.DrawScaledImage(picture, 34 - width * scale / 2, 204 - height * scale / 2, width * scale, height * scale,
                      info[LEFT], info[TOP], info[WIDTH], info[HEIGHT]);
}

void DrawWeather(Graphics& g, const EntryData& entry, int round) {
    constexpr std::array COLD_MILD_HOT{app::Opaque(0, 128, 255), app::COLOR_FONT_BLACK, app::Opaque(255, 64, 0)};
    const int temperature = entry.GetTemperature(round);
    g.DrawString(app::GetTemperature("<0>℃", temperature), 66, 239, Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM,
                 At(COLD_MILD_HOT, EntryData::GetTemperaturesLevel(temperature) + 1));
    // An icon of -1 means that this weather has no picture.
    if (const int icon = At(EntryData::WEATHERICONS, entry.GetWeather(round)); icon != -1) {
        const ScopedScale small(g, ICON_SCALE);
        App().resCom_->DrawSebAnchor(g, 2, 238, RESCOM_ICON_WEATHER, icon, Graphics::ANCHOR_BOTTOM);
    }
}

// Labels end at 126 and values start at 138, which lines the facts up in two columns.
void DrawFact(Graphics& g, int y, const String& label, const String& value) {
    g.SetColor(COLOR_CHART_TEXT);
    g.DrawString(label, 126, y, Graphics::ANCHOR_RIGHT);
    g.DrawString(value, 138, y, Graphics::ANCHOR_TOP_LEFT);
}

// Only a grand prix numbers its rounds. Of four rounds, index 2 is labelled as the third and index
// 3 as the final.
String GetRoundLabel(const EntryData& entry, int round) {
    if (!entry.IsGrandPrix()) return "開催地";
    return round == entry.circuits_.Length() - 1 ? "最終戦" : LT("第  <0>戦", round + 1);
}

// Used on the journey. A licence test shows the time to beat at once, while the prize is held back
// until the transporter appears.
void DrawStakes(const GameForm& form, Graphics& g, const EntryData& entry) {
    if (entry.type_ == EntryData::TYPE_LICENSE) {
        DrawFact(g, 213, "合格ﾀｲﾑ", app::GetTimeString(entry.GetLicense()->passTime_));
    } else if (form.transportFrame_ >= BOARD_FRAME) {
        DrawFact(g, 213, "優勝賞金", YEN(entry.GetPrize(entry.nextCircuit_, 0, nullptr)));
    }
}

void DrawPlacing(Graphics& g, const EntryData& entry, int round) {
    const int rank = entry.GetRaceRank(round, 0);
    // Ranks count from 0, so 0 is shown as first place; -1 stands for a retirement.
    DrawFact(g, 213, "順位", rank == -1 ? "ﾘﾀｲｱ" : LT("<0>位", StringUtil::FormatString(rank + 1, 2)));
}

void DrawRoad(Graphics& g, const EntryData& entry, int round) {
    const int road = entry.GetRoad(round);
    const int laps = entry.GetCircuitParam(round)[EntryData::CIRCUIT_LAPS];
    // The value is left empty because the road needs its own colour and an icon in front, so it is
    // drawn separately from 153 on.
    DrawFact(g, 213, "コース", "");
    g.SetColor(app::Opaque(At(ChipModel::ROADTYPECOLORS, road)));
    g.DrawString(LT("<0> <1>周", Concat(At(app::ROADNAMES, road), "\t", laps)), 153, 213, Graphics::ANCHOR_TOP_LEFT);
    const ScopedScale small(g, ICON_SCALE);
    App().resCom_->DrawSeb(g, 138, 214, RESCOM_ROAD_ICON, road);
}

// The bottom line depends on how far the entry has got: with nextCircuit_ at 2, rounds 0 and 1
// show their placing, and round 2 and later show road and laps. The journey shows the stakes
// instead.
void DrawRoundFacts(const GameForm& form, Graphics& g, const EntryData& entry, const CircuitData& circuit) {
    const int round = form.selectCircuit_;
    DrawCourse(form, g, circuit);
    DrawWeather(g, entry, IsTravelling(form) ? entry.nextCircuit_ : round);
    DrawFact(g, 193, GetRoundLabel(entry, round), circuit.name_);
    if (IsTravelling(form)) {
        DrawStakes(form, g, entry);
    } else if (round < entry.nextCircuit_) {
        DrawPlacing(g, entry, round);
    } else {
        DrawRoad(g, entry, round);
    }
}

}  // namespace

// Expects an entry to be under way and selectCircuit_ to be one of its rounds, since both are used
// without a test.
void DrawProgramChart(GameForm& form, Graphics& g) {
    const Ref<EntryData> entry = GetShownEntry(form);
    CircuitData& circuit = *entry->GetCircuit(form.selectCircuit_);
    DrawBlackCover(g, 128);

    form.SetCenterOrigin(g, false);
    // Runs on leaving the method, so whatever is drawn next starts from the plain origin again.
    const Finally restoreOrigin([&g] { g.SetOrigin(0, 0); });
    {
        const ScopedClip square(g, 0, 0, CHART_SIZE, CHART_SIZE);
        App().resChart_->DrawSeb(g, 0, CHART_TOP, RESCHART_CHART, circuit.GetChartPos(entry), LAYER_LAND);
        App().resChart_->DrawSeb(g, 0, 0, RESCHART_LAYOUT);
        g.DrawString(entry->GetName(), CHART_SIZE / 2, 6, Graphics::ANCHOR_CENTER, Graphics::WHITE);
    }
    // Lies between the two clipped blocks, so the ring and the transporter may reach past the
    // square, and the rows still cover them.
    DrawTarget(form, g, entry, circuit);

    {
        const ScopedClip square(g, 0, 0, CHART_SIZE, CHART_SIZE);
        for (int round = 0; round < entry->circuits_.Length(); round++) {
            DrawRoundRow(form, g, entry, round);
        }
        DrawRoundFacts(form, g, *entry, circuit);
    }
    // During the journey a touch outside the rows can count as a key click too.
    if (IsTravelling(form)) GameView::AddTouch(GameView::ID_KEYCLICK);
}

void GameForm::LoadChart(EntryData& entry) {
    _loadChart(entry);
}

void GameForm::_loadChart(EntryData& entry) {
    // A new grid replaces the old one, which drops the form's hold on the pictures of the entry
    // loaded before.
    imgCircuits_ = MakeGrid<Ref<Image>>(CHART_COURSES, CHART_STAGES);
    for (int round = 0; round < entry.circuits_.Length(); round++) {
        CircuitData& circuit = *entry.GetCircuit(round);
        Ref<Image>& picture = imgCircuits_[circuit.course_][circuit.stage_];
        // Rounds on the same course and stage share one picture, which is fetched for the first of
        // them.
        if (!picture) picture = circuit.GetChart(true);
    }
}

}  // namespace game
