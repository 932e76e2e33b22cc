/**
 * ZuzaV: Atom feeds (RFC 4287) and their publishing (RFC 5023). The component holds one feed, its entries and the
 * namespace declarations of its documents, and one more entry, the update entry, that POST_RESOURCE and
 * PUT_RESOURCE send. GET_FEED fetches and reads a feed, READ_FILE reads one from a file, and setting ATOM_DATA
 * reads a text. Atom elements are known unprefixed and by any prefix bound to the Atom namespace.
 *
 * ATOM_DATA gives the text as it was read until a field changes; from then on it is built from the fields, where each
 * entry that has not changed keeps its markup as read, and so does each element whose fields have not changed.
 * Fields hold plain text, and an xhtml text construct its markup. When a document is built, "<", the ">" of "]]>", a
 * double quote in an attribute, and each "&" that does not begin a reference are escaped; text types of 3 and up,
 * xhtml, ENTRY_DATA, UPDATE_ENTRY_DATA and extra markup go in as they are. Then every reference in a built feed, and
 * in the update entry as UPDATE_ENTRY_DATA gives it and the requests send it, is made one that the document defines:
 * HTML's named characters such as "&eacute;" and "&nbsp;" become character references, the five of XML and those that
 * the document type declares stay, and the "&" of any other name, or of a reference to no XML character, is escaped.
 * Kept markup is no exception. An xhtml text is wrapped in an XHTML div
 * unless it begins with one. A built feed declares the encoding and the document type that the document read
 * declared. The namespace declarations are written on the feed and on each built entry; the Atom namespace is added
 * as the default one unless a default namespace is declared. A feed element, entry or person that repeats counts by
 * its first occurrence in an entry and by its last in the feed; the others are kept as markup.
 *
 * Fields come in the feed's own character set, as its bytes stand: nothing converts them, and CodePage plays no
 * part. A character reference in a field becomes UTF-8, except in a feed that declares another encoding, where one
 * below 256 becomes that byte and a higher one stays as written. Texts that the host sets go into a built feed as
 * they are, so they should be in the character set that it declares.
 *
 * corvane/http.h tells how a request runs, and lists the Config settings of HTTP, which are all that this component
 * has beside those of the connection in corvane/connections.h. Client certificates are in corvane/certificates.h.
 */
#ifndef CORVANE_ATOM_H
#define CORVANE_ATOM_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/http.h>

CORVANE_DECLARE_COMPONENT(ZuzaV);

/** How a text construct is written. Other numbers are stored as they are: 3 and up write the text as markup without
 *  a type, and negative ones as escaped text with an empty type. */
enum corvane_atom_text_type {
    CORVANE_ATOM_TEXT_TYPE_TEXT = 0,
    CORVANE_ATOM_TEXT_TYPE_HTML = 1,
    CORVANE_ATOM_TEXT_TYPE_XHTML = 2
};

/* The feed's fields (CHANNEL_...) and each entry's mark the feed changed when set; the update entry's fields mark
 * nothing. Entry fields are arrays of ENTRY_COUNT: an index out of range gives "" and CORVANE_ERR_INVALID_INDEX with
 * "Invalid Index"; the text types then give 0 without an error. Text types read "html" and "text/html" as 1, "xhtml"
 * and "text/xhtml" as 2, and anything else as 0. */
