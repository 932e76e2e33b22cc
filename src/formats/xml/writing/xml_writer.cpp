/*
 * Builds the document in output_, and hands that to the file after a step if there is one. A start
 * tag is left without its ">" so that attributes and namespace declarations can still join it; the
 * next step that is not an attribute finishes it. scopes_ and bindings_ work as stacks: an
 * element's bindings start at its firstBinding and are dropped when it ends. Steps call
 * prepareOutput() before they append, and flush() after.
 */
#include "formats/xml/writing/xml_writer.h"

#include "formats/xml/xml_error.h"
#include "formats/xml/xml_syntax.h"
#include "foundation/escapes/xml_escape.h"

#include <algorithm>

namespace corvane {
namespace {

/// XML 1.0 section 2.2.
constexpr ByteSet forbiddenBytes = ByteSet::range(0, 0x1F).without("\t\n\r");

std::string escaped(std::string_view text) {
    std::string out;
    appendXmlEscaped(out, text, {.strayHighBytes = false});
    return out;
}

/// A "]]>" in the text is spread over two sections.
std::string cdataSections(std::string_view text) {
    std::string out = "<![CDATA[";
    for (const char c : text) {
        // "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>". The test looks at the output, not the
        // text, so that brackets which meet because a forbidden byte was dropped between them
        // count too.
        if (c == '>' && out.ends_with("]]"))
            out += "]]><![CDATA[";
        if (!forbiddenBytes.contains(c))
            out += c;
    }
    return out += "]]>";
}

std::string comment(std::string_view text) {
    std::string out = "<!-- ";
    for (const char c : escaped(text)) {
        // XML allows no "--" inside a comment, so "a--b" is written as "a- -b". The space before
        // the closing mark does the same for a text that ends in a hyphen.
        if (c == '-' && out.back() == '-')
            out += ' ';
        out += c;
    }
    return out += " -->";
}

} // namespace

ConfigReply XmlWriter::config(const ConfigRequest& request) {
    static constexpr Setting<XmlFormat> settings[] = {
        {"QuoteChar", setting<&XmlFormat::quoteChar>()},
        {"Charset", setting<&XmlFormat::charset>()},
    };
    const auto* found = findSetting(settings, request);
    return found ? found->apply(format_, request) : unknownSetting();
}

// The format goes back to the defaults of XmlFormat, not to what the constructor was given.
void XmlWriter::reset() {
    format_ = {};
    failure_ = {};
    output_.clear();
    position_ = Position::Start;
    scopes_.clear();
    bindings_.clear();
}

Status XmlWriter::writeDeclaration(const XmlDeclaration& declaration) {
    CORVANE_TRY(prepareOutput());
    // Comments may come before the declaration, but no element may.
    if (position_ == Position::AfterEndTag || !scopes_.empty())
        return fail(CORVANE_ERR_XML_WRITE, "Cannot write an XML declaration at this time.");
    output_ += "<?xml";
    appendAttribute("version", declaration.version);
    if (declaration.withEncoding)
        appendAttribute("encoding", format_.charset);
    if (declaration.standalone)
        appendAttribute("standalone", "yes");
    output_ += "?>";
    position_ = Position::AfterOther;
    return flush();
}

Status XmlWriter::startElement(std::string_view name, std::string_view namespaceUri) {
    CORVANE_TRY(checkXmlName(name));
    CORVANE_TRY(prepareOutput());
    // The order matters: finishStartTag() and startLine() look at the parent as the innermost
    // scope, so the new scope is pushed after them.
    finishStartTag();
    startLine(scopes_.size());
    scopes_.push_back({std::string(name), bindings_.size()});
    // Needs the new scope on the stack. It cannot be refused here, as the new tag has no bindings
    // yet to conflict with.
    CORVANE_TRY(bind(XmlName::split(name).prefix, namespaceUri));
    append(output_, {"<", name});
    position_ = Position::InStartTag;
    return flush();
}

Status XmlWriter::writeAttribute(std::string_view name, std::string_view namespaceUri, std::string_view value) {
    CORVANE_TRY(checkXmlName(name));
    CORVANE_TRY(prepareOutput());
    if (position_ != Position::InStartTag)
        return fail(CORVANE_ERR_XML_WRITE, "Attributes cannot be written at this time.");

    const XmlName parts = XmlName::split(name);
    // Only recorded here; finishStartTag() writes it, unless the same URI is in force already.
    if (parts.isDeclaration())
        return bind(parts.declaredPrefix(), value);
    // The prefix "xml" is bound by the standard and needs no declaration. An attribute without a
    // prefix is bound through that of its element, so a URI other than the element's is refused.
    if (!namespaceUri.empty() && parts.prefix != xmlPrefix)
        CORVANE_TRY(bind(parts.hasPrefix ? parts.prefix : XmlName::split(scopes_.back().name).prefix, namespaceUri));
    appendAttribute(name, value);
    return flush();
}

Status XmlWriter::endElement() {
    CORVANE_TRY(prepareOutput());
    if (scopes_.empty())
        return fail(CORVANE_ERR_XML_WRITE, "No elements are currently open.");
    // Nothing has come since the start tag, so the element closes itself. This must happen before
    // the bindings are dropped, because they are written with the tag.
    if (position_ == Position::InStartTag) {
        finishStartTag(" />");
    } else {
        startLine(scopes_.size() - 1);
        append(output_, {"</", scopes_.back().name, ">"});
    }
    bindings_.resize(scopes_.back().firstBinding);
    scopes_.pop_back();
    position_ = Position::AfterEndTag;
    return flush();
}

Status XmlWriter::writeElement(std::string_view name, std::string_view namespaceUri, std::string_view text) {
    CORVANE_TRY(startElement(name, namespaceUri));
    CORVANE_TRY(writeText(text));
    return endElement();
}

Status XmlWriter::writeText(std::string_view text) {
    // An earlier write failure is reported even when there is nothing to write.
    return text.empty() ? failure_ : writeEscapedText(text);
}

Status XmlWriter::writeEscapedText(std::string_view text) {
    CORVANE_TRY(prepareOutput());
    if (scopes_.empty())
        return fail(CORVANE_ERR_XML_WRITE, "Can't write content text here.");
    return writeContent(escaped(text));
}

Status XmlWriter::writeCData(std::string_view text) {
    return text.empty() ? failure_ : writeRaw(cdataSections(text));
}

Status XmlWriter::writeRaw(std::string_view text) {
    if (text.empty())
        return failure_;
    CORVANE_TRY(prepareOutput());
    return writeContent(text);
}

Status XmlWriter::writeComment(std::string_view text) {
    if (text.empty())
        return failure_;
    CORVANE_TRY(prepareOutput());
    finishStartTag();
    startLine(scopes_.size());
    output_ += comment(text);
    position_ = Position::AfterOther;
    return flush();
}

// Stops at the first failure, but forgets the open elements in any case, so that a new document
// can begin. The text in memory stays.
Status XmlWriter::close() {
    Status status = failure_;
    while (status.ok() && !scopes_.empty())
        status = endElement();
    if (file_.isOpen() && status.ok())
        status = failure_ = file_.close();
    scopes_.clear();
    bindings_.clear();
    position_ = Position::Start;
    return status;
}

// Opens the file on first use. A failure to open is not kept in failure_, so the next step tries
// again; a failure to write is kept, and ends up here.
Status XmlWriter::prepareOutput() {
    CORVANE_TRY(failure_);
    if (file_.isOpen() || outputFile_.empty())
        return {};
    const Status opened = file_.openForWrite(outputFile_);
    return opened.ok() ? opened : fileFailure(CORVANE_ERR_FILE_CREATE, "Could not open file.", opened.text());
}

// Without a file the text gathers in output_; with one, output_ is empty again after each call.
Status XmlWriter::flush() {
    if (!file_.isOpen())
        return {};
    failure_ = file_.write(output_);
    output_.clear();
    // The error from closing is dropped so that the write error is the one reported.
    if (failure_.failed())
        file_.close().ignore();
    return failure_;
}

Status XmlWriter::writeContent(std::string_view markup) {
    finishStartTag();
    if (!scopes_.empty())
        scopes_.back().hasContent = true;
    output_ += markup;
    position_ = Position::AfterOther;
    return flush();
}

/// Sees to it that the prefix stands for the URI in the open start tag.
Status XmlWriter::bind(std::string_view prefix, std::string_view uri) {
    // Searched from the back, so that the innermost binding of the prefix wins.
    const auto found = std::ranges::find(bindings_.rbegin(), bindings_.rend(), prefix, &Binding::prefix);
    const std::string_view bound = found == bindings_.rend() ? std::string_view() : found->uri;
    // Only the default namespace can be declared empty: a prefix without a URI keeps the one in force.
    if (uri.empty() && !prefix.empty()) {
        if (bound.empty())
            return {};
        uri = bound;
    }

    // The difference is the index of the binding found plus one, or 0 if there is none. With
    // firstBinding 2, index 2 gives 3 and is on this tag, while index 1 gives 2 and is further
    // out.
    const bool onThisTag = static_cast<std::size_t>(bindings_.rend() - found) > scopes_.back().firstBinding;
    // A URI already in force is recorded but not declared again. An empty default namespace inside
    // a non-empty one differs from it, and so is declared as xmlns="".
    if (!onThisTag)
        bindings_.push_back({std::string(prefix), std::string(uri), uri != bound});
    else if (bound.empty() && !uri.empty())
        *found = {std::string(prefix), std::string(uri)};
    else if (uri != bound)
        return fail(CORVANE_ERR_XML_WRITE, concat({"The prefix ", prefix, " cannot be mapped to namespace ", uri,
                                                   " because it has already been mapped to ", bound, "."}));
    return {};
}

void XmlWriter::finishStartTag(std::string_view closer) {
    if (position_ != Position::InStartTag)
        return;
    // Written last because attributes can add bindings until the tag is finished.
    for (const auto& [prefix, uri, isDeclaredHere] : std::span(bindings_).subspan(scopes_.back().firstBinding))
        if (isDeclaredHere)
            appendAttribute(xmlDeclarationName(prefix), uri);
    output_ += closer;
    position_ = Position::AfterOther;
}

void XmlWriter::startLine(std::size_t depth) {
    // The very first output gets no line break before it, nor does anything directly inside an
    // element that holds text.
    if (position_ == Position::Start || (!scopes_.empty() && scopes_.back().hasContent))
        return;
    output_ += format_.lineBreak;
    for (std::size_t level = 0; level < depth; ++level)
        output_ += format_.indent;
}

void XmlWriter::appendAttribute(std::string_view name, std::string_view value) {
    append(output_, {" ", name, "=", format_.quoteChar});
    appendXmlEscaped(output_, value, {.strayHighBytes = false, .whitespace = true});
    output_ += format_.quoteChar;
}

} // namespace corvane
