/**
 * ZerAvavA: submits a list of names and values as an HTML form does, in a request's body or in its query.
 *
 * Names and values are sent as the bytes they are, in their order; a name may repeat. Submitting leaves the form as it
 * is, and what an event changes in it counts from the next submission. To send files, see corvane/file_upload.h.
 *
 * corvane/http.h tells how a request runs, says more about the properties and events, and lists the Config settings.
 * Those of the connection are in corvane/connections.h, and client certificates in corvane/certificates.h.
 */
#ifndef CORVANE_FORM_POST_H
#define CORVANE_FORM_POST_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/http.h>

CORVANE_DECLARE_COMPONENT(ZerAvavA);

enum corvane_form_encoding {
    /** A POST of "name=value&...", percent-encoded. A blank is %20. */
    CORVANE_FORM_URL_ENCODED = 0,
    /** A POST of multipart/form-data. A quotation mark, CR or LF in a name is written %22, %0D or %0A. */
    CORVANE_FORM_MULTIPART = 1,
    /** A GET with "name=value&..." added to the URL's query. */
    CORVANE_FORM_QUERY = 2
};

enum corvane_form_post_property {
    /** text, "". The Accept header. */
    CORVANE_FORM_POST_PROP_ACCEPT = 1,
    /** text, "". The Authorization header. */
    CORVANE_FORM_POST_PROP_AUTHORIZATION = 2,
    /** int, 0. A corvane_auth_scheme. Changing it empties USER, PASSWORD and AUTHORIZATION. */
    CORVANE_FORM_POST_PROP_AUTH_SCHEME = 3,
    /** bool, false. Whether a connection is open. Setting it to false closes a kept one. */
    CORVANE_FORM_POST_PROP_CONNECTED = 4,
    /** text, "application/x-www-form-urlencoded". The Content-Type of the body. Setting ENCODING sets it, and a
     *  multipart submission replaces it with the type that names its boundary. */
    CORVANE_FORM_POST_PROP_CONTENT_TYPE = 5,
    /** int, 0. The number of cookies. */
    CORVANE_FORM_POST_PROP_COOKIE_COUNT = 6,
    /** text array, read-only. The Domain attribute of a cookie. */
    CORVANE_FORM_POST_PROP_COOKIE_DOMAIN = 7,
    /** text array, read-only. Its Expires attribute. */
    CORVANE_FORM_POST_PROP_COOKIE_EXPIRATION = 8,
    /** text array. Its name. */
    CORVANE_FORM_POST_PROP_COOKIE_NAME = 9,
    /** text array, read-only. Its Path attribute. */
    CORVANE_FORM_POST_PROP_COOKIE_PATH = 10,
    /** bool array, read-only. Whether it travels over TLS only. */
    CORVANE_FORM_POST_PROP_COOKIE_SECURE = 11,
    /** text array. Its value. */
    CORVANE_FORM_POST_PROP_COOKIE_VALUE = 12,
    /** int, 0. A corvane_form_encoding. Another value is stored, and fails the submission. */
    CORVANE_FORM_POST_PROP_ENCODING = 13,
    /** bool, false. Setting it does nothing. */
    CORVANE_FORM_POST_PROP_FIREWALL_AUTO_DETECT = 14,
    /** int, 0. A corvane_firewall_type. Setting it also sets FIREWALL_PORT. */
    CORVANE_FORM_POST_PROP_FIREWALL_TYPE = 15,
    /** text, "". The firewall's name or address; it reads back as an address. */
    CORVANE_FORM_POST_PROP_FIREWALL_HOST = 16,
    /** text, "". The password for the firewall. */
    CORVANE_FORM_POST_PROP_FIREWALL_PASSWORD = 17,
    /** int, 0. The firewall's port. */
    CORVANE_FORM_POST_PROP_FIREWALL_PORT = 18,
    /** text, "". The user for the firewall. */
    CORVANE_FORM_POST_PROP_FIREWALL_USER = 19,
    /** int, 0. A corvane_redirect_policy. At 0 the usual 302 or 303 after a post gives CORVANE_ERR_HTTP_STATUS. */
    CORVANE_FORM_POST_PROP_FOLLOW_REDIRECTS = 20,
    /** int, 0. The number of form variables. A lower value drops the last; a higher one appends empty ones. */
    CORVANE_FORM_POST_PROP_FORM_VAR_COUNT = 21,
    /** text array. The name of a form variable. */
    CORVANE_FORM_POST_PROP_FORM_VAR_NAME = 22,
    /** text array. Its value. */
    CORVANE_FORM_POST_PROP_FORM_VAR_VALUE = 23,
    /** text, "". The From header. */
    CORVANE_FORM_POST_PROP_FROM = 24,
    /** bool, read-only. No request is running. */
    CORVANE_FORM_POST_PROP_IDLE = 25,
    /** text, "". Takes the body of a 2xx response. */
    CORVANE_FORM_POST_PROP_LOCAL_FILE = 26,
    /** text. The local address of the connection. */
    CORVANE_FORM_POST_PROP_LOCAL_HOST = 27,
    /** text, "". Further header lines. */
    CORVANE_FORM_POST_PROP_OTHER_HEADERS = 28,
    /** int, read-only. The number of headers of the last response. */
    CORVANE_FORM_POST_PROP_PARSED_HEADER_COUNT = 29,
    /** text array, read-only. The name of a header. */
    CORVANE_FORM_POST_PROP_PARSED_HEADER_FIELD = 30,
    /** text array, read-only. Its value. */
    CORVANE_FORM_POST_PROP_PARSED_HEADER_VALUE = 31,
    /** text, "". The password for the server. */
    CORVANE_FORM_POST_PROP_PASSWORD = 32,
    /** int, 0. A corvane_auth_scheme for the proxy. */
    CORVANE_FORM_POST_PROP_PROXY_AUTH_SCHEME = 33,
    /** bool, false. Setting it empties PROXY_SERVER. */
    CORVANE_FORM_POST_PROP_PROXY_AUTO_DETECT = 34,
    /** text, "". The password for the proxy. */
    CORVANE_FORM_POST_PROP_PROXY_PASSWORD = 35,
    /** int, 80. The proxy's port. */
    CORVANE_FORM_POST_PROP_PROXY_PORT = 36,
    /** text, "". The HTTP proxy that requests go through. */
    CORVANE_FORM_POST_PROP_PROXY_SERVER = 37,
    /** int, 0. A corvane_proxy_ssl. */
    CORVANE_FORM_POST_PROP_PROXY_SSL = 38,
    /** text, "". The user for the proxy. */
    CORVANE_FORM_POST_PROP_PROXY_USER = 39,
    /** text, "". The Referer header. */
    CORVANE_FORM_POST_PROP_REFERER = 40,
    /** bytes, empty. A server certificate to trust whatever its chain. */
    CORVANE_FORM_POST_PROP_SSL_ACCEPT_SERVER_CERT = 41,
    /** bytes, empty. The client certificate. */
    CORVANE_FORM_POST_PROP_SSL_CERT_ENCODED = 42,
    /** bytes, "MY". The store that holds it. */
    CORVANE_FORM_POST_PROP_SSL_CERT_STORE = 43,
    /** text, "". The store's password. */
    CORVANE_FORM_POST_PROP_SSL_CERT_STORE_PASSWORD = 44,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_FORM_POST_PROP_SSL_CERT_STORE_TYPE = 45,
    /** text. Setting it reads the store and selects the client certificate. */
    CORVANE_FORM_POST_PROP_SSL_CERT_SUBJECT = 46,
    /** bytes, read-only. The certificate that the server presented last. */
    CORVANE_FORM_POST_PROP_SSL_SERVER_CERT = 47,
    /** text, read-only. The first line of the last response. */
    CORVANE_FORM_POST_PROP_STATUS_LINE = 48,
    /** int, 60. The seconds that a request may go without progress; 0 for no limit, negative not to block. */
    CORVANE_FORM_POST_PROP_TIMEOUT = 49,
    /** bytes, read-only. The body of the last response, unless LOCAL_FILE took it. */
    CORVANE_FORM_POST_PROP_TRANSFERRED_DATA = 50,
    /** int64, 0. The most bytes that TRANSFERRED_DATA keeps; 0 for all. */
    CORVANE_FORM_POST_PROP_TRANSFERRED_DATA_LIMIT = 51,
    /** text, read-only. The header lines of the last response. */
    CORVANE_FORM_POST_PROP_TRANSFERRED_HEADERS = 52,
    /** text, "". Where the form goes. After a submission it reads with the form's query, or as the last redirect's
     *  Location. The next submission starts from the URL that was set all the same. */
    CORVANE_FORM_POST_PROP_URL = 53,
    /** text, "". The user for the server. */
    CORVANE_FORM_POST_PROP_USER = 54
};

