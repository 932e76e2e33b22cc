#include "http/response/http_response.h"

#include "foundation/files/file_handle.h"
#include "foundation/text/ascii.h"
#include "platform/large_pages.h"
#include "transport/protocols/http_status.h"
#include "transport/protocols/transfer_terms.h"

#include <algorithm>

namespace corvane {
namespace {

/// An announced length is believed only in step with what has arrived. Large steps save a big body most of its moves.
constexpr std::int64_t growthFactor = 32;

} // namespace

void HttpResponse::clear() {
    for (std::string* text :
         {&statusLine, &statusText, &transferredHeaders, &contentType, &redirectLocation, &transferredData})
        text->clear();
    if (transferredData.capacity() > fileBlockSize)
        transferredData.shrink_to_fit();
    headers.clear();
    statusCode = 0;
    contentLength.reset();
    cutByLimit = false;
    bytesTransferred = 0;
}

void HttpResponse::keepData(std::string_view block, std::int64_t limit) {
    if (limit > 0 && std::ssize(transferredData) + std::ssize(block) > limit) {
        cutByLimit = true;
        block =
            block.substr(0, static_cast<std::size_t>(std::max<std::int64_t>(limit - std::ssize(transferredData), 0)));
    }
    const std::int64_t needed = std::ssize(transferredData) + std::ssize(block);
    if (std::cmp_greater(needed, transferredData.capacity()) && contentLength > needed)
        reserveLarge(transferredData, static_cast<std::size_t>(std::min(*contentLength, needed * growthFactor)));
    transferredData += block;
}

bool HttpResponse::isRefusal() const {
    return !statusLine.empty() && !http_status::isSuccess(statusCode) && statusCode != http_status::switchingProtocols;
}

bool HttpResponse::isRedirect() const {
    return http_status::isRedirect(statusCode) && !redirectLocation.empty();
}

int HttpResponse::percent() const {
    return contentLength > 0 ? static_cast<int>(bytesTransferred * wholePercent / *contentLength) : unknownPercent;
}

std::string_view HttpResponse::header(std::string_view name) const {
    const std::string* value = headers.findHeader(name);
    return value ? std::string_view(*value) : std::string_view();
}

std::string HttpResponse::headerList(std::string_view name) const {
    std::string list;
    for (const HeaderList::Field& field : headers.fields())
        if (equalsNoCase(field.name, name))
            append(list, {list.empty() ? "" : ", ", field.value});
    return list;
}

} // namespace corvane
