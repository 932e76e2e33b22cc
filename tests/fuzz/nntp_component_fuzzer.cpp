// The input is the script of a news server, which is asked for its groups, for the overview of a group, a search of
// it, an article whole and in parts, and to take an article.
#include "fuzz/fuzz.h"
#include "fuzz/player.h"
#include "support/hosts/nntp.h"

using namespace corvane;
using fuzz::succeeded;

namespace {

void readGroup(test::NntpHost& nntp) {
    succeeded(nntp, nntp.call(CORVANE_NNTP_METHOD_LIST_ALL_GROUPS));
    if (!succeeded(nntp, nntp.trySet(CORVANE_NNTP_PROP_CURRENT_GROUP, "misc.test")))
        return;
    nntp.set(CORVANE_NNTP_PROP_OVERVIEW_RANGE, "1-");
    succeeded(nntp, nntp.call(CORVANE_NNTP_METHOD_FETCH_OVERVIEW));
    nntp.set(CORVANE_NNTP_PROP_SEARCH_HEADER, "Subject");
    nntp.set(CORVANE_NNTP_PROP_SEARCH_PATTERN, "*test*");
    nntp.set(CORVANE_NNTP_PROP_SEARCH_RANGE, "1-");
    succeeded(nntp, nntp.call(CORVANE_NNTP_METHOD_SEARCH_ARTICLES));
    nntp.set(CORVANE_NNTP_PROP_CURRENT_ARTICLE, "1");
    for (const int method : {CORVANE_NNTP_METHOD_RETRIEVE_ARTICLE, CORVANE_NNTP_METHOD_RETRIEVE_HEADERS,
                             CORVANE_NNTP_METHOD_RETRIEVE_BODY})
        succeeded(nntp, nntp.call(method));
}

void post(test::NntpHost& nntp) {
    nntp.set(CORVANE_NNTP_PROP_FROM, "ann@example.org");
    nntp.set(CORVANE_NNTP_PROP_SUBJECT, "a test");
    nntp.set(CORVANE_NNTP_PROP_NEWSGROUPS, "misc.test");
    nntp.set(CORVANE_NNTP_PROP_ARTICLE_TEXT, "Hello\r\n.dotted\r\n");
    succeeded(nntp, nntp.call(CORVANE_NNTP_METHOD_SUBMIT_ARTICLE));
}

} // namespace

CORVANE_FUZZ(input) {
    fuzz::Player server(input);
    test::NntpHost nntp;
    fuzz::holdSession(nntp, {CORVANE_NNTP_METHOD_CONNECT, CORVANE_NNTP_METHOD_DISCONNECT, CORVANE_NNTP_PROP_IDLE}, [&] {
        readGroup(nntp);
        post(nntp);
    });
}
