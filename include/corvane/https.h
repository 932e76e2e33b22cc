/**
 * HTTPS: an HTTP/1.1 client, in clear text or over TLS, with redirects, authorization, cookies, proxies and compressed
 * responses. Bodies of any size stream from and to files.
 *
 * corvane/http.h tells how a request runs, says more about the properties and events, and lists the Config settings.
 * Those of the connection are in corvane/connections.h, and client certificates in corvane/certificates.h.
 */
#ifndef CORVANE_HTTPS_H
#define CORVANE_HTTPS_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/http.h>

CORVANE_DECLARE_COMPONENT(HTTPS);

enum corvane_https_property {
    /** text, "". The Accept header. */
    CORVANE_HTTPS_PROP_ACCEPT = 1,
    /** bool, false. Asks for a compressed response and decompresses it; corvane/http.h says which. */
    CORVANE_HTTPS_PROP_ALLOW_HTTP_COMPRESSION = 2,
    /** text, "". A file that POST and PUT send after POST_DATA. */
    CORVANE_HTTPS_PROP_ATTACHED_FILE = 3,
    /** text, "". The Authorization header. */
    CORVANE_HTTPS_PROP_AUTHORIZATION = 4,
    /** int, 0. A corvane_auth_scheme. Changing it empties USER, PASSWORD and AUTHORIZATION. */
    CORVANE_HTTPS_PROP_AUTH_SCHEME = 5,
    /** bool, false. Whether a connection is open. Setting it closes that, or starts to connect to the URL's server. */
    CORVANE_HTTPS_PROP_CONNECTED = 6,
    /** text, "". The Content-Type of the body that POST and PUT send. */
    CORVANE_HTTPS_PROP_CONTENT_TYPE = 7,
    /** int, 0. The number of cookies. */
    CORVANE_HTTPS_PROP_COOKIE_COUNT = 8,
    /** text array, read-only. The Domain attribute of a cookie. */
    CORVANE_HTTPS_PROP_COOKIE_DOMAIN = 9,
    /** text array, read-only. Its Expires attribute. */
    CORVANE_HTTPS_PROP_COOKIE_EXPIRATION = 10,
    /** text array. Its name. */
    CORVANE_HTTPS_PROP_COOKIE_NAME = 11,
    /** text array, read-only. Its Path attribute. */
    CORVANE_HTTPS_PROP_COOKIE_PATH = 12,
    /** bool array, read-only. Whether it travels over TLS only. */
    CORVANE_HTTPS_PROP_COOKIE_SECURE = 13,
    /** text array. Its value. */
    CORVANE_HTTPS_PROP_COOKIE_VALUE = 14,
    /** bool, false. Setting it does nothing. */
    CORVANE_HTTPS_PROP_FIREWALL_AUTO_DETECT = 15,
    /** int, 0. A corvane_firewall_type. Setting it also sets FIREWALL_PORT. */
    CORVANE_HTTPS_PROP_FIREWALL_TYPE = 16,
    /** text, "". The firewall's name or address; it reads back as an address. */
    CORVANE_HTTPS_PROP_FIREWALL_HOST = 17,
    /** text, "". The password for the firewall. */
    CORVANE_HTTPS_PROP_FIREWALL_PASSWORD = 18,
    /** int, 0. The firewall's port. */
    CORVANE_HTTPS_PROP_FIREWALL_PORT = 19,
    /** text, "". The user for the firewall. */
    CORVANE_HTTPS_PROP_FIREWALL_USER = 20,
    /** int, 0. A corvane_redirect_policy. */
    CORVANE_HTTPS_PROP_FOLLOW_REDIRECTS = 21,
    /** text, "". The From header. */
    CORVANE_HTTPS_PROP_FROM = 22,
    /** text, "". Replaces the verb of every request. */
    CORVANE_HTTPS_PROP_HTTP_METHOD = 23,
    /** bool, read-only. No request is running. */
    CORVANE_HTTPS_PROP_IDLE = 24,
    /** text, "". The If-Modified-Since header. A 304 gives CORVANE_ERR_HTTP_STATUS. */
    CORVANE_HTTPS_PROP_IF_MODIFIED_SINCE = 25,
    /** text, "". Takes the body of a 2xx response. */
    CORVANE_HTTPS_PROP_LOCAL_FILE = 26,
    /** text. The local address of the connection. */
    CORVANE_HTTPS_PROP_LOCAL_HOST = 27,
    /** text, "". Further header lines. */
    CORVANE_HTTPS_PROP_OTHER_HEADERS = 28,
    /** int, read-only. The number of headers of the last response. */
    CORVANE_HTTPS_PROP_PARSED_HEADER_COUNT = 29,
    /** text array, read-only. The name of a header. */
    CORVANE_HTTPS_PROP_PARSED_HEADER_FIELD = 30,
    /** text array, read-only. Its value. */
    CORVANE_HTTPS_PROP_PARSED_HEADER_VALUE = 31,
    /** text, "". The password for the server. */
    CORVANE_HTTPS_PROP_PASSWORD = 32,
    /** bytes, empty. What POST and PUT send. */
    CORVANE_HTTPS_PROP_POST_DATA = 33,
    /** text, "". The Pragma header. */
    CORVANE_HTTPS_PROP_PRAGMA = 34,
    /** int, 0. A corvane_auth_scheme for the proxy. */
    CORVANE_HTTPS_PROP_PROXY_AUTH_SCHEME = 35,
    /** bool, false. Setting it empties PROXY_SERVER. */
    CORVANE_HTTPS_PROP_PROXY_AUTO_DETECT = 36,
    /** text, "". The password for the proxy. */
    CORVANE_HTTPS_PROP_PROXY_PASSWORD = 37,
    /** int, 80. The proxy's port. */
    CORVANE_HTTPS_PROP_PROXY_PORT = 38,
    /** text, "". The HTTP proxy that requests go through. */
    CORVANE_HTTPS_PROP_PROXY_SERVER = 39,
    /** int, 0. A corvane_proxy_ssl. */
    CORVANE_HTTPS_PROP_PROXY_SSL = 40,
    /** text, "". The user for the proxy. */
    CORVANE_HTTPS_PROP_PROXY_USER = 41,
    /** text, "". The bytes wanted, such as "0-499". */
    CORVANE_HTTPS_PROP_RANGE = 42,
    /** text, "". The Referer header. */
    CORVANE_HTTPS_PROP_REFERER = 43,
    /** bytes, empty. A server certificate, PEM or DER, to trust whatever its chain and its dates. It must still bear
     *  the server's name. */
    CORVANE_HTTPS_PROP_SSL_ACCEPT_SERVER_CERT = 44,
    /** bytes, empty. The client certificate. */
    CORVANE_HTTPS_PROP_SSL_CERT_ENCODED = 45,
    /** bytes, "MY". The store that holds it. */
    CORVANE_HTTPS_PROP_SSL_CERT_STORE = 46,
    /** text, "". The store's password. */
    CORVANE_HTTPS_PROP_SSL_CERT_STORE_PASSWORD = 47,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_HTTPS_PROP_SSL_CERT_STORE_TYPE = 48,
    /** text. Setting it reads the store and selects the client certificate. */
    CORVANE_HTTPS_PROP_SSL_CERT_SUBJECT = 49,
    /** bytes, read-only. The certificate that the server presented last. */
    CORVANE_HTTPS_PROP_SSL_SERVER_CERT = 50,
    /** text, read-only. The first line of the last response. */
    CORVANE_HTTPS_PROP_STATUS_LINE = 51,
    /** int, 60. The seconds that a request may go without progress; 0 for no limit, negative not to block. */
    CORVANE_HTTPS_PROP_TIMEOUT = 52,
    /** bytes, read-only. The body of the last response, unless LOCAL_FILE took it. */
    CORVANE_HTTPS_PROP_TRANSFERRED_DATA = 53,
    /** int64, 0. The most bytes that TRANSFERRED_DATA keeps; 0 for all. */
    CORVANE_HTTPS_PROP_TRANSFERRED_DATA_LIMIT = 54,
    /** text, read-only. The header lines of the last response. */
    CORVANE_HTTPS_PROP_TRANSFERRED_HEADERS = 55,
    /** text, "". The URL of the last request. Setting it sets the next four. */
    CORVANE_HTTPS_PROP_URL = 56,
    /** text, "". Its path and query. */
    CORVANE_HTTPS_PROP_URL_PATH = 57,
    /** int, 443. Its port. */
    CORVANE_HTTPS_PROP_URL_PORT = 58,
    /** text, "https". Its scheme. */
    CORVANE_HTTPS_PROP_URL_SCHEME = 59,
    /** text, "". Its server. */
    CORVANE_HTTPS_PROP_URL_SERVER = 60,
    /** text, "". The user for the server. */
    CORVANE_HTTPS_PROP_USER = 61
};

