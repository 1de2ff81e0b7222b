// Numbers to and from their bytes. With `endian` on the order is big-endian, otherwise the machine's own.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "runtime/runtime.h"

namespace quorvel::EncodeUtil {

/// Turns the first `length` bytes from the machine's order into big-endian or back: in place when they are the whole
/// array, otherwise in a copy.
Bytes ConvertEndian(const Bytes& data, int length);

/// Writes the value at the start of `buffer` and returns that.
template <class Number>
Bytes ToByteAry(Number value, const Bytes& buffer, bool endian) {
    auto bytes = std::bit_cast<std::array<uint8_t, sizeof(Number)>>(value);
    if (endian && std::endian::native == std::endian::little) std::reverse(bytes.begin(), bytes.end());
    int index = 0;
    for (const uint8_t byte : bytes) {
        buffer[index++] = byte;
    }
    return buffer;
}

template <class Number>
Bytes ToByteAry(Number value, bool endian) {
    return ToByteAry(value, Bytes(static_cast<int>(sizeof(Number))), endian);
}

/// The value at the start of `data`, which is left as it is: turned in place, an array of exactly the width read as
/// another value the second time, and the bytes of a record read from it no longer matched its checksum.
template <class Number>
Number ByteAryTo(const Bytes& data, bool endian) {
    std::array<uint8_t, sizeof(Number)> bytes;
    std::copy_n(data.Span(0, sizeof(Number)).begin(), sizeof(Number), bytes.begin());
    if (endian && std::endian::native == std::endian::little) std::reverse(bytes.begin(), bytes.end());
    return std::bit_cast<Number>(bytes);
}

Bytes ShortToByteAry(int16_t value, bool endian);
Bytes ShortToByteAry(uint16_t value, bool endian);
Bytes IntToByteAry(int value, bool endian);
Bytes IntToByteAry(uint32_t value, bool endian);
Bytes LongToByteAry(int64_t value, bool endian);
Bytes LongToByteAry(uint64_t value, bool endian);
Bytes FloatToByteAry(float value, bool endian);
Bytes DoubleToByteAry(double value, bool endian);

Bytes ShortToByteAry(int16_t value, const Bytes& buffer, bool endian);
Bytes ShortToByteAry(uint16_t value, const Bytes& buffer, bool endian);
Bytes IntToByteAry(int value, const Bytes& buffer, bool endian);
Bytes IntToByteAry(uint32_t value, const Bytes& buffer, bool endian);
Bytes LongToByteAry(int64_t value, const Bytes& buffer, bool endian);
Bytes LongToByteAry(uint64_t value, const Bytes& buffer, bool endian);
Bytes FloatToByteAry(float value, const Bytes& buffer, bool endian);
Bytes DoubleToByteAry(double value, const Bytes& buffer, bool endian);

int16_t ByteAryToShort(const Bytes& data, bool endian);
uint16_t ByteAryToUShort(const Bytes& data, bool endian);
int ByteAryToInt(const Bytes& data, bool endian);
uint32_t ByteAryToUInt(const Bytes& data, bool endian);
int64_t ByteAryToLong(const Bytes& data, bool endian);
uint64_t ByteAryToULong(const Bytes& data, bool endian);
float ByteAryToFloat(const Bytes& data, bool endian);
double ByteAryToDouble(const Bytes& data, bool endian);

}  // namespace quorvel::EncodeUtil
