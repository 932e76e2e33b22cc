/**
 * XMPPS: instant messaging over XMPP (RFC 6120 and 6121): the login, messages, the roster and presence, file
 * transfer, and account registration.
 *
 * Set IM_SERVER (the host to connect to) and call CONNECT with the user and the password; a user without "@" is a
 * name in the server's domain. CONNECTED fires twice, with "OK" once the connection (and TLS) is up, and with code 0
 * and "Login Complete." once logged in. Stanzas that the server sends arrive as events during any method that waits,
 * or during DO_EVENTS; a handler may send, and wait, from there. Every stanza sent and received, and the progress of
 * the login, shows in PACKET_TRACE, with the credentials written over by "***" (also the contents of a password
 * element that the server sends).
 *
 * TLS: SSL_START_MODE CORVANE_SSL_AUTOMATIC takes up STARTTLS on port 5222 and speaks TLS from the first byte on any
 * other; CORVANE_SSL_IMPLICIT speaks TLS from the first byte (and sets REMOTE_PORT to 5223), CORVANE_SSL_EXPLICIT
 * requires STARTTLS and CORVANE_SSL_NONE uses no TLS. Set SSL_START_MODE before REMOTE_PORT. The server's certificate
 * is checked against IM_SERVER.
 *
 * Texts: with CodePage 0 (the default) a text that is valid UTF-8 goes out as it is, so a Latin-1 text that happens
 * to be valid UTF-8 is read as UTF-8; any other byte above 127 goes out as a character reference. With another
 * CodePage the text is taken to be in that character set. A control character that XML does not allow fails the
 * method with CORVANE_ERR_XMPP_INVALID_ARGUMENT, and nothing is sent. A carriage return goes out as "&#13;", so
 * that it arrives as it was rather than as a line feed. Every text is escaped, except MESSAGE_HTML
 * (where "&nbsp;" goes out as "&#160;"), MESSAGE_OTHER_DATA and SEND_COMMAND, which go out as they stand, once they
 * are well-formed. Received texts arrive in UTF-8, without the blanks around them.
 *
 * The legacy login (XEP-0078, the AUTH_METHODS "AuthIQ/Digest" and "AuthIQ/Plaintext") is taken when the server offers
 * nothing better: the login answers the fields that the server asks for, with the SHA-1 digest of the stream's id and
 * the password when digests are allowed and offered, else with the password. With UseCompression the stream is
 * compressed with zlib after the login when the server offers it; a server that refuses leaves it uncompressed, and a
 * compressed stream that cannot be read ends the connection with CORVANE_ERR_ZLIB_DATA (ERROR when no method waits).
 *
 * Registration (XEP-0077): QUERY_REGISTER fills the USER_INFO fields with those the server asks for, REGISTER sends
 * them, CHANGE_PASSWORD changes the logged-in user's password, UNREGISTER removes the account. A server that is not
 * connected is reached over a stream of its own, opened as CONNECT opens it (STARTTLS included, as SSL_START_MODE
 * says) but without a login, and closed once the server has agreed; after a refusal it stays open for the next
 * QUERY_REGISTER or REGISTER to that server. While connected, both fail for another server with
 * CORVANE_ERR_REMOTE_HOST_LOCKED. A server's refusal (a name that is taken, say) fails with CORVANE_ERR_XMPP_ERROR.
 * Passwords show as "***" in PACKET_TRACE.
 *
 * Roster and presence: the login asks for the roster (unless RetrieveRoster is 0) and then announces the user as
 * available with PRESENCE and STATUS (unless IgnorePresence is set); DISCONNECT announces the user as unavailable
 * first. The BUDDY_ properties read the roster in the server's order; the roster keeps its contacts when the
 * connection ends. What ADD_ROSTER_ITEM, REMOVE_ROSTER_ITEM and BUDDY_GROUP change shows there once the server pushes
 * the change back, with BUDDY_UPDATE for the contact and then SYNC; an index moves down when a contact before it is
 * removed. Groups are compared as whole names. A roster push is taken only from the user's own account; from any
 * other sender it is refused with service-unavailable and changes nothing. An address that the host gives without
 * "@" is a user name in the user's domain; contacts listed by the server, and those who ask for a subscription, are
 * answered at the address as the server gave it. PRESENCE 255, or any number outside corvane_xmpp_presence, sends
 * no show element; CORVANE_XMPP_PRESENCE_OFFLINE sends the show "offline".
 *
 * Config settings, beside those of corvane/connections.h. Switches are set with "true", "yes" or "1" and answer "1"
 * or "0":
 *
 *   Domain                     text, "". The domain of a user or contact given without one; the query answers the
 *                              user's domain while it is empty. Also the property USER_DOMAIN.
 *   ServerDomain               text, "". The "to" of the stream; the query answers IM_SERVER while it is empty.
 *   AuthDomain                 text, "". The domain of the identity that SASL sends.
 *   AuthorizationIdentity      text, "". Whom to act for; DIGEST-MD5 also sends it as authzid.
 *   DefaultAuthMethods         text, "AuthIQ/Plaintext,AuthIQ/Digest". The mechanisms for a server that lists none.
 *   AccessToken (or FacebookAccessToken)  text, "". The token of the mechanisms SASL/X-FACEBOOK-PLATFORM and
 *                              SASL/X-MESSENGER-OAUTH2.
 *   ClientId (or FacebookAppId)  text, "". The application's id for those mechanisms.
 *   UseCompression             switch, 0. Compresses the stream with zlib when the server offers it.
 *   RetrieveRoster             switch, 1. The login asks for the roster.
 *   IgnorePresence             switch, 0. The login and DISCONNECT send no presence.
 *   SendSubscriptionResponse   switch, 1. A subscription request raises SUBSCRIPTION_REQUEST and is answered; with
 *                              0 it arrives as PRESENCE, with availability 0, and is not answered.
 *   IgnoreSubscriptionRequests switch, 0. The answer of SUBSCRIPTION_REQUEST is not sent, whatever the host says.
 *   EscapeNameAndGroup         switch, 1. The names and groups of roster changes are escaped; with 0 they go out
 *                              as written, as markup.
 *   BuddyRealName[i]           text, query only. The name of contact i; the empty text for an index outside the
 *                              roster.
 *   FireAsMessage              text, "". Error codes, separated by commas, whose error messages also arrive as
 *                              MESSAGE_IN; every error message raises ERROR.
 *   ParseHTML                  switch, 0. MESSAGE_IN's text of a message with an XHTML body is that body as text.
 *   Overwrite                  switch, 0. A received file may replace a plain file of its name in LOCAL_DIRECTORY.
 *   BlockSize                  number, 4096. The bytes of each packet that SEND_FILE sends, from 1 to 65535.
 *   EnableMessageDeliveryReceipts  switch, 0. Messages sent ask for a delivery receipt (XEP-0184), and received
 *                              messages that ask for one are answered.
 *   MessageDeliveryReceiptId   text, query only. During MESSAGE_IN: the id that the message's receipt confirms.
 *   MessageXML                 text, query only. During MESSAGE_IN: the message stanza as received.
 *
 * The login picks the most preferred mechanism of AUTH_METHODS that the server offers: EXTERNAL, X-MESSENGER-OAUTH2,
 * X-FACEBOOK-PLATFORM, GSSAPI, NTLM, DIGEST-MD5, PLAIN. EXTERNAL without a client certificate, the two token
 * mechanisms without AccessToken, and GSSAPI are taken only when nothing else is left; GSSAPI then ends with an ERROR
 * of CORVANE_ERR_NOT_AVAILABLE and CORVANE_ERR_XMPP_AUTHENTICATION. After the login the resource is bound and, when
 * the server asks for it, the session started.
 *
 * Stanzas: an iq that no request waits for raises IQ first. Unless the host sets its Ignore, a ping and a service
 * discovery request are answered, a set that nothing here understands is refused with service-unavailable (RFC
 * 6120 section 8.4), and a get is left to the host. An error that answers no request raises ERROR.
 *
 * Files (XEP-0096 stream initiation over XEP-0047 in-band bytestreams): SEND_FILE offers LOCAL_FILE and returns;
 * the rest happens while stanzas are handled, one packet of BlockSize bytes at a time, each acknowledged before the
 * next. A peer's offer raises START_TRANSFER, where the host may refuse it or change the name; the file is created in
 * LOCAL_DIRECTORY under the part of the name after its last "/" (".", ".." and empty names are refused), never
 * through a link, and only over a file that is there when Overwrite is on. With LOCAL_DIRECTORY empty the bytes reach
 * the host only in TRANSFER. Only the address that accepted an offer of ours, or made one, takes part in its transfer:
 * an offer to an address without a resource is bound to the resource that accepts it, and what anybody else sends
 * for it gets item-not-found and an ERROR of CORVANE_ERR_XMPP_FILE_TRANSFER. A data packet out of order or before
 * the open, and a second open, get unexpected-request and end the transfer. Whatever ends a transfer raises
 * END_TRANSFER: a refusal or a cancel on either side, a file that cannot be read, created or written (with an
 * ERROR), a bad answer to our offer (with an ERROR), and a lost connection, all with Completed 0. DISCONNECT and
 * INTERRUPT drop the transfers without events.
 *
 * Failures. A login that fails closes the connection, keeping the code and text: CORVANE_ERR_XMPP_TLS_UNAVAILABLE
 * when STARTTLS is wanted and not offered or refused (no credentials are sent), CORVANE_ERR_XMPP_LOGIN_FAILED when
 * the server refuses, CORVANE_ERR_XMPP_AUTHENTICATION when its answer cannot be taken or its DIGEST-MD5 proof is
 * wrong or missing (a success before the server has proved, with rspauth, that it knows the password).
 * A request waits for the reply with its own id from the entity asked; CORVANE_ERR_XMPP_DISCONNECTED when the
 * connection ends first. A stream that is no longer well-formed raises ERROR with the XML error, closes the
 * connection, and ends a running wait with that code; so does the server's stream error, with
 * CORVANE_ERR_XMPP_ERROR. CORVANE_ERR_XMPP_INVALID_XML is the code of an element longer than 16 MiB or with too many
 * attributes in its start tag, and of a document type declaration, which a stream may not hold: that one is refused
 * as soon as it begins, with the stream error restricted-xml (RFC 6120 section 11.1). A server that ends its stream
 * between requests is answered with our stream end, and DISCONNECTED follows. SEND_MESSAGE while not connected logs in
 * before the message and out after it. Each method that waits has TIMEOUT of its own. While a login or a logout runs,
 * CONNECT, DISCONNECT, SEND_MESSAGE and SEND_COMMAND called from one of its events fail with CORVANE_ERR_BUSY and send
 * nothing.
 */
