/**
 * OAuth: an OAuth 2.0 client. It obtains an access token through the authorization-code, refresh-token or device grant,
 * and gives the value of an Authorization header for the host's own requests.
 *
 * Set CLIENT_ID, CLIENT_SECRET, SERVER_AUTH_URL, SERVER_TOKEN_URL and CLIENT_PROFILE, and call GET_AUTHORIZATION. Add a
 * parameter "state" that nobody can guess: the application flow then accepts only a redirect that carries it. While a
 * flow runs, GET_AUTHORIZATION, GET_AUTHORIZATION_URL and RESET fail with CORVANE_ERR_BUSY.
 *
 * Config settings, beside those of corvane/http.h and corvane/connections.h:
 *
 *   AuthorizationURL         text, "". The URL that the last flow gave the user to open. One that the host sets is used
 *                            by the next flow, in place of the one that it would build.
 *   AuthorizationTokenType   text, "Bearer". Or "MAC", which GET_AUTHORIZATION refuses. The server's reply sets it.
 *   WebServerPort            int, 0. The port of the web server, which listens on loopback only; 0 for any free one.
 *   ReUseWebServer           bool, 1. The web server goes on listening after the redirect.
 *   WebServerResponse        text. The page for a redirect that brings a code.
 *   WebServerFailedResponse  text. The page for any other request.
 *   DeviceUserCode           text, query only. What the user must type in the device flow, until the first poll.
 *   PollingInterval          int, 5. The seconds before each poll of the device flow. The server's reply sets it.
 */
#ifndef CORVANE_OAUTH_H
#define CORVANE_OAUTH_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/http.h>

CORVANE_DECLARE_COMPONENT(OAuth);

/** What GET_AUTHORIZATION does when there is no token. */
enum corvane_oauth_profile {
    /** Launches the browser, waits for its redirect to a local web server, and exchanges the code. A refused consent
     *  gives CORVANE_ERR_OAUTH_NO_CODE. */
    CORVANE_OAUTH_PROFILE_APPLICATION = 0,
    /** The first call gives CORVANE_ERR_OAUTH_NO_CODE. Send the user to AuthorizationURL, put the code that your own
     *  server receives in AUTHORIZATION_CODE, and call again. */
    CORVANE_OAUTH_PROFILE_WEB_SERVER = 1,
    /** The first call gives CORVANE_ERR_OAUTH_NO_CODE. Show the user AuthorizationURL and DeviceUserCode, and call
     *  again: that polls until the user has decided or the code has expired (RFC 8628). */
    CORVANE_OAUTH_PROFILE_DEVICE = 2,
    /** Like APPLICATION, but no program is run unless the LAUNCH_BROWSER event names one. */
    CORVANE_OAUTH_PROFILE_NO_LAUNCH = 3,
    /** The implicit grant. Only builds AuthorizationURL and gives CORVANE_ERR_OAUTH_NO_CODE; the host obtains the token
     *  and sets ACCESS_TOKEN. */
    CORVANE_OAUTH_PROFILE_BROWSER = 4
};

