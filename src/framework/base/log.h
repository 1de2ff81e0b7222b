// Log: console output, the kept log text and the drawing statistics.
#pragma once

#include <map>
#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

class Image;
class Material;

class LogListener {
public:
    virtual ~LogListener() = default;
    virtual void OnRecvLog(const String& text) = 0;
};

/// The console is written only while `Config::PRINT` is on.
namespace Log {

inline constexpr const char* PREF_LOG = "@PREF_LOG";

/// The console write itself, whether `Config::PRINT` is on or not.
void DebugLog(const String& text);

void Print(const String& text);
void Println(const String& text);

/// Writes and returns `GetThrowableLog(text, error)`, then writes the error in full. Never returns null.
String Info(const String& text, const Exception* error = nullptr);
String Info(const String& text, const Exception& error);
String Info(const Exception& error);

/// `Info` that also tells the listener, even while `Config::PRINT` is off.
String Error(const String& text, const Exception* error = nullptr);
String Error(const String& text, const Exception& error);
String Error(const Exception& error);

/// Replaces the listener; null removes it.
void SetListener(Ref<LogListener> listener);

/// The error's short name, ":" and `text`; either alone when the other is null.
String GetThrowableLog(const String& text, const Exception* error);

/// "IO" for an IOException; empty for null.
String GetThrowableName(const Exception* error);

/// Appends a line to the text kept in the preferences, and logs it.
void Write(const String& text);
String Read();
void Delete();

struct MeshLog {
    String Image;
    float X = 0;
    float Y = 0;
    float Z = 0;
};

/// The drawing code tests these before it adds to the statistics.
inline bool IsLoggingDrawCall = false;
inline bool IsLoggingMesh = false;

/// Counts draw calls by name, from the start to the end call. A null name is ignored.
void StartLogDrawCall();
void AddLogDrawCall(const String& name, int count);
void AddLogDrawCall(const Image* image, int count);
void AddLogDrawCall(const Material* material, int count);
const std::map<String, int>& EndLogDrawCall();

/// Lists mesh positions by image, from the start to the end call.
void StartLogMesh();
void AddLogMesh(const Image* image, float x, float y, float z);
const std::vector<MeshLog>& EndLogMesh();

}  // namespace Log
}  // namespace quorvel
