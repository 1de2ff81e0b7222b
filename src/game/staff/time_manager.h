// TimeManager: how long tasks take in real time, and what skipping them costs.
#pragma once

#include <cstdint>

#include "framework/base/vector.h"

namespace game::TimeManager {

enum class Type { Upgrade, DevelopTraining, DevelopItem, Research, Tune, Analysis };

inline constexpr int64_t MINUTE = 60'000;
inline constexpr int64_t HOUR = 60 * MINUTE;
inline constexpr int64_t DAY = 24 * HOUR;

/// In milliseconds. It passes no arguments on, in place of a shared empty `default_args`.
int64_t GetTime(Type type, int level);
/// The same; `args` is not read.
int64_t GetTime(Type type, int level, const quorvel::Vector<quorvel::Ref<quorvel::Object>>& args);

/// One medal for every three minutes begun.
int GetSkipTimeMedal(int64_t time);

}  // namespace game::TimeManager
