// DataOutputStream: writes big-endian values to another stream.
#pragma once

#include "framework/base/output_stream.h"

namespace quorvel {

/// Buffers nothing. The narrow writers take the low bits of their argument.
/// It keeps no typed writer of its own (`bw_`): each value goes to the target big-endian at once.
class DataOutputStream : public OutputStream {
public:
    explicit DataOutputStream(OutputStream& out);
    explicit DataOutputStream(const Ref<OutputStream>& out) : DataOutputStream(*out) {}

    void WriteBoolean(bool value);
    void WriteByte(int value);
    void WriteShort(int value);
    void WriteUnsignedShort(int value) { WriteShort(value); }
    void WriteChar(int value) { WriteShort(value); }
    void WriteInt(int value);
    void WriteLong(int64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);

    /// A 16-bit byte count and that much UTF-8. A longer text throws IOException and writes nothing: its count would
    /// wrap, and a reader would take the rest of its bytes for the fields that follow.
    void WriteUTF(const String& text);

    static void Reverse(const Bytes& data);

    /// Closes `out` twice over its adapter: once for the typed writer, once for the target.
    void Close() override;

private:
    template <class Unsigned>
    void WriteBigEndian(Unsigned value);
};

}  // namespace quorvel
