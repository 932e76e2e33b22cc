/**
 * LDAPS: a directory client over LDAP (RFC 4511): binds, searches with paging and server-side sorting, and the
 * operations that change entries.
 *
 * Set REMOTE_HOST, LDAP_VERSION 3, DN and PASSWORD, and call BIND; servers differ on the default LDAP_VERSION 2 (see
 * there). Every other operation connects and binds first when it is not connected.
 *
 * DN is both the name that binds and the entry that ADD, DELETE, MODIFY, MODIFY_RDN, MOVE_TO_DN and COMPARE work on,
 * and the base of SEARCH. The bind in front of an operation on a closed connection binds with the DN as it is then,
 * the entry's, so bind first and set DN to the entry afterwards.
 *
 * An LDAP result is not a failure: BIND returns 0 once the server has answered, whatever it answered, and so do the
 * other operations; RESULT_CODE, RESULT_DESCRIPTION and the RESULT event tell what the server said. Check
 * RESULT_CODE after every operation. A BIND that the server refuses (49 for invalid credentials, 2 from a server
 * that takes no LDAP_VERSION 2) leaves the connection open and unbound: the operations after it run anonymously,
 * with the rights the server gives to nobody in particular, until a BIND succeeds.
 *
 * With a positive TIMEOUT each operation waits for the final response with its own message id; the values of that
 * response are in RESULT_CODE, RESULT_DN and RESULT_DESCRIPTION on return, and a response to another request never
 * ends the wait. With TIMEOUT 0 an operation returns once its request is sent, and the responses raise their events
 * during later waits (DO_EVENTS), each with its own message id. The bind in front of another operation, every SASL
 * bind and the StartTLS exchange always wait: for 60 seconds when TIMEOUT is 0.
 *
 * An operation whose wait fails with CORVANE_ERR_INTERRUPTED ("Timeout." or "Interrupted.") while its answer is still
 * owed is abandoned: an AbandonRequest for its message id goes out, which uses up the next message id, and whatever
 * the server still sends for it, entries, references or its result, raises no event and changes nothing, so the next
 * operation sees only its own responses. Until that result comes, no other request is sent with its message id: the
 * next request takes the first id from MESSAGE_ID up that no abandoned operation holds. A bind or a StartTLS, which
 * cannot be abandoned, closes the connection instead, and so do an AbandonRequest that the socket does not take at
 * once, a request that the wait left sent in part, and giving up on an operation while 64 abandoned ones are still
 * unanswered (a server that honours an abandon never answers for it).
 *
 * Config settings, beside those of corvane/connections.h (texts of a failed wait are "Timeout." and "Interrupted."):
 *
 *   AuthMechanism            int, 0. As AUTH_MECHANISM. AuthScheme is the same setting.
 *   IncludeSearchReferences  bool, false. Each URL of a search result reference also raises SEARCH_RESULT, the URL
 *                            in place of the DN.
 *   SingleResultMode         bool, false. SEARCH returns at once, and each read of RESULT_DN outside an event brings
 *                            the next entry (raising SEARCH_RESULT), and "" once the search is over. While the search
 *                            is open the other operations fail with CORVANE_ERR_LDAP_BUSY. PAGE_SIZE reads 0.
 *   RequestControls          text, "". Controls sent with every request: OID and value pairs apart by blanks, the
 *                            value in hexadecimal and "-" for none. Each is sent with criticality FALSE.
 *   ResponseControls         text, "". The controls of the responses, in the same form, in arrival order; the list
 *                            grows until it is set. The paged-results control of a paged search is not in it.
 *   MaxResponseLength        int, 67108864. The largest response message, in bytes. One that declares more closes
 *                            the connection with CORVANE_ERR_LDAP_MALFORMED, and no memory is reserved for it.
 *
 * Failures. The connection closes after any failure of the connect step, StartTLS included, so that no password can
 * follow in clear text. A bind in front of another operation that the server refuses, while credentials are given
 * (a DN, a PASSWORD or a SASL mechanism), closes the connection and fails with CORVANE_ERR_LDAP_PROTOCOL and
 * RESULT_DESCRIPTION as its text, and RESULT_CODE keeps the bind's code: going on anonymously would run the operation
 * with other rights than the host asked for. A simple bind with a DN and an empty PASSWORD fails with
 * CORVANE_ERR_LDAP_UNAUTHENTICATED_BIND and nothing is sent. A SASL bind that has not ended after ten BindRequests
 * closes the connection and fails with CORVANE_ERR_LDAP_PROTOCOL. A filter that cannot be sent fails with
 * CORVANE_ERR_LDAP_FILTER and nothing is sent. A response that cannot be decoded raises ERROR and ends the operation
 * with its code; a closed connection ends it with CORVANE_ERR_LDAP_PROTOCOL and "Protocol error.". From an event the
 * operations fail with CORVANE_ERR_LDAP_BUSY; INTERRUPT works. The password and the SASL credentials show as "****"
 * in RecordToFile.
 */
