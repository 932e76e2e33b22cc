/*
 * Gives an engine its wait loop, its local address and the settings that TLS draws on. The first
 * engine constructed in a process also changes how the process takes SIGPIPE. handleConfig() looks
 * a name up in its own table, whose entries reach into the loop, the timeout and the TLS settings,
 * and passes on to EngineBase what it does not find.
 */
#include "transport/connection/socket_base.h"

#include "transport/sockets/resolver.h"

#include <openssl/rand.h>

#include <csignal>
#include <mutex>

namespace corvane {
namespace {

/// OpenSSL writes to its sockets without MSG_NOSIGNAL. A handler of the host's stays in place.
void ignoreBrokenPipes() {
    struct sigaction current {};
    // The default action would end the whole process on a write to a peer that has gone.
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGPIPE, SIG_IGN);
}

// Two settings that only mean something on another system.
int winsockStatus(const SocketBase& /*engine*/) {
    return 0;
}

bool usesSystemSspi(const SocketBase& /*engine*/) {
    return false;
}

} // namespace

SocketBase::SocketBase() {
    static std::once_flag once;
    std::call_once(once, ignoreBrokenPipes);
}

Status SocketBase::pumpOnce() {
    loop_->pump();
    return {};
}

std::string SocketBase::localHost() const {
    return localAddress_.isAny() ? machineName() : localAddress_.host();
}

Status SocketBase::setLocalHost(std::string_view host) {
    // The name is looked up at once, in the family that applies now. A failed lookup leaves the
    // old address in force.
    const Result<SocketAddress> address = resolveHost(host, addressFamily());
    CORVANE_TRY(address);
    localAddress_ = *address;
    return {};
}

SocketAddress SocketBase::localAddress(AddressFamily family) const {
    // A socket cannot bind to an address of the other family. With an IPv4 address set, an IPv6
    // socket therefore gets the unspecified IPv6 address.
    return localAddress_.family() == family ? localAddress_ : SocketAddress(family);
}

void SocketBase::setPrngSeed(std::string seed) {
    prngSeed_ = std::move(seed);
    // OpenSSL's generator belongs to the process, so the seed is mixed in for every engine, not
    // just this one.
    RAND_seed(prngSeed_.data(), static_cast<int>(prngSeed_.size()));
}

ConfigReply SocketBase::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<SocketBase> settings[] = {
        {"SelectWaitMillis", setting<&WaitLoop::sliceMs>()},
        {"AbsoluteTimeout", setting<&Timeout::absolute>()},
        {"TimeoutInMilliseconds", numericFlag<&Timeout::inMilliseconds, &Timeout::setInMilliseconds>()},
        {"WinsockStatus", setting<&winsockStatus>()},
        {"IgnoreExternalEvents", setting<&SocketBase::ignoreExternalEvents_>()},
        {"OpenSSLPrngSeedData", setting<&SocketBase::prngSeed_, &SocketBase::setPrngSeed>()},
        {"SSLSecurityFlags", setting<&TlsSettings::securityFlags>()},
        {"SSLIncludeCertChain", setting<&TlsSettings::includeCertChain>()},
        {"SSLEnabledProtocols", setting<&TlsSettings::enabledProtocols>()},
        {"SSLEnableRenegotiation", setting<&TlsSettings::enableRenegotiation>()},
        {"UseIPv6", setting<&SocketBase::useIPv6_>()},
        {"KerberosSPN", setting<&SocketBase::kerberosSpn_>()},
        {"UseSystemSSPI", setting<&usesSystemSspi>()},
        {"RecordToFile", setting<&SocketBase::transcriptPath_>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    return EngineBase::handleConfig(request);
}

} // namespace corvane
