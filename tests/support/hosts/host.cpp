#include "support/hosts/host.h"

#include "support/wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace corvane::test {

void* Value::slot() {
    if (kind_ == Kind::Number)
        return CORVANE_INT(number_);
    return kind_ == Kind::Int64 ? static_cast<void*>(&number_) : text_.data();
}

Slots::Slots(std::vector<Value>& values) : count(static_cast<int>(values.size())) {
    for (Value& value : values) {
        params.push_back(value.slot());
        lengths.push_back(value.length());
    }
    params.push_back(nullptr);
    lengths.push_back(0);
}

Host::Host(const Exports& exports) : exports_(exports), handle_(exports.create(receive, this)) {}

void Host::destroy() {
    exports_.destroy(std::exchange(handle_, nullptr));
}

int Host::integer(int property, int index) const {
    return CORVANE_TO_INT(exports_.get(handle_, property, index, nullptr));
}

std::int64_t Host::integer64(int property, int index) const {
    return *static_cast<std::int64_t*>(exports_.get(handle_, property, index, nullptr));
}

std::string Host::text(int property, int index) const {
    const void* value = exports_.get(handle_, property, index, nullptr);
    return value ? static_cast<const char*>(value) : "(null)";
}

std::string Host::bytes(int property, int index) const {
    int length = 0;
    const void* value = exports_.get(handle_, property, index, &length);
    return value ? std::string(static_cast<const char*>(value), static_cast<std::size_t>(length)) : "(null)";
}

void Host::set(int property, Value value, int index) {
    EXPECT_EQ(trySet(property, std::move(value), index), success) << "Set of property " << property;
}

Outcome Host::trySet(int property, Value value, int index) {
    return outcome(exports_.set(handle_, property, index, value.slot(), value.length()));
}

Outcome Host::callWith(int method, std::vector<Value> values) {
    Slots slots(values);
    const int code = exports_.run(handle_, method, slots.count, slots.params.data(), slots.lengths.data());
    answer_ = slots.answer();
    return outcome(code);
}

bool Host::callUntil(int method, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        call(method);
    }
    return true;
}

std::string Host::config(std::string_view text) {
    EXPECT_EQ(tryConfig(text), success) << "Config " << text;
    return answer_;
}

Outcome Host::tryConfig(std::string_view text) {
    return call(configMethod_, text);
}

int Host::count(int event) const {
    return static_cast<int>(std::count(events_.begin(), events_.end(), event));
}

int Host::receive(void* context, int event, int count, void** params, int* lengths) {
    auto& host = *static_cast<Host*>(context);
    host.events_.push_back(event);
    try {
        if (const auto found = host.handlers_.find(event); found != host.handlers_.end()) {
            const Handler handler = found->second; // A copy, since a handler may replace itself.
            handler({event, count, params, lengths});
        }
    } catch (const std::exception& failure) {
        ADD_FAILURE() << "handler of event " << event << ": " << failure.what();
    }
    return 0;
}

Outcome Host::outcome(int code) const {
    return {code, code == 0 ? "" : exports_.lastError(handle_)};
}

} // namespace corvane::test
