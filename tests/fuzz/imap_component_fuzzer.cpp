// The input is a byte for the login, and the script of an IMAP server, which is asked for the mailboxes, and for the
// flags, the headers, the text and a part of the first message in the inbox, which is then searched and expunged.
#include "fuzz/fuzz.h"
#include "fuzz/player.h"
#include "support/hosts/imap.h"

#include <array>

using namespace corvane;
using fuzz::succeeded;

namespace {

constexpr std::array mechanisms = {CORVANE_IMAP_AUTH_LOGIN,      CORVANE_IMAP_AUTH_PLAIN, CORVANE_IMAP_AUTH_CRAM_MD5,
                                   CORVANE_IMAP_AUTH_DIGEST_MD5, CORVANE_IMAP_AUTH_NTLM,  CORVANE_IMAP_AUTH_XOAUTH2};

void readInbox(test::ImapHost& imap) {
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "*");
    succeeded(imap, imap.call(CORVANE_IMAP_METHOD_LIST_MAILBOXES));
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "INBOX");
    if (!succeeded(imap, imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX)))
        return;
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    for (const int method : {CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO, CORVANE_IMAP_METHOD_FETCH_MESSAGE_HEADERS,
                             CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT})
        succeeded(imap, imap.call(method));
    succeeded(imap, imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART, "1"));
    succeeded(imap, imap.call(CORVANE_IMAP_METHOD_SEARCH_MAILBOX, "UNSEEN"));
    succeeded(imap, imap.call(CORVANE_IMAP_METHOD_EXPUNGE_MAILBOX));
}

} // namespace

CORVANE_FUZZ(input) {
    const auto mechanism = fuzz::takeChoice(input, mechanisms);

    fuzz::Player server(input);
    test::ImapHost imap;
    imap.set(CORVANE_IMAP_PROP_AUTH_MECHANISM, mechanism);
    fuzz::holdSession(imap, {CORVANE_IMAP_METHOD_CONNECT, CORVANE_IMAP_METHOD_DISCONNECT, CORVANE_IMAP_PROP_IDLE},
                      [&] { readInbox(imap); });
}
