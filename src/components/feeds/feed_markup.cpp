/*
 * Keeps a feed's text in step with its model, and does the string work for reading and writing
 * feed markup. FeedText manages up to two texts, the one handed out and the one read, into which
 * records point by span; a lent string may stand for either. What keepRead() notes of the encoding
 * and document type is meant for feedProlog(), while withDefinedReferences() uses the document
 * type declaration to learn which entities are declared. The path functions split a path into
 * record, elements and attribute, and parse a piece of markup on its own to read or set one value.
 */
#include "components/feeds/feed_markup.h"

#include "formats/xml/tree/xml_path.h"
#include "formats/xml/writing/xml_escaped_text.h"
#include "formats/xml/writing/xml_subtree_writer.h"
#include "formats/xml/xml_syntax.h"
#include "foundation/escapes/html_entities.h"
#include "foundation/escapes/xml_escape.h"
#include "foundation/text/ascii.h"

#include <algorithm>
#include <utility>

namespace corvane {

XmlOptions feedParserOptions() {
    return XmlOptions::serviceDocument();
}

// Only the one code gets another text; any other status, success included, passes through as it
// is, so that the result of a parse can be wrapped directly.
Status noMarkup(const Status& status) {
    if (status.code() == CORVANE_ERR_XML_NO_TREE)
        return fail(CORVANE_ERR_XML_NO_TREE, "DOM tree unavailable: no XML markup was found in input text.");
    return status;
}

Status topMismatch() {
    return fail(CORVANE_ERR_XML_TOP_MISMATCH, "Top element does not match start of path.");
}

void FeedText::clear() {
    text_.clear();
    source_.clear();
    lent_ = nullptr;
    lentIsSource_ = false;
    pointedInto_ = false;
    encoding.clear();
    documentType.clear();
    changed = true;
}

// Leaves `changed` alone: after clear() it is true, so current() builds from the model rather than
// handing out this text.
void FeedText::keep(FeedDocument document) {
    if (document.lent_)
        lent_ = document.lent_;
    else
        text_ = std::move(document.owned_);
}

// Counts on a clear() before it, as in readFeed(): neither source_ nor lentIsSource_ is reset
// here.
void FeedText::keepRead(FeedDocument document, bool pointedInto) {
    // Both are read before keep() moves the document away, after which its view would no longer
    // show the text.
    encoding = declaredEncoding(document.view());
    documentType = documentTypeDeclaration(document.view());
    keep(std::move(document));
    pointedInto_ = pointedInto;
    changed = false;
}

// The string is recognised by its address, not its content; any other is left unmoved. Records
// that point into the text stay valid, since their spans are looked up in whatever source() gives.
void FeedText::takeLent(std::string&& text) {
    if (lent_ != &text)
        return;
    (lentIsSource_ ? source_ : text_) = std::move(text);
    lent_ = nullptr;
    lentIsSource_ = false;
}

// The text read is moved aside first, or the assignment would overwrite the characters that
// unchanged records still point to.
void FeedText::take(std::string taken) {
    keepSource();
    text_ = std::move(taken);
    changed = false;
}

// Frees text_ for a new text. A lent string that records point into goes on as the source, and one
// without such records is dropped. An owned text with records pointing into it moves to source_.
void FeedText::keepSource() {
    if (lent_) {
        lentIsSource_ = pointedInto_;
        if (!lentIsSource_)
            lent_ = nullptr;
    } else if (pointedInto_ && source_.empty()) {
        // This happens once for each text read: on later calls source_ is already filled and text_
        // holds a built or taken text, which would put the spans over the wrong characters if it
        // took the place of the source.
        source_ = std::move(text_);
    }
}

// The mark must not be empty, since its length is a divisor.
std::size_t estimateRecords(std::string_view text, std::string_view mark) {
    // Counting them all would take a pass over the document; a quarter more than the start promises is room enough,
    // and room that is never filled costs no memory.
    constexpr std::size_t sampleSize = 64 * 1024;
    const std::string_view sample = text.substr(0, sampleSize);
    std::size_t marks = 0;
    for (std::size_t at = sample.find(mark); at != std::string_view::npos; at = sample.find(mark, at + 1))
        ++marks;
    // With 10 marks in the first 65,536 bytes of a text of 200,000, the factor is 3 + 1, so 40 are
    // expected and 50 returned. A text shorter than the sample has the factor 1: 10 marks give 12.
    const std::size_t scaled = marks * (text.size() / sampleSize + 1);
    return std::min(scaled + scaled / 4, text.size() / mark.size());
}

std::string declarationName(std::string_view prefix) {
    return prefix.empty() || prefix == "xmlns" ? std::string("xmlns") : concat({"xmlns:", prefix});
}

void addFeedNamespace(std::vector<FeedNamespace>& namespaces, std::string prefix, std::string uri) {
    // Compared by the attribute that they would write, so "" and "xmlns" find the same entry. The
    // known entry keeps its place and its spelling of the prefix.
    const auto known = std::ranges::find_if(namespaces, [&](const FeedNamespace& declared) {
        return declarationName(declared.prefix) == declarationName(prefix);
    });
    if (known != namespaces.end())
        known->uri = std::move(uri);
    else
        namespaces.push_back({std::move(prefix), std::move(uri)});
}

std::string namespaceDeclarations(const std::vector<FeedNamespace>& namespaces) {
    std::string out;
    std::vector<std::string> written;
    for (const FeedNamespace& declared : namespaces) {
        std::string name = declarationName(declared.prefix);
        // A declaration without a URI is passed over before its name is noted, so a later one for
        // the same prefix is still written. A second one with a URI is dropped, because an
        // attribute that occurs twice in a tag is not well-formed.
        if (declared.uri.empty() || std::ranges::find(written, name) != written.end())
            continue;
        append(out, {" ", name, "=\"", escapeXmlKeepingReferences(declared.uri, XmlQuotes::Escape), "\""});
        written.push_back(std::move(name));
    }
    return out;
}

bool declaresAttribute(const std::vector<FeedNamespace>& namespaces, std::string_view attribute) {
    return std::ranges::any_of(namespaces, [&](const FeedNamespace& declared) {
        return !declared.uri.empty() && declarationName(declared.prefix) == attribute;
    });
}

std::string declaredEncoding(std::string_view document) {
    if (!document.starts_with("<?xml"))
        return {};
    // The search stays inside the declaration, so the word "encoding" further down in the document
    // is not taken for it.
    const std::string_view declaration = document.substr(0, document.find("?>"));
    std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return {};
    at = declaration.find_first_of("\"'", at);
    if (at == std::string_view::npos)
        return {};
    // The value ends at the same kind of quote that opened it: encoding='utf-8' gives utf-8.
    // Without a closing quote the result is empty.
    const std::size_t end = declaration.find(declaration[at], at + 1);
    return end == std::string_view::npos ? std::string() : std::string(declaration.substr(at + 1, end - at - 1));
}

std::string documentTypeDeclaration(std::string_view document) {
    // Only what may come before it: a byte order mark, the XML declaration, processing instructions, comments and
    // blanks.
    std::size_t at = document.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        at = document.find_first_not_of(" \t\r\n", at);
        if (at == std::string_view::npos)
            return {};
        const std::string_view rest = document.substr(at);
        if (rest.starts_with("<?") || rest.starts_with("<!--")) {
            const std::size_t end = document.find(rest.starts_with("<?") ? "?>" : "-->", at);
            if (end == std::string_view::npos)
                return {};
            at = end + (rest.starts_with("<?") ? 2 : 3);
            continue;
        }
        // Anything else here, such as the root element, means that no document type declaration
        // can follow.
        if (!rest.starts_with("<!DOCTYPE"))
            return {};
        break;
    }
    // The declaration ends at the first ">" outside its enclosures, read as the XML reader reads them: a quoted text
    // runs to the same quote, an internal subset to the first "]", and neither looks inside the other.
    char closer = 0;
    // In `<!DOCTYPE feed [<!ENTITY a ">">]>` the "[" sets the closer to "]", so both ">" inside
    // the subset are passed over and the last one ends the declaration.
    for (std::size_t end = at; end < document.size(); ++end) {
        const char c = document[end];
        if (closer != 0) {
            if (c == closer)
                closer = 0;
        } else if (c == '"' || c == '\'') {
            closer = c;
        } else if (c == '[') {
            closer = ']';
        } else if (c == '>') {
            return std::string(document.substr(at, end + 1 - at));
        }
    }
    // A declaration that never closes gives the empty text, the same as having none.
    return {};
}

