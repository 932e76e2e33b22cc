/**
 * HTMLMailerS: sends HTML mail over SMTP, with a plain alternative, embedded images and attached files.
 *
 * Set MAIL_SERVER, FROM, SEND_TO, SUBJECT and MESSAGE_HTML or HTML_FILE, and call SEND. The message stays, and can be
 * sent again.
 *
 * Converting the HTML derives MESSAGE_TEXT, and lists the local files that it names: the SRC of an IMG, the HREF of a
 * LINK unless that starts with "/", and the BACKGROUND of a BODY, TABLE, TD or TH. Each such name becomes a "cid:"
 * reference, and SEND or QUEUE embeds the file. In a name, %XX is that byte and "+" is a blank. A relative name starts
 * from the folder of HTML_FILE, or without one from the current directory.
 *
 * Faulty markup is no failure, and raises no event: tags need not balance or be closed, a "<" or "&" that begins no
 * markup is text, and markup that the HTML leaves unfinished at its end is text too. A tag with more than 256
 * attributes alone stops the conversion. It raises ERROR with CORVANE_ERR_OUT_OF_MEMORY, and the HTML from that tag on
 * is sent as it is: it adds nothing to MESSAGE_TEXT, and no file that it names is embedded.
 *
 * The HTML can name any file that the process may read. Set PARSE_HTML to false before HTML that you do not trust.
 *
 * corvane/mail.h has its Config settings, and describes attachments, failures and queue folders. corvane/connections.h
 * has the settings of its connection, its proxy and TLS. corvane/smtp.h says more about the properties that it shares
 * with SMTPS.
 */
#ifndef CORVANE_HTML_MAILER_H
#define CORVANE_HTML_MAILER_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/mail.h>

CORVANE_DECLARE_COMPONENT(HTMLMailerS);

