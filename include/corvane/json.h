/**
 * RAROZ: reads JSON from a URL, a text or a file, and sends requests to services that speak it. Set CONTENT_TYPE before
 * posting JSON.
 *
 * corvane/documents.h tells how a document is parsed and walked. corvane/http.h tells how a request runs, and lists the
 * Config settings of HTTP; the two UseWinInet ones are unknown here. Those of the connection are in
 * corvane/connections.h, and client certificates in corvane/certificates.h.
 *
 * Config settings of its own:
 *
 *   AttachedFile             text, "". A file that POST and PUT send in place of POST_DATA.
 *   CacheContent             bool, 1. Keeps the text of a document, which XSUBTREE needs.
 *   RequireJSONContentType   bool, false. GET fails with CORVANE_ERR_JSON_CONTENT_TYPE unless the answer's content type
 *                            holds "json", in any case.
 *   ReturnRawString          bool, 1. Strings keep their quotes and escapes. When off, the next parse decodes them.
 */
#ifndef CORVANE_JSON_H
#define CORVANE_JSON_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/documents.h>
#include <corvane/http.h>

CORVANE_DECLARE_COMPONENT(RAROZ);

enum corvane_json_property {
    /** text, "". The Accept header. */
    CORVANE_JSON_PROP_ACCEPT = 1,
    /** text, "". The Authorization header. */
    CORVANE_JSON_PROP_AUTHORIZATION = 2,
    /** int, 0. A corvane_auth_scheme. Changing it empties USER, PASSWORD and AUTHORIZATION. */
    CORVANE_JSON_PROP_AUTH_SCHEME = 3,
    /** bool, true. A parse builds the tree that the X properties read. */
    CORVANE_JSON_PROP_BUILD_DOM = 4,
    /** bool, false. Whether a connection is open. Setting it to false closes a kept one. */
    CORVANE_JSON_PROP_CONNECTED = 5,
    /** text, "text/xml". The Content-Type of the body that POST and PUT send. */
    CORVANE_JSON_PROP_CONTENT_TYPE = 6,
    /** int, 0. The number of cookies. */
    CORVANE_JSON_PROP_COOKIE_COUNT = 7,
    /** text array, read-only. The Domain attribute of a cookie. */
    CORVANE_JSON_PROP_COOKIE_DOMAIN = 8,
    /** text array, read-only. Its Expires attribute. */
    CORVANE_JSON_PROP_COOKIE_EXPIRATION = 9,
    /** text array. Its name. */
    CORVANE_JSON_PROP_COOKIE_NAME = 10,
    /** text array, read-only. Its Path attribute. */
    CORVANE_JSON_PROP_COOKIE_PATH = 11,
    /** bool array, read-only. Whether it travels over TLS only. */
    CORVANE_JSON_PROP_COOKIE_SECURE = 12,
    /** text array. Its value. */
    CORVANE_JSON_PROP_COOKIE_VALUE = 13,
    /** bool, false. Setting it does nothing. */
    CORVANE_JSON_PROP_FIREWALL_AUTO_DETECT = 14,
    /** int, 0. A corvane_firewall_type. Setting it also sets FIREWALL_PORT. */
    CORVANE_JSON_PROP_FIREWALL_TYPE = 15,
    /** text, "". The firewall's name or address; it reads back as an address. */
    CORVANE_JSON_PROP_FIREWALL_HOST = 16,
    /** text, "". The password for the firewall. */
    CORVANE_JSON_PROP_FIREWALL_PASSWORD = 17,
    /** int, 0. The firewall's port. */
    CORVANE_JSON_PROP_FIREWALL_PORT = 18,
    /** text, "". The user for the firewall. */
    CORVANE_JSON_PROP_FIREWALL_USER = 19,
    /** int, 0. A corvane_redirect_policy. */
    CORVANE_JSON_PROP_FOLLOW_REDIRECTS = 20,
    /** text, "". The From header. */
    CORVANE_JSON_PROP_FROM = 21,
    /** text, "". Replaces the verb of every request. */
    CORVANE_JSON_PROP_HTTP_METHOD = 22,
    /** bool, read-only. No request or parse is running. */
    CORVANE_JSON_PROP_IDLE = 23,
    /** text, "". The If-Modified-Since header. A 304 gives CORVANE_ERR_HTTP_STATUS. */
    CORVANE_JSON_PROP_IF_MODIFIED_SINCE = 24,
    /** text, "". Takes the body of a 2xx response, which leaves nothing to parse. With CORVANE_COPY_PARAMETERS
     *  added to its number it reads as NULL. */
    CORVANE_JSON_PROP_LOCAL_FILE = 25,
    /** text. The local address of the connection. */
    CORVANE_JSON_PROP_LOCAL_HOST = 26,
    /** text, "". Further header lines. */
    CORVANE_JSON_PROP_OTHER_HEADERS = 27,
    /** int, read-only. The number of headers of the last response. */
    CORVANE_JSON_PROP_PARSED_HEADER_COUNT = 28,
    /** text array, read-only. The name of a header. */
    CORVANE_JSON_PROP_PARSED_HEADER_FIELD = 29,
    /** text array, read-only. Its value. */
    CORVANE_JSON_PROP_PARSED_HEADER_VALUE = 30,
    /** text, "". The password for the server. */
    CORVANE_JSON_PROP_PASSWORD = 31,
    /** bytes, empty. What POST and PUT send, unless the setting AttachedFile names a file. */
    CORVANE_JSON_PROP_POST_DATA = 32,
    /** int, 0. A corvane_auth_scheme for the proxy. */
    CORVANE_JSON_PROP_PROXY_AUTH_SCHEME = 33,
    /** bool, false. Setting it empties PROXY_SERVER. */
    CORVANE_JSON_PROP_PROXY_AUTO_DETECT = 34,
    /** text, "". The password for the proxy. */
    CORVANE_JSON_PROP_PROXY_PASSWORD = 35,
    /** int, 80. The proxy's port. */
    CORVANE_JSON_PROP_PROXY_PORT = 36,
    /** text, "". The HTTP proxy that requests go through. */
    CORVANE_JSON_PROP_PROXY_SERVER = 37,
    /** int, 0. A corvane_proxy_ssl. */
    CORVANE_JSON_PROP_PROXY_SSL = 38,
    /** text, "". The user for the proxy. */
    CORVANE_JSON_PROP_PROXY_USER = 39,
    /** text, "". The Referer header. */
    CORVANE_JSON_PROP_REFERER = 40,
    /** bytes, empty. A server certificate to trust whatever its chain. */
    CORVANE_JSON_PROP_SSL_ACCEPT_SERVER_CERT = 41,
    /** bytes, empty. The client certificate. */
    CORVANE_JSON_PROP_SSL_CERT_ENCODED = 42,
    /** bytes, "MY". The store that holds it. */
    CORVANE_JSON_PROP_SSL_CERT_STORE = 43,
    /** text, "". The store's password. */
    CORVANE_JSON_PROP_SSL_CERT_STORE_PASSWORD = 44,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_JSON_PROP_SSL_CERT_STORE_TYPE = 45,
    /** text. Setting it reads the store and selects the client certificate. */
    CORVANE_JSON_PROP_SSL_CERT_SUBJECT = 46,
    /** bytes, read-only. The certificate that the server presented last. */
    CORVANE_JSON_PROP_SSL_SERVER_CERT = 47,
    /** text, read-only. The first line of the last response. */
    CORVANE_JSON_PROP_STATUS_LINE = 48,
    /** int, 60. The seconds that a request may go without progress; 0 for no limit, negative not to block. */
    CORVANE_JSON_PROP_TIMEOUT = 49,
    /** bytes, empty. The body of the last response, unless LOCAL_FILE took it. Setting it parses nothing, and fails
     *  with CORVANE_ERR_BUSY during a request or parse. */
    CORVANE_JSON_PROP_TRANSFERRED_DATA = 50,
    /** int64, 0. The most bytes that TRANSFERRED_DATA keeps; 0 for all. */
    CORVANE_JSON_PROP_TRANSFERRED_DATA_LIMIT = 51,
    /** text, read-only. The header lines of the last response. */
    CORVANE_JSON_PROP_TRANSFERRED_HEADERS = 52,
    /** text, "". The URL of the last request. */
    CORVANE_JSON_PROP_URL = 53,
    /** text, "". The user for the server. */
    CORVANE_JSON_PROP_USER = 54,
    /** int, read-only. The number of children of the selected node. */
    CORVANE_JSON_PROP_XCHILD_COUNT = 55,
    /** text array, read-only. The name of a child; empty for an item of an array. */
    CORVANE_JSON_PROP_XCHILD_NAME = 56,
    /** text array, read-only. Its text. */
    CORVANE_JSON_PROP_XCHILD_TEXT = 57,
    /** text, read-only. The name of the selected node. */
    CORVANE_JSON_PROP_XELEMENT = 58,
    /** text, "". A path to select after every parse. Where it exists, the method gives CORVANE_ERR_XPATH_FOUND, and the
     *  error text is the node's text. */
    CORVANE_JSON_PROP_XPATH_AFTER_PARSE = 59,
    /** text, read-only. The name of the selected node's parent. */
    CORVANE_JSON_PROP_XPARENT = 60,
    /** text, "". Setting it selects a node; it reads back as the absolute path. The empty text changes nothing. */
    CORVANE_JSON_PROP_XPATH = 61,
    /** text, read-only. The selected node as it was written. Empty without the setting CacheContent. */
    CORVANE_JSON_PROP_XSUBTREE = 62,
    /** text, read-only. The text of the selected node. */
    CORVANE_JSON_PROP_XTEXT = 63
};

