/*
 * Checks that the limits on misses and on new accounts let through no more than their allowance in
 * a window, wherever the window begins. Allowed turns a thrown Refusal into false, and one loop
 * runs both limits over a virtual clock.
 */
#include "server/guess_limiter.h"

#include <gtest/gtest.h>

#include <functional>

#include "runtime/checked.h"
#include "runtime/clock.h"
#include "server/refusal.h"

namespace server {
namespace {

bool Allowed(const std::function<void()>& attempt) {
    try {
        attempt();
        return true;
    } catch (const Refusal&) {
        return false;
    }
}

TEST(Allowances, NoSpanOfTheirWindowHoldsMoreThanTheAllowanceAcrossAnyMark) {
    quorvel::Clock::UseVirtual(1'800'000'000'000);
    const quorvel::Finally realClock([] { quorvel::Clock::UseReal(); });
    GuessLimiter guesses;
    HourlyAllowance accounts(5);
    struct Case {
        const char* name;
        int most;
        int64_t window;
        std::function<void()> attempt;
    };
    const Case cases[] = {
        {"guesses", GuessLimiter::MOST_MISSES, GuessLimiter::WINDOW_MILLIS,
         [&] {
             // Admit throws once the misses are used up, so a refused attempt never reaches
             // CountMiss.
             guesses.Admit("peer");
             guesses.CountMiss("peer");
         }},
        {"accounts", 5, HourlyAllowance::WINDOW_MILLIS, [&] { accounts.Take("peer"); }},
    };
    for (const Case& limit : cases) {
        const auto allowedOf = [&](int tries) {
            int allowed = 0;
            for (int attempt = 0; attempt < tries; attempt++) {
                allowed += Allowed(limit.attempt);
            }
            return allowed;
        };
        // Just before and just after a mark of the steady clock where a block of fixed time would begin anew.
        quorvel::Clock::Advance(limit.window - quorvel::Clock::SteadyMillis() % limit.window - 1000);
        EXPECT_EQ(allowedOf(2 * limit.most), limit.most) << limit.name;
        quorvel::Clock::Advance(2000);
        EXPECT_EQ(allowedOf(limit.most), 0) << limit.name << " doubled across the mark";
        // The allowed attempts are now a window and one second old. The refused ones are a second
        // short of a window, so they would still block here if they had counted.
        quorvel::Clock::Advance(limit.window - 1000);
        EXPECT_EQ(allowedOf(2 * limit.most), limit.most) << limit.name << " once the window has passed";
    }
}

}  // namespace
}  // namespace server
