/*
 * Ties the LDAP engine to the numeric ids of the public C header through three constant tables:
 * properties, methods and events. A table row pairs an id with an accessor built from a pointer to
 * an engine member, or with a row shared with other components for the connection, firewall,
 * certificate and TLS settings. The tables hold no state; what a property read or a method call
 * does is decided in LdapEngine. The export macro at the end takes the struct that holds the
 * tables and the engine type.
 */
#include "components/common/certificate_properties.h"
#include "components/common/connection_properties.h"
#include "components/common/firewall_properties.h"
#include "components/common/tls_properties.h"
#include "components/directory/ldap/ldap_engine.h"
#include "components/frame/export.h"

#include <corvane/ldap.h>

namespace corvane {
namespace {

// Shared by the type, operation and value of an attribute row, so that a bad index gives the same
// text whichever of the three is asked for. The valid range is 0 to attrCount - 1 at the time of
// the call.
constexpr IndexRule attributeIndex{.text = "Invalid attribute index (out of range).", .clearsCode = true};

struct LdapComponent {
    using Engine = LdapEngine;

    // A row with a getter and a setter is there because assigning does more than store: the sort
    // attributes are encoded at once, a page size becomes 0 in SingleResultMode, and Connected
    // binds or closes. Rows such as DN and Password name the engine's field itself, which the next
    // request reads. Reading ResultDN is not passive: in SingleResultMode it fetches the next
    // entry and may wait for the server, so code that reads properties for display would move the
    // search on.
    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_LDAP_PROP_ACCEPT_DATA, integer<&LdapEngine::acceptsData, &LdapEngine::setAcceptsData>()},
        {CORVANE_LDAP_PROP_ATTR_COUNT, integer<&LdapEngine::attrCount, &LdapEngine::setAttrCount>()},
        {CORVANE_LDAP_PROP_ATTR_TYPE,
         text<&LdapEngine::attrType, &LdapEngine::setAttrType>().indexed<&LdapEngine::attrCount>(attributeIndex)},
        {CORVANE_LDAP_PROP_ATTR_MOD_OP,
         integer<&LdapEngine::attrModOp, &LdapEngine::setAttrModOp>().indexed<&LdapEngine::attrCount>(attributeIndex)},
        {CORVANE_LDAP_PROP_ATTR_VALUE,
         bytes<&LdapEngine::attrValue, &LdapEngine::setAttrValue>().indexed<&LdapEngine::attrCount>(attributeIndex)},
        {CORVANE_LDAP_PROP_AUTH_MECHANISM, integer<&LdapEngine::authMechanism, &LdapEngine::setAuthMechanism>()},
        {CORVANE_LDAP_PROP_CONNECTED, integer<&LdapEngine::connected, &LdapEngine::setConnected>()},
        {CORVANE_LDAP_PROP_DELETE_OLD_RDN, integer<&LdapEngine::deleteOldRdn>()},
        {CORVANE_LDAP_PROP_DN, text<&LdapEngine::dn>()},
        {CORVANE_LDAP_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_LDAP_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_LDAP_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_LDAP_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_LDAP_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_LDAP_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_LDAP_PROP_IDLE, integer<&LdapEngine::isIdle>()},
        {CORVANE_LDAP_PROP_LDAP_VERSION, integer<&LdapEngine::ldapVersion>()},
        {CORVANE_LDAP_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_LDAP_PROP_MESSAGE_ID, integer<&LdapEngine::messageId>()},
        {CORVANE_LDAP_PROP_PAGE_SIZE, integer<&LdapEngine::pageSize, &LdapEngine::setPageSize>()},
        {CORVANE_LDAP_PROP_PASSWORD, text<&LdapEngine::password>()},
        {CORVANE_LDAP_PROP_REFERENCE_COUNT, integer<&LdapEngine::referenceCount>()},
        {CORVANE_LDAP_PROP_REFERENCE_URL, text<&LdapEngine::referenceUrl>().indexed<&LdapEngine::referenceCount>()},
        {CORVANE_LDAP_PROP_RESULT_CODE, integer<&LdapEngine::resultCode>()},
        {CORVANE_LDAP_PROP_RESULT_DESCRIPTION, text<&LdapEngine::resultDescription>()},
        {CORVANE_LDAP_PROP_RESULT_DN, text<&LdapEngine::resultDn, readOnly>()},
        {CORVANE_LDAP_PROP_SEARCH_DEREF_ALIASES, integer<&LdapEngine::searchDerefAliases>()},
        {CORVANE_LDAP_PROP_SEARCH_RETURN_VALUES, integer<&LdapEngine::searchReturnValues>()},
        {CORVANE_LDAP_PROP_SEARCH_SCOPE, integer<&LdapEngine::searchScope>()},
        {CORVANE_LDAP_PROP_SEARCH_SIZE_LIMIT, integer<&LdapEngine::searchSizeLimit>()},
        {CORVANE_LDAP_PROP_SEARCH_TIME_LIMIT, integer<&LdapEngine::searchTimeLimit>()},
        {CORVANE_LDAP_PROP_REMOTE_HOST, connection::remoteHost},
        {CORVANE_LDAP_PROP_REMOTE_PORT, connection::remotePort},
        {CORVANE_LDAP_PROP_SORT_ATTRIBUTES, text<&LdapEngine::sortAttributes, &LdapEngine::setSortAttributes>()},
        {CORVANE_LDAP_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_LDAP_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_LDAP_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_LDAP_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_LDAP_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_LDAP_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_LDAP_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_LDAP_PROP_SSL_START_MODE, tls::startMode},
        {CORVANE_LDAP_PROP_TIMEOUT, connection::timeout},
    };

