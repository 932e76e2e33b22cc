#include "components/common/certificate_properties.h"
#include "components/common/connection_properties.h"
#include "components/common/firewall_properties.h"
#include "components/common/tls_properties.h"
#include "components/frame/export.h"
#include "components/news/nntp/nntp_engine.h"
#include "foundation/dates/rfc822_date.h"

#include <corvane/nntp.h>

namespace corvane {
namespace {

constexpr std::string_view badOverviewIndex = "Invalid index (GroupOverviewIndex).";
constexpr std::string_view badGroupIndex = "Invalid index (GroupListIndex).";

std::size_t overviewCount(NntpEngine& engine) {
    return engine.overviews().size();
}

std::size_t groupCount(NntpEngine& engine) {
    return engine.groups().size();
}

std::size_t headerCount(NntpEngine& engine) {
    return engine.headers().count();
}

template <auto member>
const std::string& overviewText(NntpEngine& engine, int index) {
    return engine.overviews()[index].*member;
}

template <auto member>
int overviewNumber(NntpEngine& engine, int index) {
    return narrowArticleNumber(engine.overviews()[index].*member);
}

template <auto member>
inline constexpr auto
    overviewTextProperty = text<&overviewText<member>>().template indexed<&overviewCount>({.text = badOverviewIndex});

template <auto member>
inline constexpr auto overviewNumberProperty = integer<&overviewNumber<member>>().template indexed<&overviewCount>(
    {.text = badOverviewIndex, .quietGet = true, .quietText = badOverviewIndex});

const std::string& groupName(NntpEngine& engine, int index) {
    return engine.groups()[index].name;
}

template <auto member>
int groupNumber(NntpEngine& engine, int index) {
    return narrowArticleNumber(engine.groups()[index].*member);
}

bool groupCanPost(NntpEngine& engine, int index) {
    return engine.groups()[index].canPost;
}

inline constexpr IndexRule quietGroupIndex{.text = badGroupIndex, .quietGet = true, .quietText = badGroupIndex};

const std::string& headerField(NntpEngine& engine, int index) {
    return engine.headers().name(index);
}

const std::string& headerValue(NntpEngine& engine, int index) {
    return engine.headers().value(index);
}

Result<std::string> convertDate(NntpEngine& /*engine*/, std::string_view date) {
    return convertRfc822Date(date);
}

struct NntpComponent {
    using Engine = NntpEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_NNTP_PROP_ARTICLE_COUNT, integer<&NntpEngine::articleCount>()},
        {CORVANE_NNTP_PROP_DATE, text<&NntpEngine::dateText, readOnly>()},
        {CORVANE_NNTP_PROP_FROM, text<&NntpEngine::fromText, &NntpEngine::setFrom>()},
        {CORVANE_NNTP_PROP_ARTICLE_HEADERS, text<&NntpEngine::articleHeaders>()},
        {CORVANE_NNTP_PROP_MESSAGE_ID, text<&NntpEngine::messageIdText, readOnly>()},
        {CORVANE_NNTP_PROP_GROUP_OVERVIEW_COUNT, integer<&overviewCount>()},
        {CORVANE_NNTP_PROP_GROUP_OVERVIEW_ARTICLE_LINES, overviewNumberProperty<&OverviewLine::lines>},
        {CORVANE_NNTP_PROP_GROUP_OVERVIEW_ARTICLE_NUMBER, overviewNumberProperty<&OverviewLine::number>},
        {CORVANE_NNTP_PROP_GROUP_OVERVIEW_ARTICLE_SIZE, overviewNumberProperty<&OverviewLine::size>},
        {CORVANE_NNTP_PROP_GROUP_OVERVIEW_DATE, overviewTextProperty<&OverviewLine::date>},
        {CORVANE_NNTP_PROP_GROUP_OVERVIEW_FROM, overviewTextProperty<&OverviewLine::from>},
        {CORVANE_NNTP_PROP_GROUP_OVERVIEW_MESSAGE_ID, overviewTextProperty<&OverviewLine::messageId>},
        {CORVANE_NNTP_PROP_GROUP_OVERVIEW_OTHER_HEADERS, overviewTextProperty<&OverviewLine::otherHeaders>},
        {CORVANE_NNTP_PROP_GROUP_OVERVIEW_REFERENCES, overviewTextProperty<&OverviewLine::references>},
        {CORVANE_NNTP_PROP_GROUP_OVERVIEW_SUBJECT, overviewTextProperty<&OverviewLine::subject>},
        {CORVANE_NNTP_PROP_REFERENCES, text<&NntpEngine::referencesText, &NntpEngine::setReferences>()},
        {CORVANE_NNTP_PROP_REPLY_TO, text<&NntpEngine::replyToText, &NntpEngine::setReplyTo>()},
        {CORVANE_NNTP_PROP_SUBJECT, text<&NntpEngine::subjectText, &NntpEngine::setSubject>()},
        {CORVANE_NNTP_PROP_ARTICLE_TEXT, text<&NntpEngine::articleText, &NntpEngine::setArticleText>()},
        {CORVANE_NNTP_PROP_ARTICLE_FILE, text<&NntpEngine::articleFile>()},
        {CORVANE_NNTP_PROP_NEW_GROUPS_SINCE, text<&NntpEngine::newGroupsSince>()},
        {CORVANE_NNTP_PROP_COMMAND, text<writeOnly, &NntpEngine::runCommand>()},
        {CORVANE_NNTP_PROP_CONNECTED, integer<&TcpConnection::isConnected, &NntpEngine::setConnected>()},
        {CORVANE_NNTP_PROP_CURRENT_ARTICLE, text<&NntpEngine::currentArticle, &NntpEngine::setCurrentArticle>()},
        {CORVANE_NNTP_PROP_CURRENT_GROUP, text<&NntpEngine::currentGroup, &NntpEngine::setCurrentGroup>()},
        {CORVANE_NNTP_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_NNTP_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_NNTP_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_NNTP_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_NNTP_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_NNTP_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_NNTP_PROP_FIRST_ARTICLE, integer<&NntpEngine::firstArticle>()},
        {CORVANE_NNTP_PROP_GROUP_LIST_COUNT, integer<&groupCount>()},
        {CORVANE_NNTP_PROP_GROUP_LIST_CAN_POST, integer<&groupCanPost>().indexed<&groupCount>(quietGroupIndex)},
        {CORVANE_NNTP_PROP_GROUP_LIST_FIRST_ARTICLE,
         integer<&groupNumber<&GroupLine::first>>().indexed<&groupCount>(quietGroupIndex)},
        {CORVANE_NNTP_PROP_GROUP_LIST_GROUP, text<&groupName>().indexed<&groupCount>({.text = badGroupIndex})},
        {CORVANE_NNTP_PROP_GROUP_LIST_LAST_ARTICLE,
         integer<&groupNumber<&GroupLine::last>>().indexed<&groupCount>(quietGroupIndex)},
        {CORVANE_NNTP_PROP_IDLE, integer<&LineClient::isIdle>()},
        {CORVANE_NNTP_PROP_LAST_ARTICLE, integer<&NntpEngine::lastArticle>()},
        {CORVANE_NNTP_PROP_LAST_REPLY, text<&NntpClient::lastReply>()},
        {CORVANE_NNTP_PROP_LOCAL_FILE, text<&NntpEngine::localFile>().unfoldedOnly()},
        {CORVANE_NNTP_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_NNTP_PROP_MAX_LINES, integer<&NntpEngine::maxLines>()},
        {CORVANE_NNTP_PROP_NEWSGROUPS, text<&NntpEngine::newsgroupsText, &NntpEngine::setNewsgroups>()},
        {CORVANE_NNTP_PROP_REMOTE_PORT, connection::remotePort},
        {CORVANE_NNTP_PROP_REMOTE_HOST, connection::remoteHost},
        {CORVANE_NNTP_PROP_ORGANIZATION, text<&NntpEngine::organizationText, &NntpEngine::setOrganization>()},
        {CORVANE_NNTP_PROP_OTHER_HEADERS, text<&NntpEngine::otherHeaders>()},
        {CORVANE_NNTP_PROP_OVERVIEW_RANGE, text<&NntpEngine::overviewRange>()},
        {CORVANE_NNTP_PROP_HEADER_COUNT, integer<&headerCount>()},
        {CORVANE_NNTP_PROP_HEADER_FIELD, text<&headerField>().indexed<&headerCount>()},
        {CORVANE_NNTP_PROP_HEADER_VALUE, text<&headerValue>().indexed<&headerCount>()},
        {CORVANE_NNTP_PROP_PASSWORD, text<&NntpClient::password>()},
        {CORVANE_NNTP_PROP_SEARCH_HEADER, text<&NntpEngine::searchHeader>()},
        {CORVANE_NNTP_PROP_SEARCH_PATTERN, text<&NntpEngine::searchPattern>()},
        {CORVANE_NNTP_PROP_SEARCH_RANGE, text<&NntpEngine::searchRange>()},
        {CORVANE_NNTP_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_NNTP_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_NNTP_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_NNTP_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_NNTP_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_NNTP_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_NNTP_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_NNTP_PROP_SSL_START_MODE, tls::startMode},
        {CORVANE_NNTP_PROP_TIMEOUT, connection::timeout},
        {CORVANE_NNTP_PROP_USER, text<&NntpClient::user>()},
    };

    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_NNTP_METHOD_CONFIG, configMethod},
        {CORVANE_NNTP_METHOD_CONNECT, method<&NntpEngine::connect>()},
        {CORVANE_NNTP_METHOD_DISCONNECT, method<&NntpEngine::quit>()},
        {CORVANE_NNTP_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_NNTP_METHOD_RETRIEVE_ARTICLE, method<&NntpEngine::retrieveArticle>()},
        {CORVANE_NNTP_METHOD_RETRIEVE_BODY, method<&NntpEngine::retrieveBody>()},
        {CORVANE_NNTP_METHOD_RETRIEVE_HEADERS, method<&NntpEngine::retrieveHeaders>()},
        {CORVANE_NNTP_METHOD_FETCH_OVERVIEW, method<&NntpEngine::fetchOverview>()},
        {CORVANE_NNTP_METHOD_SEARCH_ARTICLES, method<&NntpEngine::search>()},
        {CORVANE_NNTP_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_NNTP_METHOD_LIST_ALL_GROUPS, method<&NntpEngine::listGroups>()},
        {CORVANE_NNTP_METHOD_LIST_GROUPS_SINCE, method<&NntpEngine::listNewGroups>()},
        {CORVANE_NNTP_METHOD_CONVERT_DATE, method<&convertDate>()},
        {CORVANE_NNTP_METHOD_SUBMIT_ARTICLE, method<&NntpEngine::postArticle>()},
        {CORVANE_NNTP_METHOD_CLEAR_ARTICLE_FIELDS, method<&NntpEngine::clearArticleFields>()},
    };

    static constexpr EventRow events[] = {
        {CORVANE_NNTP_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_NNTP_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_NNTP_EVENT_ERROR, Event::Error},
        {CORVANE_NNTP_EVENT_GROUP_LIST, Event::GroupList},
        {CORVANE_NNTP_EVENT_GROUP_OVERVIEW, Event::GroupOverview},
        {CORVANE_NNTP_EVENT_GROUP_SEARCH, Event::GroupSearch},
        {CORVANE_NNTP_EVENT_HEADER, Event::Header},
        {CORVANE_NNTP_EVENT_PROTOCOL_TRACE, Event::ProtocolTrace},
        {CORVANE_NNTP_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_NNTP_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_NNTP_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_NNTP_EVENT_TRANSFER, Event::Transfer},
    };
};

} // namespace

CORVANE_EXPORT_COMPONENT(NNTPS, NntpComponent)

} // namespace corvane
