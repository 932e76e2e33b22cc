// What the transfer events of every protocol say about a body: which way it moves, and how far it has come.
#pragma once

#include "foundation/percent.h"

namespace corvane {

enum class Direction { Sending = 0, Receiving = 1 };

} // namespace corvane