enum corvane_https_method {
    /** Adds a cookie that goes to every server. [0] text: the name. [1] text: the value. */
    CORVANE_HTTPS_METHOD_ADD_COOKIE = 2,
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_HTTPS_METHOD_CONFIG = 3,
    /** Sends a DELETE. [0] text: the URL. */
    CORVANE_HTTPS_METHOD_DELETE = 4,
    /** Waits a moment for the connection and serves it. */
    CORVANE_HTTPS_METHOD_DO_EVENTS = 5,
    /** Fetches a URL. The body goes to LOCAL_FILE when that is set, else to TRANSFERRED_DATA.
     *  [0] text: the URL. Fails with CORVANE_ERR_HTTP_STATUS for a status outside 2xx. */
    CORVANE_HTTPS_METHOD_GET = 6,
    /** Fetches only the headers. [0] text: the URL. */
    CORVANE_HTTPS_METHOD_HEAD = 7,
    /** From an event: ends the running request with CORVANE_ERR_INTERRUPTED. */
    CORVANE_HTTPS_METHOD_INTERRUPT = 8,
    /** Sends POST_DATA and then ATTACHED_FILE with a POST. [0] text: the URL. */
    CORVANE_HTTPS_METHOD_POST = 9,
    /** The same with a PUT. [0] text: the URL. */
    CORVANE_HTTPS_METHOD_PUT = 10,
    /** Empties the URL, the headers, the body, the files, the credentials, the cookies and the response. RANGE,
     *  HTTP_METHOD, the proxy's address and the settings stay, but for GetOn302Redirect. */
    CORVANE_HTTPS_METHOD_RESET = 11
};

