// The short text helpers that every screen uses: translation, digit grouping, money and fitting. They are the text and
// number formatting family of the form base, `MyFormBase`, whose statics of the same names (and its `LF` pair) call
// them, so that code outside the forms can use them too.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class TextFormat;
}  // namespace quorvel

namespace game {

/// The translation of `text`. The arguments for "<0>", "<1>"... are joined by tabs, and are translated too.
/// Where a screen writes a Japanese text as pieces joined (a count and its "枚", a date and its "日"), it builds it
/// through this template instead, so that English gets a sentence of its own; in Japanese the template comes out as
/// the joined pieces would.
String LT(const String& text);
String LT(const String& text, int64_t arg);
String LT(const String& text, const String& arg);

bool Jp();
bool En();

/// Decimal digits; with `cs`, in groups of three.
String Unit(int64_t value, bool cs);
inline String Comma(int64_t value) {
    return Unit(value, true);
}
/// The number, followed by `text`.
String UNI(const String& text, int64_t value, bool comma = true);
/// A finishing place, 1 for the winner, as a text's argument: the bare number in Japanese, whose texts write "位"
/// after it, and an ordinal in English ("1st", "22nd"), which a sentence needs where the place stands alone.
String Place(int64_t place);
/// Hundredths with a decimal point: 1234 is "12.34". A negative value takes its sign in front of the whole number
/// ("-0.05" for -5): splitting the signed value into value / 100 and value % 100 would write the garbled "0.-5".
String FixedNumber(int value);

/// Money in the game's currency.
String YEN(int64_t value, bool comma = true);
/// Money in the unit `text`. A backslash goes in front; the translation of "億" counts in ten thousands.
String YEN(const String& text, int64_t value, bool comma = true);
inline String YEN(int64_t value, const String& text, bool comma = true) {
    return YEN(text, value, comma);
}
inline String YEN(int64_t value, const char* text, bool comma = true) {
    return YEN(String(text), value, comma);
}

/// Money in groups of four digits, each with its Japanese name. `omit` leaves out leading zeros and empty groups.
String YENU(int64_t value, const String& text, bool omit = false);
inline String YENU(int64_t value, const char* text, bool omit = false) {
    return YENU(value, String(text), omit);
}
inline String YENU(int64_t value, bool omit = false) {
    return YENU(value, "G", omit);
}

/// A format that applies outside Japanese: "font size,x rule,y rule,anchor".
Ref<TextFormat> LF(const String& format);
/// `format`, which may be null, with the font shrunk until `text` fits `width`; null in Japanese.
Ref<TextFormat> LF(const String& format, Graphics& g, const String& text, int width);

}  // namespace game
