/**
 * What the components that speak HTTP share: their settings, their values, and the meaning of their common properties
 * and events. Each component's own header has its numbers.
 *
 * A request:
 *
 * A method that makes a request returns when the response is complete. It succeeds for a status of 2xx or 101. Any
 * other gives CORVANE_ERR_HTTP_STATUS, and the response can be read all the same. While one runs, another request or a
 * reset fails with CORVANE_ERR_BUSY and changes nothing. A line break in a value that goes into the request's head, a
 * blank or a control character in HTTP_METHOD, and a ";" in the name or value of a cookie that would be sent, fail it
 * with CORVANE_ERR_HTTP_PROTOCOL and "Invalid character in request header." before anything is sent.
 *
 * A response begins with a status line: "HTTP/", a digit, ".", a digit, a blank and a three-digit code. Any other
 * answer fails as a status would, with the number that its first line holds after the first blank, or 0, and the text
 * after the second, as in "HTTP protocol error. 0 ."; nothing of it is kept, and STATUS_LINE stays empty. A NUL in the
 * head fails the response with CORVANE_ERR_HTTP_PROTOCOL and "Response header contains a NUL byte." before its line
 * reaches an event, so no redirect is followed. A CR that ends no line reads as a blank. A Transfer-Encoding whose last
 * coding is not chunked makes the body run until the server closes.
 *
 * With a negative TIMEOUT the method only starts to connect. The DO_EVENTS or SOCKET_ACTIVITY call that finds the
 * connection made runs the request, with a timeout of 10 seconds, and reports a failure through the ERROR event. A
 * failure to connect comes with the CONNECTED event.
 *
 * Properties:
 *
 *   ACCEPT, FROM, IF_MODIFIED_SINCE, PRAGMA, REFERER
 *                            text, "". The values of these headers. An empty one is not sent.
 *   RANGE                    text, "". The Range header, without its "bytes=".
 *   OTHER_HEADERS            text, "". Further lines, sent as they are. A Host line replaces the generated one.
 *   HTTP_METHOD              text, "". Replaces the verb of every request.
 *   POST_DATA                bytes, empty. The body of a POST or PUT.
 *   ATTACHED_FILE            text, "". A file that is streamed as the body.
 *   CONTENT_TYPE             text. The type of that body.
 *   URL                      text, "". Setting it takes it apart. The server follows a "//", and without a scheme
 *                            before that it is https. A user and password in it replace USER and PASSWORD, with
 *                            each %XX turned into its byte ("a%40b" is the user a@b; a "+" stays). After a redirect
 *                            it is the Location as it was received.
 *   FOLLOW_REDIRECTS         int, 0. A corvane_redirect_policy.
 *   ALLOW_HTTP_COMPRESSION   bool, false. Asks for gzip or deflate and decompresses the response: every coding
 *                            that its Content-Encoding lines name, the last first. A body with another coding, or
 *                            with more than five, is kept as it came; the headers tell which.
 *
 *   AUTH_SCHEME              int, 0. A corvane_auth_scheme. Changing it empties the next three, so set it first.
 *   USER, PASSWORD           text, "".
 *   AUTHORIZATION            text, "". The header's value. Setting it makes the scheme SUPPLIED, unless it is OAUTH.
 *
 *   COOKIE_COUNT             int, 0. A lower value drops the last cookies; a higher one appends empty ones.
 *   COOKIE_NAME, COOKIE_VALUE                                    text arrays.
 *   COOKIE_DOMAIN, COOKIE_EXPIRATION, COOKIE_PATH                text arrays, read-only. As the server wrote them.
 *   COOKIE_SECURE                                                bool array, read-only.
 *                            Cookies never expire. Those that servers set are dropped when the host turns to another
 *                            server or port. One that the host added goes to every server, until one of them
 *                            replaces its value; that value goes back to its setter alone.
 *
 *   PROXY_SERVER             text, "". Requests go through this HTTP proxy.
 *   PROXY_PORT               int, 80.
 *   PROXY_SSL                int, 0. A corvane_proxy_ssl. Setting it also sets FIREWALL_TYPE: to 1 for TUNNEL, else 0.
 *   PROXY_AUTH_SCHEME        int, 0. BASIC, NONE or NTLM; SUPPLIED without a tunnel; NEGOTIATE with one.
 *   PROXY_USER, PROXY_PASSWORD   text, "".
 *   PROXY_AUTO_DETECT        bool, false. Nothing is detected: setting it empties PROXY_SERVER and resets PROXY_PORT.
 *
 *   LOCAL_FILE               text, "". Takes the body of a 2xx response, in place of TRANSFERRED_DATA.
 *   TRANSFERRED_DATA         bytes, read-only. The body of the last response.
 *   TRANSFERRED_DATA_LIMIT   int64, 0. Keeps no more than so many bytes of it; 0 keeps all.
 *   STATUS_LINE              text, read-only.
 *   TRANSFERRED_HEADERS      text, read-only. The response's header lines, each with a CR LF.
 *   PARSED_HEADER_COUNT      int, read-only.
 *   PARSED_HEADER_FIELD, PARSED_HEADER_VALUE                     text arrays, read-only.
 *   IDLE                     bool, read-only. No request is running.
 *
 * Events, in the order of a request. The three transfer events come before STATUS for a body that is sent, and after
 * the headers for one that is received:
 *
 *   START_TRANSFER   A body begins. [0] int: a corvane_transfer_direction.
 *   TRANSFER         [0] int: the direction. [1] int64: the bytes so far, before decompression. [2] int: the percent,
 *                    or -1 when the length is not known; an upload stays below 100. [3] bytes: what was received.
 *   END_TRANSFER     The body has ended. [0] int: the direction.
 *   STATUS           The status line has arrived. [0] text: the version. [1] int: the code. [2] text: the reason.
 *   HEADER           [0] text: the name, empty on a continuation line. [1] text: the value.
 *   SET_COOKIE       [0] text: the name. [1] text: the value. [2] text: the expiration. [3] text: the domain.
 *                    [4] text: the path. [5] bool: secure.
 *   REDIRECT         Only while FOLLOW_REDIRECTS is on. [0] text: the Location. [1] bool, in/out: whether to follow it.
 *
 * Config settings, beside those of a connection:
 *
 *   KeepAlive                    bool, false. Keeps the connection for the next request. NTLM and Negotiate set it.
 *   UserAgent                    text. The User-Agent header.
 *   HTTPVersion                  text, "1.1".
 *   AcceptEncoding               text, "gzip, deflate". Sent while compression is allowed.
 *   AbsoluteURI                  bool, false. The request line names the whole URL. The Host line is still sent, as
 *                                HTTP/1.1 requires.
 *   EncodeURL                    bool, false. Percent-encodes the path of a URL as it is set, "%" and "#" included.
 *   EncodeRedirectLocation       bool, false. The same for a Location.
 *   EncodeQueryString            bool, true. Those two encode the query too.
 *   MaxRedirectAttempts          int, 20.
 *   AllowIdenticalRedirectURL    bool, false. Follows a Location that is the very text of the URL.
 *   GetOn302Redirect             bool, 0. A 302 turns a POST into a GET.
 *   UseChunkedEncoding           bool, false. Sends a body in chunks.
 *   ChunkSize                    int, 16384. Of the chunks of POST_DATA.
 *   PostDataAfterNegotiate       bool, true. Holds the body back from a request that only asks for a challenge.
 *   HttpCookies                  text, "". A Cookie value for the next request only, in place of the cookies held.
 *   DontClearCookiesOnUrlChange  bool, false. Keeps all cookies, and sends those without a domain to every server.
 *   ProxyAuthorization           text, "". The Proxy-Authorization value, for the proxy scheme SUPPLIED.
 *   DebugTrace                   bool, false. TRANSFER events also show the request, credentials included.
 *   TransferredRequest           "on" records each request. A query gives the body that was sent.
 *   SentHeaders                  text, query only. The head that was sent, while requests are recorded.
 *   BytesTransferred             int64, query only. The size of the last response's body, before decompression.
 *   UsePlatformHTTPClient        bool, false. Requests use no proxy, firewall, client certificate, compression, chunks
 *                                or SSL events, and trust OpenSSL's default roots only. TIMEOUT bounds each as a whole.
 *   SingleLineMode               bool, 1; UseWinInet, bool, false; UseWinInetCookies, bool, true. Only stored.
 *
 * These reach the property of the same name, also in a component that lacks it: AllowHTTPCompression, Authorization,
 * FollowRedirects, IfModifiedSince, LocalFile, ProxyAuthScheme, ProxyPassword, ProxyPort, ProxyServer, ProxyUser,
 * TransferredData (query only) and TransferredDataLimit (also MaxTransferredData).
 */
