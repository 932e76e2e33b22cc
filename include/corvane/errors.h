/**
 * The codes that Set, Do and GetLastErrorCode give. GetLastError has the text that goes with one.
 *
 * A small number can mean different things to different operations, so some have several names.
 */
#ifndef CORVANE_ERRORS_H
#define CORVANE_ERRORS_H

enum corvane_error {
    CORVANE_OK = 0,

    /* ---- Every component ---- */

    /** An unknown setting, or Set of an unknown or read-only property. */
    CORVANE_ERR_UNKNOWN = -1,
    /** Memory ran out. The object stays usable. */
    CORVANE_ERR_OUT_OF_MEMORY = 200,
    /** A number is not one of those that its enumeration allows here. */
    CORVANE_ERR_INVALID_ENUMERATION = 222,
    /** CheckIndex: the array has no such element. */
    CORVANE_ERR_INDEX_OUT_OF_RANGE = 280,
    /** A wait timed out, was interrupted or lost its connection; the text says which. */
    CORVANE_ERR_INTERRUPTED = 301,
    /** The feature does not exist on this platform. */
    CORVANE_ERR_NOT_AVAILABLE = 306,
    /** Get or Set of an array element that does not exist. */
    CORVANE_ERR_INVALID_INDEX = 432,

    /* ---- The system ----
     * System errors keep the BSD numbering, since Linux's own would collide with the codes from 100 up. Up to 34 the
     * two agree, but for 11. The text is the code in brackets and the system's description. */

    /** An input or output error, or a system error that has no number here. */
    CORVANE_ERR_IO = 5,
    /** A NULL handle, a missing parameter array, or a value that cannot be used. */
    CORVANE_ERR_INVALID_ARGUMENT = 22,
    /** The peer has closed the connection that was being written to. */
    CORVANE_ERR_BROKEN_PIPE = 32,
    /** A send that must not block could not finish. Wait for READY_TO_SEND. */
    CORVANE_ERR_WOULD_BLOCK = 35,
    /** The connection is still being made. */
    CORVANE_ERR_IN_PROGRESS = 36,
    /** The local address and port are taken. */
    CORVANE_ERR_ADDRESS_IN_USE = 48,
    /** The local address is not one of this machine's. */
    CORVANE_ERR_ADDRESS_NOT_AVAILABLE = 49,
    /** There is no route to the network. */
    CORVANE_ERR_NETWORK_UNREACHABLE = 51,
    /** This machine aborted the connection. */
    CORVANE_ERR_CONNECTION_ABORTED = 53,
    /** The peer reset the connection. */
    CORVANE_ERR_CONNECTION_RESET = 54,
    /** There is no connection. */
    CORVANE_ERR_NOT_CONNECTED = 57,
    /** The system gave up on the peer. */
    CORVANE_ERR_TIMED_OUT = 60,
    /** Nothing listens on that port. */
    CORVANE_ERR_CONNECTION_REFUSED = 61,
    /** There is no route to the host. */
    CORVANE_ERR_HOST_UNREACHABLE = 65,

    /* ---- Files: the text of a failure names the file and gives the system's reason ---- */

    /** A file cannot be opened for reading. */
    CORVANE_ERR_FILE_OPEN = 3,
    /** A file cannot be created or opened for writing. */
    CORVANE_ERR_FILE_CREATE = 4,
    /** No file is open. */
    CORVANE_ERR_FILE_NOT_OPEN = 5,
    /** Reading a file failed. */
    CORVANE_ERR_FILE_READ = 6,
    /** Writing or closing a file failed. */
    CORVANE_ERR_FILE_WRITE = 7,
    /** Moving to a position in a file failed. */
    CORVANE_ERR_FILE_SEEK = 8,
    /** No temporary file can be made. */
    CORVANE_ERR_TEMP_FILE = 12,
    /** The file that is to take what is received cannot be opened. */
    CORVANE_ERR_LOCAL_FILE = 302,

    /* ---- Lists, codecs and character sets ---- */

