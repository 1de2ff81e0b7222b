// OutputStream: the target of every byte form that the framework writes.
#pragma once

#include <span>

#include "runtime/runtime.h"

namespace quorvel {

class Stream;
class WrappedSystemStream;

/// Writes to a Stream. A subclass that keeps its own bytes has none and only has to supply `Write(int)`.
class OutputStream : public Object {
public:
    OutputStream() = default;
    explicit OutputStream(Ref<Stream> target);
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    /// C++ spelling: `Wrap` and `GetWrappedStream` stand for the implicit conversions from and to a Stream.
    static Ref<OutputStream> Wrap(Ref<Stream> target);

    /// A new adapter that presents this stream as a Stream.
    Ref<WrappedSystemStream> GetWrappedStream();

    /// Writes the low 8 bits.
    virtual void Write(int value);

    virtual void Write(const Bytes& bytes);
    virtual void Write(const Bytes& bytes, int offset, int length);
    virtual void WriteBlock(std::span<const uint8_t> bytes);

    virtual void Flush();
    virtual void Close();
    virtual void Dispose() { Close(); }

protected:
    Ref<Stream> wrapped_;

private:
    /// The stream behind `wrapped_`, when that is an adapter: writes go to it straight, so the adapter counts none.
    OutputStream* inner_ = nullptr;
};

}  // namespace quorvel
