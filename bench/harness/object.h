// One component object, driven through the C interface. Unlike the tests' Host it copies and records nothing, so that
// the time measured is the library's. A call that fails throws.
#pragma once

#include "support/hosts/host.h"

#include <array>
#include <utility>
#include <vector>

namespace corvane::bench {

class Object {
public:
    using Handler = std::function<void(const test::HostEvent&)>;

    Object(const test::Exports& exports, int configMethod);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() { exports_.destroy(handle_); }

    /// The callback receives every event, and passes on those of the numbers given here, to the last handler given for
    /// each. The handlers must not throw.
    void on(int event, Handler handler);

    int integer(int property, int index = 0) const {
        return CORVANE_TO_INT(exports_.get(handle_, property, index, nullptr));
    }
    /// `index` is the element of an array property.
    std::string_view text(int property, int index = 0) const;
    std::string_view bytes(int property, int index = 0) const;

    template <typename Value>
    void set(int property, const Value& value, int index = 0) {
        check(exports_.set(handle_, property, index, slotOf(value), 0));
    }

    /// For methods whose parameters are numbers and texts.
    template <typename... Values>
    void call(int method, const Values&... values) {
        std::array<void*, sizeof...(values) + 1> params{slotOf(values)...};
        check(tryCall(method, sizeof...(values), params.data(), nullptr));
    }
    int tryCall(int method, int count, void** params, int* lengths) {
        return exports_.run(handle_, method, count, params, lengths);
    }
    void config(const std::string& setting) { call(configMethod_, setting); }

private:
    static void* slotOf(int number) { return CORVANE_INT(number); }
    static void* slotOf(const std::int64_t& number) { return const_cast<std::int64_t*>(&number); }
    static void* slotOf(const char* text) { return const_cast<char*>(text); }
    static void* slotOf(const std::string& text) { return slotOf(text.c_str()); }

    static int receive(void* context, int event, int count, void** params, int* lengths);
    void check(int code) const;

    test::Exports exports_;
    int configMethod_;
    /// By event; there are only a few.
    std::vector<std::pair<int, Handler>> handlers_;
    void* handle_;
};

} // namespace corvane::bench
