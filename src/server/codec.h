// The text and byte encodings of the protocol. Byte strings are held in std::string.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

std::string UrlEncode(std::string_view text);
std::string UrlDecode(std::string_view text);
std::string Base64Encode(std::string_view bytes);
std::string Base64Decode(std::string_view text);
std::string Md5Hex(std::string_view bytes);
std::string EscapeHtml(std::string_view text);

/// XOR with a repeating key, which is its own inverse.
std::string Scramble(std::string bytes, std::string_view key);

std::string_view Trim(std::string_view text);

/// The trimmed pieces between separators; none for an empty text.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// Nothing unless the whole text is one decimal number, with or without a sign.
std::optional<int64_t> ParseNumber(std::string_view text);

/// The number, if it is one within the bounds; anything else refuses the request.
int64_t RequireNumber(std::string_view text, int64_t lowest, int64_t highest);

/// From the system's secure generator: a number from 0 to below `limit`, and a code that is easy to type.
uint64_t SecureRandom(uint64_t limit);
std::string RandomCode(int length);

/// Reads big-endian values; data that ends early refuses the request.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

    int Int();

    /// A count of items that follow, at most `limit`.
    int Count(int limit);

    /// A length and that many bytes; nothing for the length -1.
    std::optional<std::string_view> Block();

    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view Take(size_t count);

    std::string_view rest_;
};

void AppendInt(std::string& bytes, int64_t value);
void AppendBlock(std::string& bytes, std::optional<std::string_view> block);

}  // namespace server
