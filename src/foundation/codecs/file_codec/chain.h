// Codecs in a row.
#pragma once

#include "foundation/codecs/codec.h"

#include <memory>

namespace corvane {

/// A codec that passes the output of the first through the second.
std::unique_ptr<Codec> chain(std::unique_ptr<Codec> first, std::unique_ptr<Codec> second);

} // namespace corvane