enum corvane_oauth_property {
    /** text, "". The Accept header. */
    CORVANE_OAUTH_PROP_ACCEPT = 1,
    /** text, "". The access token. While it is set and REFRESH_TOKEN is not, no flow runs. */
    CORVANE_OAUTH_PROP_ACCESS_TOKEN = 2,
    /** bool, false. Asks for a compressed response and decompresses it. */
    CORVANE_OAUTH_PROP_ALLOW_HTTP_COMPRESSION = 3,
    /** text, "". The code to exchange for a token; in the device flow, the device code. It stays after its use: empty
     *  it to ask the user again. */
    CORVANE_OAUTH_PROP_AUTHORIZATION_CODE = 4,
    /** text, "". The scope to ask for. */
    CORVANE_OAUTH_PROP_AUTHORIZATION_SCOPE = 5,
    /** text, "". The client's identifier. */
    CORVANE_OAUTH_PROP_CLIENT_ID = 6,
    /** int, 0. A corvane_oauth_profile. */
    CORVANE_OAUTH_PROP_CLIENT_PROFILE = 7,
    /** text, "". The client's secret, which every token request needs and carries in its body. */
    CORVANE_OAUTH_PROP_CLIENT_SECRET = 8,
    /** bool, false. Whether a connection is open. Setting it to false closes a kept one. */
    CORVANE_OAUTH_PROP_CONNECTED = 9,
    /** text, "". The Content-Type of a request. Each request sets it. */
    CORVANE_OAUTH_PROP_CONTENT_TYPE = 10,
    /** int, 0. The number of cookies. */
    CORVANE_OAUTH_PROP_COOKIE_COUNT = 11,
    /** text array, read-only. The Domain attribute of a cookie. */
    CORVANE_OAUTH_PROP_COOKIE_DOMAIN = 12,
    /** text array, read-only. Its Expires attribute. */
    CORVANE_OAUTH_PROP_COOKIE_EXPIRATION = 13,
    /** text array. Its name. */
    CORVANE_OAUTH_PROP_COOKIE_NAME = 14,
    /** text array, read-only. Its Path attribute. */
    CORVANE_OAUTH_PROP_COOKIE_PATH = 15,
    /** bool array, read-only. Whether it travels over TLS only. */
    CORVANE_OAUTH_PROP_COOKIE_SECURE = 16,
    /** text array. Its value. */
    CORVANE_OAUTH_PROP_COOKIE_VALUE = 17,
    /** bool, false. Setting it does nothing. */
    CORVANE_OAUTH_PROP_FIREWALL_AUTO_DETECT = 18,
    /** int, 0. A corvane_firewall_type. Setting it also sets FIREWALL_PORT. */
    CORVANE_OAUTH_PROP_FIREWALL_TYPE = 19,
    /** text, "". The firewall's name or address; it reads back as an address. */
    CORVANE_OAUTH_PROP_FIREWALL_HOST = 20,
    /** text, "". The password for the firewall. */
    CORVANE_OAUTH_PROP_FIREWALL_PASSWORD = 21,
    /** int, 0. The firewall's port. */
    CORVANE_OAUTH_PROP_FIREWALL_PORT = 22,
    /** text, "". The user for the firewall. */
    CORVANE_OAUTH_PROP_FIREWALL_USER = 23,
    /** int, 0. A corvane_redirect_policy. */
    CORVANE_OAUTH_PROP_FOLLOW_REDIRECTS = 24,
    /** text, "". The From header. */
    CORVANE_OAUTH_PROP_FROM = 25,
    /** text, "". Replaces the verb of every request. */
    CORVANE_OAUTH_PROP_HTTP_METHOD = 26,
    /** bool, read-only. No flow is running. */
    CORVANE_OAUTH_PROP_IDLE = 27,
    /** text, "". The If-Modified-Since header. A 304 gives CORVANE_ERR_HTTP_STATUS. */
    CORVANE_OAUTH_PROP_IF_MODIFIED_SINCE = 28,
    /** text. The local address of the connection. */
    CORVANE_OAUTH_PROP_LOCAL_HOST = 29,
    /** text, "". Further header lines. */
    CORVANE_OAUTH_PROP_OTHER_HEADERS = 30,
    /** int, 0. The number of parameters: those of the authorization URL, and the members of the server's last reply.
     *  Every reply replaces them all. A higher value appends empty ones for the URL. */
    CORVANE_OAUTH_PROP_PARAM_COUNT = 31,
    /** text array. The name of a parameter. */
    CORVANE_OAUTH_PROP_PARAM_NAME = 32,
    /** text array. Its value, not encoded. */
    CORVANE_OAUTH_PROP_PARAM_VALUE = 33,
    /** int, read-only. The number of headers of the last response. */
    CORVANE_OAUTH_PROP_PARSED_HEADER_COUNT = 34,
    /** text array, read-only. The name of a header. */
    CORVANE_OAUTH_PROP_PARSED_HEADER_FIELD = 35,
    /** text array, read-only. Its value. */
    CORVANE_OAUTH_PROP_PARSED_HEADER_VALUE = 36,
    /** bytes, empty. The body of a request. Each request sets it. */
    CORVANE_OAUTH_PROP_POST_DATA = 37,
    /** text, "". The Pragma header. */
    CORVANE_OAUTH_PROP_PRAGMA = 38,
    /** int, 0. A corvane_auth_scheme for the proxy. */
    CORVANE_OAUTH_PROP_PROXY_AUTH_SCHEME = 39,
    /** bool, false. Setting it empties PROXY_SERVER. */
    CORVANE_OAUTH_PROP_PROXY_AUTO_DETECT = 40,
    /** text, "". The password for the proxy. */
    CORVANE_OAUTH_PROP_PROXY_PASSWORD = 41,
    /** int, 80. The proxy's port. */
    CORVANE_OAUTH_PROP_PROXY_PORT = 42,
    /** text, "". The HTTP proxy that requests go through. */
    CORVANE_OAUTH_PROP_PROXY_SERVER = 43,
    /** int, 0. A corvane_proxy_ssl. */
    CORVANE_OAUTH_PROP_PROXY_SSL = 44,
    /** text, "". The user for the proxy. */
    CORVANE_OAUTH_PROP_PROXY_USER = 45,
    /** text, "". The bytes wanted, such as "0-499". */
    CORVANE_OAUTH_PROP_RANGE = 46,
    /** text, "". The Referer header. */
    CORVANE_OAUTH_PROP_REFERER = 47,
    /** text, "". The refresh token. While it is set, every GET_AUTHORIZATION asks for a new access token. */
    CORVANE_OAUTH_PROP_REFRESH_TOKEN = 48,
    /** text, "". The redirect URI. When it is empty, the application flow starts the web server and puts its address
     *  here; else the web server must be running already. */
    CORVANE_OAUTH_PROP_RETURN_URL = 49,
    /** text, "". The authorization endpoint; in the device flow, the one that gives device codes. */
    CORVANE_OAUTH_PROP_SERVER_AUTH_URL = 50,
    /** text, "". The token endpoint. */
    CORVANE_OAUTH_PROP_SERVER_TOKEN_URL = 51,
    /** bytes, empty. A server certificate to trust whatever its chain. */
    CORVANE_OAUTH_PROP_SSL_ACCEPT_SERVER_CERT = 52,
    /** bytes, empty. The client certificate. */
    CORVANE_OAUTH_PROP_SSL_CERT_ENCODED = 53,
    /** bytes, "MY". The store that holds it. */
    CORVANE_OAUTH_PROP_SSL_CERT_STORE = 54,
    /** text, "". The store's password. */
    CORVANE_OAUTH_PROP_SSL_CERT_STORE_PASSWORD = 55,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_OAUTH_PROP_SSL_CERT_STORE_TYPE = 56,
    /** text, "". Setting it reads the store and selects the client certificate. */
    CORVANE_OAUTH_PROP_SSL_CERT_SUBJECT = 57,
    /** bytes, read-only. The certificate that the server presented last. */
    CORVANE_OAUTH_PROP_SSL_SERVER_CERT = 58,
    /** text, read-only. The first line of the last response. */
    CORVANE_OAUTH_PROP_STATUS_LINE = 59,
    /** int, 60. The seconds that a request may go without progress, and that the user has for the consent. No limit
     *  unless it is positive. A consent that takes too long gives CORVANE_ERR_OAUTH_WAIT. */
    CORVANE_OAUTH_PROP_TIMEOUT = 60,
    /** bytes, read-only. The body of the last response. */
    CORVANE_OAUTH_PROP_TRANSFERRED_DATA = 61,
    /** int64, 0. The most bytes that TRANSFERRED_DATA keeps; 0 for all. */
    CORVANE_OAUTH_PROP_TRANSFERRED_DATA_LIMIT = 62,
    /** text, read-only. The header lines of the last response. */
    CORVANE_OAUTH_PROP_TRANSFERRED_HEADERS = 63
};

