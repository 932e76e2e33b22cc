// The object that faults are done to. It keeps its first failure and skips every call after that, so an exchange is
// written as if nothing could fail. It checks that each failure has a code and a text.
#pragma once

#include "support/hosts/host.h"

#include <optional>

namespace corvane::test {

struct Call {
    int method;
    std::vector<Value> arguments;
};

/// Whether this thread is running the library's code, and not the test's or an event handler's.
bool isInsideLibrary();

class Subject {
public:
    explicit Subject(const Exports& exports) : exports_(exports) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject() { destroy(); }

    /// Forgets the failure and the handlers, and creates the object unless it exists.
    void begin();
    void destroy();
    bool ok() const { return handle_ && !failure_; }
    const std::optional<Outcome>& failure() const { return failure_; }
    /// For a failure that an event reports.
    void fail(const Outcome& outcome);

    void set(int property, Value value, int index = 0);
    int integer(int property);
    /// Also for bytes without a NUL among them.
    std::string text(int property, int index = 0);
    /// Gives the text in the slot after the arguments.
    std::string call(const Call& call);
    /// A call on the side: it is made even after a failure, and its own failure is not kept.
    Outcome tryCall(Call call, std::string* answer = nullptr);

    void on(int event, Host::Handler handler) { handlers_[event] = std::move(handler); }
    /// Runs after the handler of any event.
    std::function<void(int event)> afterEvent;

private:
    static int receive(void* context, int event, int count, void** params, int* lengths);
    void* get(int property, int index);
    Outcome outcomeOf(int code) const;
    void keep(const Outcome& outcome);

    Exports exports_;
    void* handle_ = nullptr;
    std::optional<Outcome> failure_;
    std::map<int, Host::Handler> handlers_;
};

} // namespace corvane::test
