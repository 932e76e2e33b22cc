// What a host may do from each event of a request.
#include "support/hosts/http.h"
#include "support/peers/nginx.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

/// Makes a POST that is redirected once, again and again, and does something from its first, second, third... event.
class HttpsReentry : public testing::Test {
protected:
    using Step = std::function<void(HttpsHost&)>;
    using Check = std::function<void(HttpsHost&, const Outcome&)>;

    void fromEachEvent(const Step& step, const Check& check) {
        for (std::size_t position = 1;; ++position) {
            HttpsHost https;
            https.set(CORVANE_HTTPS_PROP_FOLLOW_REDIRECTS, CORVANE_REDIRECT_ALWAYS);
            https.set(CORVANE_HTTPS_PROP_POST_DATA, "data");
            std::size_t seen = 0;
            for (int event = CORVANE_HTTPS_EVENT_CONNECTED; event <= CORVANE_HTTPS_EVENT_TRANSFER; ++event) {
                https.on(event, [&](const HostEvent&) {
                    if (++seen == position)
                        step(https);
                });
            }
            const Outcome outcome = https.post(url);
            if (seen < position) {
                EXPECT_GT(seen, 20);
                return;
            }
            SCOPED_TRACE("event " + std::to_string(https.events()[position - 1]) + " at " + std::to_string(position));
            check(https, outcome);
        }
    }

    const Nginx nginx{"location /old { add_header Set-Cookie a=1; return 307 /new; }"
                      "location /new { return 200 'done'; }"};
    const std::string url = nginx.url("/old");
};

TEST_F(HttpsReentry, InterruptEndsTheCallAndLeavesTheObjectUsable) {
    fromEachEvent([](HttpsHost& https) { EXPECT_EQ(https.call(CORVANE_HTTPS_METHOD_INTERRUPT), success); },
                  [&](HttpsHost& https, const Outcome& outcome) {
                      EXPECT_EQ(outcome, interrupted);
                      EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_CONNECTED), 0);
                      EXPECT_EQ(https.call(CORVANE_HTTPS_METHOD_INTERRUPT), success);
                      EXPECT_EQ(https.fetch(url), "done");
                  });
}

TEST_F(HttpsReentry, AnotherRequestIsRefusedAndChangesNothing) {
    fromEachEvent(
        [](HttpsHost& https) {
            EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_IDLE), 0);
            EXPECT_EQ(https.get("http://elsewhere/"), busy);
            EXPECT_EQ(https.call(CORVANE_HTTPS_METHOD_RESET), busy);
            EXPECT_EQ(https.call(CORVANE_METHOD_SOCKET_ACTIVITY), success);
        },
        [](HttpsHost& https, const Outcome& outcome) {
            EXPECT_EQ(outcome, success);
            EXPECT_EQ(https.body(), "done");
            EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_URL_SERVER), "localhost");
        });
}

TEST_F(HttpsReentry, ClosingNeverGivesASuccessWithoutTheBody) {
    fromEachEvent([](HttpsHost& https) { https.set(CORVANE_HTTPS_PROP_CONNECTED, 0); },
                  [&](HttpsHost& https, const Outcome& outcome) {
                      EXPECT_TRUE(outcome.code != 0 || https.body() == "done");
                      EXPECT_NE(outcome.text, "Timeout.");
                      EXPECT_EQ(https.fetch(url), "done");
                  });
}

TEST_F(HttpsReentry, DestroyEndsTheCall) {
    fromEachEvent([](HttpsHost& https) { https.destroy(); },
                  [](HttpsHost&, const Outcome& outcome) { EXPECT_EQ(outcome.code, 301); });
}

} // namespace
} // namespace corvane::test
