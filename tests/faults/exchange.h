// A component's ordinary, successful exchange, as the fault tests and the thread test repeat it. To add one, write a
// function under exchanges/ that describes it, and list it in its file's table.
#pragma once

#include "faults/peer.h"
#include "faults/subject.h"
#include "support/pki.h"

namespace corvane::test {

/// What stays the same from one repetition to the next.
struct Stage {
    Stage();

    /// Where the peer listens.
    ReservedPort port;
    TempDir files;
    /// For the subject's temporary files. It must be empty in the end.
    TempDir scratch;
    Pki pki;
    /// Of whichever side is the TLS server.
    Identity identity;
    TlsRole tlsServer;
    TlsRole tlsClient;
};

struct Exchange {
    Exports exports;
    /// The peer's part as a server, if it has one.
    Peer::Script serve;
    /// The host's part. It gives what the host has learned, and leaves no connection open when it succeeds. It is
    /// repeated on the same object, wherever that has failed.
    std::function<std::string(Subject&, Peer&)> run;
    std::string expected;
    /// What the host calls from each event in turn, beside Destroy: Interrupt, a second request, and the like.
    std::vector<Call> intrusions;
};

struct ExchangeRow {
    const char* name;
    Exchange (*describe)(const Stage&);
    /// Into how many tests each kind of fault is divided.
    int slices = 1;
    bool hasPeer = true;
};

std::vector<ExchangeRow> tcpExchanges();
std::vector<ExchangeRow> webExchanges();
std::vector<ExchangeRow> mailExchanges();
std::vector<ExchangeRow> davExchanges();
std::vector<ExchangeRow> directoryExchanges();
std::vector<ExchangeRow> messagingExchanges();
std::vector<ExchangeRow> filesExchanges();
std::vector<ExchangeRow> newsExchanges();
std::vector<ExchangeRow> terminalExchanges();
std::vector<ExchangeRow> pagingExchanges();
std::vector<ExchangeRow> allExchanges();

/// Fails the test unless what the peer has read holds every one of the pieces.
void expectPieces(const std::string& received, std::initializer_list<std::string_view> pieces);

} // namespace corvane::test