enum corvane_atom_property {
    /** text, "". The Accept header. */
    CORVANE_ATOM_PROP_ACCEPT = 1,
    /** bytes. The feed document. Setting it reads the text; the empty text fails with CORVANE_ERR_XML_NO_TREE, and a
     *  text that fails leaves the feed empty. */
    CORVANE_ATOM_PROP_ATOM_DATA = 2,
    /** text, "". The Authorization header. */
    CORVANE_ATOM_PROP_AUTHORIZATION = 3,
    /** int, 0. A corvane_auth_scheme. */
    CORVANE_ATOM_PROP_AUTH_SCHEME = 4,
    /** text, "". The feed author/email. */
    CORVANE_ATOM_PROP_CHANNEL_AUTHOR_EMAIL = 5,
    /** text, "". The feed author/name. */
    CORVANE_ATOM_PROP_CHANNEL_AUTHOR_NAME = 6,
    /** text, "". The feed author/uri. */
    CORVANE_ATOM_PROP_CHANNEL_AUTHOR_URI = 7,
    /** text, "". The feed category@label. */
    CORVANE_ATOM_PROP_CHANNEL_CATEGORY_LABEL = 8,
    /** text, "". The feed category@scheme. */
    CORVANE_ATOM_PROP_CHANNEL_CATEGORY_SCHEME = 9,
    /** text, "". The feed category@term; a category without one is not written. */
    CORVANE_ATOM_PROP_CHANNEL_CATEGORY_TERM = 10,
    /** text, "". The feed contributor/email. */
    CORVANE_ATOM_PROP_CHANNEL_CONTRIBUTOR_EMAIL = 11,
    /** text, "". The feed contributor/name. */
    CORVANE_ATOM_PROP_CHANNEL_CONTRIBUTOR_NAME = 12,
    /** text, "". The feed contributor/uri. */
    CORVANE_ATOM_PROP_CHANNEL_CONTRIBUTOR_URI = 13,
    /** text, "". The feed generator. */
    CORVANE_ATOM_PROP_CHANNEL_GENERATOR = 14,
    /** text, "". The feed icon. */
    CORVANE_ATOM_PROP_CHANNEL_ICON = 15,
    /** text, "". The feed id. */
    CORVANE_ATOM_PROP_CHANNEL_ID = 16,
    /** text, "". The feed link@href. */
    CORVANE_ATOM_PROP_CHANNEL_LINK_HREF = 17,
    /** text, "". The feed link@hreflang. */
    CORVANE_ATOM_PROP_CHANNEL_LINK_HREF_LANG = 18,
    /** text, "". The feed link@length. */
    CORVANE_ATOM_PROP_CHANNEL_LINK_LENGTH = 19,
    /** text, "". The feed link@rel. */
    CORVANE_ATOM_PROP_CHANNEL_LINK_REL = 20,
    /** text, "". The feed link@title. */
    CORVANE_ATOM_PROP_CHANNEL_LINK_TITLE = 21,
    /** text, "". The feed link@type. */
    CORVANE_ATOM_PROP_CHANNEL_LINK_TYPE = 22,
    /** text, "". The feed logo. */
    CORVANE_ATOM_PROP_CHANNEL_LOGO = 23,
    /** text, "". The feed rights. */
    CORVANE_ATOM_PROP_CHANNEL_RIGHTS = 24,
    /** int, 0. A corvane_atom_text_type: the feed rights@type. */
    CORVANE_ATOM_PROP_CHANNEL_RIGHTS_TEXT_TYPE = 25,
    /** text, "". The feed subtitle. */
    CORVANE_ATOM_PROP_CHANNEL_SUBTITLE = 26,
    /** int, 0. A corvane_atom_text_type: the feed subtitle@type. */
    CORVANE_ATOM_PROP_CHANNEL_SUBTITLE_TEXT_TYPE = 27,
    /** text, "". The feed title. */
    CORVANE_ATOM_PROP_CHANNEL_TITLE = 28,
    /** int, 0. A corvane_atom_text_type: the feed title@type. */
    CORVANE_ATOM_PROP_CHANNEL_TITLE_TEXT_TYPE = 29,
    /** text, "". The feed updated. */
    CORVANE_ATOM_PROP_CHANNEL_UPDATED = 30,
    /** bool, false. Whether a connection is open. Setting it connects or closes. */
    CORVANE_ATOM_PROP_CONNECTED = 31,
    /** text, "". The Content-Type of GET_FEED, GET_RESOURCE and DELETE_RESOURCE, and of the uploads when it is set.
     *  Only RESET empties it. */
    CORVANE_ATOM_PROP_CONTENT_TYPE = 32,
    /** int, 0. The number of cookies. */
    CORVANE_ATOM_PROP_COOKIE_COUNT = 33,
    /** text array, read-only. */
    CORVANE_ATOM_PROP_COOKIE_DOMAIN = 34,
    /** text array, read-only. */
    CORVANE_ATOM_PROP_COOKIE_EXPIRATION = 35,
    /** text array. */
    CORVANE_ATOM_PROP_COOKIE_NAME = 36,
    /** text array, read-only. */
    CORVANE_ATOM_PROP_COOKIE_PATH = 37,
    /** bool array, read-only. */
    CORVANE_ATOM_PROP_COOKIE_SECURE = 38,
    /** text array. */
    CORVANE_ATOM_PROP_COOKIE_VALUE = 39,
    /** int, 0. The number of entries. More add empty entries, each written as an empty entry element; a negative count
     *  fails with CORVANE_ERR_INVALID_INDEX and "EntryCount cannot be negative.". */
    CORVANE_ATOM_PROP_ENTRY_COUNT = 40,
    /** text array. The entry's author/email. */
    CORVANE_ATOM_PROP_ENTRY_AUTHOR_EMAIL = 41,
    /** text array. The entry's author/name. */
    CORVANE_ATOM_PROP_ENTRY_AUTHOR_NAME = 42,
    /** text array. The entry's author/uri. */
    CORVANE_ATOM_PROP_ENTRY_AUTHOR_URI = 43,
    /** text array. The entry's category@label. */
    CORVANE_ATOM_PROP_ENTRY_CATEGORY_LABEL = 44,
    /** text array. The entry's category@scheme. */
    CORVANE_ATOM_PROP_ENTRY_CATEGORY_SCHEME = 45,
    /** text array. The entry's category@term. */
    CORVANE_ATOM_PROP_ENTRY_CATEGORY_TERM = 46,
    /** text array. The entry's content, a text construct. */
    CORVANE_ATOM_PROP_ENTRY_CONTENT = 47,
    /** int array. A corvane_atom_text_type: the entry's content@type. */
    CORVANE_ATOM_PROP_ENTRY_CONTENT_TEXT_TYPE = 48,
    /** text array. The entry's contributor/email. */
    CORVANE_ATOM_PROP_ENTRY_CONTRIBUTOR_EMAIL = 49,
    /** text array. The entry's contributor/name. */
    CORVANE_ATOM_PROP_ENTRY_CONTRIBUTOR_NAME = 50,
    /** text array. The entry's contributor/uri. */
    CORVANE_ATOM_PROP_ENTRY_CONTRIBUTOR_URI = 51,
    /** text array. The entry's copyright (Atom 0.3). */
    CORVANE_ATOM_PROP_ENTRY_COPYRIGHT = 52,
    /** text array. The entry's created (Atom 0.3). */
    CORVANE_ATOM_PROP_ENTRY_CREATED = 53,
    /** text array. The entry element, built when the entry has changed. Setting it reads a text whose root is one entry
     *  element; a text that fails leaves the entry as it was. */
    CORVANE_ATOM_PROP_ENTRY_DATA = 54,
    /** text array. The entry's id. */
    CORVANE_ATOM_PROP_ENTRY_ID = 55,
    /** text array. The entry's issued (Atom 0.3). */
    CORVANE_ATOM_PROP_ENTRY_ISSUED = 56,
    /** text array. The entry's the first link@href. */
    CORVANE_ATOM_PROP_ENTRY_LINK_HREF = 57,
    /** text array. The entry's link@hreflang. */
    CORVANE_ATOM_PROP_ENTRY_LINK_HREF_LANG = 58,
    /** text array. The entry's link@length. */
    CORVANE_ATOM_PROP_ENTRY_LINK_LENGTH = 59,
    /** text array. The entry's link@rel. */
    CORVANE_ATOM_PROP_ENTRY_LINK_REL = 60,
    /** text array. The entry's link@title. */
    CORVANE_ATOM_PROP_ENTRY_LINK_TITLE = 61,
    /** text array. The entry's link@type. */
    CORVANE_ATOM_PROP_ENTRY_LINK_TYPE = 62,
    /** text array. The entry's modified (Atom 0.3). */
    CORVANE_ATOM_PROP_ENTRY_MODIFIED = 63,
    /** text array. The entry's published. */
    CORVANE_ATOM_PROP_ENTRY_PUBLISHED = 64,
    /** text array. The entry's rights. */
    CORVANE_ATOM_PROP_ENTRY_RIGHTS = 65,
    /** int array. A corvane_atom_text_type: the entry's rights@type. */
    CORVANE_ATOM_PROP_ENTRY_RIGHTS_TEXT_TYPE = 66,
    /** text array. The entry's source. */
    CORVANE_ATOM_PROP_ENTRY_SOURCE = 67,
    /** text array. The entry's summary. */
    CORVANE_ATOM_PROP_ENTRY_SUMMARY = 68,
    /** int array. A corvane_atom_text_type: the entry's summary@type. */
    CORVANE_ATOM_PROP_ENTRY_SUMMARY_TEXT_TYPE = 69,
    /** text array. The entry's title. */
    CORVANE_ATOM_PROP_ENTRY_TITLE = 70,
    /** int array. A corvane_atom_text_type: the entry's title@type. */
    CORVANE_ATOM_PROP_ENTRY_TITLE_TEXT_TYPE = 71,
    /** text array. The entry's updated. */
    CORVANE_ATOM_PROP_ENTRY_UPDATED = 72,
    /** bool, false. Always false; setting it does nothing. */
    CORVANE_ATOM_PROP_FIREWALL_AUTO_DETECT = 73,
    /** int, 0. A corvane_firewall_type. */
    CORVANE_ATOM_PROP_FIREWALL_TYPE = 74,
    /** text, "". */
    CORVANE_ATOM_PROP_FIREWALL_HOST = 75,
    /** text, "". */
    CORVANE_ATOM_PROP_FIREWALL_PASSWORD = 76,
    /** int, 0. */
    CORVANE_ATOM_PROP_FIREWALL_PORT = 77,
    /** text, "". */
    CORVANE_ATOM_PROP_FIREWALL_USER = 78,
    /** int, 0. A corvane_follow_redirects. */
    CORVANE_ATOM_PROP_FOLLOW_REDIRECTS = 79,
    /** bool, read-only. Whether no request runs. */
    CORVANE_ATOM_PROP_IDLE = 80,
    /** text, "". The If-Modified-Since header. A 304 answer fails and leaves the feed as it was. */
    CORVANE_ATOM_PROP_IF_MODIFIED_SINCE = 81,
    /** text, "". A file that takes the body of the answers in place of TRANSFERRED_DATA; GET_FEED reads the feed from
     *  it. */
    CORVANE_ATOM_PROP_LOCAL_FILE = 82,
    /** text. The local address to bind to. */
    CORVANE_ATOM_PROP_LOCAL_HOST = 83,
    /** int, 0. The number of namespace declarations; a negative count changes nothing. Reading a feed fills them from
     *  its root. Changing them marks the feed changed. */
    CORVANE_ATOM_PROP_NAMESPACE_COUNT = 84,
    /** text array of NAMESPACE_COUNT. "xmlns" or "" is the default namespace. An index out of range fails with "Invalid
     *  index.". */
    CORVANE_ATOM_PROP_NAMESPACE_PREFIX = 85,
    /** text array of NAMESPACE_COUNT. A declaration without a URI is not written. */
    CORVANE_ATOM_PROP_NAMESPACE_URI = 86,
    /** text, "". Header lines sent with each request but PUT, which gets a line end when it lacks one. Only RESET
     *  empties it. */
    CORVANE_ATOM_PROP_OTHER_HEADERS = 87,
    /** int, read-only. The number of headers of the last answer. */
    CORVANE_ATOM_PROP_RESPONSE_HEADER_COUNT = 88,
    /** text array, read-only. */
    CORVANE_ATOM_PROP_RESPONSE_HEADER_NAME = 89,
    /** text array, read-only. */
    CORVANE_ATOM_PROP_RESPONSE_HEADER_VALUE = 90,
    /** text, "". */
    CORVANE_ATOM_PROP_PASSWORD = 91,
    /** int, 0. A corvane_auth_scheme. */
    CORVANE_ATOM_PROP_PROXY_AUTH_SCHEME = 92,
    /** bool, false. */
    CORVANE_ATOM_PROP_PROXY_AUTO_DETECT = 93,
    /** text, "". */
    CORVANE_ATOM_PROP_PROXY_PASSWORD = 94,
    /** int, 80. */
    CORVANE_ATOM_PROP_PROXY_PORT = 95,
    /** text, "". No proxy while empty. */
    CORVANE_ATOM_PROP_PROXY_SERVER = 96,
    /** int, 0. A corvane_proxy_ssl. */
    CORVANE_ATOM_PROP_PROXY_SSL_MODE = 97,
    /** text, "". */
    CORVANE_ATOM_PROP_PROXY_USER = 98,
    /** text, "". The Referer header. */
    CORVANE_ATOM_PROP_REFERER = 99,
    /** text, "". Sent as the Slug header of each request but PUT, with its bytes outside printable ASCII
     *  percent-encoded. Only RESET empties it. */
    CORVANE_ATOM_PROP_SLUG = 100,
    /** bytes, "". */
    CORVANE_ATOM_PROP_SSL_ACCEPTED_SERVER_CERT = 101,
    /** bytes, "". */
    CORVANE_ATOM_PROP_SSL_CLIENT_CERT = 102,
    /** bytes, "MY". */
    CORVANE_ATOM_PROP_SSL_CLIENT_CERT_STORE = 103,
    /** text, "". */
    CORVANE_ATOM_PROP_SSL_CLIENT_CERT_STORE_PASSWORD = 104,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_ATOM_PROP_SSL_CLIENT_CERT_STORE_TYPE = 105,
    /** text, "". */
    CORVANE_ATOM_PROP_SSL_CLIENT_CERT_SUBJECT = 106,
    /** bytes, read-only. */
    CORVANE_ATOM_PROP_SSL_SERVER_CERT = 107,
    /** int, 60. Seconds, or milliseconds with the setting TimeoutInMilliseconds. */
    CORVANE_ATOM_PROP_TIMEOUT = 108,
    /** bytes, read-only. The body of the last answer, also of an upload. */
    CORVANE_ATOM_PROP_TRANSFERRED_DATA = 109,
    /** int64, 0. The most body bytes kept; 0 for no limit. */
    CORVANE_ATOM_PROP_TRANSFERRED_DATA_LIMIT = 110,
    /** text, read-only. The headers of the last answer. */
    CORVANE_ATOM_PROP_TRANSFERRED_HEADERS = 111,
    /** text, "". The update entry's author/email. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_AUTHOR_EMAIL = 112,
    /** text, "". The update entry's author/name. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_AUTHOR_NAME = 113,
    /** text, "". The update entry's author/uri. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_AUTHOR_URI = 114,
    /** text, "". The update entry's category@label. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_CATEGORY_LABEL = 115,
    /** text, "". The update entry's category@scheme. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_CATEGORY_SCHEME = 116,
    /** text, "". The update entry's category@term. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_CATEGORY_TERM = 117,
    /** text, "". The update entry's content, a text construct. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_CONTENT = 118,
    /** int, 0. A corvane_atom_text_type: the update entry's content@type. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_CONTENT_TEXT_TYPE = 119,
    /** text, "". The update entry's contributor/email. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_CONTRIBUTOR_EMAIL = 120,
    /** text, "". The update entry's contributor/name. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_CONTRIBUTOR_NAME = 121,
    /** text, "". The update entry's contributor/uri. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_CONTRIBUTOR_URI = 122,
    /** text, "". The update entry's copyright (Atom 0.3). */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_COPYRIGHT = 123,
    /** text, "". The update entry's created (Atom 0.3). */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_CREATED = 124,
    /** text. The update entry's element, built at each read. Setting it reads a text whose root is one entry element;
     *  the empty text empties the update entry, and a text that fails leaves it as it was. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_DATA = 125,
    /** text, "". The update entry's id. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_ID = 126,
    /** text, "". The update entry's issued (Atom 0.3). */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_ISSUED = 127,
    /** text, "". The update entry's the first link@href. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_LINK_HREF = 128,
    /** text, "". The update entry's link@hreflang. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_LINK_HREF_LANG = 129,
    /** text, "". The update entry's link@length. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_LINK_LENGTH = 130,
    /** text, "". The update entry's link@rel. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_LINK_REL = 131,
    /** text, "". The update entry's link@title. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_LINK_TITLE = 132,
    /** text, "". The update entry's link@type. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_LINK_TYPE = 133,
    /** text, "". The update entry's modified (Atom 0.3). */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_MODIFIED = 134,
    /** text, "". The update entry's published. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_PUBLISHED = 135,
    /** text, "". The update entry's rights. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_RIGHTS = 136,
    /** int, 0. A corvane_atom_text_type: the update entry's rights@type. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_RIGHTS_TEXT_TYPE = 137,
    /** text, "". The update entry's source. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_SOURCE = 138,
    /** text, "". The update entry's summary. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_SUMMARY = 139,
    /** int, 0. A corvane_atom_text_type: the update entry's summary@type. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_SUMMARY_TEXT_TYPE = 140,
    /** text, "". The update entry's title. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE = 141,
    /** int, 0. A corvane_atom_text_type: the update entry's title@type. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE_TEXT_TYPE = 142,
    /** text, "". The update entry's updated. */
    CORVANE_ATOM_PROP_UPDATE_ENTRY_UPDATED = 143,
    /** text, "". A file that POST_RESOURCE and PUT_RESOURCE send in place of the update entry. RESET leaves it. */
    CORVANE_ATOM_PROP_UPDATE_FILE = 144,
    /** text, "". */
    CORVANE_ATOM_PROP_USER = 145
};

