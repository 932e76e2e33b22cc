// What a host says about a message besides its body: who sends it, who gets it, and the texts of its headers.
#pragma once

#include "formats/mime/headers/address_list.h"

#include <string>
#include <string_view>

namespace corvane {

/// As the date or the id, asks for a value to be made when the headers are built. That value is then kept behind it.
inline constexpr std::string_view generatedMark = "*";

struct MessageFields {
    /// The date and the id as the host reads them: a generated value comes without its mark.
    std::string_view shownDate() const { return withoutMark(date); }
    std::string_view shownId() const { return withoutMark(id); }

    AddressList addresses;
    /// As it was set. The envelope takes its sender from here.
    std::string sender;
    std::string returnPath;

    // Header values that were folded when they were set.
    std::string from;
    std::string replyTo;
    std::string subject;
    std::string date{generatedMark};

    // Header values as they were set.
    std::string id{generatedMark};
    std::string readReceiptTo;
    std::string deliveryNotificationTo;
    std::string otherHeaders;

    // Each picks a header value, from 1 to 3. Any other number means no header.
    int priority = 0;
    int importance = 0;
    int sensitivity = 0;

private:
    static std::string_view withoutMark(std::string_view value) {
        return value.starts_with(generatedMark) && value != generatedMark ? value.substr(generatedMark.size()) : value;
    }
};

} // namespace corvane
