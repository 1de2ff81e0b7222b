#include "framework/base/jtime_zone.h"

#include <cstdlib>

#include "framework/base/java_plugin.h"
#include "framework/base/jdate.h"

namespace quorvel {
namespace {

constexpr int64_t MAX_OFFSET = 14 * MILLIS_PER_HOUR;

}  // namespace

FixedTimeZone::FixedTimeZone(String id, int64_t baseUtcOffset) : id_(std::move(id)), baseUtcOffset_(baseUtcOffset) {
    if (id_.IsNullOrEmpty()) throw ArgumentException("A time zone needs an id.");
    if (baseUtcOffset_ % MILLIS_PER_MINUTE != 0 || std::abs(baseUtcOffset_) > MAX_OFFSET) {
        throw ArgumentException("The offset of a time zone must be whole minutes within 14 hours: " + id_);
    }
}

// Split into days, hours, minutes, seconds and milliseconds by truncating division (-19,800,000 ms is -5 h -30 min),
// the offset adds up to itself again, so the zone is given it whole.
JTimeZone::JTimeZone(const String& id) : id_(id), utcOffset_(JavaPlugin::GetUtcOffset(id)), timezone_(id, utcOffset_) {}

JTimeZone JTimeZone::GetDefault() {
    return JTimeZone(JavaPlugin::GetDefaultTimeZone());
}

std::optional<JTimeZone> JTimeZone::GetTimeZone(const String& id) {
    try {
        return JTimeZone(id);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

}  // namespace quorvel
