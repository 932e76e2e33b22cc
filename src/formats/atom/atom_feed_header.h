// The fields of an Atom feed's own metadata (RFC 4287 section 4.1.1), read from the children of its feed element,
// and the person, link, category and text constructs that entries hold as well.
#pragma once

#include "formats/xml/tree/xml_node.h"

#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::string_view atomNamespaceUri = "http://www.w3.org/2005/Atom";

/// The kind of an Atom text construct (RFC 4287 section 3.1). A host may set a higher number, which is written as
/// markup.
enum class AtomTextType { Text = 0, Html = 1, Xhtml = 2 };

/// "html" and "text/html" are 1, "xhtml" and "text/xhtml" 2, anything else 0.
int atomTextTypeOf(std::string_view type);

/// A top element by its local name: unprefixed, or with a prefix bound to the Atom namespace.
bool isAtomRoot(XmlNode node, std::string_view name);
/// An element inside one by its local name: in the Atom namespace, or in its parent's namespace unprefixed (which
/// takes in Atom 0.3 and feeds that declare no namespace).
bool isAtomElement(XmlNode node, std::string_view name);

// The constructs come with either text type: the feed's header holds std::string, and the many entries of a large feed
// hold the smaller CompactText.
template <typename Text>
struct AtomPersonOf {
    Text email, name, uri;
};

template <typename Text>
struct AtomLinkOf {
    Text href, hrefLang, length, rel, title, type;
};

template <typename Text>
struct AtomCategoryOf {
    Text label, scheme, term;
};

template <typename Text>
struct AtomTextOf {
    Text value;
    int type = 0;
};

using AtomPerson = AtomPersonOf<std::string>;
using AtomLink = AtomLinkOf<std::string>;
using AtomCategory = AtomCategoryOf<std::string>;
using AtomText = AtomTextOf<std::string>;

template <typename Text = std::string>
AtomPersonOf<Text> readAtomPerson(XmlNode node);
template <typename Text = std::string>
AtomLinkOf<Text> readAtomLink(XmlNode node);
template <typename Text = std::string>
AtomCategoryOf<Text> readAtomCategory(XmlNode node);
/// The inner markup of an xhtml construct, else its text.
template <typename Text = std::string>
AtomTextOf<Text> readAtomText(XmlNode node);

struct AtomFeedHeader {
    /// Takes the Atom elements among the children of `feed`. Where one comes more than once, the last one counts.
    static AtomFeedHeader read(XmlNode feed);
    /// Takes one child of the feed element if it is one of the header's elements, and says whether it was.
    bool take(XmlNode child);

    AtomPerson author, contributor;
    AtomCategory category;
    AtomLink link;
    AtomText title, subtitle, rights;
    std::string generator, generatorVersion, generatorUri, icon, id, logo, updated;
};

} // namespace corvane
