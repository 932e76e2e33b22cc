// Writes down what an XmlParser reports, for the tests and the fuzz targets.
#pragma once

#include "formats/xml/xml_parser.h"

#include <string>

namespace corvane::test {

/// Each event becomes a word such as start(a) or text(x), with a space after it.
class XmlEventLog : public XmlEventSink {
public:
    // The parser reports to this very object, so the log has to stay where it was built.
    explicit XmlEventLog(XmlOptions options = {}) : parser(std::move(options), this) {}
    virtual ~XmlEventLog() = default;

    // One log can read many documents, as each call starts afresh. The first piece that fails ends
    // the call, and events then holds what was reported up to there. An empty document feeds
    // nothing and goes straight to finishParse.
    Status parse(std::string_view document, std::size_t pieceSize = std::string_view::npos) {
        parser.reset();
        events.clear();
        input.clear();
        // Each piece is a copy, so that the sanitizers notice a view that outlives it.
        while (!document.empty())
            CORVANE_TRY(parser.feed(std::string(takeFront(document, pieceSize))));
        return parser.finishParse();
    }

    XmlParser parser;
    std::string events;
    std::string input;

protected:
    // The callbacks below, apart from onInput, end up here. A subclass that overrides this sees
    // them in order, and the status it returns goes back to the parser, except for comments and
    // errors, whose callbacks return nothing.
    virtual Status note(std::string_view event, std::string_view details) {
        append(events, {event, "(", details, ") "});
        return {};
    }

    Status onStartElement(const XmlTag& tag) override {
        std::string details = describe(tag.namespaceUri, tag.localName);
        for (int index = 0; index < parser.attributeCount(); ++index) {
            // Attributes are read from the parser, which during this callback answers for the tag
            // being reported.
            const XmlAttribute attribute = *parser.attribute(index);
            append(details, {" ", describe(attribute.namespaceUri, attribute.localName), "=", attribute.value});
        }
        return note(tag.isEmpty ? "empty" : "start", details);
    }

    Status onEndElement(const XmlTag& tag) override { return note("end", tag.qualifiedName); }
    Status onStartPrefixMapping(std::string_view prefix, std::string_view uri) override {
        return note("bind", concat({prefix, "=", uri}));
    }
    Status onEndPrefixMapping(std::string_view prefix) override { return note("unbind", prefix); }
    Status onCharacters(std::string_view text) override { return note("text", text); }
    Status onIgnorableWhitespace(std::string_view text) override { return note("space", text); }
    // The value is left as it came, so the parser's own replacement stands.
    Status onEvalEntity(std::string_view name, std::string&) override { return note("entity", name); }
    Status onSpecialSection(std::string_view id, std::string_view text) override { return note(id, text); }
    void onComment(std::string_view text) override { note("comment", text).ignore(); }
    Status onMeta(std::string_view text) override { return note("meta", text); }
    Status onProcessingInstruction(std::string_view text) override { return note("pi", text); }
    void onError(const Status& error) override { note("error", std::to_string(error.code())).ignore(); }

    // Gets the source as written, markup included, so that a test can compare it with the
    // document.
    Status onInput(std::string_view text) override {
        input += text;
        return {};
    }

private:
    static std::string describe(std::string_view uri, std::string_view localName) {
        return uri.empty() ? std::string(localName) : concat({"{", uri, "}", localName});
    }
};

} // namespace corvane::test
