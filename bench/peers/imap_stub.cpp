/*
 * Answers each tagged command from a table of texts built in the constructor. converse splits a
 * line into tag and command, nameAndSet cuts the command down to a key of the table, and the text
 * found there goes out ahead of the tagged OK. The table is not changed after construction.
 */
#include "peers/imap_stub.h"

namespace corvane::bench {
namespace {

// For a size of 3 this gives "* SEARCH 1 2 3", and for 0 "* SEARCH" alone.
std::string searchAnswer(int size) {
    std::string line = "* SEARCH";
    for (int number = 1; number <= size; ++number)
        line.append(" ").append(std::to_string(number));
    return line + "\r\n";
}

/// What a server gives for the default items of a fetch of message information.
std::string fetchAnswer(int size) {
    const std::string bank = "((\"Bank\" NIL \"bank\" \"example.org\"))";
    std::string lines;
    for (int number = 1; number <= size; ++number) {
        const std::string id = std::to_string(number);
        lines.append("* ").append(id).append(" FETCH (FLAGS (\\Seen) INTERNALDATE \"02-Feb-2026 10:00:00 +0000\" ");
        lines.append("RFC822.SIZE ").append(std::to_string(ImapStub::messageSize));
        lines.append(" ENVELOPE (\"Mon, 2 Feb 2026 10:00:00 +0000\" \"Statement ").append(id).append("\" ");
        // The envelope names the bank three times because from, sender and reply-to are separate
        // fields in it; the recipient follows, then NIL for cc, bcc and in-reply-to.
        lines.append(bank).append(" ").append(bank).append(" ").append(bank);
        lines.append(" ((NIL NIL \"ann\" \"example.org\")) NIL NIL NIL \"<").append(id).append("@example.org>\") ");
        lines.append("BODYSTRUCTURE (\"text\" \"plain\" (\"charset\" \"us-ascii\") NIL NIL \"7bit\" ");
        lines.append(std::to_string(ImapStub::bodySize)).append(" 50 NIL NIL NIL NIL))\r\n");
    }
    return lines;
}

/// "SEARCH 1:9" of "x0002 UID SEARCH 1:9", and "FETCH 1:9" of "x0003 FETCH 1:9 (FLAGS)".
std::string nameAndSet(std::string_view command) {
    // Dropping the prefix lets the UID form of a command share the key of the plain form.
    if (command.starts_with("UID "))
        command.remove_prefix(4);
    const std::size_t nameEnd = command.find(' ');
    if (nameEnd == std::string_view::npos)
        return std::string(command);
    // In "FETCH 1:9 (FLAGS)" the name ends at 5 and the next blank is at 9, which leaves "FETCH
    // 1:9". With no second blank, find gives npos and the whole command is kept.
    return std::string(command.substr(0, command.find(' ', nameEnd + 1)));
}

// A size of 9 makes the keys "SEARCH 1:9" and "FETCH 1:9". A size given twice just writes the same
// two texts again.
std::map<std::string, std::string, std::less<>> answersFor(const std::vector<int>& sizes) {
    std::map<std::string, std::string, std::less<>> answers;
    for (const int size : sizes) {
        const std::string set = "1:" + std::to_string(size);
        answers["SEARCH " + set] = searchAnswer(size);
        answers["FETCH " + set] = fetchAnswer(size);
    }
    return answers;
}

} // namespace

ImapStub::ImapStub(const std::vector<int>& sizes)
    : answers_(answersFor(sizes)), peer_([this](test::Wire& client) { converse(client); }) {}

void ImapStub::converse(test::Wire& client) const {
    client.send("* OK ready\r\n");
    for (;;) {
        const std::string line = client.readLine();
        const std::size_t tagEnd = line.find(' ');
        const std::string_view tag = std::string_view(line).substr(0, tagEnd);
        // In a line without a blank tagEnd is npos, and npos + 1 wraps to 0, so tag and command
        // are both the whole line.
        const std::string_view command = std::string_view(line).substr(std::min(line.size(), tagEnd + 1));
        if (command == "LOGOUT") {
            client.send("* BYE bye\r\n" + std::string(tag) + " OK done\r\n");
            return;
        }
        // A command that has no text prepared is still answered with OK, so login or select
        // succeeds without code of its own.
        if (const auto answer = answers_.find(nameAndSet(command)); answer != answers_.end())
            client.send(answer->second);
        client.send(std::string(tag) + " OK done\r\n");
    }
}

} // namespace corvane::bench
