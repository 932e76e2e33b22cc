#include "components/common/document_properties.h"
#include "components/frame/export.h"
#include "components/https/http_properties.h"
#include "components/services/odata/odata_engine.h"
#include "foundation/member_chain.h"

#include <corvane/odata.h>

namespace corvane {
namespace {

constexpr IndexRule entryIndexRule{.text = "Invalid Index"};

// The feed
template <auto... path>
const std::string& headerField(AtomFeedHeader& feed) {
    return fieldOf<path...>(feed);
}

template <auto... path>
void setHeaderField(AtomFeedHeader& feed, std::string value) {
    fieldOf<path...>(feed) = std::move(value);
}

template <auto... path>
inline constexpr auto headerText = text<&headerField<path...>, &setHeaderField<path...>>();

template <AtomText AtomFeedHeader::*construct>
int headerType(AtomFeedHeader& feed) {
    return (feed.*construct).type;
}

template <AtomText AtomFeedHeader::*construct>
void setHeaderType(AtomFeedHeader& feed, int type) {
    (feed.*construct).type = type;
}

template <AtomText AtomFeedHeader::*construct>
inline constexpr auto headerTypeRow = integer<&headerType<construct>, &setHeaderType<construct>>();

// The current entry's lists
template <std::string ODataLink::*field>
const std::string& linkField(ODataEngine& engine, int index) {
    return engine.link(index).*field;
}

template <std::string ODataLink::*field>
inline constexpr auto linkRow = text<&linkField<field>>().template indexed<&ODataEngine::linkCount>(entryIndexRule);

template <std::string ODataProperty::*field>
const std::string& propertyField(ODataEngine& engine, int index) {
    return engine.property(index).*field;
}

template <std::string ODataProperty::*field>
void setPropertyField(ODataEngine& engine, int index, std::string value) {
    engine.property(index).*field = std::move(value);
}

template <std::string ODataProperty::*field>
inline constexpr auto propertyRow = text<&propertyField<field>, &setPropertyField<field>>()
                                        .template indexed<&ODataEngine::propertyCount>(entryIndexRule);

bool propertyIsNull(ODataEngine& engine, int index) {
    return engine.property(index).isNull;
}

const std::string& propertyValue(ODataEngine& engine, int index) {
    return engine.property(index).value;
}

// The schema
template <auto record, auto field>
std::string schemaTextField(const ODataSchema& schema) {
    const auto* found = (schema.*record)();
    return found ? found->*field : std::string();
}

template <auto record, auto field>
int schemaNumberField(const ODataSchema& schema) {
    const auto* found = (schema.*record)();
    return found ? static_cast<int>(found->*field) : 0;
}

template <auto record, auto field>
inline constexpr auto schemaText = text<&schemaTextField<record, field>>();

template <auto record, auto field>
inline constexpr auto schemaNumber = integer<&schemaNumberField<record, field>>();

bool propertyIsComplex(const ODataSchema& schema) {
    const SchemaProperty* found = schema.property();
    return found && found->isComplexType();
}

bool typeFieldIsComplex(const ODataSchema& schema) {
    const SchemaProperty* found = schema.typeField();
    return found && found->isComplexType();
}

int entitySetCount(const ODataSchema& schema) {
    return static_cast<int>(schema.entitySets().size());
}

const std::string& schemaKey(const ODataSchema& schema, int index) {
    return schema.entityType()->keys[static_cast<std::size_t>(index)];
}

int schemaEntityIndex(ODataEngine& engine) {
    return engine.schema().entityIndex();
}

Status selectSchemaEntity(ODataEngine& engine, int index) {
    return engine.selectSchemaEntity(index);
}

/// Qualified, as the other names of elements are.
std::string parentName(const XmlParser& parser) {
    return parser.document().current().parent().qualifiedName();
}

constexpr auto entity = &ODataSchema::entitySet;
constexpr auto property = &ODataSchema::property;
constexpr auto field = &ODataSchema::typeField;
constexpr auto navigation = &ODataSchema::navigation;

struct ODataComponent {
    using Engine = ODataEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_ODATA_PROP_AUTHORIZATION, http::authorization},
        {CORVANE_ODATA_PROP_AUTH_SCHEME, http::authScheme},
        {CORVANE_ODATA_PROP_CHANNEL_AUTHOR_EMAIL, headerText<&AtomFeedHeader::author, &AtomPerson::email>},
        {CORVANE_ODATA_PROP_CHANNEL_AUTHOR_NAME, headerText<&AtomFeedHeader::author, &AtomPerson::name>},
        {CORVANE_ODATA_PROP_CHANNEL_AUTHOR_URI, headerText<&AtomFeedHeader::author, &AtomPerson::uri>},
        {CORVANE_ODATA_PROP_CHANNEL_CATEGORY_LABEL, headerText<&AtomFeedHeader::category, &AtomCategory::label>},
        {CORVANE_ODATA_PROP_CHANNEL_CATEGORY_SCHEME, headerText<&AtomFeedHeader::category, &AtomCategory::scheme>},
        {CORVANE_ODATA_PROP_CHANNEL_CATEGORY_TERM, headerText<&AtomFeedHeader::category, &AtomCategory::term>},
        {CORVANE_ODATA_PROP_CHANNEL_CONTRIBUTOR_EMAIL, headerText<&AtomFeedHeader::contributor, &AtomPerson::email>},
        {CORVANE_ODATA_PROP_CHANNEL_CONTRIBUTOR_NAME, headerText<&AtomFeedHeader::contributor, &AtomPerson::name>},
        {CORVANE_ODATA_PROP_CHANNEL_CONTRIBUTOR_URI, headerText<&AtomFeedHeader::contributor, &AtomPerson::uri>},
        {CORVANE_ODATA_PROP_CHANNEL_GENERATOR, headerText<&AtomFeedHeader::generator>},
        {CORVANE_ODATA_PROP_CHANNEL_ICON, headerText<&AtomFeedHeader::icon>},
        {CORVANE_ODATA_PROP_CHANNEL_ID, headerText<&AtomFeedHeader::id>},
        {CORVANE_ODATA_PROP_CHANNEL_LINK_HREF, headerText<&AtomFeedHeader::link, &AtomLink::href>},
        {CORVANE_ODATA_PROP_CHANNEL_LINK_HREF_LANG, headerText<&AtomFeedHeader::link, &AtomLink::hrefLang>},
        {CORVANE_ODATA_PROP_CHANNEL_LINK_LENGTH, headerText<&AtomFeedHeader::link, &AtomLink::length>},
        {CORVANE_ODATA_PROP_CHANNEL_LINK_REL, headerText<&AtomFeedHeader::link, &AtomLink::rel>},
        {CORVANE_ODATA_PROP_CHANNEL_LINK_TITLE, headerText<&AtomFeedHeader::link, &AtomLink::title>},
        {CORVANE_ODATA_PROP_CHANNEL_LINK_TYPE, headerText<&AtomFeedHeader::link, &AtomLink::type>},
        {CORVANE_ODATA_PROP_CHANNEL_LOGO, headerText<&AtomFeedHeader::logo>},
        {CORVANE_ODATA_PROP_CHANNEL_RIGHTS, headerText<&AtomFeedHeader::rights, &AtomText::value>},
        {CORVANE_ODATA_PROP_CHANNEL_RIGHTS_TEXT_TYPE, headerTypeRow<&AtomFeedHeader::rights>},
        {CORVANE_ODATA_PROP_CHANNEL_SUBTITLE, headerText<&AtomFeedHeader::subtitle, &AtomText::value>},
        {CORVANE_ODATA_PROP_CHANNEL_SUBTITLE_TEXT_TYPE, headerTypeRow<&AtomFeedHeader::subtitle>},
        {CORVANE_ODATA_PROP_CHANNEL_TITLE, headerText<&AtomFeedHeader::title, &AtomText::value>},
        {CORVANE_ODATA_PROP_CHANNEL_TITLE_TEXT_TYPE, headerTypeRow<&AtomFeedHeader::title>},
        {CORVANE_ODATA_PROP_CHANNEL_UPDATED, headerText<&AtomFeedHeader::updated>},
        {CORVANE_ODATA_PROP_COOKIE_COUNT, http::cookieCount},
        {CORVANE_ODATA_PROP_COOKIE_DOMAIN, http::cookieDomain},
        {CORVANE_ODATA_PROP_COOKIE_EXPIRATION, http::cookieExpiration},
        {CORVANE_ODATA_PROP_COOKIE_NAME, http::cookieName},
        {CORVANE_ODATA_PROP_COOKIE_PATH, http::cookiePath},
        {CORVANE_ODATA_PROP_COOKIE_SECURE, http::cookieSecure},
        {CORVANE_ODATA_PROP_COOKIE_VALUE, http::cookieValue},
        {CORVANE_ODATA_PROP_ENTRY_AUTHOR, text<&ODataEngine::entryAuthor, &ODataEngine::setEntryAuthor>()},
        {CORVANE_ODATA_PROP_ENTRY_COUNT, integer<&ODataEngine::entryCount>()},
        {CORVANE_ODATA_PROP_ENTRY_ETAG, text<&ODataEngine::entryETag, &ODataEngine::setEntryETag>()},
        {CORVANE_ODATA_PROP_ENTRY_ID, text<&ODataEngine::entryId, &ODataEngine::setEntryId>()},
        {CORVANE_ODATA_PROP_ENTRY_INDEX, integer<&ODataEngine::entryIndex, &ODataEngine::setEntryIndex>()},
        {CORVANE_ODATA_PROP_ENTRY_LINK_COUNT, integer<&ODataEngine::linkCount, &ODataEngine::setLinkCount>()},
        {CORVANE_ODATA_PROP_ENTRY_LINK_HREF, linkRow<&ODataLink::href>},
        {CORVANE_ODATA_PROP_ENTRY_LINK_TITLE, linkRow<&ODataLink::title>},
        {CORVANE_ODATA_PROP_ENTRY_PROPERTIES_COUNT,
         integer<&ODataEngine::propertyCount, &ODataEngine::setPropertyCount>()},
        {CORVANE_ODATA_PROP_ENTRY_PROPERTY_ATTRIBUTES, propertyRow<&ODataProperty::attributes>},
        {CORVANE_ODATA_PROP_ENTRY_PROPERTY_IS_NULL,
         integer<&propertyIsNull, &ODataEngine::setPropertyIsNull>().indexed<&ODataEngine::propertyCount>(
             {.text = "Invalid Index", .quietGet = true})},
        {CORVANE_ODATA_PROP_ENTRY_PROPERTY_NAME, propertyRow<&ODataProperty::name>},
        {CORVANE_ODATA_PROP_ENTRY_PROPERTY_TYPE, propertyRow<&ODataProperty::type>},
        {CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE,
         text<&propertyValue, &ODataEngine::setPropertyValue>().indexed<&ODataEngine::propertyCount>(entryIndexRule)},
        {CORVANE_ODATA_PROP_ENTRY_PROPERTY_XPATH,
         text<&ODataEngine::propertyXPath>().indexed<&ODataEngine::propertyCount>(entryIndexRule)},
        {CORVANE_ODATA_PROP_ENTRY_SUMMARY, text<&ODataEngine::entrySummary, &ODataEngine::setEntrySummary>()},
        {CORVANE_ODATA_PROP_ENTRY_TITLE, text<&ODataEngine::entryTitle, &ODataEngine::setEntryTitle>()},
        {CORVANE_ODATA_PROP_ENTRY_UPDATED, text<&ODataEngine::entryUpdated>()},
        {CORVANE_ODATA_PROP_ENTRY_XML, text<&ODataEngine::entryXml, &ODataEngine::setEntryXml>()},
        {CORVANE_ODATA_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_ODATA_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_ODATA_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_ODATA_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_ODATA_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_ODATA_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_ODATA_PROP_IDLE, http::idle},
        {CORVANE_ODATA_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_ODATA_PROP_OTHER_HEADERS, text<&ODataEngine::otherHeaders>()},
        {CORVANE_ODATA_PROP_OTHER_QUERY_OPTIONS, text<&ODataEngine::otherQueryOptions>()},
        {CORVANE_ODATA_PROP_RESPONSE_HEADER_COUNT, http::parsedHeaderCount},
        {CORVANE_ODATA_PROP_RESPONSE_HEADER_NAME, http::parsedHeaderField},
        {CORVANE_ODATA_PROP_RESPONSE_HEADER_VALUE, http::parsedHeaderValue},
        {CORVANE_ODATA_PROP_PASSWORD, http::password},
        {CORVANE_ODATA_PROP_PROXY_AUTH_SCHEME, http::proxyAuthScheme},
        {CORVANE_ODATA_PROP_PROXY_AUTO_DETECT, http::proxyAutoDetect},
        {CORVANE_ODATA_PROP_PROXY_PASSWORD, http::proxyPassword},
        {CORVANE_ODATA_PROP_PROXY_PORT, http::proxyPort},
        {CORVANE_ODATA_PROP_PROXY_SERVER, http::proxyServer},
        {CORVANE_ODATA_PROP_PROXY_SSL_MODE, http::proxySsl},
        {CORVANE_ODATA_PROP_PROXY_USER, http::proxyUser},
        {CORVANE_ODATA_PROP_QUERY_FILTER, text<&ODataEngine::queryFilter>()},
        {CORVANE_ODATA_PROP_QUERY_ORDER_BY, text<&ODataEngine::queryOrderBy>()},
        {CORVANE_ODATA_PROP_QUERY_SELECT, text<&ODataEngine::querySelect>()},
        {CORVANE_ODATA_PROP_QUERY_SKIP, text<&ODataEngine::querySkip>()},
        {CORVANE_ODATA_PROP_QUERY_SKIP_TOKEN, text<&ODataEngine::skipToken>()},
        {CORVANE_ODATA_PROP_QUERY_TOP, text<&ODataEngine::queryTop>()},
        {CORVANE_ODATA_PROP_RESOURCE_PATH, text<&ODataEngine::resourcePath, &ODataEngine::setResourcePath>()},
        {CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_DESCRIPTION,
         schemaText<navigation, &NavigationProperty::longDescription>},
        {CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_FROM_ROLE, schemaText<navigation, &NavigationProperty::fromRole>},
        {CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_FROM_ROLE_DESCRIPTION,
         schemaText<navigation, &NavigationProperty::fromDescription>},
        {CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_FROM_ROLE_ENTITY, schemaText<navigation, &NavigationProperty::fromType>},
        {CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_FROM_ROLE_MULTIPLICITY,
         schemaNumber<navigation, &NavigationProperty::fromMultiplicity>},
        {CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_FROM_ROLE_SUMMARY,
         schemaText<navigation, &NavigationProperty::fromSummary>},
        {CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_NAME, schemaText<navigation, &NavigationProperty::name>},
        {CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_ON_DELETE, schemaNumber<navigation, &NavigationProperty::cascade>},
        {CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_RELATIONSHIP, schemaText<navigation, &NavigationProperty::relationship>},
        {CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_SUMMARY, schemaText<navigation, &NavigationProperty::summary>},
        {CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_TO_ROLE, schemaText<navigation, &NavigationProperty::toRole>},
        {CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_TO_ROLE_DESCRIPTION,
         schemaText<navigation, &NavigationProperty::toDescription>},
        {CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_TO_ROLE_ENTITY, schemaText<navigation, &NavigationProperty::toType>},
        {CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_TO_ROLE_MULTIPLICITY,
         schemaNumber<navigation, &NavigationProperty::toMultiplicity>},
        {CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_TO_ROLE_SUMMARY, schemaText<navigation, &NavigationProperty::toSummary>},
        {CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_COUNT, integer<&ODataSchema::navigationCount>()},
        {CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_INDEX,
         integer<&ODataSchema::navigationIndex, &ODataSchema::selectNavigation>()},
        {CORVANE_ODATA_PROP_SCHEMA_ENTITY_DESCRIPTION, schemaText<entity, &EntitySet::longDescription>},
        {CORVANE_ODATA_PROP_SCHEMA_ENTITY_NAME, schemaText<entity, &EntitySet::name>},
        {CORVANE_ODATA_PROP_SCHEMA_ENTITY_SUMMARY, schemaText<entity, &EntitySet::summary>},
        {CORVANE_ODATA_PROP_SCHEMA_ENTITY_COUNT, integer<&entitySetCount>()},
        {CORVANE_ODATA_PROP_SCHEMA_ENTITY_INDEX, integer<&schemaEntityIndex, &selectSchemaEntity>()},
        {CORVANE_ODATA_PROP_SCHEMA_KEY_COUNT, integer<&ODataSchema::keyCount>()},
        {CORVANE_ODATA_PROP_SCHEMA_KEYS, text<&schemaKey>().indexed<&ODataSchema::keyCount>(entryIndexRule)},
        {CORVANE_ODATA_PROP_SCHEMA_PROPERTY_ATTRIBUTES, schemaText<property, &SchemaProperty::attributes>},
        {CORVANE_ODATA_PROP_SCHEMA_PROPERTY_DESCRIPTION, schemaText<property, &SchemaProperty::longDescription>},
        {CORVANE_ODATA_PROP_SCHEMA_PROPERTY_IS_COMPLEX_TYPE, integer<&propertyIsComplex>()},
        {CORVANE_ODATA_PROP_SCHEMA_PROPERTY_NAME, schemaText<property, &SchemaProperty::name>},
        {CORVANE_ODATA_PROP_SCHEMA_PROPERTY_NULLABLE, schemaNumber<property, &SchemaProperty::nullable>},
        {CORVANE_ODATA_PROP_SCHEMA_PROPERTY_SUMMARY, schemaText<property, &SchemaProperty::summary>},
        {CORVANE_ODATA_PROP_SCHEMA_PROPERTY_TYPE, schemaText<property, &SchemaProperty::type>},
        {CORVANE_ODATA_PROP_SCHEMA_PROPERTY_COUNT, integer<&ODataSchema::propertyCount>()},
        {CORVANE_ODATA_PROP_SCHEMA_PROPERTY_INDEX,
         integer<&ODataSchema::propertyIndex, &ODataSchema::selectProperty>()},
        {CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_ATTRIBUTES, schemaText<field, &SchemaProperty::attributes>},
        {CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_DESCRIPTION, schemaText<field, &SchemaProperty::longDescription>},
        {CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_IS_COMPLEX_TYPE, integer<&typeFieldIsComplex>()},
        {CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_NAME, schemaText<field, &SchemaProperty::name>},
        {CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_NULLABLE, schemaNumber<field, &SchemaProperty::nullable>},
        {CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_SUMMARY, schemaText<field, &SchemaProperty::summary>},
        {CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_TYPE, schemaText<field, &SchemaProperty::type>},
        {CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_COUNT, integer<&ODataSchema::typeFieldCount>()},
        {CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_INDEX,
         integer<&ODataSchema::typeFieldIndex, &ODataSchema::selectTypeField>()},
        {CORVANE_ODATA_PROP_SERVICE_ROOT_URI, text<&ODataEngine::serviceRootUri>()},
        {CORVANE_ODATA_PROP_SSL_ACCEPTED_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_ODATA_PROP_SSL_CLIENT_CERT, certificate::encoded},
        {CORVANE_ODATA_PROP_SSL_CLIENT_CERT_STORE, certificate::store},
        {CORVANE_ODATA_PROP_SSL_CLIENT_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_ODATA_PROP_SSL_CLIENT_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_ODATA_PROP_SSL_CLIENT_CERT_SUBJECT, certificate::subject},
        {CORVANE_ODATA_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_ODATA_PROP_TIMEOUT, connection::timeout},
        {CORVANE_ODATA_PROP_TRANSFERRED_DATA, http::transferredData},
        {CORVANE_ODATA_PROP_USER, http::user},
        {CORVANE_ODATA_PROP_XATTR_COUNT, document::attributeCount},
        {CORVANE_ODATA_PROP_XATTR_NAME, document::attributeName.indexed<&XmlParser::attributeCount>(entryIndexRule)},
        {CORVANE_ODATA_PROP_XATTR_NAMESPACE,
         document::attributeNamespace.indexed<&XmlParser::attributeCount>(entryIndexRule)},
        {CORVANE_ODATA_PROP_XATTR_PREFIX,
         document::attributePrefix.indexed<&XmlParser::attributeCount>(entryIndexRule)},
        {CORVANE_ODATA_PROP_XATTR_VALUE, document::attributeValue.indexed<&XmlParser::attributeCount>(entryIndexRule)},
        {CORVANE_ODATA_PROP_XCHILD_COUNT, document::childCount},
        {CORVANE_ODATA_PROP_XCHILD_NAME, document::childName.indexed<&DocumentCursor::childCount>(entryIndexRule)},
        {CORVANE_ODATA_PROP_XCHILD_NAMESPACE,
         document::childNamespace.indexed<&DocumentCursor::childCount>(entryIndexRule)},
        {CORVANE_ODATA_PROP_XCHILD_PREFIX, document::childPrefix.indexed<&DocumentCursor::childCount>(entryIndexRule)},
        {CORVANE_ODATA_PROP_XCHILD_TEXT, document::childText.indexed<&DocumentCursor::childCount>(entryIndexRule)},
        {CORVANE_ODATA_PROP_XELEMENT, document::element},
        {CORVANE_ODATA_PROP_XNAMESPACE, document::elementNamespace},
        {CORVANE_ODATA_PROP_XPARENT, text<&parentName>()},
        {CORVANE_ODATA_PROP_XPATH, document::path},
        {CORVANE_ODATA_PROP_XPREFIX, document::elementPrefix},
        {CORVANE_ODATA_PROP_XSUB_TREE, document::subtree},
        {CORVANE_ODATA_PROP_XTEXT, document::elementText},
    };
    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_ODATA_METHOD_CONFIG, configMethod},
        {CORVANE_ODATA_METHOD_CREATE_ENTRY, method<&ODataEngine::createEntry>()},
        {CORVANE_ODATA_METHOD_CUSTOM_REQUEST, method<&ODataEngine::customRequest>()},
        {CORVANE_ODATA_METHOD_DELETE_ENTRY, method<&ODataEngine::deleteEntry>()},
        {CORVANE_ODATA_METHOD_GET_ENTRY_PROPERTY, method<&ODataEngine::entryProperty>()},
        {CORVANE_ODATA_METHOD_GET_SCHEMA, method<&ODataEngine::getSchema>()},
        {CORVANE_ODATA_METHOD_HAS_XPATH, document::hasPath},
        {CORVANE_ODATA_METHOD_QUERY_SERVICE, method<&ODataEngine::queryService>()},
        {CORVANE_ODATA_METHOD_RESET, method<&ODataEngine::reset>()},
        {CORVANE_ODATA_METHOD_SET_ENTRY_PROPERTY, method<&ODataEngine::setEntryProperty>()},
        {CORVANE_ODATA_METHOD_SELECT_SCHEMA_ENTITY, method<&ODataEngine::selectSchemaEntityNamed>()},
        {CORVANE_ODATA_METHOD_SELECT_SCHEMA_PROPERTY, method<&ODataEngine::selectSchemaPropertyNamed>()},
        {CORVANE_ODATA_METHOD_SELECT_SCHEMA_TYPE, method<&ODataEngine::selectSchemaTypeNamed>()},
        {CORVANE_ODATA_METHOD_UPDATE_ENTRY, method<&ODataEngine::updateEntry>()},
        {CORVANE_ODATA_METHOD_UPDATE_PROPERTY, method<&ODataEngine::updateProperty>()},
    };
    static constexpr EventRow events[] = {
        {CORVANE_ODATA_EVENT_CONNECTED, Event::Connected},
        {CORVANE_ODATA_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_ODATA_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_ODATA_EVENT_ENTITY, Event::Entity},
        {CORVANE_ODATA_EVENT_ENTRY, Event::Entry},
        {CORVANE_ODATA_EVENT_ERROR, Event::Error},
        {CORVANE_ODATA_EVENT_HEADER, Event::Header},
        {CORVANE_ODATA_EVENT_PROPERTY, Event::Property},
        {CORVANE_ODATA_EVENT_SET_COOKIE, Event::SetCookie},
        {CORVANE_ODATA_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_ODATA_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_ODATA_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_ODATA_EVENT_STATUS, Event::Status},
        {CORVANE_ODATA_EVENT_TRANSFER, Event::Transfer},
    };
    /// A bad index of an array is left as the last error, beside being returned.
    static constexpr bool recordsBadIndexOnSet = true;
};

} // namespace

CORVANE_EXPORT_COMPONENT(ZIrirI, ODataComponent)

} // namespace corvane
