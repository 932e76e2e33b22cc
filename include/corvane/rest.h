/**
 * RADAZ: a client for REST services. It parses the answer to a GET, POST or PUT as XML when its content type holds
 * "xml", and else as JSON when it holds "json", in any case. Any other answer goes whole to one CHARACTERS event. JSON
 * strings keep their quotes and escapes.
 *
 * corvane/documents.h tells how a document is parsed and walked. corvane/http.h tells how a request runs, and lists the
 * Config settings of HTTP; the two UseWinInet ones are unknown here. Those of the connection are in
 * corvane/connections.h, and client certificates in corvane/certificates.h.
 *
 * Config settings of its own:
 *
 *   AttachedFile             text, "". A file that POST and PUT send in place of POST_DATA.
 *   CacheContent             bool, 1. Keeps the text of a document, which XSUBTREE needs.
 *   From                     The property FROM.
 */
#ifndef CORVANE_REST_H
#define CORVANE_REST_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/documents.h>
#include <corvane/http.h>

CORVANE_DECLARE_COMPONENT(RADAZ);

enum corvane_rest_property {
    /** text, "". The Accept header. */
    CORVANE_REST_PROP_ACCEPT = 1,
    /** text, "". The Authorization header. */
    CORVANE_REST_PROP_AUTHORIZATION = 2,
    /** int, 0. A corvane_auth_scheme. Changing it empties USER, PASSWORD and AUTHORIZATION. */
    CORVANE_REST_PROP_AUTH_SCHEME = 3,
    /** bool, true. A parse builds the tree that the X properties read. Switching it on also sets XML_MODE. */
    CORVANE_REST_PROP_BUILD_DOM = 4,
    /** bool, false. Whether a connection is open. Setting it to false closes a kept one. */
    CORVANE_REST_PROP_CONNECTED = 5,
    /** text, "text/xml". The Content-Type of the body that POST and PUT send. */
    CORVANE_REST_PROP_CONTENT_TYPE = 6,
    /** int, 0. The number of cookies. */
    CORVANE_REST_PROP_COOKIE_COUNT = 7,
    /** text array, read-only. The Domain attribute of a cookie. */
    CORVANE_REST_PROP_COOKIE_DOMAIN = 8,
    /** text array, read-only. Its Expires attribute. */
    CORVANE_REST_PROP_COOKIE_EXPIRATION = 9,
    /** text array. Its name. */
    CORVANE_REST_PROP_COOKIE_NAME = 10,
    /** text array, read-only. Its Path attribute. */
    CORVANE_REST_PROP_COOKIE_PATH = 11,
    /** bool array, read-only. Whether it travels over TLS only. */
    CORVANE_REST_PROP_COOKIE_SECURE = 12,
    /** text array. Its value. */
    CORVANE_REST_PROP_COOKIE_VALUE = 13,
    /** bool, false. Setting it does nothing. */
    CORVANE_REST_PROP_FIREWALL_AUTO_DETECT = 14,
    /** int, 0. A corvane_firewall_type. Setting it also sets FIREWALL_PORT. */
    CORVANE_REST_PROP_FIREWALL_TYPE = 15,
    /** text, "". The firewall's name or address; it reads back as an address. */
    CORVANE_REST_PROP_FIREWALL_HOST = 16,
    /** text, "". The password for the firewall. */
    CORVANE_REST_PROP_FIREWALL_PASSWORD = 17,
    /** int, 0. The firewall's port. */
    CORVANE_REST_PROP_FIREWALL_PORT = 18,
    /** text, "". The user for the firewall. */
    CORVANE_REST_PROP_FIREWALL_USER = 19,
    /** int, 0. A corvane_redirect_policy. */
    CORVANE_REST_PROP_FOLLOW_REDIRECTS = 20,
    /** text, "". The From header. */
    CORVANE_REST_PROP_FROM = 21,
    /** text, "". Replaces the verb of every request. */
    CORVANE_REST_PROP_HTTP_METHOD = 22,
    /** bool, read-only. No request or parse is running. */
    CORVANE_REST_PROP_IDLE = 23,
    /** text, "". The If-Modified-Since header. A 304 gives CORVANE_ERR_HTTP_STATUS. */
    CORVANE_REST_PROP_IF_MODIFIED_SINCE = 24,
    /** text, "". Takes the body of a 2xx response, which leaves nothing to parse. */
    CORVANE_REST_PROP_LOCAL_FILE = 25,
    /** text. The local address of the connection. */
    CORVANE_REST_PROP_LOCAL_HOST = 26,
    /** int, read-only. The number of namespace declarations in scope of the selected XML element. */
    CORVANE_REST_PROP_XNAMESPACE_COUNT = 27,
    /** text array, read-only. The prefix of a declaration; empty for the default namespace. */
    CORVANE_REST_PROP_XNAMESPACE_PREFIX = 28,
    /** text array, read-only. Its URI. */
    CORVANE_REST_PROP_XNAMESPACE_URI = 29,
    /** text, "". Further header lines. */
    CORVANE_REST_PROP_OTHER_HEADERS = 30,
    /** int, read-only. The number of headers of the last response. */
    CORVANE_REST_PROP_PARSED_HEADER_COUNT = 31,
    /** text array, read-only. The name of a header. */
    CORVANE_REST_PROP_PARSED_HEADER_FIELD = 32,
    /** text array, read-only. Its value. */
    CORVANE_REST_PROP_PARSED_HEADER_VALUE = 33,
    /** text, "". The password for the server. */
    CORVANE_REST_PROP_PASSWORD = 34,
    /** bytes, empty. What POST and PUT send, unless the setting AttachedFile names a file. */
    CORVANE_REST_PROP_POST_DATA = 35,
    /** int, 0. A corvane_auth_scheme for the proxy. */
    CORVANE_REST_PROP_PROXY_AUTH_SCHEME = 36,
    /** bool, false. Setting it empties PROXY_SERVER. */
    CORVANE_REST_PROP_PROXY_AUTO_DETECT = 37,
    /** text, "". The password for the proxy. */
    CORVANE_REST_PROP_PROXY_PASSWORD = 38,
    /** int, 80. The proxy's port. */
    CORVANE_REST_PROP_PROXY_PORT = 39,
    /** text, "". The HTTP proxy that requests go through. */
    CORVANE_REST_PROP_PROXY_SERVER = 40,
    /** int, 0. A corvane_proxy_ssl. */
    CORVANE_REST_PROP_PROXY_SSL = 41,
    /** text, "". The user for the proxy. */
    CORVANE_REST_PROP_PROXY_USER = 42,
    /** text, "". The Referer header. */
    CORVANE_REST_PROP_REFERER = 43,
    /** bytes, empty. A server certificate to trust whatever its chain. */
    CORVANE_REST_PROP_SSL_ACCEPT_SERVER_CERT = 44,
    /** bytes, empty. The client certificate. */
    CORVANE_REST_PROP_SSL_CERT_ENCODED = 45,
    /** bytes, "MY". The store that holds it. */
    CORVANE_REST_PROP_SSL_CERT_STORE = 46,
    /** text, "". The store's password. */
    CORVANE_REST_PROP_SSL_CERT_STORE_PASSWORD = 47,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_REST_PROP_SSL_CERT_STORE_TYPE = 48,
    /** text. Setting it reads the store and selects the client certificate. */
    CORVANE_REST_PROP_SSL_CERT_SUBJECT = 49,
    /** bytes, read-only. The certificate that the server presented last. */
    CORVANE_REST_PROP_SSL_SERVER_CERT = 50,
    /** text, read-only. The first line of the last response. */
    CORVANE_REST_PROP_STATUS_LINE = 51,
    /** int, 60. The seconds that a request may go without progress; 0 for no limit, negative not to block. */
    CORVANE_REST_PROP_TIMEOUT = 52,
    /** bytes, read-only. The body of the last response, unless LOCAL_FILE took it. */
    CORVANE_REST_PROP_TRANSFERRED_DATA = 53,
    /** int64, 0. The most bytes that TRANSFERRED_DATA keeps; 0 for all. */
    CORVANE_REST_PROP_TRANSFERRED_DATA_LIMIT = 54,
    /** text, read-only. The header lines of the last response. */
    CORVANE_REST_PROP_TRANSFERRED_HEADERS = 55,
    /** text, "". The URL of the last request. */
    CORVANE_REST_PROP_URL = 56,
    /** text, "". The user for the server. */
    CORVANE_REST_PROP_USER = 57,
    /** bool, true. When off, an XML answer is read as HTML: events only, no namespaces, and tags need not balance.
     *  Switching it off also switches BUILD_DOM off for XML. */
    CORVANE_REST_PROP_XML_MODE = 58,
    /** int, read-only. The number of attributes of the selected XML element. */
    CORVANE_REST_PROP_XATTR_COUNT = 59,
    /** text array, read-only. The local name of an attribute. */
    CORVANE_REST_PROP_XATTR_NAME = 60,
    /** text array, read-only. Its namespace URI. */
    CORVANE_REST_PROP_XATTR_NAMESPACE = 61,
    /** text array, read-only. Its prefix. */
    CORVANE_REST_PROP_XATTR_PREFIX = 62,
    /** text array, read-only. Its value. */
    CORVANE_REST_PROP_XATTR_VALUE = 63,
    /** int, read-only. The number of children of the selected node. */
    CORVANE_REST_PROP_XCHILD_COUNT = 64,
    /** text array, read-only. The name of a child, with its prefix. */
    CORVANE_REST_PROP_XCHILD_NAME = 65,
    /** text array, read-only. Its namespace URI. */
    CORVANE_REST_PROP_XCHILD_NAMESPACE = 66,
    /** text array, read-only. Its prefix. */
    CORVANE_REST_PROP_XCHILD_PREFIX = 67,
    /** text array, read-only. Its text. */
    CORVANE_REST_PROP_XCHILD_TEXT = 68,
    /** text, read-only. The name of the selected node, with its prefix. */
    CORVANE_REST_PROP_XELEMENT = 69,
    /** text, "". A path to select after every parse. Where it exists, the method gives CORVANE_ERR_XPATH_FOUND, and the
     *  error text is the node's text. */
    CORVANE_REST_PROP_XPATH_AFTER_PARSE = 70,
    /** text, read-only. The namespace URI of the selected XML element. */
    CORVANE_REST_PROP_XNAMESPACE = 71,
    /** text, read-only. The local name of the selected node's parent. */
    CORVANE_REST_PROP_XPARENT = 72,
    /** text, "". Setting it selects a node; it reads back as the absolute path. The empty text changes nothing, and
     *  fails for JSON. */
    CORVANE_REST_PROP_XPATH = 73,
    /** text, read-only. The prefix of the selected XML element. */
    CORVANE_REST_PROP_XPREFIX = 74,
    /** text, read-only. The selected node as it was written. Empty without the setting CacheContent. */
    CORVANE_REST_PROP_XSUBTREE = 75,
    /** text, read-only. The text of the selected node. */
    CORVANE_REST_PROP_XTEXT = 76
};

