// The last response, as far as it has arrived.
#pragma once

#include "transport/protocols/header_list.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

struct HttpResponse {
    /// Keeps the memory that the next response is likely to need.
    void clear();
    /// Appends to transferredData as much as the limit allows, or all when that is not positive.
    void keepData(std::string_view block, std::int64_t limit);

    /// Whether a status has arrived that is neither 2xx nor 101.
    bool isRefusal() const;
    /// Whether it names another URL to try.
    bool isRedirect() const;
    /// How much of the body has arrived, or unknownPercent.
    int percent() const;

    /// The value of the first header of that name, or the empty text.
    std::string_view header(std::string_view name) const;
    /// The values of all the headers of that name, as the one list that they make (RFC 9110 section 5.3).
    std::string headerList(std::string_view name) const;

    /// Empty for an answer that had none, whose status code is 0.
    std::string statusLine;
    int statusCode = 0;
    std::string statusText;

    HeaderList headers;
    /// The header lines as they came, each with a CR LF.
    std::string transferredHeaders;
    std::string contentType;
    /// The announced length of the body on the wire.
    std::optional<std::int64_t> contentLength;
    /// Kept only when redirects are followed.
    std::string redirectLocation;

    /// The decoded body, unless a file took it.
    std::string transferredData;
    /// Whether the host's limit kept some of the body out of transferredData.
    bool cutByLimit = false;
    /// The bytes of the body before decoding.
    std::int64_t bytesTransferred = 0;
};

} // namespace corvane
