// Slows down a peer that tries one code or id after another, and bounds what one peer may do within an hour.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>

namespace server {

/// How often each peer did something within the last so many milliseconds, counted as the window slides on, so
/// that no span of that length holds more than was counted in it (fixed blocks would let twice as many straddle
/// their boundary).
class SlidingCount {
public:
    explicit SlidingCount(int64_t windowMillis) : windowMillis_(windowMillis) {}

    int Count(const std::string& peer);
    void Add(const std::string& peer);

private:
    void ForgetOld();

    int64_t windowMillis_;
    /// Oldest first, by the steady clock.
    std::deque<std::pair<int64_t, std::string>> events_;
    std::unordered_map<std::string, int> counts_;
};

class GuessLimiter {
public:
    static constexpr int MOST_MISSES = 20;
    static constexpr int64_t WINDOW_MILLIS = 10 * 60 * 1000;

    /// Refuses the request of a peer that has missed too often, before its guess is looked at.
    void Admit(const std::string& peer);
    void CountMiss(const std::string& peer);

private:
    SlidingCount misses_{WINDOW_MILLIS};
};

/// Lets each peer do a thing at most so many times an hour, such as making accounts or storing uploads.
class HourlyAllowance {
public:
    static constexpr int64_t WINDOW_MILLIS = 60 * 60 * 1000;

    explicit HourlyAllowance(int most) : most_(most) {}

    /// Counts one more; refuses the request of a peer that has used up its allowance.
    void Take(const std::string& peer);

private:
    int most_;
    SlidingCount used_{WINDOW_MILLIS};
};

}  // namespace server
