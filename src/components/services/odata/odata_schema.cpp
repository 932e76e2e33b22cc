#include "components/services/odata/odata_schema.h"

#include "formats/xml/writing/xml_escaped_text.h"
#include "formats/xml/xml_error.h"
#include "foundation/text/ascii.h"

namespace corvane {
namespace {

std::string attributeOf(XmlNode element, std::string_view name) {
    return std::string(element.findAttribute(name).value_or(""));
}

std::string qualified(std::string_view ns, std::string_view name) {
    return toLower(concat({ns, ".", name}));
}

/// The name without its namespace and the dot after it. A name of another namespace stays whole.
std::string withoutNamespace(std::string_view ns, std::string_view name) {
    std::string_view rest = name;
    if (!ns.empty() && skipPrefix(rest, ns) && skipPrefix(rest, ".") && !rest.empty())
        return std::string(rest);
    return std::string(name);
}

Multiplicity multiplicityOf(std::string_view text) {
    if (text == "1")
        return Multiplicity::One;
    if (text == "*")
        return Multiplicity::Many;
    return Multiplicity::ZeroOrOne;
}

void readItem(SchemaItem& item, std::string_view ns, XmlNode element) {
    item.ns = ns;
    item.name = attributeOf(element, "Name");
    const XmlNode documentation = element.findChild("Documentation");
    item.summary = documentation.findChild("Summary").text();
    item.longDescription = documentation.findChild("LongDescription").text();
}

SchemaProperty readProperty(std::string_view ns, XmlNode element) {
    SchemaProperty property;
    readItem(property, ns, element);
    property.attributes = elementAttributesText(element);
    property.type = attributeOf(element, "Type");
    if (const auto nullable = element.findAttribute("Nullable"))
        property.nullable = equalsNoCase(*nullable, "true");
    return property;
}

void readType(SchemaType& type, std::string_view ns, XmlNode element) {
    readItem(type, ns, element);
    for (const XmlNode child : element.children())
        if (child.localName() == "Property")
            type.properties.push_back(readProperty(ns, child));
}

EntityType readEntityType(std::string_view ns, XmlNode element) {
    EntityType type;
    readType(type, ns, element);
    for (const XmlNode key : element.findChild("Key").children())
        if (key.localName() == "PropertyRef")
            type.keys.push_back(attributeOf(key, "Name"));
    for (const XmlNode child : element.children()) {
        if (child.localName() != "NavigationProperty")
            continue;
        NavigationProperty navigation;
        readItem(navigation, ns, child);
        navigation.relationshipAsWritten = attributeOf(child, "Relationship");
        navigation.relationship = withoutNamespace(ns, navigation.relationshipAsWritten);
        navigation.fromRole = attributeOf(child, "FromRole");
        navigation.toRole = attributeOf(child, "ToRole");
        type.navigation.push_back(std::move(navigation));
    }
    return type;
}

Association readAssociation(std::string_view ns, XmlNode element) {
    Association association;
    readItem(association, ns, element);
    for (int k = 0; k < 2; ++k) {
        const XmlNode end = element.findChild("End", k + 1);
        if (!end)
            continue;
        AssociationEnd& read = association.ends[k];
        readItem(read, ns, end);
        read.role = attributeOf(end, "Role");
        read.type = attributeOf(end, "Type");
        read.typeName = withoutNamespace(ns, read.type);
        read.multiplicity = multiplicityOf(attributeOf(end, "Multiplicity"));
        read.cascade = equalsNoCase(attributeOf(end.findChild("OnDelete"), "Action"), "Cascade");
    }
    return association;
}

template <typename Item>
int findNamed(const std::vector<Item>& items, std::string_view name) {
    if (name.empty())
        return -1;
    for (std::size_t k = 0; k < items.size(); ++k)
        if (equalsNoCase(items[k].name, name))
            return static_cast<int>(k);
    return -1;
}

bool inRange(int index, int count) {
    return index >= 0 && index < count;
}

} // namespace

Status outOfBounds() {
    return fail(CORVANE_ERR_INVALID_INDEX, "Invalid index (out of bounds).");
}

const AssociationEnd* Association::findEnd(std::string_view role) const {
    if (role.empty())
        return nullptr;
    for (const AssociationEnd& end : ends)
        if (!end.role.empty() && equalsNoCase(end.role, role))
            return &end;
    return nullptr;
}

Status ODataSchema::read(XmlNode root) {
    clear();
    if (root.localName() != "Edmx")
        return xmlFailure(CORVANE_ERR_XML_TOP_MISMATCH);
    const XmlNode services = root.findChild("DataServices");
    if (!services)
        return xmlFailure(CORVANE_ERR_XML_NO_SUCH_CHILD);
    for (const XmlNode schema : services.children())
        if (schema.localName() == "Schema")
            CORVANE_TRY(readSchema(schema));
    return link();
}

Status ODataSchema::readSchema(XmlNode schema) {
    const std::string ns = attributeOf(schema, "Namespace");
    for (const XmlNode child : schema.children()) {
        const std::string_view kind = child.localName();
        if (equalsNoCase(kind, "EntityContainer")) {
            for (const XmlNode set : child.children()) {
                if (set.localName() != "EntitySet")
                    continue;
                EntitySet read;
                readItem(read, ns, set);
                read.entityType = attributeOf(set, "EntityType");
                entitySets_.push_back(std::move(read));
            }
        } else if (equalsNoCase(kind, "EntityType")) {
            entityTypes_.push_back(readEntityType(ns, child));
            entityTypeByName_.try_emplace(qualified(ns, entityTypes_.back().name), entityTypes_.size() - 1);
        } else if (equalsNoCase(kind, "ComplexType")) {
            SchemaType type;
            readType(type, ns, child);
            complexTypes_.push_back(std::move(type));
            complexTypeByName_.try_emplace(qualified(ns, complexTypes_.back().name), complexTypes_.size() - 1);
        } else if (equalsNoCase(kind, "Association")) {
            associations_.push_back(readAssociation(ns, child));
            associationByName_.try_emplace(qualified(ns, associations_.back().name), associations_.size() - 1);
        }
    }
    return {};
}

Status ODataSchema::link() {
    for (EntityType& type : entityTypes_) {
        for (NavigationProperty& navigation : type.navigation) {
            const auto found = associationByName_.find(toLower(navigation.relationshipAsWritten));
            if (found == associationByName_.end())
                return fail(CORVANE_ERR_ODATA_SCHEMA,
                            concat({"Cannot find relationship: ", navigation.relationshipAsWritten, "."}));
            const Association& association = associations_[found->second];
            navigation.longDescription = association.longDescription;
            navigation.summary = association.summary;
            const AssociationEnd* from = association.findEnd(navigation.fromRole);
            if (!from)
                return fail(CORVANE_ERR_ODATA_SCHEMA, concat({"Cannot find role: ", navigation.fromRole, "."}));
            const AssociationEnd* to = association.findEnd(navigation.toRole);
            if (!to)
                return fail(CORVANE_ERR_ODATA_SCHEMA, concat({"Cannot find role: ", navigation.toRole, "."}));
            navigation.fromDescription = from->longDescription;
            navigation.fromType = from->typeName;
            navigation.fromMultiplicity = from->multiplicity;
            navigation.fromSummary = from->summary;
            navigation.toDescription = to->longDescription;
            navigation.toType = to->typeName;
            navigation.toMultiplicity = to->multiplicity;
            navigation.toSummary = to->summary;
            navigation.cascade = from->cascade || to->cascade;
        }
    }
    return {};
}

const EntitySet* ODataSchema::entitySet() const {
    return inRange(entityIndex_, static_cast<int>(entitySets_.size())) ? &entitySets_[entityIndex_] : nullptr;
}

const EntityType* ODataSchema::entityType() const {
    const EntitySet* set = entitySet();
    if (!set)
        return nullptr;
    const auto found = entityTypeByName_.find(toLower(set->entityType));
    return found == entityTypeByName_.end() ? nullptr : &entityTypes_[found->second];
}

int ODataSchema::propertyCount() const {
    const EntityType* type = entityType();
    return type ? static_cast<int>(type->properties.size()) : 0;
}

int ODataSchema::keyCount() const {
    const EntityType* type = entityType();
    return type ? static_cast<int>(type->keys.size()) : 0;
}

int ODataSchema::navigationCount() const {
    const EntityType* type = entityType();
    return type ? static_cast<int>(type->navigation.size()) : 0;
}

int ODataSchema::typeFieldCount() const {
    const SchemaType* type = complexType();
    return type ? static_cast<int>(type->properties.size()) : 0;
}

const SchemaProperty* ODataSchema::property() const {
    return inRange(propertyIndex_, propertyCount()) ? &entityType()->properties[propertyIndex_] : nullptr;
}

const NavigationProperty* ODataSchema::navigation() const {
    return inRange(navigationIndex_, navigationCount()) ? &entityType()->navigation[navigationIndex_] : nullptr;
}

const SchemaType* ODataSchema::complexType() const {
    return inRange(complexType_, static_cast<int>(complexTypes_.size())) ? &complexTypes_[complexType_] : nullptr;
}

const SchemaProperty* ODataSchema::typeField() const {
    return inRange(typeFieldIndex_, typeFieldCount()) ? &complexType()->properties[typeFieldIndex_] : nullptr;
}

void ODataSchema::selectPropertyAt(int index) {
    if (!inRange(index, propertyCount())) {
        propertyIndex_ = 0;
        return;
    }
    propertyIndex_ = index;
    const auto found = complexTypeByName_.find(toLower(entityType()->properties[index].type));
    complexType_ = found == complexTypeByName_.end() ? -1 : static_cast<int>(found->second);
    typeFieldIndex_ = 0;
}

Status ODataSchema::selectEntity(int index) {
    if (!inRange(index, static_cast<int>(entitySets_.size())))
        return outOfBounds();
    entityIndex_ = index;
    selectPropertyAt(0);
    navigationIndex_ = 0;
    return {};
}

Status ODataSchema::selectProperty(int index) {
    if (!inRange(index, propertyCount()))
        return outOfBounds();
    selectPropertyAt(index);
    return {};
}

Status ODataSchema::selectTypeField(int index) {
    if (!inRange(index, typeFieldCount()))
        return outOfBounds();
    typeFieldIndex_ = index;
    return {};
}

Status ODataSchema::selectNavigation(int index) {
    if (!inRange(index, navigationCount()))
        return outOfBounds();
    navigationIndex_ = index;
    return {};
}

Status ODataSchema::selectEntityNamed(std::string_view name) {
    const int found = findNamed(entitySets_, name);
    if (found < 0)
        return fail(CORVANE_ERR_INVALID_INDEX, concat({"Could not find schema entity: ", name, "."}));
    return selectEntity(found);
}

Status ODataSchema::selectPropertyNamed(std::string_view name) {
    const EntityType* type = entityType();
    const int found = type ? findNamed(type->properties, name) : -1;
    if (found < 0)
        return fail(CORVANE_ERR_INVALID_INDEX, concat({"Could not find schema property: ", name, "."}));
    return selectProperty(found);
}

Status ODataSchema::selectTypeNamed(std::string_view name) {
    const int found = findNamed(complexTypes_, name);
    if (found < 0)
        return fail(CORVANE_ERR_INVALID_INDEX, concat({"Could not find schema complex type: ", name, "."}));
    complexType_ = found;
    return selectTypeField(0);
}

} // namespace corvane
