/*
 * Decodes typed values from the bytes of another stream. The multi-byte readers go through
 * ReadBigEndian, which fetches exactly the bytes of one value, and the signed and floating-point
 * readers reinterpret the unsigned bits it returns. The order of the calls must therefore match
 * the order in which the values were written.
 */
#include "framework/base/data_input_stream.h"

#include <array>
#include <bit>

#include "framework/base/config.h"
#include "framework/base/jstring.h"
#include "framework/base/wrapped_system_stream.h"
#include "framework/io/stream_util.h"

namespace quorvel {

DataInputStream::DataInputStream(InputStream& in) : InputStream(in.GetWrappedStream()) {}

template <class Unsigned>
Unsigned DataInputStream::ReadBigEndian() {
    std::array<uint8_t, sizeof(Unsigned)> bytes;
    ReadExactly(bytes);
    // Each byte pushes the earlier ones up by 8 bits, so 01 02 becomes 0x0102, or 258. The result
    // does not depend on the byte order of the machine.
    uint64_t value = 0;
    for (const uint8_t byte : bytes) {
        value = value << 8 | byte;
    }
    return static_cast<Unsigned>(value);
}

bool DataInputStream::ReadBoolean() {
    return ReadUnsignedByte() != 0;
}

int8_t DataInputStream::ReadByte() {
    // The upper half of the range turns negative: 0xFF reads as -1 here and as 255 from
    // ReadUnsignedByte.
    return static_cast<int8_t>(ReadUnsignedByte());
}

int DataInputStream::ReadUnsignedByte() {
    return ReadBigEndian<uint8_t>();
}

char16_t DataInputStream::ReadChar() {
    return ReadBigEndian<char16_t>();
}

int16_t DataInputStream::ReadShort() {
    return static_cast<int16_t>(ReadUnsignedShort());
}

int DataInputStream::ReadUnsignedShort() {
    return ReadBigEndian<uint16_t>();
}

int DataInputStream::ReadInt() {
    return static_cast<int>(ReadBigEndian<uint32_t>());
}

int DataInputStream::ReadIntLE() {
    // Swaps the finished big-endian value: the bytes 78 56 34 12 are read as 0x78563412 and become
    // 0x12345678.
    return static_cast<int>(__builtin_bswap32(ReadBigEndian<uint32_t>()));
}

int64_t DataInputStream::ReadLong() {
    return static_cast<int64_t>(ReadBigEndian<uint64_t>());
}

float DataInputStream::ReadFloat() {
    // Takes over the bits and does not convert the number: 0x3F800000 gives 1.0f.
    return std::bit_cast<float>(ReadInt());
}

double DataInputStream::ReadDouble() {
    return std::bit_cast<double>(ReadLong());
}

String DataInputStream::ReadUTF() {
    // The count is read unsigned; as a signed short, a text of 32768 bytes or more would get a
    // negative length.
    const Bytes bytes(ReadUnsignedShort());
    ReadFully(bytes);
    const String text = JString::New(bytes, 0, bytes.Length());
    return Config::SAVEDATA_LOCALIZE ? StreamUtil::ReadTranslate(text) : text;
}

void DataInputStream::ReadFully(const Bytes& buffer) {
    ReadExactly(buffer.Span());
}

void DataInputStream::ReadFully(const Bytes& buffer, int offset, int length) {
    ReadExactly(buffer.Span(offset, length));
}

void DataInputStream::Close() {
    InputStream::Close();
    InputStream::Close();
}

int DataInputStream::SkipBytes(int count) {
    return static_cast<int>(Skip(count));
}

void DataInputStream::Reverse(const Bytes& data) {
    std::reverse(data.begin(), data.end());
}

}  // namespace quorvel
