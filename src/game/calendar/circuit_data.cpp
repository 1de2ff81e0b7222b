/*
 * Holds a circuit's table data and saved progress, and derives from them its road type, distances,
 * chart image and qualifying scores. A circuit is built from a table row, reset by NewGame or
 * restored by Deserialize. Road and weather answers come from the stage's road and geology shares,
 * which the constructors do not read from the row. Charts are loaded on demand and kept in the
 * circuit, while their measured bounds go into the application's shared map table, which has to be
 * set up before the first chart is loaded.
 */
#include "game/core/records/circuit_data.h"

#include "framework/base/graph.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/stream_util.h"
#include "framework/render/image.h"
#include "framework/render/resource_manager.h"
#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/game_tables.h"
#include "game/core/human.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/team_data.h"
#include "game/core/table_row.h"
#include "game/core/util.h"

namespace game {
namespace {

// COURSES and STAGES size the map table, so course_ and stage_ must stay below them when a chart
// is loaded.
constexpr int COURSES = 100;
constexpr int STAGES = 5;
constexpr int DISTANCE_UNITS_PER_METRE = 3;
constexpr float MILES_PER_KILOMETRE = 0.625f;
constexpr int CHART_VALIDITY_FRAMES = 20;
constexpr int TRANSPORT_ABROAD = 1;

/// A qualifying score compares a car with the average of so many leading rivals.
constexpr int PACE_SETTERS = 3;
constexpr int SCORE_PER_PERCENT = 700;
constexpr int SCORE_PER_GRID_SKILL = 200;

// The first of equal shares wins. An empty or all-zero list gives 0, which callers cannot tell
// from a real winner at index 0.
int IndexOfLargest(const Array<int>& shares) {
    return static_cast<int>(std::ranges::max_element(shares) - shares.begin());
}

// Rain changes only road ground, to wet. Snow covers everything except ice and water.
int GroundInWeather(int ground, int weather) {
    if (weather == EntryData::WEATHER_RAIN) return ground == ChipModel::GEOLOGY_ROAD ? ChipModel::GEOLOGY_WET : ground;
    const bool snowy = weather == EntryData::WEATHER_SNOW || weather == EntryData::WEATHER_SNOW2;
    const bool staysBare = ground == ChipModel::GEOLOGY_ICE || ground == ChipModel::GEOLOGY_WATER;
    return snowy && !staysBare ? ChipModel::GEOLOGY_SNOW : ground;
}

// Needs at least one racer, since it divides by the count. It takes the first rows as they stand,
// without sorting, and rounds each column's average down before adding.
int LeadingRivalsStrength(const EntryData& entry) {
    const int count = std::min(entry.racers_.Length(), PACE_SETTERS);
    int strength = 0;
    for (const int column : {EntryData::RACER_SPEED, EntryData::RACER_ACCEL, EntryData::RACER_CURVE}) {
        int sum = 0;
        for (const Array<int>& racer : entry.racers_.Span(0, count)) {
            sum += racer[column];
        }
        strength += sum / count;
    }
    return strength;
}

/// Keeps far better and far worse cars within sight of the field.
int CompressPercent(int percent) {
    // For example 300 becomes 250, 80 becomes 90, 60 becomes 70 and 30 becomes 45. The lower
    // limits are tested from the smallest up, because a value below 50 would also pass the later
    // tests.
    if (percent > 200) return 200 + (percent - 200) / 2;
    if (percent < 50) return 50 - (50 - percent) / 4;
    if (percent < 75) return 75 - (75 - percent) / 3;
    return percent < 100 ? 100 - (100 - percent) / 2 : percent;
}

// Writes into the array the caller passed, leaving its other cells alone. An image with no visible
// pixel leaves the whole array as it was.
void MeasureOpaqueBox(const Image& chart, const Array<int>& info) {
    const int width = chart.GetWidth();
    const Array<ColorF> pixels = chart.GetPixels(0, 0, width, chart.GetHeight());
    int left = INT32_MAX;
    int top = INT32_MAX;
    int right = -1;
    int bottom = -1;
    for (int i = 0; i < pixels.Length(); i++) {
        if (pixels[i].a <= 0) continue;
        left = std::min(left, i % width);
        right = std::max(right, i % width);
        top = std::min(top, i / width);
        // Pixels are visited row by row, so the last visible one is always in the largest row and
        // no comparison is needed.
        bottom = i / width;
    }
    if (right < 0) return;
    info[app::MAPINFO_LEFT] = left;
    info[app::MAPINFO_TOP] = top;
    // Both edges are included: columns 3 to 7 give a width of 5.
    info[app::MAPINFO_WIDTH] = right - left + 1;
    info[app::MAPINFO_HEIGHT] = bottom - top + 1;
}

}  // namespace

CircuitData::CircuitData(int id) : stageGeologies_(ChipModel::GEOLOGY_END) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    name_ = country_ = place_ = "";
    speckRatio_ = weatherRatios_ = stageCurves_ = Array<int>(0);
}

