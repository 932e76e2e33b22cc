// Reads the answer to a SOAP call into a document: either a fault, whose fields the host reads by path, or a method
// response, whose child elements become the return parameters. It takes bytes and knows no connection.
#pragma once

#include "components/services/soap/soap_call.h"
#include "formats/xml/xml_parser.h"

namespace corvane {

class SoapAnswer {
public:
    SoapAnswer();

    XmlParser& parser() { return parser_; }
    const XmlParser& parser() const { return parser_; }
    XmlDocument& document() { return parser_.document(); }
    void reset() { parser_.reset(); }

    /// Parses the text up to its first NUL. A method response replaces the parameters and leaves its last one selected;
    /// a fault leaves them as they were and fails with CORVANE_ERR_SOAP_FAULT.
    Status read(std::string_view text, std::vector<SoapParam>& params);

    /// Selects faultcode, faultstring or faultactor, and gives its text. Without a document that is the empty text.
    Result<std::string_view> faultField(std::string_view name);

private:
    XmlParser parser_;
};

} // namespace corvane
