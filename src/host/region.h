// Where the player is: the system's locale and time zone, and the offsets of the zone database.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host::region {

struct Locale {
    std::string language;
    std::string country;  ///< Empty when the locale names none.
};

/// The locale of messages that the environment asks for; "en" and "US" when it asks for none.
Locale SystemLocale();

/// The id of the zone that TZ or the system names, such as "Europe/Berlin"; "UTC" when it cannot be told.
std::string SystemTimeZone();

/// Seconds east of UTC without daylight saving, by the zone's present rule; none for an unknown id.
std::optional<int> StandardOffsetSeconds(std::string_view zoneId);

/// Seconds east of UTC at a wall-clock time of the zone (seconds since 1970-01-01 00:00 of that clock), with its
/// daylight saving, by the zone's present rule; none for an unknown id.
std::optional<int> LocalOffsetSeconds(std::string_view zoneId, int64_t localSeconds);

}  // namespace host::region