#ifndef CORVANE_LDAP_H
#define CORVANE_LDAP_H

#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>

CORVANE_DECLARE_COMPONENT(LDAPS);

/** The binds of AUTH_MECHANISM. Any other number is stored as 0. */
enum corvane_ldap_auth_mechanism {
    /** DN and PASSWORD. */
    CORVANE_LDAP_AUTH_SIMPLE = 0,
    /** SASL DIGEST-MD5 (RFC 2831) with DN as the user name and "ldap/" and REMOTE_HOST as the digest-uri, without a
     *  security layer. The server must prove that it knows the password (rspauth, RFC 2831 section 2.1.3), or the
     *  bind fails with CORVANE_ERR_LDAP_PROTOCOL and the connection closes; so does a success that comes without
     *  that proof. */
    CORVANE_LDAP_AUTH_DIGEST_MD5 = 1,
    /** SASL GSS-SPNEGO carrying NTLM messages; DN may be written DOMAIN\name. */
    CORVANE_LDAP_AUTH_GSS_SPNEGO = 2,
    /** SASL GSSAPI carrying NTLM messages. */
    CORVANE_LDAP_AUTH_GSSAPI = 3
};

/** The operations of ATTR_MOD_OP, for MODIFY. */
enum corvane_ldap_mod_op {
    CORVANE_LDAP_MOD_ADD = 0,
    /** A row with an empty value removes the whole attribute. */
    CORVANE_LDAP_MOD_DELETE = 1,
    /** A row with an empty value sends one empty value. */
    CORVANE_LDAP_MOD_REPLACE = 2
};

