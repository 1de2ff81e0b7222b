/*
 * Pins the exact bytes that the stream helpers write, and checks that they read those bytes back,
 * refuse what has no form and fail in a stated way on short input. Most cases write into a
 * ByteArrayOutputStream or decode a hex literal, so the literals are the stored format itself.
 * Reads on one stream share its position, so the order of the calls in a case is part of what it
 * checks. Later cases cover state that outlives a single call: nested version scopes, the queue of
 * deferred fix-ups and the translation table on disk.
 */
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/config.h"
#include "framework/base/jstring.h"
#include "framework/io/io_fixture.h"
#include "framework/io/stream_util_geometry.h"
#include "framework/io/version_code.h"
#include "host/files.h"

namespace quorvel {
namespace {

using namespace StreamUtil;
using testing::ElementsAre;
using StreamUtilTest = IoTest;

// High is 3 and not 1, so the stored 00000003 shows that the enumerator's value goes out and not
// its position.
enum class Gear { Low = 1, High = 3 };

// Its own form is two bytes, 0007 for 7. The presence byte in front of it in an array comes from
// the code that writes the array, not from here.
struct Lap : Object, ISerializable {
    void Serialize(OutputStream& os) override { WriteShort(os, seconds); }
    void Deserialize(InputStream& stream) override { seconds = ReadShort(stream); }

