// The serializer's scalars, strings, byte blocks and array counts.
#include "framework/io/stream_util.h"

#include <cxxabi.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <limits>
#include <memory>

#include "framework/base/byte_array_output_stream.h"
#include "framework/base/config.h"
#include "framework/base/exceptions.h"
#include "framework/base/input_stream.h"
#include "framework/base/string_ex.h"
#include "framework/base/string_util.h"

namespace quorvel::StreamUtil {
namespace {

// Turns values into bytes and back for records. Fixed-width values pass through
// `detail::WriteBits` and `detail::ReadBits` one byte at a time, while blocks of bytes move
// through `Fill` or a whole `Write`. Strings are blocks behind a four-byte length. Reading has to
// repeat the order and widths of the writing, since nothing in the data tells one value from the
// next. This size bounds what is allocated on the word of a stored length alone.
constexpr int BLOCK_SIZE = 1024;
constexpr float OLD_FLOAT_SCALE = 10'000.0f;

[[noreturn]] void ThrowEndOfData(int requested, int obtained) {
    throw EOFException(Concat("request[", requested, "] read[", obtained, "]"));
}

/// Reads on until `buf` holds `end` bytes or the data ends, and returns how many it holds then.
int Fill(InputStream& stream, const Bytes& buf, int filled, int end) {
    while (filled < end) {
        const int count = stream.Read(buf, filled, end - filled);
        // A negative count is the end of the data. A shorter count than asked for is not, so the
        // loop asks again for the rest.
        if (count < 0) break;
        filled += count;
    }
    return filled;
}

uint64_t ReadBitsLittleEndian(InputStream& stream, int width) {
    // The bytes 34 12 arrive as 0x3412, and the loop turns them round to 0x1234.
    uint64_t bigEndian = detail::ReadBits(stream, width);
    uint64_t swapped = 0;
    for (int i = 0; i < width; i++) {
        swapped = swapped << 8 | (bigEndian & 0xFF);
        bigEndian >>= 8;
    }
    return swapped;
}

/// Any width but 1, 2 and 8 means 4.
int NormalWidth(int width) {
    return width == 1 || width == 2 || width == 8 ? width : COUNT_WIDTH;
}

/// The largest signed number of that many bytes, which a count must stay below.
int64_t CountLimit(int width) {
    // Width 1 shifts by 56 and gives 127; width 4 shifts by 32 and gives 2,147,483,647.
    return std::numeric_limits<int64_t>::max() >> (64 - 8 * width);
}

int64_t ReadSigned(InputStream& stream, int width) {
    const int unusedBits = 64 - 8 * width;
    // Moving the value to the top and back copies its sign bit downwards: a one-byte FF becomes
    // -1, not 255. Without this a null count would be lost at widths below 8.
    return static_cast<int64_t>(detail::ReadBits(stream, width) << unusedBits) >> unusedBits;
}

}  // namespace

namespace detail {

void ThrowUnsupported(const std::type_info& type) {
    // The demangled name is allocated with malloc, hence `free` as the deleter. It is null when
    // demangling fails, and the raw name then serves.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const String name = demangled ? String(demangled.get()) : String(type.name());
    throw ArgumentException("StreamUtil.ReadArray : unsupported by " + name.Replace("::", "."));
}

bool IsExhausted(InputStream& stream) {
    return stream.Available() <= 0;
}

/// The bytes go out one at a time, so that any stream that takes single bytes can take them.
void WriteBits(OutputStream& os, uint64_t bits, int width) {
    for (int i = 0; i < width; i++) {
        // The highest byte goes first: at width 4 the shifts are 24, 16, 8 and 0.
        os.Write(static_cast<int>(bits >> (8 * (width - 1 - i)) & 0xFF));
    }
}

uint64_t ReadBits(InputStream& stream, int width) {
    uint64_t bits = 0;
    for (int i = 0; i < width; i++) {
        const int byte = stream.Read();
        // The message gives the bytes wanted and those found, so an int with two bytes left
        // reports request[4] read[2]. Those two are already consumed.
        if (byte < 0) ThrowEndOfData(width, i);
        bits = bits << 8 | static_cast<uint64_t>(byte);
    }
    return bits;
}

void WriteCount(OutputStream& os, int count, int width) {
    const int64_t limit = CountLimit(NormalWidth(width));
    // Checked before a byte goes out. One byte holds counts up to 126, as 127 is refused. The -1
    // of a null array passes and is written as FF in every byte, which `ReadSigned` restores.
    if (count >= limit) throw ArgumentException(Concat("StreamUtil.WriteArray : out of range ", count, " >= ", limit));
    WriteBits(os, static_cast<uint64_t>(count), NormalWidth(width));
}

int ReadCount(InputStream& stream, int width) {
    const int64_t count = ReadSigned(stream, NormalWidth(width));
    // Only width 8 can exceed an int. -1 goes back to the caller as the mark of null; anything
    // lower is damage.
    if (count < NULL_LENGTH || count > std::numeric_limits<int>::max()) {
        throw OverflowException(Concat("StreamUtil.ReadArray : bad count ", count));
    }
    return static_cast<int>(count);
}

int InitialCapacity(InputStream& stream, int count) {
    // A damaged count of 1,000,000 with 300 bytes available reserves 1,024, not a million.
    return std::min(count, std::max(stream.Available(), BLOCK_SIZE));
}

}  // namespace detail

Bytes Read(InputStream& stream, int size) {
    if (size == NULL_LENGTH) return nullptr;

    // Each block is handed on only once it is full, so it need not be zeroed first.
    Bytes data = Bytes::ForOverwrite(detail::InitialCapacity(stream, size));
    int filled = Fill(stream, data, 0, data.Length());
    while (filled < size) {
        // A block that is not full means that the data ended, so this test must come before any
        // growth.
        if (filled < data.Length()) ThrowEndOfData(size, filled);
        // Doubles, but never past `size`: 5,000 bytes with nothing reported available take blocks
        // of 1,024, 2,048, 4,096 and 5,000.
        const Bytes larger = Bytes::ForOverwrite(filled + std::min(filled, size - filled));
        std::copy(data.begin(), data.end(), larger.begin());
        data = larger;
        filled = Fill(stream, data, filled, data.Length());
    }
    return data;
}

Bytes Read(InputStream& stream, const Bytes& buf, int size) {
    if (size == NULL_LENGTH) return nullptr;
    // `buf` must have room for `size` bytes. When the data ends early, its start has already been
    // overwritten.
    const int filled = Fill(stream, buf, 0, size);
    if (filled < size) ThrowEndOfData(size, filled);
    return buf;
}

Bytes Read(InputStream& stream) {
    ByteArrayOutputStream collected;
    const Bytes block(BLOCK_SIZE);
    while (true) {
        const int count = stream.Read(block, 0, BLOCK_SIZE);
        if (count < 0) return collected.ToByteArray();
        // The block is reused, so only its first `count` bytes belong to this round.
        collected.Write(block, 0, count);
    }
}

Bytes Read(InputStream& stream, bool size) {
    if (!size) return Read(stream);
    const int length = ReadInt(stream);
    // The int picks the overload that takes an exact size and maps -1 to null; a bool would pick
    // this one again.
    return Read(stream, length);
}

void Write(OutputStream& os, const Bytes& data, bool size) {
    if (size) {
        // Null is stored as length -1 and an empty block as 0, neither followed by bytes.
        WriteInt(os, data ? data.Length() : NULL_LENGTH);
        if (!data) return;
    }
    if (data.Length() > 0) os.Write(data);
}

bool ReadBoolean(InputStream& stream) {
    return ReadUnsignedByte(stream) == 1;
}

int8_t ReadByte(InputStream& stream) {
    return static_cast<int8_t>(detail::ReadBits(stream, sizeof(int8_t)));
}

uint8_t ReadUnsignedByte(InputStream& stream) {
    return static_cast<uint8_t>(detail::ReadBits(stream, sizeof(uint8_t)));
}

int16_t ReadShort(InputStream& stream) {
    return static_cast<int16_t>(detail::ReadBits(stream, sizeof(int16_t)));
}

uint16_t ReadUnsignedShort(InputStream& stream) {
    return static_cast<uint16_t>(detail::ReadBits(stream, sizeof(uint16_t)));
}

int ReadInt(InputStream& stream) {
    return static_cast<int>(detail::ReadBits(stream, sizeof(int)));
}

uint32_t ReadUnsignedInt(InputStream& stream) {
    return static_cast<uint32_t>(detail::ReadBits(stream, sizeof(uint32_t)));
}

int64_t ReadLong(InputStream& stream) {
    return static_cast<int64_t>(detail::ReadBits(stream, sizeof(int64_t)));
}

uint64_t ReadUnsignedLong(InputStream& stream) {
    return detail::ReadBits(stream, sizeof(uint64_t));
}

float ReadFloat(InputStream& stream) {
    return std::bit_cast<float>(ReadInt(stream));
}

double ReadDouble(InputStream& stream) {
    return std::bit_cast<double>(ReadLong(stream));
}

int16_t ReadShortLE(InputStream& stream) {
    return static_cast<int16_t>(ReadBitsLittleEndian(stream, sizeof(int16_t)));
}

int ReadIntLE(InputStream& stream) {
    return static_cast<int>(ReadBitsLittleEndian(stream, sizeof(int)));
}

int64_t ReadLongLE(InputStream& stream) {
    return static_cast<int64_t>(ReadBitsLittleEndian(stream, sizeof(int64_t)));
}

float ReadFloat_iOS_OLD(InputStream& stream) {
    // A stored 15,000 gives 1.5.
    return static_cast<float>(ReadInt(stream)) / OLD_FLOAT_SCALE;
}

int CheckStoredIndex(int64_t index, int64_t length, const char* what) {
    // Compared at 64 bits before the narrowing, so a huge index cannot wrap into the range. A
    // `length` of 0 refuses every index.
    if (index < 0 || index >= length) throw IllegalFileException(Concat("A record names ", what, " ", index));
    return static_cast<int>(index);
}

void WriteBoolean(OutputStream& os, bool data) {
    WriteByte(os, data ? 1 : 0);
}

void WriteByte(OutputStream& os, int data) {
    // -1 and 255 both write FF; the choice of `ReadByte` or `ReadUnsignedByte` decides which comes
    // back.
    detail::WriteBits(os, static_cast<uint64_t>(data), sizeof(int8_t));
}

void WriteShort(OutputStream& os, int data) {
    detail::WriteBits(os, static_cast<uint64_t>(data), sizeof(int16_t));
}

// The 64-bit parameter lets a full unsigned int through: 4,294,967,295 and -1 give the same four
// bytes.
void WriteInt(OutputStream& os, int64_t data) {
    detail::WriteBits(os, static_cast<uint64_t>(data), sizeof(int32_t));
}

void WriteLong(OutputStream& os, int64_t data) {
    detail::WriteBits(os, static_cast<uint64_t>(data), sizeof(int64_t));
}

void WriteFloat(OutputStream& os, float data) {
    // The bit pattern is stored, not a rounded number: 1.0 goes out as 3F 80 00 00.
    WriteInt(os, std::bit_cast<int32_t>(data));
}

void WriteDouble(OutputStream& os, double data) {
    WriteLong(os, std::bit_cast<int64_t>(data));
}

String ReadString(InputStream& stream) {
    const Bytes bytes = Read(stream, true);
    if (!bytes) return nullptr;
    const String text = StringUtil::GetString(bytes);
    // Translation happens on reading only; the record itself keeps the text that `WriteString` was
    // given.
    return Config::SAVEDATA_LOCALIZE ? ReadTranslate(text) : text;
}

void WriteString(OutputStream& os, const String& data) {
    if (Config::SAVEDATA_LOCALIZE) WriteTranslate(data);
    Write(os, data.IsNull() ? Bytes() : StringEx::GetBytes(data), true);
}

void WriteInts(OutputStream& os, const Array<int>& values) {
    for (const int value : values) {
        WriteInt(os, value);
    }
}

Array<int> ReadInts(InputStream& stream, int count) {
    // There is no null form here, so -1 is refused like any other negative count.
    if (count < 0) ThrowNegativeLength(count);
    std::vector<int> values;
    while (std::ssize(values) < count) {
        values.push_back(ReadInt(stream));
    }
    return Array<int>::From(values);
}

void WriteDoubleIntArray(OutputStream& os, const Array<Array<int>>& data) {
    // The table {{5}} becomes the byte 0, then the ints 1 (rows), 1 (length of the row) and 5.
    WriteBoolean(os, data.IsNull());
    if (!data) return;
    WriteInt(os, data.Length());
    for (const Array<int>& row : data) {
        WriteInt(os, row.Length());
        for (const int value : row) {
            WriteInt(os, value);
        }
    }
}

}  // namespace quorvel::StreamUtil
