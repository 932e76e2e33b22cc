// What the host has chosen for the requests of an HTTP engine, as far as it is plain data.
#pragma once

#include "http/url.h"

#include <cstdint>
#include <string>

namespace corvane {

enum class RedirectPolicy : std::uint8_t { Never = 0, Always = 1, SameScheme = 2 };

/// The size in which PostData is sent and its progress reported.
inline constexpr int uploadBlockSize = 16384;

struct HttpSettings {
    /// How much of a URL is encoded, given the switch that applies to it.
    UrlEncoding urlEncoding(bool switchedOn) const {
        if (!switchedOn)
            return UrlEncoding::None;
        return encodeQueryString ? UrlEncoding::PathAndQuery : UrlEncoding::Path;
    }

    // Header values. An empty one is not sent.
    std::string accept;
    std::string acceptEncoding = "gzip, deflate";
    std::string from;
    std::string userAgent = "Veldmark Corvane HTTP/S Component - www.veldmark.example";
    std::string ifModifiedSince;
    std::string referer;
    std::string pragma;
    std::string range;
    /// Stands in for the cookie jar in the next request.
    std::string cookieHeaderText;

    // A derived engine may put its own in their place, request by request.
    std::string httpMethod;
    std::string otherHeaders;
    std::string contentType;
    std::string attachedFile;
    std::string localFile;

    std::string httpVersion = "1.1";
    bool keepAlive = false;
    bool absoluteUri = false;
    bool usePlatformHttpClient = false;

    bool encodeUrl = false;
    bool encodeQueryString = true;
    bool encodeRedirectLocation = false;

    RedirectPolicy followRedirects = RedirectPolicy::Never;
    int maxRedirectAttempts = 20;
    bool allowIdenticalRedirectUrl = false;
    bool getOn302Redirect = false;

    bool useChunkedEncoding = false;
    int chunkSize = uploadBlockSize;
    bool postDataAfterNegotiate = true;

    /// On unless 0. The host reads back the number that it stored.
    int allowHttpCompression = 0;
    /// No limit at 0.
    std::int64_t transferredDataLimit = 0;

    bool debugTrace = false;
    bool recordRequest = false;
};

} // namespace corvane
