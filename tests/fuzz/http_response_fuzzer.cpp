// Any answer is read the same way whole and in pieces, and nothing in it can add a line to the request that follows.
#include "fuzz.h"
#include "http/recorded_response.h"
#include "http/request/request_chain.h"

#include <algorithm>

using namespace corvane;

namespace {

/// Gives what was reported, or nothing when the response fails.
std::optional<std::string> readAndJudge(std::string_view answer, AuthScheme scheme, std::size_t pieceSize) {
    HttpSession session;
    session.settings.allowHttpCompression = 1;
    session.settings.followRedirects = RedirectPolicy::Always;
    session.setAuthScheme(scheme);
    session.setUrl("http://ann:secret@www.site.example/a/b?c").ignore();
    const EventChannel events;
    RequestChain chain(session, events, {}, {});

    test::RecordedResponse response(session);
    response.feed(answer, pieceSize);
    response.reader.endOfStream({});
    if (response.reader.outcome().failed())
        return std::nullopt;

    if (chain.judgeResponse().ok() && chain.planRoute().ok()) {
        if (const Result<RequestHead> head = chain.composeHead(); head.ok()) {
            constexpr int mostLines = 7;
            fuzz::require(std::ranges::count(head->text(), '\n') <= mostLines,
                          "the next request has only its own lines");
        }
    }
    return response.reported;
}

} // namespace

CORVANE_FUZZ(input) {
    const AuthScheme scheme = fuzz::takeByte(input) % 2 == 0 ? AuthScheme::Digest : AuthScheme::Ntlm;
    const std::size_t pieceSize = fuzz::takeByte(input) % 16 + 1;
    fuzz::require(readAndJudge(input, scheme, input.size()) == readAndJudge(input, scheme, pieceSize),
                  "the pieces make no difference");
}
