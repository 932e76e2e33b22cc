// The input is the body of an authorization server's reply.
#include "components/web/oauth/device_grant.h"
#include "components/web/oauth/oauth_client.h"
#include "foundation/text/ascii.h"
#include "fuzz/fuzz.h"

using namespace corvane;

CORVANE_FUZZ(input) {
    const Result<TokenReply> reply = TokenReply::parse(input);
    if (reply.failed()) {
        fuzz::require(!contains(reply.status().text(), "access_token"), "no token reaches an error text");
        return;
    }

    OAuthClient client;
    client.parameters.showReply(*reply);
    client.takeTokens(*reply);
    fuzz::require(client.parameters.query().empty(), "no member of a reply goes into the authorization URL");
    if (const Result<std::string> header = client.authorization(); header.ok())
        fuzz::require(ByteSet::range(' ', '~').span(*header) == header->size(), "a token cannot break its header");

    DeviceGrant grant;
    grant.begin(*reply);
    grant.slowDown();
    fuzz::require(grant.pollingInterval > 0, "slowing down leaves a pause");
}
