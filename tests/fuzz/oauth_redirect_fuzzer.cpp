// The input is a byte for the piece size, and what a browser sends to the redirect listener.
#include "components/web/oauth/redirect_request.h"
#include "foundation/escapes/form_encoding.h"
#include "foundation/text/ascii.h"
#include "fuzz/fuzz.h"

using namespace corvane;

namespace {

/// Empty unless the head is complete.
std::string readHead(std::string_view bytes, std::size_t pieceSize) {
    RedirectHead head;
    RedirectHead::State state = RedirectHead::State::Incomplete;
    while (!bytes.empty() && state == RedirectHead::State::Incomplete)
        state = head.feed(takeFront(bytes, pieceSize));
    return state == RedirectHead::State::Complete ? std::string(head.text()) : std::string();
}

} // namespace

CORVANE_FUZZ(input) {
    const std::size_t pieceSize = fuzz::takeByte(input) + 1;
    const std::string head = readHead(input, pieceSize);
    fuzz::require(head == readHead(input, input.size()), "the head does not depend on the pieces");

    const RedirectRequest request = RedirectRequest::parse(head);
    std::string query;
    appendFormField(query, "state", request.state);
    fuzz::require(stateOfUrl("http://server/?" + query) == request.state, "a state survives its way through a URL");
}
