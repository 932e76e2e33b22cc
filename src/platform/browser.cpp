/*
 * Starts a program with a URL as its one argument and keeps the process id of each child until
 * waitpid has collected it. Both launch() and exitStatus() begin with reap(), which never blocks,
 * so ended children are cleared away whenever the launcher is used.
 */
#include "platform/browser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>

namespace corvane {
namespace {

constexpr std::string_view urlOpener = "xdg-open";
constexpr int firstSignalStatus = 128;

/// A child inherits ignored and blocked signals, and a browser expects neither.
class DefaultSignals {
public:
    DefaultSignals() {
        sigset_t signals;
        posix_spawnattr_init(&attributes_);
        // The one set serves twice: empty it is the child's mask, so nothing is blocked, and with
        // SIGPIPE added it lists what goes back to its default action.
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes_, &signals);
        sigaddset(&signals, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes_, &signals);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    DefaultSignals(const DefaultSignals&) = delete;
    DefaultSignals& operator=(const DefaultSignals&) = delete;
    ~DefaultSignals() { posix_spawnattr_destroy(&attributes_); }

    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_{};
};

} // namespace

int BrowserLauncher::launch(std::string_view command, std::string url) {
    reap();
    // Forgotten before the spawn, so that a failed launch does not leave an earlier program's
    // status to be reported.
    latest_ = 0;
    latestStatus_.reset();
    // Makes room while no child exists yet: a push_back that threw after the spawn would lose the
    // process id.
    running_.reserve(running_.size() + 1);

    std::string program(command == defaultBrowserCommand ? urlOpener : command);
    const std::array<char*, 3> arguments = {program.data(), url.data(), nullptr};
    const DefaultSignals signals;
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, signals.attributes(), arguments.data(), environ);
    if (error == 0) {
        running_.push_back(child);
        latest_ = child;
    }
    return error;
}

std::optional<int> BrowserLauncher::exitStatus() {
    reap();
    return latestStatus_;
}

void BrowserLauncher::reap() {
    std::erase_if(running_, [this](pid_t child) {
        int status = 0;
        // Gives 0 while the child runs, which keeps it in the list. An exit with 3 is stored as 3,
        // an end by SIGKILL (9) as 137.
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child && child == latest_)
            latestStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : firstSignalStatus + WTERMSIG(status);
        // A failure means that the host has collected the child itself.
        return ended != 0;
    });
}

} // namespace corvane
