// The exchanges of the components that speak HTTP.
#include "faults/exchange.h"
#include "support/hosts/http.h"

#include <corvane/corvane.h>
#include <zlib.h>

namespace corvane::test {
namespace {

std::string deflated(const std::string& text) {
    // The bound is the largest size the compressed text can take. It serves as the buffer's
    // capacity, and compress replaces it with the real length, to which the result is then cut.
    uLongf size = compressBound(text.size());
    std::string bytes(size, '\0');
    compress(reinterpret_cast<Bytef*>(bytes.data()), &size, unsignedBytes(text), text.size());
    return bytes.substr(0, size);
}

/// A server that checks the request for the pieces, and sends the response.
template <typename... Pieces>
Peer::Script respondWith(std::string response, Pieces... pieces) {
    // The response and the pieces are copied into the script, so the callers may pass local
    // strings that are gone by the time the script runs.
    return [=](Wire& client, Peer& peer) {
        expectPieces(readRequest(client), {pieces...});
        client.send(response);
        peer.markComplete(client);
    };
}

// The peer plays two parts on one connection: first the proxy that opens the tunnel, then the web
// server behind it. The URL names localhost, but the client connects to the proxy's address and
// port.
Exchange httpsThroughTunnel(const Stage& stage) {
    const Call get{CORVANE_HTTPS_METHOD_GET, {"https://localhost/report"}};
    const std::string body = "a body that travels through a tunnel, over TLS";
    return {
        .exports = CORVANE_EXPORTS(HTTPS),
        .serve =
            [=, &stage](Wire& client, Peer& peer) {
                // The credentials have to come with the first CONNECT, because this proxy sends no
                // challenge that would ask for them.
                expectPieces(readRequest(client), {"CONNECT ", "Basic YW5uOnNlY3JldA=="});
                // The reply to CONNECT ends with its header and is the last text outside TLS. The
                // handshake has to follow it, since the client begins TLS once the tunnel stands.
                client.send("HTTP/1.1 200 OK\r\n\r\n");
                client.startTls(stage.tlsServer);
                // The script is made and played at once on the connection that is now encrypted.
                // The request inside the tunnel names the path alone, as it would without a proxy.
                respondWith(httpResponse("200 OK", body), "GET /report ")(client, peer);
            },
        .run =
            [=, &stage](Subject& https, Peer&) {
                https.call({CORVANE_HTTPS_METHOD_CONFIG, {"OpenSSLCAFile=" + stage.pki.rootFile()}});
                https.set(CORVANE_HTTPS_PROP_PROXY_SERVER, "127.0.0.1");
                https.set(CORVANE_HTTPS_PROP_PROXY_PORT, stage.port.number());
                https.set(CORVANE_HTTPS_PROP_PROXY_USER, "ann");
                https.set(CORVANE_HTTPS_PROP_PROXY_PASSWORD, "secret");
                https.call(get);
                return https.text(CORVANE_HTTPS_PROP_TRANSFERRED_DATA);
            },
        .expected = body,
        .intrusions = {{CORVANE_HTTPS_METHOD_INTERRUPT}, get, {CORVANE_HTTPS_METHOD_DO_EVENTS}},
    };
}

/// A redirect with a cookie, a Digest challenge and a compressed body for a file, all on a kept connection.
Exchange httpDownload(const Stage& stage) {
    // The run asks for the old address and leaves the rest to the client: the redirect, the login
    // and the unpacking all happen within this one call.
    const Call get{CORVANE_HTTPS_METHOD_GET, {stage.port.url("/old")}};
    const std::string body(70'000, 'z'); // More than one block, so that zlib needs its window.
    const std::string file = stage.files / "download";
    return {
        .exports = CORVANE_EXPORTS(HTTPS),
        .serve =
            [=](Wire& client, Peer& peer) {
                std::string request = readRequest(client);
                // The usual course takes three requests. "/old" gets the redirect and the cookie,
                // "/new" without a Digest header gets the challenge, and "/new" with one leaves
                // the loop. A client that already sends a Digest header for "/old" is still
                // redirected first.
                for (;; request = readRequest(client)) {
                    if (request.starts_with("GET /old "))
                        client.send(httpResponse("302 Found\r\nLocation: /new\r\nSet-Cookie: visit=the-first-of-many"));
                    else if (request.find("Authorization: Digest ") == std::string::npos)
                        client.send(httpResponse("401 Who\r\nWWW-Authenticate: Digest realm=\"r\", nonce=\"n\""));
                    else
                        break;
                }
                // The last request has to show what the client learned on the way: the new path,
                // the cookie from the redirect and the user name in its answer to the challenge.
                expectPieces(request, {"GET /new ", "visit=the-first-of-many", "username=\"ann\""});
                // The body is in the zlib format, which is what the deflate coding means in HTTP.
                // Connection: close tells the client that no further request will be answered
                // here.
                client.send(httpResponse("200 OK\r\nContent-Encoding: deflate\r\nConnection: close", deflated(body)));
                peer.markComplete(client);
            },
        .run =
            [=](Subject& https, Peer&) {
                // The script reads its requests from a single connection, so the client has to
                // keep that connection between them.
                https.call({CORVANE_HTTPS_METHOD_CONFIG, {"KeepAlive=true"}});
                https.set(CORVANE_HTTPS_PROP_FOLLOW_REDIRECTS, CORVANE_REDIRECT_ALWAYS);
                https.set(CORVANE_HTTPS_PROP_ALLOW_HTTP_COMPRESSION, true);
                https.set(CORVANE_HTTPS_PROP_AUTH_SCHEME, CORVANE_AUTH_DIGEST);
                https.set(CORVANE_HTTPS_PROP_USER, "ann");
                https.set(CORVANE_HTTPS_PROP_PASSWORD, "secret");
                https.set(CORVANE_HTTPS_PROP_LOCAL_FILE, file);
                https.call(get);
                // The file is read only after success, because a failed download may have left
                // nothing or just a part of it. The 70,000 characters must come back unpacked.
                return https.ok() ? readFile(file) : "";
            },
        .expected = body,
        .intrusions = {{CORVANE_HTTPS_METHOD_INTERRUPT}, get, {CORVANE_HTTPS_METHOD_DO_EVENTS}},
    };
}

Exchange rest(const Stage& stage) {
    const Call get{CORVANE_REST_METHOD_GET, {stage.port.url("/feed")}};
    // The chunk sizes are hexadecimal: 2f is 47 bytes, 3f is 63. The cuts fall inside tags, so the
    // first entry's tag is closed by the second chunk, and "</feed>" is split into "</f" and
    // "eed>". The parser has to carry its state from one chunk to the next.
    const std::string chunks = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n"
                               "2f\r\n<feed xmlns:a='urn:a'><!-- c --><a:entry id='1'\r\n"
                               "3f\r\n/><entry>the second entry &amp; its<![CDATA[ text]]></entry></f\r\n"
                               "4\r\need>\r\n0\r\n";
    return {
        .exports = CORVANE_EXPORTS(RADAZ),
        .serve =
            [=](Wire& client, Peer& peer) {
                respondWith(chunks, "GET /feed ")(client, peer);
                client.send("\r\n"); // The body is complete with its last chunk (RFC 9112, section 8).
            },
        .run =
            [=](Subject& rest, Peer&) {
                rest.call(get);
                // The path takes the second element below the feed, whatever its name. The comment
                // doesn't count, and the entry with the prefix is the first. The text then joins
                // the decoded "&" and the CDATA section into one string.
                rest.set(CORVANE_REST_PROP_XPATH, "/feed/[2]");
                return rest.text(CORVANE_REST_PROP_XTEXT);
            },
        .expected = "the second entry & its text",
        .intrusions = {{CORVANE_REST_METHOD_INTERRUPT}, get, {CORVANE_REST_METHOD_RESET}},
    };
}

/// A call whose answer has no length, so that only the envelope shows a cut.
Exchange soap(const Stage& stage) {
    // The request is checked for its action and for the whole call element, so both parameters
    // have to arrive in the order in which they were added.
    const Call send{CORVANE_SOAP_METHOD_SEND_REQUEST};
    const std::string answer =
        R"(<?xml version="1.0"?><s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">)"
        R"(<s:Body><r:AddResponse xmlns:r="urn:calc"><sum>42</sum><note>the answer</note>)"
        "</r:AddResponse></s:Body></s:Envelope>";
    return {
        .exports = CORVANE_EXPORTS(DEZAV),
        .serve = respondWith("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n" + answer, "SOAPAction: urn:calc#Add",
                             R"(<m:Add xmlns:m="urn:calc"><a>20</a><b>22</b></m:Add>)"),
        .run =
            [=, &stage](Subject& soap, Peer&) {
                // Parameters are added and not replaced, so without the reset a repetition would
                // send a and b twice.
                soap.call({CORVANE_SOAP_METHOD_RESET});
                soap.set(CORVANE_SOAP_PROP_URL, stage.port.url("/calc"));
                soap.set(CORVANE_SOAP_PROP_METHOD, "Add");
                // The action header is put together from this namespace and the method name:
                // "urn:calc" and "Add" give "urn:calc#Add".
                soap.set(CORVANE_SOAP_PROP_METHOD_URI, "urn:calc");
                soap.call({CORVANE_SOAP_METHOD_ADD_PARAM, {"a", "20"}});
                soap.call({CORVANE_SOAP_METHOD_ADD_PARAM, {"b", "22"}});
                soap.call(send);
                // The first element of the answer is the return value, 42. Index 1 counts from
                // zero and gives the note after it.
                return soap.text(CORVANE_SOAP_PROP_RETURN_VALUE) + " " + soap.text(CORVANE_SOAP_PROP_PARAM_VALUE, 1);
            },
        .expected = "42 the answer",
        .intrusions = {{CORVANE_SOAP_METHOD_INTERRUPT}, send, {CORVANE_SOAP_METHOD_RESET}},
    };
}

// The feed of the query and the entry of the update use the same prefixes, so both take their
// declarations from here. An entry without them would have unbound prefixes.
const std::string odataDeclarations =
    R"(xmlns="http://www.w3.org/2005/Atom" xmlns:d="http://schemas.microsoft.com/ado/2007/08/dataservices" )"
    R"(xmlns:m="http://schemas.microsoft.com/ado/2007/08/dataservices/metadata")";

/// A feed without a length, so that only the document shows a cut.
Exchange odataQuery(const Stage& stage) {
    const Call query{CORVANE_ODATA_METHOD_QUERY_SERVICE};
    // Two of the raw strings need the delimiter x because the links contain a closing parenthesis
    // followed by a quote, as in "Items(1)", which would end a plain raw string.
    const std::string feed =
        "<?xml version=\"1.0\"?><feed " + odataDeclarations +
        R"x(><entry><link rel="edit" href="Items(1)"/><content><m:properties><d:Name>one</d:Name>)x"
        R"x(</m:properties></content></entry><entry><link rel="edit" href="Items(2)"/><content>)x"
        R"(<m:properties><d:Name> two </d:Name></m:properties></content></entry></feed>)";
    return {
        .exports = CORVANE_EXPORTS(ZIrirI),
        .serve = respondWith("HTTP/1.0 200 OK\r\nContent-Type: application/atom+xml\r\n\r\n" + feed,
                             "GET /svc/Items?$top=2 "),
        .run =
            [=, &stage](Subject& odata, Peer&) {
                odata.call({CORVANE_ODATA_METHOD_RESET});
                odata.set(CORVANE_ODATA_PROP_SERVICE_ROOT_URI, stage.port.url("/svc"));
                odata.set(CORVANE_ODATA_PROP_RESOURCE_PATH, "Items");
                // The limit has to appear in the request as "$top=2", together with the resource
                // path appended to the service root.
                odata.set(CORVANE_ODATA_PROP_QUERY_TOP, "2");
                odata.call(query);
                // Entries are counted from zero, so 1 selects the second. The resource path then
                // gives that entry's edit link, "Items(2)", in place of the "Items" set above.
                odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, 1);
                // The spaces around "two" belong to the value and must survive the parsing, which
                // is why the expected text has one after the colon and one at the end.
                return odata.text(CORVANE_ODATA_PROP_RESOURCE_PATH) + ":" +
                       odata.text(CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE, 0);
            },
        .expected = "Items(2): two ",
        .intrusions = {query, {CORVANE_ODATA_METHOD_RESET}},
    };
}

/// An update of an entry that the host wrote, answered with its new version.
Exchange odataUpdate(const Stage& stage) {
    const Call update{CORVANE_ODATA_METHOD_UPDATE_ENTRY};
    return {
        .exports = CORVANE_EXPORTS(ZIrirI),
        .serve = respondWith("HTTP/1.1 204 No Content\r\nETag: W/\"2\"\r\nContent-Length: 0\r\n\r\n",
                             "PUT /svc/Items(7) ", "If-Match: W/\"1\"", "<d:Name>seven &amp; more</d:Name>"),
        .run =
            [=, &stage](Subject& odata, Peer&) {
                odata.call({CORVANE_ODATA_METHOD_RESET});
                odata.set(CORVANE_ODATA_PROP_SERVICE_ROOT_URI, stage.port.url("/svc"));
                // Index -1 selects the entry that the host itself writes, not one from a feed. It
                // has to be selected before the XML is set.
                odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, -1);
                // The entry's version is W/"1", with its quotes escaped inside the attribute. It
                // has to go out unescaped in the If-Match header, so that the server could refuse
                // an update of an outdated version.
                odata.set(CORVANE_ODATA_PROP_ENTRY_XML,
                          "<entry " + odataDeclarations +
                              R"( m:etag="W/&quot;1&quot;"><content><m:properties><d:Name>seven</d:Name>)"
                              "</m:properties></content></entry>");
                odata.set(CORVANE_ODATA_PROP_RESOURCE_PATH, "Items(7)");
                // This replaces the "seven" from the XML. The ampersand is given as plain text and
                // has to be escaped in the request, where the peer looks for "seven &amp; more".
                odata.call({CORVANE_ODATA_METHOD_SET_ENTRY_PROPERTY, {"Name", "seven & more"}});
                odata.call(update);
                // The version now comes from the header of the 204 reply, which has no body. W/"2"
                // in place of W/"1" shows that the client took over the new one.
                return odata.text(CORVANE_ODATA_PROP_ENTRY_ETAG);
            },
        .expected = "W/\"2\"",
        .intrusions = {update, {CORVANE_ODATA_METHOD_RESET}},
    };
}