enum corvane_atom_method {
    /** Adds a cookie that goes to every server. [0] text: the name. [1] text: the value. */
    CORVANE_ATOM_METHOD_ADD_COOKIE = 2,
    /** Declares a namespace on the feed and each built entry; a known prefix gets the new URI. [0] text: the prefix.
     *  [1] text: the URI. */
    CORVANE_ATOM_METHOD_ADD_NAMESPACE = 3,
    /** [0] text: a setting. [1] text, out: the answer to a query. */
    CORVANE_ATOM_METHOD_CONFIG = 4,
    /** Deletes a resource. [0] text: the URL. */
    CORVANE_ATOM_METHOD_DELETE_RESOURCE = 5,
    /** Runs one pass of the wait loop. */
    CORVANE_ATOM_METHOD_DO_EVENTS = 6,
    /** Fetches a feed and reads it. [0] text: the URL. A failed request leaves the feed as it was; a body that fails
     *  to read, the empty one too, leaves it empty. */
    CORVANE_ATOM_METHOD_GET_FEED = 7,
    /** Reads a value by its path: "title", "feed/author/name", "/feed/entry[2]/link@href". Entries count from 1.
     *  [0] text: the path. [1] text, out: the value. Fails with CORVANE_ERR_XML_XPATH for an entry out of range, and
     *  with the XML codes for a path that leads nowhere; an empty field is not found. */
    CORVANE_ATOM_METHOD_GET_PROPERTY = 8,
    /** Fetches a document into ATOM_DATA, and reads it when it is a feed sent as application/atom+xml.
     *  [0] text: the URL. A body sent as application/atom+xml that is no document fails to read as GET_FEED's. */
    CORVANE_ATOM_METHOD_GET_RESOURCE = 9,
    /** Ends the running request. */
    CORVANE_ATOM_METHOD_INTERRUPT = 10,
    /** Posts UPDATE_FILE, or else the update entry, which an Atom entry in the answer then replaces. ATOM_DATA stays;
     *  the answer is in TRANSFERRED_DATA. [0] text: the URL. A missing UPDATE_FILE fails with CORVANE_ERR_FILE_OPEN
     *  and sends nothing. A file goes as CONTENT_TYPE, or the type of its extension. */
    CORVANE_ATOM_METHOD_POST_RESOURCE = 11,
    /** Sends again what the last upload of the update entry sent. [0] text: the URL. Fails with
     *  CORVANE_ERR_ATOM_NO_BODY when there is none. */
    CORVANE_ATOM_METHOD_PUT = 12,
    /** As POST_RESOURCE, with PUT. */
    CORVANE_ATOM_METHOD_PUT_RESOURCE = 13,
    /** Reads a feed file. [0] text: its name. Fails with CORVANE_ERR_FEED_FILE_OPEN or CORVANE_ERR_FILE_READ. */
    CORVANE_ATOM_METHOD_READ_FILE = 14,
    /** Empties the feed, the update entry, CONTENT_TYPE, OTHER_HEADERS and SLUG. The HTTP state stays. */
    CORVANE_ATOM_METHOD_RESET = 15,
    /** Sets a value by its path. Paths of the fields set them; any other sets an element or attribute in the extra
     *  markup, escaped. [0] text: the path. [1] text: the value. */
    CORVANE_ATOM_METHOD_SET_PROPERTY = 16,
    /** Builds the feed and writes it to a file, which is replaced only once the new one is whole. [0] text: its name.
     *  Fails with CORVANE_ERR_FEED_FILE_CREATE or CORVANE_ERR_FEED_FILE_WRITE. */
    CORVANE_ATOM_METHOD_WRITE_FILE = 17
};

