// The plain rendering of an HTML text, built from its tags and characters as they come.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

class HtmlPlainText {
public:
    void startElement(std::string_view name);
    void endElement(std::string_view name);
    /// References are still as written, and none is cut in two.
    void addCharacters(std::string_view characters);
    /// White space next to markup.
    void addWhitespace(std::string_view whitespace);

    /// Whether this is the content of STYLE or SCRIPT, which is code and not for the reader.
    bool isInCode() const { return !codeElement_.empty(); }

    std::string take() { return std::move(text_); }

private:
    void addReference(std::string_view& characters);
    void addBlanks(std::string_view blanks);

    std::string text_;
    std::string codeElement_;
    bool inPreformatted_ = false;
};

} // namespace corvane