    /** An element cannot be inserted at a negative index. */
    CORVANE_ERR_NEGATIVE_INDEX = -1,
    /** The entry to remove does not exist. */
    CORVANE_ERR_NO_SUCH_ENTRY = 232,
    /** There is no last entry to remove. */
    CORVANE_ERR_LIST_EMPTY = 433,
    /** Quoted-printable text holds a bad escape. */
    CORVANE_ERR_QUOTED_PRINTABLE = -1,
    /** Uuencoded text ends inside its data. */
    CORVANE_ERR_UU_SHORT = 1,
    /** Uuencoded text lacks its "end" line. */
    CORVANE_ERR_UU_NO_END = 2,
    /** The file for encoded or decoded data cannot be created. */
    CORVANE_ERR_CODEC_CREATE = 3,
    /** The file to encode or decode cannot be opened. */
    CORVANE_ERR_CODEC_OPEN = 4,
    /** The file to encode or decode cannot be read. */
    CORVANE_ERR_CODEC_READ = 5,
    /** Encoded or decoded data cannot be written to its file. */
    CORVANE_ERR_CODEC_WRITE = 6,
    /** Uuencoding needs a name for the "begin" line. */
    CORVANE_ERR_UU_NO_NAME = 7,
    /** The file for encoded or decoded data exists and may not be replaced. */
    CORVANE_ERR_CODEC_FILE_EXISTS = 8,
    /** The name of a file to encode or decode, or for the result, is too long. */
    CORVANE_ERR_CODEC_FILE_NAME = 16,
    /** Encoded data must be split, but its file name has no "?" for the part number. */
    CORVANE_ERR_CODEC_NO_MORE_PARTS = 17,
    /** The text to uudecode has no "begin" line. */
    CORVANE_ERR_UU_NO_BEGIN = 18,
    /** The format is a digest, which cannot be decoded. */
    CORVANE_ERR_CODEC_CANNOT_DECODE = 19,
    /** The text is not yEnc. */
    CORVANE_ERR_YENC_FORMAT = 21,
    /** yEnc text ends inside a block. */
    CORVANE_ERR_YENC_NO_END = 22,
    /** A yEnc line ends inside an escape. */
    CORVANE_ERR_YENC_ESCAPE = 23,
    /** yEnc data does not match its checksum. */
    CORVANE_ERR_YENC_CRC = 24,
    /** No codec has that format number. */
    CORVANE_ERR_CODEC_FORMAT = 25,
    /** A yEnc trailer ends where the value of its checksum should start. */
    CORVANE_ERR_YENC_EMPTY_CRC = 432,
    /** A text cannot be converted to or from the character set of CodePage. */
    CORVANE_ERR_UNCONVERTIBLE = 434,
    /** The HMAC algorithm is neither MD5 nor SHA1. */
    CORVANE_ERR_HMAC_ALGORITHM = 500,
    /** Compression cannot be started; the level may be wrong. */
    CORVANE_ERR_ZLIB_INIT = 508,
    /** Compressed data is corrupt. */
    CORVANE_ERR_ZLIB_DATA = 609,

    /* ---- Authentication and dates ---- */

    /** The server's NTLM or SASL message is malformed, or does not prove that it knows the password. */
    CORVANE_ERR_AUTHENTICATION = -1,
    /** A proxy or firewall refused the tunnel, or broke off while it was being set up. */
    CORVANE_ERR_FIREWALL = 118,
    /** An HTTP Digest challenge asks for an algorithm or a quality of protection that the library does not have. */
    CORVANE_ERR_DIGEST_CHALLENGE = 151,
    /** A text is not an RFC 822 date. */
    CORVANE_ERR_INVALID_DATE = 303,

    /* ---- Connections, proxies and TLS ---- */

    /** No host has that name. */
    CORVANE_ERR_HOST_UNKNOWN = 1,
    /** The name server did not answer; a later try may work. */
    CORVANE_ERR_HOST_TRY_AGAIN = 2,
    /** Looking the name up failed for good. */
    CORVANE_ERR_HOST_LOOKUP = 3,
    /** The name has no address of the kind wanted (see the setting UseIPv6). */
    CORVANE_ERR_HOST_NO_ADDRESS = 4,
    /** A file became shorter while it was being sent. */
    CORVANE_ERR_FILE_SHRANK = 10,
    /** The peer sent a line of more than 16 MiB where a reply was awaited, or an FTP or SNPP server a reply of more
     *  than 1 MiB in all its lines. The connection is closed. */
    CORVANE_ERR_LINE_TOO_LONG = 40,
    /** The remote port cannot change while there is a connection. */
    CORVANE_ERR_REMOTE_PORT_LOCKED = 100,
    /** The remote host cannot change while there is a connection. */
    CORVANE_ERR_REMOTE_HOST_LOCKED = 101,
    /** The remote host or the firewall's host is not set. */
    CORVANE_ERR_NO_ADDRESS = 102,
    /** There is a connection already, or it runs TLS already. */
    CORVANE_ERR_ALREADY_CONNECTED = 104,
    /** The local port cannot change while there is a connection. */
    CORVANE_ERR_LOCAL_PORT_LOCKED = 106,
    /** MaxLineLength cannot change while there is a connection. */
    CORVANE_ERR_LINE_LENGTH_LOCKED = 112,
    /** The remote port or the firewall's port is 0. */
    CORVANE_ERR_NO_PORT = 116,
    /** The TLS handshake failed or the certificate was refused, or a server spoke clear text or TLS out of turn. */
    CORVANE_ERR_TLS_HANDSHAKE = 276,
    /** The file to send cannot be opened. */
    CORVANE_ERR_SEND_FILE_OPEN = 302,
    /** A connection that was being listened for could not be accepted. */
    CORVANE_ERR_ACCEPT = 311,

