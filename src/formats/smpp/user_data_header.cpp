#include "formats/smpp/user_data_header.h"

namespace corvane {

std::optional<UserDataHeader> splitUserDataHeader(std::string_view data) {
    if (data.empty())
        return std::nullopt;
    const std::size_t headerEnd = static_cast<unsigned char>(data[0]) + std::size_t{1};
    if (headerEnd < 3 || headerEnd > data.size())
        return std::nullopt;
    UserDataHeader found{data.substr(0, headerEnd), data.substr(headerEnd), std::nullopt};
    std::size_t offset = 1;
    while (offset < headerEnd) {
        if (offset + 2 > headerEnd)
            return std::nullopt;
        const auto identifier = static_cast<unsigned char>(data[offset]);
        const std::size_t length = static_cast<unsigned char>(data[offset + 1]);
        if (identifier == 0 && length == 3 && offset + 5 <= headerEnd && !found.concatenation)
            found.concatenation = Concatenation{static_cast<unsigned char>(data[offset + 2]),
                                                static_cast<unsigned char>(data[offset + 3]),
                                                static_cast<unsigned char>(data[offset + 4])};
        offset += length + 2;
    }
    if (offset != headerEnd)
        return std::nullopt;
    return found;
}

} // namespace corvane