enum corvane_rest_method {
    /** Adds a cookie that goes to every server. [0] text: the name. [1] text: the value. */
    CORVANE_REST_METHOD_ADD_COOKIE = 2,
    /** Finds an attribute of the selected XML element. [0] text: its local name, in any case. [1] text, out: its value,
     *  empty when there is none. */
    CORVANE_REST_METHOD_ATTRIBUTE_VALUE = 3,
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_REST_METHOD_CONFIG = 4,
    /** Sends a DELETE. The answer is not parsed, and the last document stays. [0] text: the URL. */
    CORVANE_REST_METHOD_DELETE = 5,
    /** Waits a moment for the connection and serves it. */
    CORVANE_REST_METHOD_DO_EVENTS = 6,
    /** Drops the last document, fetches a URL and parses the answer. [0] text: the URL. A status outside 2xx gives
     *  CORVANE_ERR_HTTP_STATUS, and its body is not parsed. */
    CORVANE_REST_METHOD_GET = 7,
    /** Asks whether a path names a node. The selection stays. [0] text: the path. [1] bool, out: the answer. */
    CORVANE_REST_METHOD_HAS_XPATH = 8,
    /** From an event: ends the running request or parse with CORVANE_ERR_INTERRUPTED. */
    CORVANE_REST_METHOD_INTERRUPT = 9,
    /** Like GET, for a POST of POST_DATA or AttachedFile. [0] text: the URL. */
    CORVANE_REST_METHOD_POST = 10,
    /** The same with a PUT. [0] text: the URL. */
    CORVANE_REST_METHOD_PUT = 11,
    /** Empties the document, XPATH_AFTER_PARSE, TRANSFERRED_DATA_LIMIT, the URL, the headers, the body, the files, the
     *  credentials, the cookies and the response. CONTENT_TYPE is "text/xml" again. */
    CORVANE_REST_METHOD_RESET = 12
};