    /* ---- Certificates and keys ---- */

    /** An empty certificate store value, or no bytes where a certificate is expected. */
    CORVANE_ERR_CERT_EMPTY = 1,
    /** The subject for a new certificate is not a list of key=value fields. */
    CORVANE_ERR_CERT_SUBJECT = 1,
    /** A certificate's file cannot be opened. */
    CORVANE_ERR_CERT_FILE = 1,
    /** The certificate store cannot be opened, or cannot do what was asked of it. */
    CORVANE_ERR_CERT_STORE = 271,
    /** The store does not hold that certificate. */
    CORVANE_ERR_CERT_NOT_FOUND = 272,
    /** A PEM store's file cannot be opened. */
    CORVANE_ERR_CERT_STORE_FILE = 280,
    /** An SSH2 key is damaged or of an unknown kind, or its password is wrong. */
    CORVANE_ERR_SSH_KEY = 280,
    /** OpenSSL refused a certificate, a key or a setting. The text ends with its messages. */
    CORVANE_ERR_OPENSSL = 282,
    /** Reading or writing a certificate failed. Where OpenSSL has a code of its own, that takes this one's place. */
    CORVANE_ERR_CERT_IO = 287,
    /** The start of a certificate's validity is not a time in whole seconds. */
    CORVANE_ERR_CERT_EFFECTIVE_DATE = 290,
    /** The end of a certificate's validity is not a time in whole seconds. */
    CORVANE_ERR_CERT_EXPIRATION_DATE = 291,
    /** An SSH2 key ends in the middle of a field. */
    CORVANE_ERR_KEY_TRUNCATED = 1080,
    /** A key text has a BEGIN line but no END line. */
    CORVANE_ERR_KEY_MARKER = 1424,

    /* ---- Messaging ---- */

    /** The server broke the SMPP protocol. */
    CORVANE_ERR_SMPP_PROTOCOL = 660,
    /** The user id cannot change while there is a connection. */
    CORVANE_ERR_USER_ID_LOCKED = 661,
    /** The password cannot change while there is a connection. */
    CORVANE_ERR_PASSWORD_LOCKED = 662,
    /** The SMPP version cannot change while there is a connection. */
    CORVANE_ERR_SMPP_VERSION_LOCKED = 663,
    /** A value does not fit its field. */
    CORVANE_ERR_FIELD_OUT_OF_RANGE = 664,
    /** There is no such SMPP version. */
    CORVANE_ERR_SMPP_VERSION = 665,
    /** There is no recipient of that index. */
    CORVANE_ERR_RECIPIENT_INDEX = 666,
    /** A parameter of the message is too long. */
    CORVANE_ERR_PARAMETER_TOO_LONG = 667,
    /** The server closed the connection. */
    CORVANE_ERR_SERVER_DISCONNECTED = 671,
    /** PROTOCOL is neither SMPP nor CIMD2, or the method has no form in the protocol chosen. */
    CORVANE_ERR_SMPP_PROTOCOL_CHOICE = 668,
    /** A CIMD2 packet from the centre is malformed. */
    CORVANE_ERR_CIMD_MESSAGE = 669,
    /** A CIMD2 message id is not "destination:timestamp". */
    CORVANE_ERR_CIMD_MESSAGE_ID = 670,
    /** The CIMD2 centre refused a request, or answered with an error. */
    CORVANE_ERR_CIMD = 760,
    /** An SMPP PDU is shorter than its header, or longer than 1 MiB. The connection is closed. */
    CORVANE_ERR_SMPP_PDU_LENGTH = 508,

