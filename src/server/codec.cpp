/*
 * Converts between plain values and the forms that requests and replies carry, and refuses input
 * that does not fit. ParseNumber reports bad text by returning nothing, so its caller can choose
 * what follows, while UrlDecode, Base64Decode, RequireNumber and ByteReader refuse the request
 * through Require. ByteReader consumes its bytes from the front, with Take as the one place that
 * checks how many are left; AppendInt and AppendBlock write the same layout. Trim, Split and
 * ByteReader return views into the caller's bytes, which must outlive them.
 */
#include "server/codec.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>

#include "server/refusal.h"

namespace server {
namespace {

const unsigned char* Unsigned(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Writable(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

// Written out because std::isalnum depends on the locale and is undefined for a negative char,
// such as a UTF-8 byte.
bool IsLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string UrlEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        // The cast keeps bytes above 127 from being formatted as negative numbers: the two bytes
        // of "é" become %C3%A9.
        encoded += IsLetterOrDigit(c) ? std::string(1, c) : fmt::format("%{:02X}", static_cast<uint8_t>(c));
    }
    return encoded;
}

std::string UrlDecode(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] != '%') {
            decoded += text[i] == '+' ? ' ' : text[i];
            continue;
        }
        // Two digits must remain after the percent sign: for "%4", 0 + 2 < 2 fails.
        Require(i + 2 < text.size());
        const char* digits = text.data() + i + 1;
        uint8_t byte = 0;
        // from_chars stops at the first character that is no hex digit, so "%4G" ends one short
        // and is refused.
        Require(std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2);
        decoded += static_cast<char>(byte);
        i += 2;
    }
    return decoded;
}

std::string Base64Encode(std::string_view bytes) {
    // The extra byte is for the terminating zero that EVP_EncodeBlock writes; the resize drops it.
    // Four bytes need 6 / 3 * 4 = 8 characters, plus 1.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Writable(text), Unsigned(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::string Base64Decode(std::string_view text) {
    Require(text.size() % 4 == 0);
    std::string bytes(text.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(Writable(bytes), Unsigned(text), static_cast<int>(text.size()));
    // EVP_DecodeBlock counts padding as decoded zero bytes: "QQ==" gives 3, and taking off 2
    // leaves "A". Its -1 for bad input fails the check below.
    const int padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    Require(length >= padding);
    bytes.resize(length - padding);
    return bytes;
}

std::string Md5Hex(std::string_view bytes) {
    std::array<unsigned char, 16> digest{};
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr) != 1) {
        throw quorvel::NotSupportedException("MD5 is not available.");
    }
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string EscapeHtml(std::string_view text) {
    constexpr std::string_view SPECIAL = "<>&\"'";
    std::string escaped;
    for (const char c : text) {
        escaped += SPECIAL.find(c) == std::string_view::npos ? std::string(1, c) : fmt::format("&#{};", int{c});
    }
    return escaped;
}

// An empty key leaves the bytes as they are; the loop condition also keeps the modulo from
// dividing by zero.
std::string Scramble(std::string bytes, std::string_view key) {
    for (size_t i = 0; i < bytes.size() && !key.empty(); i++) {
        bytes[i] ^= key[i % key.size()];
    }
    return bytes;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n";
    const size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

// Empty pieces are kept, so "a,,b" gives three and "a," gives two.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    if (text.empty()) return pieces;
    for (size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(Trim(text.substr(0, end)));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(Trim(text));
    return pieces;
}

std::optional<int64_t> ParseNumber(std::string_view text) {
    // from_chars accepts a minus but no plus. "+-5" keeps its plus, and so fails instead of being
    // read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

int64_t RequireNumber(std::string_view text, int64_t lowest, int64_t highest) {
    const std::optional<int64_t> value = ParseNumber(Trim(text));
    Require(value && *value >= lowest && *value <= highest);
    return *value;
}

// The limit must not be zero, as it is the divisor.
uint64_t SecureRandom(uint64_t limit) {
    uint64_t bits = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&bits), sizeof bits) != 1) {
        throw quorvel::IOException("The secure random generator failed.");
    }
    return bits % limit;
}

std::string RandomCode(int length) {
    // Leaves out 0, 1, I, L and O, which are easily confused.
    constexpr std::string_view UNMISTAKABLE = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    std::string code;
    for (int i = 0; i < length; i++) {
        code += UNMISTAKABLE[SecureRandom(UNMISTAKABLE.size())];
    }
    return code;
}

std::string_view ByteReader::Take(size_t count) {
    Require(count <= rest_.size());
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return taken;
}

int ByteReader::Int() {
    uint32_t value = 0;
    for (const char byte : Take(sizeof value)) {
        value = value << 8 | static_cast<uint8_t>(byte);
    }
    return static_cast<int>(value);
}

int ByteReader::Count(int limit) {
    const int count = Int();
    Require(count >= 0 && count <= limit);
    return count;
}

std::optional<std::string_view> ByteReader::Block() {
    const int length = Int();
    if (length == -1) return std::nullopt;
    // A length below -1 turns into a huge size_t here, which Take refuses.
    return Take(static_cast<size_t>(length));
}

// Writes the low 32 bits, highest byte first: 258 becomes 00 00 01 02. Higher bits are dropped.
void AppendInt(std::string& bytes, int64_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>(value >> shift);
    }
}

void AppendBlock(std::string& bytes, std::optional<std::string_view> block) {
    AppendInt(bytes, block ? static_cast<int64_t>(block->size()) : -1);
    if (block) bytes += *block;
}

}  // namespace server
