/**
 * DEZAV: a client for SOAP 1.1 services. The host describes a call through METHOD, METHOD_URI, the parameters and the
 * namespaces; SEND_REQUEST builds the envelope, posts it to URL and reads the answer. A method response replaces the
 * parameters with its return values; a fault gives CORVANE_ERR_SOAP_FAULT, and FAULT_CODE, FAULT_STRING and
 * FAULT_ACTOR read it. The X properties walk the answer's document.
 *
 * The envelope, on one line:
 *
 *   <?xml version="1.0" encoding="utf-8"?><P:Envelope xmlns:P="NAMESPACE_URI[0]" P:encodingStyle="ENCODING_STYLE"
 *   xmlns:prefix="uri" ...><P:Header>SOAP_HEADER</P:Header><P:Body><m:METHOD xmlns:m="METHOD_URI" attributes>
 *   <name attributes>value</name>...</m:METHOD></P:Body></P:Envelope>
 *
 * P is NAMESPACE_PREFIX[0], or "SOAP-ENV" when that is empty or missing. The Header is left out while SOAP_HEADER is
 * empty, the encoding style while ENCODING_STYLE is. In URIs and ENCODING_STYLE, "&", "<" and the double quote become
 * references; SOAP_HEADER, MethodAttributes and parameter names go in as they are. PARAM_VALUE_FORMAT says how
 * parameters are written.
 *
 * Each request carries the header SOAPAction with ACTION_URI as it is, empty or not. Only the answer's transfers are
 * told, and TRANSFER has no data.
 *
 * While a call runs, from an event say, the actions and a change of POST_DATA fail with CORVANE_ERR_BUSY and change
 * nothing.
 *
 * corvane/documents.h tells how the answer is parsed and walked. corvane/http.h tells how a request runs, and lists the
 * Config settings of HTTP. Those of the connection are in corvane/connections.h, and client certificates in
 * corvane/certificates.h.
 *
 * Config settings of its own:
 *
 *   MethodNamespacePrefix          text, "m". The prefix of the method's element; without one its URI is the default
 *                                  namespace.
 *   EncodingStyleNamespacePrefix   text, "encodingStyle". The local name of the envelope's encoding style attribute.
 *   MethodAttributes               text, "". Attributes as markup for the method's start tag.
 *   XSubTree, XContents            text, read-only. The selected element of the answer as it was written, with and
 *                                  without its own tags. Empty without CacheContent.
 *   RequestPacket                  text, read-only. POST_DATA.
 *   CacheContent                   bool, True. Keeps the text of the answer.
 *   IgnoreBadAttributePrefixes, IgnoreBadElementPrefixes
 *                                  bool, False. Undeclared prefixes in the answer are let through.
 *   PreserveWhitespace             bool, False. Whitespace at the ends of a text belongs to it.
 *   UseWinInet, UseWinInetCookies  bool. Stored only.
 */
#ifndef CORVANE_SOAP_H
#define CORVANE_SOAP_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/documents.h>
#include <corvane/http.h>

CORVANE_DECLARE_COMPONENT(DEZAV);

/** How the envelope writes a parameter. */
enum corvane_soap_value_format {
    /** "&", "<" and ">" in the value become references. */
    CORVANE_SOAP_ESCAPE_VALUES = 0,
    /** The same, and the double quote, inside each quoted value of the parameter's attributes. */
    CORVANE_SOAP_ESCAPE_ATTRIBUTES = 1,
    /** Both as they are, for values that are markup. Any other number does the same. */
    CORVANE_SOAP_AS_MARKUP = 2
};

