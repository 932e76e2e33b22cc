/**
 * NNTPS: reads and posts news over NNTP.
 *
 * Set REMOTE_HOST (and USER and PASSWORD when the server wants a login), then CURRENT_GROUP, which selects the group at
 * once. FETCH_OVERVIEW lists the articles of OVERVIEW_RANGE; set CURRENT_ARTICLE to a number or a message id and call
 * RETRIEVE_ARTICLE, or read ARTICLE_HEADERS and ARTICLE_TEXT. To post, set FROM, SUBJECT, NEWSGROUPS (or rely on
 * CURRENT_GROUP) and ARTICLE_TEXT or ARTICLE_FILE, and call SUBMIT_ARTICLE. Every method but INTERRUPT,
 * CLEAR_ARTICLE_FIELDS and DISCONNECT connects and logs in first when there is no connection. The server's port is 563,
 * with TLS from the first byte; on port 119 SSL_START_MODE AUTOMATIC means STARTTLS after the greeting.
 *
 * Config settings, beside those of corvane/connections.h (here lines end at CR LF only):
 *
 *   MaxHeaderLength              int, 80. Where FROM, REPLY_TO, SUBJECT, ORGANIZATION, REFERENCES and NEWSGROUPS are
 *                                folded when they are set; 0 for not at all.
 *   GroupInfoLimit               int, -1. At most this many groups are kept in GROUP_LIST_*; -1 for no limit. The
 *                                GROUP_LIST events come for every line.
 *   ArticleInfoLimit             int, -1. The same for the overview records in GROUP_OVERVIEW_*.
 *   ArticleCount, FirstArticle, LastArticle
 *                                int64, read-only. The numbers of the last GROUP reply at full width.
 *   GroupListFirstArticle, GroupListLastArticle, GroupOverviewArticleNumber, GroupOverviewArticleSize,
 *   GroupOverviewArticleLines, GroupSearchArticleNumber
 *                                int64, read-only. The numbers of the line whose event is running, at full width;
 *                                0 outside the event.
 *   CharsetMode                  int, 0. With 1, ISO-2022-JP words in Subject, From and Reply-To are decoded to
 *                                Shift_JIS (in the header list, the properties and the overview records), a body that
 *                                says it is ISO-2022-JP becomes Shift_JIS, and a post names that charset unless
 *                                OTHER_HEADERS has a "Content-Type:".
 *
 * Article numbers that do not fit an int read as -1 in the int properties and events.
 *
 * Failures. A refusal gives CORVANE_ERR_NNTP_PROTOCOL with the server's status line and leaves the connection open;
 * so does a login that does not end on a 2xx. A failure before the login (the greeting, STARTTLS, the handshake)
 * closes the connection, so that no password can follow in clear text and nothing runs unprotected. A text that would
 * go into a command line with a CR or LF in it (USER, PASSWORD, CURRENT_GROUP, CURRENT_ARTICLE, NEW_GROUPS_SINCE,
 * OVERVIEW_RANGE, SEARCH_HEADER, SEARCH_RANGE, SEARCH_PATTERN) fails with CORVANE_ERR_NNTP_PROTOCOL and "Command
 * contains a line break.", and nothing is sent; COMMAND goes out as it stands. From an event, the methods and the
 * properties that act fail with CORVANE_ERR_NNTP_BUSY; INTERRUPT works, and the method at work then fails with
 * CORVANE_ERR_INTERRUPTED. The rest of a reply that an interruption cut short is read and dropped by the next method. A
 * multi-line answer cut short by the connection fails with CORVANE_ERR_INTERRUPTED and "Disconnected.".
 */
#ifndef CORVANE_NNTP_H
#define CORVANE_NNTP_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>

CORVANE_DECLARE_COMPONENT(NNTPS);

