// What every fuzz target needs. A target is one CORVANE_FUZZ(input) { ... } that aborts when something is wrong.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace corvane::fuzz {

inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "This does not hold: %s\n", what);
        std::abort();
    }
}

/// Takes the first byte off the input, to choose a mode or a size with; 0 when there is none.
inline unsigned takeByte(std::string_view& input) {
    if (input.empty())
        return 0;
    const auto byte = static_cast<unsigned char>(input.front());
    input.remove_prefix(1);
    return byte;
}

/// Takes the first byte off the input, and gives the option that it stands for.
auto takeChoice(std::string_view& input, const auto& options) {
    return options[takeByte(input) % options.size()];
}

} // namespace corvane::fuzz

#define CORVANE_FUZZ(input)                                                             \
    static void fuzzOne(std::string_view);                                              \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        fuzzOne({reinterpret_cast<const char*>(data), size});                           \
        return 0;                                                                       \
    }                                                                                   \
    static void fuzzOne(std::string_view input)