enum corvane_json_method {
    /** Adds a cookie that goes to every server. [0] text: the name. [1] text: the value. */
    CORVANE_JSON_METHOD_ADD_COOKIE = 2,
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_JSON_METHOD_CONFIG = 3,
    /** Sends a DELETE. The answer is not parsed. [0] text: the URL. */
    CORVANE_JSON_METHOD_DELETE = 4,
    /** Waits a moment for the connection and serves it. */
    CORVANE_JSON_METHOD_DO_EVENTS = 5,
    /** Fetches a URL and parses the answer. [0] text: the URL. When the request fails, as it does for a status outside
     *  2xx, the last document stays. */
    CORVANE_JSON_METHOD_GET = 6,
    /** Asks whether a path names a node. The selection stays. [0] text: the path. [1] bool, out: the answer. */
    CORVANE_JSON_METHOD_HAS_XPATH = 7,
    /** Parses a whole document. [0] text: the JSON. */
    CORVANE_JSON_METHOD_INPUT = 8,
    /** From an event: ends the running request or parse with CORVANE_ERR_INTERRUPTED. */
    CORVANE_JSON_METHOD_INTERRUPT = 9,
    /** Parses a file. [0] text: its name. CORVANE_ERR_LOCAL_FILE and CORVANE_ERR_FILE_READ leave the last document. */
    CORVANE_JSON_METHOD_PARSE_FILE = 10,
    /** Sends POST_DATA or AttachedFile with a POST. The answer is not parsed. [0] text: the URL. */
    CORVANE_JSON_METHOD_POST = 11,
    /** The same with a PUT. [0] text: the URL. */
    CORVANE_JSON_METHOD_PUT = 12,
    /** Empties the document, XPATH_AFTER_PARSE, TRANSFERRED_DATA_LIMIT, the URL, the headers, the body, the files, the
     *  credentials, the cookies and the response. CONTENT_TYPE is "text/xml" again. */
    CORVANE_JSON_METHOD_RESET = 13
};

