// The list of race events, and the passes that close, promote and reopen them.
#include "game/calendar/entries.h"

#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/event_ids.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/records/entry_data.h"
#include "game/core/save_slots.h"
#include "game/core/util.h"
#include "game/screen/popup_messages.h"
#include "game/screen/time_text.h"
#include "game/subwindow/script_runner.h"

namespace game::app {
namespace {

/// Run-time events keep clear of the table's ids, so that the table can grow.
constexpr int FIRST_RUNTIME_ID = 200;
constexpr int LARGEST_YEARLY_CODE = 9999;

// Walks the table from its end, which gives the ids highest first; AddEntry and the race list rely
// on that order. Slots without an event are skipped, and with enabled false the result is empty,
// which is how a page stays blank until its game flag is on.
std::vector<int> CollectIds(bool enabled, bool (*wanted)(const EntryData&)) {
    std::vector<int> ids;
    const Table<EntryData> entries = App().entryData_;
    for (int id = entries.Length() - 1; enabled && id >= 0; id--) {
        if (entries[id] && wanted(*entries[id])) ids.push_back(id);
    }
    return ids;
}

bool IsFound(const EntryData& entry) {
    return entry.state_ == EntryData::STATE_FINDED;
}

bool IsEntered(const EntryData& entry) {
    return entry.id_ == SaveInt(SAVEI_ENTRY_GRANDPRIX) || entry.id_ == SaveInt(SAVEI_ENTRY_GRASSRACE);
}

// The race noted in SAVEI_OPEN_RACE is spared even when its time is up. GetRemainingTime stops at
// zero, so comparing with zero also catches windows that ended long ago.
bool HasExpired(const EntryData& entry) {
    const bool timed = entry.type_ == EntryData::TYPE_SPECIAL || entry.type_ == EntryData::TYPE_WEEK ||
                       entry.type_ == EntryData::TYPE_SPECIAL_GP;
    return timed && entry.id_ != SaveInt(SAVEI_OPEN_RACE) && entry.GetRemainingTime() == 0;
}

// Promotions go in rounds led by ID_FIRST_GP. At count 0 it needs the series in its terms to be
// complete at level 0 or more; any other series at count 0 needs its terms complete at level 1 or
// more. A series that lists the first one thus waits until that one has been promoted. An empty
// list of terms holds.
bool MayBePromoted(const EntryData& series) {
    if (series.state_ != EntryData::STATE_COMPLETE || series.levelupCount_ >= EntryData::PROMOGP_MAX) return false;
    const int neededLevel = series.levelupCount_ + (series.id_ == EntryData::ID_FIRST_GP ? 0 : 1);
    return std::ranges::all_of(series.promoGpTerms_, [&](int id) {
        const EntryData& other = *App().entryData_[id];
        return other.state_ == EntryData::STATE_COMPLETE && other.levelupCount_ >= neededLevel;
    });
}

// Clears what the last period left behind. The level has to be zero before Find, which generates
// rivals only at level 0, and the prizes are copied so that changes during play do not reach the
// table's rows.
void BeginPeriod(EntryData& entry) {
    entry.levelupCount_ = 0;
    entry.highRank_ = -1;
    entry.rankPointDown_ = false;
    entry.championCount_ = 0;
    entry.ResetWeather();
    entry.prizes_ = Util::ArrayCopy(entry.prizeItemFirst_);
    entry.acquireWinningPrize_ = false;
    entry.acquireParticPrize_ = false;
    entry.Find(true);
}

void EndPeriod(EntryData& entry) {
    entry.ChangeState(EntryData::STATE_UNFINDED);
    // Codes up to this size get their dates worked out anew, so the event can come round again.
    // With larger ones the past dates stay, and CheckEntryPeriod keeps failing.
    if (std::abs(entry.entryStart_) <= LARGEST_YEARLY_CODE) {
        GetTimePeriod(entry.entryStart_, entry.entryLast_, entry.entryStartDate_, entry.entryLastDate_);
    }
}

// Growing the list leaves null slots between ids, so code that walks the table must test each
// slot.
void Place(std::vector<Ref<EntryData>>& entries, const Ref<EntryData>& entry) {
    if (entry->id_ >= std::ssize(entries)) entries.resize(entry->id_ + 1);
    At(entries, entry->id_) = entry;
}

}  // namespace

void ResetEntryData() {
    AppData& game = App();
    std::vector<Ref<EntryData>> entries;
    for (int line = 0; line < game.entrySource_.Length(); line++) {
        Place(entries, Make<EntryData>(line, game.entrySource_[line]));
    }
    game.entryData_ = Table<EntryData>::From(entries);
    // The championship list shares its events with the main table, so a change through one shows
    // in the other. Nulls are dropped here, which lets UpdatePromoGrandprix skip the test, but a
    // position in this list is not an id.
    std::erase_if(entries, [](const Ref<EntryData>& entry) { return !entry || !entry->Check(EntryData::FLAG_MAINGP); });
    game.mainGrandprix_ = Table<EntryData>::From(entries);
}

void AddEntry(Ref<EntryData> entry, bool recycle) {
    const std::vector<int> freed =
        CollectIds(recycle, [](const EntryData& slot) { return slot.type_ == EntryData::TYPE_RECYCLE; });
    Table<EntryData>& table = App().entryData_;
    if (!freed.empty()) {
        entry->id_ = freed.front();
        table[entry->id_] = entry;
        return;
    }
    // A table of 150 slots gives id 200 and leaves 150 to 199 null; one of 205 slots gives id 205.
    entry->id_ = std::max(table.Length(), FIRST_RUNTIME_ID);
    std::vector<Ref<EntryData>> entries(table.begin(), table.end());
    Place(entries, entry);
    table = Table<EntryData>::From(entries);
}

Array<int> GetNormalEntries() {
    return Array<int>::From(
        CollectIds(true, [](const EntryData& entry) { return entry.type_ == EntryData::TYPE_FREE && IsFound(entry); }));
}

Array<int> GetSpecialEntries() {
    // Goes by the remaining time and not by IsFound, since generated special races are listed
    // without ever being found.
    return Array<int>::From(CollectIds(Check(FLAG_SPECIAL_RACE), [](const EntryData& entry) {
        const bool timed = entry.type_ == EntryData::TYPE_WEEK || entry.type_ == EntryData::TYPE_SPECIAL;
        // A race closed inside its window (won for the day, or the coin race announced as over) is left out:
        // listed, it could be entered and paid again before its window ends.
        return timed && entry.state_ != EntryData::STATE_CLOSE && entry.GetRemainingTime() > 0;
    }));
}

Array<int> GetGrandPrixEntries() {
    return Array<int>::From(CollectIds(Check(FLAG_GRANDPRIX),
                                       [](const EntryData& entry) { return entry.IsGrandPrix() && IsFound(entry); }));
}

Array<int> GetMatchEntries() {
    std::vector<int> ids = CollectIds(Check(FLAG_RIVAL), [](const EntryData& entry) {
        return entry.type_ == EntryData::TYPE_RIVAL && IsFound(entry);
    });
    // This value is no index into the table, so a caller must test for it before looking up the
    // event.
    if (Check(FLAG_MATCHRACE)) ids.push_back(ONLINE_MATCH_ENTRY);
    return Array<int>::From(ids);
}

void WakeUp() {
    // Expiry runs first, so that the slots it marks as TYPE_RECYCLE are free for events added
    // later in the same pass.
    UpdateExpirationEntries();
    UpdateWeekRace();
    UpdateSpecialEntry(true, false);
}

void UpdateExpirationEntries() {
    std::vector<Ref<EntryData>> closed;
    for (const Ref<EntryData>& entry : App().entryData_) {
        if (!entry || !HasExpired(*entry)) continue;
        if (IsFound(*entry)) {
            entry->ChangeState(EntryData::STATE_CLOSE);
            // A week race keeps its type, because HasExpired and GetSpecialEntries recognize it by
            // that when it opens again; the others give up their slot.
            if (entry->type_ != EntryData::TYPE_WEEK) entry->type_ = EntryData::TYPE_RECYCLE;
            closed.push_back(entry);
        } else if (entry->type_ == EntryData::TYPE_SPECIAL && !IsEntered(*entry)) {
            // Generated special races are never found: kept, each window would add three races to every save for good.
            entry->type_ = EntryData::TYPE_RECYCLE;
        }
    }
    if (closed.empty()) return;
    const String message = closed.size() == 1
                               ? Language::LT("<co=0000c8><0></co>が終了しました", closed.front()->GetName())
                               : Language::LT("<0>件のﾚｰｽが終了しました", std::ssize(closed));
    AddPopupMessage(POPUP_CHARA, message, -1, -1, POPUP_LENGTH, 0);
}

void UpdatePromoGrandprix() {
    for (const Ref<EntryData>& series : App().mainGrandprix_) {
        if (!MayBePromoted(*series)) continue;
        if (series->id_ != EntryData::ID_FIRST_GP) {
            series->LevelUp(true);
            continue;
        }
        // A new round of championships begins with a story, whose script promotes the first.
        const int event = series->levelupCount_ == 0 ? EVENT_START_SUPER_GP : EVENT_START_ULTRA_GP;
        // Until the script has promoted it, the first series meets the conditions on every pass;
        // this test stops the story from starting over.
        if (!CheckAlreadyEvent(event)) ExecEvent(event);
    }
}

void UpdateLimitedEntry() {
    const Table<EntryData> entries = App().entryData_;
    for (const Ref<EntryData>& entry : entries) {
        if (!entry || entry->entryStartDate_ == -1) continue;
        // Ending comes before beginning, so an event whose new dates already include the present
        // reopens in the same pass. An entered event stays open past its last date until its run
        // is over.
        if (entry->entryLastDate_ < GetTimeMillis() && !IsEntered(*entry)) EndPeriod(*entry);
        if (entry->CheckEntryPeriod() && entry->state_ == EntryData::STATE_UNFINDED) BeginPeriod(*entry);
    }
}

}  // namespace game::app
