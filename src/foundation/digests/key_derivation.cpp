/*
 * Stretches a pass phrase and a salt to the length asked for by appending digests, each fed with
 * the one before.
 */
#include "foundation/digests/key_derivation.h"

#include "foundation/text/ascii.h"

namespace corvane {

std::string DigestKeyDerivation::derive(std::size_t length) const {
    std::string chain;
    std::string link;
    while (chain.size() < length) {
        link = digest(order == DerivationOrder::PreviousFirst ? concat({link, password, salt})
                                                              : concat({password, link, salt}));
        // Starts at 1 because the link has been digested once already.
        for (int applied = 1; applied < count; ++applied)
            link = digest(link);
        chain += link;
    }
    // With MD5, 24 bytes take two links of 16, cut here.
    chain.resize(length);
    return chain;
}

} // namespace corvane
