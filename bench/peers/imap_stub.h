// An IMAP server whose answers to a search and to a fetch of message information, for mailboxes of given sizes, are
// made beforehand: as the mailbox grows, only the client's time grows.
#pragma once

#include "support/peers/scripted_peer.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace corvane::bench {

/// Serves one connection, whose LOGOUT ends it. Every message has the same information but its number.
class ImapStub {
public:
    static constexpr std::int64_t messageSize = 4096;
    /// Of its one part, which is what the client's record of it gives.
    static constexpr std::int64_t bodySize = 4000;

    /// "SEARCH 1:n" finds messages 1 to n, and "FETCH 1:n" gives their information, for each n given.
    explicit ImapStub(const std::vector<int>& sizes);

    int port() const { return peer_.port(); }

private:
    void converse(test::Wire& client) const;
    /// The untagged lines that answer a command, by its name and set.
    std::map<std::string, std::string, std::less<>> answers_;
    test::ScriptedPeer peer_;
};

} // namespace corvane::bench
