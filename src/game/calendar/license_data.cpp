/*
 * Keeps a licence's table data and its progress from unfound through found to acquired. Load fills
 * the fixed part, NewGame resets the progress and gathers the races tied to the licence, and
 * Serialize stores just the state and the new mark. ChangeState carries the side effects of
 * progress, while app::UpdateLicense looks for unfound licences whose terms are now met.
 */
#include "game/core/records/license_data.h"

#include <deque>

#include "framework/io/stream_util.h"
#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/event_ids.h"
#include "game/core/records/entry_data.h"
#include "game/core/table_row.h"
#include "game/screen/popup_messages.h"
#include "game/subwindow/script_runner.h"

namespace game {

LicenseData::LicenseData(int id) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    name_ = explain_ = "";
    termRace_ = termScript_ = prizes_ = script_ = Array<Array<int>>(0);
    grandprixs_ = freeRaces_ = Array<int>(0);
}

LicenseData::LicenseData(const String& src) {
    Load(src);
}

// Each call takes the next cell, so the order of these reads is the column order of the table.
void LicenseData::Load(const String& src) {
    TableRow row(src, TableRow::LEADING_CELLS);
    id_ = row.Int();
    name_ = row.Text();
    icon_ = row.Int();
    termRace_ = row.Rows();
    termScript_ = row.Script();
    cost_ = row.Int();
    entry_ = row.Int();
    passTime_ = row.Int();
    charaStaff_ = row.Int();
    charaPresident_ = row.Int();
    prizes_ = row.Rows();
    script_ = row.Script();
    explain_ = row.Text();
    flag_ = row.Int();
}

void LicenseData::NewGame() {
    new_ = false;
    // Going back to unfound first makes the next step a real transition, so a licence found from
    // the start is marked new as well.
    ChangeState(STATE_UNFINDED);
    if (Check(FLAG_INIT_FIND)) ChangeState(STATE_FINDED);

    std::vector<int> championships;
    std::vector<int> others;
    for (const Ref<EntryData>& entry : App().entryData_) {
        // Needs the race table to be loaded already; empty slots in it are skipped.
        if (!entry || entry->license_ != id_) continue;
        (entry->type_ == EntryData::TYPE_GRANDPRIX ? championships : others).push_back(entry->id_);
    }
    grandprixs_ = Array<int>::From(championships);
    freeRaces_ = Array<int>::From(others);
}

void LicenseData::Serialize(OutputStream& os) {
    StreamUtil::WriteShort(os, state_);
    StreamUtil::WriteBoolean(os, new_);
}

void LicenseData::Deserialize(InputStream& stream) {
    // Assigned directly: ChangeState would set the new mark and open races again on loading.
    state_ = StreamUtil::ReadShort(stream);
    new_ = StreamUtil::ReadBoolean(stream);
}

void LicenseData::ChangeState(int state) {
    if (state_ == STATE_UNFINDED && state == STATE_FINDED) new_ = true;
    if (state_ != STATE_ACQUIRE && state == STATE_ACQUIRE) FindOpenedRaces();
    // Comes last because both tests above compare the new state with the old one.
    state_ = state;
}

void LicenseData::FindOpenedRaces() const {
    // Races are collected before any is found, so finding one cannot affect the checks on the
    // rest. Championships go to the front and free races to the back: championship 3, free race 4
    // and championship 7 are found as 7, 3, 4.
    std::deque<Ref<EntryData>> opened;
    for (const Ref<EntryData>& entry : App().entryData_) {
        if (!entry || entry->license_ != id_ || !entry->CheckNotFind() || entry->GetTiming() != TIMING_FRAME) continue;
        if (!app::CheckTermScript(entry->termsScript_)) continue;
        if (entry->type_ == EntryData::TYPE_FREE) opened.push_back(entry);
        if (entry->type_ == EntryData::TYPE_GRANDPRIX) opened.push_front(entry);
    }
    for (const Ref<EntryData>& entry : opened) {
        entry->Find(true);
    }
}

bool LicenseData::CheckAchievementTerm() const {
    const bool placed = std::ranges::all_of(termRace_, [](const Array<int>& term) {
        const int bestRank = App().entryData_[term[TERM_ENTRY]]->highRank_;
        // A highRank_ of -1 never qualifies, and the place is an exclusive limit: 3 accepts ranks
        // 0 to 2. A licence without race terms passes this part.
        return bestRank != -1 && bestRank < term[TERM_PLACE];
    });
    return placed && app::CheckTermScript(termScript_);
}

void app::UpdateLicense() {
    for (const Ref<LicenseData>& license : App().licenseData_) {
        if (!license || license->state_ != LicenseData::STATE_UNFINDED || !license->CheckAchievementTerm()) continue;
        license->ChangeState(LicenseData::STATE_FINDED);
        // The event introduces licences once; after that, a popup naming the licence takes its
        // place.
        if (!CheckAlreadyEvent(EVENT_APPEAR_LICENSE)) {
            ExecEvent(EVENT_APPEAR_LICENSE, license->name_);
            continue;
        }
        const String message = Language::LT("<co=60,100,200><0></co>が受験可能です", license->name_);
        AddPopupScriptBuffer(Array<int>(0), POPUP_CHARA, message, nullptr, -1, POPUP_LENGTH, 0);
    }
}

}  // namespace game