enum corvane_ldap_property {
    /** bool, true. Whether received data is read. Setting it to true reads what has arrived already. */
    CORVANE_LDAP_PROP_ACCEPT_DATA = 1,
    /** int, 0. The number of attribute rows. A search entry replaces them with its own attributes, and the next
     *  search asks for those attributes until this is set; a row without a name asks for none. Setting it keeps the
     *  first rows and adds empty ones. */
    CORVANE_LDAP_PROP_ATTR_COUNT = 2,
    /** text, array of ATTR_COUNT. The attribute of the row; a row without one adds a value to the attribute above
     *  it. A bad index fails with CORVANE_ERR_INVALID_INDEX and "Invalid attribute index (out of range).". */
    CORVANE_LDAP_PROP_ATTR_TYPE = 3,
    /** int, array of ATTR_COUNT. A corvane_ldap_mod_op; that of the attribute's first row is sent. */
    CORVANE_LDAP_PROP_ATTR_MOD_OP = 4,
    /** bytes, array of ATTR_COUNT. The value of the row, any bytes. */
    CORVANE_LDAP_PROP_ATTR_VALUE = 5,
    /** int, 0. A corvane_ldap_auth_mechanism. */
    CORVANE_LDAP_PROP_AUTH_MECHANISM = 6,
    /** bool, false. Setting it to true runs BIND; false closes the connection at once, without an UnbindRequest, and
     *  ends an open search; an operation that waits, when a handler sets it, fails with CORVANE_ERR_INTERRUPTED. */
    CORVANE_LDAP_PROP_CONNECTED = 7,
    /** int, 1. Whether MODIFY_RDN removes the old RDN's value. MOVE_TO_DN sets it to 1. */
    CORVANE_LDAP_PROP_DELETE_OLD_RDN = 8,
    /** text, "". The name that binds, and the entry or search base of every other operation, also of the bind in
     *  front of an operation on a closed connection. */
    CORVANE_LDAP_PROP_DN = 9,
    /** bool, false. Setting it does nothing. */
    CORVANE_LDAP_PROP_FIREWALL_AUTO_DETECT = 10,
    /** int, 0. A corvane_firewall_type. Setting it sets FIREWALL_PORT to that kind's usual port. */
    CORVANE_LDAP_PROP_FIREWALL_TYPE = 11,
    /** text, "". The proxy. A name is looked up at once, and reads back as its address. */
    CORVANE_LDAP_PROP_FIREWALL_HOST = 12,
    /** text, "". The password for the proxy, cut to 255 bytes. */
    CORVANE_LDAP_PROP_FIREWALL_PASSWORD = 13,
    /** int, 0. The proxy's port. */
    CORVANE_LDAP_PROP_FIREWALL_PORT = 14,
    /** text, "". The user for the proxy, cut to 255 bytes. */
    CORVANE_LDAP_PROP_FIREWALL_USER = 15,
    /** bool, read-only. Whether no operation is at work and no search is open. An operation sent with TIMEOUT 0 is at
     *  work only until its request is sent; one that a call gave up on is not at work (see the top of this header). */
    CORVANE_LDAP_PROP_IDLE = 16,
    /** int, 2. The version in a BindRequest, 2 or 3. Set 3: servers differ on 2. Some refuse such a bind with
     *  RESULT_CODE 2 (protocol error); others take it, and then answer with RESULT_CODE 9 and no URL where a version 3
     *  bind would get a referral (10) with its URLs. */
    CORVANE_LDAP_PROP_LDAP_VERSION = 17,
    /** text. The local address to bind to; while connected the one in use. */
    CORVANE_LDAP_PROP_LOCAL_HOST = 18,
    /** int, 1. The message id of the next request, unless an abandoned operation still holds it (see the top of this
     *  header). */
    CORVANE_LDAP_PROP_MESSAGE_ID = 19,
    /** int, 0. With 1 or more, searches ask for pages of that many entries (RFC 2696). Each page that another follows
     *  ends with SEARCH_PAGE, and the next page is asked for with the search as it was when SEARCH was called; the
     *  last page ends with SEARCH_COMPLETE alone. */
    CORVANE_LDAP_PROP_PAGE_SIZE = 20,
    /** text, "". The password of a simple bind and of the SASL mechanisms. */
    CORVANE_LDAP_PROP_PASSWORD = 21,
    /** int, read-only. The number of URLs of the last referral or search result reference. */
    CORVANE_LDAP_PROP_REFERENCE_COUNT = 22,
    /** text, read-only, array of REFERENCE_COUNT. Filled during the RESULT, SEARCH_RESULT_REFERENCE and
     *  SEARCH_COMPLETE events only. */
    CORVANE_LDAP_PROP_REFERENCE_URL = 23,
    /** int, read-only. The result code of the last result (RFC 4511 appendix A), 0 for success. */
    CORVANE_LDAP_PROP_RESULT_CODE = 24,
    /** text, read-only. The server's diagnostic message; when it is empty, the standard text in brackets of a code of
     *  RFC 4511 section 4.1.9, such as "[invalid credentials]" for 49 or "[referral]" for 10, and "" for another
     *  code. */
    CORVANE_LDAP_PROP_RESULT_DESCRIPTION = 25,
    /** text, read-only. The matched DN of the last result, or the DN of the last entry. See SingleResultMode. */
    CORVANE_LDAP_PROP_RESULT_DN = 26,
    /** int, 0. 0 never, 1 in searching, 2 in finding the base, 3 always (RFC 4511 section 4.5.1.3). */
    CORVANE_LDAP_PROP_SEARCH_DEREF_ALIASES = 27,
    /** int, 1. With 0 the entries come without their values. */
    CORVANE_LDAP_PROP_SEARCH_RETURN_VALUES = 28,
    /** int, 2. 0 the base entry, 1 its children, 2 the whole subtree. */
    CORVANE_LDAP_PROP_SEARCH_SCOPE = 29,
    /** int, 0. The most entries the server returns; 0 for its own limit. */
    CORVANE_LDAP_PROP_SEARCH_SIZE_LIMIT = 30,
    /** int, 0. The most seconds the server spends; 0 for its own limit. */
    CORVANE_LDAP_PROP_SEARCH_TIME_LIMIT = 31,
    /** text, "". The server. A name is looked up at once. */
    CORVANE_LDAP_PROP_REMOTE_HOST = 32,
    /** int, 636. The server's port. Refused while connected. */
    CORVANE_LDAP_PROP_REMOTE_PORT = 33,
    /** text, "". Server-side sorting (RFC 2891): keys apart by single blanks, each an attribute with "-" in front
     *  for reverse order and "/" and an ordering rule behind, such as "sn -cn/caseIgnoreOrderingMatch". */
    CORVANE_LDAP_PROP_SORT_ATTRIBUTES = 34,
    /** bytes, "". A certificate that the server may show although it fails verification. */
    CORVANE_LDAP_PROP_SSL_ACCEPT_SERVER_CERT = 35,
    /** bytes. The selected client certificate. See corvane/certificates.h. */
    CORVANE_LDAP_PROP_SSL_CERT_ENCODED = 36,
    /** bytes, "MY". */
    CORVANE_LDAP_PROP_SSL_CERT_STORE = 37,
    /** text, "". */
    CORVANE_LDAP_PROP_SSL_CERT_STORE_PASSWORD = 38,
    /** int, 0. A corvane_cert_store_type. */
    CORVANE_LDAP_PROP_SSL_CERT_STORE_TYPE = 39,
    /** text, "". */
    CORVANE_LDAP_PROP_SSL_CERT_SUBJECT = 40,
    /** bytes, read-only. The certificate of the last handshake. */
    CORVANE_LDAP_PROP_SSL_SERVER_CERT = 41,
    /** int, 0. A corvane_ssl_start_mode. Automatic means StartTLS on port 389 and TLS from the first byte on any
     *  other; explicit means StartTLS on any port, which a refusal or a failed handshake ends with
     *  CORVANE_ERR_LDAP_PROTOCOL. */
    CORVANE_LDAP_PROP_SSL_START_MODE = 42,
    /** int, 60. Seconds, or milliseconds with TimeoutInMilliseconds. See the top of this header for 0. */
    CORVANE_LDAP_PROP_TIMEOUT = 43
};

