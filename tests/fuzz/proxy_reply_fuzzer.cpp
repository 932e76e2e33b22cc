#include "fuzz/fuzz.h"
#include "transport/proxy/proxy_dialogue.h"

using namespace corvane;

CORVANE_FUZZ(input) {
    constexpr unsigned typeCount = 5;
    const auto type = static_cast<FirewallType>(1 + fuzz::takeByte(input) % typeCount);
    test::ProxyDialogue whole(test::firewall(type, "user", "secret"));
    test::ProxyDialogue cut(test::firewall(type, "user", "secret"));
    whole.receive(input);
    cut.receive(input, 1);

    fuzz::require(whole.status.ok() || whole.status.code() == CORVANE_ERR_FIREWALL, "every failure has the one code");
    fuzz::require(whole.status.text() == cut.status.text() && whole.open == cut.open &&
                      whole.delivered == cut.delivered,
                  "the outcome does not depend on the pieces");
    fuzz::require(whole.status.failed() || whole.transcript == cut.transcript, "nor do the requests");
}