    /* ---- TCP client and server ---- */

    /** The local host cannot change while the server listens. */
    CORVANE_ERR_LOCAL_HOST_LOCKED = 107,
    /** MaxConnections is out of range, or is set after LISTENING. */
    CORVANE_ERR_MAX_CONNECTIONS = 108,
    /** No connection has that id. */
    CORVANE_ERR_CONNECTION_ID = 126,
    /** A client was turned away, since the server has MaxConnections already. */
    CORVANE_ERR_NO_CONNECTION_SLOT = 200,
    /** OpenSSL refused the server's certificate or key, as too weak perhaps. */
    CORVANE_ERR_SERVER_CONTEXT = 273,
    /** TLS needs a certificate with its private key, selected before LISTENING is set. */
    CORVANE_ERR_SERVER_CERTIFICATE = 281,
    /** A client's TLS data is corrupt, or TLS has been started on that connection already. */
    CORVANE_ERR_SERVER_TLS = 284,
    /** The method has to wait, and TIMEOUT is 0. */
    CORVANE_ERR_MUST_BLOCK = 702,
    /** The connection is still sending a file. */
    CORVANE_ERR_SENDING_FILE = 703,

    /* ---- HTTP ---- */

    /** A body that claims to be gzip does not start like one. */
    CORVANE_ERR_GZIP_HEADER = 102,
    /** Another request is running. */
    CORVANE_ERR_BUSY = 143,
    /** The status is neither 2xx nor 101. The text holds it, and the response can be read as usual. An answer whose
     *  first line is no status line fails so too, with what that line holds in the place of code and reason. */
    CORVANE_ERR_HTTP_STATUS = 151,
    /** The response is cut, malformed, has a NUL in its head or cannot be decompressed, or a value for the request
     *  would change the request's head. */
    CORVANE_ERR_HTTP_PROTOCOL = 151,
    /** The URL has no server, or an impossible port. */
    CORVANE_ERR_HTTP_NO_SERVER = 152,
    /** The URL's scheme is neither http nor https, or a tunnel cannot use the proxy's authentication scheme. */
    CORVANE_ERR_HTTP_SCHEME = 153,
    /** There were more redirects than MaxRedirectAttempts. */
    CORVANE_ERR_TOO_MANY_REDIRECTS = 310,

    /* ---- XML ---- */

    /** A DOM file is too short to be one. */
    CORVANE_ERR_DOM_FILE_SHORT = -1,
    /** The file is no DOM file, or is damaged. */
    CORVANE_ERR_DOM_FILE_DAMAGED = -2,
    /** An end tag, or an END line of a calendar, does not match what is open. */
    CORVANE_ERR_XML_UNBALANCED_TAG = 201,
    /** The prefix of an element has not been declared. */
    CORVANE_ERR_XML_ELEMENT_PREFIX = 202,
    /** The prefix of an attribute has not been declared. */
    CORVANE_ERR_XML_ATTRIBUTE_PREFIX = 203,
    /** The markup, or a line of a calendar, is malformed. */
    CORVANE_ERR_XML_MARKUP = 204,
    /** The document ends in the middle of a tag or other markup. */
    CORVANE_ERR_XML_END_STATE = 205,
    /** The document or calendar ends while an element or component is open. */
    CORVANE_ERR_XML_UNCLOSED_ELEMENTS = 206,
    /** The path is malformed, or a step such as "[3]" is out of range. */
    CORVANE_ERR_XML_XPATH = 207,
    /** A step of the path finds no element. */
    CORVANE_ERR_XML_NO_SUCH_CHILD = 208,
    /** The path begins with another name than the document does. */
    CORVANE_ERR_XML_TOP_MISMATCH = 209,
    /** There is no XML tree: nothing was parsed, the text held no element, or BUILD_DOM was off. */
    CORVANE_ERR_XML_NO_TREE = 210,
    /** The document must have exactly one top-level element. */
    CORVANE_ERR_XML_SEVERAL_ROOTS = 211,
    /** The document must have no text outside its elements. */
    CORVANE_ERR_XML_TEXT_OUTSIDE_ROOT = 212,
    /** An element, or a component of a calendar, lies inside 256 others. */
    CORVANE_ERR_XML_TOO_DEEP = 213,
    /** The markup of an element is only available while the document's text is kept (CacheContent). */
    CORVANE_ERR_XML_TEXT_NOT_KEPT = 214,
    /** The XML file cannot be opened. */
    CORVANE_ERR_XML_FILE = 302,
    /** That cannot be written at this point of a document, or its prefix already stands for another namespace. */
    CORVANE_ERR_XML_WRITE = 401,
    /** The text is not a name for an element or attribute. */
    CORVANE_ERR_XML_NAME = 402,
    /** The path of the value to set skips an element, or names an attribute before its last step. */
    CORVANE_ERR_XML_UPDATE_PATH = 555,