#ifndef CORVANE_HTTP_H
#define CORVANE_HTTP_H

/** How a request proves who sends it. */
enum corvane_auth_scheme {
    /** Sends the user and password with the first request. */
    CORVANE_AUTH_BASIC = 0,
    /** Answers the server's challenge (MD5 or MD5-sess), once. */
    CORVANE_AUTH_DIGEST = 1,
    /** Sends the value that the host stored. */
    CORVANE_AUTH_SUPPLIED = 2,
    CORVANE_AUTH_NONE = 3,
    /** The user may be written DOMAIN\name. */
    CORVANE_AUTH_NTLM = 4,
    /** NTLM under the name Negotiate. */
    CORVANE_AUTH_NEGOTIATE = 5,
    /** Like SUPPLIED, for a value that the OAuth component gave. */
    CORVANE_AUTH_OAUTH = 6
};

/**
 * Which redirects are followed. A 303 turns every verb but HEAD into a GET; other statuses keep verb and body. Another
 * scheme, server or port gets neither the credentials nor the Authorization, Cookie and Host lines of OTHER_HEADERS,
 * unless the step is from http to https on the default ports of one server.
 */
enum corvane_redirect_policy {
    CORVANE_REDIRECT_NEVER = 0,
    CORVANE_REDIRECT_ALWAYS = 1,
    /** Only within a scheme, and not for PUT or DELETE. Every redirect empties USER and PASSWORD. */
    CORVANE_REDIRECT_SAME_SCHEME = 2
};

/** How the HTTP proxy is spoken to. */
enum corvane_proxy_ssl {
    /** Through a tunnel for an https URL, else in clear text. */
    CORVANE_PROXY_SSL_AUTOMATIC = 0,
    /** Over TLS to the proxy, which sees the request. */
    CORVANE_PROXY_SSL_ALWAYS = 1,
    /** In clear text, even for an https URL. */
    CORVANE_PROXY_SSL_NEVER = 2,
    /** Through a tunnel (CONNECT) for every URL. */
    CORVANE_PROXY_SSL_TUNNEL = 3
};

enum corvane_transfer_direction { CORVANE_TRANSFER_SENDING = 0, CORVANE_TRANSFER_RECEIVING = 1 };

#endif
