/**
 * RORA: RSS feeds. The component holds one feed: its channel, with image and text input, its items and the namespace
 * declarations of its root. GET_FEED fetches and reads a feed, READ_FILE reads one from a file, and setting RSS_DATA
 * reads a text. RSS 0.91, 0.92 and 2.0 (root rss) and RSS 1.0 (root RDF) are read; a document that ends early fails.
 *
 * RSS_DATA gives the text as it was read until a field changes; from then on it is built from the fields, where each
 * item that has not changed keeps its markup as read. Fields hold plain text: when the feed is built, "<", the ">" of
 * "]]>", a double quote in an attribute, and each "&" that does not begin a reference such as "&amp;" or "&#8217;"
 * are escaped, so a text that is escaped already is not escaped twice. Item XML, additional data, extra channel
 * markup, XMLProlog, and CHANNEL_SKIP_DAYS and CHANNEL_SKIP_HOURS go in as they are. Then every reference in the
 * built feed, the kept markup included, is made one that the document defines: HTML's named characters such as
 * "&eacute;" and "&nbsp;" become character references, the five of XML and those that the document type declares stay,
 * and the "&" of any other name, or of a reference to no XML character, is escaped. A built feed declares the
 * encoding and the document type that the document read declared, repeats the attributes of its root, channel and
 * item tags, and declares its namespaces on the root. A changed RDF feed is built as rss, with no version unless its
 * root named one.
 *
 * Fields come in the feed's own character set, as its bytes stand: nothing converts them, and CodePage plays no
 * part. A character reference in a field becomes UTF-8, except in a feed that declares another encoding, where one
 * below 256 becomes that byte and a higher one stays as written. Texts that the host sets go into a built feed as
 * they are, so they should be in the character set that it declares.
 *
 * READ_OPML reads an outline list into the events OPML_HEADER and OPML_OUTLINE; it does not touch the feed.
 *
 * corvane/http.h tells how a request runs, and lists the Config settings of HTTP. Those of the connection are in
 * corvane/connections.h, and client certificates in corvane/certificates.h.
 *
 * Config settings of its own:
 *
 *   ChannelGenerator     text. CHANNEL_GENERATOR.
 *   ValueFormat          int, 0. 0 or 1, stored only; another value fails with CORVANE_ERR_INVALID_INDEX.
 *   OtherHeaders         text, "". OTHER_HEADERS.
 *   XMLProlog            text, "". Takes the place of the XML declaration of a built feed; CR LF is added if missing.
 *   ItemAdditionalData   text, write-only, ItemAdditionalData[i]=markup. Markup written inside item i after its
 *                        fields. An index out of range changes nothing.
 *   UseWinInet, UseWinInetCookies  bool. Stored only.
 */
#ifndef CORVANE_RSS_H
#define CORVANE_RSS_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/http.h>

CORVANE_DECLARE_COMPONENT(RORA);

/** The version attribute of a built feed. */
enum corvane_rss_version {
    CORVANE_RSS_VERSION_NONE = 0,
    CORVANE_RSS_VERSION_091 = 1,
    CORVANE_RSS_VERSION_092 = 2,
    CORVANE_RSS_VERSION_20 = 3
};

/* Each channel field is the text of the channel element of that name. Setting one marks the feed changed. Each item
 * field is an array of ITEM_COUNT; an index out of range gives "" and CORVANE_ERR_INVALID_INDEX with "Invalid Index",
 * and setting one marks the item changed. */
