#include "components/services/soap/soap_answer.h"

#include "formats/xml/tree/xml_node.h"
#include "formats/xml/writing/xml_escaped_text.h"
#include "formats/xml/xml_error.h"

namespace corvane {
namespace {

constexpr std::string_view faultPath = "/Envelope/Body/Fault";
constexpr std::string_view bodyPath = "/Envelope/Body";

/// The attributes as XML, prefixes kept, so that a request built from them says the same.
std::string attributesOf(const XmlNode& element) {
    std::string text;
    for (int index = 0; index < element.attributeCount(); ++index) {
        const XmlAttribute attribute = element.attribute(index);
        append(text, {index == 0 ? "" : " ", xmlAttributeText(attribute.qualifiedName(), attribute.value)});
    }
    return text;
}

} // namespace

SoapAnswer::SoapAnswer() : parser_({.buildDom = true, .keepOriginalText = true}) {}

Status SoapAnswer::read(std::string_view text, std::vector<SoapParam>& params) {
    CORVANE_TRY(parser_.parse(text, XmlMarkup::Required));
    XmlDocument& answer = document();
    const Status fault = answer.evaluatePath(faultPath);
    if (fault.ok())
        return fail(CORVANE_ERR_SOAP_FAULT, "SOAP Fault. See the FaultCode or FaultString property for details.");
    if (fault.code() != CORVANE_ERR_XML_NO_SUCH_CHILD)
        return fault;
    CORVANE_TRY(answer.evaluatePath(bodyPath));
    if (answer.current().childCount() == 0)
        return xmlFailure(CORVANE_ERR_XML_NO_SUCH_CHILD);
    CORVANE_TRY(answer.evaluatePath("[1]"));

    const XmlNode response = answer.current();
    const int count = response.childCount();
    std::vector<SoapParam> found;
    found.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        const XmlNode child = response.child(k);
        found.push_back({child.qualifiedName(), std::string(child.text()), attributesOf(child)});
    }
    params = std::move(found);
    if (count > 0)
        CORVANE_TRY(answer.evaluatePath(concat({"[", std::to_string(count), "]"})));
    return {};
}

Result<std::string_view> SoapAnswer::faultField(std::string_view name) {
    const Status selected = document().evaluatePath(concat({faultPath, "/", name}));
    if (selected.code() == CORVANE_ERR_XML_NO_TREE)
        return std::string_view();
    CORVANE_TRY(selected);
    return document().current().text();
}

} // namespace corvane
