// The header fields of a request, a response or a message, in their order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class HeaderList {
public:
    struct Field {
        std::string name;
        std::string value;
    };

    struct Line {
        /// Empty for a line that continues the one before.
        std::string_view name;
        std::string_view value;
    };
    /// Cuts a whole header line: at its first ":", with the blanks after it skipped. A line that starts with a blank or
    /// a control byte continues the one before, and its value is the rest of it. A line without ":" is all name.
    static Line split(std::string_view line);

    /// With the empty name, the value continues the last field's after a TAB.
    void addHeader(std::string_view name, std::string_view value);
    /// The value of the first field of that name, whatever its case; null when there is none.
    const std::string* findHeader(std::string_view name) const;
    void clear() { fields_.clear(); }
    /// Drops the last fields or appends empty ones. A negative count changes nothing.
    void setCount(int count);
    void setName(int index, std::string name) { fields_[index].name = std::move(name); }
    void setValue(int index, std::string value) { fields_[index].value = std::move(value); }
    /// "Name: value" and CR LF for each field that has a name.
    std::string text() const;

    const std::vector<Field>& fields() const { return fields_; }
    std::size_t count() const { return fields_.size(); }
    const std::string& name(int index) const { return fields_[index].name; }
    const std::string& value(int index) const { return fields_[index].value; }

private:
    std::vector<Field> fields_;
};

/// Whether header lines, as a host writes them, hold a field of that name, whatever its case.
bool hasHeaderLine(std::string_view lines, std::string_view name);

} // namespace corvane