/// The body ends with the connection, so only its syntax shows a cut.
Exchange json(const Stage& stage) {
    // The call is made once by the run and is also listed as an intrusion, beside one that gives
    // the component other input while it may be busy.
    const Call get{CORVANE_JSON_METHOD_GET, {stage.port.url("/orders")}};
    return {
        .exports = CORVANE_EXPORTS(RAROZ),
        .serve = respondWith("HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n"
                             R"({"orders": [7, null, {"customer": "a name of some length"}]})",
                             "GET /orders "),
        .run =
            [=](Subject& json, Peer&) {
                json.call(get);
                // Array elements are counted from one, so [3] passes over the 7 and the null and
                // reaches the object with the customer. The text comes back with its JSON quotes,
                // as the expected value shows.
                json.set(CORVANE_JSON_PROP_XPATH, "/json/orders/[3]/customer");
                return json.text(CORVANE_JSON_PROP_XTEXT);
            },
        .expected = R"("a name of some length")",
        .intrusions = {{CORVANE_JSON_METHOD_INTERRUPT}, get, {CORVANE_JSON_METHOD_INPUT, {"[1]"}}},
    };
}

/// A feed without a length, so that only its syntax shows a cut.
Exchange rssFeed(const Stage& stage) {
    const Call get{CORVANE_RSS_METHOD_GET_FEED, {stage.port.url("/feed.xml")}};
    return {
        .exports = CORVANE_EXPORTS(RORA),
        .serve = respondWith("HTTP/1.0 200 OK\r\nContent-Type: application/rss+xml\r\n\r\n"
                             R"(<rss version="2.0"><channel><title>News &amp; views</title>)"
                             R"(<item><title>the first item</title></item><item><title>the second item</title></item>)"
                             "</channel></rss>",
                             "GET /feed.xml ", "X-Feed: 1"),
        .run =
            [=](Subject& rss, Peer&) {
                // The header is set as one complete line, and the peer looks for it in the
                // request.
                rss.set(CORVANE_RSS_PROP_OTHER_HEADERS, "X-Feed: 1");
                rss.call(get);
                // The change gives the feed a description that it didn't have, and the text read
                // next has to represent the changed feed.
                rss.set(CORVANE_RSS_PROP_CHANNEL_DESCRIPTION, "changed");
                const std::string built = rss.text(CORVANE_RSS_PROP_RSS_DATA);
                // Items are counted from zero, so 1 is the second. The word "built" is added only
                // if the channel title stands in the new text with its ampersand escaped again; a
                // feed written without that would lack the word.
                return rss.text(CORVANE_RSS_PROP_ITEM_TITLE, 1) +
                       (built.find("<title>News &amp; views</title>") != std::string::npos ? " built" : "");
            },
        .expected = "the second item built",
        .intrusions = {{CORVANE_RSS_METHOD_INTERRUPT}, get, {CORVANE_RSS_METHOD_RESET}},
    };
}

