// The conditions of scripts. A row is (negate, condition, operands..., lower bound, upper bound); either bound may be
// left out.
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/game_flags.h"
#include "game/core/map.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/license_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/records/technology_data.h"
#include "game/mainscreen/scripts.h"
#include "game/online/quorvel_service.h"
#include "game/staff/economy.h"

namespace game::app {

namespace {

using Row = const Array<int>&;

// Only the value 1 reverses the result; any other number leaves it as it is.
constexpr int COLUMN_NEGATE = 0;
constexpr int COLUMN_TERM = 1;
/// The record that a condition is about; one about the whole game has its bounds here.
constexpr int COLUMN_SUBJECT = 2;

constexpr int SECONDS_PER_HOUR = 3600;

// `lowerBound` is the column of the lower bound, not its value, and the upper bound is read from
// the column after it. Both ends count: with 5 and 8 in those columns, 5 and 8 pass and 9 fails. A
// row that ends before the first of them passes for every value.
bool IsWithin(int64_t value, Row row, int lowerBound) {
    if (lowerBound >= row.Length()) return true;
    const int upperBound = lowerBound + 1;
    return value >= row[lowerBound] && (upperBound >= row.Length() || value <= row[upperBound]);
}

// The three shapes of a condition: a value of the game, a value of the subject, and a test of the subject.

bool GameValue(Row row, int64_t value) {
    return IsWithin(value, row, COLUMN_SUBJECT);
}

bool SubjectValue(Row row, int64_t value) {
    return IsWithin(value, row, COLUMN_SUBJECT + 1);
}

// The columns after the subject still count as bounds, here for the value 0: a lower bound of 1
// makes the row fail even when the test has passed.
bool SubjectTest(Row row, bool passed) {
    return passed && SubjectValue(row, 0);
}

int Subject(Row row) {
    return row[COLUMN_SUBJECT];
}

// The subject indexes `table` and its record is read at once, so a row has to name a record that
// exists.
template <class Record>
bool HasState(Row row, const Table<Record>& table, int state) {
    return SubjectTest(row, table[Subject(row)]->state_ == state);
}

// Every state but one passes, where HasState asks for one exact state.
bool IsEntryFound(Row row) {
    return SubjectTest(row, App().entryData_[Subject(row)]->state_ != EntryData::STATE_UNFINDED);
}

/// The operand after the entry is the worst place that counts; without it only a win does.
bool HasPlaced(Row row) {
    constexpr int COLUMN_PLACE = COLUMN_SUBJECT + 1;
    const int best = App().entryData_[Subject(row)]->highRank_;
    const int worstPlace = row.Length() > COLUMN_PLACE ? row[COLUMN_PLACE] : 1;
    // Ranks count from 0, so a place of 3 accepts the ranks 0, 1 and 2, and the default of 1
    // accepts 0 alone. The rank -1 lies below every such place and has to be ruled out by itself.
    // The place takes up a column, so the bounds start one later than usual.
    return best != -1 && best < worstPlace && IsWithin(0, row, COLUMN_PLACE + 1);
}

// One operand covers two tables: numbers below SCRIPT_BODY_STYLE index the parts types, and the
// rest index the body styles once that offset is taken off.
bool HasReachedLevel(Row row) {
    const int family = Subject(row);
    if (family < SCRIPT_BODY_STYLE) return SubjectValue(row, App().partsTypeData_[family]->levelHigh_);
    return SubjectValue(row, App().bodyStyleData_[family - SCRIPT_BODY_STYLE]->levelHigh_);
}

/// None while there is no base.
Vector<Ref<Building>> GetFacilities(int model) {
    return App().mapFactory_ ? App().mapFactory_->modelBuildings_[model] : Vector<Ref<Building>>();
}

bool HasBuilt(Row row) {
    const auto isFinished = [](const Ref<Building>& facility) { return !facility->IsConstructing(); };
    if (!App().mapFactory_) return GameValue(row, 0);
    const Vector<Ref<Building>> facilities = GetFacilities(Subject(row));
    // Without bounds this holds even for a count of 0; a row that wants one finished building
    // needs a lower bound of 1.
    return SubjectValue(row, std::ranges::count_if(facilities.List(), isFinished));
}

// The best single building decides, and one still under construction counts too, unlike in
// HasBuilt. With no such building the value is 0.
bool HasUpgraded(Row row) {
    int highest = 0;
    for (const Ref<Building>& facility : GetFacilities(Subject(row))) {
        highest = std::max(highest, facility->level_);
    }
    return SubjectValue(row, highest);
}

// Adds the pieces in stock to those standing on the map, finished or not.
bool OwnsFacilities(Row row) {
    return SubjectValue(row, App().chipModels_[Subject(row)]->GetStockNum() + GetFacilities(Subject(row)).Size());
}

bool IsSwitchedOn(Row row) {
    return SubjectTest(row, QuorvelService::GetInstance().GetArgument(Subject(row)) == "on");
}

/// By condition. Those that are left out measure nothing: their value is 0.
constexpr auto TERMS = [] {
    // The braces set every entry to null, which CheckTermScript takes as "no function for this
    // code".
    std::array<bool (*)(Row), TERM_END> terms{};
    terms[TERM_NG] = [](Row) { return false; };
    terms[TERM_MONEY] = [](Row r) { return GameValue(r, SaveLong(SAVEL_MONEY)); };
    terms[TERM_EVENT] = [](Row r) { return SubjectTest(r, CheckAlreadyEvent(Subject(r))); };
    // Year, month and week are stored from 0 but written from 1 in the rows, so a stored 0 meets a
    // bound of 1.
    terms[TERM_YEAR] = [](Row r) { return GameValue(r, SaveInt(SAVEI_YEAR) + 1); };
    terms[TERM_MONTH] = [](Row r) { return GameValue(r, SaveInt(SAVEI_MONTH) + 1); };
    terms[TERM_WEEK] = [](Row r) { return GameValue(r, SaveInt(SAVEI_WEEK) + 1); };
    // Hours count from 1 as well: 7200 seconds give 7200 / 3600 + 1 = 3.
    terms[TERM_HOUR] = [](Row r) { return GameValue(r, SaveInt(SAVEI_TIME) / SECONDS_PER_HOUR + 1); };
    terms[TERM_FIND_CHARACTER] = [](Row r) { return HasState(r, App().characters_, Character::STATE_FINDED); };
    terms[TERM_RESEARCH_DATA] = [](Row r) { return GameValue(r, SaveInt(SAVEI_RESEARCH_DATA)); };
    terms[TERM_ENTRY] = IsEntryFound;
    terms[TERM_PARTS] = [](Row r) { return HasState(r, App().partsData_, PartsData::STATE_FINDED); };
    terms[TERM_CAR] = [](Row r) { return HasState(r, App().carData_, CarData::STATE_FINDED); };
    terms[TERM_RANK] = HasPlaced;
    terms[TERM_FUEL_MAX] = [](Row r) { return GameValue(r, GetTankMax(CHIP_FUEL_TANK)); };
    terms[TERM_NITRO_MAX] = [](Row r) { return GameValue(r, GetTankMax(CHIP_NITRO_TANK)); };
    terms[TERM_TECHNOLOGY] = [](Row r) { return SubjectValue(r, App().technologyData_[Subject(r)]->level_); };
    terms[TERM_TEAM_RANK] = [](Row r) { return GameValue(r, SaveInt(SAVEI_RANK)); };
    terms[TERM_ENTRY_COUNT] = [](Row r) { return GameValue(r, SaveInt(SAVEI_TOTAL_ENTRY)); };
    terms[TERM_FLAG] = [](Row r) { return SubjectTest(r, Check(Subject(r))); };
    terms[TERM_LICENSE] = [](Row r) { return HasState(r, App().licenseData_, LicenseData::STATE_ACQUIRE); };
    terms[TERM_RESEARCH] = [](Row r) { return HasState(r, App().itemData_, ItemData::STATE_COMPLETE); };
    terms[TERM_RESEARCH_COUNT] = [](Row r) { return GameValue(r, SaveInt(SAVEI_RESEARCH_COUNT)); };
    terms[TERM_BUILD] = HasBuilt;
    terms[TERM_LEVEL_MAX] = HasReachedLevel;
    terms[TERM_BUILD_LEVEL] = HasUpgraded;
    terms[TERM_CHIP] = OwnsFacilities;
    terms[TERM_SERVER_SWITCH] = IsSwitchedOn;
    return terms;
}();

}  // namespace

namespace runner {

// The rows are joined by "and", and testing stops at the first that fails. A null or empty script
// holds.
bool CheckTermScript(const Script& terms) {
    return !terms || std::ranges::all_of(terms, [](Row row) { return CheckTermScript(row); });
}

bool CheckTermScript(const Array<int>& row) {
    const int code = row[COLUMN_TERM];
    // A code outside the table is not an error: like a null entry, it is measured as 0, so it
    // holds without bounds and fails with a lower bound of 1.
    const auto term = code >= 0 && code < TERM_END ? At(TERMS, code) : nullptr;
    const bool holds = term ? term(row) : GameValue(row, 0);
    return row[COLUMN_NEGATE] == 1 ? !holds : holds;
}

}  // namespace runner

}  // namespace game::app
