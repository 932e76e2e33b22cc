// A date, a list of dates or an alarm's trigger. The host sees only its text, but what the text means depends on
// parameters (TZID, VALUE, RELATED), so they are kept beside it and survive reading, editing and writing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class CalendarTime {
public:
    /// What the value is when no VALUE parameter says otherwise.
    enum class Type { DateTime, Duration };

    /// Consecutive values, with commas between them, that share their parameters.
    struct Run {
        std::string parameters;
        std::string values;
    };

    CalendarTime() = default;
    explicit CalendarTime(Type type) : type_(type) {}

    const std::string& text() const { return text_; }

    /// The host's new text. A value that was there before keeps its parameters; a new one gets those that its form
    /// needs, and a local time stays in the zone of the old ones.
    void set(std::string_view text);
    /// Adds a line that was read.
    void add(std::string_view parameters, std::string_view values);

    /// The runs with each local date-time that has no zone put in that one. Those in UTC and dates stay as they are.
    std::vector<Run> runsInZone(std::string_view tzid) const;

private:
    /// The first parameter of that name in any run, as NAME=value; or empty.
    std::string inherited(std::string_view name) const;

    Type type_ = Type::DateTime;
    std::string text_;
    std::vector<Run> runs_;
};

} // namespace corvane
