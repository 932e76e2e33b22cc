/**
 * VezEredovE: uploads files and form variables in one POST of multipart/form-data, as a browser does.
 *
 * The form variables go first, then the files. A quotation mark, CR or LF in a name is written %22, %0D or %0A. The
 * body is put together in a temporary file that is gone when the call returns, so files of any size need disk space and
 * no memory. Uploading leaves the variables as they are, and what an event changes in them counts from the next upload.
 *
 * corvane/http.h tells how a request runs, says more about the properties and events, and lists the Config settings.
 * Those of the connection are in corvane/connections.h, and client certificates in corvane/certificates.h.
 *
 * Config settings of its own:
 *
 *   TempFilePath            text, "". The folder of the temporary file; "/tmp" when empty.
 *   FormVarContentType[i]   text. The Content-Type of form variable i; the empty text sends none. Until it is set,
 *                           ASCII text goes as "text/plain" and any other value as "application/octet-stream".
 */
#ifndef CORVANE_FILE_UPLOAD_H
#define CORVANE_FILE_UPLOAD_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/http.h>

CORVANE_DECLARE_COMPONENT(VezEredovE);

enum corvane_file_upload_property {
    /** text, "". The Accept header. */
    CORVANE_FILE_UPLOAD_PROP_ACCEPT = 1,
    /** text, "". The Authorization header. */
    CORVANE_FILE_UPLOAD_PROP_AUTHORIZATION = 2,
    /** int, 0. A corvane_auth_scheme. Changing it empties USER, PASSWORD and AUTHORIZATION. */
    CORVANE_FILE_UPLOAD_PROP_AUTH_SCHEME = 3,
    /** bool, false. Whether a connection is open. Setting it to false closes a kept one. */
    CORVANE_FILE_UPLOAD_PROP_CONNECTED = 4,
    /** text, "". Every upload replaces it with the multipart type that names its boundary. */
    CORVANE_FILE_UPLOAD_PROP_CONTENT_TYPE = 5,
    /** int, 0. The number of cookies. */
    CORVANE_FILE_UPLOAD_PROP_COOKIE_COUNT = 6,
    /** text array, read-only. The Domain attribute of a cookie. */
    CORVANE_FILE_UPLOAD_PROP_COOKIE_DOMAIN = 7,
    /** text array, read-only. Its Expires attribute. */
    CORVANE_FILE_UPLOAD_PROP_COOKIE_EXPIRATION = 8,
    /** text array. Its name. */
    CORVANE_FILE_UPLOAD_PROP_COOKIE_NAME = 9,
    /** text array, read-only. Its Path attribute. */
    CORVANE_FILE_UPLOAD_PROP_COOKIE_PATH = 10,
    /** bool array, read-only. Whether it travels over TLS only. */
    CORVANE_FILE_UPLOAD_PROP_COOKIE_SECURE = 11,
    /** text array. Its value. */
    CORVANE_FILE_UPLOAD_PROP_COOKIE_VALUE = 12,
    /** int, 0. The number of files. A lower value drops the last; a higher one appends empty ones. */
    CORVANE_FILE_UPLOAD_PROP_FILE_COUNT = 13,
    /** text array. The type of a file; "application/octet-stream" is sent when it is empty. */
    CORVANE_FILE_UPLOAD_PROP_FILE_CONTENT_TYPE = 14,
    /** text array. Its path. What follows the last slash or backslash is sent as its name. Without a path no name
     *  is sent, and servers take the file for a text field. */
    CORVANE_FILE_UPLOAD_PROP_FILE_NAME = 15,
    /** bytes array, write-only. Unless they are empty, these bytes are sent and the file is not read. */
    CORVANE_FILE_UPLOAD_PROP_FILE_DATA = 16,
    /** text array. The name of its form field. */
    CORVANE_FILE_UPLOAD_PROP_FILE_VAR_NAME = 17,
    /** bool, false. Setting it does nothing. */
    CORVANE_FILE_UPLOAD_PROP_FIREWALL_AUTO_DETECT = 18,
    /** int, 0. A corvane_firewall_type. Setting it also sets FIREWALL_PORT. */
    CORVANE_FILE_UPLOAD_PROP_FIREWALL_TYPE = 19,
    /** text, "". The firewall's name or address; it reads back as an address. */
    CORVANE_FILE_UPLOAD_PROP_FIREWALL_HOST = 20,
    /** text, "". The password for the firewall. */
    CORVANE_FILE_UPLOAD_PROP_FIREWALL_PASSWORD = 21,
    /** int, 0. The firewall's port. */
    CORVANE_FILE_UPLOAD_PROP_FIREWALL_PORT = 22,
    /** text, "". The user for the firewall. */
    CORVANE_FILE_UPLOAD_PROP_FIREWALL_USER = 23,
    /** int, 0. A corvane_redirect_policy. At 0 the usual 302 or 303 after a post gives CORVANE_ERR_HTTP_STATUS. */
    CORVANE_FILE_UPLOAD_PROP_FOLLOW_REDIRECTS = 24,
    /** int, 0. The number of form variables. A lower value drops the last; a higher one appends empty ones. */
    CORVANE_FILE_UPLOAD_PROP_FORM_VAR_COUNT = 25,
    /** text array. The name of a form variable. */
    CORVANE_FILE_UPLOAD_PROP_FORM_VAR_NAME = 26,
    /** text array. Its value. */
    CORVANE_FILE_UPLOAD_PROP_FORM_VAR_VALUE = 27,
    /** text, "". The From header. */
    CORVANE_FILE_UPLOAD_PROP_FROM = 28,
    /** bool, read-only. No request is running. */
    CORVANE_FILE_UPLOAD_PROP_IDLE = 29,
    /** text, "". Takes the body of a 2xx response. */
    CORVANE_FILE_UPLOAD_PROP_LOCAL_FILE = 30,
    /** text. The local address of the connection. */
    CORVANE_FILE_UPLOAD_PROP_LOCAL_HOST = 31,
    /** text, "". Further header lines. */
    CORVANE_FILE_UPLOAD_PROP_OTHER_HEADERS = 32,
    /** int, read-only. The number of headers of the last response. */
    CORVANE_FILE_UPLOAD_PROP_PARSED_HEADER_COUNT = 33,
    /** text array, read-only. The name of a header. */
    CORVANE_FILE_UPLOAD_PROP_PARSED_HEADER_FIELD = 34,
    /** text array, read-only. Its value. */
    CORVANE_FILE_UPLOAD_PROP_PARSED_HEADER_VALUE = 35,
    /** text, "". The password for the server. */
    CORVANE_FILE_UPLOAD_PROP_PASSWORD = 36,
    /** int, 0. A corvane_auth_scheme for the proxy. */
    CORVANE_FILE_UPLOAD_PROP_PROXY_AUTH_SCHEME = 37,
    /** bool, false. Setting it empties PROXY_SERVER. */
    CORVANE_FILE_UPLOAD_PROP_PROXY_AUTO_DETECT = 38,
    /** text, "". The password for the proxy. */
    CORVANE_FILE_UPLOAD_PROP_PROXY_PASSWORD = 39,
    /** int, 80. The proxy's port. */
    CORVANE_FILE_UPLOAD_PROP_PROXY_PORT = 40,
    /** text, "". The HTTP proxy that requests go through. */
    CORVANE_FILE_UPLOAD_PROP_PROXY_SERVER = 41,
    /** int, 0. A corvane_proxy_ssl. */
    CORVANE_FILE_UPLOAD_PROP_PROXY_SSL = 42,
    /** text, "". The user for the proxy. */
    CORVANE_FILE_UPLOAD_PROP_PROXY_USER = 43,
    /** text, "". The Referer header. */
    CORVANE_FILE_UPLOAD_PROP_REFERER = 44,
    /** bytes, empty. A server certificate to trust whatever its chain. */
    CORVANE_FILE_UPLOAD_PROP_SSL_ACCEPT_SERVER_CERT = 45,
    /** bytes, empty. The client certificate. */
    CORVANE_FILE_UPLOAD_PROP_SSL_CERT_ENCODED = 46,
    /** bytes, "MY". The store that holds it. */
    CORVANE_FILE_UPLOAD_PROP_SSL_CERT_STORE = 47,
    /** text, "". The store's password. */
    CORVANE_FILE_UPLOAD_PROP_SSL_CERT_STORE_PASSWORD = 48,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_FILE_UPLOAD_PROP_SSL_CERT_STORE_TYPE = 49,
    /** text. Setting it reads the store and selects the client certificate. */
    CORVANE_FILE_UPLOAD_PROP_SSL_CERT_SUBJECT = 50,
    /** bytes, read-only. The certificate that the server presented last. */
    CORVANE_FILE_UPLOAD_PROP_SSL_SERVER_CERT = 51,
    /** text, read-only. The first line of the last response. */
    CORVANE_FILE_UPLOAD_PROP_STATUS_LINE = 52,
    /** int, 60. The seconds that a request may go without progress; 0 for no limit, negative not to block. */
    CORVANE_FILE_UPLOAD_PROP_TIMEOUT = 53,
    /** bytes, read-only. The body of the last response, unless LOCAL_FILE took it. */
    CORVANE_FILE_UPLOAD_PROP_TRANSFERRED_DATA = 54,
    /** int64, 0. The most bytes that TRANSFERRED_DATA keeps; 0 for all. */
    CORVANE_FILE_UPLOAD_PROP_TRANSFERRED_DATA_LIMIT = 55,
    /** text, read-only. The header lines of the last response. */
    CORVANE_FILE_UPLOAD_PROP_TRANSFERRED_HEADERS = 56,
    /** text, "". Where the upload goes. After a redirect it reads as the Location, but the next upload goes to the URL
     *  that was set. */
    CORVANE_FILE_UPLOAD_PROP_URL = 57,
    /** text, "". The user for the server. */
    CORVANE_FILE_UPLOAD_PROP_USER = 58
};

