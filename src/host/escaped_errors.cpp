/*
 * Catches a quorvel::Exception that leaves the work, adds it to a running count that nothing
 * resets, and reports it on stderr with its origin.
 */
#include "host/escaped_errors.h"

#include <fmt/core.h>

#include "runtime/runtime.h"

namespace host {
namespace {

int escapedErrorCount = 0;

}  // namespace

void RunGuarded(const char* where, const std::function<void()>& work) {
    try {
        work();
    } catch (const quorvel::Exception& error) {
        escapedErrorCount++;
        fmt::print(stderr, "torvane: uncaught error in {}: {}\n", where, error.ToString().Utf8());
    }
}

int GetEscapedErrorCount() {
    return escapedErrorCount;
}

}  // namespace host