    // The Delete id leads to remove(), as delete is a reserved word in C++. Config, DoEvents and
    // Interrupt use shared rows. AttrValueByName reads the rows that the last entry left and sends
    // nothing, so it works while another operation runs; the request methods refuse then.
    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_LDAP_METHOD_ABANDON, method<&LdapEngine::abandon>()},
        {CORVANE_LDAP_METHOD_ADD, method<&LdapEngine::add>()},
        {CORVANE_LDAP_METHOD_ATTR_VALUE_BY_NAME, method<&LdapEngine::attrValueByName>()},
        {CORVANE_LDAP_METHOD_BIND, method<&LdapEngine::bind>()},
        {CORVANE_LDAP_METHOD_COMPARE, method<&LdapEngine::compare>()},
        {CORVANE_LDAP_METHOD_CONFIG, configMethod},
        {CORVANE_LDAP_METHOD_DELETE, method<&LdapEngine::remove>()},
        {CORVANE_LDAP_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_LDAP_METHOD_EXTENDED_REQUEST, method<&LdapEngine::extendedRequest>()},
        {CORVANE_LDAP_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_LDAP_METHOD_MODIFY, method<&LdapEngine::modify>()},
        {CORVANE_LDAP_METHOD_MODIFY_RDN, method<&LdapEngine::modifyRdn>()},
        {CORVANE_LDAP_METHOD_MOVE_TO_DN, method<&LdapEngine::moveToDn>()},
        {CORVANE_LDAP_METHOD_SEARCH, method<&LdapEngine::search>()},
        {CORVANE_LDAP_METHOD_UNBIND, method<&LdapEngine::unbind>()},
    };

    // The search events come from the engine's reader as responses arrive, so a handler runs in
    // the middle of the call that waits. SearchPage is the one among them that takes an answer
    // back from its handler: a cancel value other than 0 stops the paging. Result also comes from
    // the end of a bind that was waited for.
    static constexpr EventRow events[] = {
        {CORVANE_LDAP_EVENT_CONNECTED, Event::Connected},
        {CORVANE_LDAP_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_LDAP_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_LDAP_EVENT_ERROR, Event::Error},
        {CORVANE_LDAP_EVENT_EXTENDED_RESPONSE, Event::ExtendedResponse},
        {CORVANE_LDAP_EVENT_RESULT, Event::Result},
        {CORVANE_LDAP_EVENT_SEARCH_COMPLETE, Event::SearchComplete},
        {CORVANE_LDAP_EVENT_SEARCH_PAGE, Event::SearchPage},
        {CORVANE_LDAP_EVENT_SEARCH_RESULT, Event::SearchResult},
        {CORVANE_LDAP_EVENT_SEARCH_RESULT_REFERENCE, Event::SearchResultReference},
        {CORVANE_LDAP_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_LDAP_EVENT_SSL_STATUS, Event::SslStatus},
    };
};

} // namespace

// LdapComponent lives in an unnamed namespace, so the export has to stand in this source file,
// where the type can be named.
CORVANE_EXPORT_COMPONENT(LDAPS, LdapComponent)

} // namespace corvane
