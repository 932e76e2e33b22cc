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

    /// With the empty name, the value continues the last field's after a TAB.
    void addHeader(std::string_view name, std::string_view value);
    /// The value of the first field of that name, whatever its case; null when there is none.
    const std::string* findHeader(std::string_view name) const;
    void clear() { fields_.clear(); }

    const std::vector<Field>& fields() const { return fields_; }
    std::size_t count() const { return fields_.size(); }
    const std::string& name(int index) const { return fields_[index].name; }
    const std::string& value(int index) const { return fields_[index].value; }

private:
    std::vector<Field> fields_;
};

} // namespace corvane
