// The input is a byte for the login, and the script of a POP server, which is asked for the sizes and the unique ids of
// the messages, for the headers and the whole of the first, and to delete it.
#include "fuzz/fuzz.h"
#include "fuzz/player.h"
#include "support/hosts/pop.h"

#include <array>

using namespace corvane;
using fuzz::succeeded;

namespace {

constexpr std::array mechanisms = {CORVANE_POP_AUTH_USER_PASS, CORVANE_POP_AUTH_APOP,       CORVANE_POP_AUTH_CRAM_MD5,
                                   CORVANE_POP_AUTH_PLAIN,     CORVANE_POP_AUTH_DIGEST_MD5, CORVANE_POP_AUTH_NTLM};
constexpr std::array actions = {CORVANE_POP_METHOD_LIST_MESSAGE_SIZES, CORVANE_POP_METHOD_LIST_MESSAGE_UIDS,
                                CORVANE_POP_METHOD_RETRIEVE_HEADERS, CORVANE_POP_METHOD_RETRIEVE,
                                CORVANE_POP_METHOD_DELETE};

} // namespace

CORVANE_FUZZ(input) {
    const auto mechanism = fuzz::takeChoice(input, mechanisms);

    fuzz::Player server(input);
    test::PopHost pop;
    pop.set(CORVANE_POP_PROP_AUTH_MECHANISM, mechanism);
    fuzz::holdSession(pop, {CORVANE_POP_METHOD_CONNECT, CORVANE_POP_METHOD_DISCONNECT, CORVANE_POP_PROP_IDLE}, [&] {
        for (const int action : actions)
            succeeded(pop, pop.call(action));
    });
}
