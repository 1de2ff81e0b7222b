// The serializer's help for whole records: references by id, version records and deferred fix-ups.
#include <vector>

#include "framework/base/input_stream.h"
#include "framework/io/stream_util.h"

namespace quorvel::StreamUtil {
namespace {

/// Opens a version record: "VER" in ASCII.
constexpr uint64_t VERSION_CODE_MARK = 'V' << 16 | 'E' << 8 | 'R';
constexpr int MARK_SIZE = 3;
constexpr int VERSION_RECORD_SIZE = MARK_SIZE + 4;
constexpr int MAX_VERSION_CODE = 1000;

Ref<IdRegistry> idRegistry;

std::vector<FinalDeserialize> finalDeserializer;
std::vector<std::vector<FinalDeserialize>> finalDeserializeStack;

/// Consumes a version record and gives its code; anything else is left unread and gives 0.
int ConsumeVersionRecord(InputStream& stream) {
    if (stream.Available() < VERSION_RECORD_SIZE) return 0;
    stream.Mark(MARK_SIZE);
    if (detail::ReadBits(stream, MARK_SIZE) == VERSION_CODE_MARK) {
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
    detail::WriteBits(stream, VERSION_CODE_MARK, MARK_SIZE);
    WriteInt(stream, code);
    return VersionObject();
}

VersionObject ReadVersion(InputStream& stream) {
    stream.PushVersion(ConsumeVersionRecord(stream));
    return VersionObject(&stream);
}

void AddFinalDeserialize(FinalDeserialize method) {
    finalDeserializer.push_back(std::move(method));
}

void ExecuteFinalDeserialize() {
    for (size_t i = 0; i < finalDeserializer.size(); i++) {
        // A copy, because the list may grow and move while the fix-up runs.
        const FinalDeserialize method = finalDeserializer[i];
        method();
    }
    ClearFinalDeserialize();
}

void ClearFinalDeserialize() {
    finalDeserializer.clear();
}

void PushFinalDeserialize() {
    finalDeserializeStack.push_back(std::exchange(finalDeserializer, {}));
}

void PopFinalDeserialize() {
    if (finalDeserializeStack.empty()) return;
    ExecuteFinalDeserialize();
    finalDeserializer = std::move(finalDeserializeStack.back());
    finalDeserializeStack.pop_back();
}

}  // namespace quorvel::StreamUtil
