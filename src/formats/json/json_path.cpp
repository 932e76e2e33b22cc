#include "formats/json/json_path.h"

#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

#include <optional>
#include <vector>

namespace corvane {
namespace {

/// Picks one of the nodes that its name matches.
struct Step {
    std::string_view name;
    /// How many matches are passed over.
    std::int64_t skip = 0;
    bool fromLast = false;

    bool matchesAll() const { return name.empty() || name == "*"; }
};

std::string_view trimSpaces(std::string_view text) {
    return trim(text, " ");
}

std::optional<Step> parseIndexedStep(std::string_view name, std::string_view index) {
    if (index.empty())
        return Step{name};
    if (!skipPrefix(index, "last()")) {
        const std::int64_t position = parseCount(index).value_or(0);
        return position > 0 ? std::optional(Step{name, position - 1}) : std::nullopt;
    }

    const std::string_view offset = trimSpaces(index);
    const std::string_view digits = offset.starts_with('-') ? trimSpaces(offset.substr(1)) : std::string_view();
    const std::optional<std::int64_t> skip = digits.empty() ? 0 : parseCount(digits);
    return skip ? std::optional(Step{name, *skip, true}) : std::nullopt;
}

std::optional<Step> parseStep(std::string_view text) {
    const std::size_t open = text.find('[');
    const std::size_t close = text.find(']', open);
    if (close == std::string_view::npos)
        return Step{text};
    return parseIndexedStep(trimSpaces(text.substr(0, open)), trimSpaces(text.substr(open + 1, close - open - 1)));
}

JsonNode pickChild(JsonNode parent, const Step& step) {
    const int count = parent.childCount();
    const auto candidate = [&](int rank) { return parent.child(step.fromLast ? count - 1 - rank : rank); };
    if (step.matchesAll())
        return step.skip < count ? candidate(static_cast<int>(step.skip)) : JsonNode();

    JsonNode inAnyCase;
    std::int64_t matches = 0;
    std::int64_t exactMatches = 0;
    for (int rank = 0; rank < count; ++rank) {
        const JsonNode child = candidate(rank);
        if (child.name() == step.name && exactMatches++ == step.skip)
            return child;
        if (equalsNoCase(child.name(), step.name) && matches++ == step.skip)
            inAnyCase = child;
    }
    return inAnyCase;
}

JsonNode pickRoot(JsonNode root, const Step& step) {
    return step.skip == 0 && (step.matchesAll() || equalsNoCase(root.name(), step.name)) ? root : JsonNode();
}

JsonNode takeStep(JsonNode node, std::string_view text, bool namesRoot) {
    if (text == ".")
        return node;
    if (text == "..")
        return node.parent();
    const auto step = parseStep(text);
    if (!step)
        return {};
    return namesRoot ? pickRoot(node, *step) : pickChild(node, *step);
}

} // namespace

JsonNode findJsonNode(std::string_view path, JsonNode root, JsonNode context) {
    bool namesRoot = path.starts_with('/') || !context;
    JsonNode node = namesRoot ? root : context;
    while (node && !path.empty()) {
        if (const std::string_view step = takeUntil(path, '/'); !step.empty()) {
            node = takeStep(node, step, namesRoot);
            namesRoot = false;
        }
    }
    return node;
}

std::string jsonPathText(JsonNode node) {
    std::vector<JsonNode> lineage;
    for (; node; node = node.parent())
        lineage.push_back(node);

    std::string path;
    for (auto step = lineage.rbegin(); step != lineage.rend(); ++step) {
        if (step->name().empty())
            append(path, {"/[", std::to_string(step->index() + 1), "]"});
        else
            append(path, {"/", step->name()});
    }
    return path;
}

} // namespace corvane
