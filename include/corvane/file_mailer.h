/**
 * FileMailerS: sends mail with attached files over SMTP, at once or through a queue folder.
 *
 * Set MAIL_SERVER, FROM, SEND_TO, SUBJECT and MESSAGE_TEXT, call ADD_ATTACHMENT for each file, and call SEND.
 *
 * corvane/mail.h has its Config settings, and describes attachments, failures and queue folders. corvane/connections.h
 * has the settings of its connection, its proxy and TLS. corvane/smtp.h says more about the properties that it shares
 * with SMTPS.
 */
#ifndef CORVANE_FILE_MAILER_H
#define CORVANE_FILE_MAILER_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/mail.h>

CORVANE_DECLARE_COMPONENT(FileMailerS);

enum corvane_file_mailer_property {
    /** int, 0. How many files are attached. Setting it drops the last, or adds empty ones. */
    CORVANE_FILE_MAILER_PROP_ATTACHMENT_COUNT = 1,
    /** text array. The path of each attachment. The file is read by SEND or QUEUE. */
    CORVANE_FILE_MAILER_PROP_ATTACHMENT_FILE = 2,
    /** text array. The name parameter of each attachment; "" for the base name of its file. */
    CORVANE_FILE_MAILER_PROP_ATTACHMENT_NAME = 3,
    /** int, 0. A corvane_mail_auth_mechanism; with any other number there is no login. */
    CORVANE_FILE_MAILER_PROP_AUTH_MECHANISM = 4,
    /** text, "". The recipients that no header names, in the form of SEND_TO. */
    CORVANE_FILE_MAILER_PROP_BCC = 5,
    /** text, "". The recipients of the Cc header, in the form of SEND_TO. */
    CORVANE_FILE_MAILER_PROP_CC = 6,
    /** text, write-only. Setting it connects if need be, sends the text unchecked with CR LF, and reads one reply. */
    CORVANE_FILE_MAILER_PROP_COMMAND = 7,
    /** bool, false. Setting it to true runs CONNECT; false closes the connection at once, without QUIT. */
    CORVANE_FILE_MAILER_PROP_CONNECTED = 8,
    /** text, "". The Return-Receipt-To header. */
    CORVANE_FILE_MAILER_PROP_DELIVERY_NOTIFICATION_TO = 9,
    /** bool, false. Setting it does nothing. */
    CORVANE_FILE_MAILER_PROP_FIREWALL_AUTO_DETECT = 10,
    /** int, 0. A corvane_firewall_type. */
    CORVANE_FILE_MAILER_PROP_FIREWALL_TYPE = 11,
    /** text, "". The proxy. */
    CORVANE_FILE_MAILER_PROP_FIREWALL_HOST = 12,
    /** text, "". The password for the proxy, cut to 255 bytes. */
    CORVANE_FILE_MAILER_PROP_FIREWALL_PASSWORD = 13,
    /** int, 0. The proxy's port. */
    CORVANE_FILE_MAILER_PROP_FIREWALL_PORT = 14,
    /** text, "". The user for the proxy, cut to 255 bytes. */
    CORVANE_FILE_MAILER_PROP_FIREWALL_USER = 15,
    /** text, "". The From header, which reads back folded. */
    CORVANE_FILE_MAILER_PROP_FROM = 16,
    /** bool, read-only. Whether no method is at work. */
    CORVANE_FILE_MAILER_PROP_IDLE = 17,
    /** int, 0. A corvane_mail_importance. */
    CORVANE_FILE_MAILER_PROP_IMPORTANCE = 18,
    /** text, read-only. The last line that the server sent. */
    CORVANE_FILE_MAILER_PROP_LAST_REPLY = 19,
    /** text. The local address to connect from. */
    CORVANE_FILE_MAILER_PROP_LOCAL_HOST = 20,
    /** int, 25. The server's port. */
    CORVANE_FILE_MAILER_PROP_MAIL_PORT = 21,
    /** text, "". The server, whose certificate must bear this name. */
    CORVANE_FILE_MAILER_PROP_MAIL_SERVER = 22,
    /** text, "*". The Date header; "" for none. */
    CORVANE_FILE_MAILER_PROP_MESSAGE_DATE = 23,
    /** text, "*". The Message-Id header; "" for none. */
    CORVANE_FILE_MAILER_PROP_MESSAGE_ID = 24,
    /** int, 0. How many recipients SEND_TO, CC and BCC have together. */
    CORVANE_FILE_MAILER_PROP_MESSAGE_RECIPIENT_COUNT = 25,
    /** text array. The address of each recipient. */
    CORVANE_FILE_MAILER_PROP_MESSAGE_RECIPIENT_ADDRESS = 26,
    /** text array. The display name of each recipient. */
    CORVANE_FILE_MAILER_PROP_MESSAGE_RECIPIENT_NAME = 27,
    /** text array. What follows the address in each RCPT command, such as "NOTIFY=SUCCESS". */
    CORVANE_FILE_MAILER_PROP_MESSAGE_RECIPIENT_OPTIONS = 28,
    /** int array. The corvane_mail_recipient_type of each recipient. */
    CORVANE_FILE_MAILER_PROP_MESSAGE_RECIPIENT_TYPE = 29,
    /** text, "". The body as plain text. It is emptied once SEND or QUEUE has succeeded. Without attachments it is the
     *  whole body, and goes out as the MESSAGE_TEXT of SMTPS does: unlabelled, and with one CR LF more at its end,
     *  so that a text that ends with a line end arrives with an empty last line. */
    CORVANE_FILE_MAILER_PROP_MESSAGE_TEXT = 30,
    /** text, "". Further header lines. It reads back with a final CR LF. */
    CORVANE_FILE_MAILER_PROP_OTHER_HEADERS = 31,
    /** text, "". The password for the login. */
    CORVANE_FILE_MAILER_PROP_PASSWORD = 32,
    /** int, 0. A corvane_mail_priority. */
    CORVANE_FILE_MAILER_PROP_PRIORITY = 33,
    /** text, "". The Disposition-Notification-To header. */
    CORVANE_FILE_MAILER_PROP_READ_RECEIPT_TO = 34,
    /** text, "". The Reply-To header, which reads back folded. */
    CORVANE_FILE_MAILER_PROP_REPLY_TO = 35,
    /** text, "". The recipients of the To header, such as: "Lee, Ann" <ann@example.org>, bob@example.org */
    CORVANE_FILE_MAILER_PROP_SEND_TO = 36,
    /** int, 0. A corvane_mail_sensitivity. */
    CORVANE_FILE_MAILER_PROP_SENSITIVITY = 37,
    /** bytes, empty. A server certificate to accept although it does not verify. */
    CORVANE_FILE_MAILER_PROP_SSL_ACCEPT_SERVER_CERT = 38,
    /** bytes, empty. The client's certificate. */
    CORVANE_FILE_MAILER_PROP_SSL_CERT_ENCODED = 39,
    /** bytes, "MY". The store that holds it. */
    CORVANE_FILE_MAILER_PROP_SSL_CERT_STORE = 40,
    /** text, "". The store's password. */
    CORVANE_FILE_MAILER_PROP_SSL_CERT_STORE_PASSWORD = 41,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_FILE_MAILER_PROP_SSL_CERT_STORE_TYPE = 42,
    /** text, "". Setting it reads the store and selects the certificate. */
    CORVANE_FILE_MAILER_PROP_SSL_CERT_SUBJECT = 43,
    /** bytes, read-only. The server's certificate of the last handshake. */
    CORVANE_FILE_MAILER_PROP_SSL_SERVER_CERT = 44,
    /** int, 0. A corvane_ssl_start_mode. AUTOMATIC means STARTTLS on port 25, and TLS from the first byte
     *  on any other, so port 587 needs EXPLICIT. */
    CORVANE_FILE_MAILER_PROP_SSL_START_MODE = 45,
    /** text, "". The Subject header, which reads back folded. */
    CORVANE_FILE_MAILER_PROP_SUBJECT = 46,
    /** int, 60. How many seconds to wait for the server; 0 for no limit. */
    CORVANE_FILE_MAILER_PROP_TIMEOUT = 47,
    /** text, "". The user to log in as. */
    CORVANE_FILE_MAILER_PROP_USER = 48
};

