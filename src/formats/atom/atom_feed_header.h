// The fields of an Atom feed's own metadata (RFC 4287 section 4.1.1), read from the children of its feed element.
#pragma once

#include "formats/xml/tree/xml_node.h"

#include <string>

namespace corvane {

inline constexpr std::string_view atomNamespaceUri = "http://www.w3.org/2005/Atom";

/// The kind of an Atom text construct (RFC 4287 section 3.1).
enum class AtomTextType { Text = 0, Html = 1, Xhtml = 2 };

/// "html" and "text/html" are HTML, "xhtml" and "text/xhtml" XHTML, anything else text.
AtomTextType atomTextType(std::string_view type);

struct AtomPerson {
    std::string email;
    std::string name;
    std::string uri;
};

struct AtomFeedHeader {
    /// Takes the Atom elements among the children of `feed`. Where one comes more than once, the last one counts.
    static AtomFeedHeader read(XmlNode feed);

    AtomPerson author;
    std::string categoryLabel;
    std::string categoryScheme;
    std::string categoryTerm;
    AtomPerson contributor;
    std::string generator;
    std::string icon;
    std::string id;
    std::string linkHref;
    std::string linkHrefLang;
    std::string linkLength;
    std::string linkRel;
    std::string linkTitle;
    std::string linkType;
    std::string logo;
    std::string rights;
    AtomTextType rightsType = AtomTextType::Text;
    std::string subtitle;
    AtomTextType subtitleType = AtomTextType::Text;
    std::string title;
    AtomTextType titleType = AtomTextType::Text;
    std::string updated;
};

} // namespace corvane