// Each call on the row takes the next cell, so the order of these lines is the column order of the
// table. The id comes from the row, and the parameter is ignored.
CircuitData::CircuitData(int /*id*/, const String& src) : stageGeologies_(ChipModel::GEOLOGY_END) {
    TableRow row(src, TableRow::LEADING_CELLS);
    id_ = row.Int();
    name_ = row.Text();
    country_ = row.Text();
    place_ = row.Text();
    rank_ = row.Int();
    entrySE_ = row.Int();
    icon_ = row.Int();
    countryIcon_ = row.Int();
    course_ = row.Int();
    stage_ = row.Int();
    lapsMin_ = row.Int();
    reverse_ = row.Int() == 1;
    check_ = row.Int();
    speckRatio_ = row.Ints();
    climate_ = row.Int();
    weatherRatios_ = row.Ints();
    chartPos_ = row.Int();
    chartCountry_ = row.Int();
    transport_ = row.Int();
    flag_ = row.Int();
}

void CircuitData::NewGame() {
    // Must come before ChangeState, which sets the mark again for a circuit that is known from the
    // start.
    new_ = false;
    highRank_ = -1;
    bestTime_ = -1;
    ChangeState(Check(FLAG_INIT_FIND) ? STATE_FINDED : STATE_UNFINDED);
}

// Sets the new mark on a find but never clears it for other states.
void CircuitData::ChangeState(int state) {
    state_ = state;
    if (state == STATE_FINDED) new_ = true;
}

// Deserialize must read the same fields in the same order and widths. State and rank are stored as
// shorts, so they have to fit in 16 bits.
void CircuitData::Serialize(OutputStream& os) {
    StreamUtil::WriteShort(os, state_);
    StreamUtil::WriteBoolean(os, new_);
    StreamUtil::WriteShort(os, highRank_);
    StreamUtil::WriteInt(os, bestTime_);
}

void CircuitData::Deserialize(InputStream& stream) {
    // Assigned directly rather than through ChangeState, which would mark every found circuit as
    // new.
    state_ = StreamUtil::ReadShort(stream);
    new_ = StreamUtil::ReadBoolean(stream);
    highRank_ = StreamUtil::ReadShort(stream);
    bestTime_ = StreamUtil::ReadInt(stream);
}

int CircuitData::GetDistance() const {
    // At least 1, so a very short or unset stage never yields a zero distance.
    return std::max(stageDistance_ / DISTANCE_UNITS_PER_METRE, 1);
}