/// The update entry goes out, and the entry that the server made comes back into it.
Exchange atomUpload(const Stage& stage) {
    // The same property is written before the call and read after it. It goes out as "a & b",
    // escaped in the XML, and must then hold the title from the server's answer, so an unchanged
    // value shows that the answer wasn't taken over.
    const Call post{CORVANE_ATOM_METHOD_POST_RESOURCE, {stage.port.url("/collection")}};
    return {
        .exports = CORVANE_EXPORTS(ZuzaV),
        .serve = respondWith(httpResponse("201 Created\r\nContent-Type: application/atom+xml",
                                          R"(<entry xmlns="http://www.w3.org/2005/Atom"><id>urn:made</id>)"
                                          R"(<title>the entry as the server keeps it</title></entry>)"),
                             "POST /collection ", "Slug: first", "<title type=\"text\">a &amp; b</title>"),
        .run =
            [=](Subject& atom, Peer&) {
                // The reset removes the entry that the server's answer left behind in an earlier
                // run.
                atom.call({CORVANE_ATOM_METHOD_RESET});
                atom.set(CORVANE_ATOM_PROP_SLUG, "first");
                atom.set(CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE, "a & b");
                atom.call(post);
                return atom.text(CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE);
            },
        .expected = "the entry as the server keeps it",
        .intrusions = {{CORVANE_ATOM_METHOD_INTERRUPT}, post, {CORVANE_ATOM_METHOD_RESET}},
    };
}

