/*
 * Parses an HTML text once and builds two results from the parser's events: a plain rendering, and
 * a copy of the source with "cid:" references to local files. The converter is the parser's event
 * sink; it passes tags and characters on to HtmlPlainText and searches the attributes of start
 * tags for paths. The source is copied in stretches, up to one replaced value after the other, and
 * run() adds the rest. Markup that is not replaced therefore keeps its exact bytes, except that
 * NUL bytes are removed beforehand.
 */
#include "formats/mime/html_converter.h"

#include "formats/mime/content_types.h"
#include "formats/mime/html_plain_text.h"
#include "formats/xml/xml_parser.h"
#include "foundation/escapes/xml_escape.h"
#include "foundation/text/ascii.h"
#include "foundation/text/uri_scheme.h"
#include "foundation/text/utf8.h"

#include <map>

namespace corvane {
namespace {

enum class Reference { None, Image, Link, Background };

// The target of an A element gives None, so pages that are merely linked to are not embedded.
Reference referenceIn(std::string_view element, std::string_view attribute) {
    if (equalsNoCase(element, "IMG") && equalsNoCase(attribute, "SRC"))
        return Reference::Image;
    if (equalsNoCase(element, "LINK") && equalsNoCase(attribute, "HREF"))
        return Reference::Link;
    for (const std::string_view name : {"BODY", "TABLE", "TD", "TH"})
        if (equalsNoCase(element, name) && equalsNoCase(attribute, "BACKGROUND"))
            return Reference::Background;
    return Reference::None;
}

/// A single letter before the colon is a drive.
bool hasScheme(std::string_view value) {
    return takeScheme(value).size() > 1;
}

bool namesLocalFile(Reference reference, std::string_view value) {
    if (reference == Reference::None || value.empty() || hasScheme(value) || contains(value, "://"))
        return false;
    return !value.starts_with(reference == Reference::Link ? "/" : "//");
}

// Other bytes become their decimal value: "a.b" gives "a46b". The text "a46b" gives the same,
// which is why uniqueId() has to follow.
std::string makeContentId(std::string_view path) {
    std::string id;
    for (const char c : path)
        id += lettersAndDigits.contains(c) ? std::string(1, c) : std::to_string(static_cast<unsigned char>(c));
    return id;
}

class HtmlConverter final : XmlEventSink {
public:
    /// The parser's offsets count neither NUL bytes nor a byte-order mark.
    HtmlConverter(std::string_view html, CharsetMode mode, LocalFiles files)
        : source_(html), parser_(XmlOptions::html(), this), files_(files) {
        // Without NUL bytes the offsets agree with the parser's, but for the mark. That stays in
        // the text, so its length is added to the offsets later.
        std::erase(source_, '\0');
        markLength_ = source_.size() - withoutByteOrderMark(source_).size();
        parser_.options().charsetMode = mode;
        parser_.options().keepOriginalText = false;
    }

    ConvertedHtml run() && {
        result_.outcome = parser_.parse(source_);
        // This also runs after a failed parse, so the HTML text is complete in either case.
        result_.htmlText.append(source_, copied_);
        result_.plainText = plainText_.take();
        return std::move(result_);
    }

private:
    using IdsByPath = std::map<std::string, std::string>;

    Status onStartElement(const XmlTag& tag) override {
        // Asked before startElement() sees the tag, so markup inside a script or style sheet stays
        // as it is.
        if (files_ == LocalFiles::Embed && !plainText_.isInCode())
            for (const XmlAttributeToken& attribute : parser_.attributeTokens())
                embedIfLocal(referenceIn(tag.localName, XmlName::split(attribute.name).localName), attribute);
        plainText_.startElement(tag.localName);
        return {};
    }

    Status onEndElement(const XmlTag& tag) override {
        plainText_.endElement(tag.localName);
        return {};
    }

    Status onCharacters(std::string_view text) override {
        plainText_.addCharacters(text);
        return {};
    }

    Status onIgnorableWhitespace(std::string_view text) override {
        plainText_.addWhitespace(text);
        return {};
    }

    void embedIfLocal(Reference reference, const XmlAttributeToken& attribute) {
        std::string path;
        appendXmlUnescaped(path, attribute.value, EntityCase::Any);
        if (!namesLocalFile(reference, trim(path)))
            return;
        // In <img src="a.gif"> the value spans 10 to 15: ten bytes are copied, "cid:a46gif"
        // follows, and `copied_` becomes 15. Values must come in source order, or the count would
        // go below zero.
        result_.htmlText.append(source_, copied_, markLength_ + attribute.valueSource.start - copied_);
        append(result_.htmlText, {"cid:", contentIdOf(path, reference == Reference::Image)});
        copied_ = markLength_ + attribute.valueSource.end;
    }

    /// Lists the file when it is met for the first time.
    const std::string& contentIdOf(const std::string& path, bool isImage) {
        // A new path gets an empty id here, which marks it as not yet listed. Images and links
        // have separate maps, so a file used as both is listed twice, under two ids.
        std::string& id = (isImage ? imageIds_ : linkIds_)[path];
        if (id.empty()) {
            id = uniqueId(makeContentId(path));
            if (isImage)
                result_.images.push_back({path, id, std::string(contentTypeOfPath(path))});
            else
                result_.linkedFiles.push_back({path, id, {}});
        }
        return id;
    }

    std::string uniqueId(const std::string& wanted) {
        std::string id = wanted;
        // If "a46b" is taken, "a46b1" is tried, then "a46b2". The count is kept for the wanted id,
        // so the next clash goes on from there.
        while (!lastSuffixes_.emplace(id, 0).second)
            id = wanted + std::to_string(++lastSuffixes_[wanted]);
        return id;
    }

    std::string source_;
    std::size_t markLength_ = 0;
    /// How much of the source has gone into the result.
    std::size_t copied_ = 0;
    XmlParser parser_;
    LocalFiles files_;
    HtmlPlainText plainText_;
    IdsByPath imageIds_;
    IdsByPath linkIds_;
    /// Every id given out, with the last number that was put behind it to make another.
    std::map<std::string, int> lastSuffixes_;
    ConvertedHtml result_;
};

} // namespace

ConvertedHtml convertHtml(std::string_view html, CharsetMode mode, LocalFiles files) {
    return HtmlConverter(html, mode, files).run();
}

} // namespace corvane
