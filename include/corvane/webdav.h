/**
 * WebDAVS: a WebDAV client (RFC 4918). It lists collections, finds, sets and removes properties, copies, moves and
 * deletes resources, makes collections, takes and releases write locks, and downloads to and uploads from local files.
 *
 * Each method is one HTTP request, built afresh: nothing of one request is left over for the next. Its header lines are
 * OTHER_HEADERS (ended with one CR LF), "Cache-Control: no-cache" while PROXY_SERVER is set (not for UNLOCK), then
 * the request's own lines:
 *
 *   Depth     PROPFIND, PROPPATCH, COPY, MOVE and LOCK, from DEPTH. 0 sends none.
 *   If        COPY, MOVE and LOCK, "(<LOCK_TOKEN>)" while that is set, unless OTHER_HEADERS holds an If line, which
 *             then is the only one. PUT, DELETE and PROPPATCH send none: a host that wants one puts it in
 *             OTHER_HEADERS.
 *   Destination, Timeout, Lock-Token   where the method says.
 *
 * URLs go out as they are given, but for what a request line cannot hold. With EncodeURL off, its default, a
 * control byte, a blank or DEL in the path is sent as "%" and two hex digits, and a "#" ends the path; "%" and the
 * bytes from 0x80 up, such as the UTF-8 of a name with accents, go as they are, which some servers refuse. A host
 * encodes such a path itself, or switches EncodeURL on (corvane/http.h). The Destination of COPY and MOVE is sent
 * exactly as given.
 *
 * UNLOCK sends its Lock-Token line alone. A Destination, LOCK_TOKEN or lock timeout that holds a CR or LF fails with
 * CORVANE_ERR_DAV_INVALID_VALUE, and nothing is sent. Requests with an XML body are labelled
 * `text/xml; charset="utf-8"`; the others carry no Content-Type.
 *
 * The XML bodies are one line. The DAV: namespace takes the prefix that the namespace lists bind to it, else it is the
 * default namespace; each prefix of the lists is declared once, the first pair winning, and empty prefixes are left
 * out. A property whose namespace has no declared prefix declares it on its own element; an empty
 * PROPERTY_NAMESPACE_URI means DAV:. Names, prefixes, lock scopes and lock types must be XML names, else the method
 * fails with CORVANE_ERR_DAV_INVALID_VALUE; texts are escaped, and PROPERTY_VALUE is markup that goes out as it is.
 *
 * A 207 answer is read while it arrives. The property lists are both input and output: a request is built from them,
 * and its answer replaces them with the properties of its last response. A 207 answer that is not well-formed or is
 * cut short fails with the XML reader's code and text; what was read before stays. Texts are decoded once, with
 * numeric references as UTF-8; hrefs are not percent-decoded.
 *
 * While a request runs, from an event say, the methods fail with CORVANE_ERR_BUSY and change nothing.
 *
 * corvane/http.h tells how a request runs and lists the Config settings of HTTP. Those of the connection are in
 * corvane/connections.h, and client certificates in corvane/certificates.h.
 *
 * Config settings of its own:
 *
 *   UseEncoding   text, "ASCII". The encoding of the answers: "UTF-8", "UTF-16LE" or "UTF-16BE"; any other name
 *                 takes the bytes as they are.
 */
#ifndef CORVANE_WEBDAV_H
#define CORVANE_WEBDAV_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/http.h>

CORVANE_DECLARE_COMPONENT(WebDAVS);

/** The values of DEPTH. */
enum corvane_webdav_depth {
    /** No Depth header: a listing then means infinity, which many servers refuse. */
    CORVANE_WEBDAV_DEPTH_UNSPECIFIED = 0,
    CORVANE_WEBDAV_DEPTH_0 = 1,
    CORVANE_WEBDAV_DEPTH_1 = 2,
    CORVANE_WEBDAV_DEPTH_INFINITY = 3
};