enum corvane_rss_property {
    /** text, "". The Accept header. */
    CORVANE_RSS_PROP_ACCEPT = 1,
    /** text, "". The Authorization header. */
    CORVANE_RSS_PROP_AUTHORIZATION = 2,
    /** int, 0. A corvane_auth_scheme. */
    CORVANE_RSS_PROP_AUTH_SCHEME = 3,
    /** text, "". The channel's category. */
    CORVANE_RSS_PROP_CHANNEL_CATEGORY = 4,
    /** text, "". The domain attribute of the channel's category. */
    CORVANE_RSS_PROP_CHANNEL_CATEGORY_DOMAIN = 5,
    /** text, "". */
    CORVANE_RSS_PROP_CHANNEL_COPYRIGHT = 6,
    /** text, "". */
    CORVANE_RSS_PROP_CHANNEL_DESCRIPTION = 7,
    /** text, "https://www.rssboard.org/rss-specification"; "" after RESET or a read. */
    CORVANE_RSS_PROP_CHANNEL_DOCS = 8,
    /** text, "Corvane! Version 8.0 RSS Component"; "Corvane! RSS Component" after RESET or a read, and whenever a
     *  feed is built while it is empty. */
    CORVANE_RSS_PROP_CHANNEL_GENERATOR = 9,
    /** text, "". The image's description. The image is written with child elements; it is read from children, then
     *  from attributes. */
    CORVANE_RSS_PROP_CHANNEL_IMAGE_DESCRIPTION = 10,
    /** text, "". */
    CORVANE_RSS_PROP_CHANNEL_IMAGE_HEIGHT = 11,
    /** text, "". */
    CORVANE_RSS_PROP_CHANNEL_IMAGE_LINK = 12,
    /** text, "". */
    CORVANE_RSS_PROP_CHANNEL_IMAGE_TITLE = 13,
    /** text, "". */
    CORVANE_RSS_PROP_CHANNEL_IMAGE_URL = 14,
    /** text, "". */
    CORVANE_RSS_PROP_CHANNEL_IMAGE_WIDTH = 15,
    /** text, "". */
    CORVANE_RSS_PROP_CHANNEL_LANGUAGE = 16,
    /** text, "". */
    CORVANE_RSS_PROP_CHANNEL_LAST_BUILD_DATE = 17,
    /** text, "". */
    CORVANE_RSS_PROP_CHANNEL_LINK = 18,
    /** text, "". */
    CORVANE_RSS_PROP_CHANNEL_MANAGING_EDITOR = 19,
    /** text, "". */
    CORVANE_RSS_PROP_CHANNEL_PUB_DATE = 20,
    /** text, "". Markup: the day elements as read, or a text of the host's. */
    CORVANE_RSS_PROP_CHANNEL_SKIP_DAYS = 21,
    /** text, "". Markup: the hour elements as read, or a text of the host's. */
    CORVANE_RSS_PROP_CHANNEL_SKIP_HOURS = 22,
    /** text, "". */
    CORVANE_RSS_PROP_CHANNEL_TITLE = 23,
    /** text, "". */
    CORVANE_RSS_PROP_CHANNEL_TTL = 24,
    /** text, "". */
    CORVANE_RSS_PROP_CHANNEL_WEB_MASTER = 25,
    /** bool, false. Whether a connection is open. Setting it connects or closes. */
    CORVANE_RSS_PROP_CONNECTED = 26,
    /** int, 0. The number of cookies. */
    CORVANE_RSS_PROP_COOKIE_COUNT = 27,
    /** text array, read-only. */
    CORVANE_RSS_PROP_COOKIE_DOMAIN = 28,
    /** text array, read-only. */
    CORVANE_RSS_PROP_COOKIE_EXPIRATION = 29,
    /** text array. */
    CORVANE_RSS_PROP_COOKIE_NAME = 30,
    /** text array, read-only. */
    CORVANE_RSS_PROP_COOKIE_PATH = 31,
    /** bool array, read-only. */
    CORVANE_RSS_PROP_COOKIE_SECURE = 32,
    /** text array. */
    CORVANE_RSS_PROP_COOKIE_VALUE = 33,
    /** bool, false. Always false; setting it does nothing. */
    CORVANE_RSS_PROP_FIREWALL_AUTO_DETECT = 34,
    /** int, 0. A corvane_firewall_type. */
    CORVANE_RSS_PROP_FIREWALL_TYPE = 35,
    /** text, "". */
    CORVANE_RSS_PROP_FIREWALL_HOST = 36,
    /** text, "". */
    CORVANE_RSS_PROP_FIREWALL_PASSWORD = 37,
    /** int, 0. */
    CORVANE_RSS_PROP_FIREWALL_PORT = 38,
    /** text, "". */
    CORVANE_RSS_PROP_FIREWALL_USER = 39,
    /** int, 0. A corvane_follow_redirects. */
    CORVANE_RSS_PROP_FOLLOW_REDIRECTS = 40,
    /** bool, read-only. Whether no request runs. */
    CORVANE_RSS_PROP_IDLE = 41,
    /** text, "". The If-Modified-Since header. A 304 answer fails and leaves the feed as it was. */
    CORVANE_RSS_PROP_IF_MODIFIED_SINCE = 42,
    /** int, 0. The number of items. More add empty items, which write nothing until a field is set; a negative
     *  count changes nothing. */
    CORVANE_RSS_PROP_ITEM_COUNT = 43,
    /** text array. */
    CORVANE_RSS_PROP_ITEM_AUTHOR = 44,
    /** text array. The first category. */
    CORVANE_RSS_PROP_ITEM_CATEGORY = 45,
    /** text array. */
    CORVANE_RSS_PROP_ITEM_CATEGORY_DOMAIN = 46,
    /** text array. */
    CORVANE_RSS_PROP_ITEM_COMMENTS = 47,
    /** text array. */
    CORVANE_RSS_PROP_ITEM_DESCRIPTION = 48,
    /** text array. The length attribute of the enclosure. */
    CORVANE_RSS_PROP_ITEM_ENCLOSURE_LENGTH = 49,
    /** text array. */
    CORVANE_RSS_PROP_ITEM_ENCLOSURE_TYPE = 50,
    /** text array. */
    CORVANE_RSS_PROP_ITEM_ENCLOSURE_URL = 51,
    /** text array. */
    CORVANE_RSS_PROP_ITEM_GUID = 52,
    /** bool array, true. Written as isPermaLink="true" or "false"; a missing attribute reads as true. An index out of
     *  range gives false without an error. */
    CORVANE_RSS_PROP_ITEM_GUID_IS_PERMA_LINK = 53,
    /** text array. The item's element as markup. Setting it reads a text whose root is one item element; what stands
     *  around that element is dropped, and a text that fails leaves the item as it was. */
    CORVANE_RSS_PROP_ITEM_XML = 54,
    /** text array. */
    CORVANE_RSS_PROP_ITEM_LINK = 55,
    /** text array. */
    CORVANE_RSS_PROP_ITEM_PUB_DATE = 56,
    /** text array. The last source. */
    CORVANE_RSS_PROP_ITEM_SOURCE = 57,
    /** text array. */
    CORVANE_RSS_PROP_ITEM_SOURCE_URL = 58,
    /** text array. */
    CORVANE_RSS_PROP_ITEM_TITLE = 59,
    /** text, "". A file that takes the body of the answers in place of TRANSFERRED_DATA; GET_FEED reads the feed
     *  from it. */
    CORVANE_RSS_PROP_LOCAL_FILE = 60,
    /** text. The local address to bind to. */
    CORVANE_RSS_PROP_LOCAL_HOST = 61,
    /** int, 0. The number of namespace declarations of the root; a negative count changes nothing. Changing the
     *  declarations marks the feed changed. */
    CORVANE_RSS_PROP_NAMESPACE_COUNT = 62,
    /** text array of NAMESPACE_COUNT. "" is the default namespace. An index out of range fails with "Invalid index.".
     */
    CORVANE_RSS_PROP_NAMESPACE_PREFIX = 63,
    /** text array of NAMESPACE_COUNT. A declaration without a URI is not written. */
    CORVANE_RSS_PROP_NAMESPACE_URI = 64,
    /** text, "". Header lines sent with each request. */
    CORVANE_RSS_PROP_OTHER_HEADERS = 65,
    /** int, read-only. The number of headers of the last answer. */
    CORVANE_RSS_PROP_RESPONSE_HEADER_COUNT = 66,
    /** text array, read-only. */
    CORVANE_RSS_PROP_RESPONSE_HEADER_NAME = 67,
    /** text array, read-only. */
    CORVANE_RSS_PROP_RESPONSE_HEADER_VALUE = 68,
    /** text, "". */
    CORVANE_RSS_PROP_PASSWORD = 69,
    /** int, 0. A corvane_auth_scheme. */
    CORVANE_RSS_PROP_PROXY_AUTH_SCHEME = 70,
    /** bool, false. */
    CORVANE_RSS_PROP_PROXY_AUTO_DETECT = 71,
    /** text, "". */
    CORVANE_RSS_PROP_PROXY_PASSWORD = 72,
    /** int, 80. */
    CORVANE_RSS_PROP_PROXY_PORT = 73,
    /** text, "". No proxy while empty. */
    CORVANE_RSS_PROP_PROXY_SERVER = 74,
    /** int, 0. A corvane_proxy_ssl. */
    CORVANE_RSS_PROP_PROXY_SSL_MODE = 75,
    /** text, "". */
    CORVANE_RSS_PROP_PROXY_USER = 76,
    /** text, "". The Referer header. */
    CORVANE_RSS_PROP_REFERER = 77,
    /** text. The feed document. Setting it reads the text into the feed: the empty text gives an empty feed, and a
     *  text that fails leaves the feed empty. */
    CORVANE_RSS_PROP_RSS_DATA = 78,
    /** int, 3. A corvane_rss_version; another value fails with CORVANE_ERR_RSS_VERSION. */
    CORVANE_RSS_PROP_RSS_VERSION = 79,
    /** bytes, "". */
    CORVANE_RSS_PROP_SSL_ACCEPTED_SERVER_CERT = 80,
    /** bytes, "". */
    CORVANE_RSS_PROP_SSL_CLIENT_CERT = 81,
    /** bytes, "MY". */
    CORVANE_RSS_PROP_SSL_CLIENT_CERT_STORE = 82,
    /** text, "". */
    CORVANE_RSS_PROP_SSL_CLIENT_CERT_STORE_PASSWORD = 83,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_RSS_PROP_SSL_CLIENT_CERT_STORE_TYPE = 84,
    /** text, "". */
    CORVANE_RSS_PROP_SSL_CLIENT_CERT_SUBJECT = 85,
    /** bytes, read-only. */
    CORVANE_RSS_PROP_SSL_SERVER_CERT = 86,
    /** int, 60. Seconds, or milliseconds with the setting TimeoutInMilliseconds. */
    CORVANE_RSS_PROP_TIMEOUT = 87,
    /** bytes, read-only. The body of the last answer, also of PUT. */
    CORVANE_RSS_PROP_TRANSFERRED_DATA = 88,
    /** int64, 0. The most body bytes kept; 0 for no limit. */
    CORVANE_RSS_PROP_TRANSFERRED_DATA_LIMIT = 89,
    /** text, read-only. The headers of the last answer. */
    CORVANE_RSS_PROP_TRANSFERRED_HEADERS = 90,
    /** text, "". */
    CORVANE_RSS_PROP_USER = 91
};