enum corvane_soap_property {
    /** text, "". The Accept header. */
    CORVANE_SOAP_PROP_ACCEPT = 1,
    /** text, "#". The SOAPAction header. Each change of METHOD or METHOD_URI makes it METHOD_URI "#" METHOD. */
    CORVANE_SOAP_PROP_ACTION_URI = 2,
    /** text, "". The Authorization header. */
    CORVANE_SOAP_PROP_AUTHORIZATION = 3,
    /** int, 0. A corvane_auth_scheme. Changing it empties USER, PASSWORD and AUTHORIZATION. */
    CORVANE_SOAP_PROP_AUTH_SCHEME = 4,
    /** bool, false. Whether a connection is open. Setting it to false closes a kept one. */
    CORVANE_SOAP_PROP_CONNECTED = 5,
    /** text, "". The Content-Type of the request. BUILD_PACKET and SEND_REQUEST set it; SEND_PACKET sends
     *  "text/xml; charset=UTF-8" while it is empty. */
    CORVANE_SOAP_PROP_CONTENT_TYPE = 6,
    /** int, 0. The number of cookies. */
    CORVANE_SOAP_PROP_COOKIE_COUNT = 7,
    /** text array, read-only. The Domain attribute of a cookie. */
    CORVANE_SOAP_PROP_COOKIE_DOMAIN = 8,
    /** text array, read-only. Its Expires attribute. */
    CORVANE_SOAP_PROP_COOKIE_EXPIRATION = 9,
    /** text array. Its name. A bad index gives CORVANE_ERR_INVALID_INDEX, also as the last error. */
    CORVANE_SOAP_PROP_COOKIE_NAME = 10,
    /** text array, read-only. Its Path attribute. */
    CORVANE_SOAP_PROP_COOKIE_PATH = 11,
    /** bool array, read-only. Whether it travels over TLS only. */
    CORVANE_SOAP_PROP_COOKIE_SECURE = 12,
    /** text array. Its value. A bad index is handled as for COOKIE_NAME. */
    CORVANE_SOAP_PROP_COOKIE_VALUE = 13,
    /** text, read-only. The faultactor of the answer. Reading it clears the last error and selects that element;
     *  where there is none it gives the empty text, and the last error is that of the path. */
    CORVANE_SOAP_PROP_FAULT_ACTOR = 14,
    /** text, read-only. The faultcode, read like FAULT_ACTOR. */
    CORVANE_SOAP_PROP_FAULT_CODE = 15,
    /** text, read-only. The faultstring, read like FAULT_ACTOR. */
    CORVANE_SOAP_PROP_FAULT_STRING = 16,
    /** bool, false. Setting it does nothing. */
    CORVANE_SOAP_PROP_FIREWALL_AUTO_DETECT = 17,
    /** int, 0. A corvane_firewall_type. Setting it also sets FIREWALL_PORT. */
    CORVANE_SOAP_PROP_FIREWALL_TYPE = 18,
    /** text, "". The firewall's name or address; it reads back as an address. */
    CORVANE_SOAP_PROP_FIREWALL_HOST = 19,
    /** text, "". The password for the firewall. */
    CORVANE_SOAP_PROP_FIREWALL_PASSWORD = 20,
    /** int, 0. The firewall's port. */
    CORVANE_SOAP_PROP_FIREWALL_PORT = 21,
    /** text, "". The user for the firewall. */
    CORVANE_SOAP_PROP_FIREWALL_USER = 22,
    /** int, 0. A corvane_redirect_policy. */
    CORVANE_SOAP_PROP_FOLLOW_REDIRECTS = 23,
    /** bool, read-only. No call is running. */
    CORVANE_SOAP_PROP_IDLE = 24,
    /** text, "". The If-Modified-Since header. */
    CORVANE_SOAP_PROP_IF_MODIFIED_SINCE = 25,
    /** text, "". Takes the body of a 2xx answer; SEND_REQUEST then reads the answer from the file. */
    CORVANE_SOAP_PROP_LOCAL_FILE = 26,
    /** text. The local address of the connection. */
    CORVANE_SOAP_PROP_LOCAL_HOST = 27,
    /** text, "". The local name of the method's element. */
    CORVANE_SOAP_PROP_METHOD = 28,
    /** text, "". The namespace URI of the method. */
    CORVANE_SOAP_PROP_METHOD_URI = 29,
    /** int, 1. The number of namespace declarations on the envelope, its own the first. A higher value adds empty ones,
     *  a negative one changes nothing. */
    CORVANE_SOAP_PROP_NAMESPACE_COUNT = 30,
    /** text array. The prefix of a declaration; the first is "SOAP-ENV". A bad index gives CORVANE_ERR_INVALID_INDEX
     *  and the text "Invalid namespace index (out of range).". */
    CORVANE_SOAP_PROP_NAMESPACE_PREFIX = 31,
    /** text array. Its URI; the first is the SOAP 1.1 envelope's. */
    CORVANE_SOAP_PROP_NAMESPACE_URI = 32,
    /** text, "". Further header lines. RESET empties it. */
    CORVANE_SOAP_PROP_OTHER_HEADERS = 33,
    /** int, 0. The number of parameters: those of the request, or after an answer its return values. A higher value
     *  adds empty ones, a negative one changes nothing. */
    CORVANE_SOAP_PROP_PARAM_COUNT = 34,
    /** text array. The attributes of a parameter as markup. Those of a return value keep their prefixes and have
     *  their values escaped, so that they can be sent again. A bad index gives CORVANE_ERR_INVALID_INDEX and the text
     *  "Invalid param index (out of range).". */
    CORVANE_SOAP_PROP_PARAM_ATTRIBUTES = 35,
    /** text array. Its name, with its prefix. A parameter without a name is not sent. */
    CORVANE_SOAP_PROP_PARAM_NAME = 36,
    /** text array. Its value; of a return value, the element's text. */
    CORVANE_SOAP_PROP_PARAM_VALUE = 37,
    /** int, read-only. The number of headers of the last response. */
    CORVANE_SOAP_PROP_RESPONSE_HEADER_COUNT = 38,
    /** text array, read-only. The name of a header. */
    CORVANE_SOAP_PROP_RESPONSE_HEADER_NAME = 39,
    /** text array, read-only. Its value. */
    CORVANE_SOAP_PROP_RESPONSE_HEADER_VALUE = 40,
    /** text, "". The password for the server. */
    CORVANE_SOAP_PROP_PASSWORD = 41,
    /** text, "". The Pragma header. */
    CORVANE_SOAP_PROP_PRAGMA = 42,
    /** int, 0. A corvane_auth_scheme for the proxy. */
    CORVANE_SOAP_PROP_PROXY_AUTH_SCHEME = 43,
    /** bool, false. Setting it empties PROXY_SERVER and sets PROXY_PORT to the URL's default port. */
    CORVANE_SOAP_PROP_PROXY_AUTO_DETECT = 44,
    /** text, "". The password for the proxy. */
    CORVANE_SOAP_PROP_PROXY_PASSWORD = 45,
    /** int, 80. The proxy's port. */
    CORVANE_SOAP_PROP_PROXY_PORT = 46,
    /** text, "". The HTTP proxy that requests go through. */
    CORVANE_SOAP_PROP_PROXY_SERVER = 47,
    /** int, 0. A corvane_proxy_ssl. */
    CORVANE_SOAP_PROP_PROXY_SSL_MODE = 48,
    /** text, "". The user for the proxy. */
    CORVANE_SOAP_PROP_PROXY_USER = 49,
    /** text, "". The Referer header. */
    CORVANE_SOAP_PROP_REFERER = 50,
    /** text, read-only. The value of the first parameter: after an answer, the first return value. Without
     *  parameters it is the empty text, and the error text says "Invalid param index (out of range).". */
    CORVANE_SOAP_PROP_RETURN_VALUE = 51,
    /** text, the SOAP 1.1 encoding's URI. The envelope's encoding style; none when empty. */
    CORVANE_SOAP_PROP_ENCODING_STYLE = 52,
    /** text, "". Markup for the envelope's Header element, which is left out when this is empty. */
    CORVANE_SOAP_PROP_SOAP_HEADER = 53,
    /** text, "". The packet: the envelope after BUILD_PACKET, what SEND_PACKET sends and EVALUATE_PACKET reads, and
     *  the answer after a call. */
    CORVANE_SOAP_PROP_POST_DATA = 54,
    /** bytes, empty. A server certificate to trust whatever its chain. */
    CORVANE_SOAP_PROP_SSL_ACCEPTED_SERVER_CERT = 55,
    /** bytes, empty. The client certificate. */
    CORVANE_SOAP_PROP_SSL_CLIENT_CERT = 56,
    /** bytes, "MY". The store that holds it. */
    CORVANE_SOAP_PROP_SSL_CLIENT_CERT_STORE = 57,
    /** text, "". The store's password. */
    CORVANE_SOAP_PROP_SSL_CLIENT_CERT_STORE_PASSWORD = 58,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_SOAP_PROP_SSL_CLIENT_CERT_STORE_TYPE = 59,
    /** text. Setting it reads the store and selects the client certificate. */
    CORVANE_SOAP_PROP_SSL_CLIENT_CERT_SUBJECT = 60,
    /** bytes, read-only. The certificate that the server presented last. */
    CORVANE_SOAP_PROP_SSL_SERVER_CERT = 61,
    /** text, read-only. The first line of the last response. */
    CORVANE_SOAP_PROP_STATUS_LINE = 62,
    /** int, 60. The seconds that a call may go without progress; 0 for no limit, negative not to block. */
    CORVANE_SOAP_PROP_TIMEOUT = 63,
    /** bytes, read-only. The body of the last response, unless LOCAL_FILE took it. */
    CORVANE_SOAP_PROP_TRANSFERRED_DATA = 64,
    /** int64, 0. The most bytes that TRANSFERRED_DATA keeps; 0 for all. */
    CORVANE_SOAP_PROP_TRANSFERRED_DATA_LIMIT = 65,
    /** text, read-only. The header lines of the last response. */
    CORVANE_SOAP_PROP_TRANSFERRED_HEADERS = 66,
    /** text, "". The service's URL. */
    CORVANE_SOAP_PROP_URL = 67,
    /** text, "". The user for the server. */
    CORVANE_SOAP_PROP_USER = 68,
    /** int, 2. A corvane_soap_value_format; the low byte is kept. */
    CORVANE_SOAP_PROP_PARAM_VALUE_FORMAT = 69,
    /** int, read-only. The number of attributes of the selected element of the answer. */
    CORVANE_SOAP_PROP_XATTR_COUNT = 70,
    /** text array, read-only. The local name of an attribute. A bad index gives CORVANE_ERR_INVALID_INDEX and the text
     *  "No attributes available." or "Invalid attribute index.". */
    CORVANE_SOAP_PROP_XATTR_NAME = 71,
    /** text array, read-only. Its namespace URI. */
    CORVANE_SOAP_PROP_XATTR_NAMESPACE = 72,
    /** text array, read-only. Its prefix. */
    CORVANE_SOAP_PROP_XATTR_PREFIX = 73,
    /** text array, read-only. Its value. */
    CORVANE_SOAP_PROP_XATTR_VALUE = 74,
    /** int, read-only. The number of children of the selected element. */
    CORVANE_SOAP_PROP_XCHILD_COUNT = 75,
    /** text, read-only. The name of the selected element, with its prefix. An answer leaves its last return value
     *  selected, or the method response when it has none. */
    CORVANE_SOAP_PROP_XELEMENT = 76,
    /** text, read-only. Its namespace URI. */
    CORVANE_SOAP_PROP_XNAMESPACE = 77,
    /** text, read-only. The local name of its parent. */
    CORVANE_SOAP_PROP_XPARENT = 78,
    /** text, "". Setting it selects an element of the answer. It reads back as it was set, even when nothing was
     *  found there. */
    CORVANE_SOAP_PROP_XPATH = 79,
    /** text, read-only. The prefix of the selected element. */
    CORVANE_SOAP_PROP_XPREFIX = 80,
    /** text, read-only. Its text. */
    CORVANE_SOAP_PROP_XTEXT = 81
};

