/*
 * Looks up and draws single facts of a race, for windows that put them together: deadline and hall
 * of fame texts, chart, road, weather, temperature, prize, rank points, level and racing car. The
 * functions keep no state of their own; they read the game's tables through App() and draw
 * straight to the Graphics they are given. Some work in pairs: GetChartArea yields the source
 * rectangle that DrawChart needs, and CountLevelStars gives the range of star numbers for
 * DrawLevelStar.
 */
#include "game/calendar/race_facts_drawing.h"

#include <algorithm>
#include <optional>

#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/rank_points.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/screen/car_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/screen/time_text.h"

namespace game {

// The first row of `racers_` names the opponent, as an index into `characters_`.
Ref<Character> GetRivalDriver(const EntryData& race) {
    return App().characters_[race.racers_[0][EntryData::RACER_CHARA]];
}

String GetDeadlineText(const EntryData& entry) {
    const Array<int> date = app::GetCalendar(entry.entryLastDate_);
    return LT("<0>月<1>日まで", Concat(date[app::CAL_MONTH], "\t", date[app::CAL_DAY]));
}

// Empty slots and models not yet acquired count in neither number, so the first cannot exceed the
// second: 3 famous models among 12 acquired give 3, a tab, 12.
String GetFameCounts() {
    int acquired = 0;
    int famous = 0;
    for (const Ref<CarData>& model : App().carData_) {
        if (!model || !model->acquired_) continue;
        acquired++;
        if (model->fameRecord_) famous++;
    }
    return Concat(famous, "\t", acquired);
}

void DrawFactLabel(Graphics& g, const String& text, int x, int y, int width, int vertical) {
    g.SetColor(app::COLOR_FONT_LIGHTBLUE);
    g.DrawText(LT(text), x, y, width, Graphics::ANCHOR_LEFT | vertical);
}

void DrawFactValue(Graphics& g, const String& text, int right, int y, int color) {
    g.SetColor(color);
    g.DrawString(text, right, y, Graphics::ANCHOR_RIGHT);
}

// The table is checked level by level, since it or a branch of it may be null or too short for the
// circuit's numbers. A chart without width or height also counts as unknown.
std::optional<Rect> GetChartArea(const CircuitData& circuit) {
    const auto& courses = App().mapInfo_;
    if (!courses || circuit.course_ >= courses.Length()) return std::nullopt;
    const auto& stages = courses[circuit.course_];
    if (!stages || circuit.stage_ >= stages.Length()) return std::nullopt;
    const Array<int>& info = stages[circuit.stage_];
    if (!info || info[app::MAPINFO_WIDTH] < 1 || info[app::MAPINFO_HEIGHT] < 1) return std::nullopt;
    return Rect(info[app::MAPINFO_LEFT], info[app::MAPINFO_TOP], info[app::MAPINFO_WIDTH], info[app::MAPINFO_HEIGHT]);
}

void DrawChart(Graphics& g, const Ref<Image>& chart, const Rect& area, float x, float y, float scale) {
    const float width = area.Width * scale;
    const float height = area.Height * scale;
    // Half the scaled size is taken off to centre the picture: an area 100 wide at scale 0.5
    // around x = 60 runs from 35 to 85.
    g.DrawScaledImage(chart, x - width / 2, y - height / 2, width, height, area.X, area.Y, area.Width, area.Height);
}

void DrawRoadIcon(Graphics& g, int x, int y, const CircuitData& circuit, int road, int weather) {
    constexpr int MIXED_SHARE = 80;
    constexpr const char* PERCENT_GLYPH = ";";
    {
        const ScopedScale small(g, LINE_ICON_SCALE);
        App().resCom_->DrawSeb(g, x, y, RESCOM_ROAD_ICON, road);
    }
    const int share = circuit.stageRoads_[road];
    // The limit is inclusive: in fine weather a share of 80 is drawn, 81 is not.
    if (weather != EntryData::WEATHER_FINE || share > MIXED_SHARE) return;
    const ScopedScale half(g, 0.5f);
    app::DrawNumImage(g, RESCOM_NUM_ANALYSIS, Concat(share, PERCENT_GLYPH), x + 14, y + 13, 0,
                      app::ANCHOR_RIGHT_BOTTOM);
}

int GetRoadColor(int road) {
    return app::Opaque(At(ChipModel::ROADTYPECOLORS, road));
}

void DrawWeatherIcon(Graphics& g, int x, int y, int weather) {
    const int icon = At(EntryData::WEATHERICONS, weather);
    if (icon == -1) return;
    const ScopedScale small(g, LINE_ICON_SCALE);
    App().resCom_->DrawSeb(g, x, y, RESCOM_ICON_WEATHER, icon);
}

int GetTemperatureColor(int temperature) {
    constexpr std::array COLD_TO_HOT = {app::Opaque(0, 128, 255), app::COLOR_FONT_BLACK, app::Opaque(255, 64, 0)};
    // The level must lie between -1 and 1; adding 1 makes it an index, so -1 is blue, 0 black and
    // 1 orange.
    return At(COLD_TO_HOT, EntryData::GetTemperaturesLevel(temperature) + 1);
}

void DrawPrizeCount(Graphics& g, int right, int y, DataPack& prize) {
    constexpr int ANCHOR = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_MIDDLE;
    const int middle = y + 5;
    const Ref<ItemData> item = prize.Get<ItemData>();
    // The number is drawn first because its width decides where the icon ends: with `right` at 200
    // and a width of 30, at 169.
    const int width = item ? app::DrawItemNum(g, right, middle, *item, prize.num_, ANCHOR)
                           : app::DrawNumImage(g, RESCOM_NUM18, String::Of(prize.num_), right, middle, 0, ANCHOR);
    app::DrawIcon(g, right - width - 1, middle, prize, ANCHOR);
}

void DrawRankGain(Graphics& g, int x, int y, int width, const EntryData& entry) {
    app::DrawRankGauge(g, x, y, width, SaveInt(SAVEI_RANKPOINT), app::GetNextRankPoint(-1), entry.GetRankPoint(0));
}

int CountLevelStars(int level) {
    // An odd level rounds up to make room for its half star: level 11 gives 6, while level 7 gives
    // 4 and is raised to 5.
    return std::max((level + 1) / 2, 5);
}

void DrawLevelStar(Graphics& g, int x, int y, int level, int star) {
    // Stars count from 0 and use up two levels apiece; the remainder picks the picture. Level 5
    // gives 2, 2, 1, 0, 0 for stars 0 to 4.
    const int halves = std::clamp(level - 2 * star, 0, 2);
    App().resGame_->DrawSeb(g, x, y, RESGAME_COURSE_LEVEL, halves);
}

void DrawRacer(Graphics& g, int x, int y, const Ref<Car>& car, const Ref<Character>& driver, int frame) {
    app::DrawCar(g, x, y, PaintCar(car, HEADING_LEFT, 0, 0, 0).SetLoop(frame),
                 PaintChara(driver, RESBODY_DRIVE, -1, 0, -1), 0, app::ALL_LAYERS);
}

}  // namespace game
