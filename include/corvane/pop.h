/**
 * POPS: retrieves and deletes mail over POP3.
 *
 * Set REMOTE_HOST, USER and PASSWORD, and call CONNECT. MESSAGE_COUNT then asks how many messages there are; set
 * MESSAGE_NUMBER and call RETRIEVE for one of them, which fills MESSAGE_TEXT, the headers and the recipients, and
 * writes LOCAL_FILE when that is set. DELETE marks the message, and DISCONNECT's QUIT deletes what is marked. Unlike
 * the other mail components, POPS never connects by itself.
 *
 * Config settings, beside those of corvane/connections.h (here lines end at CR LF only, and the texts of a failed wait
 * are "Timeout." and "Interrupted." as they stand, and "Disconnected." when the server closed the connection):
 *
 *   AuthorizationIdentity         text, "". Whom to act for, with PLAIN and DIGEST-MD5.
 *   AutoDecodeSubject             bool, true. MESSAGE_SUBJECT, MESSAGE_FROM, MESSAGE_TO, MESSAGE_CC and
 *                                 MESSAGE_REPLY_TO have their encoded words (RFC 2047) decoded into the CodePage;
 *                                 with CodePage 0 their bytes keep the character set that the word names.
 *   GetMessageSize                bool, 0. RETRIEVE first asks for the message's size (LIST n, once for each
 *                                 message), which TRANSFER's percentages need; when refused, they stay 0.
 *   AllowTerminationOctetInBody   bool, 0. A line of one "." behind which more bytes have arrived already is part of
 *                                 the body. It depends on timing, and is for servers that do not stuff their dots.
 *   CharsetMode                   int, 0. With 1, ISO-2022-JP words in the address and subject headers are decoded
 *                                 to Shift_JIS in the header list, and so is the body of a message that has them.
 *
 * Failures. A refusal gives CORVANE_ERR_POP_PROTOCOL with the server's line, and leaves the connection open; so does a
 * refused login. A failure before the login (the greeting, STLS, the handshake) closes the connection, so that no
 * password can follow in clear text. A USER or PASSWORD that holds a line break fails with CORVANE_ERR_POP_PROTOCOL
 * and "Command contains a line break.", and nothing is sent; COMMAND goes out as it stands. From an event, the methods
 * and the properties that act fail with CORVANE_ERR_POP_BUSY; INTERRUPT works, and the method at work then fails with
 * CORVANE_ERR_INTERRUPTED. The rest of a message that an interruption cut short is read and dropped by the next
 * command. A message counts as retrieved only when it arrived whole and LOCAL_FILE has all of it.
 */
#ifndef CORVANE_POP_H
#define CORVANE_POP_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/mail.h>

CORVANE_DECLARE_COMPONENT(POPS);

/** The logins of AUTH_MECHANISM. With any other number there is none. */
enum corvane_pop_auth_mechanism {
    /** USER and PASS. */
    CORVANE_POP_AUTH_USER_PASS = 0,
    CORVANE_POP_AUTH_CRAM_MD5 = 1,
    /** The user may be written DOMAIN\name. */
    CORVANE_POP_AUTH_NTLM = 2,
    /** Needs a timestamp in the server's greeting, or fails with CORVANE_ERR_POP_APOP_TIMESTAMP. */
    CORVANE_POP_AUTH_APOP = 3,
    CORVANE_POP_AUTH_PLAIN = 4,
    /** The server must prove that it knows the password, or the login fails with CORVANE_ERR_POP_PROTOCOL and the
     *  connection closes. */
    CORVANE_POP_AUTH_DIGEST_MD5 = 5,
    /** Refused with CORVANE_ERR_NOT_AVAILABLE. */
    CORVANE_POP_AUTH_GSSAPI = 6
};

