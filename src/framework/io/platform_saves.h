// The save locations of other platforms. None exists here, so portable code that asks finds them empty.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class DataInputStream;
class DataOutputStream;
class InputStream;

/// The scratch pad of classic phones. `ScratchPad` has only statics, so it is a namespace.
namespace ScratchPad {

inline Ref<DataInputStream> OpenDataInputStream(int /*pos*/) {
    return nullptr;
}
inline Ref<DataOutputStream> OpenDataOutputStream(int /*pos*/) {
    return nullptr;
}
inline Ref<InputStream> Open(int /*pos*/) {
    return nullptr;
}
/// The size in bytes of pad `spid`.
inline int GetSPSize(int /*spid*/) {
    return 0;
}
inline Bytes ReadByteArray(int /*spid*/, int /*pos*/, int /*length*/) {
    return nullptr;
}
inline int ReadInt(int /*pos*/) {
    return 0;
}
inline int64_t ReadLong(int /*pos*/) {
    return 0;
}
inline void WriteByteArray(int /*spid*/, int /*pos*/, const Bytes& /*data*/) {}
inline void WriteInt(int /*pos*/, int /*value*/) {}
inline void WriteLong(int /*pos*/, int64_t /*value*/) {}

}  // namespace ScratchPad

/// A console's game-save service. It has only statics, so it is a namespace.
namespace XGameSaveManager {

/// The name of a container's only blob.
inline constexpr const char* DEFAULT_BLOB_NAME = "data";

inline uint64_t userId_ = 0;
/// The blob names of the last listing; none, since nothing is ever listed here.
inline Array<String> files_ = nullptr;
inline bool asyncWait_ = false;
/// The error of the last asynchronous call; none, since no call runs here.
inline std::exception_ptr asyncError_ = nullptr;
inline int initializeResult_ = 0;

inline void Initialize() {
    initializeResult_ = 0;
    userId_ = 0;
}

inline void OnResume() {
    Initialize();
}
inline void OnSuspend() {}
inline void CheckUpdateProviderHandle() {}
inline void CloseGameSaveHandles() {}

inline void Write(const String& /*containerName*/, const Bytes& /*data*/) {}
inline void Write(const String& /*containerName*/, const String& /*name*/, const Bytes& /*data*/) {}
/// Read, Exists, GetSize and Delete: each one function for both forms, the blob name defaulting to the only blob.
inline Bytes Read(const String& /*containerName*/, const String& /*name*/ = DEFAULT_BLOB_NAME) {
    return nullptr;
}
inline bool Exists(const String& /*containerName*/, const String& /*name*/ = DEFAULT_BLOB_NAME) {
    return false;
}
inline int GetSize(const String& /*containerName*/, const String& /*name*/ = DEFAULT_BLOB_NAME) {
    return -1;
}
inline void Delete(const String& /*containerName*/, const String& /*name*/ = DEFAULT_BLOB_NAME) {}
inline Array<String> GetFiles() {
    return files_;
}

}  // namespace XGameSaveManager

/// The framework's namespaces leave out its `tessel` level, this one as the others.
namespace iOSsupport {

class DeviceUtil {};

/// It has only statics, so it is a namespace.
namespace RecordUtil {

/// The save of an older phone build.
inline Bytes GetOldSave(const String& /*path*/) {
    return nullptr;
}

}  // namespace RecordUtil

}  // namespace iOSsupport

}  // namespace quorvel
