// The engine of the SOAP component. It builds an envelope from the call that the host describes, posts it, keeps the
// answer in PostData and reads it into the answer's document. The request and the answer take turns in PostData.
#pragma once

#include "components/common/xml_cursor.h"
#include "components/services/soap/soap_answer.h"
#include "http/https_engine.h"

namespace corvane {

class SoapEngine final : public HttpsEngine {
public:
    SoapEngine();

    // The call
    const std::string& method() const { return call_.method; }
    void setMethod(std::string name);
    const std::string& methodUri() const { return call_.methodUri; }
    void setMethodUri(std::string uri);
    /// "MethodURI#Method" until it is set, and again after each change of either.
    std::string soapAction;
    SoapCall& call() { return call_; }

    int namespaceCount() const { return static_cast<int>(call_.namespaces.size()); }
    /// A negative count changes nothing; more add empty declarations.
    void setNamespaceCount(int count);
    const std::string& namespacePrefix(int index) const { return call_.namespaces[index].prefix; }
    void setNamespacePrefix(int index, std::string prefix) { call_.namespaces[index].prefix = std::move(prefix); }
    const std::string& namespaceUri(int index) const { return call_.namespaces[index].uri; }
    void setNamespaceUri(int index, std::string uri) { call_.namespaces[index].uri = std::move(uri); }
    void addNamespace(std::string prefix, std::string uri);

    int paramCount() const { return static_cast<int>(call_.params.size()); }
    void setParamCount(int count);
    SoapParam& param(int index) { return call_.params[index]; }
    void addParam(std::string name, std::string value);
    /// The first parameter's value: after an answer, the first return value.
    const std::string& returnValue();
    /// Clears the last error first.
    Result<std::string> paramValue(std::string_view name);

    // The packet: the envelope before a call, the answer after it
    const std::string& postData() const { return session().postData(); }
    Status setPostData(std::string packet);

    // The actions. None can start from an event of another.
    Status buildPacket();
    Status evaluatePacket();
    /// Posts PostData as it is, and keeps the answer there without reading it.
    Status sendPacket() { return post(Packet::AsItIs); }
    /// Builds, posts and reads.
    Status sendRequest() { return post(Packet::Built); }
    /// Empties the packet, the answer and the parameters, and the HTTP request's state. The call's description stays.
    Status reset();

    // The answer
    XmlCursor& cursor() { return cursor_; }
    XmlParser& answerParser() { return answer_.parser(); }
    const std::string& xPath() const { return xPath_; }
    /// Kept even when nothing is found there.
    Status setXPath(std::string path);
    Result<bool> hasXPath(std::string_view path) const { return answer_.parser().document().hasPath(path); }
    Result<std::string> attributeValue(std::string_view name) const;
    /// Each clears the last error and selects its element of the fault.
    Result<std::string_view> faultActor() { return faultField("faultactor"); }
    Result<std::string_view> faultCode() { return faultField("faultcode"); }
    Result<std::string_view> faultString() { return faultField("faultstring"); }

private:
    enum class Packet { AsItIs, Built };

    ConfigReply handleConfig(const ConfigRequest& request) override;

    // Only the answer's transfers are told, and without their data.
    void notifyStartTransfer(Direction direction) override;
    void fireTransfer(const TransferProgress& progress) override;
    void notifyEndTransfer(Direction direction) override;

    /// Into PostData, with its ContentType.
    Status buildInto();
    Status post(Packet packet);
    Status takeAnswer(Packet packet);
    Status readAnswer();
    Result<std::string_view> faultField(std::string_view name);
    void composeSoapAction() { soapAction = concat({call_.methodUri, "#", call_.method}); }

    SoapCall call_;
    SoapAnswer answer_;
    XmlCursor cursor_{answer_.parser()};
    std::string xPath_;
};

inline DocumentCursor& reach(SoapEngine& engine, Collaborator<DocumentCursor>) {
    return engine.cursor();
}

inline XmlParser& reach(SoapEngine& engine, Collaborator<XmlParser>) {
    return engine.answerParser();
}

inline XmlOptions& reach(SoapEngine& engine, Collaborator<XmlOptions>) {
    return engine.answerParser().options();
}

inline SoapCall& reach(SoapEngine& engine, Collaborator<SoapCall>) {
    return engine.call();
}

} // namespace corvane
