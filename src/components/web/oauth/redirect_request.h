// The request that a browser makes when the authorization server has sent it back (RFC 6749 section 4.1.2), and the
// response to it. No socket is involved.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

/// Collects the head of one request, from pieces cut anywhere.
class RedirectHead {
public:
    enum class State { Incomplete, Complete, TooLong };

    static constexpr std::size_t maxSize = std::size_t{64} * 1024;

    /// Whatever follows the head is ignored.
    State feed(std::string_view bytes);
    std::string_view text() const { return text_; }

private:
    std::string text_;
};

struct RedirectRequest {
    static RedirectRequest parse(std::string_view head);

    bool isGet = false;
    std::string path;
    /// As it was received.
    std::string query;
    // Decoded from the query. Each is empty when it is missing.
    std::string code;
    std::string error;
    std::string state;
};

/// The decoded `state` of an authorization URL, or the empty text.
std::string stateOfUrl(std::string_view url);

/// Adds the status line and the Content-Length that `headers` lack.
std::string composeRedirectResponse(std::string_view headers, std::string_view page);

} // namespace corvane
