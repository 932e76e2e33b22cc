/**
 * SMTPS: sends mail over SMTP, at once or through a queue folder.
 *
 * Set MAIL_SERVER, FROM, SEND_TO, SUBJECT and MESSAGE_TEXT, and call SEND. To send several messages over one
 * connection, call CONNECT before them and DISCONNECT after them.
 *
 * corvane/mail.h has its Config settings, and describes failures and queue folders. corvane/connections.h has the
 * settings of its connection, its proxy and TLS.
 */
#ifndef CORVANE_SMTP_H
#define CORVANE_SMTP_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/mail.h>

CORVANE_DECLARE_COMPONENT(SMTPS);

enum corvane_smtp_property {
    /** bool, -1 (true). Greets with EHLO, and with HELO when that is refused; when false, with HELO only. */
    CORVANE_SMTP_PROP_ALLOW_EXTENSIONS = 1,
    /** int, 0. A corvane_mail_auth_mechanism; with any other number there is no login. */
    CORVANE_SMTP_PROP_AUTH_MECHANISM = 2,
    /** text, "". The recipients that no header names, in the form of SEND_TO. */
    CORVANE_SMTP_PROP_BCC = 3,
    /** text, "". The recipients of the Cc header, in the form of SEND_TO. */
    CORVANE_SMTP_PROP_CC = 4,
    /** text, write-only. Setting it connects if need be, sends the text unchecked with CR LF, and reads one reply. */
    CORVANE_SMTP_PROP_COMMAND = 5,
    /** bool, false. Setting it to true runs CONNECT; false closes the connection at once, without QUIT. */
    CORVANE_SMTP_PROP_CONNECTED = 6,
    /** text, "". The Return-Receipt-To header. */
    CORVANE_SMTP_PROP_DELIVERY_NOTIFICATION_TO = 7,
    /** bool, false. Setting it does nothing. */
    CORVANE_SMTP_PROP_FIREWALL_AUTO_DETECT = 8,
    /** int, 0. A corvane_firewall_type. Setting it sets FIREWALL_PORT to that kind's usual port. */
    CORVANE_SMTP_PROP_FIREWALL_TYPE = 9,
    /** text, "". The proxy. A name is looked up at once, and reads back as its address. */
    CORVANE_SMTP_PROP_FIREWALL_HOST = 10,
    /** text, "". The password for the proxy, cut to 255 bytes. */
    CORVANE_SMTP_PROP_FIREWALL_PASSWORD = 11,
    /** int, 0. The proxy's port. */
    CORVANE_SMTP_PROP_FIREWALL_PORT = 12,
    /** text, "". The user for the proxy, cut to 255 bytes. */
    CORVANE_SMTP_PROP_FIREWALL_USER = 13,
    /** text, "". The From header, which reads back folded. Its address is the envelope's sender. After a first byte 7,
     *  the rest is the whole argument of MAIL FROM instead, such as "<ann@x.org> SIZE=1000", and the header keeps of it
     *  what ends with the address. */
    CORVANE_SMTP_PROP_FROM = 14,
    /** bool, read-only. Whether no method is at work. */
    CORVANE_SMTP_PROP_IDLE = 15,
    /** int, 0. A corvane_mail_importance. */
    CORVANE_SMTP_PROP_IMPORTANCE = 16,
    /** text, read-only. The last line that the server sent. */
    CORVANE_SMTP_PROP_LAST_REPLY = 17,
    /** text. The local address to connect from. It reads as the address in use, or else the one set, or else the name
     *  of this machine. */
    CORVANE_SMTP_PROP_LOCAL_HOST = 18,
    /** int, 25. The server's port. While connected, setting it fails with CORVANE_ERR_REMOTE_PORT_LOCKED. */
    CORVANE_SMTP_PROP_MAIL_PORT = 19,
    /** text, "". The server, whose certificate must bear this name. Without a proxy it is looked up at once, and reads
     *  back as its address. */
    CORVANE_SMTP_PROP_MAIL_SERVER = 20,
    /** bytes, empty. The body, with its leading dots already doubled by the host. It goes out with CR LF line ends, and
     *  with a second dot only on a line that is just ".". One CR LF more follows it, however it ends: "abc" arrives as
     *  "abc" CR LF, "abc" CR LF (or "abc" and a lone CR or LF) as "abc" CR LF CR LF, with an empty last line, and the
     *  empty body as one empty line. Bytes outside ASCII go out as they are; SEND says how they are labelled. */
    CORVANE_SMTP_PROP_MESSAGE = 21,
    /** text, "*". The Date header; "" for none. "*" is the time when the headers are built, and reads as that until the
     *  message is sent. */
    CORVANE_SMTP_PROP_MESSAGE_DATE = 22,
    /** int, read-only. How many headers were last built, for a message or for MESSAGE_HEADERS_STRING. */
    CORVANE_SMTP_PROP_MESSAGE_HEADER_COUNT = 23,
    /** text array, read-only. The name of each of them. */
    CORVANE_SMTP_PROP_MESSAGE_HEADER_FIELD = 24,
    /** text array, read-only. The value of each of them, encoded and folded. */
    CORVANE_SMTP_PROP_MESSAGE_HEADER_VALUE = 25,
    /** text, read-only. Builds the headers, and gives their lines and the empty line after them. */
    CORVANE_SMTP_PROP_MESSAGE_HEADERS_STRING = 26,
    /** text, "*". The Message-Id header; "" for none. "*" makes a new id for each message, and reads as the last one
     *  made. Any other text gets the angle brackets and the sender's domain if it lacks them. */
    CORVANE_SMTP_PROP_MESSAGE_ID = 27,
    /** int, 0. How many recipients SEND_TO, CC and BCC have together. Setting it drops the last, or adds empty ones. */
    CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_COUNT = 28,
    /** text array. The address of each recipient. One without an address is skipped. */
    CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_ADDRESS = 29,
    /** text array. The display name of each recipient. */
    CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_NAME = 30,
    /** text array. What follows the address in each RCPT command, such as "NOTIFY=SUCCESS". */
    CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_OPTIONS = 31,
    /** int array. The corvane_mail_recipient_type of each recipient. A bad index reads as 0. */
    CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_TYPE = 32,
    /** text, "". The body as plain text. It is stored as MESSAGE, so it reads back with the dots that start a line
     *  doubled, and it ends as MESSAGE does. */
    CORVANE_SMTP_PROP_MESSAGE_TEXT = 33,
    /** text, "". Further header lines. When the text starts with CR LF, they replace all the other headers. */
    CORVANE_SMTP_PROP_OTHER_HEADERS = 34,
    /** text, "". The password for the login. */
    CORVANE_SMTP_PROP_PASSWORD = 35,
    /** int, 0. A corvane_mail_priority. */
    CORVANE_SMTP_PROP_PRIORITY = 36,
    /** text, "". The Disposition-Notification-To header. */
    CORVANE_SMTP_PROP_READ_RECEIPT_TO = 37,
    /** text, "". The Reply-To header, which reads back folded. */
    CORVANE_SMTP_PROP_REPLY_TO = 38,
    /** text, "". The envelope's sender, when that is not the address in FROM. */
    CORVANE_SMTP_PROP_RETURN_PATH = 39,
    /** text, "". The recipients of the To header, such as: "Lee, Ann" <ann@example.org>, bob@example.org */
    CORVANE_SMTP_PROP_SEND_TO = 40,
    /** int, 0. A corvane_mail_sensitivity. */
    CORVANE_SMTP_PROP_SENSITIVITY = 41,
    /** bytes, empty. A server certificate to accept although it does not verify. */
    CORVANE_SMTP_PROP_SSL_ACCEPT_SERVER_CERT = 42,
    /** bytes, empty. The client's certificate. See corvane/certificates.h for this and the next four. */
    CORVANE_SMTP_PROP_SSL_CERT_ENCODED = 43,
    /** bytes, "MY". The store that holds it. */
    CORVANE_SMTP_PROP_SSL_CERT_STORE = 44,
    /** text, "". The store's password. */
    CORVANE_SMTP_PROP_SSL_CERT_STORE_PASSWORD = 45,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_SMTP_PROP_SSL_CERT_STORE_TYPE = 46,
    /** text, "". Setting it reads the store and selects the certificate. */
    CORVANE_SMTP_PROP_SSL_CERT_SUBJECT = 47,
    /** bytes, read-only. The server's certificate of the last handshake. */
    CORVANE_SMTP_PROP_SSL_SERVER_CERT = 48,
    /** int, 0. A corvane_ssl_start_mode. AUTOMATIC means STARTTLS on port 25, and TLS from the first byte
     *  on any other, so port 587 needs EXPLICIT. */
    CORVANE_SMTP_PROP_SSL_START_MODE = 49,
    /** text, "". The Subject header, which reads back folded. */
    CORVANE_SMTP_PROP_SUBJECT = 50,
    /** int, 60. How many seconds to wait for the server; 0 for no limit. Then the method fails with
     *  CORVANE_ERR_INTERRUPTED. */
    CORVANE_SMTP_PROP_TIMEOUT = 51,
    /** text, "". The user to log in as. But for NTLM, there is a login only when this and PASSWORD are both set. */
    CORVANE_SMTP_PROP_USER = 52
};

