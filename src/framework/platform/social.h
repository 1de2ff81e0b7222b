// Achievement and Leaderboard: the keys by which the platform's game service knows ours, and the calls to it.
#pragma once

#include "runtime/runtime.h"

/// An id is an index into the table. One that has no key is logged, and otherwise ignored.
namespace quorvel::Achievement {

inline constexpr int ACHIEVEMENT_GRADE_BRONZE = 0;
inline constexpr int ACHIEVEMENT_GRADE_SILVER = 1;
inline constexpr int ACHIEVEMENT_GRADE_GOLD = 2;
inline constexpr int ACHIEVEMENT_GRADE_MAX = 3;

/// The progress, in percent, of a completed achievement.
inline constexpr int COMPLETE = 100;

struct AchievementData {
    static constexpr int64_t INCOMPLETE = -1;

    /// The id and the key, with a TAB between them.
    void Load(const String& row);

    int id_ = 0;
    String key_ = "";
    int64_t getDate_ = INCOMPLETE;  ///< When it was completed, in milliseconds.
};

/// Replaces the table; null leaves it alone.
void SetData(const Array<String>& achievements);
/// Null until `SetData`.
Array<AchievementData> GetData();
/// Empty when there is none.
String GetKey(int achievementId);

bool IsLogin();
void Show();
void LoadAll();
void ResetAll();
/// With `checkOnetime`, one that is complete is not sent again.
void Unlock(int achievementId, int progress, bool checkOnetime);

/// These achievements earn no points.
int GetUnlockPoint(int achievementId = -1);

}  // namespace quorvel::Achievement

namespace quorvel::Leaderboard {

// How a ranking's load stands; a positive code is a success.
inline constexpr int RESULT_CONNECTING = -1;
inline constexpr int RESULT_ERROR = -2;
inline constexpr int RESULT_ERROR_OS = -3;
inline constexpr int RESULT_ERROR_NODATA = -4;
inline constexpr int RESULT_ERROR_CLOSE = -5;

struct LeaderboardData {
    /// The id and the key, and perhaps an enabling flag and a title, between TABs.
    void Load(const String& row);

    int id_ = 0;
    String key_ = "";
    String title_ = "";
    int score_ = 0;
    int ranking_ = 0;
    int64_t date_ = -1;
    bool enable_ = true;
};

/// Replaces the table; null leaves it alone.
void SetData(const Array<String>& leaderboards);
/// Null until `SetData`.
Array<LeaderboardData> GetData();
/// Empty when there is none, and for a disabled leaderboard.
String GetKey(int leaderboardId);
/// The keys of the enabled ones, each after a "|" unless it is the table's first.
String GetAllKey();

bool IsLogin();
void Show();
void Send(int leaderboardId, int64_t score);

/// False when there is nothing to load.
bool StartRankingLoad();
int IsEndRankingLoad();
String GetResultRankingLoad();

}  // namespace quorvel::Leaderboard