// Cuts the decimals off rather than rounding. 5250 metres with two figures gives 5.25Km, or 3281
// thousandths of a mile and so 3.28mi. The fraction is padded to three digits, so no more than
// three figures can be asked for.
String CircuitData::GetCourseKm(int laps, int deciamlFigure) const {
    const bool miles = Language::IsUSA();
    const int thousandths = miles ? ToInt(GetCourseMeter(laps) * MILES_PER_KILOMETRE) : GetCourseMeter(laps);
    String text = String::Of(thousandths / 1000);
    if (deciamlFigure > 0) text += "." + StringUtil::Format(thousandths % 1000, 3, u'0').Substring(0, deciamlFigure);
    return text + (miles ? "mi" : "Km");
}

// Fine weather reads the stored road shares. Other weather first changes each ground, then adds
// its share to the road type that ground now has, and the largest total wins.
int CircuitData::GetRoad(int weather) const {
    if (weather == EntryData::WEATHER_FINE) return IndexOfLargest(stageRoads_);
    const Array<int> shares(ROAD_END);
    for (int ground = 0; ground < stageGeologies_.Length(); ground++) {
        const int road =
            At(ChipModel::GEOLOGYPARAMS, GroundInWeather(ground, weather))[ChipModel::GEOLOGYPARAM_ROADTYPE];
        // A ground whose road type is -1 has no say in the result.
        if (road != -1) shares[road] += stageGeologies_[ground];
    }
    return IndexOfLargest(shares);
}

int CircuitData::GetGeology() const {
    // The sum is checked first because IndexOfLargest would answer 0 for a stage without any
    // shares.
    return Util::Sum(stageGeologies_) > 0 ? IndexOfLargest(stageGeologies_) : -1;
}

// Needs a positive rain ratio and a stage that is mainly on-road when dry. The ratio list must be
// filled, which it is not in a blank circuit.
bool CircuitData::AllowsRain() const {
    return weatherRatios_[RATIO_RAIN] > 0 && GetRoad(EntryData::WEATHER_FINE) == ROAD_ONROAD;
}

// The road is judged as it would be under snow, so a stage whose main road type does not become
// frozen is refused whatever its ratio.
bool CircuitData::AllowsSnow() const {
    return weatherRatios_[RATIO_SNOW] > 0 && GetRoad(EntryData::WEATHER_SNOW) == ROAD_FROZEN;
}

// Course 7 gives course07. LoadChart adds the stage number and the extension.
String CircuitData::GetFileName() const {
    return "course" + StringUtil::Format(course_, 2, u'0');
}

int CircuitData::GetChartPos(const Ref<EntryData>& entry) const {
    // A chartCountry_ of -1 means there is no separate position for world races, so the normal one
    // is used.
    return entry && entry->IsWorld() && chartCountry_ != -1 ? chartCountry_ : chartPos_;
}

int CircuitData::GetTransportTraffic(const Ref<EntryData>& entry) const {
    return entry && entry->IsWorld() ? TRANSPORT_ABROAD : transport_;
}

// May return null. A failed load is not remembered, so the next call tries again. The expiry
// setting follows the latest caller and is touched only when it differs.
Ref<Image> CircuitData::GetChart(bool expiration) {
    if (!chart_ || chart_->IsDisposed()) chart_ = app::LoadChart(*this);
    if (chart_ && chart_->IsExpiration() != expiration) {
        chart_->SetExpiration(expiration, expiration ? CHART_VALIDITY_FRAMES : Image::DEFAULT_VALIDITY);
    }
    return chart_;
}

// Disposes the image itself, so anyone still holding the chart from GetChart is left with a
// disposed one.
void CircuitData::DisposeChart() {
    if (chart_ && !chart_->IsDisposed()) chart_->Dispose();
    chart_ = nullptr;
}

