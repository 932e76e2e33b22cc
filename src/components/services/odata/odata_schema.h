// The schema of an OData service, read from its metadata document: entity sets, entity types with their keys,
// properties and navigation properties, complex types and associations, and the selection through which a host browses
// them. Every navigation property is completed from the association and the two ends that it names.
#pragma once

#include "formats/xml/tree/xml_node.h"
#include "foundation/status.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace corvane {

struct SchemaItem {
    /// Of the Schema element that holds it.
    std::string ns;
    std::string name;
    std::string summary;
    std::string longDescription;
};

/// A Property element of an entity type or a complex type.
struct SchemaProperty : SchemaItem {
    bool isComplexType() const { return !type.starts_with("Edm."); }

    /// Every attribute under its local name, escaped.
    std::string attributes;
    std::string type;
    /// CSDL makes a property nullable unless it says otherwise.
    bool nullable = true;
};

struct SchemaType : SchemaItem {
    std::vector<SchemaProperty> properties;
};

enum class Multiplicity { ZeroOrOne = 0, One = 1, Many = 2 };

struct NavigationProperty : SchemaItem {
    std::string relationship;
    std::string relationshipAsWritten;
    std::string fromRole;
    std::string toRole;
    bool cascade = false;
    Multiplicity fromMultiplicity = Multiplicity::ZeroOrOne;
    Multiplicity toMultiplicity = Multiplicity::ZeroOrOne;
    std::string fromDescription;
    std::string fromType;
    std::string fromSummary;
    std::string toDescription;
    std::string toType;
    std::string toSummary;
};

struct EntityType : SchemaType {
    std::vector<std::string> keys;
    std::vector<NavigationProperty> navigation;
};

struct AssociationEnd : SchemaItem {
    std::string role;
    std::string type;
    std::string typeName;
    Multiplicity multiplicity = Multiplicity::ZeroOrOne;
    bool cascade = false;
};

struct Association : SchemaItem {
    /// The first end whose role matches, in any case.
    const AssociationEnd* findEnd(std::string_view role) const;

    AssociationEnd ends[2];
};

struct EntitySet : SchemaItem {
    std::string entityType;
};

class ODataSchema {
public:
    /// Reads a metadata document from its root element, and links the navigation properties. What has been read stays
    /// after a failure.
    Status read(XmlNode root);
    void clear() { *this = ODataSchema(); }

    const std::vector<EntitySet>& entitySets() const { return entitySets_; }
    const std::vector<SchemaType>& complexTypes() const { return complexTypes_; }

    // The selection. Each index is checked against its own list.
    int entityIndex() const { return entityIndex_; }
    /// Selects the set, its property 0 and that property's complex type.
    Status selectEntity(int index);
    int propertyIndex() const { return propertyIndex_; }
    Status selectProperty(int index);
    int typeFieldIndex() const { return typeFieldIndex_; }
    Status selectTypeField(int index);
    int navigationIndex() const { return navigationIndex_; }
    Status selectNavigation(int index);
    Status selectEntityNamed(std::string_view name);
    Status selectPropertyNamed(std::string_view name);
    /// A complex type without properties stays selected, and the call fails.
    Status selectTypeNamed(std::string_view name);

    const EntitySet* entitySet() const;
    const EntityType* entityType() const;
    const SchemaProperty* property() const;
    const NavigationProperty* navigation() const;
    const SchemaType* complexType() const;
    const SchemaProperty* typeField() const;

    int propertyCount() const;
    int keyCount() const;
    int navigationCount() const;
    int typeFieldCount() const;

private:
    Status readSchema(XmlNode schema);
    Status link();
    void selectPropertyAt(int index);

    std::vector<EntitySet> entitySets_;
    std::vector<EntityType> entityTypes_;
    std::vector<SchemaType> complexTypes_;
    std::vector<Association> associations_;
    /// By qualified name in lower case.
    std::unordered_map<std::string, std::size_t> entityTypeByName_;
    std::unordered_map<std::string, std::size_t> complexTypeByName_;
    std::unordered_map<std::string, std::size_t> associationByName_;

    int entityIndex_ = 0;
    int propertyIndex_ = 0;
    int typeFieldIndex_ = 0;
    int navigationIndex_ = 0;
    /// -1 for none.
    int complexType_ = 0;
};

/// The text "Invalid index (out of bounds)." with CORVANE_ERR_INVALID_INDEX.
Status outOfBounds();

} // namespace corvane