enum corvane_nntp_property {
    /** int, read-only. The article count of the last GROUP reply. */
    CORVANE_NNTP_PROP_ARTICLE_COUNT = 1,
    /** text, read-only. The Date header of the last article fetched. */
    CORVANE_NNTP_PROP_DATE = 2,
    /** text, "". The From header: that of the last article fetched, or that of the next post. Setting it folds it
     *  and, with CharsetMode 1, encodes the display names that are not ASCII as ISO-2022-JP words (RFC 2047); it
     *  reads back so. Otherwise bytes from 0x80 up stay as they are, and some servers refuse a post with them (such
     *  as "441 Illegal use of 8-bit data in header"): encode such a header before setting it. */
    CORVANE_NNTP_PROP_FROM = 3,
    /** text, read-only. The header lines of CURRENT_ARTICLE, each with CR LF, fetched with HEAD at each read while
     *  connected; "" otherwise. A failed fetch is the last error. */
    CORVANE_NNTP_PROP_ARTICLE_HEADERS = 4,
    /** text, read-only. The Message-ID header of the last article fetched. */
    CORVANE_NNTP_PROP_MESSAGE_ID = 5,
    /** int, read-only. How many overview records there are. */
    CORVANE_NNTP_PROP_GROUP_OVERVIEW_COUNT = 6,
    /** int array, read-only. The line count of each overview record. A bad index reads as 0. */
    CORVANE_NNTP_PROP_GROUP_OVERVIEW_ARTICLE_LINES = 7,
    /** int array, read-only. The article number of each overview record. A bad index reads as 0. */
    CORVANE_NNTP_PROP_GROUP_OVERVIEW_ARTICLE_NUMBER = 8,
    /** int array, read-only. The size in bytes of each overview record. A bad index reads as 0. */
    CORVANE_NNTP_PROP_GROUP_OVERVIEW_ARTICLE_SIZE = 9,
    /** text array, read-only. The date of each overview record. A bad index reads as "", with
     *  CORVANE_ERR_INVALID_INDEX as the last error; so do the next five. */
    CORVANE_NNTP_PROP_GROUP_OVERVIEW_DATE = 10,
    /** text array, read-only. The From of each overview record. */
    CORVANE_NNTP_PROP_GROUP_OVERVIEW_FROM = 11,
    /** text array, read-only. The message id of each overview record. */
    CORVANE_NNTP_PROP_GROUP_OVERVIEW_MESSAGE_ID = 12,
    /** text array, read-only. What follows the eighth tab of each overview line, tabs included. */
    CORVANE_NNTP_PROP_GROUP_OVERVIEW_OTHER_HEADERS = 13,
    /** text array, read-only. The references of each overview record. */
    CORVANE_NNTP_PROP_GROUP_OVERVIEW_REFERENCES = 14,
    /** text array, read-only. The subject of each overview record. */
    CORVANE_NNTP_PROP_GROUP_OVERVIEW_SUBJECT = 15,
    /** text, "". The References header, fetched or to post. Setting it folds it. */
    CORVANE_NNTP_PROP_REFERENCES = 16,
    /** text, "". The Reply-To header, fetched or to post; set as FROM. */
    CORVANE_NNTP_PROP_REPLY_TO = 17,
    /** text, "". The Subject header, fetched or to post. Setting it folds it and, with CharsetMode 1, encodes the
     *  words that are not ASCII as FROM does; otherwise they stay as they are. */
    CORVANE_NNTP_PROP_SUBJECT = 18,
    /** text, "". The body: while connected and CURRENT_ARTICLE is set, each read fetches it with BODY (see MAX_LINES;
     *  a failed fetch is the last error); otherwise it reads as it was set or last fetched. The body of the next post,
     *  as plain text: its dots are stuffed as it is sent, and a line end follows it, also when it ends with one. */
    CORVANE_NNTP_PROP_ARTICLE_TEXT = 19,
    /** text, "". A file whose contents follow ARTICLE_TEXT as the body of the next post. It is opened before POST. A
     *  file that ends with a line end (CR LF, LF or CR) ends the article so; a line end follows any other. */
    CORVANE_NNTP_PROP_ARTICLE_FILE = 20,
    /** text, "000101 000000". The date and time of LIST_GROUPS_SINCE (NEWGROUPS), "yymmdd hhmmss" and optionally
     *  " GMT". */
    CORVANE_NNTP_PROP_NEW_GROUPS_SINCE = 21,
    /** text, write-only. Sends the text as it is with CR LF, and reads one status line; "" only reads the next line,
     *  whatever it says, which is how to read the lines of a multi-line answer; when none comes in time, the next
     *  action does not wait for it. The password of AUTHINFO PASS shows as "****" in the trace and in RecordToFile. */
    CORVANE_NNTP_PROP_COMMAND = 22,
    /** bool, false. Setting it to true runs CONNECT; false closes the connection at once, without QUIT. */
    CORVANE_NNTP_PROP_CONNECTED = 23,
    /** text, "". The article number or message id of RETRIEVE_*, ARTICLE_HEADERS and ARTICLE_TEXT. Setting it empties
     *  those two. */
    CORVANE_NNTP_PROP_CURRENT_ARTICLE = 24,
    /** text, "". Setting it selects the group (GROUP) unless it is "", and fills ARTICLE_COUNT, FIRST_ARTICLE and
     *  LAST_ARTICLE; a refusal fails the Set and empties it again. A post goes to it when NEWSGROUPS is "". */
    CORVANE_NNTP_PROP_CURRENT_GROUP = 25,
    /** bool, false. Setting it does nothing. */
    CORVANE_NNTP_PROP_FIREWALL_AUTO_DETECT = 26,
    /** int, 0. A corvane_firewall_type. Setting it sets FIREWALL_PORT to that kind's usual port. */
    CORVANE_NNTP_PROP_FIREWALL_TYPE = 27,
    /** text, "". The proxy. A name is looked up at once, and reads back as its address. */
    CORVANE_NNTP_PROP_FIREWALL_HOST = 28,
    /** text, "". The password for the proxy, cut to 255 bytes. */
    CORVANE_NNTP_PROP_FIREWALL_PASSWORD = 29,
    /** int, 0. The proxy's port. */
    CORVANE_NNTP_PROP_FIREWALL_PORT = 30,
    /** text, "". The user for the proxy, cut to 255 bytes. */
    CORVANE_NNTP_PROP_FIREWALL_USER = 31,
    /** int, read-only. The first article number of the last GROUP reply. */
    CORVANE_NNTP_PROP_FIRST_ARTICLE = 32,
    /** int, read-only. How many group records there are. */
    CORVANE_NNTP_PROP_GROUP_LIST_COUNT = 33,
    /** bool array, read-only. Whether each group takes posts. A bad index reads as 0. */
    CORVANE_NNTP_PROP_GROUP_LIST_CAN_POST = 34,
    /** int array, read-only. The first article number of each group. A bad index reads as 0. */
    CORVANE_NNTP_PROP_GROUP_LIST_FIRST_ARTICLE = 35,
    /** text array, read-only. The name of each group. A bad index reads as "", with CORVANE_ERR_INVALID_INDEX as the
     *  last error. */
    CORVANE_NNTP_PROP_GROUP_LIST_GROUP = 36,
    /** int array, read-only. The last article number of each group. A bad index reads as 0. */
    CORVANE_NNTP_PROP_GROUP_LIST_LAST_ARTICLE = 37,
    /** bool, read-only. Whether no method is at work. */
    CORVANE_NNTP_PROP_IDLE = 38,
    /** int, read-only. The last article number of the last GROUP reply. */
    CORVANE_NNTP_PROP_LAST_ARTICLE = 39,
    /** text, read-only. The last status line that the server sent. */
    CORVANE_NNTP_PROP_LAST_REPLY = 40,
    /** text, "". Kept, and used by nothing. */
    CORVANE_NNTP_PROP_LOCAL_FILE = 41,
    /** text. The local address to connect from. */
    CORVANE_NNTP_PROP_LOCAL_HOST = 42,
    /** int, 0. How many body lines an ARTICLE_TEXT fetch keeps; 0 for all. TRANSFER comes for every line. */
    CORVANE_NNTP_PROP_MAX_LINES = 43,
    /** text, "". The Newsgroups header, fetched or to post, groups separated by commas. Setting it folds it. */
    CORVANE_NNTP_PROP_NEWSGROUPS = 44,
    /** int, 563. The server's port. While connected, setting it fails with CORVANE_ERR_REMOTE_PORT_LOCKED. */
    CORVANE_NNTP_PROP_REMOTE_PORT = 45,
    /** text, "". The server, whose certificate must bear this name. Without a proxy it is looked up at once, and reads
     *  back as its address. */
    CORVANE_NNTP_PROP_REMOTE_HOST = 46,
    /** text, "". The Organization header, fetched or to post; set as SUBJECT. */
    CORVANE_NNTP_PROP_ORGANIZATION = 47,
    /** text, "". Further header lines of the next post, separated by CR LF. */
    CORVANE_NNTP_PROP_OTHER_HEADERS = 48,
    /** text, "-". The articles of FETCH_OVERVIEW (XOVER): "n", "n-" or "n-m". */
    CORVANE_NNTP_PROP_OVERVIEW_RANGE = 49,
    /** int, read-only. How many headers the last article fetched has; a folded header counts once. */
    CORVANE_NNTP_PROP_HEADER_COUNT = 50,
    /** text array, read-only. The name of each header. A bad index reads as "", with CORVANE_ERR_INVALID_INDEX as the
     *  last error. */
    CORVANE_NNTP_PROP_HEADER_FIELD = 51,
    /** text array, read-only. The value of each header; the lines of a folded one are joined by a TAB. */
    CORVANE_NNTP_PROP_HEADER_VALUE = 52,
    /** text, "". The password for AUTHINFO PASS. */
    CORVANE_NNTP_PROP_PASSWORD = 53,
    /** text, "". The header that SEARCH_ARTICLES looks in (XPAT), such as "Subject". */
    CORVANE_NNTP_PROP_SEARCH_HEADER = 54,
    /** text, "". The wildmat that SEARCH_ARTICLES looks for, such as "*news*". */
    CORVANE_NNTP_PROP_SEARCH_PATTERN = 55,
    /** text, "-". The articles that SEARCH_ARTICLES looks at, or a message id. */
    CORVANE_NNTP_PROP_SEARCH_RANGE = 56,
    /** bytes, empty. A server certificate to accept although it does not verify. */
    CORVANE_NNTP_PROP_SSL_ACCEPT_SERVER_CERT = 57,
    /** bytes, empty. The client's certificate. See corvane/certificates.h for this and the next four. */
    CORVANE_NNTP_PROP_SSL_CERT_ENCODED = 58,
    /** bytes, "MY". The store that holds it. */
    CORVANE_NNTP_PROP_SSL_CERT_STORE = 59,
    /** text, "". The store's password. */
    CORVANE_NNTP_PROP_SSL_CERT_STORE_PASSWORD = 60,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_NNTP_PROP_SSL_CERT_STORE_TYPE = 61,
    /** text, "". Setting it reads the store and selects the certificate. */
    CORVANE_NNTP_PROP_SSL_CERT_SUBJECT = 62,
    /** bytes, read-only. The server's certificate of the last handshake. */
    CORVANE_NNTP_PROP_SSL_SERVER_CERT = 63,
    /** int, 0. A corvane_ssl_start_mode. AUTOMATIC means STARTTLS on port 119, and TLS from the first byte on any
     *  other. */
    CORVANE_NNTP_PROP_SSL_START_MODE = 64,
    /** int, 60. How many seconds to wait for the server; 0 for no limit. Then the method fails with
     *  CORVANE_ERR_INTERRUPTED and "Timeout.". */
    CORVANE_NNTP_PROP_TIMEOUT = 65,
    /** text, "". The user for AUTHINFO USER; "" for no login. */
    CORVANE_NNTP_PROP_USER = 66
};

