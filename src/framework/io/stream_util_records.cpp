// The serializer's help for whole records: references by id, version records and deferred fix-ups.
#include <array>
#include <vector>

#include "framework/base/input_stream.h"
#include "framework/base/output_stream.h"
#include "framework/io/stream_util.h"

namespace quorvel::StreamUtil {
namespace {

/// Opens a version record: "VER" in ASCII. Private to this file, since nothing else reads it.
constexpr std::array<uint8_t, 3> VersionCodeMark = {'V', 'E', 'R'};
constexpr int MARK_SIZE = static_cast<int>(VersionCodeMark.size());
constexpr int VERSION_RECORD_SIZE = MARK_SIZE + 4;
constexpr int MAX_VERSION_CODE = 1000;

Ref<IdRegistry> idRegistry;

/// The fix-ups of the record being read, and the lists of the records around it; private to this file.
std::vector<FinalDeserialize> finalDeserializer_;
std::vector<std::vector<FinalDeserialize>> finalDeserializeStack_;

/// Consumes a version record and gives its code; anything else is left unread and gives 0.
int ConsumeVersionRecord(InputStream& stream) {
    if (stream.Available() < VERSION_RECORD_SIZE) return 0;
    stream.Mark(MARK_SIZE);
    std::array<uint8_t, MARK_SIZE> mark{};
    for (uint8_t& byte : mark) {
        byte = static_cast<uint8_t>(detail::ReadBits(stream, 1));
    }
    if (mark == VersionCodeMark) {
        const int code = ReadInt(stream);
        if (code >= 0 && code <= MAX_VERSION_CODE) return code;
    }
    stream.Reset();
    return 0;
}

}  // namespace

void SetIdRegistry(Ref<IdRegistry> registry) {
    idRegistry = std::move(registry);
}

void WriteId(OutputStream& os, const Ref<Object>& data) {
    WriteInt(os, data && idRegistry ? idRegistry->ToId(data) : IdRegistry::NO_ID);
}

Ref<Object> ReadId(InputStream& stream) {
    const int id = ReadInt(stream);
    if (id == IdRegistry::NO_ID || !idRegistry) return nullptr;
    return idRegistry->FromId(id);
}

void VersionObject::Dispose() {
    if (stream_ != nullptr) stream_->PopVersion();
    stream_ = nullptr;
}

VersionObject WriteVersion(OutputStream& stream, int code) {
    stream.WriteBlock(VersionCodeMark);
    WriteInt(stream, code);
    return VersionObject();
}

VersionObject ReadVersion(InputStream& stream) {
    stream.PushVersion(ConsumeVersionRecord(stream));
    return VersionObject(&stream);
}

void AddFinalDeserialize(FinalDeserialize method) {
    finalDeserializer_.push_back(std::move(method));
}

void ExecuteFinalDeserialize() {
    for (size_t i = 0; i < finalDeserializer_.size(); i++) {
        // A copy, because the list may grow and move while the fix-up runs.
        const FinalDeserialize method = finalDeserializer_[i];
        method();
    }
    ClearFinalDeserialize();
}

void ClearFinalDeserialize() {
    finalDeserializer_.clear();
}

void PushFinalDeserialize() {
    finalDeserializeStack_.push_back(std::exchange(finalDeserializer_, {}));
}

void PopFinalDeserialize() {
    if (finalDeserializeStack_.empty()) return;
    ExecuteFinalDeserialize();
    finalDeserializer_ = std::move(finalDeserializeStack_.back());
    finalDeserializeStack_.pop_back();
}

}  // namespace quorvel::StreamUtil
