#include "framework/io/io_fixture.h"

#include <sys/resource.h>

#include <random>

#include "framework/base/config.h"
#include "framework/io/asset_reader.h"
#include "framework/io/encrypter.h"
#include "framework/io/record_store.h"
#include "runtime/clock.h"

namespace quorvel {
namespace {

constexpr int64_t MARCH_5_2024 = 1'709'640'000'000;
constexpr int MUTATIONS = 3000;

/// Far below what a false length would ask for, and above what a sanitizer holds back.
constexpr long MAX_GROWTH_KB = 500'000;

long PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

Bytes Mutate(const Bytes& valid, std::mt19937& random) {
    constexpr std::array<const char*, 5> EXTREME_INTS = {"7FFFFFFF", "FFFFFFFF", "80000000", "30000000", "00000000"};
    const Bytes data = valid.Clone();
    for (unsigned edits = 1 + random() % 3; edits > 0; edits--) {
        const int at = static_cast<int>(random() % data.Span().size());
        if (random() % 2 == 0) {
            data[at] ^= static_cast<uint8_t>(1 + random() % 255);
        } else {
            const Bytes word = FromHex(EXTREME_INTS[random() % EXTREME_INTS.size()]);
            std::copy_n(word.begin(), std::min(word.Length(), data.Length() - at), data.begin() + at);
        }
    }
    return data;
}

}  // namespace

IoTest::IoTest() {
    Clock::UseVirtual(MARCH_5_2024);
    Config::DEBUG = false;
    Config::PRINT = false;
    Config::TESSEL_EDITOR = false;
    Config::ROOT_FOLDER = "";
    Encrypter::SetEncryptionKey(Bytes(1));
    AssetReader::SetSecurity(nullptr, false);
    RecordStore::SetResourceFiles(nullptr);
    RecordStore::Setup();
}

IoTest::~IoTest() {
    Clock::UseReal();
}

Bytes FromHex(std::string_view digits) {
    std::string packed(digits);
    std::erase(packed, ' ');
    const Bytes bytes(static_cast<int>(packed.size() / 2));
    for (int i = 0; i < bytes.Length(); i++) {
        bytes[i] = static_cast<uint8_t>(std::strtol(packed.substr(2 * i, 2).c_str(), nullptr, 16));
    }
    return bytes;
}

std::string ToHex(const Bytes& bytes) {
    if (!bytes) return "null";
    constexpr std::string_view DIGITS = "0123456789ABCDEF";
    std::string text;
    for (const uint8_t byte : bytes) {
        text += {DIGITS[byte / 16], DIGITS[byte % 16]};
    }
    return text;
}

Bytes FromText(std::string_view text) {
    return Bytes::From(text);
}

std::string ToText(const Bytes& bytes) {
    return bytes ? std::string(bytes.begin(), bytes.end()) : "null";
}

Bytes RandomBytes(int length, unsigned seed) {
    const Bytes bytes(length);
    std::generate(bytes.begin(), bytes.end(), std::mt19937(seed));
    return bytes;
}

void FeedDamagedCopies(const Bytes& valid, const std::function<void(const Bytes&)>& read) {
    ASSERT_NO_THROW(read(valid.Clone()));
    const long memoryBefore = PeakMemoryKb();
    int refused = 0;
    const auto feed = [&](const Bytes& data) {
        try {
            read(data);
        } catch (const Exception&) {
            refused++;
        }
    };

    for (int length = 0; length < valid.Length(); length++) {
        feed(Bytes::From(valid.Span(0, length)));
    }
    std::mt19937 random(1);
    for (int i = 0; i < MUTATIONS; i++) {
        feed(Mutate(valid, random));
    }
    EXPECT_GT(refused, 0);
    EXPECT_LT(PeakMemoryKb() - memoryBefore, MAX_GROWTH_KB);
}

}  // namespace quorvel