enum corvane_pop_property {
    /** int, 0. A corvane_pop_auth_mechanism. */
    CORVANE_POP_PROP_AUTH_MECHANISM = 1,
    /** text, write-only. Sends the text as it is with CR LF, and reads one reply line; "" only reads the next line,
     *  which is how to read the lines of a multi-line answer, and then a line that is not "+..." is no failure. The
     *  password of PASS, the initial response of AUTH and the lines that answer its challenges show as "****" in the
     *  trace and in RecordToFile, in a text of several lines too. */
    CORVANE_POP_PROP_COMMAND = 2,
    /** bool, false. Setting it to true runs CONNECT; false closes the connection at once, without QUIT. */
    CORVANE_POP_PROP_CONNECTED = 3,
    /** bool, false. Setting it does nothing. */
    CORVANE_POP_PROP_FIREWALL_AUTO_DETECT = 4,
    /** int, 0. A corvane_firewall_type. Setting it sets FIREWALL_PORT to that kind's usual port. */
    CORVANE_POP_PROP_FIREWALL_TYPE = 5,
    /** text, "". The proxy. A name is looked up at once, and reads back as its address. */
    CORVANE_POP_PROP_FIREWALL_HOST = 6,
    /** text, "". The password for the proxy, cut to 255 bytes. */
    CORVANE_POP_PROP_FIREWALL_PASSWORD = 7,
    /** int, 0. The proxy's port. */
    CORVANE_POP_PROP_FIREWALL_PORT = 8,
    /** text, "". The user for the proxy, cut to 255 bytes. */
    CORVANE_POP_PROP_FIREWALL_USER = 9,
    /** bool, read-only. Whether no method is at work. */
    CORVANE_POP_PROP_IDLE = 10,
    /** bool, false. MESSAGE_TEXT and LOCAL_FILE start with the headers and the empty line after them. */
    CORVANE_POP_PROP_INCLUDE_HEADERS = 11,
    /** text, read-only. The last line that the server sent. */
    CORVANE_POP_PROP_LAST_REPLY = 12,
    /** text, "". The file that RETRIEVE writes the message to, with CR LF line ends; "" for none. It is opened before
     *  RETR (CORVANE_ERR_LOCAL_FILE when it cannot be) and emptied only once the server has said yes, so a refusal
     *  leaves an old file as it was. A failed write fails RETRIEVE with CORVANE_ERR_FILE_WRITE once the message has
     *  been read. RETRIEVE_HEADERS and MAX_LINES write no file. Read through a number above 10000 it gives NULL. */
    CORVANE_POP_PROP_LOCAL_FILE = 13,
    /** text. The local address to connect from. */
    CORVANE_POP_PROP_LOCAL_HOST = 14,
    /** int, 110. The server's port. While connected, setting it fails with CORVANE_ERR_REMOTE_PORT_LOCKED. */
    CORVANE_POP_PROP_REMOTE_PORT = 15,
    /** text, "". The server, whose certificate must bear this name. Without a proxy it is looked up at once, and reads
     *  back as its address. */
    CORVANE_POP_PROP_REMOTE_HOST = 16,
    /** int, 0. With a positive number, RETRIEVE asks for the headers and that many lines of the body (TOP). */
    CORVANE_POP_PROP_MAX_LINES = 17,
    /** bytes, read-only. The same as MESSAGE_TEXT, with its length. */
    CORVANE_POP_PROP_MESSAGE = 18,
    /** text, read-only. The Cc header of the message. */
    CORVANE_POP_PROP_MESSAGE_CC = 19,
    /** int, read-only. How many messages the mailbox has (STAT). Asked for once after CONNECT, DELETE, RESET or
     *  COMMAND; while a method is at work it reads as the last answer, or 0 with CORVANE_ERR_POP_BUSY as the last
     *  error. A refusal reads as 0, with the failure as the last error. */
    CORVANE_POP_PROP_MESSAGE_COUNT = 20,
    /** text, read-only. The Date header, as it stands. */
    CORVANE_POP_PROP_MESSAGE_DATE = 21,
    /** text, read-only. The From header. */
    CORVANE_POP_PROP_MESSAGE_FROM = 22,
    /** int, read-only. How many header lines the message has; a folded header counts once. */
    CORVANE_POP_PROP_MESSAGE_HEADER_COUNT = 23,
    /** text array, read-only. The name of each header. A bad index reads as "", with CORVANE_ERR_INVALID_INDEX as the
     *  last error. */
    CORVANE_POP_PROP_MESSAGE_HEADER_FIELD = 24,
    /** text array, read-only. The value of each header; the lines of a folded one are joined by a TAB. */
    CORVANE_POP_PROP_MESSAGE_HEADER_VALUE = 25,
    /** text, read-only. "Name: value" and CR LF for each header. */
    CORVANE_POP_PROP_MESSAGE_HEADERS_TEXT = 26,
    /** int, 1. The message that RETRIEVE, DELETE, MESSAGE_SIZE and MESSAGE_UID mean. Setting it forgets the message
     *  that was retrieved. */
    CORVANE_POP_PROP_MESSAGE_NUMBER = 27,
    /** int, read-only. How many recipients the To and Cc headers name. */
    CORVANE_POP_PROP_MESSAGE_RECIPIENT_COUNT = 28,
    /** text array, read-only. The address of each recipient. A bad index reads as "", with CORVANE_ERR_INVALID_INDEX
     *  as the last error. */
    CORVANE_POP_PROP_MESSAGE_RECIPIENT_ADDRESS = 29,
    /** text array, read-only. The display name of each recipient. */
    CORVANE_POP_PROP_MESSAGE_RECIPIENT_NAME = 30,
    /** text array, read-only. Always "". */
    CORVANE_POP_PROP_MESSAGE_RECIPIENT_OPTIONS = 31,
    /** int array, read-only. The corvane_mail_recipient_type of each recipient, TO or CC. A bad index reads as 0. */
    CORVANE_POP_PROP_MESSAGE_RECIPIENT_TYPE = 32,
    /** text, read-only. The Reply-To header. */
    CORVANE_POP_PROP_MESSAGE_REPLY_TO = 33,
    /** int, read-only. The size of message MESSAGE_NUMBER (LIST n), asked for once; between methods only, as
     *  MESSAGE_COUNT. A message of 2^31 bytes or more reads as 2147483647; TOTAL_SIZE has 64 bits. */
    CORVANE_POP_PROP_MESSAGE_SIZE = 34,
    /** text, read-only. The Subject header. */
    CORVANE_POP_PROP_MESSAGE_SUBJECT = 35,
    /** text, read-only. The message as RETRIEVE received it, without the stuffed dots, with CR LF line ends: its body,
     *  or with INCLUDE_HEADERS the whole message. It is held once, and whole when RETRIEVE returns; from an event
     *  during RETRIEVE it reads as no more than its first megabyte. */
    CORVANE_POP_PROP_MESSAGE_TEXT = 36,
    /** text, read-only. The To header. */
    CORVANE_POP_PROP_MESSAGE_TO = 37,
    /** text, read-only. The unique id of message MESSAGE_NUMBER (UIDL n), asked for at each read; between methods
     *  only, as MESSAGE_COUNT, and otherwise the last answer. */
    CORVANE_POP_PROP_MESSAGE_UID = 38,
    /** text, "". The password for the login. */
    CORVANE_POP_PROP_PASSWORD = 39,
    /** bytes, empty. A server certificate to accept although it does not verify. */
    CORVANE_POP_PROP_SSL_ACCEPT_SERVER_CERT = 40,
    /** bytes, empty. The client's certificate. See corvane/certificates.h for this and the next four. */
    CORVANE_POP_PROP_SSL_CERT_ENCODED = 41,
    /** bytes, "MY". The store that holds it. */
    CORVANE_POP_PROP_SSL_CERT_STORE = 42,
    /** text, "". The store's password. */
    CORVANE_POP_PROP_SSL_CERT_STORE_PASSWORD = 43,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_POP_PROP_SSL_CERT_STORE_TYPE = 44,
    /** text, "". Setting it reads the store and selects the certificate. */
    CORVANE_POP_PROP_SSL_CERT_SUBJECT = 45,
    /** bytes, read-only. The server's certificate of the last handshake. */
    CORVANE_POP_PROP_SSL_SERVER_CERT = 46,
    /** int, 0. A corvane_ssl_start_mode. AUTOMATIC means STLS on port 110, and TLS from the first byte on any other. */
    CORVANE_POP_PROP_SSL_START_MODE = 47,
    /** int, 60. How many seconds to wait for the server; 0 for no limit. Then the method fails with
     *  CORVANE_ERR_INTERRUPTED and "Timeout.". */
    CORVANE_POP_PROP_TIMEOUT = 48,
    /** int64, read-only. How many bytes the mailbox holds (STAT), asked for as MESSAGE_COUNT. */
    CORVANE_POP_PROP_TOTAL_SIZE = 49,
    /** text, "". The user to log in as. */
    CORVANE_POP_PROP_USER = 50
};

