#include "framework/io/version_code.h"

#include "framework/io/jar_inflater.h"
#include "framework/io/stream_util.h"

namespace quorvel {

VersionCode& VersionCode::Push(int version) {
    queue_.push_back(version);
    return *this;
}

void VersionCode::Pop() {
    if (!queue_.empty()) queue_.pop_back();
}

Ref<ByteArrayOutputStream> VersionCode::OpenWrite() {
    return Make<VersionOutputStream>(Self(this));
}

Ref<ByteArrayInputStream> VersionCode::OpenRead(const Bytes& data) {
    return Make<VersionInputStream>(Self(this), data);
}

Ref<ByteArrayInputStream> VersionCode::OpenRead(const JarInflater& jar, const String& file) {
    return jar.Exist(file) ? OpenRead(jar.GetData(file)) : nullptr;
}

VersionOutputStream::VersionOutputStream(Ref<VersionCode> version) : version_(std::move(version)) {
    StreamUtil::WriteInt(*this, version_->Version());
}

VersionInputStream::VersionInputStream(Ref<VersionCode> version, const Bytes& data)
    : ByteArrayInputStream(data), version_(std::move(version)) {
    const int stamp = StreamUtil::ReadInt(*this);
    if (stamp > version_->Latest) {
        // Every error of this code is an `Exception`; this one is of no narrower kind.
        throw Exception(Concat(
            "書き込まれているバージョンが新しすぎるため読み込めません。アップデートが必要です。データバージョン[",
            stamp, "] > アプリバージョン[", version_->Latest, "]"));
    }
    version_->Push(stamp);
}

void VersionInputStream::Dispose() {
    EndScope();
    Close();
}

void VersionInputStream::EndScope() {
    // Mend: a stream ends only its own scope; disposed again, it pops nothing, where a second pop would end the
    // enclosing record's scope and have it read as a version that is not its own.
    if (version_) version_->Pop();
    version_ = nullptr;
}

}  // namespace quorvel
