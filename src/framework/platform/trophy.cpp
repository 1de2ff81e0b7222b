/*
 * Keeps the achievement records, the points for each grade and the platform's ids in variables of
 * this file, which the functions of the namespace share. SetData has to make the records before an
 * unlock can be kept, and StartAchievementSystem brings the ids; both have the platinum answer
 * worked out anew. LimitNum turns that answer into the bound against which Unlock, IsUnlock and
 * the points of a single record test their number.
 */
#include "framework/platform/trophy.h"

#include <map>

#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/jsystem.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/platform/plugin_services.h"

namespace quorvel::Trophy {
namespace {

constexpr int PLATINUM_SET_SIZE = 19;
constexpr int PLATINUM_LIMIT = 128;
constexpr int XBOX_LIMIT = 10;
constexpr int SMALL_SET_LIMIT = 6;

std::array<int, TROPHY_GRADE_MAX> trophyPoints_ = {3, 6, 18, 36};
int platinumState_ = PLATINUM_UNKNOWN;
Array<TrophyData> trophyDatas_;
std::array<String, ACHIEVEMENT_ID_COUNT> STEAM_ACHIEVEMENT_IDS;
// For a store's own achievement service, which this platform does not have: kept, and never used.
[[maybe_unused]] std::array<bool, ACHIEVEMENT_ID_COUNT> unlockWait_{};
[[maybe_unused]] std::map<String, bool> steamAchieveTable_;
[[maybe_unused]] bool m_bRequestedStats = false;
[[maybe_unused]] bool m_bStatsValid = false;
[[maybe_unused]] bool m_bStoreStats = false;

/// Logs the lack of them on behalf of `operation`.
bool HasRecords(const char* operation, int trophyId) {
    // Tests only that the array exists, so callers compare the number with the limit themselves.
    // The sum over all records passes -1, which serves the log line alone.
    if (!trophyDatas_) Log::Info(Concat("Trophy.", operation, "(", trophyId, ")    [ERROR]Not Set Data"));
    return !trophyDatas_.IsNull();
}

int PointsOf(const TrophyData& record) {
    return record.IsUnlocked() ? GetGradePoint(record.grade_) : 0;
}

}  // namespace

void TrophyData::Load(const String& line) {
    const Array<String> cells = StringUtil::Split(line, "\t");
    id_ = JInteger::ParseInt(cells[0]);
    // SetData passes a bare number, which makes one cell, so the other fields keep their defaults:
    // bronze, shown and locked. A longer line needs all five cells, as the indexes up to 4 are
    // read without a further test.
    if (cells.Length() == 1) return;
    grade_ = JInteger::ParseInt(cells[1]);
    hide_ = cells[2] == "1";
    title_ = cells[3];
    explain_ = cells[4];
}

void Initialise() {
    QuorvelPlugin::TrophyInitialise();
}

void Terminate() {
    QuorvelPlugin::TrophyTerminate();
}

bool IsEnable() {
    const Platforms platform = Config::Platform();
    return platform == Platforms::PS4 || platform == Platforms::x86;
}

void SetData(int trophyMax) {
    if (trophyMax < 1) return;
    trophyDatas_ = Array<TrophyData>(trophyMax);
    for (int i = 0; i < trophyMax; i++) {
        trophyDatas_[i].Load(String::Of(i));
    }
    // The answer depends on how many records there are, so one kept from before could leave
    // LimitNum with a stale bound: 19 records raise it to 128.
    IsPlatinum(true);
}

Array<TrophyData> GetData() {
    return trophyDatas_;
}

bool IsPlatinum(bool reCheck) {
    if (reCheck || platinumState_ == PLATINUM_UNKNOWN) {
        // The count has to match exactly; 18 or 20 records make no full set, and then the ids
        // decide.
        const bool fullSet = trophyDatas_ && trophyDatas_.Length() == PLATINUM_SET_SIZE;
        // The platinum trophy is number 0, and has no id on a platform that lacks the grade.
        const bool idsSkipPlatinum = STEAM_ACHIEVEMENT_IDS[0].IsNull() && !STEAM_ACHIEVEMENT_IDS[1].IsNullOrEmpty();
        platinumState_ = fullSet || idsSkipPlatinum ? PLATINUM_ENABLE : PLATINUM_DISABLE;
    }
    return platinumState_ == PLATINUM_ENABLE;
}

int LimitNum() {
    if (IsPlatinum(false)) return PLATINUM_LIMIT;
    return Config::IsXbox() ? XBOX_LIMIT : SMALL_SET_LIMIT;
}

void Unlock(int trophyId, bool checkOnetime) {
    // The tests run from left to right, so the missing records are logged only for a number within
    // the limit on a platform that has achievements.
    if (trophyId >= LimitNum() || !IsEnable() || !HasRecords("Unlock", trophyId)) return;
    TrophyData& record = trophyDatas_[trophyId];
    Log::Info(Concat("Trophy.Unlock(", trophyId, ")", checkOnetime && record.IsUnlocked() ? "    ALREADY" : ""));
    // The flag `checkOnetime` affects only the log line above; the first time is kept whatever its
    // value.
    if (!record.IsUnlocked()) record.getDate_ = JSystem::CurrentTimeMillis();
}

bool IsUnlock(int trophyId) {
    // Comes before the platform and record tests, so a number past the limit counts as unlocked
    // even without records, and shouldUnlock turns it down.
    if (trophyId >= LimitNum()) return true;
    return IsEnable() && HasRecords("IsUnlock", trophyId) && trophyDatas_[trophyId].IsUnlocked();
}

bool shouldUnlock(int trophyId) {
    return IsEnable() && !IsUnlock(trophyId);
}

void SetPoints(const Array<int>& points) {
    if (points.Length() == TROPHY_GRADE_MAX) {
        std::copy(points.begin(), points.end(), trophyPoints_.begin());
    } else {
        Log::Info(Concat("Trophy.SetPoints[ERROR]    points.Length = ", points.Length(), "(MISMATCH)"));
    }
}

int GetGradePoint(int grade) {
    // The remainder keeps a grade of 4 or more inside the table: grade 5 becomes 1, which earns 6
    // points with the initial numbers.
    return At(trophyPoints_, grade % TROPHY_GRADE_MAX);
}

int GetUnlockPoint(int trophyId) {
    if (trophyId >= LimitNum() || !HasRecords("_getUnlockPoint", trophyId)) return 0;
    return PointsOf(trophyDatas_[trophyId]);
}

int GetUnlockPoint() {
    if (!HasRecords("_getUnlockPoint", -1)) return 0;
    int sum = 0;
    for (const TrophyData& record : trophyDatas_) {
        sum += PointsOf(record);
    }
    return sum;
}

void StartAchievementSystem(const Array<String>& achievementIds) {
    if (achievementIds) {
        // A list shorter than the table leaves the later ids as they were, and entries beyond the
        // table's 100 places are dropped.
        const int count = std::min(achievementIds.Length(), ACHIEVEMENT_ID_COUNT);
        std::copy_n(achievementIds.begin(), count, STEAM_ACHIEVEMENT_IDS.begin());
    }
    IsPlatinum(true);
}

String GetAchievementId(int trophyId) {
    if (trophyId >= ACHIEVEMENT_ID_COUNT) return nullptr;
    const String& id = At(STEAM_ACHIEVEMENT_IDS, trophyId);
    // An empty id is reported as null too, so callers need to test for null only.
    return id.IsNullOrEmpty() ? nullptr : id;
}

int GetAchievementIndex(const String& id) {
    // When two numbers share an id, the lower number is returned.
    const auto found = std::find(STEAM_ACHIEVEMENT_IDS.begin(), STEAM_ACHIEVEMENT_IDS.end(), id);
    return found == STEAM_ACHIEVEMENT_IDS.end() ? -1 : static_cast<int>(found - STEAM_ACHIEVEMENT_IDS.begin());
}

}  // namespace quorvel::Trophy
