#include "framework/base/jstring.h"

#include <array>
#include <vector>

#include "framework/base/charset.h"
#include "runtime/utf8.h"

namespace quorvel::JString {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr int LAST_CODE = 0xFCFF;

bool IsLeadByte(int byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xEA);
}

/// The lead bytes of the table's rows: also those of the extension kanji, which the decoder takes as single bytes.
bool IsTableLeadByte(int byte) {
    return IsLeadByte(byte) || byte == 0xED || byte == 0xEE || (byte >= 0xFA && byte <= 0xFC);
}

/// ASCII and the half-width katakana.
bool IsSingleByteCode(int code) {
    return (code >= 0x01 && code <= 0x7F) || (code >= 0xA1 && code <= 0xDF);
}

/// Asks the system's code page 932.
char16_t LookUp(int code) {
    const std::array<uint8_t, 2> bytes = {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code)};
    const bool single = IsSingleByteCode(code);
    if (!single && !IsTableLeadByte(bytes[0])) return 0;
    const String text = Charset::Decode(std::span(bytes).last(single ? 1 : 2), Charset::SHIFT_JIS);
    return text.Length() == 1 && text[0] != REPLACEMENT_CHARACTER ? text[0] : 0;
}

/// The unit of every code, 0 where there is none. This stands for the code page 932 mapping as rows of runs (first
/// code, last code, then one unit per code of the run) that `GetUnicode` would scan: the same mapping held flat, one
/// unit per code from 0 to 0xFCFF, so that a lookup is an index. Code page 932 comes from iconv (the system's
/// converter, never a table copied into the sources), which fills it once, code by code, at the first lookup; codes
/// outside the rows (0x00, 0x80, 0xA0, the lead bytes 0xEB, 0xEC, 0xEF to 0xF9 and 0xFD up, trail bytes below 0x40,
/// the holes) stay 0 as they would there.
const std::vector<char16_t>& ShiftJisTable() {
    static const std::vector<char16_t> SJIS_UNICODE = [] {
        std::vector<char16_t> table(LAST_CODE + 1);
        for (int code = 0; code <= LAST_CODE; code++) {
            table[code] = LookUp(code);
        }
        return table;
    }();
    return SJIS_UNICODE;
}

int MarkLength(const Bytes& bytes) {
    return Charset::AsChars(bytes.Span()).starts_with(BYTE_ORDER_MARK) ? static_cast<int>(BYTE_ORDER_MARK.size()) : 0;
}

}  // namespace

String New() {
    return "";
}

String New(const String& text) {
    return text.Units();
}

String New(const Bytes& bytes) {
    return Charset::AsChars(bytes.Span()).substr(MarkLength(bytes));
}

String New(const Bytes& bytes, int offset, int length) {
    return Charset::AsChars(bytes.Span(offset, length));
}

String New(const Bytes& bytes, const String& encoding) {
    const int offset = Charset::IsShiftJis(encoding) ? 0 : MarkLength(bytes);
    return New(bytes, offset, bytes.Length() - offset, encoding);
}

String New(const Bytes& bytes, int offset, int length, const String& encoding) {
    if (Charset::IsShiftJis(encoding)) return GetSJIS(bytes, offset, length);
    return Charset::Decode(bytes.Span(offset, length), encoding);
}

String GetSJIS(const Bytes& bytes, int offset, int length) {
    const std::span<const uint8_t> range = bytes.Span(offset, length);
    std::u16string units;
    for (int position = 0; position < length; position++) {
        int code = range[position];
        if (IsLeadByte(code)) {
            position++;
            if (position == length) throw IndexOutOfRangeException(CUT_SJIS_MESSAGE);
            code = code << 8 | At(range, position);
        }
        units += GetUnicode(code);
    }
    return units;
}

bool IsCompleteSJIS(const Bytes& bytes) {
    for (int position = 0; position < bytes.Length(); position++) {
        if (!IsLeadByte(bytes[position])) continue;
        if (position == bytes.Length() - 1) return false;
        position++;
    }
    return true;
}

char16_t GetUnicode(int code) {
    return code >= 0 && code <= LAST_CODE ? ShiftJisTable()[code] : 0;
}

String ValueOf(const Array<char16_t>& data) {
    return data ? ValueOf(data, 0, data.Length()) : New();
}

String ValueOf(const Array<char16_t>& data, int offset, int count) {
    return std::u16string_view(data.Span(offset, count).data(), count);
}

String ValueOf(const String& text) {
    return text.IsNull() ? "null" : text;
}

}  // namespace quorvel::JString
