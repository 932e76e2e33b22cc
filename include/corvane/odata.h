/**
 * ZIrirI: a client for OData services (versions 2 and 3) over Atom. QUERY_SERVICE reads a feed or an entry into the
 * entries, GET_SCHEMA reads the service's metadata into the schema, and CREATE_ENTRY, UPDATE_ENTRY, DELETE_ENTRY and
 * UPDATE_PROPERTY change the service's entries.
 *
 * URLs. A query goes to SERVICE_ROOT_URI "/" RESOURCE_PATH "?" OTHER_QUERY_OPTIONS, then "$filter=", "$orderby=",
 * "$select=", "$skip=" and "$top=" with the values of QUERY_FILTER to QUERY_TOP, each only when it is set.
 * RESOURCE_PATH keeps letters, digits, "*-.@_/()',=$:" and escapes that are there already (%XX); every other byte is
 * escaped. An absolute RESOURCE_PATH (http:// or https://) is the whole URL. OTHER_QUERY_OPTIONS keeps "$&/=" and
 * escapes too; the option values keep only letters, digits and "*-.@_". The changes of an entry go to the same URL,
 * with OTHER_QUERY_OPTIONS but without the options of QUERY_FILTER to QUERY_TOP. The credentials are meant for the
 * scheme, server and port of SERVICE_ROOT_URI: a request that an absolute RESOURCE_PATH or an edit link sends to
 * another one goes as a redirect there would (corvane_redirect_policy), without the credentials and the Authorization,
 * Cookie and Host lines of OTHER_HEADERS. CUSTOM_REQUEST's URL is the host's, and they go with it wherever it points.
 *
 * Entries. Each feed or entry answer replaces the entries, selects entry 0 and puts its edit link in RESOURCE_PATH (the
 * empty text for an empty feed), so a paging loop sets RESOURCE_PATH again before each page and puts "$skiptoken="
 * QUERY_SKIP_TOKEN into OTHER_QUERY_OPTIONS. Every answer that is read empties the entries and the schema, but an error
 * document; an answer that cannot be read (not XML, or cut short) changes nothing. The current entry is entry
 * ENTRY_INDEX, or the new entry when ENTRY_INDEX is outside the entries. A received property is null only with
 * m:null="true"; its value keeps its end blanks. UPDATE_ENTRY and CREATE_ENTRY write the entry from its property
 * records, sorted by name, a null one with m:null="true", as an unprefixed entry element whose children take the
 * Atom prefix of the last answer, if it has one.
 *
 * ETags. An entry's ETag is its own m:etag, else its edit link's, else the answer's ETag header (an answer of one
 * entry), else its edit-media link's. UPDATE_ENTRY, UPDATE_PROPERTY and DELETE_ENTRY send it as If-Match, unless
 * OTHER_HEADERS has an If-Match line; an update keeps the ETag header of the answer.
 *
 * Failures. A status outside 2xx with a body gives CORVANE_ERR_ODATA_SERVICE with the body as the text; without one,
 * the code of HTTP. An error document gives CORVANE_ERR_ODATA_SERVICE with "Code: c, Message: m". While a request runs,
 * from an event say, the requests, RESET, ReadFile and ENTRY_INDEX -1 fail with CORVANE_ERR_BUSY and change nothing.
 *
 * corvane/documents.h tells how the X properties walk the last answer. corvane/http.h tells how a request runs and
 * lists the Config settings of HTTP; redirects are always followed. Those of the connection are in
 * corvane/connections.h, and client certificates in corvane/certificates.h.
 *
 * Config settings of its own:
 *
 *   NameAndEmailFormat   int, 0. How ENTRY_AUTHOR reads and writes: 0 "name <email>", 1 the name, 2 the email;
 *                        any other value reads the empty text and writes nothing.
 *   Category             text. The term of the current entry's category.
 *   GenerateEntryXML     text, read-only. The current entry as CREATE_ENTRY would send it, with its navigation links.
 *   ReadFile             text, write-only. Reads the file as an answer; the answer of the Config call is the code of
 *                        that reading. A file that does not open fails with CORVANE_ERR_LOCAL_FILE, one that cannot
 *                        be read with CORVANE_ERR_FILE_READ.
 *   TransferredHeaders   text, read-only. The headers of the last answer.
 */
