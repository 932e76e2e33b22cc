// The REST and JSON components against a Flask service.
#include "support/hosts/documents.h"
#include "support/peers/flask.h"

namespace corvane::test {
namespace {

// The /echo route wants the login ann with the password secret and answers 401 otherwise. It puts
// the method, content type and body into one string, so one comparison covers the whole request; a
// request without a content type shows None. The /old route redirects with an XML body and a
// cookie, and /new returns the cookies it was sent.
constexpr const char* service = R"(
@app.route('/echo', methods=['GET', 'POST', 'PUT', 'PATCH', 'DELETE'])
def echo():
    login = request.authorization
    if not login or (login.username, login.password) != ('ann', 'secret'):
        return {'error': 'who?'}, 401
    return {'seen': f'{request.method} {request.content_type} {request.get_data(as_text=True)}'}

@app.get('/page')
def page():
    return '<p>one<p>two'

@app.get('/old')
def old():
    answer = Response('<moved/>', 302, {'Location': '/new'}, content_type='text/xml')
    answer.set_cookie('visit', '1')
    return answer

@app.get('/new')
def new():
    return dict(request.cookies)
)";

TEST(RestWithFlask, SendsEveryVerbAndParsesAllAnswersButThatOfADelete) {
    const Flask server(service);
    const TempDir folder;
    RestHost rest;
    // Returns what the parsed tree holds after the call, which is the answer just received only if
    // the component parsed it.
    const auto seen = [&](int method) {
        EXPECT_EQ(rest.call(method, server.url("/echo")), success);
        return rest.textAt("/json/seen");
    };
    rest.set(CORVANE_REST_PROP_USER, "ann");
    rest.set(CORVANE_REST_PROP_PASSWORD, "secret");
    rest.set(CORVANE_REST_PROP_POST_DATA, "<a/>");

    EXPECT_EQ(seen(CORVANE_REST_METHOD_POST), R"("POST text/xml <a/>")");
    // An attached file takes the place of the post data as the body until the setting is emptied
    // again.
    rest.config("AttachedFile=" + folder.write("body", "<file/>"));
    EXPECT_EQ(seen(CORVANE_REST_METHOD_PUT), R"("PUT text/xml <file/>")");
    rest.config("AttachedFile=");
    // The property replaces the verb of the POST call, while body and content type stay as they
    // were.
    rest.set(CORVANE_REST_PROP_HTTP_METHOD, "PATCH");
    EXPECT_EQ(seen(CORVANE_REST_METHOD_POST), R"("PATCH text/xml <a/>")");
    rest.set(CORVANE_REST_PROP_HTTP_METHOD, "");
    // The answer to a DELETE is not parsed, so the tree still shows the PATCH before it. The raw
    // data on the next line proves that the DELETE was sent, with neither type nor body.
    EXPECT_EQ(seen(CORVANE_REST_METHOD_DELETE), R"("PATCH text/xml <a/>")");
    EXPECT_EQ(rest.bytes(CORVANE_REST_PROP_TRANSFERRED_DATA), "{\"seen\":\"DELETE None \"}\n");

    rest.set(CORVANE_REST_PROP_PASSWORD, "wrong");
    EXPECT_EQ(rest.call(CORVANE_REST_METHOD_GET, server.url("/echo")).code, CORVANE_ERR_HTTP_STATUS);
    // The 401 has a JSON body, yet neither that nor the tree of the earlier answer is left.
    EXPECT_FALSE(rest.has("/json"));
    // Events pile up over the calls, so they are cleared for the count below to cover the 404
    // alone.
    rest.events().clear();
    EXPECT_EQ(rest.call(CORVANE_REST_METHOD_GET, server.url("/missing")),
              (Outcome{CORVANE_ERR_HTTP_STATUS, "HTTP protocol error. 404 NOT FOUND."}));
    EXPECT_EQ(rest.count(CORVANE_REST_EVENT_CHARACTERS), 0);
}

TEST(RestWithFlask, HandsOverAnAnswerOfAnotherTypeUnparsed) {
    const Flask server(service);
    RestHost rest;
    rest.record({CORVANE_REST_EVENT_CHARACTERS}, [](const HostEvent& event) { return event.bytes(0); });
    EXPECT_EQ(rest.call(CORVANE_REST_METHOD_GET, server.url("/page")), success);
    // The page isn't well-formed XML, and its text arrives whole in one event.
    EXPECT_EQ(rest.log(), std::vector<std::string>{"<p>one<p>two"});
}

TEST(RestWithFlask, ParsesOnlyTheLastAnswerOfARedirect) {
    const Flask server(service);
    RestHost rest;
    rest.set(CORVANE_REST_PROP_FOLLOW_REDIRECTS, CORVANE_REDIRECT_ALWAYS);
    EXPECT_EQ(rest.call(CORVANE_REST_METHOD_GET, server.url("/old")), success);
    // The cookie set by the redirect was sent on to /new, which returned it.
    EXPECT_EQ(rest.textAt("/json/visit"), R"("1")");
    EXPECT_EQ(rest.count(CORVANE_REST_EVENT_REDIRECT), 1);
    EXPECT_EQ(rest.count(CORVANE_REST_EVENT_SET_COOKIE), 1);
    // The two elements are json and visit. Parsing the redirect's own body would have added a
    // third, moved.
    EXPECT_EQ(rest.count(CORVANE_REST_EVENT_START_ELEMENT), 2);
}

TEST(JsonWithFlask, SendsEveryVerbAndLeavesTheAnswersToTheHost) {
    const Flask server(service);
    const TempDir folder;
    JsonHost json;
    // The component stores the answer without parsing it, so the host feeds the bytes back through
    // input() before it can look up a node.
    const auto seen = [&](int method) {
        EXPECT_EQ(json.call(method, server.url("/echo")), success);
        EXPECT_EQ(json.input(json.bytes(CORVANE_JSON_PROP_TRANSFERRED_DATA)), success);
        return json.textAt("/json/seen");
    };
    // Strings then come without their JSON quotes, which is why the expected texts here lack the
    // quotes seen in the REST test.
    json.config("ReturnRawString=false");
    json.set(CORVANE_JSON_PROP_USER, "ann");
    json.set(CORVANE_JSON_PROP_PASSWORD, "secret");
    json.set(CORVANE_JSON_PROP_CONTENT_TYPE, "application/json");
    json.set(CORVANE_JSON_PROP_POST_DATA, R"(["é"])");

    EXPECT_EQ(seen(CORVANE_JSON_METHOD_PUT), R"(PUT application/json ["é"])");
    json.config("AttachedFile=" + folder.write("body", "{}"));
    EXPECT_EQ(seen(CORVANE_JSON_METHOD_POST), "POST application/json {}");
    // The attached file is still set, but a DELETE sends no body and no content type.
    EXPECT_EQ(seen(CORVANE_JSON_METHOD_DELETE), "DELETE None ");
    json.set(CORVANE_JSON_PROP_HTTP_METHOD, "PATCH");
    EXPECT_EQ(seen(CORVANE_JSON_METHOD_PUT), "PATCH application/json {}");
}

} // namespace
} // namespace corvane::test
