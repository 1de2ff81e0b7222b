/*
 * Puts both kinds of log line behind one flag that starts off, so even errors are dropped until
 * EnableDebugLogging(true).
 */
#include "game/online/ib_helper.h"

#include "framework/base/log.h"

namespace game::IbHelper {
namespace {

bool debugLogging_ = false;

}  // namespace

void EnableDebugLogging(bool enable) {
    debugLogging_ = enable;
}

void LogDebug(const String& text) {
    if (debugLogging_) Log::Info(text);
}

void LogError(const String& text) {
    if (debugLogging_) Log::Error("Install bonus error: " + text);
}

}  // namespace game::IbHelper