enum corvane_html_mailer_property {
    /** int, 0. How many files are attached. Setting it drops the last, or adds empty ones. */
    CORVANE_HTML_MAILER_PROP_ATTACHMENT_COUNT = 1,
    /** text array. The path of each attachment. The file is read by SEND or QUEUE. */
    CORVANE_HTML_MAILER_PROP_ATTACHMENT_FILE = 2,
    /** text array. The name parameter of each attachment; "" for the base name of its file. */
    CORVANE_HTML_MAILER_PROP_ATTACHMENT_NAME = 3,
    /** int, 0. A corvane_mail_auth_mechanism; with any other number there is no login. */
    CORVANE_HTML_MAILER_PROP_AUTH_MECHANISM = 4,
    /** text, "". The recipients that no header names, in the form of SEND_TO. */
    CORVANE_HTML_MAILER_PROP_BCC = 5,
    /** text, "". The recipients of the Cc header, in the form of SEND_TO. */
    CORVANE_HTML_MAILER_PROP_CC = 6,
    /** text, write-only. Setting it connects if need be, sends the text unchecked with CR LF, and reads one reply. */
    CORVANE_HTML_MAILER_PROP_COMMAND = 7,
    /** bool, false. Setting it to true runs CONNECT; false closes the connection at once, without QUIT. */
    CORVANE_HTML_MAILER_PROP_CONNECTED = 8,
    /** text, "". The Return-Receipt-To header. */
    CORVANE_HTML_MAILER_PROP_DELIVERY_NOTIFICATION_TO = 9,
    /** bool, false. Setting it does nothing. */
    CORVANE_HTML_MAILER_PROP_FIREWALL_AUTO_DETECT = 10,
    /** int, 0. A corvane_firewall_type. */
    CORVANE_HTML_MAILER_PROP_FIREWALL_TYPE = 11,
    /** text, "". The proxy. */
    CORVANE_HTML_MAILER_PROP_FIREWALL_HOST = 12,
    /** text, "". The password for the proxy, cut to 255 bytes. */
    CORVANE_HTML_MAILER_PROP_FIREWALL_PASSWORD = 13,
    /** int, 0. The proxy's port. */
    CORVANE_HTML_MAILER_PROP_FIREWALL_PORT = 14,
    /** text, "". The user for the proxy, cut to 255 bytes. */
    CORVANE_HTML_MAILER_PROP_FIREWALL_USER = 15,
    /** text, "". The From header, which reads back folded. */
    CORVANE_HTML_MAILER_PROP_FROM = 16,
    /** text, "". A file whose HTML follows MESSAGE_HTML. Setting it to a name reads and converts both. Fails with
     *  CORVANE_ERR_MAIL_HTML_FILE when the file cannot be opened, and with CORVANE_ERR_OUT_OF_MEMORY when the file
     *  holds a tag that stops the conversion (see the top). */
    CORVANE_HTML_MAILER_PROP_HTML_FILE = 17,
    /** bool, read-only. Whether no method is at work. */
    CORVANE_HTML_MAILER_PROP_IDLE = 18,
    /** int, 0. How many images are embedded. Setting it drops the last, or adds empty ones up to 256; any other number
     *  fails with CORVANE_ERR_OUT_OF_MEMORY. */
    CORVANE_HTML_MAILER_PROP_IMAGE_COUNT = 19,
    /** text array. The file of each image, as the HTML names it. */
    CORVANE_HTML_MAILER_PROP_IMAGE_FILE = 20,
    /** text array. The content id of each image, which follows "cid:" in the HTML. */
    CORVANE_HTML_MAILER_PROP_IMAGE_ID = 21,
    /** text array. The media type of each image, at first by its extension. */
    CORVANE_HTML_MAILER_PROP_IMAGE_TYPE = 22,
    /** int, 0. A corvane_mail_importance. */
    CORVANE_HTML_MAILER_PROP_IMPORTANCE = 23,
    /** text, read-only. The last line that the server sent. */
    CORVANE_HTML_MAILER_PROP_LAST_REPLY = 24,
    /** text. The local address to connect from. */
    CORVANE_HTML_MAILER_PROP_LOCAL_HOST = 25,
    /** int, 25. The server's port. */
    CORVANE_HTML_MAILER_PROP_MAIL_PORT = 26,
    /** text, "". The server, whose certificate must bear this name. */
    CORVANE_HTML_MAILER_PROP_MAIL_SERVER = 27,
    /** text, "*". The Date header; "" for none. */
    CORVANE_HTML_MAILER_PROP_MESSAGE_DATE = 28,
    /** text, "". The HTML. Setting it converts it, with HTML_FILE behind it, and it reads back as it will be sent. It
     *  fails as setting HTML_FILE does. */
    CORVANE_HTML_MAILER_PROP_MESSAGE_HTML = 29,
    /** text, "*". The Message-Id header; "" for none. */
    CORVANE_HTML_MAILER_PROP_MESSAGE_ID = 30,
    /** int, 0. How many recipients SEND_TO, CC and BCC have together. */
    CORVANE_HTML_MAILER_PROP_MESSAGE_RECIPIENT_COUNT = 31,
    /** text array. The address of each recipient. */
    CORVANE_HTML_MAILER_PROP_MESSAGE_RECIPIENT_ADDRESS = 32,
    /** text array. The display name of each recipient. */
    CORVANE_HTML_MAILER_PROP_MESSAGE_RECIPIENT_NAME = 33,
    /** text array. What follows the address in each RCPT command, such as "NOTIFY=SUCCESS". */
    CORVANE_HTML_MAILER_PROP_MESSAGE_RECIPIENT_OPTIONS = 34,
    /** int array. The corvane_mail_recipient_type of each recipient. */
    CORVANE_HTML_MAILER_PROP_MESSAGE_RECIPIENT_TYPE = 35,
    /** text, "". The plain alternative. Each conversion replaces it, so set it after the HTML. When SEND has neither
     *  HTML nor attachments it is the whole body, and goes out as the MESSAGE_TEXT of SMTPS does: unlabelled, and
     *  with one CR LF more at its end, so that a text that ends with a line end arrives with an empty last line. */
    CORVANE_HTML_MAILER_PROP_MESSAGE_TEXT = 36,
    /** text, "". Further header lines. It reads back with a final CR LF. */
    CORVANE_HTML_MAILER_PROP_OTHER_HEADERS = 37,
    /** bool, true. When false, the next conversion leaves the HTML as it is, derives no text and embeds nothing. */
    CORVANE_HTML_MAILER_PROP_PARSE_HTML = 38,
    /** text, "". The password for the login. */
    CORVANE_HTML_MAILER_PROP_PASSWORD = 39,
    /** int, 0. A corvane_mail_priority. */
    CORVANE_HTML_MAILER_PROP_PRIORITY = 40,
    /** text, "". The Disposition-Notification-To header. */
    CORVANE_HTML_MAILER_PROP_READ_RECEIPT_TO = 41,
    /** text, "". The Reply-To header, which reads back folded. */
    CORVANE_HTML_MAILER_PROP_REPLY_TO = 42,
    /** text, "". The recipients of the To header, such as: "Lee, Ann" <ann@example.org>, bob@example.org */
    CORVANE_HTML_MAILER_PROP_SEND_TO = 43,
    /** int, 0. A corvane_mail_sensitivity. */
    CORVANE_HTML_MAILER_PROP_SENSITIVITY = 44,
    /** bytes, empty. A server certificate to accept although it does not verify. */
    CORVANE_HTML_MAILER_PROP_SSL_ACCEPT_SERVER_CERT = 45,
    /** bytes, empty. The client's certificate. */
    CORVANE_HTML_MAILER_PROP_SSL_CERT_ENCODED = 46,
    /** bytes, "MY". The store that holds it. */
    CORVANE_HTML_MAILER_PROP_SSL_CERT_STORE = 47,
    /** text, "". The store's password. */
    CORVANE_HTML_MAILER_PROP_SSL_CERT_STORE_PASSWORD = 48,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_HTML_MAILER_PROP_SSL_CERT_STORE_TYPE = 49,
    /** text, "". Setting it reads the store and selects the certificate. */
    CORVANE_HTML_MAILER_PROP_SSL_CERT_SUBJECT = 50,
    /** bytes, read-only. The server's certificate of the last handshake. */
    CORVANE_HTML_MAILER_PROP_SSL_SERVER_CERT = 51,
    /** int, 0. A corvane_ssl_start_mode. AUTOMATIC means STARTTLS on port 25, and TLS from the first byte
     *  on any other, so port 587 needs EXPLICIT. */
    CORVANE_HTML_MAILER_PROP_SSL_START_MODE = 52,
    /** text, "". The Subject header, which reads back folded. */
    CORVANE_HTML_MAILER_PROP_SUBJECT = 53,
    /** int, 60. How many seconds to wait for the server; 0 for no limit. */
    CORVANE_HTML_MAILER_PROP_TIMEOUT = 54,
    /** text, "". The user to log in as. */
    CORVANE_HTML_MAILER_PROP_USER = 55
};