enum corvane_oauth_method {
    /** Adds a cookie that goes to every server. [0] text: the name. [1] text: the value. */
    CORVANE_OAUTH_METHOD_ADD_COOKIE = 2,
    /** Adds a parameter to the authorization URL, in place of any of that name. [0] text: the name. [1] text: the
     *  value. */
    CORVANE_OAUTH_METHOD_ADD_PARAM = 3,
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_OAUTH_METHOD_CONFIG = 4,
    /** Waits a moment for the connection and the web server, and serves them. */
    CORVANE_OAUTH_METHOD_DO_EVENTS = 5,
    /** Refreshes the token, or runs the flow of CLIENT_PROFILE unless there is a token. [0] text, out: the value for an
     *  Authorization header, "Bearer " and the token. A grant that is refused with an error status gives
     *  CORVANE_ERR_HTTP_STATUS, and the parameters hold the reason. */
    CORVANE_OAUTH_METHOD_GET_AUTHORIZATION = 6,
    /** [0] text, out: the URL that the user must open. In the device flow this asks the server for a new device
     *  code. */
    CORVANE_OAUTH_METHOD_GET_AUTHORIZATION_URL = 7,
    /** From an event: ends a request with CORVANE_ERR_INTERRUPTED, or stops waiting for the user. The flow then
     *  exchanges the code if one has come, or polls one last time. */
    CORVANE_OAUTH_METHOD_INTERRUPT = 8,
    /** Empties the tokens, the code, the scope, RETURN_URL, the parameters, AuthorizationURL, the headers, the cookies
     *  and the response. The client's identity, its profile and the servers' URLs stay. */
    CORVANE_OAUTH_METHOD_RESET = 9,
    /** Listens on WebServerPort at 127.0.0.1 and, if the machine has it, ::1. Fails with CORVANE_ERR_ADDRESS_IN_USE
     * when either is taken. Requests are answered only while the application flow waits. */
    CORVANE_OAUTH_METHOD_START_WEB_SERVER = 10,
    /** Stops listening and closes the browser's connections. */
    CORVANE_OAUTH_METHOD_STOP_WEB_SERVER = 11
};

