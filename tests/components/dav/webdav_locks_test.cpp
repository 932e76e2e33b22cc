/*
 * Runs LOCK and UNLOCK through a WebDAV host against scripted answers and follows the lock
 * properties between requests. These properties are input and output at once: they shape the next
 * request, and a granted lock overwrites them. A held token turns the next LOCK into a refresh and
 * is what UNLOCK sends, so the order of exchanges within a test matters. The later tests cover
 * answers that grant nothing, tokens that cannot go into a header, and a limit on the data kept.
 */
#include "support/hosts/webdav.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::HasSubstr;
using testing::Not;

class WebDavLocks : public testing::Test {
protected:
    // Joins token, scope, type, owner and timeout in that order, so that one comparison covers the
    // whole lock.
    std::string lockValues() const {
        return dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN) + "|" + dav.text(CORVANE_WEBDAV_PROP_LOCK_SCOPE) + "|" +
               dav.text(CORVANE_WEBDAV_PROP_LOCK_TYPE) + "|" + dav.text(CORVANE_WEBDAV_PROP_LOCK_OWNER) + "|" +
               std::to_string(dav.integer(CORVANE_WEBDAV_PROP_LOCK_TIMEOUT));
    }

    WebDavHost dav;
};

TEST_F(WebDavLocks, ALockRoundTripKeepsNoTokenAfterUnlock) {
    dav.set(CORVANE_WEBDAV_PROP_LOCK_OWNER, "<&ann>");
    std::string request;
    // RFC 4918 answers 201 to a lock on an unmapped URL; the token may be indented.
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, lockAnswer("\n  opaquelocktoken:t1\n  ", "201 Created"),
                           &request),
              success);
    EXPECT_EQ(bodyOf(request), R"(<?xml version="1.0" encoding="utf-8"?><lockinfo xmlns="DAV:"><lockscope>)"
                               "<exclusive/></lockscope><locktype><write/></locktype><owner><href>&lt;&amp;ann&gt;"
                               "</href></owner></lockinfo>");
    // No timeout was set, so the request leaves the choice to the server.
    EXPECT_THAT(request, Not(HasSubstr("Timeout")));
    // The blanks around the token are gone, and the owner is now "ann" from the answer instead of
    // the "<&ann>" that was sent. The 600 is the granted timeout.
    EXPECT_EQ(lockValues(), "opaquelocktoken:t1|DAV:exclusive|DAV:write|ann|600");
    // The lock info declared DAV: as the default namespace, and the lists keep that pair.
    EXPECT_THAT(dav.namespaces(), testing::ElementsAre("xmlns=DAV:"));

    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_UNLOCK_RESOURCE, httpResponse("204 No Content"), &request), success);
    // The token is stored bare, and the angle brackets are added for the header.
    EXPECT_THAT(request, HasSubstr("\r\nLock-Token: <opaquelocktoken:t1>\r\n"));
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN), "");

    // A new lock, not a refresh, and the scope and type that the answer left are written as RFC 4918 names them.
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, lockAnswer("opaquelocktoken:t2"), &request), success);
    // An If header would name a held token, and the UNLOCK cleared it.
    EXPECT_THAT(request, Not(HasSubstr("If:")));
    EXPECT_THAT(bodyOf(request), HasSubstr("<lockscope><exclusive/></lockscope><locktype><write/></locktype>"));
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN), "opaquelocktoken:t2");

    // A refused UNLOCK keeps the token.
    EXPECT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_UNLOCK_RESOURCE, httpResponse("409 Conflict")).code,
              CORVANE_ERR_HTTP_STATUS);
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN), "opaquelocktoken:t2");
}

TEST_F(WebDavLocks, TheGrantedLockIsTheOneThatTheHeaderNames) {
    // The lock of somebody else comes first, so taking the first active lock would give "theirs";
    // the Lock-Token header selects the second.
    const std::string answer =
        lockAnswerWith(activeLock("theirs", "shared", "bob") + activeLock("mine"), "200 OK\r\nLock-Token: <mine>");
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, answer), success);
    EXPECT_EQ(lockValues(), "mine|DAV:exclusive|DAV:write|ann|600");
    // A refresh keeps to the held token, which the answer need not name in a header.
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE,
                           lockAnswerWith(activeLock("theirs", "shared", "bob") + activeLock("mine"))),
              success);
    // Without the header, the held token "mine" picks the lock, so the owner does not turn into
    // "bob".
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_OWNER), "ann");
}