enum corvane_html_mailer_method {
    /** Attaches a file. [0] text: its path. */
    CORVANE_HTML_MAILER_METHOD_ADD_ATTACHMENT = 2,
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_HTML_MAILER_METHOD_CONFIG = 3,
    /** Connects, greets, starts TLS and logs in, as far as that is still to be done. Any failure closes the
     *  connection. */
    CORVANE_HTML_MAILER_METHOD_CONNECT = 4,
    /** Says QUIT and closes the connection. */
    CORVANE_HTML_MAILER_METHOD_DISCONNECT = 5,
    /** Waits a moment and serves the connection. */
    CORVANE_HTML_MAILER_METHOD_DO_EVENTS = 6,
    /** Makes the method that is at work fail with CORVANE_ERR_INTERRUPTED. A message under way is not delivered,
     *  unless its final "." has gone out already. */
    CORVANE_HTML_MAILER_METHOD_INTERRUPT = 7,
    /** Sends the ".queued" files of a folder over one connection, then disconnects. The first file that fails ends the
     *  run, and the later ones stay queued. [0] text: the folder. */
    CORVANE_HTML_MAILER_METHOD_PROCESS_QUEUE = 8,
    /** Writes the message, always as MIME and with all its files, into a queue folder. [0] text: the folder.
     *  [1] text, out: the new file's path. */
    CORVANE_HTML_MAILER_METHOD_QUEUE = 9,
    /** Forgets the attachments, the recipients and the headers, OTHER_HEADERS included. The HTML, MESSAGE_TEXT, the
     *  images, the settings and the login stay. */
    CORVANE_HTML_MAILER_METHOD_RESET = 10,
    /** Sends the message, and succeeds once the server has taken it. When it had to connect first, it then disconnects.
     *  Without HTML and attachments the message has no MIME headers, and its bytes outside ASCII go out unlabelled.
     *  Refused recipients, recipients beyond what the server takes in one transaction and a 421 reply are as for the
     *  SEND of SMTPS (corvane/smtp.h). */
    CORVANE_HTML_MAILER_METHOD_SEND = 11
};

enum corvane_html_mailer_event {
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_HTML_MAILER_EVENT_CONNECTION_STATUS = 1,
    /** What START_TRANSFER announced has been sent; the server has yet to take it. [0] int: the direction, always 0. */
    CORVANE_HTML_MAILER_EVENT_END_TRANSFER = 2,
    /** A recipient was refused and skipped, with CORVANE_ERR_SMTP_PROTOCOL and the server's reply; the connection
     *  failed; or the HTML has a tag that stops its conversion. A recipient that waits for a further transaction raises
     *  none. [0] int: the code. [1] text: its description. */
    CORVANE_HTML_MAILER_EVENT_ERROR = 3,
    /** A line of the dialogue; never the password. [0] int: a corvane_mail_trace_kind. [1] text: the line. */
    CORVANE_HTML_MAILER_EVENT_PROTOCOL_TRACE = 4,
    /** The server's certificate has been checked. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_HTML_MAILER_EVENT_SSL_SERVER_AUTHENTICATION = 5,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_HTML_MAILER_EVENT_SSL_STATUS = 6,
    /** A body that is not empty starts to go out; one with attachments does so twice, for its preamble and for its
     *  parts. [0] int: the direction, always 0. */
    CORVANE_HTML_MAILER_EVENT_START_TRANSFER = 7,
    /** More of the body has gone out. [0] int: the direction, always 0. [1] int64: its bytes so far. [2] int: the
     *  percentage. */
    CORVANE_HTML_MAILER_EVENT_TRANSFER = 8
};

#endif