// Both form exchanges answer with this text and expect it back, so the result shows that the
// response arrived, while the pieces show that the request was right.
const std::string receipt = "the form has been received";

// The piece to look for begins with the empty line after the header, so the form data has to be
// the very start of the body. Spaces must be written as %20 and the variables must keep their
// order.
Exchange formPost(const Stage& stage) {
    const Call submit{CORVANE_FORM_POST_METHOD_SUBMIT_TO, {stage.port.url("/form")}};
    return {
        .exports = CORVANE_EXPORTS(ZerAvavA),
        .serve = respondWith(httpResponse("200 OK", receipt), "\r\n\r\nquestion=what%20is%20this%20form%20for&page=2"),
        .run =
            [=](Subject& form, Peer&) {
                // A count of zero removes the variables of an earlier run; otherwise the two added
                // below would follow them and the body would begin differently.
                form.set(CORVANE_FORM_POST_PROP_FORM_VAR_COUNT, 0);
                form.call({CORVANE_FORM_POST_METHOD_ADD_FORM_VAR, {"question", "what is this form for"}});
                form.call({CORVANE_FORM_POST_METHOD_ADD_FORM_VAR, {"page", "2"}});
                form.call(submit);
                return form.text(CORVANE_FORM_POST_PROP_TRANSFERRED_DATA);
            },
        .expected = receipt,
        .intrusions = {{CORVANE_FORM_POST_METHOD_INTERRUPT}, submit, {CORVANE_FORM_POST_METHOD_RESET}},
    };
}