enum corvane_ldap_method {
    /** Asks the server to stop an operation. [0] int: its message id. Returns once the request is sent: no response
     *  follows. */
    CORVANE_LDAP_METHOD_ABANDON = 2,
    /** Adds the entry DN with the attribute rows. */
    CORVANE_LDAP_METHOD_ADD = 3,
    /** [0] text: an attribute, compared with case. [1] out, text: the value of its first row. Fails with
     *  CORVANE_ERR_INVALID_INDEX and "No attribute row is named " and the name when no row has it. */
    CORVANE_LDAP_METHOD_ATTR_VALUE_BY_NAME = 4,
    /** Connects when it is not connected, and binds with DN and PASSWORD. Returns 0 once the server has answered,
     *  whatever it answered: RESULT_CODE is 0 for a bind that succeeded. A refusal leaves the connection open and
     *  unbound (see the top of this header). */
    CORVANE_LDAP_METHOD_BIND = 5,
    /** Compares the entry DN with the first attribute row; RESULT_CODE is 6 for true and 5 for false. */
    CORVANE_LDAP_METHOD_COMPARE = 6,
    /** [0] text: a setting. [1] out, text: the answer to a query. */
    CORVANE_LDAP_METHOD_CONFIG = 7,
    /** Deletes the entry DN. */
    CORVANE_LDAP_METHOD_DELETE = 8,
    /** Serves the connection for a moment; the responses of operations sent with TIMEOUT 0 raise their events. */
    CORVANE_LDAP_METHOD_DO_EVENTS = 9,
    /** [0] text: the request's OID. [1] bytes: its value, or none. The response is in EXTENDED_RESPONSE. */
    CORVANE_LDAP_METHOD_EXTENDED_REQUEST = 10,
    /** Makes the operation at work fail with CORVANE_ERR_INTERRUPTED. */
    CORVANE_LDAP_METHOD_INTERRUPT = 11,
    /** Changes the entry DN by the attribute rows. */
    CORVANE_LDAP_METHOD_MODIFY = 12,
    /** Renames the entry DN. [0] text: the new RDN. DELETE_OLD_RDN says whether the old value stays. */
    CORVANE_LDAP_METHOD_MODIFY_RDN = 13,
    /** Moves the entry DN under another. [0] text: the new superior. The RDN stays; a "\," in it is part of it. */
    CORVANE_LDAP_METHOD_MOVE_TO_DN = 14,
    /** Searches under DN for the attributes named in the attribute rows (all when none is). [0] text: the filter in
     *  the form of RFC 4515, such as "(&(objectClass=person)(cn=J*))"; a bare item such as "cn=Jo" serves too. The
     *  entries raise SEARCH_RESULT, the end SEARCH_COMPLETE.
     *
     *  The filter is sent as written, without the checks of RFC 4515: attribute names and matching rules go out
     *  unchecked (those of an extensible match in lower case), values as their bytes, a backslash before a character
     *  that is no hexadecimal digit stands for that character, and "(&)" and "(|)" are sent as the empty groups of
     *  RFC 4526. The search fails with CORVANE_ERR_LDAP_FILTER and "Error in search filter.", and nothing is sent,
     *  for "", parentheses that do not pair (a bare item takes the rest of the text, parentheses too, as its value),
     *  more than one filter, an item without "=", a "!" without exactly one filter, a backslash at the end or before
     *  a single hexadecimal digit, a value of two or more wildcards and nothing else, and groups nested deeper than
     *  256. */
    CORVANE_LDAP_METHOD_SEARCH = 15,
    /** Sends an UnbindRequest and closes. Does nothing when not connected. */
    CORVANE_LDAP_METHOD_UNBIND = 16
};

