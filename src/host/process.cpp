/*
 * Starts a child program with posix_spawnp and, when asked, collects its output through a pipe.
 * The constructor keeps the process id and the read end; Read drains the pipe without blocking,
 * while Poll and Kill collect the child and keep its exit status in status_.
 */
#include "host/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "runtime/runtime.h"

namespace host {

Process::Process(const std::vector<std::string>& arguments, bool captureOutput) {
    std::array<int, 2> pipeEnds = {-1, -1};
    if (captureOutput && pipe2(pipeEnds.data(), O_CLOEXEC) != 0) throw quorvel::IOException(std::strerror(errno));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (captureOutput) {
        // dup2 clears close-on-exec on the copy, so the child keeps its stdout although the two
        // original pipe ends close.
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    // A browser that outlives the game must not keep its sockets, or the lock on its data folder.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const int error = posix_spawnp(&id_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    if (captureOutput) {
        // While this process still held a write end, Read would never see the end of the output.
        close(pipeEnds[1]);
        output_ = pipeEnds[0];
        fcntl(output_, F_SETFL, O_NONBLOCK);
    }
    if (error != 0) {
        // The destructor does not run when a constructor throws, so the read end is closed here.
        if (captureOutput) close(output_);
        throw quorvel::IOException("Cannot start " + arguments[0] + ": " + std::strerror(error));
    }
}

Process::~Process() {
    if (output_ >= 0) close(output_);
    Poll();
}

std::optional<std::string> Process::Read() {
    std::array<char, 4096> buffer;
    const ssize_t count = read(output_, buffer.data(), buffer.size());
    if (count > 0) return std::string(buffer.data(), count);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return "";
    return std::nullopt;
}

std::optional<int> Process::Poll() {
    int status = 0;
    // Once waitpid has collected the child, the system may reuse its id, so a known status is not
    // asked for again. Death by a signal gives -1.
    if (!status_ && waitpid(id_, &status, WNOHANG) == id_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
}

void Process::Kill() {
    if (Poll()) return;
    kill(id_, SIGKILL);
    waitpid(id_, nullptr, 0);
    status_ = -1;
}

}  // namespace host