#ifndef CORVANE_XMPP_H
#define CORVANE_XMPP_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>

CORVANE_DECLARE_COMPONENT(XMPPS);

/** The values of PRESENCE and of PRESENCE's Availability. */
enum corvane_xmpp_presence {
    CORVANE_XMPP_PRESENCE_OFFLINE = 0,
    CORVANE_XMPP_PRESENCE_CHAT = 1,
    CORVANE_XMPP_PRESENCE_AWAY = 2,
    CORVANE_XMPP_PRESENCE_EXTENDED_AWAY = 3,
    CORVANE_XMPP_PRESENCE_DO_NOT_DISTURB = 4
};

/** The values of MESSAGE_TYPE and of MESSAGE_IN's type. */
enum corvane_xmpp_message_type {
    CORVANE_XMPP_MESSAGE_NORMAL = 0,
    CORVANE_XMPP_MESSAGE_CHAT = 1,
    CORVANE_XMPP_MESSAGE_GROUP_CHAT = 2,
    CORVANE_XMPP_MESSAGE_HEADLINE = 3,
    CORVANE_XMPP_MESSAGE_ERROR = 4
};

/** The values of BUDDY_SUBSCRIPTION. */
enum corvane_xmpp_subscription {
    CORVANE_XMPP_SUBSCRIPTION_NONE = 0,
    CORVANE_XMPP_SUBSCRIPTION_TO = 1,
    CORVANE_XMPP_SUBSCRIPTION_FROM = 2,
    CORVANE_XMPP_SUBSCRIPTION_BOTH = 3,
    CORVANE_XMPP_SUBSCRIPTION_REMOVE = 4
};