    int seconds = 0;
};

/// The value has exactly that form, which reads back to a value of the same form.
template <class T>
void ExpectForm(const T& value, const char* digits) {
    // Names the expected digits in each failure below, which tells the many calls of one test
    // apart.
    SCOPED_TRACE(digits);
    ByteArrayOutputStream written;
    WriteObject(written, value);
    EXPECT_THAT(written.ToByteArray(), IsHex(digits));

    // Reading starts from the literal digits and not from what was just written, so a fault in
    // writing cannot cancel out one in reading. Comparing bytes again also spares T an equality
    // operator.
    ByteArrayInputStream stream(FromHex(digits));
    ByteArrayOutputStream rewritten;
    WriteObject(rewritten, ReadObject<T>(stream));
    EXPECT_THAT(rewritten.ToByteArray(), IsHex(digits));
    EXPECT_EQ(stream.Available(), 0);
}

// A text is stored as its length in UTF-8 bytes and then the bytes, so é has length 2. A null text
// has length -1, FFFFFFFF, which keeps it apart from an empty one with length 0.
TEST_F(StreamUtilTest, EveryKindOfValueHasItsStoredForm) {
    const Ref<Lap> lap = Make<Lap>();
    lap->seconds = 7;
    ExpectForm(true, "01");
    ExpectForm(int16_t{-2}, "FFFE");
    ExpectForm(0xFFFFFFFEu, "FFFFFFFE");
    ExpectForm(int64_t{-256}, "FFFFFFFF FFFFFF00");
    ExpectForm(1.0f, "3F800000");
    ExpectForm(1.0, "3FF00000 00000000");
    ExpectForm(String(), "FFFFFFFF");
    ExpectForm(String(""), "00000000");
    ExpectForm(String("é"), "00000002 C3A9");
    ExpectForm(Gear::High, "00000003");
    // Stored as an eight-byte integer of hundredths: 2 * 100 = 200 = C8.
    ExpectForm(FixedFloat(2), "00000000 000000C8");
    ExpectForm(Size(1, 2), "01 00000001 00000002");
    ExpectForm(Array<int>(), "00");
    // The leading 01 says that the outer array is present, then comes its count 2. The inner
    // arrays have no such byte: the first is count 1 and element 1, the null one is count -1.
    ExpectForm(Array<Array<int>>{Array<int>{1}, nullptr}, "01 00000002 00000001 00000001 FFFFFFFF");
    ExpectForm(Array<Ref<Lap>>{lap, nullptr}, "01 00000002 01 0007 00");
    // Each Location brings its own presence byte: 01 and three ints for the first, 00 alone for
    // the null one.
    ExpectForm(Array<Location>{Location(1, 2, 3), Location::Null}, "01 00000002 01 00000001 00000002 00000003 00");

    // As a typed value an empty value type is present, and its own form refuses it.
    ByteArrayOutputStream empty;
    EXPECT_THROW(WriteObject(empty, Size::Null), NullReferenceException);
    // The presence byte is already out when the exception comes, so the stream is left with it.
    EXPECT_THAT(empty.ToByteArray(), IsHex("01"));

    ByteArrayInputStream absent(FromHex("00"));
    EXPECT_TRUE(ReadObject<Size>(absent) == nullptr);
}

struct NoForm {};

/// Whether an array of the element type can be written and read at all: one without a form does not compile.
template <class T>
constexpr bool ARRAY_HAS_FORM = requires(OutputStream& os, InputStream& stream, const Array<T>& array) {
    // All three expressions must compile for the result to be true. Nothing is run here, since a
    // requires expression only checks its operands.
    WriteArray(os, array);
    ReadArray(stream, array);
    ReadArray<Array<T>>(stream);
};

// Writing refuses by returning false and leaves the stream untouched, while reading throws.
TEST_F(StreamUtilTest, AValueWithoutAFormIsRefused) {
    ByteArrayOutputStream written;
    EXPECT_FALSE(WriteObject(written, NoForm()));
    // A character or a long double is no number of the stored forms.
    EXPECT_FALSE(WriteObject(written, u'A'));
    EXPECT_FALSE(WriteObject(written, 'A'));
    EXPECT_FALSE(WriteObject(written, 1.0L));
    EXPECT_EQ(written.Size(), 0);
    EXPECT_TRUE(WriteObject(written, 3));
    EXPECT_TRUE(WriteObject(written, static_cast<signed char>(-1)));
    EXPECT_TRUE(WriteObject(written, 1LL));
    EXPECT_THAT(written.ToByteArray(), IsHex("00000003 FF 00000000 00000001"));
    ByteArrayInputStream character(FromHex("0041"));
    EXPECT_THROW(ReadObject<char16_t>(character), ArgumentException);

    ByteArrayInputStream stream(FromHex("00000003"));
    // Caught by hand because only both ends of the text are fixed; what stands in front of
    // ".NoForm" may vary.
    try {
        ReadObject<NoForm>(stream);
        ADD_FAILURE() << "read a value without a form";
    } catch (const ArgumentException& error) {
        EXPECT_THAT(error.Message().Utf8(), testing::StartsWith("StreamUtil.ReadArray : unsupported by "));
        EXPECT_THAT(error.Message().Utf8(), testing::EndsWith(".NoForm"));
    }
    // The refusal comes before any byte is taken, so all four are still there.
    EXPECT_EQ(stream.Available(), 4);

    // Nor is a character an element of an array, at any depth.
    EXPECT_FALSE(ARRAY_HAS_FORM<char16_t>);
    EXPECT_FALSE(ARRAY_HAS_FORM<char>);
    EXPECT_FALSE(ARRAY_HAS_FORM<Array<char16_t>>);
    EXPECT_FALSE(ARRAY_HAS_FORM<long double>);
    EXPECT_FALSE(ARRAY_HAS_FORM<NoForm>);
    // In C++ signed char is a type of its own beside char, and here it counts as a one-byte
    // number.
    EXPECT_TRUE(ARRAY_HAS_FORM<signed char>);
    EXPECT_TRUE(ARRAY_HAS_FORM<Array<uint16_t>>);
    EXPECT_TRUE(ARRAY_HAS_FORM<Ref<Lap>>);
    EXPECT_TRUE(ARRAY_HAS_FORM<Size>);
}

TEST_F(StreamUtilTest, ALongListOfNumbersHasTheFormOfItsNumbersOneByOne) {
    // Compares WriteArray with a four-byte count followed by single writes, so 301 ints must give
    // 4 + 301 * 4 = 1208 equal bytes.
    const auto expectForm = [](const auto& values, auto write) {
        ByteArrayOutputStream listed;
        WriteArray(listed, values);
        ByteArrayOutputStream oneByOne;
        WriteInt(oneByOne, values.Length());
        for (const auto value : values) {
            write(oneByOne, value);
        }
        EXPECT_TRUE(listed.ToByteArray().SameElements(oneByOne.ToByteArray()));
    };
    // Long lists of every width.
    Array<int> ints(301);
    Array<int64_t> longs(77);
    Array<int16_t> shorts(203);
    for (int i = 0; i < ints.Length(); i++) {
        // Odd i are positive and even ones negative: 1 gives 65537 and 2 gives -131074, so both
        // halves of the int are in use.
        ints[i] = (i % 2 == 0 ? -1 : 1) * i * 65'537;
    }
    for (int i = 0; i < longs.Length(); i++) {
        // The product is taken before the shift. The largest, -228 shifted by 40, still fits into
        // 64 bits.
        longs[i] = int64_t{-3} * i << 40;
    }
    for (int i = 0; i < shorts.Length(); i++) {
        // From i = 103 on the product, -33063, no longer fits and wraps to 32473, so the list
        // holds both signs.
        shorts[i] = static_cast<int16_t>(-i * 321);
    }
    expectForm(ints, [](OutputStream& os, int value) { WriteInt(os, value); });
    expectForm(longs, [](OutputStream& os, int64_t value) { WriteLong(os, value); });
    expectForm(shorts, [](OutputStream& os, int16_t value) { WriteShort(os, value); });
}

TEST_F(StreamUtilTest, ScalarsGoOutByteByByteAndBlocksWhole) {
    // Notes the kind of each call: 1 for a single byte, ten times the length for an array, the
    // negative length for a block.
    struct CallsRecorder : OutputStream {
        void Write(int) override { calls.push_back(1); }
        void Write(const Bytes& bytes) override { calls.push_back(bytes.Length() * 10); }
        void WriteBlock(std::span<const uint8_t> bytes) override { calls.push_back(-std::ssize(bytes)); }
        using OutputStream::Write;
        std::vector<int> calls;
    };
    CallsRecorder os;
    WriteShort(os, -2);
    WriteArray(os, Array<int>{5});
    WriteString(os, String("é"));
    // Two bytes of the short, eight of the array's count and element and four of the text's length
    // make fourteen single calls. The two bytes of é then go out as one array, 2 * 10 = 20.
    EXPECT_THAT(os.calls, ElementsAre(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 20));
}

TEST_F(StreamUtilTest, ReadsTheIrregularScalars) {
    ByteArrayInputStream stream(FromHex("02 FEFF 01000080 00003A98 000000"));
    // The byte is 02 and counts as false, so a test for non-zero would be wrong.
    EXPECT_FALSE(ReadBoolean(stream));
    EXPECT_EQ(ReadShortLE(stream), -2);
    EXPECT_EQ(ReadIntLE(stream), static_cast<int>(0x80000001));
    // 3A98 is 15000, which this format holds in ten-thousandths, high byte first.
    EXPECT_EQ(ReadFloat_iOS_OLD(stream), 1.5f);
    EXPECT_THAT([&] { ReadInt(stream); }, ThrowsText<EOFException>("request[4] read[3]"));
}

TEST_F(StreamUtilTest, ReadingIntoABufferTakesExactlyItsSize) {
    ByteArrayInputStream stream(FromHex("0102 03"));
    // Only the handle is const; the reads below fill its elements.
    const Bytes buf(2);
    // A size of -1 gives a result that tests false, while -3 hands the buffer back. Neither takes
    // a byte from the stream.
    EXPECT_FALSE(Read(stream, buf, -1));
    EXPECT_EQ(Read(stream, buf, -3), buf) << "a negative size gathers nothing";
    EXPECT_EQ(stream.Available(), 3);
    EXPECT_EQ(Read(stream, buf, 2), buf);
    EXPECT_THAT(buf, ElementsAre(1, 2));
    EXPECT_THAT([&] { Read(stream, buf, 2); }, ThrowsText<EOFException>("request[2] read[1]"));
}

TEST_F(StreamUtilTest, ValueTypesKeepTheirFieldOrder) {
    ByteArrayOutputStream os;
    // The sixth argument has no place in the form: five ints go out, and the value read back
    // equals one made without it.
    WriteCylinder(os, Cylinder(1, 2, 3, 4, 5, true));
    EXPECT_THAT(os.ToByteArray(), IsHex("00000001 00000002 00000003 00000004 00000005"));
    ByteArrayInputStream stream(os.ToByteArray());
    EXPECT_EQ(ReadCylinder(stream), Cylinder(1, 2, 3, 4, 5));
}

// The last argument is the width of the count in bytes. A null array has count -1, FF in one byte,
// so 126 is the longest array that a one-byte count accepts.
TEST_F(StreamUtilTest, NarrowCountsAreSignedAndLimited) {
    ByteArrayOutputStream os;
    WriteArray(os, Array<int>(), 1);
    WriteArray(os, Array<bool>{true}, 2);
    EXPECT_THAT([&] { WriteArray(os, Bytes(127), 1); },
                ThrowsText<ArgumentException>("StreamUtil.WriteArray : out of range 127 >= 127"));
    // The refused array of 127 left nothing behind, not even its count.
    EXPECT_THAT(os.ToByteArray(), IsHex("FF 0001 01"));

    ByteArrayInputStream stream(os.ToByteArray());
    EXPECT_TRUE(ReadArray(stream, Array<int>(2), 1).IsNull());
    EXPECT_THAT(ReadArray<Array<bool>>(stream, 2), ElementsAre(true));
}

TEST_F(StreamUtilTest, ReadingOverDefaultsToleratesOlderAndNewerRecords) {
    ByteArrayInputStream stream(FromHex("00000003 010203 00000001 07"));
    const Bytes values = {9, 9};
    // Three bytes are stored for two places: the third is read and dropped, so the next read
    // starts at its own count.
    EXPECT_THAT(ReadArray(stream, values), IsHex("0102"));
    // The read fills the defaults in place. One stored byte replaces the first, and the second is
    // the 02 of the read before, not the 9.
    EXPECT_THAT(ReadArray(stream, values), IsHex("0702"));
    // The stream is at its end from here on: a read with a default gives that default, one without
    // gives null.
    EXPECT_EQ(ReadArray(stream, values), values);
    EXPECT_TRUE(ReadArray<Bytes>(stream).IsNull());
    const Ref<Lap> lap = Make<Lap>();
    EXPECT_EQ(ReadObject(stream, lap), lap);
}

TEST_F(StreamUtilTest, FalseLengthsFailAtTheEndOfTheData) {
    ByteArrayInputStream block(FromHex("7FFFFFFF 0102"));
    EXPECT_THAT([&] { Read(block, true); }, ThrowsText<EOFException>("request[2147483647] read[2]"));
    ByteArrayInputStream rows(FromHex("7FFFFFFF 00000000"));
    // The first row has count 0 and is read as empty; the second finds no count at all, hence four
    // bytes wanted and none read.
    EXPECT_THAT([&] { ReadArray<Array<Array<int>>>(rows); }, ThrowsText<EOFException>("request[4] read[0]"));
    // A Shift_JIS lead byte with nothing after it fails as its decoding does.
    ByteArrayInputStream cutText(FromHex("00000001 81"));
    EXPECT_THAT([&] { ReadString(cutText); }, ThrowsText<IndexOutOfRangeException>(JString::CUT_SJIS_MESSAGE));
}

TEST_F(StreamUtilTest, BlocksGrowWhenTheStreamCannotTellItsLength) {
    // Reports one byte however many are left, so a reader cannot size its buffer from it.
    struct UnmeasuredStream : ByteArrayInputStream {
        using ByteArrayInputStream::ByteArrayInputStream;
        int Available() override { return 1; }
    };
    const Bytes data = RandomBytes(5000, 1);
    ByteArrayOutputStream os;
    Write(os, data, true);
    WriteArray(os, data);
    UnmeasuredStream stream(os.ToByteArray());
    EXPECT_TRUE(Read(stream, true).SameElements(data));
    EXPECT_TRUE(ReadArray<Bytes>(stream).SameElements(data));
}

TEST_F(StreamUtilTest, VersionRecordsNestAndOtherDataIsLeftUnread) {
    ByteArrayOutputStream os;
    WriteVersion(os, 12);
    WriteVersion(os, 1001);
    ByteArrayInputStream stream(os.ToByteArray());
    const VersionObject outer = ReadVersion(stream);
    {
        // The record with 1001 is not taken as a version: it stays unread, and the version is 0 as
        // long as inner lives.
        const VersionObject inner = ReadVersion(stream);
        EXPECT_EQ(stream.Version(), 0);
    }
    EXPECT_EQ(stream.Version(), 12);
    EXPECT_THAT(Read(stream), IsHex("564552 000003E9"));

    // The mark is whole but its number lacks a byte, so all six bytes are given back.
    ByteArrayInputStream cut(FromHex("564552 00000C"));
    const VersionObject none = ReadVersion(cut);
    EXPECT_EQ(cut.Version(), 0);
    EXPECT_EQ(cut.Available(), 6);
}

TEST_F(StreamUtilTest, VersionCodeFollowsTheOpenRecordAndRefusesNewerOnes) {
    const Ref<VersionCode> code = Make<VersionCode>(3);
    const Ref<ByteArrayInputStream> older = code->OpenRead(FromHex("00000002"));
    // While the older record is open, writing uses its version 2, not the 3 that code was made
    // with.
    EXPECT_THAT(code->OpenWrite()->ToByteArray(), IsHex("00000002"));
    EXPECT_THROW(code->OpenRead(FromHex("00000004")), Exception);
    // The refused record opened no scope, so the version of the open one still holds.
    EXPECT_EQ(code->Version(), 2);
    older->Dispose();
    EXPECT_EQ(code->Version(), 3);

    try {
        code->OpenRead(FromHex("00000004"));
        ADD_FAILURE();
    } catch (const Exception& refusal) {
        EXPECT_EQ(refusal.Message(),
                  "書き込まれているバージョンが新しすぎるため読み込めません。アップデートが必要です。"
                  "データバージョン[4] > アプリバージョン[3]");
    }
    const Ref<VersionCode> copy = Make<VersionCode>(*code);
    copy->Push(1);
    EXPECT_EQ(std::pair(copy->Version(), code->Version()), std::pair(1, 3));
}

TEST_F(StreamUtilTest, AVersionedReadThatFailsEndsItsScope) {
    const Ref<VersionCode> code = Make<VersionCode>(3);
    try {
        const Ref<ByteArrayInputStream> record = code->OpenRead(FromHex("00000002 00"));
        // One byte is left for a four-byte int. The exception destroys record on its way out, and
        // that alone must close the scope.
        StreamUtil::ReadInt(*record);
        ADD_FAILURE();
    } catch (const EOFException&) {
    }
    EXPECT_EQ(code->Version(), 3);
    EXPECT_THAT(code->OpenWrite()->ToByteArray(), IsHex("00000003"));
}

// Disposing an inner record twice must not end the scope of the record around it.
TEST_F(StreamUtilTest, ARecordDisposedTwiceEndsOnlyItsOwnScope) {
    const Ref<VersionCode> code = Make<VersionCode>(3);
    const Ref<ByteArrayInputStream> outer = code->OpenRead(FromHex("00000002"));
    {
        const Ref<ByteArrayInputStream> inner = code->OpenRead(FromHex("00000001"));
        inner->Dispose();
        // A second pop here would end the outer scope too and give 3 instead of 2.
        inner->Dispose();
        EXPECT_EQ(code->Version(), 2);
    }
    EXPECT_EQ(code->Version(), 2) << "nor may destroying it";
    outer->Dispose();
    EXPECT_EQ(code->Version(), 3);
}

TEST_F(StreamUtilTest, FixUpsRunOnceInTheirOwnScope) {
    std::string order;
    AddFinalDeserialize([&] { order += "outer "; });
    // No scope was pushed yet, so this pop must neither run nor drop the outer fix-up, which still
    // comes last.
    PopFinalDeserialize();
    PushFinalDeserialize();
    AddFinalDeserialize([&] {
        // Added while the fix-ups of the inner scope run, it still runs in that scope and so
        // before the outer one.
        AddFinalDeserialize([&] { order += "added "; });
        order += "inner ";
    });
    PopFinalDeserialize();
    ExecuteFinalDeserialize();
    ExecuteFinalDeserialize();
    EXPECT_EQ(order, "inner added outer ");
}

TEST_F(StreamUtilTest, StoredTextsAreTranslatedAndCollected) {
    // A byte-order mark in front of the table stays part of its first key.
    folders_.Package("translate_table.txt", FromText("\xEF\xBB\xBFX\tY\nA\\nB\tC\\nD\n12\ttwelve"));
    // The table holds line breaks as a backslash and n, and the lookup ignores the carriage
    // return.
    EXPECT_EQ(ReadTranslate("A\r\nB"), "C\nD");
    // The table has a row for 12, yet a text of digits comes back unchanged.
    EXPECT_EQ(ReadTranslate("12"), "12");
    EXPECT_EQ(ReadTranslate("X"), "X");
    EXPECT_EQ(ReadTranslate("\xEF\xBB\xBFX"), "Y");

    Config::TESSEL_EDITOR = true;
    const std::string folder = host::GetPackageFolder() + "/Resources/Data";
    host::CreateFolders(folder);
    // Already in the table as a translation, so it adds no row. The next text is unknown and is
    // added as its own translation, with the tab escaped.
    WriteTranslate("C\nD");
    WriteTranslate("new\ttext");
    const auto table = host::ReadFile(folder + "/translate_table.txt");
    ASSERT_TRUE(table);
    EXPECT_EQ(std::string(table->begin(), table->end()),
              "\xEF\xBB\xBFX\tY\nA\\nB\tC\\nD\n12\ttwelve\nnew\\ttext\tnew\\ttext");

    // Without its folder the table cannot be written, and the string write fails.
    host::DeleteFolder(folder);
    EXPECT_THROW(WriteTranslate("lost"), IOException);
    EXPECT_FALSE(host::FolderExists(folder));
}

}  // namespace
}  // namespace quorvel
