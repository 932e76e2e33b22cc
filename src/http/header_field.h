// One header of a request or a response.
#pragma once

#include <string>

namespace corvane {

struct HeaderField {
    std::string name;
    std::string value;
};

} // namespace corvane
