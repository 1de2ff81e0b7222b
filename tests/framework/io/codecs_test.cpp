#include <zlib.h>

#include "framework/base/digest.h"
#include "framework/io/bit_streams.h"
#include "framework/io/bit_util.h"
#include "framework/io/compressor.h"
#include "framework/io/crc64.h"
#include "framework/io/encode_util.h"
#include "framework/io/encrypter.h"
#include "framework/io/intent_util.h"
#include "framework/io/io_fixture.h"
#include "host/settings.h"

namespace quorvel {
namespace {

using CodecsTest = IoTest;

TEST_F(CodecsTest, ChecksumIsTheCommonCrcOfTheComplementedBytes) {
    EXPECT_EQ(CRC64::GetValue(FromText("123456789")), 0xC6DD3518);
    for (int length = 0; length < 100; length++) {
        const Bytes data = RandomBytes(length, length);
        const Bytes complement = data.Clone();
        Encrypter::Encode(complement, Bytes{0xFF});
        EXPECT_EQ(CRC64::GetValue(data), crc32(0, complement.begin(), length)) << length;
    }
}

TEST_F(CodecsTest, ScramblerRepeatsTheCurrentKey) {
    const auto scrambledZeros = [](int length) {
        const Bytes data(length);
        Encrypter::Encode(data);
        return data;
    };
    Encrypter::SetEncryptionKey(FromHex("0102030405060708090A"));
    Encrypter::BackupKey();
    Encrypter::PushEncryptionKey(Array<int8_t>{-1, 2});
    EXPECT_THAT(scrambledZeros(3), IsHex("FF02FF"));
    Encrypter::PopEncryptionKey();
    Encrypter::PopEncryptionKey();
    EXPECT_THAT(scrambledZeros(12), IsHex("0102030405060708090A 0102"));
    Encrypter::SetEncryptionKey(Bytes(0));
    EXPECT_THROW(scrambledZeros(1), ArgumentException);
    Encrypter::RestoreKey();
    EXPECT_THAT(scrambledZeros(1), IsHex("01"));
    // A key installed as bytes is the caller's very array; a signed key is copied.
    const Bytes shared = FromHex("01");
    Encrypter::SetEncryptionKey(shared);
    shared[0] = 0x05;
    EXPECT_THAT(scrambledZeros(1), IsHex("05"));
    const Array<int8_t> copied{1};
    Encrypter::SetEncryptionKey(copied);
    copied[0] = 5;
    EXPECT_THAT(scrambledZeros(1), IsHex("01"));
    // Nothing to scramble, or no key, fails even where there would be no byte to change.
    EXPECT_THROW(Encrypter::Encode(Bytes()), ArgumentNullException);
    EXPECT_THROW(Encrypter::Decode(Bytes(), Bytes(0)), ArgumentNullException);
    EXPECT_THROW(Encrypter::Encode(Bytes(0), Bytes()), ArgumentNullException);
    EXPECT_THROW(Encrypter::Decode(Bytes(0), Array<int8_t>()), ArgumentNullException);
}

TEST_F(CodecsTest, LongBuffersAreScrambledByteForByteAsShortOnesAre) {
    // Around the lengths at which the scrambler repeats a short key before it starts.
    const auto values = [](const Bytes& bytes) { return std::vector<uint8_t>(bytes.begin(), bytes.end()); };
    for (const int keyLength : {1, 3, 44, 511, 512, 1500}) {
        const Bytes key = RandomBytes(keyLength, 7);
        for (const int length : {0, 1, 1024, 1025, 1031, 3000}) {
            const Bytes data = RandomBytes(length, length + keyLength);
            const Bytes expected = data.Clone();
            for (int index = 0; index < length; index++) {
                expected[index] ^= key[index % keyLength];
            }
            const Bytes scrambled = data.Clone();
            Encrypter::Encode(scrambled, key);
            EXPECT_EQ(values(scrambled), values(expected)) << keyLength << " " << length;

            Encrypter::SetEncryptionKey(key);
            for (const int position : {0, 5, keyLength, 4 * keyLength + 3}) {
                const int start = std::min(position, length);
                const Bytes piece = Bytes::From(data.Span(start, length - start));
                Encrypter::DecodeAt(piece, position);
                EXPECT_EQ(values(piece), values(Bytes::From(expected.Span(start, length - start))))
                    << keyLength << " " << length << " " << position;
            }
        }
    }
}

TEST_F(CodecsTest, KeysComeFromTheSettings) {
    EXPECT_THAT(Encrypter::GetSaveKey(),
                IsHex("6B629116 2D0D94F8 F897854E A64AE2BD 130125CC AD4A23AB F90F6A12 D240A33E "
                      "DB3A6EE9 F9F20255 FE88BE00"));
    const Finally restore([] { host::settings::Parse(""); });
    host::settings::Parse("[keys]\nsave = '01020304'\ninter_app = 'zz'");
    EXPECT_THAT(Encrypter::GetSaveKey(), IsHex("04030201"));
    EXPECT_THROW(Encrypter::GetInterAppKey(), FormatException);
}

TEST_F(CodecsTest, EndianReadsLeaveTheirInputAlone) {
    const Bytes data = EncodeUtil::IntToByteAry(42, true);
    EXPECT_EQ(EncodeUtil::ByteAryToInt(data, true), 42);
    EXPECT_EQ(EncodeUtil::ByteAryToInt(data, false), 42 << 24);
    EXPECT_THAT(data, IsHex("0000002A"));
    EXPECT_THROW(EncodeUtil::ByteAryToLong(data, true), ArgumentException);
    EXPECT_THAT(EncodeUtil::IntToByteAry(uint32_t{0xFFFFFFFE}, true), IsHex("FFFFFFFE"));
    EXPECT_EQ(EncodeUtil::ByteAryToULong(EncodeUtil::LongToByteAry(~uint64_t{0}, false), false), ~uint64_t{0});
}

TEST_F(CodecsTest, JoiningDoesNotSpreadTheSignOfTheLowHalf) {
    EXPECT_EQ(BitUtil::Join(1, -1), 0x1FFFFFFFF);
    EXPECT_EQ(BitUtil::Join(int16_t{1}, int16_t{-1}), 0x1FFFF);
    EXPECT_THAT(BitUtil::Split(BitUtil::Join(-2, -3)), testing::ElementsAre(-2, -3));
    EXPECT_EQ(BitUtil::Join(-1, -1), -1);
    EXPECT_THAT(BitUtil::Split(int64_t{-1}), testing::ElementsAre(-1, -1));
    EXPECT_EQ(BitUtil::Join(int16_t{1}, int16_t{2}), 0x00010002);
    EXPECT_THAT(BitUtil::Split(0x00010002), testing::ElementsAre(1, 2));
}

/// The value of a call, and whether it came as a `T`.
template <class T>
std::pair<int64_t, bool> In(auto value) {
    return {static_cast<int64_t>(value), std::is_same_v<decltype(value), T>};
}

TEST_F(CodecsTest, FlagsAreSetAndClearedInTheTypeThatHoldsBothArguments) {
    using testing::Pair;
    EXPECT_THAT(In<int64_t>(BitUtil::On(1, int64_t{1} << 40)), Pair(0x10000000001, true));
    EXPECT_THAT(In<int64_t>(BitUtil::Off(-1, int64_t{1} << 40)), Pair(~(int64_t{1} << 40), true));
    EXPECT_THAT(In<int64_t>(BitUtil::On(0, uint32_t{0x80000000})), Pair(0x80000000, true));
    EXPECT_THAT(In<int>(BitUtil::On(int16_t{1}, 0x10000)), Pair(0x10001, true));
    EXPECT_THAT(In<int16_t>(BitUtil::On(uint8_t{0x80}, int8_t{1})), Pair(0x81, true));
    EXPECT_THAT(In<int16_t>(BitUtil::Off(int16_t{-1}, int16_t{1})), Pair(-2, true));
    // A pair of one byte type sets bits into an int in the range of that type, and clears them in the type itself.
    EXPECT_THAT(In<int>(BitUtil::On(uint8_t{0x80}, uint8_t{0x01})), Pair(129, true));
    EXPECT_THAT(In<int>(BitUtil::On(int8_t{-128}, int8_t{1})), Pair(-127, true));
    EXPECT_THAT(In<uint8_t>(BitUtil::Off(uint8_t{0xFF}, uint8_t{1})), Pair(0xFE, true));
    EXPECT_THAT(In<int8_t>(BitUtil::Off(int8_t{-1}, int8_t{1})), Pair(-2, true));
}

TEST_F(CodecsTest, CompressorWritesItsFixedFormAndReadsItBack) {
    EXPECT_THAT(Compressor::Compress(FromText("abc")), IsHex("00000024 1473CCB008"));
    EXPECT_THAT(Compressor::Compress(FromText("aaaa")), IsHex("00000018 861906"));

    std::string skewed;
    for (int value = 0; value < 16; value++) {
        skewed.append(size_t{1} << value, static_cast<char>(value));
    }
    for (const Bytes& data : {Bytes(), Bytes(0), Bytes(1), RandomBytes(20'000, 1), FromText(skewed)}) {
        EXPECT_TRUE(Compressor::Expand(Compressor::Compress(data)).SameElements(data));
    }
    EXPECT_TRUE(Compressor::Expand(FromHex("00000030 1473CCB008")).IsNull());
    EXPECT_TRUE(Compressor::Expand(FromHex("000000")).IsNull());
}

TEST_F(CodecsTest, DamagedCompressedStreamsExpandToNull) {
    EXPECT_EQ(ToHex(Compressor::Expand(FromHex("00000040 861906"))), "null") << "more bits announced than there are";
    EXPECT_EQ(ToHex(Compressor::Expand(FromHex("00000008 861906"))), "null") << "fewer bits than the tree";
    EXPECT_EQ(ToHex(Compressor::Expand(FromHex("00000010 C300"))), "null") << "the root is a leaf";
    EXPECT_EQ(ToHex(Compressor::Expand(Bytes(1'000'000))), "null") << "a bottomless tree";
    FeedDamagedCopies(Compressor::Compress(FromText("the quick brown car laps the lazy one")), [](const Bytes& data) {
        const Bytes expanded = Compressor::Expand(data);
        EXPECT_LE(expanded.Length(), 8 * data.Length());
    });
}

TEST_F(CodecsTest, InterAppTextRoundTripsAndDetectsTampering) {
    for (const char* payload : {"", "install bonus"}) {
        const String text = IntentUtil::PackSendData(FromText(payload));
        EXPECT_EQ(ToText(IntentUtil::UnpackReceivedData(text)), payload);
        EXPECT_THROW(IntentUtil::UnpackReceivedData((text[0] == u'A' ? "B" : "A") + text.Substring(1)), Exception);
    }
    EXPECT_THROW(IntentUtil::UnpackReceivedData("not Base64!"), Exception);
    EXPECT_THROW(IntentUtil::UnpackReceivedData("AAAA"), Exception);
}

TEST_F(CodecsTest, ByteListExportsRangesAcrossItsBlocks) {
    const Bytes data = RandomBytes(600, 1);
    ByteListOutputStream os(0);
    os.Write(data, 0, 256);
    EXPECT_THAT(os.ToByteArray(256, 1), IsHex("00"));
    os.Write(data[256]);
    os.Write(data, 257, 343);
    EXPECT_TRUE(os.ToByteArray().SameElements(data));
    EXPECT_TRUE(os.ToByteArray(250, 10).SameElements(Bytes::From(data.Span(250, 10))));
    EXPECT_THAT(os.ToByteArray(766, 4), IsHex("00000000"));
    os.Reset();
    os.Write(FromHex("0102"));
    EXPECT_THAT(os.ToByteArray(), IsHex("0102"));
}

TEST_F(CodecsTest, BitStreamsPackFromTheLowestBitAndKeepPendingBitsOverAReset) {
    BitArrayOutputStream os;
    for (const int bit : {1, 1, 1, 1, 1, 1, 1, 1}) {
        os.Write(bit);
    }
    EXPECT_THAT(os.ToByteArray(), IsHex("FF"));
    os.Reset();
    os.Write(1);
    os.Reset();
    for (const int bit : {0, 1}) {
        os.Write(bit);
    }
    EXPECT_EQ(os.Size(), 0);
    EXPECT_EQ(os.BitCount(), 0);
    EXPECT_THAT(os.ToByteArray(), IsHex("05"));
    EXPECT_THAT(os.ToByteArray(), IsHex("05"));

    BitArrayInputStream stream(os.ToByteArray());
    EXPECT_EQ(stream.Read(), 1);
    EXPECT_EQ(stream.Read(), 0);
    EXPECT_EQ(stream.Skip(10), 6);
    EXPECT_EQ(stream.Read(), -1);
    EXPECT_EQ(BitArrayInputStream(FromHex("0080"), 1).Skip(10), 8);
}

}  // namespace
}  // namespace quorvel