enum corvane_rss_method {
    /** Adds a cookie that goes to every server. [0] text: the name. [1] text: the value. */
    CORVANE_RSS_METHOD_ADD_COOKIE = 2,
    /** Puts a new item in front of the others. [0] text: the title. [1] text: the description. [2] text: the link. */
    CORVANE_RSS_METHOD_ADD_ITEM = 3,
    /** Declares a namespace on the root; a known prefix gets the new URI. [0] text: the prefix. [1] text: the URI. */
    CORVANE_RSS_METHOD_ADD_NAMESPACE = 4,
    /** [0] text: a setting. [1] text, out: the answer to a query. */
    CORVANE_RSS_METHOD_CONFIG = 5,
    /** Runs one pass of the wait loop. */
    CORVANE_RSS_METHOD_DO_EVENTS = 6,
    /** Fetches a feed and reads it. [0] text: the URL. A failed request leaves the feed as it was; a body that fails
     *  to read, the empty one too, leaves it empty, so RSS_DATA is then built from the empty feed. */
    CORVANE_RSS_METHOD_GET_FEED = 7,
    /** Reads a value by its path: "title", "channel/image/url", "/rss/channel/item[2]/guid@isPermaLink". Items count
     *  from 1. [0] text: the path. [1] text, out: the value. Fails with CORVANE_ERR_XML_XPATH for an item out of
     *  range, and with the XML codes for a path that leads nowhere; an empty field is not found. */
    CORVANE_RSS_METHOD_GET_PROPERTY = 8,
    /** Fetches a document into RSS_DATA without reading it. [0] text: the URL. */
    CORVANE_RSS_METHOD_GET_URL = 9,
    /** Ends the running request. */
    CORVANE_RSS_METHOD_INTERRUPT = 10,
    /** During OPML_OUTLINE, an attribute of the outline. [0] text: its name, in any case. [1] text, out: its value. */
    CORVANE_RSS_METHOD_GET_OPML_ATTRIBUTE = 11,
    /** Sends RSS_DATA with PUT; the answer is in TRANSFERRED_DATA. [0] text: the URL. */
    CORVANE_RSS_METHOD_PUT = 12,
    /** Reads a feed file. [0] text: its name. Fails with CORVANE_ERR_FEED_FILE_OPEN or CORVANE_ERR_FILE_READ. */
    CORVANE_RSS_METHOD_READ_FILE = 13,
    /** Reads an OPML file into events. [0] text: its name. Fails with CORVANE_ERR_OPML_ROOT, the XML codes, and
     *  CORVANE_ERR_BUSY from its own events. */
    CORVANE_RSS_METHOD_READ_OPML = 14,
    /** Empties the feed. The HTTP state stays. */
    CORVANE_RSS_METHOD_RESET = 15,
    /** Sets a value by its path. Paths of the channel's and items' fields set them; image and textinput fields have
     *  both forms, "image@url" and "image/url". Any other path sets an element or attribute in the extra markup,
     *  escaped. [0] text: the path. [1] text: the value. */
    CORVANE_RSS_METHOD_SET_PROPERTY = 16,
    /** Writes RSS_DATA to a file, which is replaced only once the new one is whole. [0] text: its name. Fails with
     *  CORVANE_ERR_FEED_FILE_CREATE or CORVANE_ERR_FEED_FILE_WRITE. */
    CORVANE_RSS_METHOD_WRITE_FILE = 17
};

