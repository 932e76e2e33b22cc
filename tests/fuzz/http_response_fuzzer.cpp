// Any answer is read the same way whole and in pieces, and nothing in it can add a line to the request that follows.
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "fuzz/fuzz.h"
#include "http/recorded_response.h"
#include "http/request/request_chain.h"

#include <set>

using namespace corvane;

namespace {

void requireOwnLines(std::string_view lines) {
    std::set<std::string_view> allowed{"Host",       "Authorization", "Accept-Encoding",
                                       "User-Agent", "Cookie",        "Connection"};
    while (!lines.empty()) {
        std::string_view line = takeLine(lines);
        fuzz::require(allowed.erase(takeUntil(line, ':')) == 1 && !hasLineBreak(line),
                      "the head has only its own lines");
    }
}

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

    if (chain.judgeResponse().ok() && chain.planRoute().ok())
        if (const Result<RequestHead> head = chain.composeHead(); head.ok())
            requireOwnLines(head->headerLines());
    return response.reported;
}

} // namespace

CORVANE_FUZZ(input) {
    const AuthScheme scheme = fuzz::takeByte(input) % 2 == 0 ? AuthScheme::Digest : AuthScheme::Ntlm;
    const std::size_t pieceSize = fuzz::takeByte(input) % 16 + 1;
    fuzz::require(readAndJudge(input, scheme, input.size()) == readAndJudge(input, scheme, pieceSize),
                  "the pieces make no difference");
}