enum corvane_xmpp_property {
    /** text, "". The domain of the identity that SASL sends. */
    CORVANE_XMPP_PROP_AUTH_DOMAIN = 1,
    /** text, "*". The mechanisms the login may use, such as "SASL/PLAIN, SASL/DIGEST-MD5"; "*" is all of them. */
    CORVANE_XMPP_PROP_AUTH_METHODS = 2,
    /** int, read-only. The contacts of the roster. */
    CORVANE_XMPP_PROP_BUDDY_COUNT = 3,
    /** text, array of BUDDY_COUNT. The contact's groups, joined by ","; setting it updates the roster. */
    CORVANE_XMPP_PROP_BUDDY_GROUP = 4,
    /** text, read-only, array of BUDDY_COUNT. The contact's address. */
    CORVANE_XMPP_PROP_BUDDY_ID = 5,
    /** text, array of BUDDY_COUNT. The host's own text for the contact; nothing is sent. */
    CORVANE_XMPP_PROP_BUDDY_OTHER_DATA = 6,
    /** text, read-only, array of BUDDY_COUNT. The contact's name in the roster. */
    CORVANE_XMPP_PROP_BUDDY_REAL_NAME = 7,
    /** int, read-only, array of BUDDY_COUNT. A corvane_xmpp_subscription; -1 for a bad index. */
    CORVANE_XMPP_PROP_BUDDY_SUBSCRIPTION = 8,
    /** bool, false. Setting it logs in as USER with PASSWORD; clearing it closes the connection without logging out. */
    CORVANE_XMPP_PROP_CONNECTED = 9,
    /** bool. Set is accepted and changes nothing. */
    CORVANE_XMPP_PROP_FIREWALL_AUTO_DETECT = 10,
    /** int, 0. See corvane/connections.h; also sets FIREWALL_PORT. */
    CORVANE_XMPP_PROP_FIREWALL_TYPE = 11,
    /** text, "". */
    CORVANE_XMPP_PROP_FIREWALL_HOST = 12,
    /** text, "". */
    CORVANE_XMPP_PROP_FIREWALL_PASSWORD = 13,
    /** int, 0. */
    CORVANE_XMPP_PROP_FIREWALL_PORT = 14,
    /** text, "". */
    CORVANE_XMPP_PROP_FIREWALL_USER = 15,
    /** int, 5222. Refused with CORVANE_ERR_REMOTE_PORT_LOCKED while connected. */
    CORVANE_XMPP_PROP_REMOTE_PORT = 16,
    /** text, "". The server to connect to, and the domain of the stream unless SERVER_DOMAIN is set. */
    CORVANE_XMPP_PROP_IM_SERVER = 17,
    /** text, "". The folder that received files go to; see "Files" above. */
    CORVANE_XMPP_PROP_LOCAL_DIRECTORY = 18,
    /** text, "". The file that SEND_FILE offers. */
    CORVANE_XMPP_PROP_LOCAL_FILE = 19,
    /** text. The local address to connect from. */
    CORVANE_XMPP_PROP_LOCAL_HOST = 20,
    /** text, "". The XHTML body of the next message, sent as it stands; emptied by SEND_MESSAGE. */
    CORVANE_XMPP_PROP_MESSAGE_HTML = 21,
    /** text, "". Markup added to the next message as it stands; emptied by SEND_MESSAGE. */
    CORVANE_XMPP_PROP_MESSAGE_OTHER_DATA = 22,
    /** text, "". The subject of the next message; emptied by SEND_MESSAGE. */
    CORVANE_XMPP_PROP_MESSAGE_SUBJECT = 23,
    /** text, "". The body of the next message; emptied by SEND_MESSAGE. */
    CORVANE_XMPP_PROP_MESSAGE_TEXT = 24,
    /** text, "". The thread of the next message; emptied by SEND_MESSAGE. */
    CORVANE_XMPP_PROP_MESSAGE_THREAD = 25,
    /** int, 0. A corvane_xmpp_message_type; any other value sends no type. */
    CORVANE_XMPP_PROP_MESSAGE_TYPE = 26,
    /** text, "". */
    CORVANE_XMPP_PROP_PASSWORD = 27,
    /** int, 1. A corvane_xmpp_presence. Setting it also sets STATUS to the presence's text, and sends the presence
     *  while connected. */
    CORVANE_XMPP_PROP_PRESENCE = 28,
    /** text, "Corvane! XMPP Agent". The resource to bind; refused with CORVANE_ERR_XMPP_CONNECTED while connected. */
    CORVANE_XMPP_PROP_RESOURCE = 29,
    /** text, "". The domain of the stream; reads IM_SERVER while it is empty. */
    CORVANE_XMPP_PROP_SERVER_DOMAIN = 30,
    /** bytes, "". */
    CORVANE_XMPP_PROP_SSL_ACCEPT_SERVER_CERT = 31,
    /** bytes. */
    CORVANE_XMPP_PROP_SSL_CERT_ENCODED = 32,
    /** bytes, "MY". */
    CORVANE_XMPP_PROP_SSL_CERT_STORE = 33,
    /** text, "". */
    CORVANE_XMPP_PROP_SSL_CERT_STORE_PASSWORD = 34,
    /** int, 0. */
    CORVANE_XMPP_PROP_SSL_CERT_STORE_TYPE = 35,
    /** text, "". */
    CORVANE_XMPP_PROP_SSL_CERT_SUBJECT = 36,
    /** bytes, read-only. */
    CORVANE_XMPP_PROP_SSL_SERVER_CERT = 37,
    /** int, CORVANE_SSL_AUTOMATIC. While disconnected, also sets REMOTE_PORT: 5223 for CORVANE_SSL_IMPLICIT, else
     *  5222. */
    CORVANE_XMPP_PROP_SSL_START_MODE = 38,
    /** text, "Available for Chat.". The status text of the presence; sent at once while connected. */
    CORVANE_XMPP_PROP_STATUS = 39,
    /** int, 60. Seconds that each method may wait. */
    CORVANE_XMPP_PROP_TIMEOUT = 40,
    /** text, "". The user: a name, or name@domain. Refused with CORVANE_ERR_XMPP_CONNECTED while connected. */
    CORVANE_XMPP_PROP_USER = 41,
    /** text, "". The domain of a user or contact given without one; reads the user's domain while it is empty. */
    CORVANE_XMPP_PROP_USER_DOMAIN = 42,
    /** int, 0. The registration fields, those that QUERY_REGISTER brought (any number) and those that the host made.
     *  The host may make 0 to 13; more fail with CORVANE_ERR_INVALID_INDEX and "Count must be between 0 and 13". New
     *  fields are empty, a negative count changes nothing. */
    CORVANE_XMPP_PROP_USER_INFO_COUNT = 43,
    /** text, array of USER_INFO_COUNT. A field's name, such as "email", which REGISTER sends as an element: a name
     *  that is no XML name without a colon fails REGISTER with CORVANE_ERR_XMPP_INVALID_ARGUMENT. A field without a
     *  name is left out. A bad index reads as "" and fails Set, with CORVANE_ERR_INVALID_INDEX and "Invalid UserInfo
     *  index.". */
    CORVANE_XMPP_PROP_USER_INFO_FIELD = 44,
    /** text, array of USER_INFO_COUNT. A field's value, escaped when sent. A bad index as for USER_INFO_FIELD. */
    CORVANE_XMPP_PROP_USER_INFO_VALUE = 45
};

