#include "faults/watchdog.h"

#include "support/wait.h"

#include <csignal>
#include <string_view>
#include <unistd.h>

namespace corvane::test {
namespace {

std::string lastWords;

void say(std::string_view text) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
}

void die(int signalNumber) {
    if (signalNumber == SIGALRM)
        say("The exchange hangs.\n");
    say(lastWords);
    _exit(EXIT_FAILURE);
}

} // namespace

Watchdog::Watchdog(const std::string& trial) {
    lastWords = "The fault: " + trial + "\n";
    signal(SIGALRM, &die);
    signal(SIGABRT, &die);
    // Less than the components' own timeout, which would make a hang look like an orderly failure.
    alarm(static_cast<unsigned>(patience.count() / 2));
}

Watchdog::~Watchdog() {
    alarm(0);
    lastWords.clear();
}

} // namespace corvane::test

/// AddressSanitizer calls this before its report.
extern "C" __attribute__((visibility("default"))) void __asan_on_error() {
    corvane::test::say(corvane::test::lastWords);
}