enum corvane_file_mailer_method {
    /** Attaches a file. [0] text: its path. */
    CORVANE_FILE_MAILER_METHOD_ADD_ATTACHMENT = 2,
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_FILE_MAILER_METHOD_CONFIG = 3,
    /** Connects, greets, starts TLS and logs in, as far as that is still to be done. Any failure closes the
     *  connection. */
    CORVANE_FILE_MAILER_METHOD_CONNECT = 4,
    /** Says QUIT and closes the connection. */
    CORVANE_FILE_MAILER_METHOD_DISCONNECT = 5,
    /** Waits a moment and serves the connection. */
    CORVANE_FILE_MAILER_METHOD_DO_EVENTS = 6,
    /** Makes the method that is at work fail with CORVANE_ERR_INTERRUPTED. A message under way is not delivered,
     *  unless its final "." has gone out already. */
    CORVANE_FILE_MAILER_METHOD_INTERRUPT = 7,
    /** Sends the ".queued" files of a folder over one connection, then disconnects. The first file that fails ends the
     *  run, and the later ones stay queued. [0] text: the folder. */
    CORVANE_FILE_MAILER_METHOD_PROCESS_QUEUE = 8,
    /** Writes the message, attachments included, into a queue folder. [0] text: the folder. [1] text, out: the new
     *  file's path. */
    CORVANE_FILE_MAILER_METHOD_QUEUE = 9,
    /** Forgets the attachments, the recipients and the headers. MESSAGE_TEXT, OTHER_HEADERS, the settings and the login
     *  stay. */
    CORVANE_FILE_MAILER_METHOD_RESET = 10,
    /** Sends the message, and succeeds once the server has taken it. When it had to connect first, it then disconnects.
     *  Without attachments the message has no MIME headers, and its bytes outside ASCII go out unlabelled. Refused
     *  recipients, recipients beyond what the server takes in one transaction and a 421 reply are as for the SEND of
     *  SMTPS (corvane/smtp.h). */
    CORVANE_FILE_MAILER_METHOD_SEND = 11
};

