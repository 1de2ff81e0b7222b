/*
 * Encodes typed values as bytes for another stream, the counterpart of DataInputStream. The wider
 * numbers go through WriteBigEndian, with signed and floating-point values first turned into
 * unsigned ones of the same bits. Nothing marks the type of a value in the output, so a reader
 * must ask for the same types in the same order.
 */
#include "framework/base/data_output_stream.h"

#include <array>
#include <bit>
#include <limits>

#include "framework/base/config.h"
#include "framework/base/string_ex.h"
#include "framework/base/wrapped_system_stream.h"
#include "framework/io/stream_util.h"

namespace quorvel {

DataOutputStream::DataOutputStream(OutputStream& out) : OutputStream(out.GetWrappedStream()) {}

template <class Unsigned>
void DataOutputStream::WriteBigEndian(Unsigned value) {
    std::array<uint8_t, sizeof(Unsigned)> bytes;
    // Filled from the back, since the lowest 8 bits belong in the last byte: 258 puts 02 there,
    // then 01 before it.
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
        *byte = static_cast<uint8_t>(value);
        value >>= 8;
    }
    WriteBlock(bytes);
}

void DataOutputStream::Close() {
    OutputStream::Close();
    OutputStream::Close();
}

void DataOutputStream::WriteBoolean(bool value) {
    Write(value ? 1 : 0);
}

void DataOutputStream::WriteByte(int value) {
    Write(value);
}

void DataOutputStream::WriteShort(int value) {
    // Keeps the low 16 bits, so -1 and 65535 both write FF FF, and the reader's choice of
    // ReadShort or ReadUnsignedShort decides which comes back.
    WriteBigEndian(static_cast<uint16_t>(value));
}

void DataOutputStream::WriteInt(int value) {
    WriteBigEndian(static_cast<uint32_t>(value));
}

void DataOutputStream::WriteLong(int64_t value) {
    WriteBigEndian(static_cast<uint64_t>(value));
}

void DataOutputStream::WriteFloat(float value) {
    WriteBigEndian(std::bit_cast<uint32_t>(value));
}

void DataOutputStream::WriteDouble(double value) {
    WriteBigEndian(std::bit_cast<uint64_t>(value));
}

void DataOutputStream::WriteUTF(const String& text) {
    if (Config::SAVEDATA_LOCALIZE) StreamUtil::WriteTranslate(text);
    // Encoded before anything is written, because the count is in bytes and not in characters: "é"
    // counts as 2.
    const Bytes bytes = StringEx::GetBytes(text);
    // Refused rather than written with the low 16 bits of its count: such a record would read back as a shorter text
    // followed by the rest of its bytes taken for the next values.
    if (bytes.Length() > std::numeric_limits<uint16_t>::max()) {
        throw IOException(Concat("A text of ", bytes.Length(), " bytes does not fit a 16-bit count."));
    }
    // The check above makes the cut to 16 bits lossless: 40000 is written as 9C 40 and
    // ReadUnsignedShort returns 40000.
    WriteShort(bytes.Length());
    Write(bytes);
}

void DataOutputStream::Reverse(const Bytes& data) {
    std::reverse(data.begin(), data.end());
}

}  // namespace quorvel
