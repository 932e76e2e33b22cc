// Host names to addresses, through the system's resolver. A lookup blocks for as long as the resolver takes.
#pragma once

#include "foundation/status.h"
#include "platform/socket_address.h"

#include <string_view>

namespace corvane {

/// The host's first address of that family; for the empty text, the one that isAny(); for "localhost" and the names
/// that end in ".localhost", in any case and with or without a final dot, the loopback address without a lookup. An
/// IPv6 address may end in "%" and the name of an interface.
Result<SocketAddress> resolveHost(std::string_view host, AddressFamily family);

} // namespace corvane
