// Opens a URL in the user's browser, or in a program of the host's choice. No shell is involved, and the program is
// neither waited for nor ended: a browser may run in the foreground for as long as the user likes.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// Stands for whatever program opens URLs on this system.
inline constexpr std::string_view defaultBrowserCommand = "open";

class BrowserLauncher {
public:
    BrowserLauncher() = default;
    BrowserLauncher(const BrowserLauncher&) = delete;
    BrowserLauncher& operator=(const BrowserLauncher&) = delete;
    ~BrowserLauncher() { reap(); }

    /// The whole command names the program, which is looked for in PATH. Gives 0 or an errno value.
    [[nodiscard]] int launch(std::string_view command, std::string url);
    /// Of the program launched last, once it has ended: its exit status, or 128 plus the signal that ended it.
    std::optional<int> exitStatus();

private:
    void reap();

    std::vector<pid_t> running_;
    pid_t latest_ = 0;
    std::optional<int> latestStatus_;
};

} // namespace corvane
