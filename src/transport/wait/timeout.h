// The Timeout of a component and the deadline that follows from it.
#pragma once

#include <cstdint>
#include <optional>

namespace corvane {

class Timeout {
public:
    /// In seconds, or in milliseconds when inMilliseconds(). Only a positive one gives a deadline.
    int value() const { return value_; }
    void setValue(int value);

    /// Changing the unit keeps the number.
    bool inMilliseconds() const { return inMilliseconds_; }
    void setInMilliseconds(bool on);

    /// Traffic does not push the deadline out.
    bool absolute = false;

    void armDeadline();
    void clearDeadline() { deadlineMs_.reset(); }
    void noteActivity();

    bool expired() const;
    /// Shortens a sleep that would outlast the deadline.
    int limit(int waitMs) const;

private:
    int value_ = 60;
    bool inMilliseconds_ = false;
    std::optional<std::int64_t> deadlineMs_;
};

} // namespace corvane
