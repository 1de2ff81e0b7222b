#include "framework/base/url_encoder.h"

#include <vector>

#include "framework/base/boxed.h"
#include "framework/base/charset.h"

namespace quorvel {
namespace {

/// The units that are not escaped; of them the blank is written as "+".
constexpr std::u16string_view UNESCAPED = u" *-._";
constexpr std::u16string_view HEX_DIGITS = u"0123456789ABCDEF";
constexpr int ESCAPE_LENGTH = 3;

/// The text from `start` up to the next of `stops`. Encoding whole runs keeps surrogate pairs together: encoded unit by
/// unit, each half became a replacement character, and an emoji in a name reached the server as two of them.
String RunUntil(const String& text, int start, std::u16string_view stops) {
    const std::u16string_view rest = text.Units().substr(start);
    return rest.substr(0, rest.find_first_of(stops));
}

void AppendEscapes(std::u16string& encoded, const Bytes& bytes) {
    for (const uint8_t byte : bytes) {
        encoded += {u'%', HEX_DIGITS[byte >> 4], HEX_DIGITS[byte & 0xF]};
    }
}

uint8_t ParseEscape(const String& text, int percent) {
    return static_cast<uint8_t>(JByte::ParseByte(text.Substring(percent + 1, ESCAPE_LENGTH - 1).Trim(), 16));
}

}  // namespace

String URLEncoder::Encode(const String& text, const String& encoding) {
    std::u16string encoded;
    // The empty text has no run to encode, and would otherwise pass an encoding that does not exist.
    if (text.Length() == 0) Charset::Encode(text, encoding);
    for (int position = 0; position < text.Length();) {
        const String run = RunUntil(text, position, UNESCAPED);
        AppendEscapes(encoded, Charset::Encode(run, encoding));
        position += run.Length();
        if (position == text.Length()) break;
        encoded += text[position] == u' ' ? u'+' : text[position];
        position++;
    }
    return encoded;
}

String URLDecoder::Decode(const String& text, const String& encoding) {
    std::vector<uint8_t> bytes;
    for (int position = 0; position < text.Length();) {
        if (text[position] == u'%') {
            bytes.push_back(ParseEscape(text, position));
            position += ESCAPE_LENGTH;
        } else {
            const String run = RunUntil(text, position, u"%");
            const Bytes plain = Charset::Encode(run.Replace(u'+', u' '), encoding);
            bytes.insert(bytes.end(), plain.begin(), plain.end());
            position += run.Length();
        }
    }
    return Charset::Decode(bytes, encoding);
}

}  // namespace quorvel