TEST_F(WebDavLocks, TheRequestedTimeoutStaysApartFromTheGrantedOne) {
    dav.set(CORVANE_WEBDAV_PROP_LOCK_TIMEOUT, 30);
    EXPECT_EQ(dav.integer(CORVANE_WEBDAV_PROP_LOCK_TIMEOUT), 30);
    std::string request;
    // Grants 0 seconds whatever was asked for, with blanks around the value that have to be
    // trimmed.
    const std::string granted = lockAnswerWith(activeLock("t1", "exclusive", "ann", " Second-0 "));
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, granted, &request), success);
    EXPECT_THAT(request, HasSubstr("\r\nTimeout: Second-30\r\n"));
    // The property now reads as the granted 0, but the requested 30 is kept beside it, and the
    // next request sends that again. Sending the property as read would drop the Timeout header,
    // since 0 stands for none.
    EXPECT_EQ(dav.integer(CORVANE_WEBDAV_PROP_LOCK_TIMEOUT), 0);
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, granted, &request), success);
    EXPECT_THAT(request, HasSubstr("\r\nTimeout: Second-30\r\nIf: (<t1>)\r\n"));
    dav.set(CORVANE_WEBDAV_PROP_LOCK_TIMEOUT, -1);
    // A newly set value replaces the granted one when read, until the next answer; -1 is sent as
    // Infinite.
    EXPECT_EQ(dav.integer(CORVANE_WEBDAV_PROP_LOCK_TIMEOUT), -1);
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, granted, &request), success);
    EXPECT_THAT(request, HasSubstr("\r\nTimeout: Infinite\r\n"));
}

TEST_F(WebDavLocks, AnAnswerThatGrantsNoLockFails) {
    const Outcome noToken{CORVANE_ERR_DAV_NO_LOCK_TOKEN, "Server did not return a locktoken value."};
    // An empty Outcome asks for nothing more than some error with some text. The 204 case carries
    // a complete lock and still fails, so the status counts even where the body would do.
    const std::pair<std::string, Outcome> cases[] = {
        {lockAnswer(""), noToken},
        {httpResponse("200 OK\r\nContent-Type: text/xml", "<D:prop xmlns:D='DAV:'/>"), noToken},
        {httpResponse("200 OK"), {}},
        {lockAnswer("t1", "204 No Content"), {CORVANE_ERR_DAV_STATUS, "HTTP/1.1 204 No Content"}},
        {httpResponse("200 OK\r\nContent-Type: text/xml", "<D:prop xmlns:D='DAV:'><D:lockdiscovery>"), {}},
        {httpResponse("423 Locked"), {CORVANE_ERR_HTTP_STATUS, ""}},
    };
    for (const auto& [answer, expected] : cases) {
        // Clears the token so that each case asks for a new lock and not for a refresh.
        dav.set(CORVANE_WEBDAV_PROP_LOCK_TOKEN, "");
        const Outcome outcome = dav.exchange(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, answer);
        EXPECT_NE(outcome.code, CORVANE_OK) << answer;
        EXPECT_FALSE(outcome.text.empty()) << answer;
        // Where the case names a code or a text, the outcome has it.
        if (expected.code != CORVANE_OK) {
            EXPECT_EQ(outcome.code, expected.code) << answer;
        }
        if (!expected.text.empty()) {
            EXPECT_EQ(outcome.text, expected.text) << answer;
        }
        // No token may remain, not even the "t1" that the 204 answer held.
        EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN), "") << answer;
    }
}

TEST_F(WebDavLocks, ATokenWithALineBreakIsKeptButNeverSent) {
    // The two references resolve to CR and LF, so the token spans two lines.
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, lockAnswer("t1&#13;&#10;X-Evil: 1")), success);
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN), "t1\r\nX-Evil: 1");
    // Nothing listens there: a request that went out would fail otherwise.
    const std::string url = "http://127.0.0.1:1/a";
    // COPY is refused like LOCK and UNLOCK, so it draws on the held token as well. In a header the
    // line break would end the field and make the rest of the token a field of its own.
    EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_COPY_RESOURCE, url, "http://x/b").code, CORVANE_ERR_DAV_INVALID_VALUE);
    EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, url).code, CORVANE_ERR_DAV_INVALID_VALUE);
    EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_UNLOCK_RESOURCE, url).code, CORVANE_ERR_DAV_INVALID_VALUE);
    // The refusals leave the token as it was; a caller has to replace it before these methods can
    // go on.
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN), "t1\r\nX-Evil: 1");
}

TEST_F(WebDavLocks, TheLockAnswerIsReadWholeWhateverTheLimitOfTransferredData) {
    // The limit of 10 bytes is far shorter than the lock answer, so a lock read from the limited
    // copy would lack its token.
    dav.set(CORVANE_WEBDAV_PROP_TRANSFERRED_DATA_LIMIT, std::int64_t{10});
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, lockAnswer("t1")), success);
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN), "t1");
    // The limit still holds for the data handed to the caller.
    EXPECT_EQ(dav.bytes(CORVANE_WEBDAV_PROP_TRANSFERRED_DATA).size(), 10U);
}

} // namespace
} // namespace corvane::test