enum corvane_form_post_method {
    /** Adds a cookie that goes to every server. [0] text: the name. [1] text: the value. */
    CORVANE_FORM_POST_METHOD_ADD_COOKIE = 2,
    /** Appends a form variable. [0] text: the name. [1] text: the value. */
    CORVANE_FORM_POST_METHOD_ADD_FORM_VAR = 3,
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_FORM_POST_METHOD_CONFIG = 4,
    /** Waits a moment for the connection and serves it. */
    CORVANE_FORM_POST_METHOD_DO_EVENTS = 5,
    /** From an event: ends the running request with CORVANE_ERR_INTERRUPTED. */
    CORVANE_FORM_POST_METHOD_INTERRUPT = 6,
    /** Empties the form, the URL, the headers, the credentials, the cookies and the response, and sets ENCODING
     *  to 0. */
    CORVANE_FORM_POST_METHOD_RESET = 7,
    /** Sends the form to URL. The answer goes to LOCAL_FILE when that is set, else to TRANSFERRED_DATA.
     *  Fails with CORVANE_ERR_HTTP_STATUS for a status outside 2xx, and with CORVANE_ERR_FORM_ENCODING. */
    CORVANE_FORM_POST_METHOD_SUBMIT = 8,
    /** Sets URL and submits. [0] text: the URL. */
    CORVANE_FORM_POST_METHOD_SUBMIT_TO = 9
};