#ifndef CORVANE_ODATA_H
#define CORVANE_ODATA_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/documents.h>
#include <corvane/http.h>

CORVANE_DECLARE_COMPONENT(ZIrirI);

/** The kind of a feed's text: its "type" attribute. */
enum corvane_odata_text_type {
    /** "text", or any other value, or none. */
    CORVANE_ODATA_TEXT = 0,
    /** "html" or "text/html". */
    CORVANE_ODATA_HTML = 1,
    /** "xhtml" or "text/xhtml". */
    CORVANE_ODATA_XHTML = 2
};

/** How many entries stand at an end of an association. */
enum corvane_odata_multiplicity {
    /** "0..1", or anything but the two below. */
    CORVANE_ODATA_ZERO_OR_ONE = 0,
    CORVANE_ODATA_ONE = 1,
    /** "*". */
    CORVANE_ODATA_MANY = 2
};

enum corvane_odata_property {
    /** text, "". The Authorization header. */
    CORVANE_ODATA_PROP_AUTHORIZATION = 1,
    /** int, 0. A corvane_auth_scheme. */
    CORVANE_ODATA_PROP_AUTH_SCHEME = 2,
    /** text, "". The feed's author's email, name and URI, read from the last feed. The feed's fields are emptied by
     *  every answer that is read; a Set only stores. */
    CORVANE_ODATA_PROP_CHANNEL_AUTHOR_EMAIL = 3,
    CORVANE_ODATA_PROP_CHANNEL_AUTHOR_NAME = 4,
    CORVANE_ODATA_PROP_CHANNEL_AUTHOR_URI = 5,
    /** text, "". The label, scheme and term of the feed's category. */
    CORVANE_ODATA_PROP_CHANNEL_CATEGORY_LABEL = 6,
    CORVANE_ODATA_PROP_CHANNEL_CATEGORY_SCHEME = 7,
    CORVANE_ODATA_PROP_CHANNEL_CATEGORY_TERM = 8,
    /** text, "". The feed's contributor. */
    CORVANE_ODATA_PROP_CHANNEL_CONTRIBUTOR_EMAIL = 9,
    CORVANE_ODATA_PROP_CHANNEL_CONTRIBUTOR_NAME = 10,
    CORVANE_ODATA_PROP_CHANNEL_CONTRIBUTOR_URI = 11,
    /** text, "". The texts of the feed's generator, icon and id. */
    CORVANE_ODATA_PROP_CHANNEL_GENERATOR = 12,
    CORVANE_ODATA_PROP_CHANNEL_ICON = 13,
    CORVANE_ODATA_PROP_CHANNEL_ID = 14,
    /** text, "". The attributes of the feed's link; of several, the last. */
    CORVANE_ODATA_PROP_CHANNEL_LINK_HREF = 15,
    CORVANE_ODATA_PROP_CHANNEL_LINK_HREF_LANG = 16,
    CORVANE_ODATA_PROP_CHANNEL_LINK_LENGTH = 17,
    CORVANE_ODATA_PROP_CHANNEL_LINK_REL = 18,
    CORVANE_ODATA_PROP_CHANNEL_LINK_TITLE = 19,
    CORVANE_ODATA_PROP_CHANNEL_LINK_TYPE = 20,
    /** text, "". The feed's logo. */
    CORVANE_ODATA_PROP_CHANNEL_LOGO = 21,
    /** text, "". The feed's rights, and int, 0: their corvane_odata_text_type. */
    CORVANE_ODATA_PROP_CHANNEL_RIGHTS = 22,
    CORVANE_ODATA_PROP_CHANNEL_RIGHTS_TEXT_TYPE = 23,
    /** text, "". The feed's subtitle (an xhtml one as its markup), and int, 0: its corvane_odata_text_type. */
    CORVANE_ODATA_PROP_CHANNEL_SUBTITLE = 24,
    CORVANE_ODATA_PROP_CHANNEL_SUBTITLE_TEXT_TYPE = 25,
    /** text, "". The feed's title, and int, 0: its corvane_odata_text_type. */
    CORVANE_ODATA_PROP_CHANNEL_TITLE = 26,
    CORVANE_ODATA_PROP_CHANNEL_TITLE_TEXT_TYPE = 27,
    /** text, "". The feed's updated. */
    CORVANE_ODATA_PROP_CHANNEL_UPDATED = 28,
    /** int, 0. The number of cookies; a Set shortens or extends the list. */
    CORVANE_ODATA_PROP_COOKIE_COUNT = 29,
    /** text array, read-only. Cookie i's domain, expiration, name (read-write), path, secure flag (bool) and value
     *  (read-write). */
    CORVANE_ODATA_PROP_COOKIE_DOMAIN = 30,
    CORVANE_ODATA_PROP_COOKIE_EXPIRATION = 31,
    CORVANE_ODATA_PROP_COOKIE_NAME = 32,
    CORVANE_ODATA_PROP_COOKIE_PATH = 33,
    CORVANE_ODATA_PROP_COOKIE_SECURE = 34,
    CORVANE_ODATA_PROP_COOKIE_VALUE = 35,
    /** text. The current entry's author, as NameAndEmailFormat says. */
    CORVANE_ODATA_PROP_ENTRY_AUTHOR = 36,
    /** int, read-only. The number of entries of the last feed or entry answer. */
    CORVANE_ODATA_PROP_ENTRY_COUNT = 37,
    /** text. The current entry's ETag. A Set holds until an answer replaces the entry. */
    CORVANE_ODATA_PROP_ENTRY_ETAG = 38,
    /** text. The current entry's id. */
    CORVANE_ODATA_PROP_ENTRY_ID = 39,
    /** int, 0. The current entry. -1 deletes the entries and empties the new entry, which then is current; an
     *  entry's index selects it and puts its edit link in RESOURCE_PATH. Any other value fails with
     *  CORVANE_ERR_INVALID_INDEX "Invalid index (out of bounds).". */
    CORVANE_ODATA_PROP_ENTRY_INDEX = 40,
    /** int. The number of the current entry's navigation links. A Set reads the links first, then resizes. */
    CORVANE_ODATA_PROP_ENTRY_LINK_COUNT = 41,
    /** text array, read-only. Link i's href and title. A bad index: "Invalid Index", CORVANE_ERR_INVALID_INDEX. */
    CORVANE_ODATA_PROP_ENTRY_LINK_HREF = 42,
    CORVANE_ODATA_PROP_ENTRY_LINK_TITLE = 43,
    /** int. The number of the current entry's properties. A Set reads them first, then resizes. */
    CORVANE_ODATA_PROP_ENTRY_PROPERTIES_COUNT = 44,
    /** text array. Property i's attributes under their local names. */
    CORVANE_ODATA_PROP_ENTRY_PROPERTY_ATTRIBUTES = 45,
    /** bool array. Whether property i is null. Setting it to true empties its type. */
    CORVANE_ODATA_PROP_ENTRY_PROPERTY_IS_NULL = 46,
    /** text array. Property i's name; a member of a complex value is named as Address/City. */
    CORVANE_ODATA_PROP_ENTRY_PROPERTY_NAME = 47,
    /** text array. Property i's m:type. */
    CORVANE_ODATA_PROP_ENTRY_PROPERTY_TYPE = 48,
    /** text array. Property i's value. A Set of the empty text makes it null, of another text not null. */
    CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE = 49,
    /** text array, read-only. Property i's path in the last answer, such as
     *  /feed/entry[2]/content/properties/Name. */
    CORVANE_ODATA_PROP_ENTRY_PROPERTY_XPATH = 50,
    /** text. The current entry's summary, title, and (read-only) updated. A Set of a field rewrites the entry's
     *  markup and keeps its property records. */
    CORVANE_ODATA_PROP_ENTRY_SUMMARY = 51,
    CORVANE_ODATA_PROP_ENTRY_TITLE = 52,
    CORVANE_ODATA_PROP_ENTRY_UPDATED = 53,
    /** text. The current entry as "<entry " its namespace declarations ">" its markup "</entry>", or the empty text. A
     *  Set takes an entry document: its markup, links and properties replace the entry's, and its declarations join
     *  those of the entry. A text that is not such a document fails with a code of XML and changes nothing. */
    CORVANE_ODATA_PROP_ENTRY_XML = 54,
    /** bool, false. Setting it does nothing. */
    CORVANE_ODATA_PROP_FIREWALL_AUTO_DETECT = 55,
    /** See corvane/connections.h. */
    CORVANE_ODATA_PROP_FIREWALL_TYPE = 56,
    CORVANE_ODATA_PROP_FIREWALL_HOST = 57,
    CORVANE_ODATA_PROP_FIREWALL_PASSWORD = 58,
    CORVANE_ODATA_PROP_FIREWALL_PORT = 59,
    CORVANE_ODATA_PROP_FIREWALL_USER = 60,
    /** bool, read-only. Whether no request runs. */
    CORVANE_ODATA_PROP_IDLE = 61,
    /** text, "". The local address to bind to. */
    CORVANE_ODATA_PROP_LOCAL_HOST = 62,
    /** text, "". Header lines for every request. A Content-Type line takes the place of the request's own, and an
     *  If-Match line that of the entry's ETag. RESET leaves it. */
    CORVANE_ODATA_PROP_OTHER_HEADERS = 63,
    /** text, "". Query options for every request but a custom one, such as "$expand=Items". */
    CORVANE_ODATA_PROP_OTHER_QUERY_OPTIONS = 64,
    /** int, read-only, and text arrays: the headers of the last answer. */
    CORVANE_ODATA_PROP_RESPONSE_HEADER_COUNT = 65,
    CORVANE_ODATA_PROP_RESPONSE_HEADER_NAME = 66,
    CORVANE_ODATA_PROP_RESPONSE_HEADER_VALUE = 67,
    /** text, "". The password for the server. */
    CORVANE_ODATA_PROP_PASSWORD = 68,
    /** See corvane/connections.h. */
    CORVANE_ODATA_PROP_PROXY_AUTH_SCHEME = 69,
    CORVANE_ODATA_PROP_PROXY_AUTO_DETECT = 70,
    CORVANE_ODATA_PROP_PROXY_PASSWORD = 71,
    CORVANE_ODATA_PROP_PROXY_PORT = 72,
    CORVANE_ODATA_PROP_PROXY_SERVER = 73,
    CORVANE_ODATA_PROP_PROXY_SSL_MODE = 74,
    CORVANE_ODATA_PROP_PROXY_USER = 75,
    /** text, "". The values of $filter, $orderby, $select and $skip. */
    CORVANE_ODATA_PROP_QUERY_FILTER = 76,
    CORVANE_ODATA_PROP_QUERY_ORDER_BY = 77,
    CORVANE_ODATA_PROP_QUERY_SELECT = 78,
    CORVANE_ODATA_PROP_QUERY_SKIP = 79,
    /** text. What follows "$skiptoken=" in the last feed's next link, further options included; emptied by each feed
     *  and by RESET. It is not sent by itself. */
    CORVANE_ODATA_PROP_QUERY_SKIP_TOKEN = 80,
    /** text, "". The value of $top. */
    CORVANE_ODATA_PROP_QUERY_TOP = 81,
    /** text, "". The resource below SERVICE_ROOT_URI. Selecting an entry replaces it with the entry's edit link. */
    CORVANE_ODATA_PROP_RESOURCE_PATH = 82,
    /** Read-only. The selected navigation property of the selected entity type: its description, from role, that
     *  end's description, entity type, corvane_odata_multiplicity and summary, its name, whether an end deletes in
     *  cascade (bool), its relationship without the namespace, its summary, and the same of its to role. */
    CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_DESCRIPTION = 83,
    CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_FROM_ROLE = 84,
    CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_FROM_ROLE_DESCRIPTION = 85,
    CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_FROM_ROLE_ENTITY = 86,
    CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_FROM_ROLE_MULTIPLICITY = 87,
    CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_FROM_ROLE_SUMMARY = 88,
    CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_NAME = 89,
    CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_ON_DELETE = 90,
    CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_RELATIONSHIP = 91,
    CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_SUMMARY = 92,
    CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_TO_ROLE = 93,
    CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_TO_ROLE_DESCRIPTION = 94,
    CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_TO_ROLE_ENTITY = 95,
    CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_TO_ROLE_MULTIPLICITY = 96,
    CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_TO_ROLE_SUMMARY = 97,
    /** int, read-only. The number of navigation properties of the selected entity type. */
    CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_COUNT = 98,
    /** int, 0. The selected navigation property; outside the list, CORVANE_ERR_INVALID_INDEX. */
    CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_INDEX = 99,
    /** text, read-only. The selected entity set's description, name and summary. */
    CORVANE_ODATA_PROP_SCHEMA_ENTITY_DESCRIPTION = 100,
    CORVANE_ODATA_PROP_SCHEMA_ENTITY_NAME = 101,
    CORVANE_ODATA_PROP_SCHEMA_ENTITY_SUMMARY = 102,
    /** int, read-only. The number of entity sets. */
    CORVANE_ODATA_PROP_SCHEMA_ENTITY_COUNT = 103,
    /** int, 0. The selected entity set. A Set selects its property 0 and navigation property 0, and raises PROPERTY
     *  for each property of its entity type. */
    CORVANE_ODATA_PROP_SCHEMA_ENTITY_INDEX = 104,
    /** int, read-only, and text array: the key names of the selected entity type. A bad index: "Invalid Index". */
    CORVANE_ODATA_PROP_SCHEMA_KEY_COUNT = 105,
    CORVANE_ODATA_PROP_SCHEMA_KEYS = 106,
    /** Read-only. The selected property of the selected entity type: its attributes, description, whether its type is
     *  not an Edm one (bool), name, Nullable (bool; true without the attribute), summary and type. */
    CORVANE_ODATA_PROP_SCHEMA_PROPERTY_ATTRIBUTES = 107,
    CORVANE_ODATA_PROP_SCHEMA_PROPERTY_DESCRIPTION = 108,
    CORVANE_ODATA_PROP_SCHEMA_PROPERTY_IS_COMPLEX_TYPE = 109,
    CORVANE_ODATA_PROP_SCHEMA_PROPERTY_NAME = 110,
    CORVANE_ODATA_PROP_SCHEMA_PROPERTY_NULLABLE = 111,
    CORVANE_ODATA_PROP_SCHEMA_PROPERTY_SUMMARY = 112,
    CORVANE_ODATA_PROP_SCHEMA_PROPERTY_TYPE = 113,
    CORVANE_ODATA_PROP_SCHEMA_PROPERTY_COUNT = 114,
    /** int, 0. The selected property. A Set also selects the complex type of its type, and that type's property 0. */
    CORVANE_ODATA_PROP_SCHEMA_PROPERTY_INDEX = 115,
    /** Read-only. The same of the selected property of the selected complex type. */
    CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_ATTRIBUTES = 116,
    CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_DESCRIPTION = 117,
    CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_IS_COMPLEX_TYPE = 118,
    CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_NAME = 119,
    CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_NULLABLE = 120,
    CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_SUMMARY = 121,
    CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_TYPE = 122,
    CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_COUNT = 123,
    /** int, 0. The selected property of the selected complex type. */
    CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_INDEX = 124,
    /** text, "". The root of the service. Every request but a custom one needs it: CORVANE_ERR_ODATA_NO_ROOT. */
    CORVANE_ODATA_PROP_SERVICE_ROOT_URI = 125,
    /** See corvane/certificates.h and corvane/connections.h. */
    CORVANE_ODATA_PROP_SSL_ACCEPTED_SERVER_CERT = 126,
    CORVANE_ODATA_PROP_SSL_CLIENT_CERT = 127,
    CORVANE_ODATA_PROP_SSL_CLIENT_CERT_STORE = 128,
    CORVANE_ODATA_PROP_SSL_CLIENT_CERT_STORE_PASSWORD = 129,
    CORVANE_ODATA_PROP_SSL_CLIENT_CERT_STORE_TYPE = 130,
    CORVANE_ODATA_PROP_SSL_CLIENT_CERT_SUBJECT = 131,
    CORVANE_ODATA_PROP_SSL_SERVER_CERT = 132,
    /** int, 60. Seconds. */
    CORVANE_ODATA_PROP_TIMEOUT = 133,
    /** bytes, read-only. The body of the last answer, also one that is not XML. */
    CORVANE_ODATA_PROP_TRANSFERRED_DATA = 134,
    /** text, "". The user for the server. */
    CORVANE_ODATA_PROP_USER = 135,
    /** The last answer's document: see corvane/documents.h. A bad index: "Invalid Index". */
    CORVANE_ODATA_PROP_XATTR_COUNT = 136,
    CORVANE_ODATA_PROP_XATTR_NAME = 137,
    CORVANE_ODATA_PROP_XATTR_NAMESPACE = 138,
    CORVANE_ODATA_PROP_XATTR_PREFIX = 139,
    CORVANE_ODATA_PROP_XATTR_VALUE = 140,
    CORVANE_ODATA_PROP_XCHILD_COUNT = 141,
    CORVANE_ODATA_PROP_XCHILD_NAME = 142,
    CORVANE_ODATA_PROP_XCHILD_NAMESPACE = 143,
    CORVANE_ODATA_PROP_XCHILD_PREFIX = 144,
    CORVANE_ODATA_PROP_XCHILD_TEXT = 145,
    CORVANE_ODATA_PROP_XELEMENT = 146,
    CORVANE_ODATA_PROP_XNAMESPACE = 147,
    CORVANE_ODATA_PROP_XPARENT = 148,
    CORVANE_ODATA_PROP_XPATH = 149,
    CORVANE_ODATA_PROP_XPREFIX = 150,
    CORVANE_ODATA_PROP_XSUB_TREE = 151,
    CORVANE_ODATA_PROP_XTEXT = 152
};

