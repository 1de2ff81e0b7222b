// Trophy: the register of achievements, for the platforms that have them. Nothing of it is saved.
#pragma once

#include "runtime/runtime.h"

/// Numbers from `LimitNum` on are ignored, and count as unlocked.
namespace quorvel::Trophy {

inline constexpr int TROPHY_GRADE_BRONZE = 0;
inline constexpr int TROPHY_GRADE_SILVER = 1;
inline constexpr int TROPHY_GRADE_GOLD = 2;
inline constexpr int TROPHY_GRADE_PLATINUM = 3;
inline constexpr int TROPHY_GRADE_MAX = 4;

inline constexpr int PLATINUM_UNKNOWN = -1;
inline constexpr int PLATINUM_DISABLE = 0;
inline constexpr int PLATINUM_ENABLE = 1;

/// How many achievements can have an id on the platform.
inline constexpr int ACHIEVEMENT_ID_COUNT = 100;

struct TrophyData {
    static constexpr int64_t LOCKED = -1;

    /// The id alone, or id, grade, hidden flag, title and explanation between TABs.
    void Load(const String& line);
    bool IsUnlocked() const { return getDate_ != LOCKED; }

    int id_ = 0;
    int grade_ = TROPHY_GRADE_BRONZE;
    bool hide_ = false;  ///< Until it is unlocked.
    String title_ = "";
    String explain_ = "";
    int64_t getDate_ = LOCKED;  ///< When it was unlocked, in milliseconds.
};

void Initialise();
void Terminate();
bool IsEnable();

/// Makes that many fresh records.
void SetData(int trophyMax);
/// Null until `SetData`.
Array<TrophyData> GetData();
/// Whether the set is a full one, with a platinum trophy.
bool IsPlatinum(bool reCheck);
int LimitNum();

/// An unlocked record keeps its first time.
void Unlock(int trophyId, bool checkOnetime);
bool IsUnlock(int trophyId);
bool shouldUnlock(int trophyId);

/// One number for each grade.
void SetPoints(const Array<int>& points);
int GetGradePoint(int grade);
/// The points earned by one record, and by all.
int GetUnlockPoint(int trophyId);
int GetUnlockPoint();

/// Takes the platform's ids, by achievement number.
void StartAchievementSystem(const Array<String>& achievementIds);
/// Null when there is none.
String GetAchievementId(int trophyId);
/// -1 when there is none.
int GetAchievementIndex(const String& id);

/// Only a platform's achievement service has anything to do for these.
inline void Lock(int /*trophyId*/) {}
inline void Clear() {}
inline void Update() {}

}  // namespace quorvel::Trophy