enum corvane_json_event {
    /** A string, number or keyword. [0] bytes: the value, as the setting ReturnRawString says. */
    CORVANE_JSON_EVENT_CHARACTERS = 1,
    /** A connection was made, or failed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_JSON_EVENT_CONNECTED = 2,
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_JSON_EVENT_CONNECTION_STATUS = 3,
    /** The connection was closed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_JSON_EVENT_DISCONNECTED = 4,
    /** The root, a member or an item ends. [0] text: its name. */
    CORVANE_JSON_EVENT_END_ELEMENT = 5,
    /** Something went wrong while data was moving. [0] int: the error code. [1] text: its description. */
    CORVANE_JSON_EVENT_ERROR = 6,
    /** A response header. [0] text: the name. [1] text: the value. */
    CORVANE_JSON_EVENT_HEADER = 7,
    /** Whitespace between tokens. [0] text: the whitespace. */
    CORVANE_JSON_EVENT_IGNORABLE_WHITESPACE = 8,
    /** A redirect. [0] text: the Location. [1] bool, in/out: whether to follow it. */
    CORVANE_JSON_EVENT_REDIRECT = 9,
    /** The server sets a cookie. [0] to [4] text: name, value, expiration, domain and path. [5] bool: secure. */
    CORVANE_JSON_EVENT_SET_COOKIE = 10,
    /** The server has presented its certificate. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_JSON_EVENT_SSL_SERVER_AUTHENTICATION = 11,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_JSON_EVENT_SSL_STATUS = 12,
    /** The root, a member or an item starts. [0] text: its name. An empty array raises the start and end of one
     *  item. */
    CORVANE_JSON_EVENT_START_ELEMENT = 13,
    /** The status line. [0] text: the version. [1] int: the status code. [2] text: the reason. */
    CORVANE_JSON_EVENT_STATUS = 14
};

#endif
