#include "framework/io/encrypter.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include "host/settings.h"
#include "runtime/save_key.h"

namespace quorvel::Encrypter {
namespace {

// Guards against a key built into the program, which anyone reading it would know: the save and inter-app keys are
// settings, whose defaults are the words the program would build them from. A key setting is hexadecimal 32-bit words
// between blanks; each gives four bytes, the lowest first.
constexpr const char* DEFAULT_INTER_APP_KEY =
    "7C1D93A4 52E8B60F D93A417E 0B6FC2D5 A8745E19 3F90DB62 E62C078B 94B1F53C 1DA7683E C05E2AF7 6B3894D1";

struct Keys {
    Bytes key_ = Bytes(1);  ///< The current key; a single 0 changes nothing.
    Bytes storedKey_;
    std::vector<Bytes> keyStack_;
};

Keys& GetKeys() {
    static Keys keys;
    return keys;
}

Bytes KeyFromSetting(const char* name, const char* fallback) {
    constexpr int HEXADECIMAL = 16;
    std::vector<uint8_t> key;
    for (const String& piece : host::settings::GetString(name, fallback).Trim().Split(u' ')) {
        const std::string digits = piece.Utf8();
        const char* const end = digits.data() + digits.size();
        uint32_t word = 0;
        const auto parsed = std::from_chars(digits.data(), end, word, HEXADECIMAL);
        if (parsed.ec != std::errc() || parsed.ptr != end) {
            throw FormatException(Concat("The setting ", name, " must be hexadecimal 32-bit words between blanks"));
        }
        for (int shift = 0; shift < 32; shift += 8) {
            key.push_back(static_cast<uint8_t>(word >> shift));
        }
    }
    return Bytes::From(key);
}

/// XORs the start of `key` into `data`, a machine word at a time.
void Xor(std::span<uint8_t> data, const uint8_t* key) {
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= data.size(); i += sizeof(uint64_t)) {
        uint64_t word;
        uint64_t mask;
        std::memcpy(&word, &data[i], sizeof word);
        std::memcpy(&mask, key + i, sizeof mask);
        word ^= mask;
        std::memcpy(&data[i], &word, sizeof word);
    }
    for (; i < data.size(); i++) {
        data[i] ^= key[i];
    }
}

/// XORs `mask` into `data` over and over, from `phase` bytes into the mask. A key of a few dozen bytes is first
/// repeated to about a kilobyte for a long buffer, so that the word loop is not restarted at every repetition.
void XorRepeated(std::span<uint8_t> data, std::span<const uint8_t> mask, size_t phase) {
    constexpr size_t WIDE = 1024;
    std::vector<uint8_t> wide;
    if (data.size() > WIDE && mask.size() < WIDE / 2) {
        // A whole number of copies, so that every pass after the first starts at the key's first byte again.
        for (size_t copies = WIDE / mask.size(); copies > 0; copies--) {
            wide.insert(wide.end(), mask.begin(), mask.end());
        }
        mask = wide;
    }
    while (!data.empty()) {
        const size_t count = std::min(data.size(), mask.size() - phase);
        Xor(data.first(count), mask.data() + phase);
        data = data.subspan(count);
        phase = 0;
    }
}

}  // namespace

void SetEncryptionKey(const Bytes& key) {
    GetKeys().key_ = key;
    GetKeys().keyStack_.clear();
}

void SetEncryptionKey(const Array<int8_t>& key) {
    SetEncryptionKey(Bytes::From(key));
}

void PushEncryptionKey(const Bytes& key) {
    Keys& keys = GetKeys();
    keys.keyStack_.push_back(std::exchange(keys.key_, key));
}

void PushEncryptionKey(const Array<int8_t>& key) {
    PushEncryptionKey(Bytes::From(key));
}

void PopEncryptionKey() {
    Keys& keys = GetKeys();
    if (keys.keyStack_.empty()) return;
    keys.key_ = keys.keyStack_.back();
    keys.keyStack_.pop_back();
}

void BackupKey() {
    GetKeys().storedKey_ = GetKeys().key_;
}

void RestoreKey() {
    if (GetKeys().storedKey_) GetKeys().key_ = GetKeys().storedKey_;
}

void Encode(const Bytes& src) {
    Encode(src, GetKeys().key_);
}

void Encode(const Bytes& src, const Bytes& key) {
    if (!src || !key) throw ArgumentNullException("Nothing to scramble, or no key to scramble with");
    const std::span<const uint8_t> mask = key.Span();
    std::span<uint8_t> rest = src.Span();
    if (mask.empty() && !rest.empty()) throw ArgumentException("The scrambling key is empty");
    XorRepeated(rest, mask, 0);
}

void Encode(const Bytes& src, const Array<int8_t>& key) {
    if (!key) throw ArgumentNullException("No key to scramble with");
    Encode(src, Bytes::From(key));
}

void Decode(const Bytes& src) {
    Encode(src);
}

void Decode(const Bytes& src, const Bytes& key) {
    Encode(src, key);
}

void Decode(const Bytes& src, const Array<int8_t>& key) {
    Encode(src, key);
}

void DecodeAt(const Bytes& src, int64_t position) {
    const std::span<const uint8_t> mask = GetKeys().key_.Span();
    std::span<uint8_t> rest = src.Span();
    if (mask.empty() && !rest.empty()) throw ArgumentException("The scrambling key is empty");
    if (position < 0) throw ArgumentException("A scrambled piece cannot lie before its buffer");
    XorRepeated(rest, mask, static_cast<size_t>(position) % std::max<size_t>(mask.size(), 1));
}

Bytes GetSaveKey() {
    return KeyFromSetting("keys.save", DEFAULT_SAVE_KEY);
}

Bytes GetInterAppKey() {
    return KeyFromSetting("keys.inter_app", DEFAULT_INTER_APP_KEY);
}

}  // namespace quorvel::Encrypter
