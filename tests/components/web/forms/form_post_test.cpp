// The form posting component: its bytes on the wire, its URL and its properties.
#include "support/hosts/forms.h"
#include "support/hosts/http.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;

const std::string urlEncodedType = "application/x-www-form-urlencoded";

// Submits the form to a peer that takes one request and returns what arrived. The content type and
// URL read from the form afterwards are those of this request.
std::string requestOf(FormHost& form, const std::string& path = "/") {
    std::string request;
    ScriptedPeer server(answerWith(httpResponse("200 OK"), &request));
    EXPECT_EQ(form.sendTo(urlOf(server, path)), success);
    server.finish();
    return request;
}

TEST(FormPost, AUrlEncodedBodyHasTheTypeThatIsSet) {
    FormHost form;
    form.addField("a b", "1&2");
    form.addField("x", "é*-.@_~");
    // Leaves the variable at index 2 without a name or value. It is sent as a bare "=" between its
    // neighbours.
    form.set(CORVANE_FORM_POST_PROP_FORM_VAR_COUNT, 4);
    form.set(CORVANE_FORM_POST_PROP_FORM_VAR_NAME, "n", 3);
    form.set(CORVANE_FORM_POST_PROP_FORM_VAR_VALUE, "v", 3);
    const std::string request = requestOf(form);
    EXPECT_THAT(request, StartsWith("POST / HTTP/1.1\r\n"));
    EXPECT_THAT(request, HasSubstr("\r\nContent-Type: " + urlEncodedType + "\r\n"));
    // A space becomes %20 and not a plus sign, é becomes its two UTF-8 bytes, and of the marks in
    // the second value only ~ is escaped.
    EXPECT_THAT(request, EndsWith("\r\n\r\na%20b=1%262&x=%C3%A9*-.@_%7E&=&n=v"));

    form.set(CORVANE_FORM_POST_PROP_CONTENT_TYPE, "text/x-form");
    EXPECT_THAT(requestOf(form), HasSubstr("\r\nContent-Type: text/x-form\r\n"));
}

