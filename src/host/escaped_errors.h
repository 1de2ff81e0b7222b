// The host's last line of defence against an exception that the application lets through.
#pragma once

#include <functional>

namespace host {

/// Runs the work. An exception that escapes it is printed with `where`, counted and dropped.
void RunGuarded(const char* where, const std::function<void()>& work);

int GetEscapedErrorCount();

}  // namespace host
