// VersionCode: stamps records with a format version, and tells their readers which version they are reading.
#pragma once

#include <vector>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"

namespace quorvel {

class JarInflater;

/// Its streams share it, so it must be made by `Make`.
class VersionCode : public Object {
public:
    explicit VersionCode(int version) : Latest(version) {}

    /// That of the record being read; otherwise the latest.
    int Version() const { return queue_.empty() ? Latest : queue_.back(); }
    operator int() const { return Version(); }

    VersionCode& Push(int version);
    void Pop();

    /// A stream that already holds the stamp of the current version.
    Ref<ByteArrayOutputStream> OpenWrite();

    /// Consumes the stamp, whose version is current until the stream is disposed or destroyed.
    /// Data from a newer build throws.
    Ref<ByteArrayInputStream> OpenRead(const Bytes& data);

    /// Null when the archive has no such entry.
    Ref<ByteArrayInputStream> OpenRead(const JarInflater& jar, const String& file);

    /// The newest version that this build writes and understands.
    int Latest;

private:
    std::vector<int> queue_;
};

class VersionOutputStream : public ByteArrayOutputStream {
public:
    explicit VersionOutputStream(Ref<VersionCode> version);

    void Dispose() override { Flush(); }

private:
    /// The code that it was opened from; writing never touches its stack.
    Ref<VersionCode> version_;
};

class VersionInputStream : public ByteArrayInputStream {
public:
    VersionInputStream(Ref<VersionCode> version, const Bytes& data);
    /// A reader that fails part-way drops its stream without disposing it. The scope then ends here as well, so
    /// that a stale version does not stay current and stamp the records written afterwards.
    ~VersionInputStream() override { EndScope(); }

    void Dispose() override;

private:
    void EndScope();

    Ref<VersionCode> version_;
};

}  // namespace quorvel
