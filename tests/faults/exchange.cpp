/*
 * Builds what the exchanges share, joins the per-component tables into one list in a fixed order,
 * and gives a peer's script its check on what it has read.
 */
#include "faults/exchange.h"

#include <gtest/gtest.h>

namespace corvane::test {

// The header's member order counts here: pki must exist before it issues identity, whose files
// tlsServer then takes.
Stage::Stage()
    : identity(pki.issueFromRoot()), tlsServer(tlsServerRole(identity.chainFile, identity.keyFile)),
      tlsClient(tlsClientRole()) {}

std::vector<ExchangeRow> allExchanges() {
    std::vector<ExchangeRow> rows;
    const std::vector<ExchangeRow> families[] = {
        tcpExchanges(),       webExchanges(),   mailExchanges(), davExchanges(),      directoryExchanges(),
        messagingExchanges(), filesExchanges(), newsExchanges(), terminalExchanges(), pagingExchanges(),
    };
    for (const auto& family : families)
        rows.insert(rows.end(), family.begin(), family.end());
    return rows;
}

void expectPieces(const std::string& received, std::initializer_list<std::string_view> pieces) {
    // EXPECT_NE lets the loop go on, so one missing piece doesn't hide the next.
    for (const std::string_view piece : pieces)
        EXPECT_NE(received.find(piece), std::string::npos) << '"' << piece << "\" is missing from\n" << received;
}

} // namespace corvane::test
