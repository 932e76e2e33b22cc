/**
 * IMAPS: reads and manages mail on an IMAP4rev1 server (RFC 3501).
 *
 * Set REMOTE_HOST, USER and PASSWORD. Every method but INTERRUPT, CONNECT and DISCONNECT connects and logs in first
 * when the session is not logged in: when there is no connection, or the server has not accepted a login on it (the
 * answer to a login that timed out is read before the next method, and counts when it comes). SELECT_MAILBOX opens
 * MAILBOX; MESSAGE_SET then names the messages ("1:5", "3,7"), by sequence number or, with UID_MODE, by UID.
 * SEARCH_MAILBOX replaces MESSAGE_SET with what it finds, and fetches its message information. FETCH_MESSAGE_TEXT and
 * FETCH_MESSAGE_PART stream a body into MESSAGE_TEXT, or into LOCAL_FILE without holding it in memory; the bytes are
 * those of the literal, exactly.
 *
 * Lines from the server end at CR LF or at a LF alone, never at a CR. Config settings, beside those of
 * corvane/connections.h (where MaxLineLength is 8192 here):
 *
 *   AlwaysReturnUIDs            bool, false. SEARCH, SORT and FETCH ask for UIDs, and MESSAGE_ID is the UID. A search
 *                               then leaves UIDs in MESSAGE_SET while, with UID_MODE off, the later methods still
 *                               send the plain form, which takes them for sequence numbers: set UID_MODE as well.
 *   AppendToMailboxDateTime     text, "". The date-time of APPEND_MESSAGE, such as "01-Jan-2024 10:00:00 +0000".
 *   AuthMechanism               int, 0. The same as AUTH_MECHANISM.
 *   AuthorizationIdentity       text, "". Whom to act for, with PLAIN and DIGEST-MD5; with XOAUTH2 the whole
 *                               "Bearer ..." token.
 *   AutoDecodeSubject           bool, true. Encoded words (RFC 2047) in subjects, names and part file names are
 *                               decoded into the CodePage, and FILENAME* values (RFC 2231) too. Under CharsetMode
 *                               1, ISO-2022-JP words of the subject and of the From, Sender and Reply-To names
 *                               become Shift_JIS whatever this setting says, and such a name is put in quotes.
 *                               With CodePage 0 the decoded bytes keep the character set that the word names.
 *   EnableIMAPIDLE              bool, false. COMMAND "IDLE" runs IDLE (RFC 2177) without a deadline: it ends when
 *                               the host asks for anything, which sends DONE and returns 0 at once.
 *   FetchAfterSearch            bool, true. SEARCH_MAILBOX fetches the message information of what it finds, in
 *                               batches of about 8 KB of numbers; off, it raises one MESSAGE_INFO for each number,
 *                               or each range of a set kept as the server wrote it (see SEARCH_MAILBOX).
 *   FetchMessageMIMEPartHeaders text. Setting it to a part id fetches that part's MIME headers of the messages in
 *                               MESSAGE_SET, as FETCH_MESSAGE_PART_HEADERS does, and answers them as they came;
 *                               the fetch's failure is the setting's. A query answers "".
 *   FetchOption                 text, "(FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)". The items of
 *                               FETCH_MESSAGE_INFO. Under AlwaysReturnUIDs, " UID" goes before its last ")" unless
 *                               it holds "UID" written in capitals.
 *   MessageSizeLong             int64, 0. The body size that the last single-part BODYSTRUCTURE gave, kept until
 *                               the next one; MESSAGE_SIZE takes the same value but is 0 again at each FETCH line.
 *   OneStepSortSearch           bool, true. With SORT_CRITERIA, SEARCH_MAILBOX sends one SORT.
 *   UseAttachmentNameParam      bool, true. A part's NAME parameter wins over its disposition's file name.
 *   UTF7MailboxNames            bool, true. Mailbox names go to the server in modified UTF-7 (RFC 3501 section
 *                               5.1.3), converted from the CodePage, and listed names come back converted to it.
 *                               A CodePage that names no character set, as 0 and unknown numbers do, means
 *                               UTF-8. A name that the CodePage cannot express fails with
 *                               CORVANE_ERR_IMAP_PROTOCOL before anything is sent; a listed name that cannot be
 *                               converted comes as the server wrote it.
 *
 * Failures. A refusal gives CORVANE_ERR_IMAP_PROTOCOL with the server's tagged line, and leaves the connection open;
 * so does a refused login. A failure before the login (the greeting, STARTTLS, the handshake) closes the connection,
 * so that no password can follow in clear text; so does a BYE greeting, and a PREAUTH greeting where STARTTLS was to
 * be sent. A text with a line break fails with CORVANE_ERR_IMAP_PROTOCOL and "Command contains a line break.", and
 * nothing is sent. A timeout, like INTERRUPT, fails with CORVANE_ERR_INTERRUPTED and "Interrupted."; the rest of the
 * answer is read and dropped by the next method, which fails the same way when that rest does not come in time. A
 * connection that the server closes fails with CORVANE_ERR_INTERRUPTED and "Disconnected.", as in POPS. A
 * fetch of a body or of headers that the server completes without sending them, as it does for a UID that does not
 * exist, fails with CORVANE_ERR_IMAP_PROTOCOL and "No such message: the server sent nothing for MessageSet.".
 * Literals other than a fetched body (mailbox names, header blocks, envelope fields) are held in memory, at most 4 MiB
 * of them in one response: a larger announcement fails with CORVANE_ERR_IMAP_PROTOCOL and "Literal too long: " and
 * the line, and closes the connection. From an event, methods fail with CORVANE_ERR_IMAP_BUSY. Passwords and every
 * line of a login exchange show as "****" in the trace.
 */
