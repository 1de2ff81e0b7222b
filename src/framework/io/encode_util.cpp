#include "framework/io/encode_util.h"

namespace quorvel::EncodeUtil {

Bytes ConvertEndian(const Bytes& data, int length) {
    if (std::endian::native == std::endian::big) return data;
    const Bytes converted = length == data.Length() ? data : Bytes::From(data.Span(0, length));
    std::reverse(converted.begin(), converted.end());
    return converted;
}

Bytes ShortToByteAry(int16_t value, bool endian) {
    return ToByteAry(value, endian);
}

Bytes IntToByteAry(int value, bool endian) {
    return ToByteAry(value, endian);
}

Bytes LongToByteAry(int64_t value, bool endian) {
    return ToByteAry(value, endian);
}

Bytes FloatToByteAry(float value, bool endian) {
    return ToByteAry(value, endian);
}

Bytes DoubleToByteAry(double value, bool endian) {
    return ToByteAry(value, endian);
}

Bytes ShortToByteAry(int16_t value, const Bytes& buffer, bool endian) {
    return ToByteAry(value, buffer, endian);
}

Bytes IntToByteAry(int value, const Bytes& buffer, bool endian) {
    return ToByteAry(value, buffer, endian);
}

Bytes LongToByteAry(int64_t value, const Bytes& buffer, bool endian) {
    return ToByteAry(value, buffer, endian);
}

Bytes FloatToByteAry(float value, const Bytes& buffer, bool endian) {
    return ToByteAry(value, buffer, endian);
}

Bytes DoubleToByteAry(double value, const Bytes& buffer, bool endian) {
    return ToByteAry(value, buffer, endian);
}

Bytes ShortToByteAry(uint16_t value, bool endian) {
    return ToByteAry(value, endian);
}

Bytes ShortToByteAry(uint16_t value, const Bytes& buffer, bool endian) {
    return ToByteAry(value, buffer, endian);
}

Bytes IntToByteAry(uint32_t value, bool endian) {
    return ToByteAry(value, endian);
}

Bytes IntToByteAry(uint32_t value, const Bytes& buffer, bool endian) {
    return ToByteAry(value, buffer, endian);
}

Bytes LongToByteAry(uint64_t value, bool endian) {
    return ToByteAry(value, endian);
}

Bytes LongToByteAry(uint64_t value, const Bytes& buffer, bool endian) {
    return ToByteAry(value, buffer, endian);
}

int16_t ByteAryToShort(const Bytes& data, bool endian) {
    return ByteAryTo<int16_t>(data, endian);
}

uint16_t ByteAryToUShort(const Bytes& data, bool endian) {
    return ByteAryTo<uint16_t>(data, endian);
}

int ByteAryToInt(const Bytes& data, bool endian) {
    return ByteAryTo<int>(data, endian);
}

uint32_t ByteAryToUInt(const Bytes& data, bool endian) {
    return ByteAryTo<uint32_t>(data, endian);
}

int64_t ByteAryToLong(const Bytes& data, bool endian) {
    return ByteAryTo<int64_t>(data, endian);
}

uint64_t ByteAryToULong(const Bytes& data, bool endian) {
    return ByteAryTo<uint64_t>(data, endian);
}

float ByteAryToFloat(const Bytes& data, bool endian) {
    return ByteAryTo<float>(data, endian);
}

double ByteAryToDouble(const Bytes& data, bool endian) {
    return ByteAryTo<double>(data, endian);
}

}  // namespace quorvel::EncodeUtil
