// Writes an XML document to memory or to a file, a step at a time. It indents, escapes, and declares the namespaces
// that are not in force yet. A step that is refused writes nothing.
#pragma once

#include "foundation/engine/settings.h"
#include "foundation/files/file_handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct XmlFormat {
    std::string indent = "\t";
    std::string lineBreak = "\r\n";
    std::string quoteChar = "\"";
    /// Only named in the declaration: nothing is converted.
    std::string charset = "utf-8";
};

struct XmlDeclaration {
    std::string_view version = "1.0";
    bool withEncoding = true;
    bool standalone = false;
};

class XmlWriter {
public:
    explicit XmlWriter(XmlFormat format = {}) : format_(std::move(format)) {}

    /// QuoteChar and Charset.
    ConfigReply config(const ConfigRequest& request);
    /// The file is created by the next step. Once writing to it has failed, every step fails until reset().
    void setOutputFile(std::string_view path) { outputFile_ = path; }
    /// What has been written without a file.
    const std::string& output() const { return output_; }
    /// Forgets the format, the output, the open elements and a failure. The file stays.
    void reset();

    Status writeDeclaration(const XmlDeclaration& declaration = {});
    /// A prefixed name without a URI relies on a declaration made elsewhere.
    Status startElement(std::string_view name, std::string_view namespaceUri = {});
    /// "xmlns" and "xmlns:p" ask for a declaration of the namespace in `value`.
    Status writeAttribute(std::string_view name, std::string_view namespaceUri, std::string_view value);
    Status endElement();
    Status writeElement(std::string_view name, std::string_view namespaceUri, std::string_view text);

    /// These do nothing at all for an empty text.
    Status writeText(std::string_view text);
    Status writeCData(std::string_view text);
    Status writeComment(std::string_view text);
    Status writeRaw(std::string_view text);
    /// Like writeText(), but an empty text counts too: the element becomes <a></a> instead of <a />.
    Status writeEscapedText(std::string_view text);

    /// Ends the open elements and closes the file.
    Status close();

private:
    enum class Position { Start, InStartTag, AfterEndTag, AfterOther };

    struct Binding {
        std::string prefix;
        std::string uri;
        /// False where the open tag relies on a declaration further out, which then may not change on this tag.
        bool isDeclaredHere = true;
    };

    struct Scope {
        std::string name;
        /// Where the element's own declarations begin in bindings_.
        std::size_t firstBinding;
        /// Mixed content gets no line breaks, since they would change it.
        bool hasContent = false;
    };

    Status prepareOutput();
    Status flush();
    Status writeContent(std::string_view markup);

    Status bind(std::string_view prefix, std::string_view uri);
    void finishStartTag(std::string_view closer = ">");
    void startLine(std::size_t depth);
    void appendAttribute(std::string_view name, std::string_view value);

    XmlFormat format_;
    std::string outputFile_;
    FileHandle file_;
    Status failure_;
    std::string output_;

    Position position_ = Position::Start;
    std::vector<Scope> scopes_;
    std::vector<Binding> bindings_;
};

} // namespace corvane
