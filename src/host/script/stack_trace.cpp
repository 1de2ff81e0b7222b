#include "host/script/stack_trace.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <span>
#include <string>

namespace host::script {
namespace {

constexpr int MAX_FRAMES = 24;

uintptr_t ModuleOf(const void* address) {
    Dl_info info{};
    dladdr(address, &info);
    return reinterpret_cast<uintptr_t>(info.dli_fbase);
}

/// Runs a program with its output on our standard error; false when it could not be run or failed.
bool RunToStandardError(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t child = 0;
    const bool started = posix_spawnp(&child, argv.front(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);

    int status = 0;
    return started && waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

StackTrace StackTrace::Capture() {
    std::array<void*, MAX_FRAMES> frames{};
    const int count = backtrace(frames.data(), MAX_FRAMES);
    const uintptr_t program = ModuleOf(reinterpret_cast<const void*>(&ModuleOf));

    StackTrace trace;
    for (const void* frame : std::span(frames).first(count)) {
        // A return address may lie on the line after its call; the byte before it does not.
        if (ModuleOf(frame) == program) trace.offsets_.push_back(reinterpret_cast<uintptr_t>(frame) - program - 1);
    }
    return trace;
}

void StackTrace::Print() const {
    if (offsets_.empty()) return;
    std::vector<std::string> command{"addr2line", "-Cfps", "-e", fmt::format("/proc/{}/exe", getpid())};
    for (const uintptr_t offset : offsets_) {
        command.push_back(fmt::format("{:#x}", offset));
    }
    if (RunToStandardError(command)) return;
    for (const uintptr_t offset : offsets_) {
        fmt::print(stderr, "  at +{:#x}\n", offset);
    }
}

}  // namespace host::script
