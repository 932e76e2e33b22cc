/*
 * Parses a Config text and sends it through the virtual handleConfig(). The version here is the
 * last to be asked, so it refuses names that are not in its table.
 */
#include "foundation/engine/engine_base.h"

namespace corvane {

ConfigReply EngineBase::config(std::string_view text) {
    const ConfigRequest request = ConfigRequest::parse(text);
    ConfigReply reply = handleConfig(request);
    // A change or a failed query leaves the last error as it was.
    if (request.isQuery && reply.ok())
        setErrorText(*reply);
    return reply;
}

ConfigReply EngineBase::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<EngineBase> settings[] = {
        {"CodePage", setting<&EngineBase::codePage_>()},
        {"CharsetMode", setting<&EngineBase::charsetMode_>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    return unknownSetting();
}

void EngineBase::reset() {
    clearError();
    charsetMode_ = CharsetMode::Plain;
}

} // namespace corvane
