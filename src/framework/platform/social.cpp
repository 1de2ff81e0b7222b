/*
 * Keeps one table of achievements and one of leaderboards, and turns an index into the key that
 * the plugin calls take. `SetData` has to come first: until then the tables are null and `GetKey`
 * yields an empty string. `Unlock` and `Send` look the key up and stop quietly at an empty one. A
 * ranking is loaded in three steps: `StartRankingLoad`, then `IsEndRankingLoad` until it no longer
 * says connecting, then `GetResultRankingLoad`.
 */
#include "framework/platform/social.h"

#include "framework/base/boxed.h"
#include "framework/base/jsystem.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/platform/plugin_services.h"

namespace quorvel {
namespace {

Array<Achievement::AchievementData> achievementDatas_;
Array<Leaderboard::LeaderboardData> leaderboardDatas_;

// Parses into a new array and swaps it in after the last row, so the table in use is not half
// filled while the loop runs.
template <class Entry>
void LoadTable(Array<Entry>& table, const Array<String>& rows) {
    if (!rows) return;
    const Array<Entry> loaded(rows.Length());
    for (int i = 0; i < rows.Length(); i++) {
        loaded[i].Load(rows[i]);
    }
    table = loaded;
}

void LogMissingKey(const char* owner, int id, const String& reason) {
    Log::Info(Concat(owner, ".GetKey( ", id, " )    [ERROR]", reason));
}

// Guards each lookup by index. With three entries, id 3 is refused and logged as "Array
// Over(3/3)", and -1 takes the same path.
template <class Entry>
bool HasEntry(const char* owner, const Array<Entry>& table, int id) {
    if (table && id >= 0 && id < table.Length()) return true;
    LogMissingKey(owner, id, table ? Concat("Array Over(", id, "/", table.Length(), ")") : "Not Set Data");
    return false;
}

}  // namespace

namespace Achievement {

// The row needs both cells. Lookups go by the row's position and not by `id_`, so the rows must
// come in id order from 0.
void AchievementData::Load(const String& row) {
    const Array<String> cells = StringUtil::Split(row, "\t");
    id_ = JInteger::ParseInt(cells[0]);
    key_ = cells[1];
}

void SetData(const Array<String>& achievements) {
    LoadTable(achievementDatas_, achievements);
}

Array<AchievementData> GetData() {
    return achievementDatas_;
}

String GetKey(int achievementId) {
    return HasEntry("Achievement", achievementDatas_, achievementId) ? achievementDatas_[achievementId].key_ : "";
}

bool IsLogin() {
    return QuorvelPlugin::IsAuthenticateNativeUser();
}

void Show() {
    QuorvelPlugin::AchievementShow();
}

void LoadAll() {
    QuorvelPlugin::AchievementLoad();
}

// Clearing the dates as well lets `Unlock` with `checkOnetime` send these achievements again.
void ResetAll() {
    if (achievementDatas_) {
        for (AchievementData& entry : achievementDatas_) {
            entry.getDate_ = AchievementData::INCOMPLETE;
        }
    }
    QuorvelPlugin::AchievementResetAll();
}

void Unlock(int achievementId, int progress, bool checkOnetime) {
    const String key = GetKey(achievementId);
    // A key that is not empty also proves the index valid, so the table can be read below without
    // another check.
    if (key.IsNullOrEmpty()) return;
    AchievementData& entry = achievementDatas_[achievementId];
    const bool wasComplete = entry.getDate_ != AchievementData::INCOMPLETE;
    if (checkOnetime && wasComplete) {
        Log::Info(Concat("Achievement.Unlock( ", key, " )    ALREADY"));
        return;
    }
    // A progress of 150 is sent as 100 and dates the entry; 40 is sent as 40 and leaves it
    // incomplete. Sending a completed one again keeps its first date.
    const int percent = std::clamp(progress, 0, COMPLETE);
    if (percent == COMPLETE && !wasComplete) entry.getDate_ = JSystem::CurrentTimeMillis();
    Log::Info(Concat("Achievement.Unlock( ", key, " / ", percent, " )"));
    QuorvelPlugin::AchievementSend(key, percent);
}

int GetUnlockPoint(int achievementId) {
    if (!achievementDatas_)
        Log::Info(Concat("Achievement._getUnlockPoint(", achievementId, ")    [ERROR]Not Set Data"));
    return 0;
}

}  // namespace Achievement

namespace Leaderboard {

void LeaderboardData::Load(const String& row) {
    const Array<String> cells = StringUtil::Split(row, "\t");
    id_ = JInteger::ParseInt(cells[0]);
    key_ = cells[1];
    // The last two columns are optional: a row with only an id and a key stays enabled and
    // untitled, and a third cell of "0" disables it.
    if (cells.Length() > 2) enable_ = JInteger::ParseInt(cells[2]) != 0;
    if (cells.Length() > 3) title_ = cells[3];
}

void SetData(const Array<String>& leaderboards) {
    LoadTable(leaderboardDatas_, leaderboards);
}

Array<LeaderboardData> GetData() {
    return leaderboardDatas_;
}

String GetKey(int leaderboardId) {
    if (!HasEntry("Leaderboard", leaderboardDatas_, leaderboardId)) return "";
    const LeaderboardData& entry = leaderboardDatas_[leaderboardId];
    if (entry.enable_) return entry.key_;
    LogMissingKey("Leaderboard", leaderboardId, "Flag Disable");
    return "";
}

String GetAllKey() {
    if (!leaderboardDatas_) return "";
    String keys = "";
    for (int i = 0; i < leaderboardDatas_.Length(); i++) {
        const LeaderboardData& entry = leaderboardDatas_[i];
        if (entry.enable_ && !entry.key_.IsNullOrEmpty()) keys += Concat(i == 0 ? "" : "|", entry.key_);
    }
    Log::Info(Concat("GetAllKey(", keys, ")"));
    return keys;
}

bool IsLogin() {
    return QuorvelPlugin::IsAuthenticateNativeUser();
}

void Show() {
    QuorvelPlugin::ShowScores();
}

void Send(int leaderboardId, int64_t score) {
    const String key = GetKey(leaderboardId);
    if (key.IsNullOrEmpty()) return;
    Log::Info(Concat("Leaderboard.SendS( ", key, " / ", score, " )"));
    QuorvelPlugin::SendScore(key, score);
}

bool StartRankingLoad() {
    // One request covers the whole table, with the keys joined into a single string.
    const String keys = GetAllKey();
    Log::Info(Concat("StartRankingLoad(", keys, ")"));
    if (keys.IsNullOrEmpty()) return false;
    QuorvelPlugin::StartRankingLoad(keys);
    return true;
}

int IsEndRankingLoad() {
    return QuorvelPlugin::IsEndRankingLoad();
}

String GetResultRankingLoad() {
    return QuorvelPlugin::GetResultRankingLoad();
}

}  // namespace Leaderboard
}  // namespace quorvel
