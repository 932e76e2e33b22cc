/*
 * Starts programs with fork and execv, with standard input, output and errors attached to files in
 * a temporary folder, so a program can write much without anyone draining a pipe. The exit code is
 * collected once by reap, which running, wait and the destructor share. run and python build on
 * Process for programs that should end by themselves.
 */
#include "support/process.h"

#include "platform/descriptor.h"
#include "support/tree.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::test {

Process::Process(const Command& command, std::string_view input) {
    const std::string program = findProgram(command.at(0));
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.front() = const_cast<char*>(program.c_str());
    arguments.push_back(nullptr);

    const std::array streams = {
        Descriptor(open(streams_.write("input", input).c_str(), O_RDONLY | O_CLOEXEC)),
        Descriptor(open(streams_.write("output", "").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC)),
        Descriptor(open(streams_.write("errors", "").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC)),
    };

    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("cannot start " + program);
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        signal(SIGPIPE, SIG_DFL);
        // The copies made by dup2 lack the close-on-exec flag, so they survive execv while the
        // originals close.
        for (int number = 0; const Descriptor& stream : streams)
            dup2(stream.get(), number++);
        setpgid(0, 0);
        execv(program.c_str(), arguments.data());
        // Reached only if execv fails. _exit skips the exit handlers and buffers inherited from
        // the test.
        _exit(127);
    }
    // Parent and child both set the group, so it exists whichever runs first and kill(-pid_) can
    // reach it.
    setpgid(pid_, pid_);
}

Process::~Process() {
    if (!exitCode_) {
        kill(-pid_, SIGKILL);
        wait();
    }
}

bool Process::reap(int options) {
    int status = 0;
    // A process can be reaped once, so a known code is kept. SIGKILL gives 128 + 9 = 137.
    if (!exitCode_ && retryOnInterrupt([&] { return waitpid(pid_, &status, options); }) == pid_)
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exitCode_.has_value();
}

bool Process::running() {
    return !reap(WNOHANG);
}

int Process::wait() {
    reap(0);
    return exitCode_.value_or(-1);
}

std::string run(const Command& command, std::string_view input) {
    Process process(command, input);
    if (const int exitCode = process.wait(); exitCode != 0)
        throw std::runtime_error(command[0] + " ended with " + std::to_string(exitCode) + ":\n" + process.errors());
    return process.output();
}

std::string python(const std::string& script, std::string_view input, const Command& arguments) {
    Command command = {"python3", "-X", "utf8", "-c", script};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run(command, input);
}

} // namespace corvane::test
