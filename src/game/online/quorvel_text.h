// QuorvelText: the translator of the online screens.
#pragma once

#include "runtime/runtime.h"

namespace game::QuorvelText {

/// Rows of a source text and its translation, for what the language pack lacks.
inline Array<Array<String>> TRANSLATE_TABLE;
/// The table's line breaks have been written "<br>", as its keys are; done once, on first use.
inline bool convertTranslateTable_ = false;

String LT(const String& text);

/// Translates, then fills "<0>", "<1>"... from the tab-separated `arg`.
String LT(const String& text, const String& arg);
String LT(const String& text, int arg);

}  // namespace game::QuorvelText

namespace game::BuildInfos::BuildInfo {

inline constexpr const char* BUILD_TIMESTAMP = "2024/11/12 19:24:54";

}  // namespace game::BuildInfos::BuildInfo
