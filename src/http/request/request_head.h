// Writes the request line and the headers of a request (RFC 9112). No value can add a line of its own to them.
#pragma once

#include "http/http_settings.h"
#include "http/request/http_request.h"
#include "http/url.h"
#include "transport/sockets/transcript.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// The failure of a request whose head a value would change.
Status invalidHeaderCharacter();

/// What one sending of a request adds to it.
struct HeadDetails {
    /// The request line names the whole URL, as a proxy needs.
    bool absoluteForm = false;
    /// A redirect has led away from the server for which the host wrote its Authorization, Cookie and Host lines.
    bool foreignServer = false;
    std::string_view authorization;
    std::string_view proxyAuthorization;
    std::string_view cookies;
    /// Of a request that carries a body: its length, or none when it is sent in chunks.
    std::optional<std::int64_t> bodyLength;
};

class RequestHead {
public:
    static Result<RequestHead> compose(const HttpRequest& request, const Url& url, const HttpSettings& settings,
                                       const HeadDetails& details);

    /// All of it, with the empty line at its end.
    const std::string& text() const { return text_; }

    // The three pieces of text(). The last two are empty unless the request carries a body.
    std::string_view generalPart() const;
    std::string_view contentTypeLine() const;
    std::string_view framingPart() const;

    /// The header lines alone, without the last line end.
    std::string_view headerLines() const;
    /// The credentials in text().
    std::vector<SecretSpan> secrets() const;

private:
    void addLine(std::initializer_list<std::string_view> pieces);
    void addHeader(std::string_view name, std::string_view value);
    void addSettings(const HttpSettings& settings);
    void addBodyHeaders(std::string_view contentType, std::optional<std::int64_t> length);
    void dropReplacedHeaders();

    std::string text_;
    std::size_t contentTypeLength_ = 0;
    std::size_t framingLength_ = 0;
    bool valid_ = true;
};

} // namespace corvane