#ifndef CORVANE_IMAP_H
#define CORVANE_IMAP_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/mail.h>

CORVANE_DECLARE_COMPONENT(IMAPS);

/** The logins of AUTH_MECHANISM. With any other number there is none. */
enum corvane_imap_auth_mechanism {
    /** LOGIN with the user and the password. */
    CORVANE_IMAP_AUTH_LOGIN = 0,
    CORVANE_IMAP_AUTH_CRAM_MD5 = 1,
    CORVANE_IMAP_AUTH_NTLM = 2,
    /** No login: for a server that greets with PREAUTH, say. */
    CORVANE_IMAP_AUTH_NONE = 3,
    CORVANE_IMAP_AUTH_PLAIN = 4,
    /** The server must prove that it knows the password, or the login fails and the connection closes. */
    CORVANE_IMAP_AUTH_DIGEST_MD5 = 5,
    /** Refused with CORVANE_ERR_NOT_AVAILABLE. */
    CORVANE_IMAP_AUTH_GSSAPI = 6,
    /** The token is the setting AuthorizationIdentity. */
    CORVANE_IMAP_AUTH_XOAUTH2 = 7
};

enum corvane_imap_property {
    /** int, 0. A corvane_imap_auth_mechanism. */
    CORVANE_IMAP_PROP_AUTH_MECHANISM = 1,
    /** bool, false. A fetched text or part is decoded from base64 or quoted-printable, by the encoding that the last
     *  FETCH_MESSAGE_INFO gave for that message and part (forgotten at SELECT and EXPUNGE). FETCH_MESSAGE_PART then
     *  asks for the information of MESSAGE_SET first, which must not be empty. A partial fetch is never decoded.
     *  Under CharsetMode 1 a text part, or a single-part text message, of which that information is known goes
     *  from ISO-2022-JP to Shift_JIS, with this on or off. */
    CORVANE_IMAP_PROP_AUTO_DECODE_PARTS = 2,
    /** text, write-only. Sends the text as a tagged command and reads to its tagged answer; see EnableIMAPIDLE. */
    CORVANE_IMAP_PROP_COMMAND = 3,
    /** bool, false. Setting it to true runs CONNECT; false closes the connection at once, without LOGOUT. */
    CORVANE_IMAP_PROP_CONNECTED = 4,
    /** int64, 0. The last byte of a partial fetch, from 1; setting it while START_BYTE is 0 makes that 1. */
    CORVANE_IMAP_PROP_END_BYTE = 5,
    /** bool, false. Setting it does nothing. */
    CORVANE_IMAP_PROP_FIREWALL_AUTO_DETECT = 6,
    /** int, 0. A corvane_firewall_type. Setting it sets FIREWALL_PORT to that kind's usual port. */
    CORVANE_IMAP_PROP_FIREWALL_TYPE = 7,
    /** text, "". The proxy. */
    CORVANE_IMAP_PROP_FIREWALL_HOST = 8,
    /** text, "". The password for the proxy. */
    CORVANE_IMAP_PROP_FIREWALL_PASSWORD = 9,
    /** int, 0. The proxy's port. */
    CORVANE_IMAP_PROP_FIREWALL_PORT = 10,
    /** text, "". The user for the proxy. */
    CORVANE_IMAP_PROP_FIREWALL_USER = 11,
    /** bool, read-only. Whether no method is at work. */
    CORVANE_IMAP_PROP_IDLE = 12,
    /** text, read-only. The last line that the server sent. */
    CORVANE_IMAP_PROP_LAST_REPLY = 13,
    /** text, "". The file that each fetched body is written to, made anew for each; "" for MESSAGE_TEXT. With
     *  OVERWRITE off, an existing file fails the fetch with CORVANE_ERR_IMAP_FILE_EXISTS before anything is sent. A
     *  failed write fails the fetch with CORVANE_ERR_FILE_WRITE once the answer has been read. Both failures, and
     *  CORVANE_ERR_LOCAL_FILE for a file that cannot be made, also raise ERROR. Read through a number above 10000 it
     *  gives NULL. */
    CORVANE_IMAP_PROP_LOCAL_FILE = 14,
    /** text. The local address to connect from. */
    CORVANE_IMAP_PROP_LOCAL_HOST = 15,
    /** text, "Inbox". The mailbox of the mailbox methods, the target of COPY and MOVE, the pattern of the lists. */
    CORVANE_IMAP_PROP_MAILBOX = 16,
    /** text, read-only. The FLAGS of the selected mailbox, in parentheses. */
    CORVANE_IMAP_PROP_MAILBOX_FLAGS = 17,
    /** int, read-only. How many mailboxes the last list gave. */
    CORVANE_IMAP_PROP_MAILBOX_LIST_COUNT = 18,
    /** text array, read-only. The attributes of each listed mailbox, in parentheses. */
    CORVANE_IMAP_PROP_MAILBOX_LIST_FLAGS = 19,
    /** text array, read-only. The name of each listed mailbox. */
    CORVANE_IMAP_PROP_MAILBOX_LIST_NAME = 20,
    /** text array, read-only. The hierarchy delimiter of each listed mailbox; "NIL" for none. */
    CORVANE_IMAP_PROP_MAILBOX_LIST_DELIMITER = 21,
    /** int, 143. The server's port. */
    CORVANE_IMAP_PROP_REMOTE_PORT = 22,
    /** text, "". The server, whose certificate must bear this name. */
    CORVANE_IMAP_PROP_REMOTE_HOST = 23,
    /** bytes. The same as MESSAGE_TEXT, with its length. */
    CORVANE_IMAP_PROP_MESSAGE = 24,
    /** text, read-only. The transfer encoding of a single-part message, in lower case. */
    CORVANE_IMAP_PROP_MESSAGE_CONTENT_ENCODING = 25,
    /** text, read-only. The content type of the message: "multipart/" and the subtype for one of parts. */
    CORVANE_IMAP_PROP_MESSAGE_CONTENT_TYPE = 26,
    /** int, read-only. The EXISTS count of the selected mailbox. EXPUNGE does not lower it. */
    CORVANE_IMAP_PROP_MESSAGE_COUNT = 27,
    /** text, read-only. The envelope's date of the last fetched message. */
    CORVANE_IMAP_PROP_MESSAGE_DATE = 28,
    /** text, read-only. Its INTERNALDATE. */
    CORVANE_IMAP_PROP_MESSAGE_INTERNAL_DATE = 29,
    /** text, "". The flags of SET/ADD/REMOVE_MESSAGE_FLAGS and APPEND_MESSAGE; each fetched message's flags replace
     *  it. */
    CORVANE_IMAP_PROP_MESSAGE_FLAGS = 30,
    /** text, read-only. The envelope's From, as "name" <mailbox@host>, joined by ", ". The name stands as the server
     *  wrote it; its encoded words are decoded (AutoDecodeSubject) but keep their own character set. So are
     *  MESSAGE_SENDER and MESSAGE_REPLY_TO. */
    CORVANE_IMAP_PROP_MESSAGE_FROM = 31,
    /** int. How many headers the header list has; setting it cuts the list or adds empty pairs. */
    CORVANE_IMAP_PROP_MESSAGE_HEADER_COUNT = 32,
    /** text array. The name of each header: those of FETCH_MESSAGE_HEADERS, or those that APPEND_MESSAGE writes. A
     *  bad index fails with CORVANE_ERR_INVALID_INDEX. */
    CORVANE_IMAP_PROP_MESSAGE_HEADER_FIELD = 33,
    /** text array. The value of each header. */
    CORVANE_IMAP_PROP_MESSAGE_HEADER_VALUE = 34,
    /** text. "Name: value" and CR LF for each header that has a name; setting it reads such lines into the list,
     *  which may end at CR or LF alone too; empty lines are passed over. */
    CORVANE_IMAP_PROP_MESSAGE_HEADERS_TEXT = 35,
    /** text, read-only. The sequence number, or the UID (UID_MODE, AlwaysReturnUIDs), of the last fetched message. */
    CORVANE_IMAP_PROP_MESSAGE_ID = 36,
    /** int, read-only. How many MESSAGE_INFO records the last method gave. */
    CORVANE_IMAP_PROP_MESSAGE_INFO_COUNT = 37,
    /** text array, read-only. The date of each record. The next five are its other fields. */
    CORVANE_IMAP_PROP_MESSAGE_INFO_DATE = 38,
    CORVANE_IMAP_PROP_MESSAGE_INFO_FLAGS = 39,
    CORVANE_IMAP_PROP_MESSAGE_INFO_FROM = 40,
    CORVANE_IMAP_PROP_MESSAGE_INFO_MESSAGE_ID = 41,
    /** int64 array, read-only. As MESSAGE_SIZE. */
    CORVANE_IMAP_PROP_MESSAGE_INFO_SIZE = 42,
    CORVANE_IMAP_PROP_MESSAGE_INFO_SUBJECT = 43,
    /** text, read-only. The envelope's In-Reply-To. */
    CORVANE_IMAP_PROP_MESSAGE_IN_REPLY_TO = 44,
    /** text, read-only. The envelope's Message-ID. */
    CORVANE_IMAP_PROP_MESSAGE_ID_HEADER = 45,
    /** int, read-only. How many parts the last BODYSTRUCTURE of a multipart message gave; a single part gives none.
     *  The next nine are the fields of each part, in the order of MESSAGE_PART. */
    CORVANE_IMAP_PROP_MESSAGE_PART_COUNT = 46,
    CORVANE_IMAP_PROP_MESSAGE_PART_DISPOSITION = 47,
    CORVANE_IMAP_PROP_MESSAGE_PART_ENCODING = 48,
    CORVANE_IMAP_PROP_MESSAGE_PART_CONTENT_ID = 49,
    CORVANE_IMAP_PROP_MESSAGE_PART_CONTENT_TYPE = 50,
    CORVANE_IMAP_PROP_MESSAGE_PART_FILE_NAME = 51,
    /** text array, read-only. "1", "2.1" and so on, for FETCH_MESSAGE_PART. */
    CORVANE_IMAP_PROP_MESSAGE_PART_ID = 52,
    CORVANE_IMAP_PROP_MESSAGE_PART_MULTIPART_SUBTYPE = 53,
    CORVANE_IMAP_PROP_MESSAGE_PART_PARAMETERS = 54,
    /** int64 array, read-only. */
    CORVANE_IMAP_PROP_MESSAGE_PART_SIZE = 55,
    /** int, read-only. How many To, Cc and Bcc recipients the envelope names; groups are left out. */
    CORVANE_IMAP_PROP_MESSAGE_RECIPIENT_COUNT = 56,
    CORVANE_IMAP_PROP_MESSAGE_RECIPIENT_ADDRESS = 57,
    CORVANE_IMAP_PROP_MESSAGE_RECIPIENT_NAME = 58,
    /** text array, read-only. Always "". */
    CORVANE_IMAP_PROP_MESSAGE_RECIPIENT_OPTIONS = 59,
    /** int array, read-only. A corvane_mail_recipient_type. */
    CORVANE_IMAP_PROP_MESSAGE_RECIPIENT_TYPE = 60,
    /** text, read-only. The envelope's Reply-To. */
    CORVANE_IMAP_PROP_MESSAGE_REPLY_TO = 61,
    /** text, read-only. The envelope's Sender. */
    CORVANE_IMAP_PROP_MESSAGE_SENDER = 62,
    /** text, "". The messages of the message methods; SEARCH_MAILBOX and SORT_CRITERIA replace it, with "," between
     *  numbers. */
    CORVANE_IMAP_PROP_MESSAGE_SET = 63,
    /** int64, read-only. RFC822.SIZE; for a single-part message, the size of its body that BODYSTRUCTURE gives, which
     *  is smaller by the header and replaces RFC822.SIZE. */
    CORVANE_IMAP_PROP_MESSAGE_SIZE = 64,
    /** text, read-only. The envelope's Subject. */
    CORVANE_IMAP_PROP_MESSAGE_SUBJECT = 65,
    /** text, "". The body fetched last, exactly as it came; the text of APPEND_MESSAGE. Each FETCH line of a
     *  message-information fetch empties it. */
    CORVANE_IMAP_PROP_MESSAGE_TEXT = 66,
    /** bool, false. LOCAL_FILE may be replaced. */
    CORVANE_IMAP_PROP_OVERWRITE = 67,
    /** text, "". The password for the login, sent as it is (quotes too). */
    CORVANE_IMAP_PROP_PASSWORD = 68,
    /** bool, false. Fetches leave messages unseen (BODY.PEEK), and START_BYTE and END_BYTE fetch part of the message.
     */
    CORVANE_IMAP_PROP_PEEK_MODE = 69,
    /** int, read-only. The RECENT count of the selected mailbox. */
    CORVANE_IMAP_PROP_RECENT_COUNT = 70,
    /** text, "". SORT keys (RFC 5256) without parentheses, such as "REVERSE DATE": the message methods sort
     *  MESSAGE_SET first. */
    CORVANE_IMAP_PROP_SORT_CRITERIA = 71,
    /** bytes, write-only. A server certificate to accept although it does not verify. */
    CORVANE_IMAP_PROP_SSL_ACCEPT_SERVER_CERT = 72,
    /** bytes, empty. The client's certificate. See corvane/certificates.h for this and the next four. */
    CORVANE_IMAP_PROP_SSL_CERT_ENCODED = 73,
    CORVANE_IMAP_PROP_SSL_CERT_STORE = 74,
    CORVANE_IMAP_PROP_SSL_CERT_STORE_PASSWORD = 75,
    CORVANE_IMAP_PROP_SSL_CERT_STORE_TYPE = 76,
    CORVANE_IMAP_PROP_SSL_CERT_SUBJECT = 77,
    /** bytes, read-only. The server's certificate of the last handshake. */
    CORVANE_IMAP_PROP_SSL_SERVER_CERT = 78,
    /** int, 0. A corvane_ssl_start_mode. AUTOMATIC means STARTTLS on port 143, and TLS from the first byte on any
     *  other. */
    CORVANE_IMAP_PROP_SSL_START_MODE = 79,
    /** int64, 0. The first byte of a partial fetch, from 1. */
    CORVANE_IMAP_PROP_START_BYTE = 80,
    /** int, 60. How many seconds to wait for the server; 0 for no limit. */
    CORVANE_IMAP_PROP_TIMEOUT = 81,
    /** bool, false. MESSAGE_SET holds UIDs, and the message commands go in their UID form. It cannot change while a
     *  method is at work: CORVANE_ERR_IMAP_BUSY with "UIDMode canot be changed while an action is being performed.". */
    CORVANE_IMAP_PROP_UID_MODE = 82,
    /** text, read-only. The UIDVALIDITY of the selected mailbox. */
    CORVANE_IMAP_PROP_UID_VALIDITY = 83,
    /** text, "". The user to log in as. */
    CORVANE_IMAP_PROP_USER = 84
};

