#pragma once

#include <string>
#include <string_view>

namespace corvane::test {

/// The response-auth of RFC 2831 section 2.1.3 for md5-sess with qop auth, for a client's DIGEST-MD5 response.
std::string digestProof(std::string_view response, std::string_view realm, std::string_view password);

} // namespace corvane::test