enum corvane_smtp_method {
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_SMTP_METHOD_CONFIG = 2,
    /** Connects, greets, starts TLS and logs in, as far as that is still to be done. Any failure closes the
     *  connection. */
    CORVANE_SMTP_METHOD_CONNECT = 3,
    /** Says QUIT and closes the connection. */
    CORVANE_SMTP_METHOD_DISCONNECT = 4,
    /** Waits a moment and serves the connection. */
    CORVANE_SMTP_METHOD_DO_EVENTS = 5,
    /** Asks who is on a mailing list (EXPN), and raises EXPAND_REPLY with each line of the answer. [0] text: the list;
     *  "" for the recipients of SEND_TO. */
    CORVANE_SMTP_METHOD_EXPAND = 6,
    /** Makes the method that is at work fail with CORVANE_ERR_INTERRUPTED. A message under way is not delivered,
     *  unless its final "." has gone out already. */
    CORVANE_SMTP_METHOD_INTERRUPT = 7,
    /** Sends the ".queued" files of a folder over one connection, then disconnects. The first file that fails ends the
     *  run, and the later ones stay queued. A file's recipients go out as SEND sends them, in further transactions
     *  after a 452, but any refused recipient fails the file. [0] text: the folder. */
    CORVANE_SMTP_METHOD_PROCESS_QUEUE = 8,
    /** Writes the message into a queue folder. [0] text: the folder. [1] text, out: the new file's path. */
    CORVANE_SMTP_METHOD_QUEUE = 9,
    /** Forgets the message: its recipients, headers, body and RETURN_PATH. Settings and the login stay. */
    CORVANE_SMTP_METHOD_RESET = 10,
    /** Sends the message, and succeeds once the server has taken it for each recipient that it has not refused. When
     *  it had to connect first, it then disconnects.
     *
     *  A recipient whose RCPT is answered with 452, as a server does once a transaction holds as many recipients as it
     *  takes, waits: the message goes to the recipients taken, and then, in a new transaction, to that recipient and
     *  those after it, as often as it takes. The body goes out again for each transaction, with its transfer events.
     *  A 452 to the first recipient of a transaction is a refusal like the others.
     *
     *  A recipient refused with any other 4xx or 5xx reply, temporary or not, is not tried again. When its Stop
     *  setting is on (corvane/mail.h) the send ends with CORVANE_ERR_SMTP_PROTOCOL and the reply, and the message of
     *  that transaction does not go out; otherwise the recipient raises ERROR and is skipped. When a transaction after
     *  the first fails, the recipients of the earlier ones have the message already. A 421 reply ends the send at
     *  once, as corvane/mail.h says.
     *
     *  The component labels no body: MAIL FROM has no BODY parameter unless FROM gives the whole argument, and the
     *  message has no MIME-Version, Content-Type or Content-Transfer-Encoding header but those of OTHER_HEADERS, so a
     *  body with bytes outside ASCII goes out unlabelled. Charset encodes the headers only. In CharsetMode 1, a
     *  Content-Type of text/plain and iso-2022-jp is added unless OTHER_HEADERS has one or replaces the
     *  headers. */
    CORVANE_SMTP_METHOD_SEND = 11,
    /** As SEND, with the command SAML in place of MAIL. */
    CORVANE_SMTP_METHOD_SEND_TO_TERMINAL_AND_EMAIL = 12,
    /** As SEND, with the command SEND. */
    CORVANE_SMTP_METHOD_SEND_TO_TERMINAL_ONLY = 13,
    /** As SEND, with the command SOML. */
    CORVANE_SMTP_METHOD_SEND_TO_TERMINAL_OR_EMAIL = 14,
    /** Asks the server about an address or a user (VRFY). [0] text: replaces SEND_TO. The server's answer is then added
     *  as one more To recipient. */
    CORVANE_SMTP_METHOD_VERIFY_ADDRESSES = 16
};

