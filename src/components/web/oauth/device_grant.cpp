#include "components/web/oauth/device_grant.h"

#include "foundation/text/numbers.h"
#include "platform/clock.h"

#include <algorithm>
#include <limits>

namespace corvane {
namespace {

constexpr int defaultLifetimeSeconds = 1000;
constexpr int minPauseSeconds = 1;
constexpr int slowDownSeconds = 5;

std::int64_t clockAfter(int seconds) {
    return millisecondClock() + std::int64_t{seconds} * millisecondsPerSecond;
}

int numberIn(const TokenReply& reply, std::string_view name, int otherwise) {
    const std::string_view text = reply.value(name);
    return text.empty() ? otherwise : leadingInt(text);
}

} // namespace

std::string DeviceGrant::begin(const TokenReply& reply) {
    const auto standardUrl = reply.find("verification_uri");
    const auto draftUrl = reply.find("verification_url");
    start(reply.value("device_code"), numberIn(reply, "expires_in", defaultLifetimeSeconds),
          draftUrl && !standardUrl ? DeviceDialect::Draft : DeviceDialect::Standard);
    pollingInterval = numberIn(reply, "interval", pollingInterval);
    return std::string(standardUrl.value_or(draftUrl.value_or("")));
}

void DeviceGrant::resume(std::string_view deviceCode) {
    if (deviceCode != deviceCode_)
        start(deviceCode, defaultLifetimeSeconds, DeviceDialect::Standard);
}

bool DeviceGrant::hasExpired() const {
    return millisecondClock() >= expiryMs_;
}

std::int64_t DeviceGrant::endOfPause() const {
    return std::min(clockAfter(std::max(pollingInterval, minPauseSeconds)), expiryMs_);
}

void DeviceGrant::slowDown() {
    pollingInterval = std::clamp(pollingInterval, 0, std::numeric_limits<int>::max() - slowDownSeconds);
    pollingInterval += slowDownSeconds;
}

void DeviceGrant::start(std::string_view deviceCode, int lifetimeSeconds, DeviceDialect dialect) {
    deviceCode_ = deviceCode;
    dialect_ = dialect;
    expiryMs_ = clockAfter(lifetimeSeconds);
}

} // namespace corvane