enum corvane_ldap_event {
    /** [0] int: status code, [1] text: description. */
    CORVANE_LDAP_EVENT_CONNECTED = 1,
    /** [0] text: connection event, [1] int: status code, [2] text: description. */
    CORVANE_LDAP_EVENT_CONNECTION_STATUS = 2,
    /** [0] int: status code, [1] text: description. */
    CORVANE_LDAP_EVENT_DISCONNECTED = 3,
    /** [0] int: error code, [1] text: description. A response that could not be decoded. */
    CORVANE_LDAP_EVENT_ERROR = 4,
    /** [0] int: message id, [1] text: matched DN, [2] int: result code, [3] text: description, [4] text: response
     *  name, [5] bytes: response value. Also a notice of disconnection (message id 0). */
    CORVANE_LDAP_EVENT_EXTENDED_RESPONSE = 5,
    /** [0] int: message id, [1] text: matched DN, [2] int: result code, [3] text: description. The end of a bind,
     *  modify, add, delete, rename or compare. */
    CORVANE_LDAP_EVENT_RESULT = 6,
    /** The same as RESULT, for the end of a search. */
    CORVANE_LDAP_EVENT_SEARCH_COMPLETE = 7,
    /** The same as RESULT and [4] int, in/out, 0: cancel. The end of a page that another follows; a non-zero cancel
     *  ends the search without SEARCH_COMPLETE. The last page raises SEARCH_COMPLETE instead. */
    CORVANE_LDAP_EVENT_SEARCH_PAGE = 8,
    /** [0] int: message id, [1] text: DN. An entry, whose attributes are in the attribute rows during the event;
     *  a multi-valued attribute takes a row for each value, the name on the first. */
    CORVANE_LDAP_EVENT_SEARCH_RESULT = 9,
    /** [0] int: message id, [1] text: an LDAP URL of a search result reference. */
    CORVANE_LDAP_EVENT_SEARCH_RESULT_REFERENCE = 10,
    /** The server's certificate has been checked, in a connect with TLS from the first byte or after StartTLS.
     *  [0] bytes: the certificate. [1] text: its subject. [2] text: its issuer. [3] text: the verdict, "OK" or the
     *  reason it failed. [4] bool, in/out: whether to accept it, as the verdict says on entry. A certificate that
     *  is not accepted fails the connect, and the connection closes. */
    CORVANE_LDAP_EVENT_SSL_SERVER_AUTHENTICATION = 11,
    /** The progress of TLS. [0] text: a message, such as "SSL connection established.". */
    CORVANE_LDAP_EVENT_SSL_STATUS = 12
};

#endif