enum corvane_atom_event {
    /** A connection was made, or failed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_ATOM_EVENT_CONNECTED = 1,
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_ATOM_EVENT_CONNECTION_STATUS = 2,
    /** The connection was closed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_ATOM_EVENT_DISCONNECTED = 3,
    /** A transfer has ended. [0] int: 0 for the request, 1 for the answer. */
    CORVANE_ATOM_EVENT_END_TRANSFER = 4,
    /** Something went wrong while data was moving. [0] int: the error code. [1] text: its description. */
    CORVANE_ATOM_EVENT_ERROR = 5,
    /** A response header. [0] text: the name. [1] text: the value. */
    CORVANE_ATOM_EVENT_HEADER = 6,
    /** A redirect. [0] text: the Location. [1] bool, in/out: whether to follow it. */
    CORVANE_ATOM_EVENT_REDIRECT = 7,
    /** The server sets a cookie. [0] to [4] text: name, value, expiration, domain and path. [5] bool: secure. */
    CORVANE_ATOM_EVENT_SET_COOKIE = 8,
    /** The server has presented its certificate. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_ATOM_EVENT_SSL_SERVER_AUTHENTICATION = 9,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_ATOM_EVENT_SSL_STATUS = 10,
    /** A transfer begins. [0] int: 0 for the request, 1 for the answer. */
    CORVANE_ATOM_EVENT_START_TRANSFER = 11,
    /** The status line. [0] text: the version. [1] int: the status code. [2] text: the reason. */
    CORVANE_ATOM_EVENT_STATUS = 12,
    /** Data has moved. [0] int: the direction. [1] int64: the bytes so far. [2] int: the percentage, or -1.
     *  [3] bytes: what was received; nothing for the request. */
    CORVANE_ATOM_EVENT_TRANSFER = 13
};

#endif