enum corvane_pop_method {
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_POP_METHOD_CONFIG = 2,
    /** Connects, reads the greeting, starts TLS as SSL_START_MODE says, and logs in. When connected, it only logs in
     *  again. */
    CORVANE_POP_METHOD_CONNECT = 3,
    /** Marks message MESSAGE_NUMBER for deletion (DELE). */
    CORVANE_POP_METHOD_DELETE = 4,
    /** Says QUIT, which deletes the marked messages, and closes the connection. After an interrupted method it only
     *  closes, and nothing is deleted. */
    CORVANE_POP_METHOD_DISCONNECT = 5,
    /** Waits a moment and serves the connection. */
    CORVANE_POP_METHOD_DO_EVENTS = 6,
    /** Makes the method that is at work fail with CORVANE_ERR_INTERRUPTED and "Interrupted.". */
    CORVANE_POP_METHOD_INTERRUPT = 7,
    /** Raises MESSAGE_LIST with the size of each message (LIST). */
    CORVANE_POP_METHOD_LIST_MESSAGE_SIZES = 8,
    /** Raises MESSAGE_LIST with the unique id of each message (UIDL). */
    CORVANE_POP_METHOD_LIST_MESSAGE_UIDS = 9,
    /** Turns an RFC 822 date into local time. [0] text: the date. [1] text, out: "MM/dd/yyyy hh:mm:ss". */
    CORVANE_POP_METHOD_LOCALIZE_DATE = 10,
    /** Unmarks the messages marked for deletion (RSET). */
    CORVANE_POP_METHOD_RESET = 11,
    /** Retrieves message MESSAGE_NUMBER (RETR, or TOP with MAX_LINES), and raises HEADER for each header line, then
     *  START_TRANSFER, TRANSFER for each body line and END_TRANSFER. It succeeds only when the whole message has
     *  arrived and LOCAL_FILE has all of it. After an INTERRUPT, a timeout or a closed connection in mid-message it
     *  fails, and MESSAGE_TEXT and LOCAL_FILE keep the lines that had arrived, with no END_TRANSFER; after a closed
     *  connection they keep the start of a line cut short too. */
    CORVANE_POP_METHOD_RETRIEVE = 12,
    /** Retrieves the headers of message MESSAGE_NUMBER and one body line (TOP n 1), into no file. */
    CORVANE_POP_METHOD_RETRIEVE_HEADERS = 13
};

