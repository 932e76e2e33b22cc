// The header fields of a response or a message, in the order of their arrival.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class HeaderList {
public:
    /// With the empty name, the value continues the last field's after a TAB.
    void addHeader(std::string_view name, std::string_view value);
    /// The value of the first field of that name, whatever its case; null when there is none.
    const std::string* findHeader(std::string_view name) const;
    void clear() { fields_.clear(); }

    std::size_t count() const { return fields_.size(); }
    const std::string& name(int index) const { return fields_[index].name; }
    const std::string& value(int index) const { return fields_[index].value; }

private:
    struct Field {
        std::string name;
        std::string value;
    };

    std::vector<Field> fields_;
};

} // namespace corvane