enum corvane_oauth_event {
    /** A connection was made, or failed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_OAUTH_EVENT_CONNECTED = 1,
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_OAUTH_EVENT_CONNECTION_STATUS = 2,
    /** The connection was closed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_OAUTH_EVENT_DISCONNECTED = 3,
    /** A body has ended. [0] int: a corvane_transfer_direction. */
    CORVANE_OAUTH_EVENT_END_TRANSFER = 4,
    /** Something went wrong while data was moving, or the web server could not accept a connection
     *  (CORVANE_ERR_ACCEPT). [0] int: the error code. [1] text: its description. */
    CORVANE_OAUTH_EVENT_ERROR = 5,
    /** A response header. [0] text: the name. [1] text: the value. */
    CORVANE_OAUTH_EVENT_HEADER = 6,
    /** The user must now open a URL. [0] text: the URL. [1] text, in/out: the program that is run with it as its one
     *  argument, without a shell. "open" stands for xdg-open, and the empty text runs nothing. */
    CORVANE_OAUTH_EVENT_LAUNCH_BROWSER = 7,
    /** A redirect. [0] text: the Location. [1] bool, in/out: whether to follow it. */
    CORVANE_OAUTH_EVENT_REDIRECT = 8,
    /** The web server has received a GET. [0] text: its path. [1] text: its query, not decoded. [2] text, in/out: the
     *  response's header lines, which may begin with a status line. [3] text, in/out: the page. */
    CORVANE_OAUTH_EVENT_RETURN_URL = 9,
    /** The server sets a cookie. [0] to [4] text: name, value, expiration, domain and path. [5] bool: secure. */
    CORVANE_OAUTH_EVENT_SET_COOKIE = 10,
    /** The server has presented its certificate. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_OAUTH_EVENT_SSL_SERVER_AUTHENTICATION = 11,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_OAUTH_EVENT_SSL_STATUS = 12,
    /** A body begins. [0] int: a corvane_transfer_direction. */
    CORVANE_OAUTH_EVENT_START_TRANSFER = 13,
    /** The status line. [0] text: the version. [1] int: the status code. [2] text: the reason. */
    CORVANE_OAUTH_EVENT_STATUS = 14,
    /** Part of a body has moved. [0] int: the direction. [1] int64: the bytes so far. [2] int: the percent, or -1.
     *  [3] bytes: what was received. */
    CORVANE_OAUTH_EVENT_TRANSFER = 15
};

#endif