enum corvane_pop_event {
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_POP_EVENT_CONNECTION_STATUS = 1,
    /** The message has arrived. [0] int: the direction, always 1. */
    CORVANE_POP_EVENT_END_TRANSFER = 2,
    /** A failure beside the method's own: the connection failed or broke (CORVANE_ERR_POP_CONNECTION), or LOCAL_FILE
     *  cannot be opened or written. [0] int: the code. [1] text: its description. */
    CORVANE_POP_EVENT_ERROR = 3,
    /** A header line of the message. [0] text: the name; "" for a line that continues the one before. [1] text: the
     *  value as received. */
    CORVANE_POP_EVENT_HEADER = 4,
    /** A line of LIST_MESSAGE_SIZES or LIST_MESSAGE_UIDS. [0] int: the message's number. [1] text: its unique id, or
     *  "". [2] int: its size, or 0; 2147483647 for a message of 2^31 bytes or more. */
    CORVANE_POP_EVENT_MESSAGE_LIST = 5,
    /** A line of the dialogue; never a password or a line of an AUTH exchange, which show as "****", and no line of a
     *  multi-line answer. [0] int: a corvane_mail_trace_kind. [1] text: the line. */
    CORVANE_POP_EVENT_PROTOCOL_TRACE = 6,
    /** The server's certificate has been checked. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_POP_EVENT_SSL_SERVER_AUTHENTICATION = 7,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_POP_EVENT_SSL_STATUS = 8,
    /** The headers have arrived, and the body follows. [0] int: the direction, always 1. */
    CORVANE_POP_EVENT_START_TRANSFER = 9,
    /** A body line, or a piece of a line longer than MaxLineLength, without its stuffed dot. [0] int: the direction,
     *  always 1. [1] int64: the message's bytes so far. [2] int: the percentage, with GetMessageSize, else 0. [3]
     * bytes: the line. [4] bool: whether the line ends here. */
    CORVANE_POP_EVENT_TRANSFER = 10
};

#endif