enum corvane_xmpp_method {
    /** Adds a contact to the roster, or changes its name and groups. [0] text: the address. [1] text: the name. [2]
     *  text: the groups, joined by ",". */
    CORVANE_XMPP_METHOD_ADD_ROSTER_ITEM = 2,
    /** Ends the contact's subscription to the user's presence. [0] text: the address. */
    CORVANE_XMPP_METHOD_CANCEL_SUBSCRIPTION = 3,
    /** Changes the logged-in user's password on the server. PASSWORD stays as it is, for the host to set for the
     *  next login. [0] text: the new password. */
    CORVANE_XMPP_METHOD_CHANGE_PASSWORD = 4,
    /** Sets PRESENCE and STATUS (the status as given) and sends them while connected. [0] int: a
     *  corvane_xmpp_presence. [1] text: the status. */
    CORVANE_XMPP_METHOD_CHANGE_PRESENCE = 5,
    /** [0] text: "name=value" or "name". [1] out text: the answer. */
    CORVANE_XMPP_METHOD_CONFIG = 6,
    /** Logs in. [0] text: the user. [1] text: the password. */
    CORVANE_XMPP_METHOD_CONNECT = 7,
    /** Logs out and closes the connection. */
    CORVANE_XMPP_METHOD_DISCONNECT = 8,
    /** Waits a moment and handles what the server has sent. */
    CORVANE_XMPP_METHOD_DO_EVENTS = 9,
    /** Ends the method at work with CORVANE_ERR_INTERRUPTED, and the file transfers. */
    CORVANE_XMPP_METHOD_INTERRUPT = 10,
    /** Asks for a contact's presence. [0] text: the address. */
    CORVANE_XMPP_METHOD_PROBE_PRESENCE = 11,
    /** Asks a server which fields its registration needs; they take the place of the USER_INFO fields (instructions
     *  and data forms aside). Only the server's answer to this request counts. [0] text: the server, the host to
     *  connect to unless connected already. */
    CORVANE_XMPP_METHOD_QUERY_REGISTER = 12,
    /** Registers the USER_INFO fields, adding "username" with USER and "password" with PASSWORD where those fields
     *  are missing or empty; a fourteenth field fails with CORVANE_ERR_INVALID_INDEX, and nothing is sent. [0] text:
     *  the server, as for QUERY_REGISTER. */
    CORVANE_XMPP_METHOD_REGISTER = 13,
    /** Removes a contact from the roster. [0] text: the address. [1] text: the name. [2] text: the groups. */
    CORVANE_XMPP_METHOD_REMOVE_ROSTER_ITEM = 14,
    /** Asks the server for the roster again. */
    CORVANE_XMPP_METHOD_REQUEST_ROSTER = 15,
    /** Sends a stanza as it stands, once it is well-formed XML. [0] text: the stanza. */
    CORVANE_XMPP_METHOD_SEND_COMMAND = 16,
    /** Offers LOCAL_FILE to a contact, raises START_TRANSFER and returns once the offer is sent. [0] text: the
     *  address, with its resource. Fails with CORVANE_ERR_XMPP_NO_LOCAL_FILE without LOCAL_FILE,
     *  CORVANE_ERR_XMPP_INVALID_ARGUMENT for a BlockSize outside 1 to 65535, CORVANE_ERR_FILE_OPEN when LOCAL_FILE
     *  cannot be read, and CORVANE_ERR_XMPP_FILE_TRANSFER when START_TRANSFER leaves an empty name; a refusal in
     *  START_TRANSFER is no failure. */
    CORVANE_XMPP_METHOD_SEND_FILE = 17,
    /** Sends MESSAGE_TEXT and the other message properties, and empties them. [0] text: the address. [1] out text:
     *  the message's id. */
    CORVANE_XMPP_METHOD_SEND_MESSAGE = 18,
    /** Replaces the value of the field with that name (case aside), or adds the field. [0] text: the name. [1] text:
     *  the value. */
    CORVANE_XMPP_METHOD_SET_USER_INFO_FIELD = 21,
    /** Asks for a subscription to the contact's presence. [0] text: the address. */
    CORVANE_XMPP_METHOD_SUBSCRIBE_TO = 22,
    /** Removes the user's account from the server, logging in as USER with PASSWORD first when not connected, and
     *  closes the connection. The account counts as removed once the server has confirmed it or closed the
     *  connection, even when it then ends the stream with an error (which ERROR shows). */
    CORVANE_XMPP_METHOD_UNREGISTER = 23,
    /** Ends the user's subscription to the contact's presence. [0] text: the address. */
    CORVANE_XMPP_METHOD_UNSUBSCRIBE_TO = 24
};

