// Reads for an XmlTokenizer the markup that opens with "<?" or "<!": a processing instruction, a comment, a declaration
// or a section.
#pragma once

#include "formats/xml/reading/xml_scanner.h"
#include "formats/xml/reading/xml_token_sink.h"
#include "formats/xml/xml_options.h"

#include <string>

namespace corvane {

class XmlSpecialMarkup {
public:
    XmlSpecialMarkup(XmlScanner& input, XmlTokenSink& sink, const XmlOptions& options)
        : input_(input), sink_(sink), options_(options) {}

    /// Behind a "<": takes the "?" or "!", if one comes next. This and step() need a byte to read.
    bool begin();
    Status step();

    bool hasEnded() const { return state_ == State::Ended || wasSection(); }
    bool wasSection() const { return state_ == State::SectionEnded; }
    /// An XML comment goes to the sink before its ">" is read.
    bool hasReported() const { return hasEnded() || state_ == State::XmlCommentEnd; }

private:
    enum class State {
        Instruction,
        AfterBang,
        AfterBangDash,
        XmlComment,
        XmlCommentDash,
        XmlCommentEnd,
        HtmlComment,
        Declaration,
        DeclarationEnclosure,
        SectionId,
        SectionText,
        SectionEnded,
        Ended,
    };

    /// Each serves the state of its name.
    Status readInstruction();
    Status readAfterBang();
    Status readAfterBangDash();
    Status readXmlComment();
    Status readXmlCommentDash();
    Status readXmlCommentEnd();
    Status readHtmlComment();
    Status readDeclaration();
    Status readDeclarationEnclosure();
    Status readSectionId();
    Status readSectionText();

    Status enter(State state);
    Status beginDeclaration();

    XmlScanner& input_;
    XmlTokenSink& sink_;
    const XmlOptions& options_;

    State state_ = State::Ended;
    /// What ends a quoted or bracketed part of a declaration.
    char closer_ = 0;
    /// The text so far; of a section, its id.
    std::string token_;
    std::string sectionText_;
};

} // namespace corvane
