/*
 * Looks a text up in the language pack first and in TRANSLATE_TABLE second, and gives the text
 * back as it came when neither has it.
 */
#include "game/online/quorvel_text.h"

#include <utility>

#include "framework/base/string_util.h"
#include "framework/text/language.h"

namespace game::QuorvelText {
namespace {

String WithBreakTags(const String& text) {
    return text.Replace("\n", "<br>");
}

}  // namespace

String LT(const String& text) {
    const String translated = Language::TranslateText(text, true);
    // A result equal to the source counts as missing from the pack, except in Japanese, where
    // source and result may well agree.
    if (translated != text || Language::Japanese() || !TRANSLATE_TABLE) return translated;

    if (!std::exchange(convertTranslateTable_, true)) {
        for (const Array<String>& row : TRANSLATE_TABLE) {
            if (!row) continue;
            for (String& cell : row) {
                cell = WithBreakTags(cell);
            }
        }
    }
    // The key gets the same tags as the cells, or a text of two lines would match no row.
    const String key = WithBreakTags(text);
    for (const Array<String>& row : TRANSLATE_TABLE) {
        if (row && row.Length() >= 2 && row[0] == key) return row[1];
    }
    return text;
}

String LT(const String& text, const String& arg) {
    return StringUtil::Replace(LT(text), arg);
}

String LT(const String& text, int arg) {
    return LT(text, String::Of(arg));
}

}  // namespace game::QuorvelText