enum corvane_nntp_method {
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_NNTP_METHOD_CONFIG = 2,
    /** Connects, reads the greeting, starts TLS as SSL_START_MODE says, and logs in: AUTHINFO USER when USER is set,
     *  and AUTHINFO PASS when PASSWORD is set and the server has not taken the user alone. Nothing when connected. */
    CORVANE_NNTP_METHOD_CONNECT = 3,
    /** Says QUIT and closes the connection; after an interrupted method it only closes. It empties the group and
     *  overview records. */
    CORVANE_NNTP_METHOD_DISCONNECT = 4,
    /** Waits a moment and serves the connection. */
    CORVANE_NNTP_METHOD_DO_EVENTS = 5,
    /** Fetches CURRENT_ARTICLE (ARTICLE): HEADER for each header line, START_TRANSFER at the empty line, TRANSFER for
     *  each body line and END_TRANSFER. The header properties are emptied first and filled from the article. */
    CORVANE_NNTP_METHOD_RETRIEVE_ARTICLE = 6,
    /** Fetches the body of CURRENT_ARTICLE (BODY): START_TRANSFER, TRANSFER for each line, END_TRANSFER. */
    CORVANE_NNTP_METHOD_RETRIEVE_BODY = 7,
    /** Fetches the headers of CURRENT_ARTICLE (HEAD), with a HEADER event for each line. */
    CORVANE_NNTP_METHOD_RETRIEVE_HEADERS = 8,
    /** Lists the articles of OVERVIEW_RANGE in the current group (XOVER): a GROUP_OVERVIEW event and a record each. */
    CORVANE_NNTP_METHOD_FETCH_OVERVIEW = 9,
    /** Searches SEARCH_HEADER of the articles in SEARCH_RANGE for SEARCH_PATTERN (XPAT): a GROUP_SEARCH event each.
     *  It empties the overview records. */
    CORVANE_NNTP_METHOD_SEARCH_ARTICLES = 10,
    /** Makes the method that is at work fail with CORVANE_ERR_INTERRUPTED and "Interrupted.". */
    CORVANE_NNTP_METHOD_INTERRUPT = 11,
    /** Lists every group (LIST): a GROUP_LIST event and a record each. It empties the overview records too. */
    CORVANE_NNTP_METHOD_LIST_ALL_GROUPS = 12,
    /** Lists the groups made since NEW_GROUPS_SINCE (NEWGROUPS), as LIST_ALL_GROUPS. */
    CORVANE_NNTP_METHOD_LIST_GROUPS_SINCE = 13,
    /** Turns an RFC 822 date into local time. [0] text: the date. [1] text, out: "MM/dd/yyyy hh:mm:ss". */
    CORVANE_NNTP_METHOD_CONVERT_DATE = 14,
    /** Posts an article (POST): the headers FROM, SUBJECT, NEWSGROUPS (or CURRENT_GROUP), and REPLY_TO, REFERENCES and
     *  ORGANIZATION when set, then OTHER_HEADERS, an empty line, ARTICLE_TEXT and ARTICLE_FILE. START_TRANSFER and
     *  END_TRANSFER come around each of the two, with direction 0. Every line that starts with "." goes out with
     *  another in front, so only the final "." ends the article. Fails with CORVANE_ERR_NNTP_NO_SENDER,
     *  CORVANE_ERR_NNTP_NO_SUBJECT or CORVANE_ERR_NNTP_NO_GROUP, or with CORVANE_ERR_SEND_FILE_OPEN when ARTICLE_FILE
     *  cannot be opened, before anything is sent. A failure while the article goes out closes the connection. */
    CORVANE_NNTP_METHOD_SUBMIT_ARTICLE = 15,
    /** Empties FROM, REPLY_TO, SUBJECT, NEWSGROUPS, REFERENCES, ORGANIZATION, OTHER_HEADERS, ARTICLE_TEXT,
     *  ARTICLE_FILE, DATE and MESSAGE_ID. Sends nothing. */
    CORVANE_NNTP_METHOD_CLEAR_ARTICLE_FIELDS = 16
};

