// What waits to happen: the rest of a paused script, and results that a window has still to show.
#pragma once

#include "game/core/script_codes.h"

namespace game {
class DelayEvent;
class ItemData;
class ReserveTask;
}  // namespace game

namespace game::app {

/// A delay id is the first id of a table's column, plus the record's index. The events' column begins at 0.
inline constexpr int DELAYIDS_PER_COLUMN = 1000;
inline constexpr int DELAYID_CHARACTER = 10'000;
inline constexpr int DELAYID_CHARACTER_END = 20'000;

/// The ticks by which a script that goes on holds back those that wait.
inline constexpr int DELAY_INTERVAL = 20;

/// A number that names a script by its table, record and column, so that it can be saved; -1 when no table has it.
int GetDelayId(const Script& script);

/// The script of a delay id, or null.
Script GetDelayScript(int delayId);

/// The item whose script a delay id names, or null.
Ref<ItemData> GetDelayScriptItem(int delayId);

/// The rest of a script from `line` on, with the present talk character; it is not queued.
Ref<DelayEvent> MakeDelayEvent(const Script& script, int line, int wait, const String& args, const Array<int>& argi);

/// Starts a script after `wait` ticks.
void AddDelayScript(const Script& script, const String& args, const Array<int>& argi, int wait);

/// Queues the rest of a script that paused at `line`, and spaces the queue out.
void AdjustDelayEvents(Ref<DelayEvent> evt, int line);

/// Pushes the queue back so that nothing fires within `interval` ticks.
void AdjustDelayEvents(int interval);

/// Drops the delayed parts of an event.
void RemoveDelayEvent(int id);

void PushReserveTask(Ref<ReserveTask> task);
void PopReserveTask(const Ref<ReserveTask>& task);
void PopReserveTask();

/// Applies and removes the last task.
void ProcessReserveTask();
void ProcessReserveTaskAll();

}  // namespace game::app
