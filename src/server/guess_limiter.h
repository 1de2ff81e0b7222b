// Slows down a peer that tries one code or id after another.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace server {

class GuessLimiter {
public:
    static constexpr int MOST_MISSES = 20;
    static constexpr int64_t WINDOW_MILLIS = 10 * 60 * 1000;

    /// Refuses the request of a peer that has missed too often, before its guess is looked at.
    void Admit(const std::string& peer);
    void CountMiss(const std::string& peer);

private:
    void ForgetOldMisses();

    std::unordered_map<std::string, int> misses_;
    int64_t window_ = 0;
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
    std::unordered_map<std::string, int> used_;
    int64_t window_ = 0;
};

}  // namespace server