    /* ---- JSON ---- */

    /** No failure: the document has a node at XPATH_AFTER_PARSE. It is selected, and the error text is its text. */
    CORVANE_ERR_XPATH_FOUND = -1,
    /** The text is not JSON, or ends before its document does. */
    CORVANE_ERR_JSON_MARKUP = 10232,
    /** With RequireJSONContentType: the content type of the answer does not name JSON. */
    CORVANE_ERR_JSON_CONTENT_TYPE = 10232,
    /** The path selects no node of the JSON document: a step finds nothing or cannot be read, or the path is "."
     *  (for RADAZ also ""). The text is always "Invalid XPath.", and the selection stays where it was. */
    CORVANE_ERR_JSON_XPATH = 10233,
    /** There is no JSON tree to select in: nothing was parsed, or BUILD_DOM was off. */
    CORVANE_ERR_JSON_NO_TREE = 10234,

    /* ---- iCalendar ---- */

    /** An alarm has an action but no trigger. */
    CORVANE_ERR_ALARM_TRIGGER = 702,
    /** An alarm has a duration without a repeat count, or the reverse. */
    CORVANE_ERR_ALARM_REPEAT = 703,
    /** The text to export has no BEGIN:VCALENDAR line. */
    CORVANE_ERR_CALENDAR_EXPORT = 704,

    /* ---- MIME ---- */

    /** The message has no such part. */
    CORVANE_ERR_MIME_PART_INDEX = 280,
    /** The message's MIME-Version is missing, or is not 1.0. */
    CORVANE_ERR_MIME_VERSION = 281,
    /** A multipart message ends before its closing delimiter. */
    CORVANE_ERR_MIME_BOUNDARY = 282,
    /** A file to attach or embed cannot be opened. */
    CORVANE_ERR_MIME_FILE_NOT_FOUND = 283,
    /** The file for a decoded part cannot be made. */
    CORVANE_ERR_MIME_TEMP_FILE = 285,
    /** The file that holds a received message cannot be read. */
    CORVANE_ERR_MIME_MESSAGE_FILE = 286,

    /* ---- OAuth ---- */

    /** The wait for the user timed out, or the host's event loop ended it; the text says which. */
    CORVANE_ERR_OAUTH_WAIT = 1,
    /** The browser could not be started, or ended with a failure before the redirect came. */
    CORVANE_ERR_OAUTH_BROWSER = 256,
    /** The flow has ended without an access token. */
    CORVANE_ERR_OAUTH_NO_TOKEN = 801,
    /** SERVER_AUTH_URL is not set. */
    CORVANE_ERR_OAUTH_NO_AUTH_URL = 802,
    /** CLIENT_ID is not set. */
    CORVANE_ERR_OAUTH_NO_CLIENT_ID = 803,
    /** CLIENT_SECRET is not set. */
    CORVANE_ERR_OAUTH_NO_CLIENT_SECRET = 804,
    /** The token is not a bearer token. */
    CORVANE_ERR_OAUTH_TOKEN_TYPE = 806,
    /** The user has not consented: the normal first result of a flow of two calls, and that of a refusal. */
    CORVANE_ERR_OAUTH_NO_CODE = 809,
    /** SERVER_TOKEN_URL is not set. */
    CORVANE_ERR_OAUTH_NO_TOKEN_URL = 810,
    /** The server's reply names an error, or is not a JSON object. */
    CORVANE_ERR_OAUTH_REPLY = 811,

    /* ---- Feeds ---- */

