/*
 * Computes digests and converts to and from Base64 with OpenSSL's EVP functions. Text is turned
 * into bytes first, and the digests of text come back as lower-case hexadecimal. A digest that the
 * library refuses throws, whereas Base64 input that is not well-formed gives null, so callers of
 * Decode must test for it.
 */
#include "framework/base/digest.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <optional>

#include "framework/base/jstring.h"
#include "framework/base/string_ex.h"

namespace quorvel {
namespace {

constexpr int DIGEST_LENGTH = 16;
constexpr int BYTES_PER_BLOCK = 3;
constexpr int SYMBOLS_PER_BLOCK = 4;
constexpr int MAX_PADDING = 2;
constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The number of padding symbols; nothing unless `symbols` is well-formed Base64.
std::optional<int> CountPadding(std::string_view symbols) {
    // Everything from the first symbol outside the alphabet on is taken as padding: "QQ==" leaves
    // "==". When there is none, find_first_not_of returns npos, which substr would reject with an
    // exception, hence the limit to the size.
    const std::string_view padding = symbols.substr(std::min(symbols.find_first_not_of(ALPHABET), symbols.size()));
    const bool padded = padding.size() <= MAX_PADDING && padding.find_first_not_of('=') == padding.npos;
    // A missing padding symbol is refused too: "QUI" has 3 symbols. An empty text passes with a
    // padding of 0.
    if (!padded || symbols.size() % SYMBOLS_PER_BLOCK != 0) return std::nullopt;
    return static_cast<int>(padding.size());
}

String HexDigest(const String& text, const EVP_MD* algorithm) {
    const std::string data = text.Utf8();
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, algorithm, nullptr) != 1) {
        throw NotSupportedException("This system does not offer the digest.");
    }
    // Only the first `length` bytes of the array belong to the digest: 20 for SHA-1, 32 for
    // SHA-256. The width of two keeps leading zeros, so 0x0A gives "0a" and the text has a fixed
    // length.
    return fmt::format("{:02x}", fmt::join(digest.begin(), digest.begin() + length, ""));
}

}  // namespace

String Sha1::GetValue(const String& text) {
    return HexDigest(text, EVP_sha1());
}

String Sha256::GetValue(const String& text) {
    return HexDigest(text, EVP_sha256());
}

Bytes MD5::ComputeHash(const Bytes& data) {
    const Bytes digest(DIGEST_LENGTH);
    // OpenSSL gets no room to report the length, as MD5 always fills the 16 bytes allocated above.
    if (EVP_Digest(data.begin(), data.Length(), digest.begin(), nullptr, EVP_md5(), nullptr) != 1) {
        throw NotSupportedException("This system does not offer MD5.");
    }
    return digest;
}

String MD5::GetValue(const Bytes& data) {
    const Bytes digest = ComputeHash(data);
    return fmt::format("{:02x}", fmt::join(digest.begin(), digest.end(), ""));
}

String MD5::GetValue(const String& text) {
    return GetValue(StringEx::GetBytes(text));
}

String Base64::Encode(const Bytes& data) {
    // Rounds up to whole blocks: 4 bytes give (4 + 2) / 3 = 2 blocks, or 8 symbols.
    const int blocks = (data.Length() + BYTES_PER_BLOCK - 1) / BYTES_PER_BLOCK;
    // One byte more than the symbols, for the terminating zero that EVP_EncodeBlock writes but
    // does not count in its result.
    const Bytes terminatedSymbols(blocks * SYMBOLS_PER_BLOCK + 1);
    const int length = EVP_EncodeBlock(terminatedSymbols.begin(), data.begin(), data.Length());
    return JString::New(terminatedSymbols, 0, length);
}

String Base64::Encode(const String& text) {
    return Encode(StringEx::GetBytes(text));
}

Bytes Base64::Decode(const String& text) {
    if (text.IsNull()) return nullptr;
    const std::string symbols = text.Utf8();
    const std::optional<int> padding = CountPadding(symbols);
    if (!padding) return nullptr;

    const Bytes input = Bytes::From(symbols);
    const Bytes padded(input.Length() / SYMBOLS_PER_BLOCK * BYTES_PER_BLOCK);
    EVP_DecodeBlock(padded.begin(), input.begin(), input.Length());
    // EVP_DecodeBlock yields 3 bytes for each block and turns padding into zero bytes, which are
    // cut off here: "QQ==" decodes to 41 00 00, and removing 2 leaves 41.
    return Bytes::From(padded.Span(0, padded.Length() - *padding));
}

Bytes Base64::Decode(const Bytes& text) {
    return Decode(JString::New(text));
}

}  // namespace quorvel
