#include "transport/protocols/header_list.h"

#include "foundation/text/ascii.h"

namespace corvane {

void HeaderList::addHeader(std::string_view name, std::string_view value) {
    if (!name.empty()) {
        fields_.push_back({std::string(name), std::string(value)});
    } else if (!fields_.empty()) {
        std::string& last = fields_.back().value;
        if (!last.empty())
            last += '\t';
        last += value;
    }
}

const std::string* HeaderList::findHeader(std::string_view name) const {
    for (const Field& field : fields_)
        if (equalsNoCase(field.name, name))
            return &field.value;
    return nullptr;
}

} // namespace corvane