enum corvane_file_upload_method {
    /** Adds a cookie that goes to every server. [0] text: the name. [1] text: the value. */
    CORVANE_FILE_UPLOAD_METHOD_ADD_COOKIE = 2,
    /** Appends a file, with the type that its extension suggests: "application/binary" for an unknown one.
     *  [0] text: the name of the form field. [1] text: the path. */
    CORVANE_FILE_UPLOAD_METHOD_ADD_FILE_VAR = 3,
    /** Appends a form variable. [0] text: the name. [1] text: the value. */
    CORVANE_FILE_UPLOAD_METHOD_ADD_FORM_VAR = 4,
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_FILE_UPLOAD_METHOD_CONFIG = 5,
    /** Waits a moment for the connection and serves it. */
    CORVANE_FILE_UPLOAD_METHOD_DO_EVENTS = 6,
    /** From an event: ends the running request with CORVANE_ERR_INTERRUPTED. */
    CORVANE_FILE_UPLOAD_METHOD_INTERRUPT = 7,
    /** Empties the files, the form variables, the URL, the headers, the credentials, the cookies and the response. */
    CORVANE_FILE_UPLOAD_METHOD_RESET = 8,
    /** Posts the variables and files to URL. The answer goes to LOCAL_FILE when that is set, else to TRANSFERRED_DATA.
     *  Fails with CORVANE_ERR_HTTP_STATUS for a status outside 2xx. Nothing is sent after these failures:
     *  CORVANE_ERR_SEND_FILE_OPEN, when there is neither a variable nor a file;
     *  CORVANE_ERR_CODEC_OPEN and CORVANE_ERR_CODEC_READ, for a file;
     *  CORVANE_ERR_CODEC_CREATE, CORVANE_ERR_CODEC_WRITE and CORVANE_ERR_UPLOAD_TEMP_FILE, for the temporary file. */
    CORVANE_FILE_UPLOAD_METHOD_UPLOAD = 9,
    /** Sets URL and uploads. [0] text: the URL. */
    CORVANE_FILE_UPLOAD_METHOD_UPLOAD_TO = 10
};

