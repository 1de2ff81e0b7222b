/*
 * Checks the byte streams from both ends: what the data streams write and read back, how
 * positions, marks and views behave, and how an adapter keeps in step with the stream behind it.
 * Small hand-made streams stand in for sources that cannot seek, that return few bytes at a time
 * or that count their closes. The last tests look for stale bytes in memory buffers that shrink,
 * grow or are reset.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/data_input_stream.h"
#include "framework/base/data_output_stream.h"
#include "framework/base/exceptions.h"
#include "framework/base/stream.h"
#include "framework/base/wrapped_system_stream.h"

namespace quorvel {
namespace {

using testing::ElementsAre;

/// Yields 1, 2, 3 without a source.
class CountingStream : public InputStream {
public:
    // The counter stops at 3, so reads after the end keep returning END_OF_DATA.
    int Read() override { return last_ < 3 ? ++last_ : END_OF_DATA; }

private:
    int last_ = 0;
};

TEST(DataStreams, RoundTripBigEndian) {
    ByteArrayOutputStream bytes;
    DataOutputStream out(bytes);
    out.WriteShort(-2);
    // Only the low eight bits are written: 0x107 becomes 7.
    out.Write(0x107);
    out.WriteFloat(1.0f);
    out.WriteUTF("A");
    // In order: -2 as FF FE, the single byte 7, 1.0f as 3F 80 00 00, then the text as a two-byte
    // length of 1 and its one byte.
    EXPECT_THAT(bytes.ToByteArray(), ElementsAre(0xFF, 0xFE, 7, 0x3F, 0x80, 0, 0, 0, 1, 'A'));
    // The length has two bytes, so 65535 is the longest text that fits.
    const String longest = std::string(65535, 'x');
    out.WriteUTF(longest);
    out.WriteLong(-5'000'000'000);
    out.WriteInt(0x01020304);
    out.WriteUTF("");
    out.Close();

    DataInputStream in(Make<ByteArrayInputStream>(bytes.ToByteArray()));
    EXPECT_EQ(in.ReadShort(), -2);
    EXPECT_EQ(in.Read(), 7);
    EXPECT_EQ(in.ReadFloat(), 1.0f);
    EXPECT_EQ(in.ReadUTF(), "A");
    EXPECT_EQ(in.ReadUTF(), longest);
    EXPECT_EQ(in.ReadLong(), -5'000'000'000);
    // Written with the high byte first and read with the low byte first, so the four bytes come
    // out reversed.
    EXPECT_EQ(in.ReadIntLE(), 0x04030201);
    EXPECT_EQ(in.ReadUTF(), "");
    // Asking for no bytes succeeds even though the data is used up.
    in.ReadFully(Bytes(0));
    in.Close();
    EXPECT_THROW(in.Read(), InvalidOperationException);
}

TEST(DataStreams, DataThatEndsEarlyIsAnError) {
    // Each call makes a new stream at its first byte. Three bytes are too few for an int, and the
    // length 2 promises one byte more than follows.
    const auto shortData = [] { return Make<DataInputStream>(Make<ByteArrayInputStream>(Bytes{0, 2, 'A'})); };
    EXPECT_THROW(shortData()->ReadInt(), EOFException);
    EXPECT_THROW(shortData()->ReadFloat(), EOFException);
    EXPECT_THROW(shortData()->ReadDouble(), EOFException);
    EXPECT_THROW(shortData()->ReadUTF(), EOFException);
    EXPECT_THROW(shortData()->ReadFully(Bytes(4)), EOFException);
}

/// Hands over one byte per block read, and counts its closes.
class TrickleStream : public InputStream {
public:
    int Read() override { return next_ < 4 ? ++next_ : END_OF_DATA; }
    int ReadBlock(std::span<uint8_t> buffer) override {
        // Caps a read at one byte but leaves an empty buffer empty. ReadFully therefore has to ask
        // three times to fill its three bytes.
        return InputStream::ReadBlock(buffer.first(std::min<size_t>(buffer.size(), 1)));
    }
    void Close() override { closes++; }
    int closes = 0;

private:
    int next_ = 0;
};

TEST(DataStreams, ReadFullyWaitsForEveryByteAndCloseClosesTheSourceTwice) {
    TrickleStream trickle;
    DataInputStream in(trickle);
    // The array is const but its elements are not, and the call below fills them.
    const Bytes buffer(3);
    in.ReadFully(buffer);
    EXPECT_THAT(buffer, ElementsAre(1, 2, 3));
    in.Close();
    // One Close of the data stream reaches the source twice, so a source has to accept being
    // closed again.
    EXPECT_EQ(trickle.closes, 2);

    class ClosingTarget : public OutputStream {
    public:
        void Write(int) override {}
        void Close() override { closes++; }
        int closes = 0;
    } target;
    DataOutputStream(target).Close();
    EXPECT_EQ(target.closes, 2);
}

TEST(DataStreams, AnOverlongTextWritesNothing) {
    ByteArrayOutputStream bytes;
    EXPECT_THROW(DataOutputStream(bytes).WriteUTF(std::string(65536, 'x')), IOException);
    // The length has to be checked before anything goes out, or a stray prefix would remain in the
    // target.
    EXPECT_EQ(bytes.Size(), 0);
}

TEST(InputStream, MovesWithinItsView) {
    // The view covers the bytes 1 to 4. Positions count from the start of the view, not of the
    // array.
    ByteArrayInputStream view(Bytes{9, 1, 2, 3, 4, 9}, 1, 4);
    DataInputStream in(view);
    EXPECT_EQ(in.Read(Bytes(0)), -1);
    EXPECT_EQ(in.ReadByte(), 1);
    in.Mark(0);
    // Three bytes are left after the first, so the skip stops at the end and reports 3. Reset then
    // returns to the mark behind that first byte.
    EXPECT_EQ(in.Skip(10), 3);
    in.Reset();
    EXPECT_EQ(in.Available(), 3);
    in.SetPosition(0);
    EXPECT_EQ(in.ReadInt(), 0x01020304);
    EXPECT_EQ(in.Position(), 4);
    view.SetPosition(6);
    // A position past the end is accepted and not clamped: 4 - 6 = -2.
    EXPECT_EQ(view.Available(), -2);
}

TEST(InputStream, WithoutASourceKeepsTheBytesOfAShortRead) {
    CountingStream counting;
    InputStream& in = counting;
    const Bytes buffer(5);
    // Asks for four bytes from index 1 and gets three. The last element stays 0, and the bytes
    // read before the end are not lost.
    EXPECT_EQ(in.Read(buffer, 1, 4), 3);
    EXPECT_THAT(buffer, ElementsAre(0, 1, 2, 3, 0));
    EXPECT_EQ(in.Read(buffer), -1);
    EXPECT_THROW(in.Reset(), IOException);
    EXPECT_THROW(in.GetWrappedStream()->SetPosition(2), NotSupportedException);
}

/// Yields 1, 2, 3, 4, 5 and goes back to its mark, without a seekable source.
class MarkableStream : public InputStream {
public:
    int Read() override { return next_ < 5 ? ++next_ : END_OF_DATA; }
    void Mark(int) override { mark_ = next_; }
    bool MarkSupported() override { return true; }
    void Reset() override { next_ = mark_; }

private:
    int next_ = 0;
    int mark_ = 0;
};

TEST(InputStream, AnAdapterThatGoesBackToTheMarkCountsFromThere) {
    MarkableStream markable;
    const Ref<WrappedSystemStream> adapter = markable.GetWrappedStream();
    EXPECT_EQ(adapter->ReadByte(), 1);
    adapter->OnMark(16);
    EXPECT_EQ(adapter->ReadByte(), 2);
    EXPECT_EQ(adapter->ReadByte(), 3);
    // The source cannot seek, so the adapter gets back to 1 because its mark stands there.
    // Position 0 is not the mark and is refused below.
    adapter->SetPosition(1);
    EXPECT_EQ(adapter->Position(), 1);
    EXPECT_EQ(adapter->ReadByte(), 2);
    EXPECT_EQ(adapter->Position(), 2);
    EXPECT_THROW(adapter->SetPosition(0), NotSupportedException);
}

TEST(InputStream, AnAdapterOverASeekableStreamMovesItWhateverItCounted) {
    ByteArrayInputStream bytes(Bytes{1, 2, 3, 4, 5});
    const Ref<WrappedSystemStream> adapter = bytes.GetWrappedStream();
    bytes.Skip(3);  // past the adapter, whose own count stays 0
    // The adapter's count is already 0, so a shortcut for an unchanged position would leave the
    // source at 3.
    adapter->SetPosition(0);
    EXPECT_EQ(adapter->ReadByte(), 1);

    EXPECT_EQ(adapter->ReadByte(), 2);
    bytes.Mark(0);  // the adapter's own mark was never set and stands at 0
    // The mark of the source stands at 2. Going back by way of it would give 3 here, not 1.
    adapter->SetPosition(0);
    EXPECT_EQ(adapter->ReadByte(), 1);
    EXPECT_EQ(bytes.Position(), 1);
}

TEST(OutputStream, WritesOverAnAdapterGoStraightToTheStreamBehindIt) {
    ByteArrayOutputStream target;
    const Ref<WrappedSystemStream> adapter = target.GetWrappedStream();
    OutputStream out(adapter);
    out.Write(7);
    out.Write(Bytes{8, 9});
    EXPECT_THAT(target.ToByteArray(), ElementsAre(7, 8, 9));
    // The bytes bypass the adapter, so its own count does not move.
    EXPECT_EQ(adapter->Position(), 0);
}

TEST(InputStream, BlocksReadOverAStreamThatCannotSeekCountInItsPosition) {
    MarkableStream markable;
    DataInputStream in(markable);
    EXPECT_EQ(in.ReadShort(), 0x0102);
    EXPECT_EQ(in.Read(), 3);
    // The two bytes of the short count as well as the single one: 2 + 1 = 3.
    EXPECT_EQ(in.Position(), 3);
}

TEST(InputStream, VersionsNest) {
    InputStream in;
    in.PushVersion(5);
    in.PushVersion(7);
    in.PopVersion();
    EXPECT_EQ(in.Version(), 5);
    in.PopVersion();
    EXPECT_EQ(in.Version(), 0);
    in.SetVersion(3);
    // Nothing has been pushed here, so the pop leaves the version as it was set.
    in.PopVersion();
    EXPECT_EQ(in.Version(), 3);
}

/// The bytes that a memory stream grows by are left unset, so each way of lengthening it must show zeros.
TEST(MemoryStream, GrowingShowsZerosWhereNothingWasWritten) {
    MemoryStream stream(2);
    const std::vector<uint8_t> bytes(100, 7);
    stream.Write(bytes);
    stream.SetLength(3);
    // Bytes 3 to 5 held 7 before the stream was shortened, so lengthening it has to clear them.
    stream.SetLength(6);
    stream.SetPosition(300);
    stream.WriteByte(9);
    const std::span<const uint8_t> contents = stream.Contents();
    ASSERT_EQ(contents.size(), 301u);
    EXPECT_THAT(contents.subspan(0, 6), ElementsAre(7, 7, 7, 0, 0, 0));
    // The zeros run from index 3 to 299, which makes 297. Index 300 holds the 9 that was written
    // past the old end.
    EXPECT_EQ(std::count(contents.begin() + 3, contents.end() - 1, 0), 297);
    EXPECT_EQ(contents.back(), 9);
}

TEST(ByteArrayOutputStream, AResetShowsNothingOfTheBytesBefore) {
    ByteArrayOutputStream os;
    const std::vector<uint8_t> bytes(50, 7);
    os.WriteBlock(bytes);
    os.Reset();
    EXPECT_EQ(os.Size(), 0);
    os.Write(5);
    // Three bytes now lie where fifty sevens were, and both ways of reading must stop after the
    // third.
    os.WriteBlock(std::vector<uint8_t>{6, 8});
    EXPECT_THAT(os.Contents(), ElementsAre(5, 6, 8));
    EXPECT_THAT(os.ToByteArray().Span(), ElementsAre(5, 6, 8));
}

}  // namespace
}  // namespace quorvel