enum corvane_rss_event {
    /** A connection was made, or failed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_RSS_EVENT_CONNECTED = 1,
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_RSS_EVENT_CONNECTION_STATUS = 2,
    /** The connection was closed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_RSS_EVENT_DISCONNECTED = 3,
    /** A transfer has ended. [0] int: 0 for the request, 1 for the answer. */
    CORVANE_RSS_EVENT_END_TRANSFER = 4,
    /** Something went wrong while data was moving. [0] int: the error code. [1] text: its description. */
    CORVANE_RSS_EVENT_ERROR = 5,
    /** A response header. [0] text: the name. [1] text: the value. */
    CORVANE_RSS_EVENT_HEADER = 6,
    /** An element of the OPML head. [0] text: its name. [1] text: its text. */
    CORVANE_RSS_EVENT_OPML_HEADER = 7,
    /** An outline, parents before their children. [0] int: the level, 0 under the body. [1] to [8] text: the
     *  attributes text, type, title, url, xmlUrl, htmlUrl, created and description. [9] text: the names of the
     *  other attributes, separated by ",". */
    CORVANE_RSS_EVENT_OPML_OUTLINE = 8,
    /** A redirect. [0] text: the Location. [1] bool, in/out: whether to follow it. */
    CORVANE_RSS_EVENT_REDIRECT = 9,
    /** The server sets a cookie. [0] to [4] text: name, value, expiration, domain and path. [5] bool: secure. */
    CORVANE_RSS_EVENT_SET_COOKIE = 10,
    /** The server has presented its certificate. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_RSS_EVENT_SSL_SERVER_AUTHENTICATION = 11,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_RSS_EVENT_SSL_STATUS = 12,
    /** A transfer begins. [0] int: 0 for the request, 1 for the answer. */
    CORVANE_RSS_EVENT_START_TRANSFER = 13,
    /** The status line. [0] text: the version. [1] int: the status code. [2] text: the reason. */
    CORVANE_RSS_EVENT_STATUS = 14,
    /** Data has moved. [0] int: the direction. [1] int64: the bytes so far. [2] int: the percentage, or -1.
     *  [3] bytes: what was received; nothing for the request. */
    CORVANE_RSS_EVENT_TRANSFER = 15
};

#endif
