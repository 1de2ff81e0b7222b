#include "server/guess_limiter.h"

#include "runtime/clock.h"
#include "server/refusal.h"

namespace server {

void GuessLimiter::ForgetOldMisses() {
    const int64_t window = quorvel::Clock::SteadyMillis() / WINDOW_MILLIS;
    if (window != window_) misses_.clear();
    window_ = window;
}

void GuessLimiter::Admit(const std::string& peer) {
    ForgetOldMisses();
    const auto found = misses_.find(peer);
    if (found == misses_.end() || found->second < MOST_MISSES) return;
    throw Refusal(ErrorCode::General,
                  {"Too many attempts.|Please try again later.", "試行回数が多すぎます。|しばらくお待ち下さい。"});
}

void GuessLimiter::CountMiss(const std::string& peer) {
    ForgetOldMisses();
    misses_[peer]++;
}

void HourlyAllowance::Take(const std::string& peer) {
    const int64_t window = quorvel::Clock::SteadyMillis() / WINDOW_MILLIS;
    if (window != window_) used_.clear();
    window_ = window;
    int& used = used_[peer];
    if (used >= most_) {
        throw Refusal(ErrorCode::General, {"Too many requests from your network.|Please try again later.",
                                           "このネットワークからの要求が多すぎます。|しばらくお待ち下さい。"});
    }
    used++;
}

}  // namespace server
