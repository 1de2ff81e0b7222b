// WrappedSystemStream: presents an InputStream or an OutputStream as a Stream.
#pragma once

#include "framework/base/input_stream.h"
#include "framework/base/output_stream.h"
#include "framework/base/stream.h"

namespace quorvel {

/// Keeps a stream made by `Make` alive; any other must outlive the adapter.
class WrappedSystemStream final : public Stream {
public:
    explicit WrappedSystemStream(InputStream& input);
    explicit WrappedSystemStream(OutputStream& output);

    /// One of the two is null. Named with "Get", since within the class `InputStream` and `OutputStream` name the
    /// classes.
    InputStream* GetInputStream() const { return ist; }
    OutputStream* GetOutputStream() const { return ost; }

    bool CanRead() const override { return ist != nullptr; }
    bool CanWrite() const override { return ost != nullptr; }
    bool CanSeek() const override { return true; }

    /// Not supported.
    int64_t Length() const override;
    void SetLength(int64_t length) override;

    /// That of a seekable input, else the count of bytes that passed through, from which only the mark can be reached.
    int64_t Position() const override;
    void SetPosition(int64_t target) override;

    /// Marks the input, so that `SetPosition` can return here.
    void OnMark(int readLimit);

    int Read(std::span<uint8_t> buffer) override;
    int ReadByte() override;
    void Write(std::span<const uint8_t> bytes) override;
    void WriteByte(uint8_t value) override;
    void Flush() override;
    void Close() override;

private:
    InputStream& Input() const;
    OutputStream& Output() const;
    bool HasSeekableInput() const { return ist != nullptr && ist->CanSeek(); }

    InputStream* ist = nullptr;
    OutputStream* ost = nullptr;
    std::shared_ptr<Object> keepAlive_;
    int32_t position = 0;  ///< The bytes that passed through, counted in 32 bits.
    int32_t markedPosition = 0;
};

}  // namespace quorvel