/** The values of PROPERTY_OPERATION. */
enum corvane_webdav_property_operation {
    CORVANE_WEBDAV_OPERATION_NONE = 0,
    CORVANE_WEBDAV_OPERATION_SET = 1,
    CORVANE_WEBDAV_OPERATION_REMOVE = 2
};

enum corvane_webdav_property {
    /** text, "". The Accept header. */
    CORVANE_WEBDAV_PROP_ACCEPT = 1,
    /** text, "". The Authorization header. */
    CORVANE_WEBDAV_PROP_AUTHORIZATION = 2,
    /** int, 0. A corvane_auth_scheme. Changing it empties USER, PASSWORD and AUTHORIZATION. */
    CORVANE_WEBDAV_PROP_AUTH_SCHEME = 3,
    /** bool, false. Whether a connection is open. Setting it closes that, or starts to connect to the URL's server. */
    CORVANE_WEBDAV_PROP_CONNECTED = 4,
    /** int, 0. The number of cookies. */
    CORVANE_WEBDAV_PROP_COOKIE_COUNT = 5,
    /** text array, read-only. The Domain attribute of a cookie. */
    CORVANE_WEBDAV_PROP_COOKIE_DOMAIN = 6,
    /** text array, read-only. Its Expires attribute. */
    CORVANE_WEBDAV_PROP_COOKIE_EXPIRATION = 7,
    /** text array. Its name. */
    CORVANE_WEBDAV_PROP_COOKIE_NAME = 8,
    /** text array, read-only. Its Path attribute. */
    CORVANE_WEBDAV_PROP_COOKIE_PATH = 9,
    /** bool array, read-only. Whether it travels over TLS only. */
    CORVANE_WEBDAV_PROP_COOKIE_SECURE = 10,
    /** text array. Its value. */
    CORVANE_WEBDAV_PROP_COOKIE_VALUE = 11,
    /** int, 0. A corvane_webdav_depth; any other number sends no Depth header. */
    CORVANE_WEBDAV_PROP_DEPTH = 12,
    /** bool, false. Setting it does nothing. */
    CORVANE_WEBDAV_PROP_FIREWALL_AUTO_DETECT = 13,
    /** int, 0. A corvane_firewall_type. Setting it also sets FIREWALL_PORT. */
    CORVANE_WEBDAV_PROP_FIREWALL_TYPE = 14,
    /** text, "". The firewall's name or address; it reads back as an address. */
    CORVANE_WEBDAV_PROP_FIREWALL_HOST = 15,
    /** text, "". The password for the firewall. */
    CORVANE_WEBDAV_PROP_FIREWALL_PASSWORD = 16,
    /** int, 0. The firewall's port. */
    CORVANE_WEBDAV_PROP_FIREWALL_PORT = 17,
    /** text, "". The user for the firewall. */
    CORVANE_WEBDAV_PROP_FIREWALL_USER = 18,
    /** int, 0. A corvane_redirect_policy. */
    CORVANE_WEBDAV_PROP_FOLLOW_REDIRECTS = 19,
    /** bool, read-only. Whether no request is running. */
    CORVANE_WEBDAV_PROP_IDLE = 20,
    /** text, "". The file that GET_RESOURCE writes and PUT_RESOURCE sends. A download goes to a temporary file beside
     *  it, which replaces it only once the body is whole. With CORVANE_COPY_PARAMETERS added, Get gives NULL. */
    CORVANE_WEBDAV_PROP_LOCAL_FILE = 21,
    /** text. The local address to connect from. */
    CORVANE_WEBDAV_PROP_LOCAL_HOST = 22,
    /** text, "". The owner that LOCK_RESOURCE sends, escaped, as the DAV:href of DAV:owner. A granted lock replaces it
     *  with the owner that the server gives back, or the empty text. */
    CORVANE_WEBDAV_PROP_LOCK_OWNER = 23,
    /** text, "". The lock scope: "exclusive", "shared" or another XML name; "DAV:x" is taken as x, and the empty text
     *  is RFC 4918's default, exclusive. A granted lock replaces it with the server's, such as "DAV:exclusive". */
    CORVANE_WEBDAV_PROP_LOCK_SCOPE = 24,
    /** int, 0. The lock timeout in seconds that LOCK_RESOURCE asks for: 0 sends no Timeout header, -1 asks for
     *  "Infinite". After a granted lock it reads the timeout that the server gave (-1 for "Infinite", 0 for none or
     *  an unknown form) until it is set again; a refresh still asks for the number that was set. */
    CORVANE_WEBDAV_PROP_LOCK_TIMEOUT = 25,
    /** text, "". The token of the lock held. While it is set, COPY, MOVE and LOCK send it in an If header, unless
     * OTHER_HEADERS holds an If line, and a LOCK is a refresh. A granted lock sets it, and a successful
     * UNLOCK_RESOURCE empties it. */
    CORVANE_WEBDAV_PROP_LOCK_TOKEN = 26,
    /** text, "write". The lock type, written as LOCK_SCOPE is; the empty text is RFC 4918's default, write. */
    CORVANE_WEBDAV_PROP_LOCK_TYPE = 27,
    /** int, 0. The number of namespace pairs. A negative number fails with CORVANE_ERR_DAV_NEGATIVE_COUNT. A body
     *  that declares DAV: as the default namespace adds the pair "xmlns" and "DAV:" when no pair has that URI. */
    CORVANE_WEBDAV_PROP_NAMESPACE_COUNT = 28,
    /** text array. The prefix of a pair. The bodies declare them; an answer replaces the pairs with those it
     *  declared, each URI once, under the first prefix it had. */
    CORVANE_WEBDAV_PROP_NAMESPACE_PREFIX = 29,
    /** text array. The URI of a pair. One from an answer has its references replaced, as XML reads the value of
     *  its declaration: "urn:a&amp;b" is urn:a&b, which the bodies escape again. */
    CORVANE_WEBDAV_PROP_NAMESPACE_URI = 30,
    /** text, "". Header lines that every request but UNLOCK sends first. */
    CORVANE_WEBDAV_PROP_OTHER_HEADERS = 31,
    /** int, read-only. The number of headers of the last response. */
    CORVANE_WEBDAV_PROP_PARSED_HEADER_COUNT = 32,
    /** text array, read-only. The name of a header. */
    CORVANE_WEBDAV_PROP_PARSED_HEADER_FIELD = 33,
    /** text array, read-only. Its value. */
    CORVANE_WEBDAV_PROP_PARSED_HEADER_VALUE = 34,
    /** text, "". The password for the server. */
    CORVANE_WEBDAV_PROP_PASSWORD = 35,
    /** int, 0. The number of property records. More add records with operation 0. A negative number fails with
     *  CORVANE_ERR_DAV_NEGATIVE_COUNT. */
    CORVANE_WEBDAV_PROP_PROPERTY_COUNT = 36,
    /** text array. The attributes of a property's element as the answer wrote them, separated by one blank. */
    CORVANE_WEBDAV_PROP_PROPERTY_ATTR = 37,
    /** text array. The local name of a property. */
    CORVANE_WEBDAV_PROP_PROPERTY_NAME = 38,
    /** text array. Its namespace URI; empty means DAV:. */
    CORVANE_WEBDAV_PROP_PROPERTY_NAMESPACE_URI = 39,
    /** int array. A corvane_webdav_property_operation for PATCH_PROPERTIES. Any other number fails with
     *  CORVANE_ERR_DAV_INVALID_OPERATION. Get with a bad index gives -1 and sets the error text, not the code. */
    CORVANE_WEBDAV_PROP_PROPERTY_OPERATION = 40,
    /** text array, read-only. The reason phrase of the status of the propstat that held the property, and ": " and
     *  its responsedescription when the status is not 200. */
    CORVANE_WEBDAV_PROP_PROPERTY_STATUS = 41,
    /** text array. The content of the property's element as the answer wrote it: markup, not text. PATCH_PROPERTIES
     *  sends it as it is. */
    CORVANE_WEBDAV_PROP_PROPERTY_VALUE = 42,
    /** int, 0. A corvane_auth_scheme for the proxy. */
    CORVANE_WEBDAV_PROP_PROXY_AUTH_SCHEME = 43,
    /** bool, false. Setting it empties PROXY_SERVER. */
    CORVANE_WEBDAV_PROP_PROXY_AUTO_DETECT = 44,
    /** text, "". The password for the proxy. */
    CORVANE_WEBDAV_PROP_PROXY_PASSWORD = 45,
    /** int, 80. The proxy's port. */
    CORVANE_WEBDAV_PROP_PROXY_PORT = 46,
    /** text, "". The proxy's name or address. While it is set, requests send "Cache-Control: no-cache". */
    CORVANE_WEBDAV_PROP_PROXY_SERVER = 47,
    /** int, 0. A corvane_proxy_ssl. */
    CORVANE_WEBDAV_PROP_PROXY_SSL = 48,
    /** text, "". The user for the proxy. */
    CORVANE_WEBDAV_PROP_PROXY_USER = 49,
    /** text, "". The Referer header. */
    CORVANE_WEBDAV_PROP_REFERER = 50,
    /** int, read-only. The number of resources of the last listing. */
    CORVANE_WEBDAV_PROP_RESOURCE_COUNT = 51,
    /** text array, read-only. The DAV:getcontentlanguage of a resource. */
    CORVANE_WEBDAV_PROP_RESOURCE_CONTENT_LANGUAGE = 52,
    /** text array, read-only. Its DAV:getcontentlength. */
    CORVANE_WEBDAV_PROP_RESOURCE_CONTENT_LENGTH = 53,
    /** text array, read-only. Its DAV:getcontenttype. */
    CORVANE_WEBDAV_PROP_RESOURCE_CONTENT_TYPE = 54,
    /** text array, read-only. Its DAV:displayname. */
    CORVANE_WEBDAV_PROP_RESOURCE_DISPLAY_NAME = 55,
    /** text array, read-only. Its DAV:getlastmodified. */
    CORVANE_WEBDAV_PROP_RESOURCE_LAST_MODIFIED = 56,
    /** text array, read-only. Its DAV:href, as the server wrote it. */
    CORVANE_WEBDAV_PROP_RESOURCE_URI = 57,
    /** bytes, none. A server certificate to accept even when it does not verify. */
    CORVANE_WEBDAV_PROP_SSL_ACCEPT_SERVER_CERT = 58,
    /** bytes. The selected client certificate. Setting other bytes selects none. */
    CORVANE_WEBDAV_PROP_SSL_CERT_ENCODED = 59,
    /** bytes, "MY". The client certificate store. */
    CORVANE_WEBDAV_PROP_SSL_CERT_STORE = 60,
    /** text, "". Its password. */
    CORVANE_WEBDAV_PROP_SSL_CERT_STORE_PASSWORD = 61,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_WEBDAV_PROP_SSL_CERT_STORE_TYPE = 62,
    /** text, "". Selects the client certificate; "*" takes the first. */
    CORVANE_WEBDAV_PROP_SSL_CERT_SUBJECT = 63,
    /** bytes, read-only. The server's certificate. */
    CORVANE_WEBDAV_PROP_SSL_SERVER_CERT = 64,
    /** text, read-only. The status line of the last response. */
    CORVANE_WEBDAV_PROP_STATUS_LINE = 65,
    /** int, 60. Seconds a method may take; see corvane/connections.h. */
    CORVANE_WEBDAV_PROP_TIMEOUT = 66,
    /** bytes, read-only. The body of the last response, unless LOCAL_FILE took it. */
    CORVANE_WEBDAV_PROP_TRANSFERRED_DATA = 67,
    /** int64, 0. The most of a body that TRANSFERRED_DATA keeps; 0 for no limit. The answers that are read as XML are
     *  read whole all the same. */
    CORVANE_WEBDAV_PROP_TRANSFERRED_DATA_LIMIT = 68,
    /** text, read-only. The header lines of the last response, each with a CR LF. */
    CORVANE_WEBDAV_PROP_TRANSFERRED_HEADERS = 69,
    /** text, "". The user for the server. */
    CORVANE_WEBDAV_PROP_USER = 70
};

