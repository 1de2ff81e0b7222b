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

}  // namespace server
