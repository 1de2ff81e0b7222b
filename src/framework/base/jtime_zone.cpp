#include "framework/base/jtime_zone.h"

#include <cstdlib>

#include "framework/base/java_plugin.h"
#include "framework/base/jdate.h"

namespace quorvel {
namespace {

constexpr int64_t MAX_OFFSET = 14 * MILLIS_PER_HOUR;

}  // namespace

JTimeZone::JTimeZone(const String& id) : id_(id), utcOffset_(JavaPlugin::GetUtcOffset(id)) {
    if (id.IsNullOrEmpty()) throw ArgumentException("A time zone needs an id.");
    if (utcOffset_ % MILLIS_PER_MINUTE != 0 || std::abs(utcOffset_) > MAX_OFFSET) {
        throw ArgumentException("The offset of a time zone must be whole minutes within 14 hours: " + id);
    }
}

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
