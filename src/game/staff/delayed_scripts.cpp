/*
 * Turns scripts into numeric ids and back, keeps the queue of delayed scripts, and applies
 * reserved tasks. An id adds a record's index to the first id of its column, so an event can be
 * saved and its script found again later. Events wait in App().delayEvents_, where their waits are
 * shifted in place to keep scripts apart. Reserved tasks sit in App().reserveTask_ as a stack, and
 * their effects reach the person only when they are processed, newest first.
 */
#include "game/staff/delayed_scripts.h"

#include <functional>

#include "framework/base/log.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/event_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/license_data.h"
#include "game/core/records/rank_bonus_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/records/training_data.h"
#include "game/staff/delay_event.h"
#include "game/staff/economy.h"
#include "game/staff/reserve_task.h"

namespace game::app {

namespace {

// ---- Delay ids

/// The scripts in one column of one table.
struct ScriptColumn {
    // Has to be a multiple of DELAYIDS_PER_COLUMN, because GetDelayScript finds the column by what
    // remains of an id once the index is taken off.
    int firstId;
    int (*countRecords)();
    /// Null at a gap.
    Script (*getScript)(int index);
};

template <auto table, auto script>
constexpr ScriptColumn Column(int firstId) {
    // A table that is not there counts as empty. getScript tests neither the table nor the index,
    // so its callers must stay below this count.
    const auto countRecords = [] { return App().*table ? (App().*table).Length() : 0; };
    const auto getScript = [](int index) {
        const auto& record = (App().*table)[index];
        // std::invoke accepts a pointer to a member as well as a plain function, which lets
        // GetUseScript stand in a column next to the script fields.
        return record ? Script(std::invoke(script, *record)) : nullptr;
    };
    return {firstId, countRecords, getScript};
}

/// The use rows of other items are effects, not commands.
Script GetUseScript(const ItemData& item) {
    return item.isUseScript_ ? item.useScript_ : nullptr;
}

// The range spans the three item columns below, so an id from any of them leads GetDelayScriptItem
// to its item.
constexpr int DELAYID_ITEM = 30'000;
constexpr int DELAYID_ITEM_END = 33'000;

// Saves hold these numbers.
constexpr std::array SCRIPT_COLUMNS{
    Column<&AppData::eventData_, &EventData::execsScript_>(0),
    Column<&AppData::characters_, &Character::execsScript_>(DELAYID_CHARACTER),
    Column<&AppData::characters_, &Character::fanScript_>(11'000),
    Column<&AppData::characters_, &Character::employScript_>(12'000),
    Column<&AppData::characters_, &Character::layoffScript_>(13'000),
    Column<&AppData::entryData_, &EntryData::findsScript_>(20'000),
    Column<&AppData::entryData_, &EntryData::champScriptTrue_>(21'000),
    Column<&AppData::entryData_, &EntryData::champScriptFalse_>(22'000),
    Column<&AppData::itemData_, &ItemData::findsScript_>(DELAYID_ITEM),
    Column<&AppData::itemData_, &ItemData::execsScript_>(31'000),
    Column<&AppData::itemData_, GetUseScript>(32'000),
    Column<&AppData::trainingData_, &TrainingData::execsScript_>(40'000),
    Column<&AppData::sponsorData_, &SponsorData::findsScript_>(50'000),
    Column<&AppData::sponsorData_, &SponsorData::bonusScript_>(51'000),
    Column<&AppData::rankBonusData_, &RankBonusData::script1_>(60'000),
    Column<&AppData::rankBonusData_, &RankBonusData::script2_>(61'000),
    Column<&AppData::licenseData_, &LicenseData::script_>(70'000),
};

// ---- The queue

/// The least ticks between two scripts of the queue.
constexpr int SPACING = 40;

void SpaceOut(std::vector<Ref<DelayEvent>>& queue) {
    // The sort is stable, so events with equal waits keep their order. Waits of 10, 20 and 100
    // then become 10, 50 and 100; an event is put back if need be, but never brought forward.
    std::ranges::stable_sort(queue, {}, [](const Ref<DelayEvent>& event) { return event->wait_; });
    for (size_t index = 1; index < queue.size(); index++) {
        queue[index]->wait_ = std::max(queue[index]->wait_, queue[index - 1]->wait_ + SPACING);
    }
}

// ---- Reserved tasks

void ApplySkillLevelUp(const ReserveTask& task) {
    // The task carries the person in its first slot and the skill in its second; ApplyTraining
    // expects the person first as well, followed by the training.
    task.data_[0]->Get<Character>()->skillLevels_[task.data_[1]->Get<SkillData>()->id_]++;
}

void ApplyTraining(const ReserveTask& task) {
    const Ref<Character> chara = task.data_[0]->Get<Character>();
    const Ref<TrainingData> training = task.data_[1]->Get<TrainingData>();
    // Only a training with a negative cost pays out here. For the others args_[1] is not read, and
    // no money moves.
    if (training->cost_ < 0) {
        const int64_t earned = task.args_[1][0];
        AddReport(REPORTKIND_INCOME, REPORT_DRIVER, earned);
        AddMoney(earned, false);
    }
    chara->energy_ = std::max(chara->energy_ - training->stamina_, 0);
    // Holds one gain for each status, so it needs STATUS_END entries. Each gain goes both to the
    // status itself and to trainingStatus_, which adds up the gains from training.
    const Array<int64_t>& gains = task.args_[0];
    for (int status = 0; status < Character::STATUS_END; status++) {
        chara->status_[status] += static_cast<int>(gains[status]);
        chara->trainingStatus_[status] += static_cast<int>(gains[status]);
    }
}

}  // namespace

int GetDelayId(const Script& script) {
    // Compared by identity, a null script would name the first record whose column is null: it names none instead,
    // which runs nothing when it fires, as that record's script would.
    if (!script) return -1;
    // The columns are searched in order, so a script that several records share gets the id of the
    // first. The id depends on the record's position, which means that reordering a table would
    // make saved events name other scripts.
    for (const ScriptColumn& column : SCRIPT_COLUMNS) {
        const int count = column.countRecords();
        for (int index = 0; index < count; index++) {
            if (column.getScript(index) == script) return column.firstId + index;
        }
    }
    Log::Println("getDelayId:-1");
    return -1;
}

Script GetDelayScript(int delayId) {
    if (delayId < 0) return nullptr;
    // With 1,000 ids to a column, 31,005 splits into index 5 and first id 31,000. An id with no
    // such column, or an index past the table's end, gives null.
    const int index = delayId % DELAYIDS_PER_COLUMN;
    const auto column = std::ranges::find(SCRIPT_COLUMNS, delayId - index, &ScriptColumn::firstId);
    if (column == SCRIPT_COLUMNS.end() || index >= column->countRecords()) return nullptr;
    return column->getScript(index);
}

Ref<ItemData> GetDelayScriptItem(int delayId) {
    // An item that the table no longer holds is none, like its script: the entry that names it is dropped quietly
    // when it fires, where indexing past the table would fail the tick.
    const int index = delayId % DELAYIDS_PER_COLUMN;
    // The lower bound also stops negative ids, whose remainder would be negative, before the
    // lookup. With 1,000 ids to a column, 32,004 gives item 4.
    if (delayId < DELAYID_ITEM || delayId >= DELAYID_ITEM_END || index >= App().itemData_.Length()) return nullptr;
    return App().itemData_[index];
}

Ref<DelayEvent> MakeDelayEvent(const Script& script, int line, int wait, const String& args, const Array<int>& argi) {
    // The -1 leaves the hour open. The person spoken of is read from the save now, so the event
    // keeps that person even if the saved value changes while it waits.
    return Make<DelayEvent>(GetDelayId(script), line, wait, -1, SaveInt(SAVEI_TALK_CHARA), args, argi, DELAY_INTERVAL);
}

void AddDelayScript(const Script& script, const String& args, const Array<int>& argi, int wait) {
    // Starts the script at its first line and joins the queue without any respacing, unlike the
    // event overload of AdjustDelayEvents.
    App().delayEvents_.Add(MakeDelayEvent(script, 0, wait, args, argi));
}

void AdjustDelayEvents(Ref<DelayEvent> evt, int line) {
    const bool pausesBriefly = line >= 1 && evt->wait_ < DELAY_INTERVAL;
    // Nothing may come between the two halves of a running script.
    if (pausesBriefly) AdjustDelayEvents(evt->wait_ + SPACING);
    // Added only after the others have been shifted, or it would be shifted with them. A resumed
    // script with a wait of 10 finds the rest of the queue waiting at least 50 ticks.
    App().delayEvents_.Add(std::move(evt));
    if (!pausesBriefly) SpaceOut(App().delayEvents_.List());
}

void AdjustDelayEvents(int interval) {
    // Starting from the interval makes the shift 0 when the queue is empty or already waits long
    // enough. For an interval of 60, waits of 20 and 90 both move by 40, to 60 and 130, so the
    // gaps between events stay the same.
    int soonest = interval;
    for (const Ref<DelayEvent>& event : App().delayEvents_) {
        soonest = std::min(soonest, event->wait_);
    }
    for (const Ref<DelayEvent>& event : App().delayEvents_) {
        event->wait_ += interval - soonest;
    }
}

void RemoveDelayEvent(int id) {
    // The ids of eventData_ start at 0, so here the id is the record's index. The limit keeps the
    // call from removing scripts that belong to other columns.
    if (id < 0 || id >= std::min(App().eventData_.Length(), DELAYIDS_PER_COLUMN)) return;
    // Every queued event with this id goes, not just the first.
    std::erase_if(App().delayEvents_.List(), [id](const Ref<DelayEvent>& event) { return event->delayId_ == id; });
}

void PushReserveTask(Ref<ReserveTask> task) {
    App().reserveTask_.Add(std::move(task));
}

void PopReserveTask(const Ref<ReserveTask>& task) {
    App().reserveTask_.RemoveElement(task);
}

void PopReserveTask() {
    const Vector<Ref<ReserveTask>>& tasks = App().reserveTask_;
    // An empty stack is left alone, so the call needs no test beforehand.
    if (!tasks.IsEmpty()) tasks.RemoveElementAt(tasks.Size() - 1);
}

void ProcessReserveTask() {
    const Ref<ReserveTask> task = App().reserveTask_.LastElement();
    if (!task) return;
    // Taken off before it is applied, so the same entry is not applied again. A task of neither
    // type below is dropped without effect.
    PopReserveTask();
    if (task->type_ == ReserveTask::Type::SkillLvup) ApplySkillLevelUp(*task);
    if (task->type_ == ReserveTask::Type::Training) ApplyTraining(*task);
}

void ProcessReserveTaskAll() {
    // The list is tested again after each task, so one that is pushed in the meantime is processed
    // too.
    while (!App().reserveTask_.IsEmpty()) {
        ProcessReserveTask();
    }
}

}  // namespace game::app