enum corvane_file_upload_event {
    /** A connection was made, or failed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_FILE_UPLOAD_EVENT_CONNECTED = 1,
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_FILE_UPLOAD_EVENT_CONNECTION_STATUS = 2,
    /** The connection was closed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_FILE_UPLOAD_EVENT_DISCONNECTED = 3,
    /** A body has ended. [0] int: a corvane_transfer_direction. */
    CORVANE_FILE_UPLOAD_EVENT_END_TRANSFER = 4,
    /** Something went wrong while data was moving. [0] int: the error code. [1] text: its description. */
    CORVANE_FILE_UPLOAD_EVENT_ERROR = 5,
    /** A response header. [0] text: the name. [1] text: the value. */
    CORVANE_FILE_UPLOAD_EVENT_HEADER = 6,
    /** A redirect. [0] text: the Location. [1] bool, in/out: whether to follow it. */
    CORVANE_FILE_UPLOAD_EVENT_REDIRECT = 7,
    /** The server sets a cookie. [0] to [4] text: name, value, expiration, domain and path. [5] bool: secure. */
    CORVANE_FILE_UPLOAD_EVENT_SET_COOKIE = 8,
    /** The server has presented its certificate. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_FILE_UPLOAD_EVENT_SSL_SERVER_AUTHENTICATION = 9,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_FILE_UPLOAD_EVENT_SSL_STATUS = 10,
    /** A body begins. [0] int: a corvane_transfer_direction. */
    CORVANE_FILE_UPLOAD_EVENT_START_TRANSFER = 11,
    /** The status line. [0] text: the version. [1] int: the status code. [2] text: the reason. */
    CORVANE_FILE_UPLOAD_EVENT_STATUS = 12,
    /** Part of a body has moved. [0] int: the direction. [1] int64: the bytes so far. [2] int: the percent, or -1.
     *  [3] bytes: what was received. */
    CORVANE_FILE_UPLOAD_EVENT_TRANSFER = 13,
    /** Comes before each START_TRANSFER, TRANSFER and END_TRANSFER of the upload. [0] int: 0 at the start, then a
     *  percent below 100, and 100 at the end. A body that has to be sent again starts again from 0. */
    CORVANE_FILE_UPLOAD_EVENT_UPLOAD_PROGRESS = 14
};

#endif
