// The namespaces that a DAV body declares on its root element, taken from the pairs that an engine keeps (often those
// that the last answer left): each prefix once, the first pair winning, without the empty prefix. A URI that only a
// skipped pair names counts as undeclared.
#pragma once

#include "formats/xml/multistatus/multistatus_reader.h"
#include "formats/xml/writing/xml_body_writer.h"
#include "foundation/status.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

inline constexpr std::string_view davNamespaceUri = "DAV:";

class DavPrefixes {
public:
    /// Fails with CORVANE_ERR_DAV_INVALID_VALUE for a prefix that is no XML name.
    static Result<DavPrefixes> from(std::span<const DavNamespace> namespaces);

    /// Makes sure the URI has a prefix: the given one, or, when another URI holds that, the first free one of it
    /// followed by a number.
    void require(std::string_view uri, std::string_view prefix);

    /// The prefix of the first pair with the URI; empty when there is none.
    std::string_view prefixOf(std::string_view uri) const;
    /// The DAV prefix; empty when DAV: is the default namespace of the body.
    std::string_view dav() const { return prefixOf(davNamespaceUri); }

    /// The root's declarations; DAV: becomes the default namespace when no prefix is bound to it.
    void declare(XmlBodyWriter& writer) const;

    /// Opens a property's element: an empty URI means DAV:, and an undeclared one is declared on the element. Fails
    /// with CORVANE_ERR_DAV_INVALID_VALUE for a name that is no XML name.
    Status openProperty(XmlBodyWriter& writer, const DavProperty& property, std::string& prefix) const;

private:
    const DavNamespace* find(std::string_view prefix) const;
    const DavNamespace* forUri(std::string_view uri) const;

    std::vector<DavNamespace> declared_;
};

/// A name without a prefix, as an element of a DAV body needs.
bool isXmlLocalName(std::string_view name);
/// Fails with CORVANE_ERR_DAV_INVALID_VALUE: the name of `what` is no XML name.
Status invalidXmlName(std::string_view what, std::string_view name);

} // namespace corvane
