#include "components/services/soap/soap_engine.h"

#include "foundation/files/file_handle.h"
#include "foundation/text/ascii.h"
#include "transport/protocols/http_status.h"

namespace corvane {
namespace {

ConfigReply subtreeAnswer(SoapEngine& engine, const ConfigRequest& /*request*/) {
    const Result<std::string_view> text = engine.answerParser().getSubtreeText();
    return std::string(text.ok() ? *text : "");
}

ConfigReply contentsAnswer(SoapEngine& engine, const ConfigRequest& /*request*/) {
    const Result<std::string_view> text = engine.answerParser().getContentsText();
    return std::string(text.ok() ? *text : "");
}

ConfigReply packetAnswer(SoapEngine& engine, const ConfigRequest& /*request*/) {
    return engine.postData();
}

/// Whether the server has taken a one-way call and says no more (SOAP 1.1 over HTTP, and RFC 9110 section 15.3).
bool isBareAcknowledgement(const HttpResponse& response) {
    return response.transferredData.empty() &&
           (response.statusCode == http_status::accepted || response.statusCode == http_status::noContent);
}

} // namespace

SoapEngine::SoapEngine() {
    composeSoapAction();
}

void SoapEngine::setMethod(std::string name) {
    call_.method = std::move(name);
    composeSoapAction();
}

void SoapEngine::setMethodUri(std::string uri) {
    call_.methodUri = std::move(uri);
    composeSoapAction();
}

void SoapEngine::setNamespaceCount(int count) {
    if (count >= 0)
        call_.namespaces.resize(static_cast<std::size_t>(count));
}

void SoapEngine::addNamespace(std::string prefix, std::string uri) {
    call_.namespaces.push_back({std::move(prefix), std::move(uri)});
}

void SoapEngine::setParamCount(int count) {
    if (count >= 0)
        call_.params.resize(static_cast<std::size_t>(count));
}

void SoapEngine::addParam(std::string name, std::string value) {
    call_.params.push_back({.name = std::move(name), .value = std::move(value)});
}

const std::string& SoapEngine::returnValue() {
    static const std::string none;
    if (call_.params.empty()) {
        setErrorText("Invalid param index (out of range).");
        return none;
    }
    clearError();
    return call_.params.front().value;
}

Result<std::string> SoapEngine::paramValue(std::string_view name) {
    clearError();
    for (const SoapParam& param : call_.params)
        if (equalsNoCase(param.name, name))
            return param.value;
    return fail(CORVANE_ERR_SOAP_NO_PARAM, "Parameter does not exist.");
}

Status SoapEngine::setPostData(std::string packet) {
    CORVANE_TRY(checkIdle());
    session().setPostData(std::move(packet));
    return {};
}

Status SoapEngine::buildPacket() {
    CORVANE_TRY(checkIdle());
    return buildInto();
}

Status SoapEngine::buildInto() {
    Result<std::string> envelope = buildEnvelope(call_);
    CORVANE_TRY(envelope);
    settings().contentType = soapContentType;
    session().setPostData(std::move(*envelope));
    return {};
}

Status SoapEngine::evaluatePacket() {
    CORVANE_TRY(checkIdle());
    return readAnswer();
}

Status SoapEngine::reset() {
    CORVANE_TRY(checkIdle());
    CORVANE_TRY(resetRequest());
    answer_.reset();
    call_.params.clear();
    return {};
}

Status SoapEngine::setXPath(std::string path) {
    xPath_ = std::move(path);
    return cursor_.select(xPath_);
}

Result<std::string> SoapEngine::attributeValue(std::string_view name) const {
    if (const auto value = answer_.parser().findAttribute(name))
        return std::string(*value);
    return fail(CORVANE_ERR_SOAP_NO_ATTRIBUTE, "Attribute does not exist.");
}

Status SoapEngine::post(Packet packet) {
    return performAction([&] {
        if (packet == Packet::Built)
            CORVANE_TRY(buildInto());
        HttpRequest request = session().makeRequest(HttpAction::Post);
        if (request.contentType.empty())
            request.contentType = soapContentType;
        // Sent even when empty, as SOAP 1.1 section 6.1.1 allows. A line break in it fails the request unsent.
        request.headers.addHeader("SOAPAction", soapAction);
        request.readResponse = [this, packet] { return takeAnswer(packet); };

        const Status sent = HttpsEngine::sendRequest(std::move(request));
        const HttpResponse& answer = response();
        if (sent.code() != CORVANE_ERR_HTTP_STATUS || !answer.isRefusal() || !containsNoCase(answer.contentType, "xml"))
            return sent;
        // A refusal in XML may be a fault, which says more than the status does.
        session().setPostData(answer.transferredData);
        const Status read = readAnswer();
        return read.code() == CORVANE_ERR_SOAP_FAULT ? read : sent;
    });
}

Status SoapEngine::takeAnswer(Packet packet) {
    const HttpResponse& answer = response();
    const std::string& file = settings().localFile;
    if (!file.empty() && answer.bytesTransferred > 0) {
        Result<std::string> received = readWholeFile(file);
        CORVANE_TRY(received);
        session().setPostData(std::move(*received));
    } else {
        session().setPostData(answer.transferredData);
    }
    if (packet == Packet::AsItIs)
        return {};
    if (isBareAcknowledgement(answer)) {
        answer_.reset();
        call_.params.clear();
        return {};
    }
    return readAnswer();
}

Status SoapEngine::readAnswer() {
    clearError();
    return answer_.read(postData(), call_.params);
}

Result<std::string_view> SoapEngine::faultField(std::string_view name) {
    clearError();
    return answer_.faultField(name);
}

ConfigReply SoapEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<SoapEngine> soapSettings[] = {
        {"MethodNamespacePrefix", setting<&SoapCall::methodPrefix>()},
        {"EncodingStyleNamespacePrefix", setting<&SoapCall::encodingStyleAttribute>()},
        {"XSubTree", customSetting<&subtreeAnswer>()},
        {"XContents", customSetting<&contentsAnswer>()},
        {"CacheContent", setting<&XmlOptions::keepOriginalText>()},
        {"IgnoreBadAttributePrefixes", setting<&XmlOptions::ignoreBadAttributePrefixes>()},
        {"IgnoreBadElementPrefixes", setting<&XmlOptions::ignoreBadElementPrefixes>()},
        {"RequestPacket", customSetting<&packetAnswer>()},
        {"MethodAttributes", setting<&SoapCall::methodAttributes>()},
        {"PreserveWhitespace", setting<&XmlOptions::preserveWhitespace>()},
    };
    if (const auto* found = findSetting(soapSettings, request))
        return found->apply(*this, request);
    return HttpsEngine::handleConfig(request);
}

void SoapEngine::notifyStartTransfer(Direction direction) {
    if (direction == Direction::Receiving)
        HttpsEngine::notifyStartTransfer(direction);
}

void SoapEngine::fireTransfer(const TransferProgress& progress) {
    if (progress.direction == Direction::Receiving)
        fire(Event::Transfer, static_cast<int>(progress.direction), progress.count, progress.percent);
}

void SoapEngine::notifyEndTransfer(Direction direction) {
    if (direction == Direction::Receiving)
        HttpsEngine::notifyEndTransfer(direction);
}

} // namespace corvane