    /** A feed or OPML file cannot be opened for reading. */
    CORVANE_ERR_FEED_FILE_OPEN = 302,
    /** A feed file cannot be created. */
    CORVANE_ERR_FEED_FILE_CREATE = 302,
    /** Writing or closing a feed file failed; the old file, if any, is left as it was. */
    CORVANE_ERR_FEED_FILE_WRITE = 128,
    /** RSS_VERSION is not a corvane_rss_version. */
    CORVANE_ERR_RSS_VERSION = 230,
    /** An isPermaLink text is neither true nor false. */
    CORVANE_ERR_RSS_PERMALINK = 235,
    /** PUT of the Atom component has nothing to send: no update entry has gone out since the last file upload or
     *  DELETE_RESOURCE. */
    CORVANE_ERR_ATOM_NO_BODY = 236,
    /** The root element of an OPML file is not opml. */
    CORVANE_ERR_OPML_ROOT = 800,

    /* ---- SOAP ---- */

    /** The selected element of the answer has no attribute of that name. */
    CORVANE_ERR_SOAP_NO_ATTRIBUTE = 107,
    /** METHOD is empty. */
    CORVANE_ERR_SOAP_NO_METHOD = 171,
    /** METHOD_URI is empty. */
    CORVANE_ERR_SOAP_NO_METHOD_URI = 172,
    /** The answer is a SOAP fault; FAULT_CODE, FAULT_STRING and FAULT_ACTOR read it. */
    CORVANE_ERR_SOAP_FAULT = 173,
    /** No parameter has that name. */
    CORVANE_ERR_SOAP_NO_PARAM = 174,

    /* ---- OData ---- */

    /** SERVICE_ROOT_URI is empty. */
    CORVANE_ERR_ODATA_NO_ROOT = 901,
    /** The service refused the request, or answered with an error document; the text is what it said. */
    CORVANE_ERR_ODATA_SERVICE = 902,
    /** A navigation property names an association or a role that the metadata do not have. */
    CORVANE_ERR_ODATA_SCHEMA = 903,
    /** A property of the entry to be written has no name. */
    CORVANE_ERR_ODATA_PROPERTY_NAME = 906,

    /* ---- Forms and uploads ---- */

    /** The setting FormVarContentType names a form variable that does not exist. */
    CORVANE_ERR_FORM_VAR_INDEX = 159,
    /** Every name for an upload's temporary file is taken. */
    CORVANE_ERR_UPLOAD_TEMP_FILE = 160,
    /** The form's ENCODING is not a corvane_form_encoding. */
    CORVANE_ERR_FORM_ENCODING = 432,

    /* ---- Sending mail ---- */

    /** The mail server refused a command (the text has its reply), or a command would hold a line break. */
    CORVANE_ERR_SMTP_PROTOCOL = 161,
    /** In the ERROR event: the connection to the mail server could not be made, or broke. */
    CORVANE_ERR_SMTP_CONNECTION = 162,
    /** The message has no FROM. */
    CORVANE_ERR_SMTP_NO_SENDER = 164,
    /** The message has no To recipient, and AllowEmptyTo is off. */
    CORVANE_ERR_SMTP_NO_RECIPIENT = 165,
    /** A mail component was asked for an action from an event of another one. */
    CORVANE_ERR_SMTP_BUSY = 166,
    /** The setting AttachmentType needs the index of an attachment. */
    CORVANE_ERR_MAIL_ATTACHMENT_INDEX = 169,
    /** The temporary file of a MIME message cannot be created; see the setting TempFilePath. */
    CORVANE_ERR_MAIL_TEMP_FILE = 170,
    /** The queue folder cannot be read, or a queue file cannot be made or is not whole. */
    CORVANE_ERR_MAIL_QUEUE = 302,
    /** The HTML_FILE of HTMLMailerS cannot be opened. */
    CORVANE_ERR_MAIL_HTML_FILE = 302,

    /* ---- Retrieving mail ---- */

    /** The POP server refused a command (the text has its reply), failed to prove that it knows the password, or a
     *  command would hold a line break ("Command contains a line break."). */
    CORVANE_ERR_POP_PROTOCOL = 171,
    /** In the ERROR event: the connection to the POP server could not be made, or broke. */
    CORVANE_ERR_POP_CONNECTION = 172,
    /** A POPS object was asked for an action from an event of its own. */
    CORVANE_ERR_POP_BUSY = 174,
    /** APOP, but the server's greeting holds no timestamp. */
    CORVANE_ERR_POP_APOP_TIMESTAMP = 175,
    /** The IMAP server refused a command (the text has its tagged line), broke the protocol, sent nothing for a
     *  message that a fetch asked for, announced a literal too long to hold, or failed to prove that it knows the
     *  password; or a command would hold a line break ("Command contains a line break."). */
    CORVANE_ERR_IMAP_PROTOCOL = 311,
    /** An IMAPS object was asked for an action from an event of its own. */
    CORVANE_ERR_IMAP_BUSY = 312,
    /** An IMAPS action that needs a selected mailbox, with none selected. */
    CORVANE_ERR_IMAP_NO_MAILBOX = 314,
    /** An IMAPS action that needs MESSAGE_SET (or a part id), without one. */
    CORVANE_ERR_IMAP_EMPTY_SET = 315,
    /** LOCAL_FILE exists and OVERWRITE is off; the file is left as it is. */
    CORVANE_ERR_IMAP_FILE_EXISTS = 318,