/** Each takes [0] text: the URL, unless it says otherwise. A status outside 2xx fails with
 *  CORVANE_ERR_HTTP_STATUS. */
enum corvane_webdav_method {
    /** Adds a cookie that goes to every server. [0] text: the name. [1] text: the value. */
    CORVANE_WEBDAV_METHOD_ADD_COOKIE = 2,
    /** Appends a namespace pair. [0] text: the prefix. [1] text: the URI. */
    CORVANE_WEBDAV_METHOD_ADD_NAMESPACE = 3,
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_WEBDAV_METHOD_CONFIG = 4,
    /** Sends COPY, with a Destination header and no Overwrite header. [0] text: the source. [1] text: the
     *  destination, as it is, even when empty. A 207 answer fails with CORVANE_ERR_DAV_STATUS, its status line as
     *  the text. */
    CORVANE_WEBDAV_METHOD_COPY_RESOURCE = 5,
    /** Sends DELETE. A 207 answer fails as for COPY_RESOURCE. */
    CORVANE_WEBDAV_METHOD_DELETE_RESOURCE = 6,
    /** Waits a moment for the connection and serves it. */
    CORVANE_WEBDAV_METHOD_DO_EVENTS = 7,
    /** PROPFIND for the properties named by the property lists, or all of them when there are none. Raises
     *  RESOURCE_PROPERTY for each response; the lists keep the properties of the last one. */
    CORVANE_WEBDAV_METHOD_FIND_PROPERTIES = 8,
    /** PROPFIND for the names of the properties, as FIND_PROPERTIES. */
    CORVANE_WEBDAV_METHOD_FIND_PROPERTY_NAMES = 9,
    /** The value of a property of the lists. [0] text: its local name, or its namespace URI followed directly by its
     *  local name, as "DAV:getetag". [1] text, out: the value. Fails with CORVANE_ERR_DAV_NO_SUCH_PROPERTY. */
    CORVANE_WEBDAV_METHOD_GET_PROPERTY = 10,
    /** Sends GET. The body goes to LOCAL_FILE when that is set, else to TRANSFERRED_DATA. */
    CORVANE_WEBDAV_METHOD_GET_RESOURCE = 11,
    /** From an event: ends the running request with CORVANE_ERR_INTERRUPTED. */
    CORVANE_WEBDAV_METHOD_INTERRUPT = 12,
    /** PROPFIND without a body, read into the resource lists: one RESOURCE_ENTRY for each response that has a
     *  propstat. Set DEPTH to CORVANE_WEBDAV_DEPTH_1 for the members of a collection. */
    CORVANE_WEBDAV_METHOD_LIST_DIRECTORY = 13,
    /** Sends LOCK: a new lock with a lockinfo body while LOCK_TOKEN is empty, else a refresh of that lock without a
     *  body. A granted lock (200 or 201) fills the five lock properties from the activelock whose token the
     *  Lock-Token header names (on a refresh, LOCK_TOKEN), else from the first. Another 2xx fails with
     *  CORVANE_ERR_DAV_STATUS; an answer without a token with CORVANE_ERR_DAV_NO_LOCK_TOKEN. */
    CORVANE_WEBDAV_METHOD_LOCK_RESOURCE = 14,
    /** Sends MKCOL. A 207 answer fails as for COPY_RESOURCE. */
    CORVANE_WEBDAV_METHOD_MAKE_DIRECTORY = 15,
    /** Sends MOVE, as COPY_RESOURCE does. */
    CORVANE_WEBDAV_METHOD_MOVE_RESOURCE = 16,
    /** PROPPATCH: sets or removes the properties whose operation says so, and fills the lists from the answer, each
     *  property with its status. Fails with CORVANE_ERR_DAV_NO_PROPERTY_OPERATIONS, sending nothing, when there are
     *  none. A 207 answer succeeds: the statuses tell what was done. */
    CORVANE_WEBDAV_METHOD_PATCH_PROPERTIES = 17,
    /** Sends POST with the bytes. [1] bytes: the body. */
    CORVANE_WEBDAV_METHOD_POST_TO_RESOURCE = 18,
    /** Sends PUT with the content of LOCAL_FILE, or an empty body when that is not set. A LOCAL_FILE that cannot be
     *  read fails with CORVANE_ERR_LOCAL_FILE and "Can't open LocalFile (name: the system's reason).". */
    CORVANE_WEBDAV_METHOD_PUT_RESOURCE = 19,
    /** Empties the lock, the namespace, property and resource lists, DEPTH, OTHER_HEADERS and LOCAL_FILE, then does
     *  what the Reset of HTTPS does. */
    CORVANE_WEBDAV_METHOD_RESET = 20,
    /** Sets the value of a property of the lists, named as for GET_PROPERTY, or appends a property with operation 0.
     *  [0] text: the name. [1] text: the value. */
    CORVANE_WEBDAV_METHOD_SET_PROPERTY = 22,
    /** Sends UNLOCK with LOCK_TOKEN, and empties LOCK_TOKEN when the server agrees. */
    CORVANE_WEBDAV_METHOD_UNLOCK_RESOURCE = 24
};

