// The base of the messaging engines, whose peers speak whenever they like. Such an engine queues what onDataIn() brings
// and raises its events from onStreamPassDone(), where the host can answer and wait.
#pragma once

#include "transport/connection/client_connection.h"

namespace corvane {

class MessagingClient : public ClientConnection {
public:
    MessagingClient() { lineMode = false; }

    /// The failure with the code's text, and any detail after it in parentheses.
    static Status setProtocolError(int code, std::string_view detail = {});
    /// Appends an XML element. Escaping the content is the caller's business.
    static void appendElement(std::string& out, std::string_view name, std::string_view content);
};

} // namespace corvane
