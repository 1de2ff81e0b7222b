// The tables that are computed once the data tables and the map archive have been read.

#include "framework/base/boxed.h"
#include "framework/base/jstring.h"
#include "framework/base/string_util.h"
#include "framework/io/jar_inflater.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/team_data.h"
#include "game/core/table_loading.h"
#include "game/core/take_data.h"
#include "game/core/util.h"
#include "game/online/online_team.h"

namespace game {
namespace {

/// A value that holds from an index of the experience table on.
struct Band {
    int from;
    int value;
};

/// By how much the step between two levels grows.
constexpr Band STEP_RAISES[] = {{5, 2},   {10, 4},  {20, 6},  {30, 8},  {40, 10},
                                {50, 15}, {60, 20}, {70, 25}, {80, 35}, {90, 50}};

/// The surcharge of the high levels, in percent.
constexpr Band EXP_PERCENTS[] = {{0, 100},     {100, 200},   {106, 400},  {111, 600},   {116, 800},   {121, 1100},
                                 {126, 1500},  {131, 2000},  {136, 3000}, {141, 4000},  {146, 5000},  {151, 6000},
                                 {156, 7000},  {161, 8000},  {166, 9000}, {171, 10000}, {176, 11000}, {181, 12000},
                                 {186, 13000}, {191, 14000}, {196, 15000}};

/// The value of the band that begins at `index`, if one does.
int ValueFrom(std::span<const Band> bands, int index, int otherwise) {
    const auto band = std::ranges::find(bands, index, &Band::from);
    return band == bands.end() ? otherwise : band->value;
}

/// Gives every circuit on a course the figures of its stage.
void ApplyCourse(const String& line) {
    enum { COURSE, REVERSIBLE, LIGHT, ROADS, GEOLOGIES, DISTANCES, CURVES };
    const Array<String> cells = StringUtil::Split(line, "\t");
    const int course = JInteger::ParseInt(cells[COURSE]);
    for (const Ref<CircuitData>& circuit : App().circuitData_) {
        if (!circuit || circuit->course_ != course) continue;
        circuit->reversible_ = JInteger::ParseInt(cells[REVERSIBLE]) == 1;
        circuit->hasLight_ = JInteger::ParseInt(cells[LIGHT]) == 1;
        circuit->stageRoads_ = Util::GetInt2Array(cells[ROADS])[circuit->stage_];
        circuit->stageGeologies_ = Util::GetInt2Array(cells[GEOLOGIES])[circuit->stage_];
        circuit->stageDistance_ = Util::GetIntArray(cells[DISTANCES])[circuit->stage_];
        circuit->stageCurves_ = Util::GetInt2Array(cells[CURVES])[circuit->stage_];
    }
}

void GroupPartsByType(AppData& state) {
    state.partsDataTable_ = Array<Table<PartsData>>(state.partsTypeData_.Length());
    for (int type = 0; type < state.partsDataTable_.Length(); type++) {
        state.partsDataTable_[type] =
            app::SelectRecords(state.partsData_, [&](const PartsData& parts) { return parts.type_ == type; });
    }
}

void MakeDefaultOnlineTeams(AppData& state) {
    const Array<Ref<OnlineTeam>> teams(state.onlineTeamData_.Length());
    std::ranges::transform(state.onlineTeamData_, teams.begin(),
                           [](const Ref<OnlineTeamData>& data) { return Make<OnlineTeam>(data); });
    state.defaultOnlineTeams_ = teams;
}

}  // namespace

Array<String> LoadCourseInfo() {
    // Opening the archive by its name stands for opening the resource store and its archive "map", then closing both.
    const JarInflater archive(String("map"));
    // A missing archive reads as an empty one.
    const auto read = [&archive](const char* file) {
        const Bytes data = archive.GetData(file);
        if (!data) throw IOException(Concat("The map archive has no ", file));
        return JString::New(data);
    };
    app::LoadChartMapInfo(read("info.csv"));
    return StringUtil::Split(read("course_info.txt"), "\n");
}

Array<int> MakeNextExpTable() {
    constexpr int LEVELS = 200;
    Array<int> table(LEVELS);
    int base = 30;
    int step = 10;
    int percent = 0;
    for (int index = 0; index < LEVELS; index++) {
        percent = ValueFrom(EXP_PERCENTS, index, percent);
        table[index] = base * percent / 100;
        step += ValueFrom(STEP_RAISES, index + 1, 0);
        base += step;
    }
    return table;
}

void ApplyCourseInfo(const Array<String>& courseInfo) {
    std::ranges::for_each(courseInfo, ApplyCourse);
    GroupPartsByType(App());
}

void BuildPlayTables() {
    AppData& state = App();
    state.nextExpTable_ = MakeNextExpTable();

    Bytes& foundCharacters = state.sysSave_->bins[SYSSAVEB_CHARAS];
    if (foundCharacters.Length() == 0) foundCharacters = Bytes(state.characters_.Length());
    app::LoadTakeData();
}

void SetUpTitleTeams() {
    AppData& state = App();
    state.teamData_[TeamData::ID_PLAYER]->color_ = SysSaveInt(SYSSAVEI_TITLE_TEAMCOLOR);
    if (!state.defaultOnlineTeams_) MakeDefaultOnlineTeams(state);
}

}  // namespace game