    /* ---- LDAP ---- */

    /** A simple bind with a DN and no password, which a server may take for an unauthenticated bind (RFC 4513
     *  section 5.1.2). Nothing is sent. */
    CORVANE_ERR_LDAP_UNAUTHENTICATED_BIND = 332,
    /** An LDAPS action while another runs or a search in SingleResultMode is open. */
    CORVANE_ERR_LDAP_BUSY = 334,
    /** The search filter is not one that can be sent ("Error in search filter."). Nothing is sent. */
    CORVANE_ERR_LDAP_FILTER = 335,
    /** The connection closed during an operation, StartTLS was refused, a refused automatic bind ended the
     *  operation, the server failed to prove that it knows the password, or it answered out of turn. */
    CORVANE_ERR_LDAP_PROTOCOL = 336,
    /** A received message could not be decoded, or declares a length that is not read or is above
     *  MaxResponseLength. */
    CORVANE_ERR_LDAP_MALFORMED = 446,
    /** A required element of a received message is missing. */
    CORVANE_ERR_LDAP_NO_ELEMENT = 447,
    /* ---- File transfer ---- */

    /** The FTP server refused a command (the text is "FTP protocol error: " and its reply), gave an unusable passive
     *  address, or left a login unfinished; or a command would hold a line break ("Command contains a line
     *  break."), and nothing was sent. */
    CORVANE_ERR_FTP_PROTOCOL = 141,
    /** In the ERROR event: the control connection could not be made, or broke. */
    CORVANE_ERR_FTP_CONNECTION = 142,
    /** An FTPS object was asked for an action from an event of its own. */
    CORVANE_ERR_FTP_BUSY = 143,
    /** The LOCAL_FILE of an upload could not be read whole. */
    CORVANE_ERR_FTP_LOCAL_READ = 144,
    /** LOCAL_FILE is empty or cannot be opened, or a download resumes into a file that does not exist. */
    CORVANE_ERR_FTP_LOCAL_FILE = 145,
    /** An upload without REMOTE_FILE. */
    CORVANE_ERR_FTP_NO_REMOTE_FILE = 146,
    /** A download brought fewer bytes than SIZE announced, though the server reported success. */
    CORVANE_ERR_FTP_SHORT_DOWNLOAD = 147,
    /** LOCAL_FILE exists and OVERWRITE is off; the file is left as it is. */
    CORVANE_ERR_FTP_FILE_EXISTS = 148,

    /* ---- News ---- */

    /** The news server refused a command (the text has its status line), or a command would hold a line break
     *  ("Command contains a line break."). */
    CORVANE_ERR_NNTP_PROTOCOL = 181,
    /** In the ERROR event: the connection to the news server could not be made, or broke. */
    CORVANE_ERR_NNTP_CONNECTION = 182,
    /** A post without FROM. */
    CORVANE_ERR_NNTP_NO_SENDER = 184,
    /** A post without SUBJECT. */
    CORVANE_ERR_NNTP_NO_SUBJECT = 185,
    /** A post with neither NEWSGROUPS nor CURRENT_GROUP. */
    CORVANE_ERR_NNTP_NO_GROUP = 186,
    /** An NNTPS object was asked for an action from an event of its own. */
    CORVANE_ERR_NNTP_BUSY = 187,

    /* ---- Terminals ---- */

    /** In the ERROR event: a subnegotiation longer than 1020 bytes; the bytes beyond are dropped. */
    CORVANE_ERR_TELNET_SUBOPTION_TOO_LONG = 191,

    /* ---- Paging ---- */