std::string feedProlog(std::string_view hostProlog, std::string_view encoding, std::string_view documentType) {
    std::string prolog(hostProlog);
    if (prolog.empty())
        prolog = encoding.empty() ? "<?xml version=\"1.0\"?>"
                                  : concat({"<?xml version=\"1.0\" encoding=\"", encoding, "\"?>"});
    // Whatever follows starts on a new line; a host prolog that ends in a bare line feed gets CR
    // LF after it as well.
    if (!prolog.ends_with("\r\n"))
        prolog += "\r\n";
    // A document may have only one document type declaration, so the host's own one wins.
    if (!documentType.empty() && prolog.find("<!DOCTYPE") == std::string::npos)
        append(prolog, {documentType, "\r\n"});
    return prolog;
}

namespace {

/// XML 1.0 section 2.2.
constexpr bool isXmlCharacter(char32_t c) {
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

/// The general entities that the internal subset of a document type declaration declares.
std::vector<std::string_view> declaredEntities(std::string_view declaration) {
    // The names are views into the declaration, whose string must outlive them.
    std::vector<std::string_view> names;
    const std::size_t open = declaration.find('[');
    if (open == std::string_view::npos)
        return names;
    std::string_view subset = declaration.substr(open + 1);
    while (!subset.empty()) {
        // Literals, comments and processing instructions may hold anything, a "<!ENTITY" too.
        std::string_view closer;
        if (subset.front() == '"' || subset.front() == '\'')
            closer = subset.substr(0, 1);
        else if (subset.starts_with("<!--"))
            closer = "-->";
        else if (subset.starts_with("<?"))
            closer = "?>";
        if (!closer.empty()) {
            // The search starts at 1 so that an opening quote is not found as its own end. Without
            // an end, the rest of the subset is skipped.
            const std::size_t end = subset.find(closer, 1);
            subset.remove_prefix(end == std::string_view::npos ? subset.size() : end + closer.size());
            continue;
        }
        if (skipPrefix(subset, "<!ENTITY")) {
            subset.remove_prefix(xmlWhitespace.span(subset));
            const std::string_view name = subset.substr(0, xmlNameBytes.span(subset));
            // A parameter entity, as in `<!ENTITY % x "y">`, has a "%" where the name would be, so
            // the name is empty and not listed: such entities can't be used as "&x;".
            if (isXmlName(name))
                names.push_back(name);
            subset.remove_prefix(name.size());
            continue;
        }
        subset.remove_prefix(1);
    }
    return names;
}

/// Where the markup that begins the text ends, for a comment, a CDATA section or a processing instruction, whose
/// content is no text. Zero for anything else.
std::size_t opaqueMarkupLength(std::string_view text) {
    std::string_view closer;
    if (text.starts_with("<!--"))
        closer = "-->";
    else if (text.starts_with("<![CDATA["))
        closer = "]]>";
    else if (text.starts_with("<?"))
        closer = "?>";
    else
        return 0;
    // Starting at 2 keeps the "?" of "<?>" from serving as both opening and end. Markup without an
    // end takes the whole rest, which is then copied untouched.
    const std::size_t end = text.find(closer, 2);
    return end == std::string_view::npos ? text.size() : end + closer.size();
}

/// Writes the reference at the start of the text as it is to stand, and gives the length that it took. `declared` is
/// sorted.
std::size_t appendDefinedReference(std::string& out, std::string_view text,
                                   const std::vector<std::string_view>& declared) {
    // The text must start with "&". For "&#x41;" the name is "#x41" and the reference is its 4
    // characters plus "&" and ";", 6 in all. The reference is used only once the ";" has been
    // seen.
    std::string_view rest = text.substr(1);
    const bool isNumber = skipPrefix(rest, "#");
    const std::size_t length = (isNumber ? lettersAndDigits : xmlNameBytes).span(rest);
    const std::string_view name = text.substr(1, length + (isNumber ? 1 : 0));
    const std::string_view reference = text.substr(0, name.size() + 2);
    bool defined = false;
    std::u32string characters;
    if (length < rest.size() && rest[length] == ';') {
        if (isNumber) {
            // XML knows only the lower-case "x".
            const std::optional<char32_t> character = name.starts_with("#X") ? std::nullopt : xmlReferenceValue(name);
            defined = character && isXmlCharacter(*character);
        } else if (isXmlName(name)) {
            defined = xmlReferenceValue(name) || std::ranges::binary_search(declared, name);
            if (!defined)
                characters = htmlEntityCharacters(name);
        }
    }
    if (defined) {
        out += reference;
        return reference.size();
    }
    // Only the "&" is consumed, so the caller copies what follows as plain text: "AT&T" becomes
    // "AT&amp;T", and an unknown "&foo;" becomes "&amp;foo;".
    if (characters.empty()) {
        out += "&amp;";
        return 1;
    }
    // Numbers need no declaration: "&nbsp;" becomes "&#160;". A name that stands for several
    // characters gives one reference for each.
    for (const char32_t character : characters)
        append(out, {"&#", std::to_string(static_cast<std::uint32_t>(character)), ";"});
    return reference.size();
}

} // namespace

std::string withDefinedReferences(std::string_view document) {
    const std::string type = documentTypeDeclaration(document);
    // Sorted, so that a document with many declarations and many references is read in n log n.
    std::vector<std::string_view> declared = declaredEntities(type);
    std::ranges::sort(declared);
    // Set only when there is a declaration, and cleared once it has been copied, so its length is
    // applied to that one place alone.
    bool beforeType = !type.empty();
    std::string out;
    out.reserve(document.size());
    while (!document.empty()) {
        const std::size_t special = document.find_first_of("&<");
        out += document.substr(0, special);
        if (special == std::string_view::npos)
            break;
        document.remove_prefix(special);
        std::size_t taken = 1;
        if (document.front() == '&') {
            taken = appendDefinedReference(out, document, declared);
        } else {
            // The declaration is copied in one piece, which leaves the references inside its
            // entity values as they are.
            if (beforeType && document.starts_with("<!DOCTYPE")) {
                taken = type.size();
                beforeType = false;
            } else {
                // An ordinary tag has the length 0 here, so just its "<" is taken: the loop moves
                // on, and references in the tag's attribute values are still looked at.
                taken = std::max<std::size_t>(opaqueMarkupLength(document), 1);
            }
            out += document.substr(0, taken);
        }
        document.remove_prefix(taken);
    }
    return out;
}

std::vector<TagMarkup> startTagMarkup(XmlNode element) {
    std::vector<TagMarkup> parts;
    // Written afresh from what was read, since the reader lets through attributes that are not well-formed.
    const auto add = [&](std::string name, std::string_view value) {
        // An attribute with an empty value is kept, unlike in appendAttributes(), since the tag is
        // to say what it said when read.
        if (isXmlName(name))
            parts.push_back({name, concat({name, "=\"", escapeXmlKeepingReferences(value, XmlQuotes::Escape), "\""})});
    };
    for (int index = 0; index < element.attributeCount(); ++index) {
        const XmlAttribute attribute = element.attribute(index);
        add(attribute.qualifiedName(), attribute.value);
    }
    for (int index = 0; index < element.namespaceCount(); ++index) {
        const XmlNamespace declared = element.namespaceAt(index);
        // Only a prefix with a declaration span on this element is written.
        if (element.declarationSpan(declared.prefix))
            add(declared.prefix.empty() ? std::string("xmlns") : concat({"xmlns:", declared.prefix}), declared.uri);
    }
    return parts;
}

namespace {

void appendAttributes(std::string& out, FeedAttributes attributes) {
    for (const auto& [name, value] : attributes)
        if (!value.empty())
            append(out, {" ", name, "=\"", escapeXmlKeepingReferences(value, XmlQuotes::Escape), "\""});
}

} // namespace

// An empty text drops the attributes too. The name is written unescaped, so it must already be a
// well-formed element name.
void appendTextElement(std::string& out, std::string_view name, std::string_view text, FeedAttributes attributes) {
    if (text.empty())
        return;
    append(out, {"<", name});
    appendAttributes(out, attributes);
    append(out, {">", escapeXmlKeepingReferences(text), "</", name, ">\n"});
}

// Written even when every attribute is empty, as `<link />`, so a caller that wants nothing in
// that case has to check first.
void appendEmptyElement(std::string& out, std::string_view name, FeedAttributes attributes) {
    append(out, {"<", name});
    appendAttributes(out, attributes);
    out += " />\n";
}

Status rewriteExtraMarkup(std::string& markup, std::string_view path, std::string_view value) {
    XmlParser parser(feedParserOptions());
    // The wrapper gives the markup a single root, which a parser needs, even when it is empty or
    // holds several elements side by side.
    CORVANE_TRY(parser.parse(concat({"<extra>", markup, "</extra>"}), XmlMarkup::Required));
    Result<std::string> rewritten = XmlSubtreeWriter{}.setPathValue(parser.document().root(), path, value);
    CORVANE_TRY(rewritten);
    markup = std::move(*rewritten);
    return {};
}

// In "a[@b='c']/d@e" the first "@" follows "[" and belongs to a condition, so the split falls at
// the second: "a[@b='c']/d" and "e". Both parts are views into the path given.
AttributePath splitAttributePath(std::string_view path) {
    for (std::size_t at = path.find('@'); at != std::string_view::npos; at = path.find('@', at + 1))
        if (at == 0 || path[at - 1] != '[')
            return {path.substr(0, at), path.substr(at + 1)};
    return {path, {}};
}

// With the container "feed", the record "entry" and a count of 3, "/feed/entry[2]/title" loses
// "/", "feed/" and "entry[", gives the number 2, leaves "title" as the path and returns 1. For
// "entry[2]" alone the path left is empty.
Result<std::int64_t> recordOfPath(std::string_view& path, std::initializer_list<std::string_view> containers,
                                  std::string_view record, std::size_t count) {
    skipPrefix(path, "/");
    for (const std::string_view container : containers)
        skipPrefix(path, concat({container, "/"}));
    // The -1 comes back as a success, so a caller has to test for it apart from failure before
    // using it as an index.
    if (!skipPrefix(path, concat({record, "["})))
        return -1;
    const std::int64_t number = leadingPathNumber(path);
    const std::size_t slash = path.find('/');
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // The path has already been moved past the step when this fails. The comparison works across
    // signed and unsigned without converting either.
    if (number < 1 || std::cmp_greater(number, count))
        return fail(CORVANE_ERR_XML_XPATH, "Invalid XPath.");
    return number - 1;
}

Result<std::string> readMarkupPath(std::string_view markup, std::string_view path) {
    XmlParser parser(feedParserOptions());
    CORVANE_TRY(noMarkup(parser.parse(markup, XmlMarkup::Required)));
    XmlDocument& document = parser.document();
    const auto [elements, attribute] = splitAttributePath(path);
    // Starts from the root element, so that the relative path is resolved against it; with no
    // elements, as in "@href", the root itself is read.
    CORVANE_TRY(document.evaluatePath(concat({"/", document.root().qualifiedName()})));
    if (!elements.empty())
        CORVANE_TRY(document.evaluatePath(elements));
    const XmlNode found = document.current();
    if (!attribute.empty())
        return found.attributeValue(attribute);
    // Copied because the tree belongs to the local parser and ends with this call.
    return std::string(found.text());
}

} // namespace corvane
