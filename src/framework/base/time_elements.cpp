/*
 * Splits a duration into elements and joins them again, with every change going through one total
 * in milliseconds so that excess carries over.
 */
#include "framework/base/time_elements.h"

#include "framework/base/jdate.h"

namespace quorvel {
namespace {

int64_t TotalMillis(int days, int hour, int minute, int second, int millisecond) {
    return days * MILLIS_PER_DAY + hour * MILLIS_PER_HOUR + minute * MILLIS_PER_MINUTE + second * MILLIS_PER_SECOND +
           millisecond;
}

}  // namespace

// Each remainder drops the larger units. One hour with its minutes set to 90 arrives as 9,000,000
// ms and becomes 2 hours and 30 minutes.
void TimeElements::Set(int64_t milis) {
    days_ = static_cast<int16_t>(milis / MILLIS_PER_DAY);
    hour_ = static_cast<int8_t>(milis % MILLIS_PER_DAY / MILLIS_PER_HOUR);
    minute_ = static_cast<int8_t>(milis % MILLIS_PER_HOUR / MILLIS_PER_MINUTE);
    second_ = static_cast<int8_t>(milis % MILLIS_PER_MINUTE / MILLIS_PER_SECOND);
    milisecond_ = static_cast<int16_t>(milis % MILLIS_PER_SECOND);
}

void TimeElements::Set(int days, int hour, int minute, int second, int milisecond) {
    Set(TotalMillis(days, hour, minute, second, milisecond));
}

int64_t TimeElements::GetTime() const {
    return TotalMillis(days_, hour_, minute_, second_, milisecond_);
}

}  // namespace quorvel