TEST(FormPost, AMultipartBodyHasAPartForEachVariableAndAFreshBoundary) {
    FormHost form(CORVANE_FORM_MULTIPART);
    // Takes the boundary out of the quotes in the content type of the last request, so it has to
    // be called after requestOf. The boundary starts with two hyphens of its own, which gives a
    // delimiter line with four. Its last number rises by one with each request.
    const auto delimiter = [&](const std::string& sequence) {
        const std::string type = form.text(CORVANE_FORM_POST_PROP_CONTENT_TYPE);
        EXPECT_THAT(
            type, MatchesRegex(R"(multipart/form-data; boundary="--boundary\.crv\.[0-9]+\.[0-9]+\.)" + sequence + '"'));
        const std::size_t start = type.find('"') + 1;
        return "--" + type.substr(start, type.size() - start - 1);
    };
    const std::string empty = requestOf(form);
    // A form without variables still sends the closing delimiter.
    EXPECT_THAT(empty, EndsWith("\r\n\r\n" + delimiter("0") + "--\r\n"));

    form.addField("a", "é y");
    const std::string single = requestOf(form);
    const std::string line = delimiter("1");
    // Unlike a part of the file upload, this one has no content type, even for text outside ASCII.
    EXPECT_THAT(single, EndsWith("\r\n\r\n" + line + "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\né y\r\n" +
                                 line + "--\r\n"));
}

TEST(FormPost, AQueryJoinsThatOfTheUrl) {
    // For each given URL, sent is the request target and read is the end of the URL property. A
    // fragment is not sent but returns behind the query in the property, and a question mark
    // inside it does not start a query: "#f?" becomes "/?k=a%20b" on the wire.
    const struct {
        std::string setting, given, sent, read;
    } cases[] = {
        {"EncodeURL=false", "/p", "/p?k=a%20b", "/p?k=a%20b"},
        {"EncodeURL=false", "/p?", "/p?k=a%20b", "/p?k=a%20b"},
        {"EncodeURL=false", "/p?q=1#f", "/p?q=1&k=a%20b", "/p?q=1&k=a%20b#f"},
        {"EncodeURL=false", "#f?", "/?k=a%20b", "?k=a%20b#f?"},
        {"EncodeURL=true", "/p q?r=%", "/p%20q?r=%25&k=a%20b", "/p q?r=%&k=a%20b"},
    };
    FormHost form(CORVANE_FORM_QUERY);
    // The question mark is sent even when there are no variables.
    EXPECT_THAT(requestOf(form, "/p"), StartsWith("GET /p? "));
    form.addField("k", "a b");
    for (const auto& [setting, given, sent, read] : cases) {
        form.config(setting);
        EXPECT_THAT(requestOf(form, given), StartsWith("GET " + sent + " "));
        EXPECT_THAT(form.text(CORVANE_FORM_POST_PROP_URL), EndsWith(read));
    }
}

TEST(FormPost, AfterARedirectedQueryTheNextSubmissionGoesToTheHostsUrl) {
    std::string last;
    // The first two answers serve the query and its redirect, the third the submission that is
    // checked.
    ScriptedPeer server({answerWith(httpResponse("302 Found\r\nLocation: /results")),
                         answerWith(httpResponse("200 OK")), answerWith(httpResponse("200 OK"), &last)});
    FormHost form(CORVANE_FORM_QUERY);
    form.set(CORVANE_FORM_POST_PROP_FOLLOW_REDIRECTS, CORVANE_REDIRECT_ALWAYS);
    form.addField("k", "v");
    ASSERT_EQ(form.sendTo(urlOf(server, "/search")), success);
    form.set(CORVANE_FORM_POST_PROP_ENCODING, CORVANE_FORM_URL_ENCODED);
    ASSERT_EQ(form.send(), success);
    server.finish();
    // The space after the path matters: neither /results nor the query that was added to the first
    // URL may be left over.
    EXPECT_THAT(last, StartsWith("POST /search "));
}

TEST(FormPost, TheEncodingSetsTheContentTypeAndAnUnknownOneFailsTheSubmission) {
    FormHost form;
    // The order matters for the last step: 3 is stored like a valid value and leaves the content
    // type of the step before it, so the error appears at submission.
    const std::pair<int, std::string> steps[] = {
        {2, ""}, {0, urlEncodedType}, {1, "multipart/form-data"}, {3, "multipart/form-data"}};
    for (const auto& [encoding, type] : steps) {
        form.set(CORVANE_FORM_POST_PROP_ENCODING, encoding);
        EXPECT_EQ(form.integer(CORVANE_FORM_POST_PROP_ENCODING), encoding);
        EXPECT_EQ(form.text(CORVANE_FORM_POST_PROP_CONTENT_TYPE), type);
    }
    EXPECT_EQ(form.sendTo("http://localhost/"), (Outcome{432, "Invalid value for Encoding."}));
}

TEST(FormPost, ResetEmptiesTheFormTheCookiesAndTheUrl) {
    FormHost form(CORVANE_FORM_QUERY);
    form.addField("k", "v");
    ASSERT_EQ(form.call(CORVANE_FORM_POST_METHOD_ADD_COOKIE, "c", "1"), success);
    // Sends the cookie once, so that its removal by Reset means something.
    EXPECT_THAT(requestOf(form), HasSubstr("\r\nCookie: c=1"));

    ASSERT_EQ(form.call(CORVANE_FORM_POST_METHOD_RESET), success);
    for (const int property :
         {CORVANE_FORM_POST_PROP_FORM_VAR_COUNT, CORVANE_FORM_POST_PROP_COOKIE_COUNT, CORVANE_FORM_POST_PROP_ENCODING})
        EXPECT_EQ(form.integer(property), 0) << property;
    EXPECT_EQ(form.text(CORVANE_FORM_POST_PROP_CONTENT_TYPE), urlEncodedType);
    // The URL used by the request above is gone, so sending without a new one fails.
    EXPECT_EQ(form.send(), (Outcome{152, "No server specified in URL"}));
}

TEST(FormPost, ABadIndexIsReportedByGetSetAndCheckIndex) {
    const std::string text = "Invalid form variable index (out of range).";
    FormHost form;
    form.addField("k", "v");
    // A negative count leaves the list as it is, and the variable can still be read.
    form.set(CORVANE_FORM_POST_PROP_FORM_VAR_COUNT, -1);
    EXPECT_EQ(form.text(CORVANE_FORM_POST_PROP_FORM_VAR_VALUE, 0), "v");

    EXPECT_EQ(form.text(CORVANE_FORM_POST_PROP_FORM_VAR_NAME, 1), "");
    EXPECT_EQ(form.lastError(), (Outcome{432, text}));
    EXPECT_EQ(form.trySet(CORVANE_FORM_POST_PROP_FORM_VAR_NAME, "x", 1), (Outcome{432, text}));
    // A failed set hands its code to the caller. The last error then reads 0, with the message
    // still in place.
    EXPECT_EQ(form.lastError(), (Outcome{0, text}));
    EXPECT_EQ(form.checkIndex(CORVANE_FORM_POST_PROP_FORM_VAR_VALUE, -1), 280);
}

} // namespace
} // namespace corvane::test