enum corvane_nntp_event {
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_NNTP_EVENT_CONNECTION_STATUS = 1,
    /** A body has been sent (direction 0) or received (direction 1). [0] int: the direction. */
    CORVANE_NNTP_EVENT_END_TRANSFER = 2,
    /** A failure beside the method's own: the connection failed or broke (CORVANE_ERR_NNTP_CONNECTION). [0] int: the
     *  code. [1] text: its description. */
    CORVANE_NNTP_EVENT_ERROR = 3,
    /** A line of LIST_ALL_GROUPS or LIST_GROUPS_SINCE. [0] text: the group. [1] int: its first article number. [2]
     *  int: its last. [3] int: 1 when it takes posts, else 0. */
    CORVANE_NNTP_EVENT_GROUP_LIST = 4,
    /** A line of FETCH_OVERVIEW. [0] int: the article number. [1] text: the subject. [2] text: from. [3] text: the
     *  date. [4] text: the message id. [5] text: the references. [6] int: the size. [7] int: the line count. [8] text:
     *  the fields after the eighth tab. */
    CORVANE_NNTP_EVENT_GROUP_OVERVIEW = 5,
    /** A line of SEARCH_ARTICLES. [0] int: the article number. [1] text: the header that matched. */
    CORVANE_NNTP_EVENT_GROUP_SEARCH = 6,
    /** A header line of the article. [0] text: the name; "" for a line that continues the one before. [1] text: the
     *  value as received. */
    CORVANE_NNTP_EVENT_HEADER = 7,
    /** The dialogue. [0] int: 0 for a command sent, 1 for a status line received, 2 for a remark ("Connecting to news
     *  server.", "Connected.", "Disconnected.", "Forcing disconnection from news server."). [1] text. */
    CORVANE_NNTP_EVENT_PROTOCOL_TRACE = 8,
    /** The verdict on the server's certificate. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: "OK" or what is wrong. [4] bool, in/out: accept it. */
    CORVANE_NNTP_EVENT_SSL_SERVER_AUTHENTICATION = 9,
    /** Progress of TLS. [0] text. */
    CORVANE_NNTP_EVENT_SSL_STATUS = 10,
    /** A body begins to be sent (direction 0) or received (direction 1). [0] int: the direction. */
    CORVANE_NNTP_EVENT_START_TRANSFER = 11,
    /** A line of a body received, without its stuffed dot. [0] int: the direction, 1. [1] int64: the bytes of the
     *  article so far, line ends counted as 2. [2] int: 0. [3] bytes: the line, or a piece of one longer than 8192
     *  bytes. [4] bool: whether the line ends here. */
    CORVANE_NNTP_EVENT_TRANSFER = 12
};

#endif
