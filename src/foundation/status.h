// How an operation reports its outcome. A failure carries its code and its text together, so nothing that runs on the
// way out (clean-up, an event, a call from that event) can separate or replace them.
#pragma once

#include <corvane/errors.h>

#include <cassert>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace corvane {

/// Success (the default), or a failure made by fail() or systemFailure().
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(int code, std::string_view text);

    bool ok() const { return code_ == CORVANE_OK; }
    bool failed() const { return !ok(); }
    int code() const { return code_; }

    /// The text given where the failure happened; empty when there was none.
    std::string_view text() const { return text_ ? std::string_view(*text_) : std::string_view(); }
    /// The text for the host: text(), or else the standard one for the code.
    std::string description() const;

    /// Says that the outcome does not matter here.
    void ignore() const {}

private:
    int code_ = CORVANE_OK;
    std::shared_ptr<const std::string> text_;
};

inline Status fail(corvane_error code, std::string_view text = {}) {
    return {code, text};
}

/// The failure of a system call. An errno of 0 still gives a failure.
Status systemFailure(int errnoValue);

/// A value, or the failure that took its place.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status failure) : status_(std::move(failure)) { assert(status_.failed()); }

    bool ok() const { return status_.ok(); }
    bool failed() const { return !ok(); }
    const Status& status() const { return status_; }

    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

private:
    Status status_;
    std::optional<T> value_;
};

template <typename T>
inline constexpr bool isResult = false;
template <typename T>
inline constexpr bool isResult<Result<T>> = true;

inline const Status& statusOf(const Status& status) {
    return status;
}

template <typename T>
const Status& statusOf(const Result<T>& result) {
    return result.status();
}

} // namespace corvane

/// Returns from the calling function when the Status or Result is a failure.
#define CORVANE_TRY(...)                                       \
    do {                                                       \
        if (const auto& tried = (__VA_ARGS__); tried.failed()) \
            return ::corvane::statusOf(tried);                 \
    } while (false)
