// The pace of the device flow (RFC 8628 section 3.5): when to ask for the token, and for how long.
#pragma once

#include "components/web/oauth/oauth_client.h"

#include <cstdint>
#include <string>

namespace corvane {

class DeviceGrant {
public:
    /// Takes the answer to a device-code request, and gives the URL that the user must visit.
    std::string begin(const TokenReply& reply);
    /// For any code but the one that begin() saw, the default lifetime starts now.
    void resume(std::string_view deviceCode);

    const std::string& deviceCode() const { return deviceCode_; }
    DeviceDialect dialect() const { return dialect_; }
    bool hasExpired() const;
    /// When a pause that starts now ends, on the millisecond clock.
    std::int64_t endOfPause() const;
    void slowDown();

    /// In seconds.
    int pollingInterval = 5;

private:
    void start(std::string_view deviceCode, int lifetimeSeconds, DeviceDialect dialect);

    std::string deviceCode_;
    DeviceDialect dialect_ = DeviceDialect::Standard;
    std::int64_t expiryMs_ = 0;
};

} // namespace corvane