enum corvane_webdav_event {
    /** A connection was made, or failed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_WEBDAV_EVENT_CONNECTED = 1,
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_WEBDAV_EVENT_CONNECTION_STATUS = 2,
    /** A resource of a listing. [0] text: its href. [1] text: its display name. [2] to [5] text: its content
     *  language, content length, content type and last modification. */
    CORVANE_WEBDAV_EVENT_RESOURCE_ENTRY = 3,
    /** The connection was closed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_WEBDAV_EVENT_DISCONNECTED = 4,
    /** A body has ended. [0] int: a corvane_transfer_direction. */
    CORVANE_WEBDAV_EVENT_END_TRANSFER = 5,
    /** Something went wrong while data was moving. [0] int: the error code. [1] text: its description. */
    CORVANE_WEBDAV_EVENT_ERROR = 6,
    /** A response header. [0] text: the name. [1] text: the value. */
    CORVANE_WEBDAV_EVENT_HEADER = 7,
    /** A redirect. [0] text: the Location. [1] bool, in/out: whether to follow it. */
    CORVANE_WEBDAV_EVENT_REDIRECT = 8,
    /** One response of a 207 answer outside a listing, once its properties are in the lists. [0] text: its href.
     *  [1] text: the response element as it came, with the namespace declarations in scope on its start tag. */
    CORVANE_WEBDAV_EVENT_RESOURCE_PROPERTY = 9,
    /** The server sets a cookie. [0] to [4] text: name, value, expiration, domain and path. [5] bool: secure. */
    CORVANE_WEBDAV_EVENT_SET_COOKIE = 10,
    /** The server has presented its certificate. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_WEBDAV_EVENT_SSL_SERVER_AUTHENTICATION = 11,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_WEBDAV_EVENT_SSL_STATUS = 12,
    /** A body begins. [0] int: a corvane_transfer_direction. */
    CORVANE_WEBDAV_EVENT_START_TRANSFER = 13,
    /** The status line. [0] text: the version. [1] int: the status code. [2] text: the reason. */
    CORVANE_WEBDAV_EVENT_STATUS = 14,
    /** Part of a body has moved. [0] int: the direction. [1] int64: the bytes so far. [2] int: the percent, or -1.
     *  [3] bytes: what was received. Before a PROPFIND, PROPPATCH or LOCK goes out, one with direction 0, 0 bytes,
     *  0 percent and the XML body shows what is sent; a LOCK that refreshes shows its lock info but sends no body. */
    CORVANE_WEBDAV_EVENT_TRANSFER = 15
};

#endif