enum corvane_file_mailer_event {
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_FILE_MAILER_EVENT_CONNECTION_STATUS = 1,
    /** What START_TRANSFER announced has been sent; the server has yet to take it. [0] int: the direction, always 0. */
    CORVANE_FILE_MAILER_EVENT_END_TRANSFER = 2,
    /** A recipient was refused and skipped, with CORVANE_ERR_SMTP_PROTOCOL and the server's reply, or the connection
     *  failed. A recipient that waits for a further transaction raises none. [0] int: the code. [1] text: its
     *  description. */
    CORVANE_FILE_MAILER_EVENT_ERROR = 3,
    /** A line of the dialogue; never the password. [0] int: a corvane_mail_trace_kind. [1] text: the line. */
    CORVANE_FILE_MAILER_EVENT_PROTOCOL_TRACE = 4,
    /** The server's certificate has been checked. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_FILE_MAILER_EVENT_SSL_SERVER_AUTHENTICATION = 5,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_FILE_MAILER_EVENT_SSL_STATUS = 6,
    /** A body that is not empty starts to go out; one with attachments does so twice, for its preamble and for its
     *  parts. [0] int: the direction, always 0. */
    CORVANE_FILE_MAILER_EVENT_START_TRANSFER = 7,
    /** More of the body has gone out. [0] int: the direction, always 0. [1] int64: its bytes so far. [2] int: the
     *  percentage. */
    CORVANE_FILE_MAILER_EVENT_TRANSFER = 8
};

#endif