enum corvane_soap_method {
    /** Adds a cookie that goes to every server. [0] text: the name. [1] text: the value. */
    CORVANE_SOAP_METHOD_ADD_COOKIE = 2,
    /** Adds a namespace declaration to the envelope. [0] text: the prefix. [1] text: the URI. */
    CORVANE_SOAP_METHOD_ADD_NAMESPACE = 3,
    /** Adds a parameter without attributes. [0] text: the name. [1] text: the value. */
    CORVANE_SOAP_METHOD_ADD_PARAM = 4,
    /** Finds an attribute of the selected element of the answer. [0] text: its local name, in any case. [1] text, out:
     *  its value. Fails with CORVANE_ERR_SOAP_NO_ATTRIBUTE. */
    CORVANE_SOAP_METHOD_ATTRIBUTE_VALUE = 5,
    /** Builds the envelope into POST_DATA and sets CONTENT_TYPE. Fails with CORVANE_ERR_SOAP_NO_METHOD or
     *  CORVANE_ERR_SOAP_NO_METHOD_URI. */
    CORVANE_SOAP_METHOD_BUILD_PACKET = 6,
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_SOAP_METHOD_CONFIG = 7,
    /** Waits a moment for the connection and serves it. */
    CORVANE_SOAP_METHOD_DO_EVENTS = 8,
    /** Reads POST_DATA as an answer. Fails with CORVANE_ERR_SOAP_FAULT for a fault, and with the codes of XML for
     *  anything that is not a SOAP envelope with a method response or a fault in its Body. */
    CORVANE_SOAP_METHOD_EVALUATE_PACKET = 9,
    /** Asks whether a path names an element of the answer. The selection and XPATH stay. [0] text: the path.
     *  [1] bool, out: the answer. */
    CORVANE_SOAP_METHOD_HAS_XPATH = 10,
    /** From an event: ends the running call with CORVANE_ERR_INTERRUPTED. */
    CORVANE_SOAP_METHOD_INTERRUPT = 11,
    /** Empties POST_DATA, the answer, the parameters, the URL, OTHER_HEADERS, CONTENT_TYPE, LOCAL_FILE, the credentials
     *  and the cookies. The method, the namespaces, the header, the encoding style and the settings stay. */
    CORVANE_SOAP_METHOD_RESET = 12,
    /** Posts POST_DATA as it is and puts the answer in its place, unread. An error status with an XML answer is read
     *  as SEND_REQUEST reads it. */
    CORVANE_SOAP_METHOD_SEND_PACKET = 13,
    /** Builds the envelope, posts it, puts the answer in POST_DATA and reads it. A 202 or 204 without a body leaves
     *  no parameters. A status outside 2xx gives CORVANE_ERR_HTTP_STATUS, unless the answer is XML and holds a fault,
     *  which gives CORVANE_ERR_SOAP_FAULT. */
    CORVANE_SOAP_METHOD_SEND_REQUEST = 14,
    /** Finds a parameter. [0] text: its name, in any case. [1] text, out: its value. Fails with
     *  CORVANE_ERR_SOAP_NO_PARAM. */
    CORVANE_SOAP_METHOD_VALUE = 15
};

