// DataInputStream: reads big-endian values from another stream.
#pragma once

#include "framework/base/input_stream.h"

namespace quorvel {

/// Never reads ahead, so typed and plain reads may be mixed. Data that ends early throws EOFException, in the float,
/// double, text and `ReadFully` reads too: taking the missing bytes as zeros would pass a cut record on as whole. For
/// the same reason `ReadFully` reads until the buffer is full, since a source may hand over fewer bytes than asked for.
/// It keeps no typed reader of its own (`br_`) over a second adapter: each value is read big-endian straight from the
/// source, which gives the same bytes in the same order on every machine.
class DataInputStream : public InputStream {
public:
    explicit DataInputStream(InputStream& in);
    explicit DataInputStream(const Ref<InputStream>& in) : DataInputStream(*in) {}

    /// True for any byte but 0.
    bool ReadBoolean();
    int8_t ReadByte();
    int ReadUnsignedByte();
    char16_t ReadChar();
    int16_t ReadShort();
    int ReadUnsignedShort();
    int ReadInt();
    int ReadIntLE();
    int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();

    /// A 16-bit byte count and that much UTF-8.
    String ReadUTF();

    void ReadFully(const Bytes& buffer);
    void ReadFully(const Bytes& buffer, int offset, int length);
    int SkipBytes(int count);

    static void Reverse(const Bytes& data);

    /// Closes `in` twice over its adapter: once for the typed reader, once for the source.
    void Close() override;

private:
    template <class Unsigned>
    Unsigned ReadBigEndian();
};

}  // namespace quorvel