enum corvane_xmpp_event {
    /** A contact of the roster was stored, or is about to be removed. [0] int: its index. */
    CORVANE_XMPP_EVENT_BUDDY_UPDATE = 1,
    /** [0] int: 0 or an error code. [1] text: "OK" when the connection is up, "Login Complete." after the login, or
     *  the failure. */
    CORVANE_XMPP_EVENT_CONNECTED = 2,
    /** A step in the connection's life. [0] text: the step. [1] int: 0 or an error code. [2] text: its description. */
    CORVANE_XMPP_EVENT_CONNECTION_STATUS = 3,
    /** The connection closed. [0] int: 0 or an error code. [1] text: "OK" or the failure. */
    CORVANE_XMPP_EVENT_DISCONNECTED = 4,
    /** A file transfer ended. [0] int: 0 sending, 1 receiving. [1] text: the transfer's id. [2] text: the file. [3]
     *  int: 1 when it completed, else 0. */
    CORVANE_XMPP_EVENT_END_TRANSFER = 5,
    /** A failure outside a method's return. [0] int: the code. [1] text: its description. */
    CORVANE_XMPP_EVENT_ERROR = 6,
    /** An iq stanza arrived. [0] text: the stanza. [1] text: its id. [2] text: its sender. [3] text: its type. [4]
     *  int, in/out, 0: set it to stop the component's own handling. */
    CORVANE_XMPP_EVENT_IQ = 7,
    /** A message arrived. [0] text: its id. [1] text: the sender's name. [2] text: the sender's domain. [3] text: the
     *  sender's resource. [4] int: a corvane_xmpp_message_type. [5] text: the subject. [6] text: the thread. [7] text:
     *  the body. [8] text: the XHTML body. [9] text: the other children, as markup. */
    CORVANE_XMPP_EVENT_MESSAGE_IN = 8,
    /** [0] int: 0 sent, 1 received, 2 progress. [1] text: the stanza or the progress. */
    CORVANE_XMPP_EVENT_PACKET_TRACE = 9,
    /** A presence arrived. [0] text: the sender's name. [1] text: its domain. [2] text: its resource. [3] int: a
     *  corvane_xmpp_presence. [4] text: the status. */
    CORVANE_XMPP_EVENT_PRESENCE = 10,
    /** The socket can take data again. */
    CORVANE_XMPP_EVENT_READY_TO_SEND = 11,
    /** The server's certificate has been checked. [0] bytes: the certificate. [1] text: its subject. [2] text: its
     *  issuer. [3] text: the verdict. [4] bool, in/out: whether to accept it. */
    CORVANE_XMPP_EVENT_SSL_SERVER_AUTHENTICATION = 12,
    /** The progress of TLS. [0] text: a message. */
    CORVANE_XMPP_EVENT_SSL_STATUS = 13,
    /** A file is offered, or its transfer starts. [0] int: 0 sending, 1 receiving. [1] text: the transfer's id. [2]
     *  text: the peer's name. [3] text: its domain. [4] text: its resource. [5] text, in/out: the file's name. [6]
     *  text: its date. [7] int64: its size. [8] int, in/out, 1: whether to accept it. */
    CORVANE_XMPP_EVENT_START_TRANSFER = 14,
    /** A contact asks to subscribe to the user's presence. [0] text: its name. [1] text: its domain. [2] int, in/out,
     *  1: whether to accept. */
    CORVANE_XMPP_EVENT_SUBSCRIPTION_REQUEST = 15,
    /** The roster has been received or updated. */
    CORVANE_XMPP_EVENT_SYNC = 16,
    /** A block of a file was sent or received. [0] int: 0 sending, 1 receiving. [1] text: the transfer's id. [2] text:
     *  the file. [3] int64: the bytes so far. [4] int: the percentage, -1 for an empty file. [5] bytes: the block,
     *  empty when sending. [6] int, in/out, 0: set it to cancel the transfer. */
    CORVANE_XMPP_EVENT_TRANSFER = 17
};

#endif