    /** The paging server refused a command or said something unexpected (the text has its line), or a command would
     *  hold a line break ("Command contains a line break."). */
    CORVANE_ERR_SNPP_PROTOCOL = 321,
    /** In the ERROR event: the connection to the paging server could not be made, or broke. */
    CORVANE_ERR_SNPP_CONNECTION = 322,
    /** An SNPPS object was asked for an action from an event of its own. */
    CORVANE_ERR_SNPP_BUSY = 323,
    /** SEND_PAGE without PAGER_ID. */
    CORVANE_ERR_SNPP_NO_PAGER = 324,

    /* ---- WebDAV and CalDAV ---- */

    /** The answer to a calendar-query REPORT is no DAV:multistatus. */
    CORVANE_ERR_CALDAV_UNRECOGNIZED_RESPONSE = 700,
    /** Raised through the Error event, not returned: the answer to a calendar-query REPORT was empty. */
    CORVANE_ERR_CALDAV_EMPTY_CALENDAR = 701,
    /** A REPORT's filter lacks what it needs: a start date for free-busy, calendar data for recurrence dates. Nothing
     *  is sent. */
    CORVANE_ERR_CALDAV_REPORT_FILTER = 704,

    /** The name of a property, prefix, lock scope or lock type is no XML name, or a header value would hold a line
     *  break. Nothing is sent. */
    CORVANE_ERR_DAV_INVALID_VALUE = 222,
    /** "Array size cannot be negative.": a negative NAMESPACE_COUNT or PROPERTY_COUNT. */
    CORVANE_ERR_DAV_NEGATIVE_COUNT = 231,
    /** A COPY, MOVE, DELETE or MKCOL answered with 207, or a LOCK with a 2xx other than 200 and 201. The text is the
     *  status line. */
    CORVANE_ERR_DAV_STATUS = 471,
    /** "No such property.": no property of the lists has the name. */
    CORVANE_ERR_DAV_NO_SUCH_PROPERTY = 472,
    /** "Invalid property index." */
    CORVANE_ERR_DAV_PROPERTY_INDEX = 473,
    /** "Invalid property operation: operation not supported." */
    CORVANE_ERR_DAV_INVALID_OPERATION = 475,
    /** "Server did not return a locktoken value." The lock that the server may hold is not known. */
    CORVANE_ERR_DAV_NO_LOCK_TOKEN = 476,
    /** A property update would set or remove nothing. Nothing is sent. */
    CORVANE_ERR_DAV_NO_PROPERTY_OPERATIONS = 477,

    /* ---- Instant messaging ---- */

    /** The server ended the stream with an error, or answered a request with an error stanza; the text has what it
     *  said. */
    CORVANE_ERR_XMPP_ERROR = 600,
    /** A text for a stanza holds a control character that XML does not allow, or a value is out of range. Nothing is
     *  sent. */
    CORVANE_ERR_XMPP_INVALID_ARGUMENT = 202,
    /** The server closed the connection while a request waited for its reply. */
    CORVANE_ERR_XMPP_DISCONNECTED = 601,
    /** User or Resource was set while connected; the address is left as it was. */
    CORVANE_ERR_XMPP_CONNECTED = 602,
    /** The server's stream is not an XMPP stream, or an element of it cannot be read. The connection is closed. */
    CORVANE_ERR_XMPP_INVALID_XML = 603,
    /** The server requires TLS, and SSL_START_MODE says not to use it. */
    CORVANE_ERR_XMPP_TLS_REQUIRED = 605,
    /** The login: the server's answer cannot be taken, or its proof of the password is wrong. The connection is
     *  closed. */
    CORVANE_ERR_XMPP_AUTHENTICATION = 604,
    /** SSL_START_MODE asks for STARTTLS, and the server does not offer it or refuses it. The connection is closed and
     *  no credentials were sent. */
    CORVANE_ERR_XMPP_TLS_UNAVAILABLE = 606,
    /** The server refused the login. The connection is closed. */
    CORVANE_ERR_XMPP_LOGIN_FAILED = 607,
    /** SendFile without LOCAL_FILE. */
    CORVANE_ERR_XMPP_NO_LOCAL_FILE = 610,
    /** A file transfer broke its protocol: an answer, a bytestream or an offer that cannot be taken, or an empty
     *  FileName from StartTransfer. The transfer, if there was one, has ended. */
    CORVANE_ERR_XMPP_FILE_TRANSFER = 611,
    /** A received file would replace one in LOCAL_DIRECTORY, and OVERWRITE is off; the file is left as it is. */
    CORVANE_ERR_XMPP_FILE_EXISTS = 613,
};

#endif
