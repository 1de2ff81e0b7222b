#include "game/screen/form_text.h"

#include "framework/base/string_util.h"
#include "framework/render/graphics.h"
#include "framework/text/font.h"
#include "framework/text/language.h"
#include "framework/text/text_format.h"

namespace game {
namespace {

constexpr int64_t MYRIAD = 10'000;
constexpr int MYRIAD_DIGITS = 4;

/// The second field of a format.
String GetXRule(const String& format) {
    const Array<String> fields = format.Split(u',');
    return fields.Length() > 1 ? fields[1] : "";
}

/// A smaller font is moved down, to stay in the middle of a line that was made for the usual one.
Ref<TextFormat> MakeShrunkFormat(int size, const String& xRule) {
    constexpr int LINE_HEIGHT = 13;
    return TextFormat::Create(Concat(size, ",", xRule, ",+", (LINE_HEIGHT - size) / 2));
}

}  // namespace

String LT(const String& text) {
    return Language::TranslateText(text, true);
}

String LT(const String& text, int64_t arg) {
    return LT(text, String::Of(arg));
}

String LT(const String& text, const String& arg) {
    return StringUtil::Replace(LT(text), arg);
}

bool Jp() {
    return Language::Japanese();
}

bool En() {
    return Language::English();
}

String Unit(int64_t value, bool cs) {
    std::string text = std::to_string(value);
    if (!cs) return text;
    const int firstDigit = value < 0 ? 1 : 0;
    for (int at = static_cast<int>(text.size()) - 3; at > firstDigit; at -= 3) {
        text.insert(at, ",");
    }
    return text;
}

String UNI(const String& text, int64_t value, bool comma) {
    return Unit(value, comma) + text;
}

String Place(int64_t place) {
    const String number = Unit(place, false);
    if (!En()) return number;
    const int64_t lastTwo = std::abs(place) % 100;
    const int64_t last = lastTwo % 10;
    if (lastTwo / 10 == 1 || last == 0 || last > 3) return number + "th";
    return number + (last == 1 ? "st" : last == 2 ? "nd" : "rd");
}

String FixedNumber(int value) {
    // The sign goes in front of the whole number: splitting the signed value itself would write "0.-5" for -5.
    const int64_t size = std::abs(int64_t{value});
    return Concat(value < 0 ? "-" : "", size / 100, ".", StringUtil::FormatString(size % 100, 2, u'0'));
}

String YEN(int64_t value, bool comma) {
    return YEN(LT("Ｇ"), value, comma);
}

String YEN(const String& text, int64_t value, bool comma) {
    if (text == "\\") return text + Unit(value, comma);
    if (text == LT("億")) value /= MYRIAD;  // not shown
    return UNI(text, value, comma);
}

String YENU(int64_t value, const String& text, bool omit) {
    const int64_t high = value / (MYRIAD * MYRIAD);
    const int64_t mid = value / MYRIAD % MYRIAD;
    const int64_t low = value % MYRIAD;

    String result = high > 0 ? LT("<0>兆", high) : "";  // not shown
    const auto padded = [&] { return !omit && !result.IsNullOrEmpty(); };
    const auto digits = [&](int64_t group) {
        return padded() ? StringUtil::FormatString(group, MYRIAD_DIGITS, u'0') : String::Of(group);
    };
    if (padded() || mid > 0) result += LT("<0>億", digits(mid));  // not shown
    if (padded() || low != 0 || result.IsNullOrEmpty()) result += digits(low) + text;
    return result;
}

Ref<TextFormat> LF(const String& format) {
    return TextFormat::Create(format);
}

Ref<TextFormat> LF(const String& format, Graphics& g, const String& text, int width) {
    if (Jp()) return nullptr;
    const Ref<Font> font = g.GetFont();
    const auto fits = [&](const Ref<TextFormat>& lf) { return font->StringWidth(lf.Get(), text) <= width; };

    // Counted from the font's pixel height, not its preset number (0 for 12 pixels, from which nothing would shrink),
    // so that an English text overflowing its place is drawn smaller to fit; Japanese has no format and stands as set.
    int size = font->GetUnscaledHeight();
    String xRule = "";
    if (!format.IsNull()) {
        const Ref<TextFormat> given = TextFormat::Create(format);
        if (fits(given)) return given;
        if (given->GetFont() != TextFormat::KEEP) size = given->GetFont() - 1;
        xRule = GetXRule(format);
    }

    Ref<TextFormat> shrunk;
    for (; size > 1; size--) {
        shrunk = MakeShrunkFormat(size, xRule);
        if (fits(shrunk)) break;
    }
    return shrunk;
}

}  // namespace game