enum corvane_odata_method {
    /** Changes or asks for a setting. [0] text: "Name=value" or "Name". [1] text, out: the answer. */
    CORVANE_ODATA_METHOD_CONFIG = 2,
    /** POSTs the current entry to the entry URL. */
    CORVANE_ODATA_METHOD_CREATE_ENTRY = 3,
    /** Sends a request of any verb to a URL as it is. [0] text: the verb; GET when empty. [1] text: the URL. [2] text:
     *  the body, sent as application/atom+xml with POST, PUT, MERGE, and any other verb when it is not empty. */
    CORVANE_ODATA_METHOD_CUSTOM_REQUEST = 4,
    /** DELETEs the current entry, then takes it out of the entries and selects the one that takes its place. */
    CORVANE_ODATA_METHOD_DELETE_ENTRY = 5,
    /** Reads a value of an entry. [0] text: a path, such as Name, Address/City, content/properties/Name or
     *  entry[2]/content/properties/Name; a bare name is in the current entry. [1] text, out: the value. A path that
     *  names nothing fails with CORVANE_ERR_XML_XPATH "Invalid xPath, please check if xPath is correct.". */
    CORVANE_ODATA_METHOD_GET_ENTRY_PROPERTY = 6,
    /** GETs SERVICE_ROOT_URI "/$metadata" into the schema, raises ENTITY for each entity set and selects set 0. */
    CORVANE_ODATA_METHOD_GET_SCHEMA = 7,
    /** [0] text: a path. [1] bool, out: whether it names an element of the last answer. The selection stays. */
    CORVANE_ODATA_METHOD_HAS_XPATH = 8,
    /** GETs the query URL, raises ENTRY for each entry of the answer. */
    CORVANE_ODATA_METHOD_QUERY_SERVICE = 9,
    /** Empties the entries, the schema, the answer, the skip token, the URL, the credentials and the cookies. The
     *  service, the query, OTHER_HEADERS and NameAndEmailFormat stay. */
    CORVANE_ODATA_METHOD_RESET = 10,
    /** Writes a value of an entry, adding what is missing, and of its property record. [0] text: a path as for
     *  GET_ENTRY_PROPERTY. [1] text: the value. */
    CORVANE_ODATA_METHOD_SET_ENTRY_PROPERTY = 11,
    /** Select an entity set, a property of its entity type or a complex type by name, in any case. [0] text: the
     *  name. Fail with CORVANE_ERR_INVALID_INDEX "Could not find schema entity: name." (property, complex type). */
    CORVANE_ODATA_METHOD_SELECT_SCHEMA_ENTITY = 12,
    CORVANE_ODATA_METHOD_SELECT_SCHEMA_PROPERTY = 13,
    CORVANE_ODATA_METHOD_SELECT_SCHEMA_TYPE = 14,
    /** PUTs the current entry to the entry URL. */
    CORVANE_ODATA_METHOD_UPDATE_ENTRY = 15,
    /** PUTs one property to the edit link of its entry "/" its name, such as .../Customers('A')/Address/City, or to the
     *  entry URL when the host has set RESOURCE_PATH since the last selection. [0] text: a path as for
     *  GET_ENTRY_PROPERTY. [1] text: the value. */
    CORVANE_ODATA_METHOD_UPDATE_PROPERTY = 16
};

