// Starting other programs. Arguments are passed as they are: no shell ever sees them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

class Process {
public:
    /// Looks `arguments[0]` up on the path; throws IOException when it cannot be started.
    /// Without `captureOutput` its output is discarded.
    Process(const std::vector<std::string>& arguments, bool captureOutput);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    /// Leaves a program that still runs to itself.
    ~Process();

    /// What it has written since the last call, without waiting; nothing once its output has ended.
    std::optional<std::string> Read();

    /// Its exit status, or nothing while it runs.
    std::optional<int> Poll();
    void Kill();

private:
    int id_ = -1;
    int output_ = -1;
    std::optional<int> status_;
};

}  // namespace host
