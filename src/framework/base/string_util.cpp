/*
 * Fills templates, splits, pads and widens text, and decodes stored bytes. Splitting has two
 * paths: the plain one slices views of the text, while the escaping one takes pieces off the front
 * and resolves each after it is cut. The string array loaders read and decode a stream, then use
 * the plain path. GetCode and GetString make the same UTF-8 test and have to change together.
 * SanSanRemove is global state that affects only template filling.
 */
#include "framework/base/string_util.h"

#include <vector>

#include "framework/base/boxed.h"
#include "framework/base/charset.h"
#include "framework/base/input_stream.h"
#include "framework/base/jstring.h"
#include "framework/base/regex.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/stream_util.h"
#include "framework/text/language.h"
#include "runtime/utf8.h"

namespace quorvel::StringUtil {
namespace {

constexpr char16_t BACKSLASH = u'\\';
// The full-width forms follow the order of '!' to '~', so one distance serves the whole range:
// U+FF01 - U+0021 = 0xFEE0.
constexpr int WIDE_OFFSET = u'！' - u'!';

String FillPlaceholder(const String& value, int index, const String& argument) {
    const String filled = Replace(value, Concat("<", index, ">"), argument);
    if (!SanSanRemove) return filled;

    // A doubling that the template or the argument already had is meant, and stays.
    static const Regex DOUBLED_HONORIFIC("(さん(</co>)?)さん");
    if (DOUBLED_HONORIFIC.IsMatch(value) || DOUBLED_HONORIFIC.IsMatch(argument)) return filled;
    // "$1" keeps the first honorific with its closing tag, if there is one: "お客さん" put into
    // "<0>さん" gives "お客さんさん", which becomes "お客さん".
    return DOUBLED_HONORIFIC.Replace(filled, "$1");
}

bool EndsInOddBackslashes(std::u16string_view units) {
    // For an empty view, or one of backslashes alone, the search returns npos, and adding 1 wraps
    // it to 0, so the whole view is counted.
    const size_t others = units.find_last_not_of(BACKSLASH) + 1;
    return (units.size() - others) % 2 == 1;
}

/// Takes the next piece, and the separator behind it, off `rest`; `more` tells whether there was a separator. A
/// separator behind an odd number of backslashes is part of the piece.
String TakeEscapedPiece(std::u16string_view& rest, std::u16string_view separator, bool& more) {
    std::u16string piece;
    while (true) {
        // An empty separator would be found at 0 and take nothing off `rest`, so the loop would
        // not end. It counts as not found, which makes the whole text one piece.
        const size_t found = separator.empty() ? rest.npos : rest.find(separator);
        const std::u16string_view part = rest.substr(0, found);
        more = found != rest.npos;
        rest.remove_prefix(more ? found + separator.size() : rest.size());
        piece += part;
        if (!more || !EndsInOddBackslashes(part)) return piece;
        // Removes just the backslash that protects the separator; pairs before it are left for
        // Escape. With a comma as separator, "a\,b,c" first gives the part "a\", which becomes
        // "a," and then "a,b" on the next round.
        piece.pop_back();
        piece += separator;
    }
}

std::u16string_view TrimControls(std::u16string_view units) {
    while (!units.empty() && units.front() <= u' ') {
        units.remove_prefix(1);
    }
    while (!units.empty() && units.back() <= u' ') {
        units.remove_suffix(1);
    }
    return units;
}

String TrimControls(const String& text) {
    const std::u16string_view units = TrimControls(text.Units());
    return std::ssize(units) == text.Length() ? text : String(units);
}

/// Split without escapes: the pieces are found as views of the text, and each becomes a String once.
Array<String> SplitPlain(const String& text, std::u16string_view separator, bool trim, bool excludeZeroLength) {
    const std::u16string_view units = text.Units();
    std::vector<std::u16string_view> pieces;
    for (size_t start = 0;;) {
        const size_t found = separator.empty() ? units.npos : units.find(separator, start);
        // After a trailing separator `start` equals the length, which substr accepts, so "a,b,"
        // has a third, empty piece.
        std::u16string_view piece = units.substr(start, found == units.npos ? units.npos : found - start);
        if (trim) piece = TrimControls(piece);
        // Tested after trimming, so a piece of blanks alone is dropped as well when `trim` is set.
        if (!excludeZeroLength || !piece.empty()) pieces.push_back(piece);
        if (found == units.npos) break;
        start = found + separator.size();
    }
    const Array<String> result(static_cast<int>(pieces.size()));
    for (size_t index = 0; index < pieces.size(); index++) {
        // A piece as long as the text can only be the whole text, so the existing String serves.
        result[static_cast<int64_t>(index)] = pieces[index].size() == units.size() ? text : String(pieces[index]);
    }
    return result;
}

int WidthOf(const String& text) {
    return static_cast<int>(EncodeUtf8(text.Units()).size());
}

}  // namespace

String Replace(const String& value, const String& args) {
    if (value.IsNull() || args.IsNullOrEmpty()) return value;
    const Array<String> arguments = args.Split(u'\t');
    String filled = value;
    for (int index = 0; index < arguments.Length(); index++) {
        // Each pass works on the result of the one before, so a "<1>" that comes in with argument
        // 0 is filled by argument 1.
        filled = FillPlaceholder(filled, index, Language::TranslateText(arguments[index], false));
    }
    return filled;
}

String Replace(const String& value, const String& oldText, const String& newText) {
    if (value.IsNull() || oldText.IsNullOrEmpty() || newText.IsNull()) return value;
    return value.Replace(oldText, newText);
}

Array<String> Split(const String& text, const String& separator, bool trim, bool excludeZeroLength, bool escape) {
    if (text.IsNullOrEmpty()) return Array<String>(0);
    if (!escape) return SplitPlain(text, separator.Units(), trim, excludeZeroLength);
    std::vector<String> pieces;
    std::u16string_view rest = text.Units();
    for (bool more = true; more;) {
        // Resolved only after the cut, so a line feed written as an escape is not taken for a
        // separator. Trimming comes later still, and therefore also cuts a resolved TAB or LF at
        // either end.
        String piece = Escape(TakeEscapedPiece(rest, separator.Units(), more));
        if (trim) piece = TrimControls(piece);
        if (!excludeZeroLength || piece.Length() > 0) pieces.push_back(std::move(piece));
    }
    return Array<String>::From(pieces);
}

Array<String> Split(const String& text, const String& separator, bool zeroSkip) {
    return Split(text, separator, true, zeroSkip, false);
}

Array<int> SplitIntegers(const String& text, const String& separator) {
    // The `true` here is zeroSkip: "1, ,3" gives 1 and 3, and the blank piece does not reach
    // ParseInt.
    const Array<String> pieces = Split(text, separator, true);
    const Array<int> values(pieces.Length());
    for (int index = 0; index < pieces.Length(); index++) {
        values[index] = JInteger::ParseInt(pieces[index]);
    }
    return values;
}

String Escape(const String& text) {
    std::u16string resolved;
    bool escaped = false;
    for (const char16_t unit : text) {
        if (escaped) {
            if (unit == u't') resolved += u'\t';
            if (unit == u'n') resolved += u'\n';
            if (unit == BACKSLASH) resolved += BACKSLASH;
            escaped = false;
        } else if (unit == BACKSLASH) {
            // Nothing is written yet, so a backslash that ends the text disappears.
            escaped = true;
        } else {
            resolved += unit;
        }
    }
    return resolved;
}

String FormatString(const String& value, int width, char16_t padding, bool left) {
    const int valueWidth = WidthOf(value);
    if (width <= valueWidth) return value;
    const int paddingWidth = WidthOf(String::Of(padding));
    // Rounds the count up, so the result may be wider than asked when a padding unit takes several
    // bytes. For width 10 and a padding of 3 bytes, a value of 4 bytes gets (10 - 4 - 1) / 3 + 1 =
    // 2 units and fills 10 bytes; a value of 5 also gets 2 and fills 11.
    const String fill = std::u16string((width - valueWidth - 1) / paddingWidth + 1, padding);
    return left ? value + fill : fill + value;
}

String FormatString(int64_t value, int width, char16_t padding, bool left) {
    return FormatString(String::Of(value), width, padding, left);
}

String Format(int64_t value, int width, char16_t padding, bool left) {
    return FormatString(value, width, padding, left);
}

String ToWideString(const String& text) {
    std::u16string wide(text.Units());
    for (char16_t& unit : wide) {
        // The ASCII space lies just below '!' and stays as it is.
        if (unit >= u'!' && unit <= u'~') unit += WIDE_OFFSET;
    }
    return wide;
}

String GetCode(const Bytes& bytes) {
    // Mend: well-formed UTF-8 is UTF-8 even when it decodes to nothing or holds U+FFFD, which Shift_JIS would garble.
    if (IsWellFormedUtf8(Charset::AsChars(bytes.Span()))) return Charset::UTF_8;
    // The decoded text is dropped: the call is made for the error it raises on bytes that end
    // inside a character.
    if (!JString::IsCompleteSJIS(bytes)) JString::GetSJIS(bytes, 0, bytes.Length());
    return Charset::SHIFT_JIS;
}

String GetString(const Bytes& bytes) {
    // Mend: decided as GetCode decides, so that a stored U+FFFD or a lone byte-order mark comes back as it was.
    if (IsWellFormedUtf8(Charset::AsChars(bytes.Span()))) return JString::New(bytes);
    return JString::GetSJIS(bytes, 0, bytes.Length());
}

Array<String> LoadStringArray(JarInflater& jar, const String& fileName, bool zeroSkip) {
    const Ref<InputStream> stream = jar.GetInputStream(fileName);
    if (!stream) return nullptr;
    // Set up after the null check because the closer dereferences the stream. The overload called
    // below leaves closing to its caller.
    const Finally close([&] { stream->Close(); });
    return LoadStringArray(*stream, zeroSkip);
}

Array<String> LoadStringArray(InputStream& stream, bool zeroSkip) {
    // Only LF separates and nothing is trimmed, so a CR before it stays in the line. A final LF
    // adds one empty line unless zeroSkip is set.
    return Split(JString::New(StreamUtil::Read(stream)), "\n", false, zeroSkip, false);
}

}  // namespace quorvel::StringUtil