enum corvane_odata_event {
    /** A connection was made, or failed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_ODATA_EVENT_CONNECTED = 1,
    /** The connection was closed. [0] int: 0 or the error code. [1] text: its description. */
    CORVANE_ODATA_EVENT_DISCONNECTED = 2,
    /** A transfer has ended. [0] int: 0 sending, 1 receiving. */
    CORVANE_ODATA_EVENT_END_TRANSFER = 3,
    /** An entity set of the metadata. [0] text: its name. */
    CORVANE_ODATA_EVENT_ENTITY = 4,
    /** An entry of the answer; it is the current entry while the event lasts. [0] to [3] text: its id, title, summary
     *  and ETag. */
    CORVANE_ODATA_EVENT_ENTRY = 5,
    /** Something went wrong while data was moving. [0] int: the error code. [1] text: its description. */
    CORVANE_ODATA_EVENT_ERROR = 6,
    /** A response header. [0] text: the name. [1] text: the value. */
    CORVANE_ODATA_EVENT_HEADER = 7,
    /** A property of the selected entity set's type. [0] text: its name. [1] text: its type. [2] bool: nullable. */
    CORVANE_ODATA_EVENT_PROPERTY = 8,
    /** The server sets a cookie. [0] to [4] text: name, value, expiration, domain and path. [5] bool: secure. */
    CORVANE_ODATA_EVENT_SET_COOKIE = 9,
    /** The server has presented its certificate. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_ODATA_EVENT_SSL_SERVER_AUTHENTICATION = 10,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_ODATA_EVENT_SSL_STATUS = 11,
    /** A transfer begins. [0] int: 0 sending, 1 receiving. */
    CORVANE_ODATA_EVENT_START_TRANSFER = 12,
    /** The status line. [0] text: the version. [1] int: the status code. [2] text: the reason. */
    CORVANE_ODATA_EVENT_STATUS = 13,
    /** A piece has moved. [0] int: the direction. [1] int64: the bytes so far. [2] int: the percentage, or -1.
     *  [3] bytes: the piece. */
    CORVANE_ODATA_EVENT_TRANSFER = 14
};

#endif
