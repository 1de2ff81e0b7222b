// The base library's questions to the device: locale, time zone and memory.
#pragma once

#include "runtime/runtime.h"

/// Every question runs on the UI thread while its caller waits. The host answers in a phone build outside the editor;
/// any other configuration gets fixed answers: "ja", "JP", "Asia/Tokyo" and no memory.
namespace quorvel::JavaPlugin {

/// Marks the bridge as started; the first locale, zone or offset question does so too.
void Init();

/// The language and the country.
Array<String> GetDefaultLocale();
String GetDefaultTimeZone();
/// A zone's standard offset from UTC in milliseconds, summer time left out: the host's in a phone build outside the
/// editor, else the built-in table's; 0 for an unknown id. A null id throws.
int GetUtcOffset(const String& timezone);
/// Fills the built-in table of offsets; the first offset question off the phone does so.
void CreateUtcOffsetTable();

/// Bytes of the heap.
int64_t FreeMemory();
int64_t TotalMemory();

}  // namespace quorvel::JavaPlugin
