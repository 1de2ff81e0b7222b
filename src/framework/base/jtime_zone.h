// A time zone, always at its standard offset from UTC.
#pragma once

#include <optional>

#include "runtime/runtime.h"

namespace quorvel {

/// Daylight saving time is never applied, so every day of the game lasts 24 hours.
class JTimeZone {
public:
    /// An id that the device does not know is UTC; a null or empty one throws.
    explicit JTimeZone(const String& id);

    /// The device's zone.
    static JTimeZone GetDefault();
    /// None where the constructor would throw.
    static std::optional<JTimeZone> GetTimeZone(const String& id);

    const String& GetID() const { return id_; }
    String ToString() const { return id_; }
    /// Milliseconds east of UTC.
    int64_t UtcOffset() const { return utcOffset_; }

    /// Asks the device for the offset again.
    JTimeZone Clone() const { return JTimeZone(id_); }

private:
    String id_;
    /// The calendar applies the offset itself, so it stands for the platform's zone object that would be made from
    /// it (`timezone_`, answered by `GetTimeZoneInfo`).
    int64_t utcOffset_ = 0;
};

}  // namespace quorvel