enum corvane_smtp_event {
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_SMTP_EVENT_CONNECTION_STATUS = 1,
    /** The body has been sent; the server has yet to take it. [0] int: the direction, always 0. */
    CORVANE_SMTP_EVENT_END_TRANSFER = 2,
    /** A recipient was refused and skipped, with CORVANE_ERR_SMTP_PROTOCOL and the server's reply, or the connection
     *  failed. A recipient that waits for a further transaction raises none. [0] int: the code. [1] text: its
     *  description. */
    CORVANE_SMTP_EVENT_ERROR = 3,
    /** A line of the answer to EXPAND. [0] text: the line without its code. */
    CORVANE_SMTP_EVENT_EXPAND_REPLY = 4,
    /** A line of the dialogue; never the password. [0] int: a corvane_mail_trace_kind. [1] text: the line. */
    CORVANE_SMTP_EVENT_PROTOCOL_TRACE = 5,
    /** The server's certificate has been checked. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_SMTP_EVENT_SSL_SERVER_AUTHENTICATION = 6,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_SMTP_EVENT_SSL_STATUS = 7,
    /** A body that is not empty starts to go out. [0] int: the direction, always 0. */
    CORVANE_SMTP_EVENT_START_TRANSFER = 8,
    /** More of the body has gone out. [0] int: the direction, always 0. [1] int64: its bytes so far. [2] int: the
     *  percentage. */
    CORVANE_SMTP_EVENT_TRANSFER = 9
};

#endif
