/*
 * Sends log text to stderr, to one listener and to a text kept in the preferences. Info builds a
 * line with GetThrowableLog and prints it through the Config::PRINT check; Error runs Info first
 * and then tells the listener. Write, Read and Delete reach the preferences through ui::Run and
 * ui::Call.
 */
#include "framework/base/log.h"

#include <cstdio>

#include "framework/base/config.h"
#include "host/preferences.h"
#include "runtime/thread.h"

namespace quorvel::Log {
namespace {

Ref<LogListener> listener_;

void TellListener(const String& text) {
    // The local reference keeps the listener alive during the call, even if OnRecvLog replaces it
    // through SetListener.
    if (const Ref<LogListener> listener = listener_) listener->OnRecvLog(text);
}

String WithoutSuffix(const String& name, const String& suffix) {
    return name.EndsWith(suffix) ? name.Substring(0, name.Length() - suffix.Length()) : name;
}

}  // namespace

void DebugLog(const String& text) {
    std::fprintf(stderr, "%s\n", text.Utf8().c_str());
}

void Print(const String& text) {
    if (Config::PRINT) DebugLog(text);
}

void Println(const String& text) {
    Print(text);
}

String Info(const String& text, const Exception* error) {
    const String line = GetThrowableLog(text, error);
    // The line is null only when both text and error are null; nothing is printed then.
    if (!line.IsNull()) Print(line);
    if (error != nullptr) Info(*error);
    return line.IsNull() ? "" : line;
}

String Info(const String& text, const Exception& error) {
    return Info(text, &error);
}

String Info(const Exception& error) {
    if (Config::PRINT) DebugLog(error.ToString());
    return "";
}

String Error(const String& text, const Exception* error) {
    const String line = Info(text, error);
    // Built again rather than taken from `line`, where Info has already turned null into an empty
    // string.
    TellListener(GetThrowableLog(text, error));
    return line;
}

String Error(const String& text, const Exception& error) {
    return Error(text, &error);
}

String Error(const Exception& error) {
    Info(error);
    TellListener(error.ToString());
    return "";
}

void SetListener(Ref<LogListener> listener) {
    listener_ = std::move(listener);
}

String GetThrowableLog(const String& text, const Exception* error) {
    if (error == nullptr) return text;
    return text.IsNull() ? GetThrowableName(error) : GetThrowableName(error) + ":" + text;
}

String GetThrowableName(const Exception* error) {
    if (error == nullptr) return "";
    // The order matters: a type name ending in "ErrorException" loses both suffixes, one ending in
    // "ExceptionError" only the last.
    return WithoutSuffix(WithoutSuffix(error->TypeName(), "Exception"), "Error");
}

void Write(const String& text) {
    const String line = text.EndsWith("\n") ? text : text + "\n";
    ui::Run([&] {
        // Reading inside the block appends to the text as it stands when the block runs. `line` is
        // captured by reference, so Run must finish the block before it returns.
        host::preferences::SetString(PREF_LOG, Read() + line);
        host::preferences::Save();
    });
    Info(text);
}

String Read() {
    return ui::Call([] { return host::preferences::GetString(PREF_LOG); });
}

void Delete() {
    ui::Run([] {
        host::preferences::DeleteKey(PREF_LOG);
        host::preferences::Save();
    });
}

}  // namespace quorvel::Log
