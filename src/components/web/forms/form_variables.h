// What a form consists of: its variables and its files, each in a list that array properties can reach.
#pragma once

#include "foundation/containers/element_count.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct FormVariable {
    std::string name;
    std::string value;
    /// Only an upload sends it. Until the host sets one it is guessed from the value.
    std::optional<std::string> contentType;
};

struct FileVariable {
    std::string name;
    std::string path;
    std::string contentType;
    /// Stands in for the file's contents, unless it is empty.
    std::string data;
};

inline constexpr std::string_view badFormVarIndex = "Invalid form variable index (out of range).";

/// The caller checks each index.
template <typename Variable>
struct VariableList {
    std::size_t count() const { return items.size(); }
    /// A negative count changes nothing.
    void setCount(int count) { setElementCount(items, count); }

    Variable& at(int index) { return items[static_cast<std::size_t>(index)]; }

    template <std::string Variable::*field>
    std::string_view get(int index) {
        return at(index).*field;
    }
    template <std::string Variable::*field>
    void set(int index, std::string text) {
        at(index).*field = std::move(text);
    }

    std::vector<Variable> items;
};

using FormVariables = VariableList<FormVariable>;
using FileVariables = VariableList<FileVariable>;

} // namespace corvane