enum corvane_soap_event {
    /** A connection was made, or failed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_SOAP_EVENT_CONNECTED = 1,
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_SOAP_EVENT_CONNECTION_STATUS = 2,
    /** The connection was closed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_SOAP_EVENT_DISCONNECTED = 3,
    /** The answer has arrived. [0] int: 1. */
    CORVANE_SOAP_EVENT_END_TRANSFER = 4,
    /** Something went wrong while data was moving. [0] int: the error code. [1] text: its description. */
    CORVANE_SOAP_EVENT_ERROR = 5,
    /** A response header. [0] text: the name. [1] text: the value. */
    CORVANE_SOAP_EVENT_HEADER = 6,
    /** A redirect. [0] text: the Location. [1] bool, in/out: whether to follow it. */
    CORVANE_SOAP_EVENT_REDIRECT = 7,
    /** The server sets a cookie. [0] to [4] text: name, value, expiration, domain and path. [5] bool: secure. */
    CORVANE_SOAP_EVENT_SET_COOKIE = 8,
    /** The server has presented its certificate. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_SOAP_EVENT_SSL_SERVER_AUTHENTICATION = 9,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_SOAP_EVENT_SSL_STATUS = 10,
    /** The answer begins to arrive. [0] int: 1. */
    CORVANE_SOAP_EVENT_START_TRANSFER = 11,
    /** The status line. [0] text: the version. [1] int: the status code. [2] text: the reason. */
    CORVANE_SOAP_EVENT_STATUS = 12,
    /** A piece of the answer has arrived. [0] int: 1. [1] int64: the bytes so far. [2] int: the percentage, or -1. */
    CORVANE_SOAP_EVENT_TRANSFER = 13
};

#endif
