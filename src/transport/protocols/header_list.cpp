#include "transport/protocols/header_list.h"

#include "foundation/containers/element_count.h"
#include "foundation/text/ascii.h"

namespace corvane {

bool hasHeaderLine(std::string_view lines, std::string_view name) {
    while (!lines.empty()) {
        const std::string_view line = trim(takeUntil(lines, '\n'));
        if (const std::size_t colon = line.find(':');
            colon != std::string_view::npos && equalsNoCase(trim(line.substr(0, colon)), name))
            return true;
    }
    return false;
}

HeaderList::Line HeaderList::split(std::string_view line) {
    if (line.empty())
        return {};
    if (static_cast<unsigned char>(line.front()) <= ' ')
        return {{}, line.substr(1)};
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return {line, {}};
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    return {line.substr(0, colon), value};
}

std::string HeaderList::text() const {
    std::string text;
    for (const Field& field : fields_)
        if (!field.name.empty())
            append(text, {field.name, ": ", field.value, "\r\n"});
    return text;
}

void HeaderList::setCount(int count) {
    setElementCount(fields_, count);
}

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
