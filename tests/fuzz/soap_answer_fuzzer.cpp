// The input is a byte for the reader's options and the answer to a SOAP call.
#include "components/services/soap/soap_answer.h"
#include "fuzz/fuzz.h"

#include <bitset>

using namespace corvane;

namespace {

/// What a request built from the return values says, read back the same way.
std::vector<SoapParam> readBack(const std::vector<SoapParam>& params) {
    SoapCall call{.method = "R", .methodUri = "urn:r", .params = params, .valueFormat = escapeValues};
    const Result<std::string> envelope = buildEnvelope(call);
    fuzz::require(envelope.ok(), "an envelope can be built from any answer");
    SoapAnswer answer;
    answer.parser().options().ignoreBadAttributePrefixes = true;
    answer.parser().options().ignoreBadElementPrefixes = true;
    std::vector<SoapParam> again;
    const Status read = answer.read(*envelope, again);
    fuzz::require(read.ok() || params.empty(), "the return values go back as a well-formed request");
    return again;
}

} // namespace

CORVANE_FUZZ(input) {
    const std::bitset<8> switches = fuzz::takeByte(input);
    SoapAnswer answer;
    XmlOptions& options = answer.parser().options();
    options.preserveWhitespace = switches[0];
    options.ignoreBadAttributePrefixes = switches[1];
    options.ignoreBadElementPrefixes = switches[2];
    options.keepOriginalText = !switches[3];

    const std::vector<SoapParam> request{{"a", "1", ""}};
    std::vector<SoapParam> params = request;
    const Status read = answer.read(input, params);
    for (const std::string_view field : {"faultcode", "faultstring", "faultactor"})
        (void)answer.faultField(field);
    if (read.failed()) {
        fuzz::require(!read.text().empty(), "a failure has a text");
        fuzz::require(params.size() == 1 && params[0].name == "a" && params[0].value == "1",
                      "a failed answer leaves the request's parameters");
        return;
    }
    const std::vector<SoapParam> again = readBack(params);
    fuzz::require(again.size() == params.size(), "every return value goes back");
    for (std::size_t i = 0; i < again.size() && !switches[0]; ++i)
        fuzz::require(again[i].attributes == params[i].attributes, "attributes go back as they came");
}
