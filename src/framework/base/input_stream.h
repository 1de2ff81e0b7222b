// InputStream: the source of every byte form that the framework reads.
#pragma once

#include <span>
#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

class Stream;
class WrappedSystemStream;

/// Reads from a Stream. A subclass that keeps its own bytes has none and only has to supply `Read()`.
class InputStream : public Object {
public:
    /// What the reads answer at the end of the data.
    static constexpr int END_OF_DATA = -1;

    InputStream() = default;
    explicit InputStream(Ref<Stream> source);
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    /// C++ spelling: `Wrap` and `GetWrappedStream` stand for the implicit conversions from and to a Stream.
    static Ref<InputStream> Wrap(Ref<Stream> source);

    /// A new adapter that presents this stream as a Stream.
    Ref<WrappedSystemStream> GetWrappedStream();

    /// 0 to 255, or END_OF_DATA.
    virtual int Read();

    /// The count read, or END_OF_DATA when there was none; a Stream answers so to a request for 0 bytes too.
    virtual int Read(const Bytes& buffer);
    virtual int Read(const Bytes& buffer, int offset, int length);
    virtual int ReadBlock(std::span<uint8_t> buffer);

    /// Fills the whole buffer, or throws EOFException.
    void ReadExactly(std::span<uint8_t> buffer);

    /// The count skipped, which is less than asked for at the end of the data.
    virtual int64_t Skip(int64_t count);

    /// The bytes known to be left: 0 unless the data lies in memory.
    virtual int Available();

    /// The limit is not enforced.
    virtual void Mark(int readLimit);
    virtual bool MarkSupported();
    virtual void Reset();

    virtual void Close();
    virtual void Dispose() { Close(); }

    bool CanSeek() const;
    int64_t Position() const;
    void SetPosition(int64_t position);

    /// The version of the format being read; nested formats push and pop their own.
    int Version() const { return version_; }
    void SetVersion(int version) { version_ = version; }
    void PushVersion(int version);
    void PopVersion();

protected:
    const Ref<Stream>& Wrapped() const { return wrapped_; }

private:
    int ReadByteByByte(std::span<uint8_t> buffer);
    Stream& PositionedSource() const;

    Ref<Stream> wrapped_;
    InputStream* inner_ = nullptr;  ///< The stream behind `wrapped_`, when that is an adapter.
    int64_t mark = 0;
    std::vector<int> versionStack_;
    int version_ = 0;
};

}  // namespace quorvel
