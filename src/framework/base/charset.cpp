/*
 * Converts between strings and bytes in a named encoding by way of iconv. UTF-8 takes a short path
 * without iconv, and other names go through SystemName to a Converter that lives for one call. Its
 * Convert loop calls ConvertChunk until the input is used up and puts in a substitute wherever
 * conversion stops.
 */
#include "framework/base/charset.h"

#include <iconv.h>

#include <array>
#include <cerrno>

namespace quorvel::Charset {
namespace {

/// Four bytes for every character, so that one which cannot be converted is easy to step over.
constexpr const char* UTF_32 = "UTF-32LE";
constexpr std::string_view REPLACEMENT_UTF_8 = "\xEF\xBF\xBD";

/// One direction of conversion.
class Converter {
public:
    // iconv_open takes the target encoding first and the source second, the reverse of this
    // constructor's parameters.
    Converter(const std::string& from, const std::string& to) : handle_(iconv_open(to.c_str(), from.c_str())) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw ArgumentException("There is no conversion from " + from + " to " + to + ".");
        }
    }
    // The handle has one owner; a copy would close it twice.
    Converter(const Converter&) = delete;
    ~Converter() { iconv_close(handle_); }

    /// Puts `substitute` for every `step` bytes that cannot be converted.
    std::string Convert(std::string_view input, size_t step, std::string_view substitute) {
        std::string output;
        while (!input.empty()) {
            if (ConvertChunk(input, output)) continue;
            output += substitute;
            // Input shrinks on every failure, so the loop ends even when nothing converts; min
            // guards a tail shorter than step.
            input.remove_prefix(std::min(step, input.size()));
        }
        return output;
    }

private:
    /// False when it stopped at bytes that cannot be converted.
    bool ConvertChunk(std::string_view& input, std::string& output) {
        std::array<char, 1024> chunk;
        char* source = const_cast<char*>(input.data());
        size_t sourceLeft = input.size();
        char* target = chunk.data();
        size_t targetLeft = chunk.size();
        const bool stopped = iconv(handle_, &source, &sourceLeft, &target, &targetLeft) == static_cast<size_t>(-1);
        // E2BIG only means that the 1024-byte chunk is full: what was converted is kept, and the
        // next call goes on with the rest.
        const bool failed = stopped && errno != E2BIG;
        output.append(chunk.data(), target);
        input.remove_prefix(input.size() - sourceLeft);
        return !failed;
    }

    iconv_t handle_;
};

bool IsNamed(const String& name, std::u16string_view capitals) {
    return name.ToUpper().Units() == capitals;
}

bool IsUtf8(const String& name) {
    return IsNamed(name, u"UTF-8");
}

std::string SystemName(const String& name) {
    if (name.Length() == 0) throw ArgumentException("The encoding has no name.");
    return IsShiftJis(name) ? "CP932" : name.Utf8();
}

}  // namespace

String Decode(std::span<const uint8_t> bytes, const String& name) {
    if (IsUtf8(name)) return AsChars(bytes);
    return Converter(SystemName(name), UTF_8).Convert(AsChars(bytes), 1, REPLACEMENT_UTF_8);
}

Bytes Encode(const String& text, const String& name) {
    if (text.IsNull()) ThrowNullReference();
    if (IsUtf8(name)) return Bytes::From(text.Utf8());
    // Going straight from UTF-8 with a step of 1, a three-byte character that the target lacks
    // would leave two stray continuation bytes and give three "?"; as one four-byte unit it gives
    // one.
    const std::string characters = Converter(UTF_8, UTF_32).Convert(text.Utf8(), 1, "");
    return Bytes::From(Converter(UTF_32, SystemName(name)).Convert(characters, sizeof(char32_t), "?"));
}

bool IsShiftJis(const String& name) {
    return IsNamed(name, u"SHIFT_JIS");
}

}  // namespace quorvel::Charset