Exchange fileUpload(const Stage& stage) {
    const Call upload{CORVANE_FILE_UPLOAD_METHOD_UPLOAD_TO, {stage.port.url("/upload")}};
    // The content is looked for in the request, so it has to be sent as it stands in the file.
    const std::string file = stage.files.write("report.txt", "the content of the report");
    return {
        .exports = CORVANE_EXPORTS(VezEredovE),
        .serve = respondWith(httpResponse("200 OK", receipt), "the title of the report", "the content of the report"),
        .run =
            [=, &stage](Subject& form, Peer&) {
                // The reset comes first, since the variables are added anew in each run, and the
                // folder for temporary files is set after it.
                form.call({CORVANE_FILE_UPLOAD_METHOD_RESET});
                form.call({CORVANE_FILE_UPLOAD_METHOD_CONFIG, {"TempFilePath=" + stage.scratch.path()}});
                form.call({CORVANE_FILE_UPLOAD_METHOD_ADD_FORM_VAR, {"title", "the title of the report"}});
                form.call({CORVANE_FILE_UPLOAD_METHOD_ADD_FILE_VAR, {"report", file}});
                form.call(upload);
                return form.text(CORVANE_FILE_UPLOAD_PROP_TRANSFERRED_DATA);
            },
        .expected = receipt,
        .intrusions = {{CORVANE_FILE_UPLOAD_METHOD_INTERRUPT}, upload, {CORVANE_FILE_UPLOAD_METHOD_RESET}},
    };
}

