// Running the independent programs that the tests compare with and talk to.
#pragma once

#include "support/files.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace corvane::test {

/// A program, found by findProgram(), and its arguments. No shell is involved.
using Command = std::vector<std::string>;

/// A running program. It is ended, with its children, when this object or the test process ends.
class Process {
public:
    explicit Process(const Command& command, std::string_view input = {});
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    bool running();
    /// Waits for its end and gives the exit code, or 128 plus the signal.
    int wait();

    /// What it has written so far.
    std::string output() const { return readFile(streams_ / "output"); }
    std::string errors() const { return readFile(streams_ / "errors"); }

private:
    bool reap(int options);

    TempDir streams_;
    pid_t pid_;
    std::optional<int> exitCode_;
};

/// Runs a program to its end and gives its output. Throws, with its error output, unless it succeeds.
std::string run(const Command& command, std::string_view input = {});

/// The same for a Python script.
std::string python(const std::string& script, std::string_view input = {}, const Command& arguments = {});

} // namespace corvane::test
