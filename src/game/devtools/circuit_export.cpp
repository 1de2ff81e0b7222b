/*
 * Turns the tab-separated course table of the map archive into two quoted CSV tables. Each line is
 * parsed into a CourseLine, and a line that does not parse is dropped. Every stage of a parsed
 * line yields a text row for table 1 and a numeric StageRecord; the records are then matched by
 * course and stage with the circuits in App(), which must be loaded by then, to make table 2. Rows
 * of the course table may be short or missing, so helpers read them with bounds checks. Only the
 * distances are indexed directly, because their length sets the number of stages.
 */
#include "game/devtools/circuit_export.h"

#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/jstring.h"
#include "framework/base/log.h"
#include "framework/base/string_ex.h"
#include "framework/base/string_util.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/storage.h"
#include "game/core/app_data.h"
#include "game/core/game_tables.h"
#include "game/core/records/car_data.h"
#include "game/core/records/circuit_data.h"
#include "game/core/util.h"
#include "game/screen/form_text.h"

namespace game {
namespace {

// The least number of fields a line needs, as indexes 0 to 6 are read; further fields are ignored.
constexpr int COURSE_FIELDS = 7;
// Compared with the raw road value for grip but with a percentage for ground; a value of exactly
// 30 counts.
constexpr int SUB_KIND_THRESHOLD = 30;
constexpr const char* STAGES_FILE = "サーキット情報.csv";     // not shown
constexpr const char* CIRCUITS_FILE = "サーキット情報2.csv";  // not shown
constexpr const char* EXPORT_ENCODING = "Shift_Jis";

/// The value at `index`, or 0 past the end of a short or missing row.
int ValueAt(const Array<int>& row, int index) {
    return row && index < row.Length() ? row[index] : 0;
}

// A row past the end comes back empty. A row that is itself null is passed on as null, which
// ValueAt, LargestKind, RankKinds and GetShares all accept.
Array<int> RowAt(const Array<Array<int>>& table, int index) {
    return table && index < table.Length() ? table[index] : Array<int>(0);
}

/// Fields in double quotes, separated by commas.
String CsvRow(std::initializer_list<String> fields) {
    String row = "";
    bool first = true;
    for (const String& field : fields) {
        row = Concat(row, first ? "" : ",", "\"", field, "\"");
        first = false;
    }
    return row;
}

String Mark(bool on) {
    return on ? "○" : "×";
}

/// The first index of the largest value.
int LargestKind(const Array<int>& row) {
    // An empty or null row gives 0 as well, so such a stage is shown with the first road name.
    int best = 0;
    for (int i = 1; row && i < row.Length(); i++) {
        if (row[i] > row[best]) best = i;
    }
    return best;
}

String RoadName(int kind) {
    return kind >= 0 && kind < static_cast<int>(app::ROADNAMES.size()) ? String(app::ROADNAMES[kind]) : String("");
}

// The course number stands only in the row of stage 0, so the rows below it read as one group.
// `stage` must be below the length of line.distances; road and curve rows may be shorter, and
// their absent values show as 0.
String StageRow(const CourseLine& line, int stage) {
    const Array<int> road = RowAt(line.roads, stage);
    const Array<int> curve = RowAt(line.curves, stage);
    return CsvRow({stage == 0 ? Concat(line.course) : String(""), Concat(stage),
                   Concat(Mark(line.reverse == 1), "/", Mark(line.light == 1)), RoadName(LargestKind(road)),
                   Concat(ValueAt(road, 0), "/", ValueAt(road, 1), "/", ValueAt(road, 2)),
                   Comma(line.distances[stage]) + "m", Concat(ValueAt(curve, 0)), Concat(ValueAt(curve, 1))});
}

String KindText(const String& name, int value) {
    return Concat(name, " ", value, "%");
}

// Relies on the road kinds having the same order as the car specs from SPECK_ONROAD on. A negative
// kind, which PutRanking stores when there is no second kind, gives an empty field.
String GripText(int kind, int value) {
    if (kind < 0) return "";
    return KindText(At(CarData::SPECKNAMES, CarData::SPECK_ONROAD + kind), value);
}

String GroundText(int kind, int share) {
    // The upper bound matters because the kind is a position in a row of the course table, which
    // may be longer than GROUND_NAMES.
    if (kind < 0 || kind >= static_cast<int>(GROUND_NAMES.size())) return "";
    return KindText(GROUND_NAMES[kind], share);
}

String CircuitRow(const CircuitData& circuit, const StageRecord& record) {
    return "\n" + CsvRow({circuit.name_, Concat(record[STAGEREC_TENDENCY]),
                          GripText(record[STAGEREC_MAIN_GRIP], record[STAGEREC_MAIN_GRIP_VALUE]),
                          GripText(record[STAGEREC_SUB_GRIP], record[STAGEREC_SUB_GRIP_VALUE]),
                          GroundText(record[STAGEREC_MAIN_GROUND], record[STAGEREC_MAIN_GROUND_SHARE]),
                          GroundText(record[STAGEREC_SUB_GROUND], record[STAGEREC_SUB_GROUND_SHARE])});
}

/// The first and second kind of a row; the second only when its value reaches the threshold.
void PutRanking(StageRecord& record, int first, const std::vector<std::array<int, 2>>& ranked) {
    // Fills four slots from `first` on, so the STAGEREC constants of grip and of ground must stay
    // consecutive. Values {50, 20, 30} give 0, 50, 2, 30; {80, 20, 0} give 0, 80, -1, 0.
    record[first] = ranked.empty() ? 0 : ranked[0][0];
    record[first + 1] = ranked.empty() ? 0 : ranked[0][1];
    const bool hasSub = ranked.size() > 1 && ranked[1][1] >= SUB_KIND_THRESHOLD;
    record[first + 2] = hasSub ? ranked[1][0] : -1;
    record[first + 3] = hasSub ? ranked[1][1] : 0;
}

Array<String> ReadCourseTable() {
    const JarInflater archive(String("map"));
    return StringUtil::Split(JString::New(archive.GetData("course_info.txt")), "\n", false, false, false);
}

void WriteExport(const char* file, const String& table) {
    Storage::Write(Storage::MEDIA_DATAFOLDER, false, file, StringEx::GetBytes(table, EXPORT_ENCODING));
}

}  // namespace

std::optional<CourseLine> ParseCourseLine(const String& text) {
    if (text.IsNullOrEmpty()) return std::nullopt;
    const Array<String> fields = StringUtil::Split(text, "\t", false, false, false);
    if (fields.Length() < COURSE_FIELDS) return std::nullopt;
    // An unreadable number discards its line but not the export, since MakeCircuitTables moves on
    // to the next line.
    try {
        CourseLine line;
        line.course = JInteger::ParseInt(fields[0].Trim());
        line.reverse = JInteger::ParseInt(fields[1].Trim());
        line.light = JInteger::ParseInt(fields[2].Trim());
        line.roads = Util::GetInt2Array(fields[3]);
        line.grounds = Util::GetInt2Array(fields[4]);
        line.distances = Util::GetIntArray(fields[5]);
        line.curves = Util::GetInt2Array(fields[6]);
        if (!line.distances) return std::nullopt;
        return line;
    } catch (const Exception&) {
        return std::nullopt;
    }
}

int GetTendency(int curves, int strongCurves, int distance) {
    // The divisor grows a third as fast as the distance, which softens the effect of length. For
    // 10 curves, 2 strong ones and 4,000 m it is -6,000 / 3 + 10,000 = 8,000, and the result is 16
    // * 16,000 / 8,000 = 32; at 10,000 m the same curves give 25. Only a negative distance can
    // make it 0.
    const int64_t divisor = (static_cast<int64_t>(distance) - 10'000) / 3 + 10'000;
    if (divisor == 0) return 0;
    return static_cast<int>((static_cast<int64_t>(curves) + 3 * static_cast<int64_t>(strongCurves)) * 16'000 / divisor);
}

std::vector<std::array<int, 2>> RankKinds(const Array<int>& values) {
    std::vector<std::array<int, 2>> ranked;
    for (int i = 0; values && i < values.Length(); i++)
        ranked.push_back({i, values[i]});
    // The sort must be stable, or equal kinds could swap and change which one is named first.
    std::ranges::stable_sort(ranked, [](const auto& x, const auto& y) { return x[1] > y[1]; });
    return ranked;
}

Array<int> GetShares(const Array<int>& weights) {
    if (!weights) return Array<int>(0);
    int64_t sum = 0;
    for (const int weight : weights)
        sum += weight;
    Array<int> shares(weights.Length());
    for (int i = 0; i < weights.Length(); i++) {
        // Multiplying before dividing keeps the fraction, and 64 bits keep the product from
        // overflowing. Weights {1, 1, 1} give 33 each, so the shares can add up to less than 100.
        shares[i] = sum == 0 ? 0 : static_cast<int>(static_cast<int64_t>(weights[i]) * 100 / sum);
    }
    return shares;
}

StageRecord MakeStageRecord(const CourseLine& line, int stage) {
    StageRecord record{};
    const Array<int> curve = RowAt(line.curves, stage);
    record[STAGEREC_COURSE] = line.course;
    record[STAGEREC_STAGE] = stage;
    record[STAGEREC_DISTANCE] = line.distances[stage];
    record[STAGEREC_TENDENCY] = GetTendency(ValueAt(curve, 0), ValueAt(curve, 1), line.distances[stage]);
    PutRanking(record, STAGEREC_MAIN_GRIP, RankKinds(RowAt(line.roads, stage)));
    // Shares are taken before ranking, so the threshold means percent here: weights {2, 1, 1}
    // become 50, 25, 25 and leave no second ground.
    PutRanking(record, STAGEREC_MAIN_GROUND, RankKinds(GetShares(RowAt(line.grounds, stage))));
    record[STAGEREC_REVERSE] = line.reverse == 1 ? 1 : 0;
    record[STAGEREC_LIGHT] = line.light == 1 ? 1 : 0;
    return record;
}

CircuitTables MakeCircuitTables(const Array<String>& lines) {
    // The tables are for the developers' spreadsheets, which read them in Japanese.
    const String header =
        CsvRow({"ID", "ステージ", "逆走/照明", "路面", "ｵﾝ/ｵﾌ/凍", "距離", "カーブ", "強カーブ"});  // not shown
    CircuitTables tables{.stages = header + "\n", .circuits = ""};
    std::vector<StageRecord> records;
    for (const String& text : lines) {
        const std::optional<CourseLine> line = ParseCourseLine(text);
        if (!line) continue;
        for (int stage = 0; stage < line->distances.Length(); stage++) {
            tables.stages = tables.stages + StageRow(*line, stage) + "\n";
            records.push_back(MakeStageRecord(*line, stage));
        }
        tables.stages = tables.stages + "\n";
    }
    // Rows follow the stages of the course table, then the order of circuitData_. A stage without
    // a circuit adds nothing, and one shared by several circuits adds a row for each.
    for (const StageRecord& record : records) {
        for (const Ref<CircuitData>& circuit : App().circuitData_) {
            if (circuit && circuit->course_ == record[STAGEREC_COURSE] && circuit->stage_ == record[STAGEREC_STAGE]) {
                tables.circuits = tables.circuits + CircuitRow(*circuit, record);
            }
        }
    }
    return tables;
}

void ExportCircuitData() {
    const CircuitTables tables = MakeCircuitTables(ReadCourseTable());
    Log::Info(tables.stages);
    if (!Config::TESSEL_EDITOR) return;
    WriteExport(STAGES_FILE, tables.stages);
    WriteExport(CIRCUITS_FILE, tables.circuits);
}

}  // namespace game
