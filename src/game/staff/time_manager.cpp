/*
 * Works out how long a task takes in milliseconds, and how many medals skip it. GetTime picks the
 * rule by type: a fixed time, the table cut down for research, the table less a skill's share for
 * upgrades, or the plain table. Research and the other levelled tasks enter the same table at
 * different rows.
 */
#include "game/staff/time_manager.h"

#include <array>

#include "framework/base/graph.h"
#include "game/core/records/skill_script.h"
#include "game/staff/staff.h"

namespace game::TimeManager {

namespace {

constexpr std::array<int64_t, 21> TIMETABLE{
    MINUTE,  3 * MINUTE, 15 * MINUTE, 30 * MINUTE, HOUR,    3 * HOUR, 6 * HOUR, 12 * HOUR, DAY,      2 * DAY, 3 * DAY,
    4 * DAY, 5 * DAY,    6 * DAY,     7 * DAY,     8 * DAY, 9 * DAY,  10 * DAY, 11 * DAY,  12 * DAY, 13 * DAY};

constexpr int64_t ANALYSIS_TIME = 2 * HOUR;
constexpr int64_t TIME_PER_MEDAL = 3 * MINUTE;

int64_t CutTo(int64_t time, int64_t unit) {
    return time / unit * unit;
}

/// Beyond the table, each level takes a day more.
int64_t GetLevelTime(int level) {
    constexpr int LAST = TIMETABLE.size() - 1;
    const int row = level + 1;
    // Level 19 reads the last row, 13 days; level 20 gives 14 days.
    return row <= LAST ? At(TIMETABLE, row) : TIMETABLE[LAST] + (row - LAST) * DAY;
}

/// The first five levels take only a part of the table's time.
int64_t GetResearchTime(int level) {
    const float divisor = Graph::Easing(6.0f, 1.0f, 5.0f, static_cast<float>(level + 1), -80.0f);
    // There is no extension here as in GetLevelTime: level 17 reads the last row.
    const int64_t time = ToLong(static_cast<float>(At(TIMETABLE, level + 3)) / divisor);
    // Rounds down, more coarsely as the time grows: 100 minutes become 90, and 150 minutes become
    // 2 hours.
    if (time < HOUR) return CutTo(time, 5 * MINUTE);
    return CutTo(time, time < 2 * HOUR ? 15 * MINUTE : HOUR);
}

int64_t GetUpgradeTime(int level) {
    const int64_t time = GetLevelTime(level);
    // A skill of 25 turns 30 minutes into 22, as the half minute is cut; one above 100 gives 0,
    // not a negative time.
    return CutTo(std::max<int64_t>(time - time * app::GetSkillValue(SkillScript::Build) / 100, 0), MINUTE);
}

}  // namespace

int64_t GetTime(Type type, int level) {
    switch (type) {
        case Type::Analysis:
            return ANALYSIS_TIME;
        case Type::Research:
            return GetResearchTime(level);
        case Type::Upgrade:
            return GetUpgradeTime(level);
        default:
            return GetLevelTime(level);
    }
}

int64_t GetTime(Type type, int level, const Vector<Ref<Object>>& /*args*/) {
    return GetTime(type, level);
}

int GetSkipTimeMedal(int64_t time) {
    // Rounds up: exactly 3 minutes cost one medal, a millisecond more costs two, and 0 costs none.
    return static_cast<int>((time + TIME_PER_MEDAL - 1) / TIME_PER_MEDAL);
}

}  // namespace game::TimeManager
