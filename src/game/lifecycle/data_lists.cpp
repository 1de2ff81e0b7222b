/*
 * Gives generic code, such as the loading of a save, one view of all the differently typed record
 * tables. VisitTables is the single source of their order and blob ids; GetDataList, FindDataList
 * and SetDataList each walk it and count along, so a list id from one fits the others.
 */
#include "game/core/data_lists.h"

#include "game/core/app_data.h"
#include "game/core/records/record_classes.h"

namespace game {
namespace {

/// Shows `visit` every table with its blob, in order of list id.
template <class Visit>
void VisitTables(Visit visit) {
    // A table's position in this sequence is its list id: characters_ is 0, itemData_ is 2.
    // Inserting or moving a line renumbers those after it.
    AppData& state = App();
    visit(state.characters_, DataList::NOT_SAVED);  // Their blob has a framing of its own.
    visit(state.eventData_, DataList::NOT_SAVED);   // Only their runs are counted.
    visit(state.itemData_, SAVEB_ITEMS);
    visit(state.partsData_, SAVEB_PARTS_DATA);
    visit(state.partsTypeData_, SAVEB_PARTS_TYPE);
    visit(state.trainingData_, SAVEB_TRAININGS);
    visit(state.driveData_, SAVEB_DRIVES);
    visit(state.carData_, SAVEB_CAR_DATA);
    visit(state.sponsorData_, SAVEB_SPONSORS);
    visit(state.entryData_, SAVEB_ENTRIES);
    visit(state.circuitData_, SAVEB_CIRCUITS);
    visit(state.teamData_, SAVEB_TEAMS);
    visit(state.chipModels_, SAVEB_CHIP_MODELS);
    visit(state.skillData_, SAVEB_SKILLS);
    visit(state.careerData_, SAVEB_CAREERS);
    visit(state.technologyData_, SAVEB_TECHNOLOGY);
    visit(state.licenseData_, SAVEB_LICENSES);
    visit(state.onlineTeamData_, DataList::NOT_SAVED);
    visit(state.bodyStyleData_, SAVEB_BODY_STYLES);
    visit(state.partsFeatureData_, SAVEB_PARTS_FEATURES);
    visit(state.rankBonusData_, SAVEB_RANK_BONUS);
    visit(state.aubBonusData_, SAVEB_AUB_BONUS);
    visit(state.lotData_, SAVEB_LOTTERIES);
    visit(state.hintData_, SAVEB_HINT);
    visit(state.limitedLotData_, SAVEB_LIMITED_LOTTERY);
}

// Builds a new table that refers to the same records: changing a record shows in both, but
// replacing a slot in the result leaves the source as it was until SetDataList stores it.
template <class To, class From>
Table<To> CastTable(const Table<From>& table) {
    if (!table) return nullptr;
    Table<To> result(table.Length());
    std::ranges::transform(table, result.begin(), Cast<To, From>);
    return result;
}

template <class Record>
DataList Describe(const Table<Record>& table, int listId, int blockId) {
    DataList list{listId, blockId, CastTable<BaseData>(table), nullptr};
    // Where a record cannot be constructed from an id alone, makeRecord stays null.
    if constexpr (std::is_constructible_v<Record, int>) {
        list.makeRecord = [](int id) -> Ref<BaseData> { return Make<Record>(id); };
    }
    return list;
}

}  // namespace

std::vector<DataList> app::GetDataList() {
    std::vector<DataList> lists;
    VisitTables([&](const auto& table, int blockId) {
        lists.push_back(Describe(table, static_cast<int>(lists.size()), blockId));
    });
    return lists;
}

std::optional<DataList> app::FindDataList(int blockId) {
    std::optional<DataList> found;
    int listId = 0;
    VisitTables([&](const auto& table, int tableBlock) {
        // The walk goes on after a match, so a later table with the same block id replaces an
        // earlier one. If none matches, the result stays empty.
        if (tableBlock == blockId) found = Describe(table, listId, blockId);
        listId++;
    });
    return found;
}

void app::SetDataList(int dataListId, const Table<BaseData>& data) {
    int listId = 0;
    VisitTables([&]<class Record>(Table<Record>& table, int) {
        // The visitor takes the table by reference, so this replaces the one in the app state. An
        // id that matches no position changes nothing.
        if (listId++ == dataListId) table = CastTable<Record>(data);
    });
}

Ref<TeamData> app::GetTeam(int teamId) {
    const Table<TeamData>& teams = App().teamData_;
    // Both -1 and an id past the end give null: with 12 teams, 11 is the last id looked up.
    return teamId == -1 || teamId >= teams.Length() ? nullptr : teams[teamId];
}

}  // namespace game
