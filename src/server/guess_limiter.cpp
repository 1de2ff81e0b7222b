/*
 * Keeps a tally per peer beside a time-ordered queue of events, and drops expired events whenever
 * a tally is read or raised. Both limiters refuse by throwing a Refusal, so what a caller does
 * after the check runs only for a peer below its bound.
 */
#include "server/guess_limiter.h"

#include "runtime/clock.h"
#include "server/refusal.h"

namespace server {

void SlidingCount::ForgetOld() {
    const int64_t now = quorvel::Clock::SteadyMillis();
    while (!events_.empty() && now - events_.front().first >= windowMillis_) {
        // Add raises a count for each event it queues, so this lookup finds an entry; erasing at
        // zero keeps idle peers from piling up.
        const auto counted = counts_.find(events_.front().second);
        if (--counted->second == 0) counts_.erase(counted);
        events_.pop_front();
    }
}

int SlidingCount::Count(const std::string& peer) {
    ForgetOld();
    const auto found = counts_.find(peer);
    return found == counts_.end() ? 0 : found->second;
}

void SlidingCount::Add(const std::string& peer) {
    ForgetOld();
    events_.emplace_back(quorvel::Clock::SteadyMillis(), peer);
    counts_[peer]++;
}

void GuessLimiter::Admit(const std::string& peer) {
    if (misses_.Count(peer) < MOST_MISSES) return;
    throw Refusal(ErrorCode::General,
                  {"Too many attempts.|Please try again later.", "試行回数が多すぎます。|しばらくお待ち下さい。"});
}

void GuessLimiter::CountMiss(const std::string& peer) {
    misses_.Add(peer);
}

void HourlyAllowance::Take(const std::string& peer) {
    if (used_.Count(peer) >= most_) {
        throw Refusal(ErrorCode::General, {"Too many requests from your network.|Please try again later.",
                                           "このネットワークからの要求が多すぎます。|しばらくお待ち下さい。"});
    }
    // Reached only when not refused, so refused calls do not prolong the refusal.
    used_.Add(peer);
}

}  // namespace server