enum corvane_imap_method {
    /** Adds flags to MESSAGE_SET (STORE +FLAGS). [0] text: the flags, which become MESSAGE_FLAGS. */
    CORVANE_IMAP_METHOD_ADD_MESSAGE_FLAGS = 2,
    /** Appends to MAILBOX the message of the header list, an empty line and MESSAGE_TEXT, with MESSAGE_FLAGS. Needs a
     *  selected mailbox (CORVANE_ERR_IMAP_NO_MAILBOX). */
    CORVANE_IMAP_METHOD_APPEND_MESSAGE = 3,
    CORVANE_IMAP_METHOD_CHECK_MAILBOX = 4,
    /** CLOSE; the mailbox counts as closed whatever the server says. */
    CORVANE_IMAP_METHOD_CLOSE_MAILBOX = 5,
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_IMAP_METHOD_CONFIG = 6,
    /** Connects, reads the greeting, starts TLS as SSL_START_MODE says, and logs in; when connected, only logs in. */
    CORVANE_IMAP_METHOD_CONNECT = 7,
    /** Copies MESSAGE_SET to MAILBOX. */
    CORVANE_IMAP_METHOD_COPY_MESSAGES = 8,
    CORVANE_IMAP_METHOD_CREATE_MAILBOX = 9,
    /** Marks MESSAGE_SET \Deleted. */
    CORVANE_IMAP_METHOD_MARK_MESSAGES_DELETED = 10,
    CORVANE_IMAP_METHOD_DELETE_MAILBOX = 11,
    /** DELETEACL on MAILBOX. [0] text: the identifier. */
    CORVANE_IMAP_METHOD_DELETE_MAILBOX_ACL = 12,
    /** LOGOUT and close. The connection closes whatever the server answers, so a refused LOGOUT gives 0; a cut
     *  connection or a timeout still fails. */
    CORVANE_IMAP_METHOD_DISCONNECT = 13,
    /** Waits a moment and serves the connection. */
    CORVANE_IMAP_METHOD_DO_EVENTS = 14,
    CORVANE_IMAP_METHOD_EXAMINE_MAILBOX = 15,
    CORVANE_IMAP_METHOD_EXPUNGE_MAILBOX = 16,
    /** The headers of MESSAGE_SET into the header list, with HEADER for each; the list holds the last message's. */
    CORVANE_IMAP_METHOD_FETCH_MESSAGE_HEADERS = 17,
    /** FetchOption of MESSAGE_SET: MESSAGE_INFO for each message, MESSAGE_PART for each part of a multipart one. A
     *  server may send FETCH responses of its own at any time, as it does when another client changes flags: only one
     *  of a message in MESSAGE_SET (by UID under UID_MODE) that carries an item of FetchOption other than FLAGS, UID
     *  and MODSEQ (or, where FetchOption asks for no other, one of those) is a message's record, and each message has
     *  one. Any other leaves the message fields alone, and gives its FLAGS to the record of its message, if it has
     *  one, and to MESSAGE_FLAGS when that is the last message's. Under UID_MODE a message is known by its UID, since
     *  the numbers shift when messages go during a UID command (EXPUNGE, VANISHED); a response without a UID names
     *  the message of its number only while none has gone since. So for the other fetches: headers or a body of a
     *  message not asked for change nothing (under UID_MODE a literal body counts as asked for unless a UID before
     *  it says otherwise, as servers write the UID first). */
    CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO = 18,
    /** One part's body, as FETCH_MESSAGE_TEXT. A part that the message does not have, which the server sends as NIL,
     *  fails with CORVANE_ERR_IMAP_PROTOCOL and "No such part: " and the part id, and leaves MESSAGE_TEXT and
     *  LOCAL_FILE as they were; an empty part is an empty body. [0] text: its part id. */
    CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART = 19,
    /** The MIME headers of one part of MESSAGE_SET into the header list, with HEADER for each, by UID under
     *  UID_MODE and unseen under PEEK_MODE; see FetchMessageMIMEPartHeaders. [0] text: its part id. */
    CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART_HEADERS = 20,
    /** The text of MESSAGE_SET into MESSAGE_TEXT or LOCAL_FILE, with START_TRANSFER, TRANSFER for each line and
     *  END_TRANSFER; with several messages both hold the last. A body counts only when it arrived whole: after an
     *  INTERRUPT, a timeout or a closed connection the method fails, and MESSAGE_TEXT, or LOCAL_FILE when that is set,
     *  keeps the octets of the body that had arrived, a line cut short too, with no END_TRANSFER. */
    CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT = 21,
    /** GETACL on MAILBOX: MAILBOX_ACL_ENTRY for each identifier. */
    CORVANE_IMAP_METHOD_GET_MAILBOX_ACL = 22,
    /** Makes the method at work fail with CORVANE_ERR_INTERRUPTED. */
    CORVANE_IMAP_METHOD_INTERRUPT = 23,
    /** LIST "" MAILBOX: a record and MAILBOX_LIST_ENTRY for each. */
    CORVANE_IMAP_METHOD_LIST_MAILBOXES = 24,
    CORVANE_IMAP_METHOD_LIST_SUBSCRIBED_MAILBOXES = 25,
    /** Turns an RFC 822 date into local time. [0] text: the date. [1] text, out: the local time. */
    CORVANE_IMAP_METHOD_LOCALIZE_DATE = 26,
    /** Copies MESSAGE_SET to MAILBOX, then marks it \Deleted; no EXPUNGE. */
    CORVANE_IMAP_METHOD_MOVE_MESSAGES = 27,
    CORVANE_IMAP_METHOD_NOOP = 28,
    /** Renames MAILBOX. [0] text: the new name. */
    CORVANE_IMAP_METHOD_RENAME_MAILBOX = 29,
    /** Replaces the flags of MESSAGE_SET with MESSAGE_FLAGS. */
    CORVANE_IMAP_METHOD_SET_MESSAGE_FLAGS = 30,
    /** Searches the selected mailbox; MESSAGE_SET becomes what it finds. With RETURN in the keys (RFC 4731) the
     *  server answers ESEARCH: the set of its ALL is read as a SEARCH answer is, its ranges spelt out number by number
     *  ("1:3" gives "1,2,3"), and an answer that names another command's tag is not this one's. A set of sequence
     *  numbers that names one above MESSAGE_COUNT fails with CORVANE_ERR_IMAP_PROTOCOL and "The search result names
     *  more messages than the mailbox holds.". A set of UIDs may take in UIDs that no longer exist: one that would
     *  spell out to more numbers than MESSAGE_COUNT, or that holds "*", becomes MESSAGE_SET as the server wrote it
     *  ("2:3,10:900"), which the UID commands take as it is. [0] text: the keys, sent as they stand; none go as "",
     *  which servers refuse. */
    CORVANE_IMAP_METHOD_SEARCH_MAILBOX = 31,
    CORVANE_IMAP_METHOD_SELECT_MAILBOX = 32,
    /** SETACL on MAILBOX. [0] text: the identifier. [1] text: the rights. */
    CORVANE_IMAP_METHOD_SET_MAILBOX_ACL = 33,
    CORVANE_IMAP_METHOD_SUBSCRIBE_MAILBOX = 35,
    /** Removes MESSAGE_FLAGS from MESSAGE_SET. */
    CORVANE_IMAP_METHOD_REMOVE_MESSAGE_FLAGS = 36,
    CORVANE_IMAP_METHOD_UNSUBSCRIBE_MAILBOX = 37
};

