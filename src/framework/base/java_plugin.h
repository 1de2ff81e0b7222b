// The base library's questions to the device: locale, time zone and memory.
#pragma once

#include "runtime/runtime.h"

/// Every question runs on the UI thread while its caller waits. The host answers in a phone build outside the editor;
/// any other configuration gets fixed answers: "ja", "JP", "Asia/Tokyo" and no memory.
namespace quorvel::JavaPlugin {

/// Reads the host's locale and zone. The first question that needs them does so too.
void Init();

/// The language and the country.
Array<String> GetDefaultLocale();
String GetDefaultTimeZone();
/// A zone's standard offset from UTC in milliseconds, from the game's own table in every configuration; 0 for an
/// unknown id.
int GetUtcOffset(const String& timezone);
/// Fills the table of offsets with every zone that the game knows; the first offset question does so.
void CreateUtcOffsetTable();

/// Bytes of the heap.
int64_t FreeMemory();
int64_t TotalMemory();

}  // namespace quorvel::JavaPlugin