enum corvane_form_post_event {
    /** A connection was made, or failed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_FORM_POST_EVENT_CONNECTED = 1,
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_FORM_POST_EVENT_CONNECTION_STATUS = 2,
    /** The connection was closed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_FORM_POST_EVENT_DISCONNECTED = 3,
    /** A body has ended. [0] int: a corvane_transfer_direction. */
    CORVANE_FORM_POST_EVENT_END_TRANSFER = 4,
    /** Something went wrong while data was moving. [0] int: the error code. [1] text: its description. */
    CORVANE_FORM_POST_EVENT_ERROR = 5,
    /** A response header. [0] text: the name. [1] text: the value. */
    CORVANE_FORM_POST_EVENT_HEADER = 6,
    /** A redirect. [0] text: the Location. [1] bool, in/out: whether to follow it. */
    CORVANE_FORM_POST_EVENT_REDIRECT = 7,
    /** The server sets a cookie. [0] to [4] text: name, value, expiration, domain and path. [5] bool: secure. */
    CORVANE_FORM_POST_EVENT_SET_COOKIE = 8,
    /** The server has presented its certificate. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_FORM_POST_EVENT_SSL_SERVER_AUTHENTICATION = 9,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_FORM_POST_EVENT_SSL_STATUS = 10,
    /** A body begins. [0] int: a corvane_transfer_direction. */
    CORVANE_FORM_POST_EVENT_START_TRANSFER = 11,
    /** The status line. [0] text: the version. [1] int: the status code. [2] text: the reason. */
    CORVANE_FORM_POST_EVENT_STATUS = 12,
    /** Part of a body has moved. [0] int: the direction. [1] int64: the bytes so far. [2] int: the percent, or -1.
     *  [3] bytes: what was received. */
    CORVANE_FORM_POST_EVENT_TRANSFER = 13
};

#endif
