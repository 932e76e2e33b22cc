#include "http/https_engine.h"

namespace corvane {

ConfigReply HttpsEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<HttpsEngine> winInetSettings[] = {
        {"UseWinInet", setting<&HttpsEngine::useWinInet_>()},
        {"UseWinInetCookies", setting<&HttpsEngine::useWinInetCookies_>()},
    };
    if (const auto* found = findSetting(winInetSettings, request))
        return found->apply(*this, request);
    return HttpEngine::handleConfig(request);
}

} // namespace corvane