enum corvane_https_event {
    /** A connection was made, or failed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_HTTPS_EVENT_CONNECTED = 1,
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_HTTPS_EVENT_CONNECTION_STATUS = 2,
    /** The connection was closed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_HTTPS_EVENT_DISCONNECTED = 3,
    /** A body has ended. [0] int: a corvane_transfer_direction. */
    CORVANE_HTTPS_EVENT_END_TRANSFER = 4,
    /** Something went wrong while data was moving. [0] int: the error code. [1] text: its description. */
    CORVANE_HTTPS_EVENT_ERROR = 5,
    /** A response header. [0] text: the name. [1] text: the value. */
    CORVANE_HTTPS_EVENT_HEADER = 6,
    /** A redirect. [0] text: the Location. [1] bool, in/out: whether to follow it. */
    CORVANE_HTTPS_EVENT_REDIRECT = 7,
    /** The server sets a cookie. [0] to [4] text: name, value, expiration, domain and path. [5] bool: secure. */
    CORVANE_HTTPS_EVENT_SET_COOKIE = 8,
    /** The server has presented its certificate. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_HTTPS_EVENT_SSL_SERVER_AUTHENTICATION = 9,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_HTTPS_EVENT_SSL_STATUS = 10,
    /** A body begins. [0] int: a corvane_transfer_direction. */
    CORVANE_HTTPS_EVENT_START_TRANSFER = 11,
    /** The status line. [0] text: the version. [1] int: the status code. [2] text: the reason. */
    CORVANE_HTTPS_EVENT_STATUS = 12,
    /** Part of a body has moved. [0] int: the direction. [1] int64: the bytes so far. [2] int: the percent, or -1.
     *  [3] bytes: what was received. */
    CORVANE_HTTPS_EVENT_TRANSFER = 13
};

#endif
