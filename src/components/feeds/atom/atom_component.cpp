#include "components/feeds/atom/atom_engine.h"
#include "components/frame/export.h"
#include "components/https/http_properties.h"

#include <corvane/atom.h>

namespace corvane {
namespace {

constexpr IndexRule entryIndex{.text = "Invalid Index"};
constexpr IndexRule namespaceIndex{.text = "Invalid index."};

template <auto... path>
inline constexpr auto headerText = text<&AtomEngine::headerField<path...>, &AtomEngine::setHeaderField<path...>>();
template <auto... path>
inline constexpr auto headerType = integer<&AtomEngine::headerField<path...>, &AtomEngine::setHeaderField<path...>>();
template <auto... path>
inline constexpr auto entryText = text<&AtomEngine::entryField<path...>, &AtomEngine::setEntryField<path...>>()
                                      .template indexed<&AtomEngine::hasEntry>(entryIndex);
/// Get of an index out of range gives 0 and no error.
template <auto... path>
inline constexpr auto entryType = integer<&AtomEngine::entryType<path...>, &AtomEngine::setEntryField<path...>>()
                                      .template indexed<&AtomEngine::hasEntry>({.text = "Invalid Index",
                                                                                .quietGet = true});
template <auto... path>
inline constexpr auto updateText = text<&AtomEngine::updateField<path...>, &AtomEngine::setUpdateField<path...>>();
template <auto... path>
inline constexpr auto updateType = integer<&AtomEngine::updateField<path...>, &AtomEngine::setUpdateField<path...>>();

struct AtomComponent {
    using Engine = AtomEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_ATOM_PROP_ACCEPT, http::accept},
        {CORVANE_ATOM_PROP_ATOM_DATA, bytes<&AtomEngine::atomData, &AtomEngine::setAtomData>()},
        {CORVANE_ATOM_PROP_AUTHORIZATION, http::authorization},
        {CORVANE_ATOM_PROP_AUTH_SCHEME, http::authScheme},
        {CORVANE_ATOM_PROP_CHANNEL_AUTHOR_EMAIL, headerText<&AtomFeedHeader::author, &AtomPerson::email>},
        {CORVANE_ATOM_PROP_CHANNEL_AUTHOR_NAME, headerText<&AtomFeedHeader::author, &AtomPerson::name>},
        {CORVANE_ATOM_PROP_CHANNEL_AUTHOR_URI, headerText<&AtomFeedHeader::author, &AtomPerson::uri>},
        {CORVANE_ATOM_PROP_CHANNEL_CATEGORY_LABEL, headerText<&AtomFeedHeader::category, &AtomCategory::label>},
        {CORVANE_ATOM_PROP_CHANNEL_CATEGORY_SCHEME, headerText<&AtomFeedHeader::category, &AtomCategory::scheme>},
        {CORVANE_ATOM_PROP_CHANNEL_CATEGORY_TERM, headerText<&AtomFeedHeader::category, &AtomCategory::term>},
        {CORVANE_ATOM_PROP_CHANNEL_CONTRIBUTOR_EMAIL, headerText<&AtomFeedHeader::contributor, &AtomPerson::email>},
        {CORVANE_ATOM_PROP_CHANNEL_CONTRIBUTOR_NAME, headerText<&AtomFeedHeader::contributor, &AtomPerson::name>},
        {CORVANE_ATOM_PROP_CHANNEL_CONTRIBUTOR_URI, headerText<&AtomFeedHeader::contributor, &AtomPerson::uri>},
        {CORVANE_ATOM_PROP_CHANNEL_GENERATOR, headerText<&AtomFeedHeader::generator>},
        {CORVANE_ATOM_PROP_CHANNEL_ICON, headerText<&AtomFeedHeader::icon>},
        {CORVANE_ATOM_PROP_CHANNEL_ID, headerText<&AtomFeedHeader::id>},
        {CORVANE_ATOM_PROP_CHANNEL_LINK_HREF, headerText<&AtomFeedHeader::link, &AtomLink::href>},
        {CORVANE_ATOM_PROP_CHANNEL_LINK_HREF_LANG, headerText<&AtomFeedHeader::link, &AtomLink::hrefLang>},
        {CORVANE_ATOM_PROP_CHANNEL_LINK_LENGTH, headerText<&AtomFeedHeader::link, &AtomLink::length>},
        {CORVANE_ATOM_PROP_CHANNEL_LINK_REL, headerText<&AtomFeedHeader::link, &AtomLink::rel>},
        {CORVANE_ATOM_PROP_CHANNEL_LINK_TITLE, headerText<&AtomFeedHeader::link, &AtomLink::title>},
        {CORVANE_ATOM_PROP_CHANNEL_LINK_TYPE, headerText<&AtomFeedHeader::link, &AtomLink::type>},
        {CORVANE_ATOM_PROP_CHANNEL_LOGO, headerText<&AtomFeedHeader::logo>},
        {CORVANE_ATOM_PROP_CHANNEL_RIGHTS, headerText<&AtomFeedHeader::rights, &AtomText::value>},
        {CORVANE_ATOM_PROP_CHANNEL_RIGHTS_TEXT_TYPE, headerType<&AtomFeedHeader::rights, &AtomText::type>},
        {CORVANE_ATOM_PROP_CHANNEL_SUBTITLE, headerText<&AtomFeedHeader::subtitle, &AtomText::value>},
        {CORVANE_ATOM_PROP_CHANNEL_SUBTITLE_TEXT_TYPE, headerType<&AtomFeedHeader::subtitle, &AtomText::type>},
        {CORVANE_ATOM_PROP_CHANNEL_TITLE, headerText<&AtomFeedHeader::title, &AtomText::value>},
        {CORVANE_ATOM_PROP_CHANNEL_TITLE_TEXT_TYPE, headerType<&AtomFeedHeader::title, &AtomText::type>},
        {CORVANE_ATOM_PROP_CHANNEL_UPDATED, headerText<&AtomFeedHeader::updated>},
        {CORVANE_ATOM_PROP_CONNECTED, http::connected},
        {CORVANE_ATOM_PROP_CONTENT_TYPE, text<&AtomEngine::contentType>()},
        {CORVANE_ATOM_PROP_COOKIE_COUNT, http::cookieCount},
        {CORVANE_ATOM_PROP_COOKIE_DOMAIN, http::cookieDomain},
        {CORVANE_ATOM_PROP_COOKIE_EXPIRATION, http::cookieExpiration},
        {CORVANE_ATOM_PROP_COOKIE_NAME, http::cookieName},
        {CORVANE_ATOM_PROP_COOKIE_PATH, http::cookiePath},
        {CORVANE_ATOM_PROP_COOKIE_SECURE, http::cookieSecure},
        {CORVANE_ATOM_PROP_COOKIE_VALUE, http::cookieValue},
        {CORVANE_ATOM_PROP_ENTRY_COUNT, integer<&AtomEngine::entryCount, &AtomEngine::setEntryCount>()},
        {CORVANE_ATOM_PROP_ENTRY_AUTHOR_EMAIL, entryText<&AtomEntry::author, &AtomEntry::Person::email>},
        {CORVANE_ATOM_PROP_ENTRY_AUTHOR_NAME, entryText<&AtomEntry::author, &AtomEntry::Person::name>},
        {CORVANE_ATOM_PROP_ENTRY_AUTHOR_URI, entryText<&AtomEntry::author, &AtomEntry::Person::uri>},
        {CORVANE_ATOM_PROP_ENTRY_CATEGORY_LABEL, entryText<&AtomEntry::category, &AtomEntry::Category::label>},
        {CORVANE_ATOM_PROP_ENTRY_CATEGORY_SCHEME, entryText<&AtomEntry::category, &AtomEntry::Category::scheme>},
        {CORVANE_ATOM_PROP_ENTRY_CATEGORY_TERM, entryText<&AtomEntry::category, &AtomEntry::Category::term>},
        {CORVANE_ATOM_PROP_ENTRY_CONTENT, entryText<&AtomEntry::content, &AtomEntry::Text::value>},
        {CORVANE_ATOM_PROP_ENTRY_CONTENT_TEXT_TYPE, entryType<&AtomEntry::content, &AtomEntry::Text::type>},
        {CORVANE_ATOM_PROP_ENTRY_CONTRIBUTOR_EMAIL,
         entryText<&AtomEntry::rare, &AtomEntry::Rare::contributor, &AtomEntry::Person::email>},
        {CORVANE_ATOM_PROP_ENTRY_CONTRIBUTOR_NAME,
         entryText<&AtomEntry::rare, &AtomEntry::Rare::contributor, &AtomEntry::Person::name>},
        {CORVANE_ATOM_PROP_ENTRY_CONTRIBUTOR_URI,
         entryText<&AtomEntry::rare, &AtomEntry::Rare::contributor, &AtomEntry::Person::uri>},
        {CORVANE_ATOM_PROP_ENTRY_COPYRIGHT, entryText<&AtomEntry::rare, &AtomEntry::Rare::copyright>},
        {CORVANE_ATOM_PROP_ENTRY_CREATED, entryText<&AtomEntry::rare, &AtomEntry::Rare::created>},
        {CORVANE_ATOM_PROP_ENTRY_DATA,
         text<&AtomEngine::entryXml, &AtomEngine::setEntryXml>().indexed<&AtomEngine::hasEntry>(entryIndex)},
        {CORVANE_ATOM_PROP_ENTRY_ID, entryText<&AtomEntry::id>},
        {CORVANE_ATOM_PROP_ENTRY_ISSUED, entryText<&AtomEntry::rare, &AtomEntry::Rare::issued>},
        {CORVANE_ATOM_PROP_ENTRY_LINK_HREF, entryText<&AtomEntry::link, &AtomEntry::Link::href>},
        {CORVANE_ATOM_PROP_ENTRY_LINK_HREF_LANG, entryText<&AtomEntry::link, &AtomEntry::Link::hrefLang>},
        {CORVANE_ATOM_PROP_ENTRY_LINK_LENGTH, entryText<&AtomEntry::link, &AtomEntry::Link::length>},
        {CORVANE_ATOM_PROP_ENTRY_LINK_REL, entryText<&AtomEntry::link, &AtomEntry::Link::rel>},
        {CORVANE_ATOM_PROP_ENTRY_LINK_TITLE, entryText<&AtomEntry::link, &AtomEntry::Link::title>},
        {CORVANE_ATOM_PROP_ENTRY_LINK_TYPE, entryText<&AtomEntry::link, &AtomEntry::Link::type>},
        {CORVANE_ATOM_PROP_ENTRY_MODIFIED, entryText<&AtomEntry::rare, &AtomEntry::Rare::modified>},
        {CORVANE_ATOM_PROP_ENTRY_PUBLISHED, entryText<&AtomEntry::published>},
        {CORVANE_ATOM_PROP_ENTRY_RIGHTS,
         entryText<&AtomEntry::rare, &AtomEntry::Rare::rights, &AtomEntry::Text::value>},
        {CORVANE_ATOM_PROP_ENTRY_RIGHTS_TEXT_TYPE,
         entryType<&AtomEntry::rare, &AtomEntry::Rare::rights, &AtomEntry::Text::type>},
        {CORVANE_ATOM_PROP_ENTRY_SOURCE, entryText<&AtomEntry::rare, &AtomEntry::Rare::source>},
        {CORVANE_ATOM_PROP_ENTRY_SUMMARY, entryText<&AtomEntry::summary, &AtomEntry::Text::value>},
        {CORVANE_ATOM_PROP_ENTRY_SUMMARY_TEXT_TYPE, entryType<&AtomEntry::summary, &AtomEntry::Text::type>},
        {CORVANE_ATOM_PROP_ENTRY_TITLE, entryText<&AtomEntry::title, &AtomEntry::Text::value>},
        {CORVANE_ATOM_PROP_ENTRY_TITLE_TEXT_TYPE, entryType<&AtomEntry::title, &AtomEntry::Text::type>},
        {CORVANE_ATOM_PROP_ENTRY_UPDATED, entryText<&AtomEntry::updated>},
        {CORVANE_ATOM_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_ATOM_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_ATOM_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_ATOM_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_ATOM_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_ATOM_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_ATOM_PROP_FOLLOW_REDIRECTS, http::followRedirects},
        {CORVANE_ATOM_PROP_IDLE, http::idle},
        {CORVANE_ATOM_PROP_IF_MODIFIED_SINCE, http::ifModifiedSince},
        {CORVANE_ATOM_PROP_LOCAL_FILE, http::localFile.unfoldedOnly()},
        {CORVANE_ATOM_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_ATOM_PROP_NAMESPACE_COUNT, integer<&AtomEngine::namespaceCount, &AtomEngine::setNamespaceCount>()},
        {CORVANE_ATOM_PROP_NAMESPACE_PREFIX,
         text<&AtomEngine::namespacePrefix, &AtomEngine::setNamespacePrefix>().indexed<&AtomEngine::namespaceCount>(
             namespaceIndex)},
        {CORVANE_ATOM_PROP_NAMESPACE_URI,
         text<&AtomEngine::namespaceUri, &AtomEngine::setNamespaceUri>().indexed<&AtomEngine::namespaceCount>(
             namespaceIndex)},
        {CORVANE_ATOM_PROP_OTHER_HEADERS, text<&AtomEngine::otherHeaders>()},
        {CORVANE_ATOM_PROP_RESPONSE_HEADER_COUNT, http::parsedHeaderCount},
        {CORVANE_ATOM_PROP_RESPONSE_HEADER_NAME, http::parsedHeaderField},
        {CORVANE_ATOM_PROP_RESPONSE_HEADER_VALUE, http::parsedHeaderValue},
        {CORVANE_ATOM_PROP_PASSWORD, http::password},
        {CORVANE_ATOM_PROP_PROXY_AUTH_SCHEME, http::proxyAuthScheme},
        {CORVANE_ATOM_PROP_PROXY_AUTO_DETECT, http::proxyAutoDetect},
        {CORVANE_ATOM_PROP_PROXY_PASSWORD, http::proxyPassword},
        {CORVANE_ATOM_PROP_PROXY_PORT, http::proxyPort},
        {CORVANE_ATOM_PROP_PROXY_SERVER, http::proxyServer},
        {CORVANE_ATOM_PROP_PROXY_SSL_MODE, http::proxySsl},
        {CORVANE_ATOM_PROP_PROXY_USER, http::proxyUser},
        {CORVANE_ATOM_PROP_REFERER, http::referer},
        {CORVANE_ATOM_PROP_SLUG, text<&AtomEngine::slug>()},
        {CORVANE_ATOM_PROP_SSL_ACCEPTED_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_ATOM_PROP_SSL_CLIENT_CERT, certificate::encoded},
        {CORVANE_ATOM_PROP_SSL_CLIENT_CERT_STORE, certificate::store},
        {CORVANE_ATOM_PROP_SSL_CLIENT_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_ATOM_PROP_SSL_CLIENT_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_ATOM_PROP_SSL_CLIENT_CERT_SUBJECT, certificate::subject},
        {CORVANE_ATOM_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_ATOM_PROP_TIMEOUT, connection::timeout},
        {CORVANE_ATOM_PROP_TRANSFERRED_DATA, http::transferredData},
        {CORVANE_ATOM_PROP_TRANSFERRED_DATA_LIMIT, http::transferredDataLimit},
        {CORVANE_ATOM_PROP_TRANSFERRED_HEADERS, http::transferredHeaders},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_AUTHOR_EMAIL, updateText<&AtomEntry::author, &AtomEntry::Person::email>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_AUTHOR_NAME, updateText<&AtomEntry::author, &AtomEntry::Person::name>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_AUTHOR_URI, updateText<&AtomEntry::author, &AtomEntry::Person::uri>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_CATEGORY_LABEL, updateText<&AtomEntry::category, &AtomEntry::Category::label>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_CATEGORY_SCHEME,
         updateText<&AtomEntry::category, &AtomEntry::Category::scheme>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_CATEGORY_TERM, updateText<&AtomEntry::category, &AtomEntry::Category::term>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_CONTENT, updateText<&AtomEntry::content, &AtomEntry::Text::value>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_CONTENT_TEXT_TYPE, updateType<&AtomEntry::content, &AtomEntry::Text::type>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_CONTRIBUTOR_EMAIL,
         updateText<&AtomEntry::rare, &AtomEntry::Rare::contributor, &AtomEntry::Person::email>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_CONTRIBUTOR_NAME,
         updateText<&AtomEntry::rare, &AtomEntry::Rare::contributor, &AtomEntry::Person::name>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_CONTRIBUTOR_URI,
         updateText<&AtomEntry::rare, &AtomEntry::Rare::contributor, &AtomEntry::Person::uri>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_COPYRIGHT, updateText<&AtomEntry::rare, &AtomEntry::Rare::copyright>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_CREATED, updateText<&AtomEntry::rare, &AtomEntry::Rare::created>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_DATA, text<&AtomEngine::updateXml, &AtomEngine::setUpdateXml>()},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_ID, updateText<&AtomEntry::id>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_ISSUED, updateText<&AtomEntry::rare, &AtomEntry::Rare::issued>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_LINK_HREF, updateText<&AtomEntry::link, &AtomEntry::Link::href>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_LINK_HREF_LANG, updateText<&AtomEntry::link, &AtomEntry::Link::hrefLang>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_LINK_LENGTH, updateText<&AtomEntry::link, &AtomEntry::Link::length>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_LINK_REL, updateText<&AtomEntry::link, &AtomEntry::Link::rel>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_LINK_TITLE, updateText<&AtomEntry::link, &AtomEntry::Link::title>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_LINK_TYPE, updateText<&AtomEntry::link, &AtomEntry::Link::type>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_MODIFIED, updateText<&AtomEntry::rare, &AtomEntry::Rare::modified>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_PUBLISHED, updateText<&AtomEntry::published>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_RIGHTS,
         updateText<&AtomEntry::rare, &AtomEntry::Rare::rights, &AtomEntry::Text::value>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_RIGHTS_TEXT_TYPE,
         updateType<&AtomEntry::rare, &AtomEntry::Rare::rights, &AtomEntry::Text::type>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_SOURCE, updateText<&AtomEntry::rare, &AtomEntry::Rare::source>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_SUMMARY, updateText<&AtomEntry::summary, &AtomEntry::Text::value>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_SUMMARY_TEXT_TYPE, updateType<&AtomEntry::summary, &AtomEntry::Text::type>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE, updateText<&AtomEntry::title, &AtomEntry::Text::value>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE_TEXT_TYPE, updateType<&AtomEntry::title, &AtomEntry::Text::type>},
        {CORVANE_ATOM_PROP_UPDATE_ENTRY_UPDATED, updateText<&AtomEntry::updated>},
        {CORVANE_ATOM_PROP_UPDATE_FILE, text<&AtomEngine::updateFile>()},
        {CORVANE_ATOM_PROP_USER, http::user},
    };
    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_ATOM_METHOD_ADD_COOKIE, http::addCookie},
        {CORVANE_ATOM_METHOD_ADD_NAMESPACE, method<&AtomEngine::addNamespace>()},
        {CORVANE_ATOM_METHOD_CONFIG, configMethod},
        {CORVANE_ATOM_METHOD_DELETE_RESOURCE, method<&AtomEngine::deleteResource>()},
        {CORVANE_ATOM_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_ATOM_METHOD_GET_FEED, method<&AtomEngine::getFeed>()},
        {CORVANE_ATOM_METHOD_GET_PROPERTY, method<&AtomEngine::getProperty>()},
        {CORVANE_ATOM_METHOD_GET_RESOURCE, method<&AtomEngine::getResource>()},
        {CORVANE_ATOM_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_ATOM_METHOD_POST_RESOURCE, method<&AtomEngine::postResource>()},
        {CORVANE_ATOM_METHOD_PUT, method<&AtomEngine::put>()},
        {CORVANE_ATOM_METHOD_PUT_RESOURCE, method<&AtomEngine::putResource>()},
        {CORVANE_ATOM_METHOD_READ_FILE, method<&AtomEngine::readFile>()},
        {CORVANE_ATOM_METHOD_RESET, method<&AtomEngine::reset>()},
        {CORVANE_ATOM_METHOD_SET_PROPERTY, method<&AtomEngine::setProperty>()},
        {CORVANE_ATOM_METHOD_WRITE_FILE, method<&AtomEngine::writeFile>()},
    };
    static constexpr EventRow events[] = {
        {CORVANE_ATOM_EVENT_CONNECTED, Event::Connected},
        {CORVANE_ATOM_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_ATOM_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_ATOM_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_ATOM_EVENT_ERROR, Event::Error},
        {CORVANE_ATOM_EVENT_HEADER, Event::Header},
        {CORVANE_ATOM_EVENT_REDIRECT, Event::Redirect},
        {CORVANE_ATOM_EVENT_SET_COOKIE, Event::SetCookie},
        {CORVANE_ATOM_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_ATOM_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_ATOM_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_ATOM_EVENT_STATUS, Event::Status},
        {CORVANE_ATOM_EVENT_TRANSFER, Event::Transfer},
    };
    /// A bad index of an array is left as the last error, beside being returned.
    static constexpr bool recordsBadIndexOnSet = true;
};

} // namespace

CORVANE_EXPORT_COMPONENT(ZuzaV, AtomComponent)

} // namespace corvane
