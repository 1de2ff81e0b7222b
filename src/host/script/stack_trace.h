// A record of the calls that led to a place, for telling where a swallowed error was thrown.
#pragma once

#include <cstdint>
#include <vector>

namespace host::script {

class StackTrace {
public:
    static StackTrace Capture();

    /// Prints to standard error: functions and lines where addr2line is installed, else offsets into the program.
    void Print() const;

private:
    /// The calls within the program itself, innermost first.
    std::vector<uintptr_t> offsets_;
};

}  // namespace host::script