enum corvane_rest_event {
    /** A piece of XML text, a JSON value, or the whole of an answer that is neither. [0] bytes: the text. */
    CORVANE_REST_EVENT_CHARACTERS = 1,
    /** An XML comment. [0] text: what it says. */
    CORVANE_REST_EVENT_COMMENT = 2,
    /** A connection was made, or failed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_REST_EVENT_CONNECTED = 3,
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_REST_EVENT_CONNECTION_STATUS = 4,
    /** The connection was closed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_REST_EVENT_DISCONNECTED = 5,
    /** An element ends. The slots are those of START_ELEMENT. */
    CORVANE_REST_EVENT_END_ELEMENT = 6,
    /** A namespace declaration leaves scope. [0] text: the prefix. */
    CORVANE_REST_EVENT_END_PREFIX_MAPPING = 7,
    /** Something went wrong while data was moving. [0] int: the error code. [1] text: its description. */
    CORVANE_REST_EVENT_ERROR = 8,
    /** An XML reference. [0] text: its name. [1] text, in/out: what takes its place; at first the reference as written,
     *  unless the parser knows it and a tree is built or the reference stands in a namespace declaration. */
    CORVANE_REST_EVENT_EVAL_ENTITY = 9,
    /** A response header. [0] text: the name. [1] text: the value. */
    CORVANE_REST_EVENT_HEADER = 10,
    /** Whitespace next to XML markup or between JSON tokens. [0] text: the whitespace. */
    CORVANE_REST_EVENT_IGNORABLE_WHITESPACE = 11,
    /** An XML declaration such as a DOCTYPE. [0] text: what stands between "<!" and ">". */
    CORVANE_REST_EVENT_META = 12,
    /** An XML processing instruction. [0] text: what stands between "<?" and "?>". */
    CORVANE_REST_EVENT_PI = 13,
    /** A redirect. [0] text: the Location. [1] bool, in/out: whether to follow it. */
    CORVANE_REST_EVENT_REDIRECT = 14,
    /** The server sets a cookie. [0] to [4] text: name, value, expiration, domain and path. [5] bool: secure. */
    CORVANE_REST_EVENT_SET_COOKIE = 15,
    /** An XML section. [0] text: its kind, such as "CDATA". [1] text: what it holds. */
    CORVANE_REST_EVENT_SPECIAL_SECTION = 16,
    /** The server has presented its certificate. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_REST_EVENT_SSL_SERVER_AUTHENTICATION = 17,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_REST_EVENT_SSL_STATUS = 18,
    /** An element starts; the XATTR and XNAMESPACE arrays show its tag. [0] text: the namespace URI. [1] text: the
     *  local name. [2] text: the qualified name. [3] bool: it is written as <a/>. JSON gives only [1]. */
    CORVANE_REST_EVENT_START_ELEMENT = 19,
    /** A namespace declaration comes into scope. [0] text: the prefix. [1] text: the URI, its references replaced and
     *  each TAB, CR, LF or CR LF as written made one blank, as XML reads an attribute value. */
    CORVANE_REST_EVENT_START_PREFIX_MAPPING = 20,
    /** The status line. [0] text: the version. [1] int: the status code. [2] text: the reason. */
    CORVANE_REST_EVENT_STATUS = 21
};

#endif
