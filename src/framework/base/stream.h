// Stream: the raw source or target under an InputStream or OutputStream, and its in-memory form.
#pragma once

#include <cstring>
#include <span>
#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

enum class SeekOrigin { Begin, Current, End };

class Stream : public Object {
public:
    virtual bool CanRead() const = 0;
    virtual bool CanWrite() const = 0;
    virtual bool CanSeek() const = 0;

    virtual int64_t Length() const = 0;
    virtual void SetLength(int64_t length) = 0;
    virtual int64_t Position() const = 0;
    virtual void SetPosition(int64_t position) = 0;

    /// Returns the new position.
    int64_t Seek(int64_t offset, SeekOrigin origin);

    /// The count read, 0 at the end of the data.
    virtual int Read(std::span<uint8_t> buffer) = 0;

    /// 0 to 255, or -1 at the end of the data.
    virtual int ReadByte() = 0;

    virtual void Write(std::span<const uint8_t> bytes) = 0;
    virtual void WriteByte(uint8_t value) = 0;

    /// Only a stream that buffers has anything to do.
    virtual void Flush() {}
    virtual void Close() = 0;
};

/// Once closed, reading, writing and moving throw InvalidOperationException.
class MemoryStream final : public Stream {
public:
    /// Empty, and growing with each write.
    explicit MemoryStream(int capacity = 0);

    /// A view of fixed length that shares the bytes of `data`.
    explicit MemoryStream(const Bytes& data) : MemoryStream(data, 0, data.Length()) {}
    MemoryStream(const Bytes& data, int offset, int length);

    bool CanRead() const override { return open_; }
    bool CanWrite() const override { return open_; }
    bool CanSeek() const override { return open_; }

    int64_t Length() const override;
    void SetLength(int64_t length) override;
    int64_t Position() const override;
    void SetPosition(int64_t position) override;

    int Read(std::span<uint8_t> buffer) override;
    int ReadByte() override;
    /// Appending within the room already made is nearly every write, a few bytes at a time as a record is packed, so
    /// it is done here, where a caller that knows the stream's class can have it inlined.
    void Write(std::span<const uint8_t> bytes) override {
        const auto count = static_cast<int64_t>(bytes.size());
        if (!open_ || position_ != length_ || count > capacity_ - length_) {
            WriteElsewhere(bytes);
            return;
        }
        if (count > 0) std::memcpy(first_ + length_, bytes.data(), bytes.size());
        length_ += count;
        position_ = length_;
    }
    void WriteByte(uint8_t value) override;
    void Close() override { open_ = false; }

    /// All the bytes, whatever the position; valid until the next write.
    std::span<const uint8_t> Contents() const { return {first_, static_cast<size_t>(length_)}; }
    Bytes ToArray() const { return Bytes::From(Contents()); }

private:
    /// Any other write: past the end, over written bytes, beyond the room made, or to a closed stream.
    void WriteElsewhere(std::span<const uint8_t> bytes);
    void CheckOpen() const;
    void Reserve(int64_t capacity);

    Bytes buffer_;
    uint8_t* first_ = nullptr;  ///< Position 0 within `buffer_`.
    int64_t capacity_ = 0;
    int64_t length_ = 0;
    int64_t position_ = 0;
    bool growable_ = false;
    bool open_ = true;
};

}  // namespace quorvel
