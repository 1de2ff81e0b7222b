// The calendar as a whole: its list of events, and the passes that open and close them as time goes by.
#pragma once

#include <cstdint>

#include "framework/base/vector.h"
#include "runtime/runtime.h"

namespace game {
class EntryData;
}

namespace game::app {

/// In `GetMatchEntries`, stands for the online match race.
inline constexpr int ONLINE_MATCH_ENTRY = -1;

/// Rebuilds every event from its line of the table.
void ResetEntryData();

/// Gives a run-time event a slot, with `recycle` a freed one, and that slot's id.
void AddEntry(Ref<EntryData> entry, bool recycle);

// The ids on each page of the race list, the highest first.
Array<int> GetNormalEntries();
Array<int> GetSpecialEntries();
Array<int> GetGrandPrixEntries();
Array<int> GetMatchEntries();

/// Brings the timed races up to date, when play begins and on each new day.
void WakeUp();

/// Closes the timed races whose window has ended.
void UpdateExpirationEntries();

/// Opens the week races that are due today.
void UpdateWeekRace();
bool AppearWeekRace(EntryData& entry);

/// Promotes the won championships whose conditions hold to their harder forms.
void UpdatePromoGrandprix();

/// Opens and hides the events that have a period of dates.
void UpdateLimitedEntry();

/// With `add`, makes the special races of the current window unless they have been made. It keeps no shared working
/// lists: there are no `UpdateSpecialEntry_tmp1` and `UpdateSpecialEntry_tmp2` to refill.
void UpdateSpecialEntry(bool add, bool popup);

/// The normal grade, the weak one and perhaps the upper one; none when no field or circuit can be found.
Array<Ref<EntryData>> AddSpecialEntries(int64_t beginTime, int64_t timeLength, bool createUpper);

/// Pass the normal grade as `weak` or as `upper` to get that grade. Null when no field or circuit can be found.
Ref<EntryData> AddSpecialEntry(int64_t beginTime, int64_t timeLength, const Ref<EntryData>& weak,
                               const Ref<EntryData>& upper);
Ref<EntryData> AddSpecialGrandPrix(int64_t beginTime, int64_t timeLength);

/// The strength of generated rivals at the team's rank.
int GetSpecialEntrySpeck();

struct PrizePick {
    /// One row of packed code and count; no rows when there is no prize.
    Array<Array<int>> ToRows() const;

    int item = -1;
    int count = 0;
};

/// A first prize, or with `partic` one for taking part. `week` is the week race that it is for, or null.
PrizePick MakeSpecialPrize(int speck, bool partic, const Ref<EntryData>& week);

/// Spreads the fans over the free races, at a new game.
void CreateAudiences();

}  // namespace game::app
