/*
 * Turns a team into a snapshot string and back, tells how long a race can still be avenged, and
 * saves and loads the log. MakeInfo() packs through OnlineTeam, and UnpackInfo() hands `vsInfo_`
 * to the same class to rebuild the team. `team_` is not saved, so after loading it is there only
 * once UnpackInfo() has run.
 */
#include "game/online/battle_log.h"

#include "framework/base/clock_time.h"
#include "framework/base/log.h"
#include "framework/io/stream_util.h"
#include "game/core/owner.h"
#include "game/core/records/team_data.h"
#include "game/online/online_team.h"

namespace game {

using namespace StreamUtil;

String BattleLog::MakeInfo(const TeamData& team, int score, Ref<Owner> owner, Ref<Car> car, Ref<Character> driver,
                           const Array<int>& simulator) {
    return OnlineTeam(team.GetFriendId(), team.GetName(), score, team.color_, std::move(owner), std::move(car),
                      std::move(driver), simulator)
        .PackInfo();
}

Ref<Owner> BattleLog::MakeOwner(const String& info) {
    // Another player wrote the snapshot: one that cannot be read would otherwise fail the whole ranking that it is a
    // row of, rather than leave that row without a face.
    try {
        // A temporary log does the unpacking; only the owner outlives it.
        BattleLog log;
        log.vsInfo_ = info;
        log.UnpackInfo();
        return log.team_->owner_;
    } catch (const Exception& error) {
        Log::Info(error);
        return nullptr;
    }
}

void BattleLog::UnpackInfo() {
    team_ = Make<OnlineTeam>(vsInfo_);
}

int64_t BattleLog::GetRevangeRemainTime() const {
    constexpr int64_t REVENGE_MILLIS = REVANGE_HOUR * 3'600'000;
    // A decided log has no time left, and one made as an offence is decided from the start.
    // Otherwise 24 hours are 86,400,000 ms: ten hours after `timestamp_` 50,400,000 remain, and
    // from 24 hours on it stays 0.
    return decision_ ? 0 : std::max<int64_t>(timestamp_ + REVENGE_MILLIS - ClockTime::GetTime(), 0);
}

// The stream has neither names nor a version, so the order and the types here must match
// Deserialize() exactly.
void BattleLog::Serialize(OutputStream& os) const {
    WriteInt(os, vsFriendid_);
    WriteString(os, vsInfo_);
    WriteString(os, myInfo_);
    WriteArray(os, data_);
    WriteInt(os, result_);
    WriteInt(os, myScore_);
    WriteInt(os, vsScore_);
    WriteInt(os, revengeScore_);
    WriteBoolean(os, isRevenge_);
    WriteLong(os, timestamp_);
    WriteBoolean(os, decision_);
    WriteBoolean(os, sendScore_);
    WriteBoolean(os, sendLog_);
    WriteInt(os, key_);
    // Saved as a number, so the values of LogType must not change.
    WriteInt(os, static_cast<int>(type_));
    WriteBoolean(os, new_);
}

void BattleLog::Deserialize(InputStream& stream) {
    vsFriendid_ = ReadInt(stream);
    vsInfo_ = ReadString(stream);
    myInfo_ = ReadString(stream);
    data_ = ReadArray<Bytes>(stream);
    result_ = ReadInt(stream);
    myScore_ = ReadInt(stream);
    vsScore_ = ReadInt(stream);
    revengeScore_ = ReadInt(stream);
    isRevenge_ = ReadBoolean(stream);
    timestamp_ = ReadLong(stream);
    decision_ = ReadBoolean(stream);
    sendScore_ = ReadBoolean(stream);
    sendLog_ = ReadBoolean(stream);
    key_ = ReadInt(stream);
    type_ = static_cast<LogType>(ReadInt(stream));
    new_ = ReadBoolean(stream);
}

}  // namespace game
