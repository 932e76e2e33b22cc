// Tunnels through an HTTP proxy by CONNECT (RFC 9110 section 9.3.6): without a login, with Basic, or with NTLM, which
// takes a second request on the same connection.
#pragma once

#include "foundation/auth/ntlm_auth.h"
#include "transport/proxy/proxy_negotiator.h"

namespace corvane {

class TunnelNegotiator final : public ProxyNegotiator {
public:
    using ProxyNegotiator::ProxyNegotiator;

    std::string_view refusal() const override { return refusal_; }

private:
    enum class Awaiting { StatusLine, SuccessHeader, ChallengeHeader, Body, ChunkSize, Trailer };

    Status begin() override;
    Status consume(std::string_view& input) override;

    Status onLine(std::string_view line, std::string_view unread);
    Status onStatusLine(std::string_view line, std::string_view unread);
    void onChallengeHeader(std::string_view line);
    Status onChallengeHeadEnd();
    Status skipBody(std::string_view& input);
    Status refuseWithStatus(std::string_view statusLine);

    bool usesNtlm() const { return settings().type() != FirewallType::Tunnel; }
    std::string_view scheme() const;
    Status sendNtlmRequest();
    void sendRequest(std::string credentials);

    Awaiting awaiting_ = Awaiting::StatusLine;
    std::string line_;
    std::string refusal_;

    NtlmAuth ntlm_;
    /// The status line of the answer that brought the challenge. There is only one such answer.
    std::string challengeStatus_;
    std::string challenge_;
    bool chunked_ = false;
    /// What is left of that answer's body, or of the current chunk.
    std::int64_t bodyLeft_ = 0;
};

} // namespace corvane
