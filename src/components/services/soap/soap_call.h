// A SOAP 1.1 call as the host describes it, and the envelope that carries it.
#pragma once

#include "foundation/status.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

inline constexpr std::string_view soapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr std::string_view soapEncodingNamespace = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr std::string_view soapEnvelopePrefix = "SOAP-ENV";
inline constexpr std::string_view soapContentType = "text/xml; charset=UTF-8";

struct SoapNamespace {
    std::string prefix;
    std::string uri;
};

/// A parameter of the request, or after an answer one of its return values.
struct SoapParam {
    std::string name;
    std::string value;
    /// Attributes as markup, such as `xsi:type="xsd:int"`.
    std::string attributes;
};

/// Which part of a parameter the envelope escapes: 0 its value, 1 the values in its attributes. Any other number
/// escapes neither, for hosts that pass markup.
using SoapValueFormat = std::uint8_t;
inline constexpr SoapValueFormat escapeValues = 0;
inline constexpr SoapValueFormat escapeAttributes = 1;

struct SoapCall {
    std::string method;
    std::string methodUri;
    std::string methodPrefix = "m";
    /// Markup for the method's start tag.
    std::string methodAttributes;
    /// No attribute when empty.
    std::string encodingStyle{soapEncodingNamespace};
    std::string encodingStyleAttribute = "encodingStyle";
    /// Markup for the Header element, which is left out when this is empty.
    std::string header;
    /// The first is the envelope's own.
    std::vector<SoapNamespace> namespaces{{std::string(soapEnvelopePrefix), std::string(soapEnvelopeNamespace)}};
    std::vector<SoapParam> params;
    SoapValueFormat valueFormat = 2;
};

/// The whole envelope on one line. Fails when the method has no name or no URI.
Result<std::string> buildEnvelope(const SoapCall& call);

} // namespace corvane