enum corvane_imap_event {
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_IMAP_EVENT_CONNECTION_STATUS = 1,
    /** A body has arrived whole. [0] int: the direction, always 1. */
    CORVANE_IMAP_EVENT_END_TRANSFER = 2,
    /** A failure beside the method's own. [0] int: the code. [1] text: its description. */
    CORVANE_IMAP_EVENT_ERROR = 3,
    /** A header of FETCH_MESSAGE_HEADERS. [0] text: the name; "" for a line that continues the one before. [1] text:
     *  the value. */
    CORVANE_IMAP_EVENT_HEADER = 4,
    /** [0] text: the mailbox. [1] text: the identifier. [2] text: its rights. The identifier and the rights are as
     *  the server wrote them, quotes included, so that they can be handed back to DELETE_MAILBOX_ACL. */
    CORVANE_IMAP_EVENT_MAILBOX_ACL_ENTRY = 5,
    /** [0] text: the name. [1] text: the delimiter. [2] text: the attributes. */
    CORVANE_IMAP_EVENT_MAILBOX_LIST_ENTRY = 6,
    /** [0] text: the message id. [1] text: the subject. [2] text: the date. [3] text: from. [4] text: the flags.
     *  [5] int64: the size, as MESSAGE_SIZE: for a single-part message, its body's. */
    CORVANE_IMAP_EVENT_MESSAGE_INFO = 7,
    /** [0] text: the part id. [1] int64: the size. [2] text: the content type. [3] text: the file name. [4] text: the
     *  encoding. [5] text: the parameters. [6] text: the multipart subtype. [7] text: the content id. [8] text: the
     *  disposition. */
    CORVANE_IMAP_EVENT_MESSAGE_PART = 8,
    /** A line of the dialogue and the literals of responses, never a body; passwords and the lines of a login
     *  exchange show as "****". [0] int: a corvane_mail_trace_kind. [1] text: the line. */
    CORVANE_IMAP_EVENT_PROTOCOL_TRACE = 9,
    /** The server's certificate has been checked. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_IMAP_EVENT_SSL_SERVER_AUTHENTICATION = 10,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_IMAP_EVENT_SSL_STATUS = 11,
    /** A body begins. [0] int: the direction, always 1. */
    CORVANE_IMAP_EVENT_START_TRANSFER = 12,
    /** A line of a body with its line end, or a 64 KiB block of a longer one. [0] int: the direction, always 1.
     *  [1] int64: the body's bytes before it. [2] int: the percentage. [3] bytes: the line. A literal in any other
     *  response (a raw COMMAND's FETCH, a mailbox name, a subject; not a header block) is told line by line too, each
     *  line without its CR LF, [1] then counting the literal's bytes up to the end of the line. */
    CORVANE_IMAP_EVENT_TRANSFER = 13
};

#endif
