// Small services that every screen calls: the game clock, texts, the error log and maintenance.
#pragma once

#include "runtime/runtime.h"

namespace game::app {

/// The game clock in milliseconds: the device's, plus the save's offset once the title screen has been left.
int64_t GetTimeMillis();

/// The translation of a text.
String LT(const String& str);

/// Fills "<0>", "<1>"... from the tab-separated `args`, "<name>" with the team's name and "<call>" with the way its
/// owner is addressed.
String Replace(const String& text, const String& args);

/// Appends to the system save's error log, which keeps its last 1024 characters, and writes that save.
void AddErrorLog(const String& log);

/// Forgets the downloaded resources.
void ResourceReDownload();

/// Installs the soft-label and text tables of a table archive.
void LoadLanguage(const Bytes& xls);

void Gc();
int GetQualityLevel();
int GetPlatform();
void SetWindowTitle(int layout);

/// Whether maps are tinted by the time of day.
constexpr bool IsTimeEffectEnable() {
    return false;
}

}  // namespace game::app
