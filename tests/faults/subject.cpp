/*
 * Drives one library object through its exported functions and records the first failure. Calls
 * made through enter() mark the thread as inside the library, and receive() lifts the mark while a
 * handler runs. set(), get() and call() reach the library only while ok() holds and pass their
 * outcome to keep(), whereas tryCall() hands its outcome back.
 */
#include "faults/subject.h"

#include "foundation/scope.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

thread_local bool insideLibrary = false;

template <typename Function, typename... Arguments>
auto enter(Function function, Arguments... arguments) {
    const ScopedValue inside(insideLibrary, true);
    return function(arguments...);
}

void expectCodeAndText(const Outcome& failure) {
    // The C library words an error number it does not know as "Unknown error", so that counts as
    // no text.
    const bool hasText = !failure.text.empty() && failure.text.find("Unknown error") == std::string::npos;
    EXPECT_TRUE(failure.code != CORVANE_OK && hasText) << "a failure lacks its code or text: " << failure;
}

} // namespace

bool isInsideLibrary() {
    return insideLibrary;
}

void Subject::begin() {
    // afterEvent is left in place, since Trial sets it before attempt() comes here.
    failure_.reset();
    handlers_.clear();
    if (!handle_)
        handle_ = enter(exports_.create, &receive, this);
}

void Subject::destroy() {
    // handle_ is already null when the library's destroy runs, so receive() also reports an event
    // raised during it.
    enter(exports_.destroy, std::exchange(handle_, nullptr));
}

void Subject::fail(const Outcome& outcome) {
    expectCodeAndText(outcome);
    if (ok())
        keep(outcome);
}

void Subject::set(int property, Value value, int index) {
    if (ok())
        keep(outcomeOf(enter(exports_.set, handle_, property, index, value.slot(), value.length())));
}

int Subject::integer(int property) {
    return CORVANE_TO_INT(get(property, 0));
}

std::string Subject::text(int property, int index) {
    const void* value = get(property, index);
    return value ? static_cast<const char*>(value) : "";
}

void* Subject::get(int property, int index) {
    if (!ok())
        return nullptr;
    void* value = enter(exports_.get, handle_, property, index, nullptr);
    // The error code, not the value, tells whether the read failed. It is fetched outside enter(),
    // where no allocation is refused.
    keep(outcomeOf(exports_.lastErrorCode(handle_)));
    return value;
}

std::string Subject::call(const Call& call) {
    std::string answer;
    if (ok())
        keep(tryCall(call, &answer));
    return answer;
}

Outcome Subject::tryCall(Call call, std::string* answer) {
    Slots slots(call.arguments);
    const int code = enter(exports_.run, handle_, call.method, slots.count, slots.params.data(), slots.lengths.data());
    if (answer)
        *answer = slots.answer();
    return outcomeOf(code);
}

Outcome Subject::outcomeOf(int code) const {
    // A handler may have destroyed the object during the call, which leaves nothing to ask for the
    // text. ok() is false then because handle_ is null.
    if (code == CORVANE_OK || !handle_)
        return success;
    Outcome failure{code, exports_.lastError(handle_)};
    EXPECT_EQ(exports_.lastErrorCode(handle_), code);
    expectCodeAndText(failure);
    return failure;
}

void Subject::keep(const Outcome& outcome) {
    if (outcome != success && !failure_)
        failure_ = outcome;
}

int Subject::receive(void* context, int event, int count, void** params, int* lengths) {
    // A handler's own calls into the library go through enter() and raise the mark again.
    const ScopedValue outside(insideLibrary, false);
    auto& subject = *static_cast<Subject*>(context);
    EXPECT_TRUE(subject.handle_) << "event " << event << " came after Destroy";
    if (const auto found = subject.handlers_.find(event); found != subject.handlers_.end())
        found->second({event, count, params, lengths});
    if (subject.afterEvent)
        subject.afterEvent(event);
    return 0;
}

} // namespace corvane::test
