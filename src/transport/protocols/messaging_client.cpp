#include "transport/protocols/messaging_client.h"

#include "foundation/text/ascii.h"

namespace corvane {
namespace {

std::string_view protocolErrorText(int code) {
    switch (code) {
    case CORVANE_ERR_SMPP_PROTOCOL:
        return "SMPP protocol error";
    case CORVANE_ERR_USER_ID_LOCKED:
        return "You cannot change UserId while connected";
    case CORVANE_ERR_PASSWORD_LOCKED:
        return "You cannot change Password while connected";
    case CORVANE_ERR_SMPP_VERSION_LOCKED:
        return "You cannot change SMPPVersion while connected";
    case CORVANE_ERR_FIELD_OUT_OF_RANGE:
        return "Field value out of range";
    case CORVANE_ERR_SMPP_VERSION:
        return "Unsupported SMPP Version";
    case CORVANE_ERR_RECIPIENT_INDEX:
        return "Recipient index out of bounds";
    case CORVANE_ERR_PARAMETER_TOO_LONG:
        return "Message parameter too long";
    case CORVANE_ERR_SERVER_DISCONNECTED:
        return "Server disconnected";
    default:
        return "General unspecified error";
    }
}

} // namespace

Status MessagingClient::setProtocolError(int code, std::string_view detail) {
    const std::string_view text = protocolErrorText(code);
    return {code, detail.empty() ? concat({text, "."}) : concat({text, " (", detail, ")."})};
}

void MessagingClient::appendElement(std::string& out, std::string_view name, std::string_view content) {
    append(out, {"<", name, ">", content, "</", name, ">"});
}

} // namespace corvane
