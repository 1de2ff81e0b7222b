// TimeManager: how long tasks take in real time, and what skipping them costs.
#pragma once

#include <cstdint>

namespace game::TimeManager {

enum class Type { Upgrade, DevelopTraining, DevelopItem, Research, Tune, Analysis };

inline constexpr int64_t MINUTE = 60'000;
inline constexpr int64_t HOUR = 60 * MINUTE;
inline constexpr int64_t DAY = 24 * HOUR;

/// In milliseconds.
int64_t GetTime(Type type, int level);

/// One medal for every three minutes begun.
int GetSkipTimeMedal(int64_t time);

}  // namespace game::TimeManager
