// The logins that take a single message and keep no state. Each is one line of base64.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

/// What follows "Basic " in an HTTP authorization (RFC 7617).
std::string buildBasicCredentials(std::string_view user, std::string_view password);

/// SASL PLAIN (RFC 4616).
std::string buildPlainResponse(std::string_view user, std::string_view password, std::string_view authzid);

/// SASL XOAUTH2. The token includes its type: "Bearer ...".
std::string buildXoauth2Response(std::string_view user, std::string_view token);

/// SASL CRAM-MD5 (RFC 2195).
std::string buildCramMd5Response(std::string_view challengeBase64, std::string_view user, std::string_view password);

} // namespace corvane
