// Keeps the values that were computed for the host, so that the pointers it was given stay valid. Each property
// element and each method has a place of its own, which changes only when its value does.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace corvane {

/// The text that stands wherever there is none.
inline constexpr const char* emptyText = "";

class AnswerStore {
public:
    const std::string& keep(int number, int index, std::string value);
    std::int64_t& keep(int number, std::int64_t value) { return numbers_[number] = value; }

private:
    std::unordered_map<std::uint64_t, std::string> texts_;
    std::unordered_map<int, std::int64_t> numbers_;
};

} // namespace corvane
