#include "components/services/soap/soap_call.h"

#include "formats/xml/writing/xml_body_writer.h"
#include "foundation/text/ascii.h"

namespace corvane {

Result<std::string> buildEnvelope(const SoapCall& call) {
    if (call.method.empty())
        return fail(CORVANE_ERR_SOAP_NO_METHOD, "No method name. Please specify a valid Method.");
    if (call.methodUri.empty())
        return fail(CORVANE_ERR_SOAP_NO_METHOD_URI, "No method URI. Please specify a valid MethodURI.");

    const std::vector<SoapNamespace>& namespaces = call.namespaces;
    const std::string_view given = namespaces.empty() ? "" : std::string_view(namespaces.front().prefix);
    const std::string_view envelope = given.empty() ? soapEnvelopePrefix : given;
    using Content = XmlBodyWriter::Content;
    const Content valueContent = call.valueFormat == escapeValues ? Content::Escaped : Content::Markup;

    std::string packet;
    packet.reserve(512);
    XmlBodyWriter out(packet);
    out.declaration();
    out.openTag(envelope, "Envelope");
    out.declareNamespace(envelope, namespaces.empty() ? "" : std::string_view(namespaces.front().uri));
    if (!call.encodingStyle.empty())
        out.attribute(concat({envelope, ":", call.encodingStyleAttribute}), call.encodingStyle);
    for (std::size_t i = 1; i < namespaces.size(); ++i)
        out.declareNamespace(namespaces[i].prefix, namespaces[i].uri);
    out.closeTag();

    if (!call.header.empty()) {
        out.openTag(envelope, "Header");
        out.closeTag();
        out.content(call.header, Content::Markup);
        out.endTag(envelope, "Header");
    }
    out.openTag(envelope, "Body");
    out.closeTag();
    out.openTag(call.methodPrefix, call.method);
    out.declareNamespace(call.methodPrefix, call.methodUri);
    out.attributeMarkup(call.methodAttributes);
    out.closeTag();
    for (const SoapParam& param : call.params) {
        if (param.name.empty())
            continue;
        out.element(param.name,
                    call.valueFormat == escapeAttributes ? escapeAttributeValues(param.attributes) : param.attributes,
                    param.value, valueContent);
    }
    out.endTag(call.methodPrefix, call.method);
    out.endTag(envelope, "Body");
    out.endTag(envelope, "Envelope");
    return packet;
}

} // namespace corvane