/// The peer is the browser. The host gives up when that has left without bringing a code.
void awaitBrowser(Subject& oauth, Peer& peer) {
    // The handler plays the user's browser: it finds the port on which the component listens and
    // sends the peer there with the code, without a visit to the authorization page.
    oauth.on(CORVANE_OAUTH_EVENT_LAUNCH_BROWSER, [&](const HostEvent&) {
        const std::string url = oauth.text(CORVANE_OAUTH_PROP_RETURN_URL);
        if (oauth.ok())
            peer.visit(std::stoi(url.substr(url.rfind(':') + 1)), [](Wire& listener, Peer&) {
                // The state has to be the one that the host added as a parameter, and the code is
                // the one that the token request must bring to the server.
                listener.send("GET /?code=the-code-of-this-login&state=unguessable HTTP/1.1\r\n\r\n");
                // The browser stays until the component has closed the connection, so the peer
                // counts as busy while the answer is still on its way.
                listener.readToEnd();
            });
    });
    oauth.call({CORVANE_METHOD_EXTERNAL_EVENTS_ON});
    oauth.on(CORVANE_EVENT_IDLE, [&](const HostEvent& event) {
        // A browser that has finished is no reason to give up if its code has arrived. Only an
        // idle peer together with an empty code ends the wait, which would otherwise have nothing
        // left to wait for.
        const bool givesUp = !peer.isBusy() && oauth.text(CORVANE_OAUTH_PROP_AUTHORIZATION_CODE).empty();
        event.answer(0, givesUp ? -1 : 1);
    });
}

// Two connections are involved: the peer visits the component with the code, and the component
// then brings that code to the token address, where the serve script answers.
Exchange oauthLogin(const Stage& stage) {
    const Call authorize{CORVANE_OAUTH_METHOD_GET_AUTHORIZATION};
    return {
        .exports = CORVANE_EXPORTS(OAuth),
        .serve = respondWith(httpResponse("200 OK\r\nContent-Type: application/json",
                                          R"({"access_token":"the-token-of-this-login","token_type":"Bearer"})"),
                             "code=the-code-of-this-login", "client_id=app"),
        .run =
            [=, &stage](Subject& oauth, Peer& peer) {
                oauth.call({CORVANE_OAUTH_METHOD_RESET});
                // With this profile the component leaves the launch to the host, whose event
                // handler sends the peer in place of a browser.
                oauth.set(CORVANE_OAUTH_PROP_CLIENT_PROFILE, CORVANE_OAUTH_PROFILE_NO_LAUNCH);
                oauth.set(CORVANE_OAUTH_PROP_CLIENT_ID, "app");
                oauth.set(CORVANE_OAUTH_PROP_CLIENT_SECRET, "secret");
                oauth.set(CORVANE_OAUTH_PROP_SERVER_AUTH_URL, stage.port.url("/authorize"));
                oauth.set(CORVANE_OAUTH_PROP_SERVER_TOKEN_URL, stage.port.url("/token"));
                oauth.call({CORVANE_OAUTH_METHOD_ADD_PARAM, {"state", "unguessable"}});
                // The handlers must be in place before the authorization starts, because the
                // launch and the waiting both happen within that call.
                awaitBrowser(oauth, peer);
                // The result puts the token type before the token, so both fields of the JSON
                // answer have to be read correctly.
                return oauth.call(authorize);
            },
        .expected = "Bearer the-token-of-this-login",
        .intrusions = {{CORVANE_OAUTH_METHOD_INTERRUPT}, authorize, {CORVANE_OAUTH_METHOD_DO_EVENTS}},
    };
}

