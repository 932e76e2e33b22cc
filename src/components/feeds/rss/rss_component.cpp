#include "components/feeds/rss/rss_engine.h"
#include "components/frame/export.h"
#include "components/https/http_properties.h"

#include <corvane/rss.h>

namespace corvane {
namespace {

constexpr IndexRule itemIndex{.text = "Invalid Index"};
constexpr IndexRule namespaceIndex{.text = "Invalid index."};

template <std::string RssChannel::*member>
inline constexpr auto channelRow = text<&RssEngine::channelField<member>, &RssEngine::setChannelField<member>>();

template <auto... path>
inline constexpr auto itemRow = text<&RssEngine::itemField<path...>, &RssEngine::setItemField<path...>>()
                                    .template indexed<&RssEngine::hasItem>(itemIndex);

struct RssComponent {
    using Engine = RssEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_RSS_PROP_ACCEPT, http::accept},
        {CORVANE_RSS_PROP_AUTHORIZATION, http::authorization},
        {CORVANE_RSS_PROP_AUTH_SCHEME, http::authScheme},
        {CORVANE_RSS_PROP_CHANNEL_CATEGORY, channelRow<&RssChannel::category>},
        {CORVANE_RSS_PROP_CHANNEL_CATEGORY_DOMAIN, channelRow<&RssChannel::categoryDomain>},
        {CORVANE_RSS_PROP_CHANNEL_COPYRIGHT, channelRow<&RssChannel::copyright>},
        {CORVANE_RSS_PROP_CHANNEL_DESCRIPTION, channelRow<&RssChannel::description>},
        {CORVANE_RSS_PROP_CHANNEL_DOCS, channelRow<&RssChannel::docs>},
        {CORVANE_RSS_PROP_CHANNEL_GENERATOR, channelRow<&RssChannel::generator>},
        {CORVANE_RSS_PROP_CHANNEL_IMAGE_DESCRIPTION, channelRow<&RssChannel::imageDescription>},
        {CORVANE_RSS_PROP_CHANNEL_IMAGE_HEIGHT, channelRow<&RssChannel::imageHeight>},
        {CORVANE_RSS_PROP_CHANNEL_IMAGE_LINK, channelRow<&RssChannel::imageLink>},
        {CORVANE_RSS_PROP_CHANNEL_IMAGE_TITLE, channelRow<&RssChannel::imageTitle>},
        {CORVANE_RSS_PROP_CHANNEL_IMAGE_URL, channelRow<&RssChannel::imageUrl>},
        {CORVANE_RSS_PROP_CHANNEL_IMAGE_WIDTH, channelRow<&RssChannel::imageWidth>},
        {CORVANE_RSS_PROP_CHANNEL_LANGUAGE, channelRow<&RssChannel::language>},
        {CORVANE_RSS_PROP_CHANNEL_LAST_BUILD_DATE, channelRow<&RssChannel::lastBuildDate>},
        {CORVANE_RSS_PROP_CHANNEL_LINK, channelRow<&RssChannel::link>},
        {CORVANE_RSS_PROP_CHANNEL_MANAGING_EDITOR, channelRow<&RssChannel::managingEditor>},
        {CORVANE_RSS_PROP_CHANNEL_PUB_DATE, channelRow<&RssChannel::pubDate>},
        {CORVANE_RSS_PROP_CHANNEL_SKIP_DAYS, channelRow<&RssChannel::skipDays>},
        {CORVANE_RSS_PROP_CHANNEL_SKIP_HOURS, channelRow<&RssChannel::skipHours>},
        {CORVANE_RSS_PROP_CHANNEL_TITLE, channelRow<&RssChannel::title>},
        {CORVANE_RSS_PROP_CHANNEL_TTL, channelRow<&RssChannel::ttl>},
        {CORVANE_RSS_PROP_CHANNEL_WEB_MASTER, channelRow<&RssChannel::webMaster>},
        {CORVANE_RSS_PROP_CONNECTED, http::connected},
        {CORVANE_RSS_PROP_COOKIE_COUNT, http::cookieCount},
        {CORVANE_RSS_PROP_COOKIE_DOMAIN, http::cookieDomain},
        {CORVANE_RSS_PROP_COOKIE_EXPIRATION, http::cookieExpiration},
        {CORVANE_RSS_PROP_COOKIE_NAME, http::cookieName},
        {CORVANE_RSS_PROP_COOKIE_PATH, http::cookiePath},
        {CORVANE_RSS_PROP_COOKIE_SECURE, http::cookieSecure},
        {CORVANE_RSS_PROP_COOKIE_VALUE, http::cookieValue},
        {CORVANE_RSS_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_RSS_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_RSS_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_RSS_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_RSS_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_RSS_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_RSS_PROP_FOLLOW_REDIRECTS, http::followRedirects},
        {CORVANE_RSS_PROP_IDLE, http::idle},
        {CORVANE_RSS_PROP_IF_MODIFIED_SINCE, http::ifModifiedSince},
        {CORVANE_RSS_PROP_ITEM_COUNT, integer<&RssEngine::itemCount, &RssEngine::setItemCount>()},
        {CORVANE_RSS_PROP_ITEM_AUTHOR, itemRow<&RssItem::rare, &RssItem::Rare::author>},
        {CORVANE_RSS_PROP_ITEM_CATEGORY, itemRow<&RssItem::category>},
        {CORVANE_RSS_PROP_ITEM_CATEGORY_DOMAIN, itemRow<&RssItem::rare, &RssItem::Rare::categoryDomain>},
        {CORVANE_RSS_PROP_ITEM_COMMENTS, itemRow<&RssItem::rare, &RssItem::Rare::comments>},
        {CORVANE_RSS_PROP_ITEM_DESCRIPTION, itemRow<&RssItem::description>},
        {CORVANE_RSS_PROP_ITEM_ENCLOSURE_LENGTH, itemRow<&RssItem::rare, &RssItem::Rare::enclosureLength>},
        {CORVANE_RSS_PROP_ITEM_ENCLOSURE_TYPE, itemRow<&RssItem::rare, &RssItem::Rare::enclosureType>},
        {CORVANE_RSS_PROP_ITEM_ENCLOSURE_URL, itemRow<&RssItem::rare, &RssItem::Rare::enclosureUrl>},
        {CORVANE_RSS_PROP_ITEM_GUID, itemRow<&RssItem::guid>},
        {CORVANE_RSS_PROP_ITEM_GUID_IS_PERMA_LINK,
         integer<&RssEngine::itemGuidIsPermaLink, &RssEngine::setItemGuidIsPermaLink>().indexed<&RssEngine::hasItem>(
             {.text = "Invalid Index", .quietGet = true})},
        {CORVANE_RSS_PROP_ITEM_XML,
         text<&RssEngine::itemXml, &RssEngine::setItemXml>().indexed<&RssEngine::hasItem>(itemIndex)},
        {CORVANE_RSS_PROP_ITEM_LINK, itemRow<&RssItem::link>},
        {CORVANE_RSS_PROP_ITEM_PUB_DATE, itemRow<&RssItem::pubDate>},
        {CORVANE_RSS_PROP_ITEM_SOURCE, itemRow<&RssItem::rare, &RssItem::Rare::source>},
        {CORVANE_RSS_PROP_ITEM_SOURCE_URL, itemRow<&RssItem::rare, &RssItem::Rare::sourceUrl>},
        {CORVANE_RSS_PROP_ITEM_TITLE, itemRow<&RssItem::title>},
        {CORVANE_RSS_PROP_LOCAL_FILE, http::localFile.unfoldedOnly()},
        {CORVANE_RSS_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_RSS_PROP_NAMESPACE_COUNT, integer<&RssEngine::namespaceCount, &RssEngine::setNamespaceCount>()},
        {CORVANE_RSS_PROP_NAMESPACE_PREFIX,
         text<&RssEngine::namespacePrefix, &RssEngine::setNamespacePrefix>().indexed<&RssEngine::namespaceCount>(
             namespaceIndex)},
        {CORVANE_RSS_PROP_NAMESPACE_URI,
         text<&RssEngine::namespaceUri, &RssEngine::setNamespaceUri>().indexed<&RssEngine::namespaceCount>(
             namespaceIndex)},
        {CORVANE_RSS_PROP_OTHER_HEADERS, http::otherHeaders},
        {CORVANE_RSS_PROP_RESPONSE_HEADER_COUNT, http::parsedHeaderCount},
        {CORVANE_RSS_PROP_RESPONSE_HEADER_NAME, http::parsedHeaderField},
        {CORVANE_RSS_PROP_RESPONSE_HEADER_VALUE, http::parsedHeaderValue},
        {CORVANE_RSS_PROP_PASSWORD, http::password},
        {CORVANE_RSS_PROP_PROXY_AUTH_SCHEME, http::proxyAuthScheme},
        {CORVANE_RSS_PROP_PROXY_AUTO_DETECT, http::proxyAutoDetect},
        {CORVANE_RSS_PROP_PROXY_PASSWORD, http::proxyPassword},
        {CORVANE_RSS_PROP_PROXY_PORT, http::proxyPort},
        {CORVANE_RSS_PROP_PROXY_SERVER, http::proxyServer},
        {CORVANE_RSS_PROP_PROXY_SSL_MODE, http::proxySsl},
        {CORVANE_RSS_PROP_PROXY_USER, http::proxyUser},
        {CORVANE_RSS_PROP_REFERER, http::referer},
        {CORVANE_RSS_PROP_RSS_DATA, text<&RssEngine::rssData, &RssEngine::setRssData>()},
        {CORVANE_RSS_PROP_RSS_VERSION, integer<&RssEngine::rssVersion, &RssEngine::setRssVersion>()},
        {CORVANE_RSS_PROP_SSL_ACCEPTED_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_RSS_PROP_SSL_CLIENT_CERT, certificate::encoded},
        {CORVANE_RSS_PROP_SSL_CLIENT_CERT_STORE, certificate::store},
        {CORVANE_RSS_PROP_SSL_CLIENT_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_RSS_PROP_SSL_CLIENT_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_RSS_PROP_SSL_CLIENT_CERT_SUBJECT, certificate::subject},
        {CORVANE_RSS_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_RSS_PROP_TIMEOUT, connection::timeout},
        {CORVANE_RSS_PROP_TRANSFERRED_DATA, http::transferredData},
        {CORVANE_RSS_PROP_TRANSFERRED_DATA_LIMIT, http::transferredDataLimit},
        {CORVANE_RSS_PROP_TRANSFERRED_HEADERS, http::transferredHeaders},
        {CORVANE_RSS_PROP_USER, http::user},
    };
    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_RSS_METHOD_ADD_COOKIE, http::addCookie},
        {CORVANE_RSS_METHOD_ADD_ITEM, method<&RssEngine::addItem>()},
        {CORVANE_RSS_METHOD_ADD_NAMESPACE, method<&RssEngine::addNamespace>()},
        {CORVANE_RSS_METHOD_CONFIG, configMethod},
        {CORVANE_RSS_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_RSS_METHOD_GET_FEED, method<&RssEngine::getFeed>()},
        {CORVANE_RSS_METHOD_GET_PROPERTY, method<&RssEngine::getProperty>()},
        {CORVANE_RSS_METHOD_GET_URL, method<&RssEngine::getUrl>()},
        {CORVANE_RSS_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_RSS_METHOD_GET_OPML_ATTRIBUTE, method<&RssEngine::opmlAttribute>()},
        {CORVANE_RSS_METHOD_PUT, method<&RssEngine::put>()},
        {CORVANE_RSS_METHOD_READ_FILE, method<&RssEngine::readFile>()},
        {CORVANE_RSS_METHOD_READ_OPML, method<&RssEngine::readOpml>()},
        {CORVANE_RSS_METHOD_RESET, method<&RssEngine::reset>()},
        {CORVANE_RSS_METHOD_SET_PROPERTY, method<&RssEngine::setProperty>()},
        {CORVANE_RSS_METHOD_WRITE_FILE, method<&RssEngine::writeFile>()},
    };
    static constexpr EventRow events[] = {
        {CORVANE_RSS_EVENT_CONNECTED, Event::Connected},
        {CORVANE_RSS_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_RSS_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_RSS_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_RSS_EVENT_ERROR, Event::Error},
        {CORVANE_RSS_EVENT_HEADER, Event::Header},
        {CORVANE_RSS_EVENT_OPML_HEADER, Event::OpmlHeader},
        {CORVANE_RSS_EVENT_OPML_OUTLINE, Event::OpmlOutline},
        {CORVANE_RSS_EVENT_REDIRECT, Event::Redirect},
        {CORVANE_RSS_EVENT_SET_COOKIE, Event::SetCookie},
        {CORVANE_RSS_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_RSS_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_RSS_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_RSS_EVENT_STATUS, Event::Status},
        {CORVANE_RSS_EVENT_TRANSFER, Event::Transfer},
    };
    /// A bad index of an array is left as the last error, beside being returned.
    static constexpr bool recordsBadIndexOnSet = true;
};

} // namespace

CORVANE_EXPORT_COMPONENT(RORA, RssComponent)

} // namespace corvane
