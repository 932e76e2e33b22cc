// The HTTP engine of the components that also accept the two WinInet settings, which have no effect on this platform.
#pragma once

#include "http/http_engine.h"

namespace corvane {

class HttpsEngine : public HttpEngine {
protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;

private:
    bool useWinInet_ = false;
    bool useWinInetCookies_ = true;
};

} // namespace corvane