/// A calendar-query whose answer holds two resources, one with calendar data; each is reported as it is read. The
/// answer has a length, since an empty one is no failure.
Exchange calDavReport(const Stage& stage) {
    const Call report{CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT, {stage.port.url("/cal/")}};
    // The carriage returns are written as &#13; because an XML parser turns a plain CRLF into a
    // single LF. In this way the calendar lines reach the component with the CRLF that their
    // format asks for.
    const std::string answer =
        R"(<?xml version="1.0"?><multistatus xmlns="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav"><response>)"
        R"(<href>/cal/a.ics</href><propstat><prop><getetag>"ea"</getetag><C:calendar-data>BEGIN:VCALENDAR&#13;
BEGIN:VEVENT&#13;
UID:a&#13;
SUMMARY:Stand-up &amp; coffee&#13;
END:VEVENT&#13;
END:VCALENDAR&#13;
</C:calendar-data></prop><status>HTTP/1.1 200 OK</status></propstat></response><response><href>/cal/b.ics</href>)"
        R"(<propstat><prop><getetag>"eb"</getetag></prop><status>HTTP/1.1 200 OK</status></propstat></response>)"
        "</multistatus>";
    return {
        .exports = CORVANE_EXPORTS(CalDAVS),
        .serve = respondWith(httpResponse("207 Multi-Status\r\nContent-Type: application/xml", answer), "REPORT /cal/ ",
                             "<C:text-match>a</C:text-match>"),
        .run =
            [=](Subject& caldav, Peer&) {
                // The handler outlives this run.
                const auto seen = std::make_shared<std::string>();
                // The shared string keeps the handler's target alive after the run. The event
                // gives the address and the version tag, and the summary is read from the
                // component while that resource is the current one. The second resource has no
                // calendar data, so its summary must be empty and not the one left from the first.
                caldav.on(CORVANE_CALDAV_EVENT_EVENT_DETAILS, [seen, &caldav](const HostEvent& event) {
                    *seen += event.text(0) + " " + event.text(2) + " " + caldav.text(CORVANE_CALDAV_PROP_SUMMARY) + ";";
                });
                caldav.call({CORVANE_CALDAV_METHOD_RESET});
                // The filter has to appear in the body of the REPORT request as a text match on
                // "a", which the peer checks before it answers.
                caldav.set(CORVANE_CALDAV_PROP_REPORT_FILTER_UID, "a");
                caldav.call(report);
                return *seen;
            },
        .expected = "/cal/a.ics \"ea\" Stand-up & coffee;/cal/b.ics \"eb\" ;",
        .intrusions = {{CORVANE_CALDAV_METHOD_INTERRUPT}, report, {CORVANE_CALDAV_METHOD_RESET}},
    };
}

} // namespace

// A row gives a name and the function that describes the exchange; some rows add a number. The
// description is made from a stage, so ports, files and addresses are filled in when the function
// is called, not when this table is built.
std::vector<ExchangeRow> webExchanges() {
    return {
        {"HttpsThroughTunnel", httpsThroughTunnel, 6},
        {"HttpDownload", httpDownload, 2},
        {"Rest", rest},
        {"Json", json},
        {"Soap", soap},
        {"RssFeed", rssFeed},
        {"AtomUpload", atomUpload},
        {"ODataQuery", odataQuery},
        {"ODataUpdate", odataUpdate},
        {"FormPost", formPost},
        {"FileUpload", fileUpload},
        {"OAuth", oauthLogin},
        {"CalDavReport", calDavReport},
    };
}

} // namespace corvane::test
