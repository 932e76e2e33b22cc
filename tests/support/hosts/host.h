// A host program in a few lines: one component object, driven through the C interface with C++ values.
//
//     Host https(CORVANE_EXPORTS(HTTPS));
//     https.set(CORVANE_HTTPS_PROP_ACCEPT, "text/html");
//     EXPECT_EQ(https.call(CORVANE_HTTPS_METHOD_GET, url), success);
//     EXPECT_EQ(https.bytes(CORVANE_HTTPS_PROP_TRANSFERRED_DATA), "hello");
#pragma once

#include <corvane/common.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace corvane::test {

struct Exports {
    void* (*create)(corvane_callback, void*);
    int (*destroy)(void*);
    void* (*get)(void*, int, int, int*);
    int (*set)(void*, int, int, const void*, int);
    int (*run)(void*, int, int, void**, int*);
    int (*checkIndex)(void*, int, int);
    const char* (*lastError)(void*);
    int (*lastErrorCode)(void*);
};

#define CORVANE_EXPORTS(name)                                                                                   \
    (::corvane::test::Exports{DevorevOZO_##name##_Create, DevorevOZO_##name##_Destroy, DevorevOZO_##name##_Get, \
                              DevorevOZO_##name##_Set, DevorevOZO_##name##_Do, DevorevOZO_##name##_CheckIndex,  \
                              DevorevOZO_##name##_GetLastError, DevorevOZO_##name##_GetLastErrorCode})

/// What a Set or Do gave: its code and, after a failure, the error text.
struct Outcome {
    int code = 0;
    std::string text;

    /// Such as "301 Timeout.".
    std::string description() const { return std::to_string(code) + " " + text; }

    bool operator==(const Outcome&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
        return out << outcome.code << " \"" << outcome.text << '"';
    }
};

inline const Outcome success;
inline const Outcome interrupted{301, "Interrupted."};
inline const Outcome timedOut{301, "Timeout."};
inline const Outcome busy{143, "Busy performing current action."};
inline const Outcome noSuchSetting{-1, "Unknown config setting."};

/// Without the lines that follow the first, such as OpenSSL's messages.
inline Outcome firstLineOf(const Outcome& outcome) {
    return {outcome.code, outcome.text.substr(0, outcome.text.find('\n'))};
}

/// A value on its way into a slot. A string serves as a text and as bytes; std::int64_t travels by pointer.
class Value {
public:
    template <typename Number>
    requires std::is_enum_v<Number> || std::is_same_v<Number, int> || std::is_same_v<Number, bool> Value(Number number)
        : number_(number) {}
    Value(std::int64_t number) : kind_(Kind::Int64), number_(number) {}
    Value(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    Value(std::string_view text) : Value(std::string(text)) {}
    Value(const char* text) : Value(std::string(text)) {}

    void* slot();
    int length() const { return static_cast<int>(text_.size()); }

private:
    enum class Kind { Number, Int64, Text };

    Kind kind_ = Kind::Number;
    std::int64_t number_ = 0;
    std::string text_;
};

/// The arguments of a Do, with an out slot behind them. The values must outlive it.
struct Slots {
    explicit Slots(std::vector<Value>& values);

    /// The text in the out slot.
    std::string answer() const { return params.back() ? static_cast<const char*>(params.back()) : ""; }

    int count;
    std::vector<void*> params;
    std::vector<int> lengths;
};

/// An event, while its callback runs.
struct HostEvent {
    int integer(int position) const { return CORVANE_TO_INT(params[position]); }
    std::int64_t integer64(int position) const { return *static_cast<std::int64_t*>(params[position]); }
    std::string text(int position) const { return static_cast<char*>(params[position]); }
    std::string bytes(int position) const {
        return {static_cast<char*>(params[position]), static_cast<std::size_t>(lengths[position])};
    }

    /// The code and the text with which events such as Error and Connected begin.
    Outcome outcome() const { return {integer(0), text(1)}; }

    void answer(int position, int value) const { params[position] = CORVANE_INT(value); }
    /// The text must outlive the callback.
    void answer(int position, const char* value) const { params[position] = const_cast<char*>(value); }

    int number;
    int count;
    void** params;
    int* lengths;
};

class Host {
public:
    using Handler = std::function<void(const HostEvent&)>;

    explicit Host(const Exports& exports);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host() { destroy(); }

    void destroy();
    void* handle() const { return handle_; }
    const Exports& exports() const { return exports_; }

    int integer(int property, int index = 0) const;
    std::int64_t integer64(int property, int index = 0) const;
    /// NULL reads as "(null)".
    std::string text(int property, int index = 0) const;
    std::string bytes(int property, int index = 0) const;

    /// Fails the test unless the property takes the value.
    void set(int property, Value value, int index = 0);
    Outcome trySet(int property, Value value, int index = 0);

    template <typename... Values>
    Outcome call(int method, Values&&... values) {
        return callWith(method, {Value(std::forward<Values>(values))...});
    }
    /// The text that the last call left in the slot after its parameters.
    const std::string& answer() const { return answer_; }

    /// Calls a method, such as DoEvents, until the condition holds. False when the patience runs out first.
    [[nodiscard]] bool callUntil(int method, const std::function<bool()>& done);

    /// Runs a Config text and gives the answer. Fails the test unless it succeeds.
    std::string config(std::string_view text);
    Outcome tryConfig(std::string_view text);
    /// Every component's Config is method 2, unless this says otherwise.
    void setConfigMethod(int method) { configMethod_ = method; }

    int checkIndex(int property, int index) const { return exports_.checkIndex(handle_, property, index); }
    Outcome lastError() const { return {exports_.lastErrorCode(handle_), exports_.lastError(handle_)}; }

    /// Replaces the handler of an event.
    void on(int event, Handler handler) { handlers_[event] = std::move(handler); }
    /// The numbers of the events raised so far, in order.
    std::vector<int>& events() { return events_; }
    int count(int event) const;

private:
    static int receive(void* context, int event, int count, void** params, int* lengths);
    Outcome callWith(int method, std::vector<Value> values);
    Outcome outcome(int code) const;

    Exports exports_;
    std::map<int, Handler> handlers_;
    std::vector<int> events_;
    std::string answer_;
    int configMethod_ = 2;
    void* handle_;
};

} // namespace corvane::test
