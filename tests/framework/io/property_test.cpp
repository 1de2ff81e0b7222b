/*
 * Pins down the byte form of Property and how Load treats data that does not fit, is cut short or
 * lies about its sizes. Most tests turn the record from MakeSave into bytes, load them into
 * another Property and compare the hex of both. Hand-written hex covers the cases that ToByteArray
 * would not produce.
 */
#include "framework/io/property.h"

#include "framework/base/input_stream.h"
#include "framework/base/stream.h"
#include "framework/io/io_fixture.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using PropertyTest = IoTest;

Ref<Property> WithInts(const Array<int>& ints) {
    return Make<Property>(nullptr, ints, nullptr, nullptr, nullptr);
}

// The values cover the edge cases of each section: a negative int, non-ASCII and empty strings,
// and a blob that is filled, null or of length zero.
Property MakeSave() {
    return Property({WithInts({1}), WithInts({2})}, {3, -1}, {5}, {"チーム", ""}, {FromHex("AB"), nullptr, Bytes(0)});
}

TEST_F(PropertyTest, WritesItsFixedFormAndLoadsItBack) {
    const Property record(nullptr, {1, -1}, nullptr, {"A"}, {nullptr, FromHex("AB")});
    // The first int counts the sections, and each section is its type, its element count and its
    // elements. Strings and blobs carry their length first, so "A" is 00000001 41, and a null blob
    // is the length FFFFFFFF without any bytes.
    EXPECT_THAT(record.ToByteArray(), IsHex("00000005 00000000 00000000 00000001 00000002 00000001 FFFFFFFF "
                                            "00000002 00000000 00000003 00000001 00000001 41 "
                                            "00000004 00000002 FFFFFFFF 00000001 AB"));
    Property loaded;
    loaded.Load(MakeSave().ToByteArray());
    EXPECT_EQ(ToHex(loaded.ToByteArray()), ToHex(MakeSave().ToByteArray()));
    EXPECT_EQ(loaded.strs[0], "チーム");
}

TEST_F(PropertyTest, LoadingKeepsTheShapeOfTheDefaults) {
    // Arrays present before Load keep their length. Of two loaded sub-records one fits, its ints
    // {8, 9} become {1, 9}, {7} takes the 3 and drops the -1, and {0, 6} becomes {5, 6}. The null
    // blob array takes the three blobs of the data.
    Property record({WithInts({8, 9})}, {7}, {0, 6}, nullptr, nullptr);
    record.Load(MakeSave().ToByteArray());
    ASSERT_EQ(record.pros.Length(), 1);
    EXPECT_THAT(record.pros[0]->ints, ElementsAre(1, 9));
    EXPECT_THAT(record.ints, ElementsAre(3));
    EXPECT_THAT(record.lngs, ElementsAre(5, 6));
    EXPECT_EQ(record.Size(Property::TYPE_BIN), 3);
}

TEST_F(PropertyTest, LoadsFromAStreamThatCannotTellWhatIsLeft) {
    const auto streamOf = [](const Bytes& data) { return InputStream::Wrap(Make<MemoryStream>(data)); };
    // Available() is 0 although the data is all there, so Load cannot use it to judge a count.
    ASSERT_EQ(streamOf(MakeSave().ToByteArray())->Available(), 0);
    Property loaded;
    loaded.Load(*streamOf(MakeSave().ToByteArray()));
    EXPECT_EQ(ToHex(loaded.ToByteArray()), ToHex(MakeSave().ToByteArray()));

    Property damaged;
    // One section of type 2 claims 7FFFFFFF longs, about 16 GB, with a single byte behind it. The
    // end of the data has to be noticed, and lngs stays null.
    EXPECT_THROW(damaged.Load(*streamOf(FromHex("00000001 00000002 7FFFFFFF 00"))), EOFException);
    EXPECT_TRUE(damaged.lngs.IsNull());
}

TEST_F(PropertyTest, ACopySharesNothingAndKeepsNullBlobs) {
    const Property save = MakeSave();
    const Ref<Property> copy = save.ToProperty();
    EXPECT_TRUE(copy->bins[1].IsNull());
    copy->pros[0]->ints[0] = 0;
    copy->ints[0] = 0;
    copy->strs[0] = "";
    copy->bins[0][0] = 0;
    // The copy was changed in its sub-record, ints, strings and blob bytes. An array shared
    // between the two would show up here.
    EXPECT_EQ(ToHex(save.ToByteArray()), ToHex(MakeSave().ToByteArray()));
}

TEST_F(PropertyTest, OnlyTheOldLayoutMayLackSections) {
    // The header promises five sections, but the data ends after the ints with their one value
    // 0x2A, which is 42.
    const Bytes data = FromHex("00000005 00000001 00000001 0000002A");
    Property record;
    record.Load_iOS_OLD(data);
    EXPECT_THAT(record.ints, ElementsAre(42));
    EXPECT_THROW(record.Load(data), EOFException);
}

TEST_F(PropertyTest, RefusesFalseCountsAndEndlessNesting) {
    Property record;
    EXPECT_THROW(record.Load(FromHex("00000001 00000002 7FFFFFFF 00")), EOFException);
    EXPECT_TRUE(record.lngs.IsNull());

    // A null sub-record is damage even where the defaults have no room for it.
    const std::string empty =
        "00000005 00000000 00000000 00000001 00000000 00000002 00000000 00000003 00000000 "
        "00000004 00000000";
    Property oneSubRecord({WithInts({1})}, nullptr, nullptr, nullptr, nullptr);
    // An empty record is 4 bytes for the section count and 8 for each of five sections, 44 or 0x2C
    // in all. The second sub-record has no place in oneSubRecord but is still read.
    EXPECT_NO_THROW(oneSubRecord.Load(FromHex("00000001 00000000 00000002 0000002C" + empty + "0000002C" + empty)));
    EXPECT_THROW(oneSubRecord.Load(FromHex("00000001 00000000 00000002 0000002C" + empty + "FFFFFFFF")), IOException);

    Ref<Property> nested = Make<Property>();
    // Sixty-four wraps around an empty record are the deepest nesting that loads; tooDeep adds the
    // sixty-fifth.
    for (int depth = 1; depth <= 64; depth++) {
        nested = Make<Property>(Array<Ref<Property>>{nested}, nullptr, nullptr, nullptr, nullptr);
    }
    EXPECT_NO_THROW(Property().Load(nested->ToByteArray()));
    const Property tooDeep({nested}, nullptr, nullptr, nullptr, nullptr);
    EXPECT_THROW(Property().Load(tooDeep.ToByteArray()), IOException);
}

TEST_F(PropertyTest, SurvivesDamagedData) {
    FeedDamagedCopies(MakeSave().ToByteArray(), [](const Bytes& data) { Property().Load(data); });
    // The target has arrays of its own here, so damaged data also runs through the code that fits
    // it to existing lengths.
    FeedDamagedCopies(MakeSave().ToByteArray(), [](const Bytes& data) { MakeSave().Load(data); });
}

}  // namespace
}  // namespace quorvel
