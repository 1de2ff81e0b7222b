// A time zone, always at its standard offset from UTC.
#pragma once

#include <optional>

#include "runtime/runtime.h"

namespace quorvel {

/// A zone at one offset from UTC, with no rules for summer time; both its standard and its display name are its id.
class FixedTimeZone {
public:
    /// Throws unless the id has text and the offset is whole minutes within 14 hours either way.
    FixedTimeZone(String id, int64_t baseUtcOffset);

    const String& GetId() const { return id_; }
    /// Milliseconds east of UTC.
    int64_t GetBaseUtcOffset() const { return baseUtcOffset_; }
    const String& GetStandardName() const { return id_; }
    const String& GetDisplayName() const { return id_; }
    bool SupportsDaylightSavingTime() const { return false; }

private:
    String id_;
    int64_t baseUtcOffset_;
};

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
    const FixedTimeZone& GetTimeZoneInfo() const { return timezone_; }

    /// Asks the device for the offset again.
    JTimeZone Clone() const { return JTimeZone(id_); }

private:
    String id_;
    int64_t utcOffset_ = 0;
    FixedTimeZone timezone_;
};

}  // namespace quorvel