// Turns the car's three values into those used for qualifying and passes them to the other
// overload. In a match, without a player or with a negative rank, they go through unchanged.
int CircuitData::GetPreliminary(const EntryData& entry, int team, const Car& car, bool parts,
                                const Ref<Human>& player) const {
    const auto qualifyingSpeck = [&](int speck) {
        const int value = car.GetSpeck(speck, parts, true);
        if (entry.type_ == EntryData::TYPE_MATCH || !player || player->dataRank_ < 0) return value;
        // The rivals at the head of the table qualify above their strength, which keeps the grid in its order.
        const int field = entry.entries_ + 1;
        const float factor =
            Graph::Easing(1.5f, 1.0f, static_cast<float>(field), static_cast<float>(player->dataRank_), -30.0f);
        // The boost has two parts, both eased by rank over the size of the field: a flat amount
        // between 40 and 0, and a factor between 1.5 and 1.0.
        return Graph::Easing(40, 0, field, player->dataRank_, -30) + ToInt(factor * value);
    };
    return GetPreliminary(entry, team, qualifyingSpeck(CarData::SPECK_SPEED), qualifyingSpeck(CarData::SPECK_ACCEL),
                          qualifyingSpeck(CarData::SPECK_CURVE), player, nullptr);
}

// A lower score goes with a stronger car. Rivals of 600 against a strength of 500 give 120 percent
// and a score of 84,000, and against 800 give 75 percent, eased to 88, and 61,600. Each point of
// starting grid skill takes off 200.
int CircuitData::GetPreliminary(const EntryData& entry, int teamId, int speed, int accel, int curve,
                                const Ref<Human>& player, const Ref<Character>& /*driver*/) const {
    // Without rivals there is no average to compare with, and LeadingRivalsStrength would divide
    // by zero.
    if (!entry.racers_ || entry.racers_.Length() == 0) return 0;
    int strength = speed + accel + curve;
    if (teamId == TeamData::ID_PLAYER && entry.type_ != EntryData::TYPE_MATCH) {
        // The player's team qualifies at a random 80 to 99 percent of its strength, so repeated
        // calls can give different scores.
        strength = std::max(strength * (80 + Util::Random(20)) / 100, strength * 10 / 100);
    }
    const int percent = strength == 0 ? 0 : LeadingRivalsStrength(entry) * 100 / strength;
    const int skill = player ? player->GetSkillValue(SkillScript::StartGrid) : 0;
    return CompressPercent(percent) * SCORE_PER_PERCENT - skill * SCORE_PER_GRID_SKILL;
}

// Replaces the whole table. The first line is skipped as a heading and blank lines are ignored.
// Only the scale is set here, and the box is filled in when the chart is loaded.
void app::LoadChartMapInfo(const String& src) {
    enum { CELL_COURSE, CELL_STAGE, CELL_SCALE };
    App().mapInfo_ = MakeGrid<Array<int>>(COURSES, STAGES);
    const Array<String> lines = StringUtil::Split(src, "\n");
    for (int line = 1; line < lines.Length(); line++) {
        const String text = lines[line].Trim();
        if (text.IsNullOrEmpty()) continue;
        const Array<int> cells = Util::GetIntArray(text);
        const Array<int> info(MAPINFO_END);
        info[MAPINFO_SCALE] = cells[CELL_SCALE];
        App().mapInfo_[cells[CELL_COURSE]][cells[CELL_STAGE]] = info;
    }
}

// Returns null when the picture is absent or cannot be read, so callers must be ready for that. An
// exception is logged and goes no further.
Ref<Image> app::LoadChart(const CircuitData& circuit) {
    Ref<Image> chart;
    try {
        const Bytes data =
            JarInflater(String("map")).GetData(Concat(circuit.GetFileName(), "_", circuit.stage_, ".png"));
        if (!data) return nullptr;
        chart = ResourceManager::LoadImage(data);
    } catch (const Exception& error) {
        Log::Info(error);
        return nullptr;
    }
    // A stage without a line in the map table has no array to fill, so its chart is returned
    // unmeasured. Otherwise the box is written into the table's own array and stays there after
    // the chart is disposed.
    if (const Array<int> info = App().mapInfo_[circuit.course_][circuit.stage_]) MeasureOpaqueBox(*chart, info);
    return chart;
}

}  // namespace game
