#include "formats/xml/tree/xml_path.h"

#include "formats/xml/tree/xml_dom_file.h"
#include "formats/xml/xml_error.h"
#include "foundation/text/numbers.h"

#include <algorithm>
#include <limits>

namespace corvane {
namespace {

constexpr ByteSet quotes("\"'");
constexpr std::string_view lastSpellings[] = {"last()", "Last()", "LAST()"};

Status invalidPath() {
    return xmlFailure(CORVANE_ERR_XML_XPATH);
}

struct AttributeTest {
    /// Takes "name]" or "name=value]" off the text. A value in quotes may hold any other byte.
    static std::optional<AttributeTest> take(std::string_view& text) {
        AttributeTest test{takeFront(text, text.find_first_of("=]"))};
        if (skipPrefix(text, "=")) {
            const std::string_view quote = text.substr(0, std::min<std::size_t>(quotes.span(text), 1));
            const std::size_t quotedEnd = text.find(concat({quote, "]"}), quote.size());
            std::string_view value =
                takeFront(text, text.find(']', quotedEnd == std::string_view::npos ? 0 : quotedEnd));
            value.remove_prefix(quote.size());
            if (!value.empty() && quotes.contains(value.back()))
                value.remove_suffix(1);
            test.value = value;
        }
        return skipPrefix(text, "]") && !test.name.empty() ? std::optional(test) : std::nullopt;
    }

    bool holdsFor(XmlNode node) const {
        for (int index = 0; index < node.attributeCount(); ++index)
            if (const XmlAttribute found = node.attribute(index);
                found.localName == name && (!value || found.value == *value))
                return true;
        return false;
    }

    XmlNode firstAmong(XmlNode parent, std::string_view childName) const {
        for (int index = 0; index < parent.childCount(); ++index)
            if (const XmlNode child = parent.child(index); child.isNamed(childName) && holdsFor(child))
                return child;
        return {};
    }

    std::string_view name;
    std::optional<std::string_view> value;
};

class PathWalk {
public:
    PathWalk(const XmlNodeStore& store, XmlPosition from, std::string_view path)
        : root_(store, 0), at_(std::move(from)), rest_(path) {}

    Result<XmlPosition> run() {
        if (!rest_.empty() && !root_)
            return xmlFailure(CORVANE_ERR_XML_NO_TREE);
        while (!rest_.empty())
            CORVANE_TRY(step());
        return std::move(at_);
    }

private:
    Status step() {
        const bool atStart = std::exchange(atStart_, false);
        if (skipPrefix(rest_, "/"))
            return atStart ? startAtTop() : Status();
        if (atStart && skipPrefix(rest_, "*"))
            return jumpToRecord();
        if (skipPrefix(rest_, ".."))
            return stepToParent();

        if (!at_.node)
            at_.node = root_;
        if (at_.path.empty())
            at_.path = "/" + root_.qualifiedName();
        return skipPrefix(rest_, "[") ? stepByIndex() : stepByName();
    }

    Status startAtTop() {
        rest_.remove_prefix(ByteSet("/").span(rest_));
        if (const std::string_view name = takeFront(rest_, rest_.find('/')); !name.empty()) {
            if (!isXmlName(name))
                return invalidPath();
            if (!root_.isNamed(name))
                return xmlFailure(CORVANE_ERR_XML_TOP_MISMATCH);
        }
        at_ = {root_, "/" + root_.qualifiedName()};
        return {};
    }

    Status jumpToRecord() {
        const std::int64_t offset = leadingPathNumber(std::exchange(rest_, {}));
        if (offset == 0) {
            at_.node = root_;
            return {};
        }
        const XmlRecords records = layOutRecords(root_.store());
        if (offset >= std::ssize(records.bytes))
            return {};
        const auto found = std::ranges::find(records.elementOffsets, offset);
        if (found == records.elementOffsets.end())
            return invalidPath();
        at_.node = {root_.store(), static_cast<XmlNodeStore::Index>(found - records.elementOffsets.begin())};
        return {};
    }

    Status stepToParent() {
        if (!atStepEnd() || !at_.node)
            return invalidPath();
        if (at_.node == root_)
            return xmlFailure(CORVANE_ERR_XML_NO_SUCH_CHILD);
        at_.node = at_.node.parent() ? at_.node.parent() : root_;
        if (const std::size_t slash = at_.path.rfind('/'); slash != std::string::npos)
            at_.path.erase(slash);
        // What follows is a path of its own, which may begin at the top again.
        atStart_ = skipPrefix(rest_, "/");
        return {};
    }

    Status stepByIndex() {
        std::string_view index = takeUntil(rest_, ']');
        std::int64_t number = 0;
        for (const std::string_view last : lastSpellings)
            if (skipPrefix(index, last))
                number = at_.node.childCount();
        number += leadingPathNumber(index);

        const XmlNode child = at_.node.child(number - 1);
        if (!child || !atStepEnd())
            return invalidPath();
        descend(child, {}, number);
        return {};
    }

    Status stepByName() {
        const std::string_view name = takeFront(rest_, xmlNameBytes.span(rest_));
        const std::optional<XmlNode> child = takePredicateAndFind(name);
        if (!child || !isXmlName(name) || !atStepEnd())
            return invalidPath();
        if (!*child)
            return xmlFailure(CORVANE_ERR_XML_NO_SUCH_CHILD);
        descend(*child, child->qualifiedName(), child->numberAmongNamesakes());
        return {};
    }

    /// Nothing when the predicate is malformed.
    std::optional<XmlNode> takePredicateAndFind(std::string_view name) {
        if (!skipPrefix(rest_, "["))
            return at_.node.findChild(name);
        if (skipPrefix(rest_, "@")) {
            const std::optional<AttributeTest> test = AttributeTest::take(rest_);
            return test ? std::optional(test->firstAmong(at_.node, name)) : std::nullopt;
        }
        const std::string_view number = takeFront(rest_, decimalDigits.span(rest_));
        if (number.empty() || !skipPrefix(rest_, "]"))
            return std::nullopt;
        return at_.node.findChild(name, leadingPathNumber(number));
    }

    void descend(XmlNode child, std::string_view name, std::int64_t number) {
        at_.node = child;
        append(at_.path, {"/", name});
        if (name.empty() || number > 1)
            append(at_.path, {"[", std::to_string(number), "]"});
    }

    bool atStepEnd() const { return rest_.empty() || rest_.front() == '/'; }

    XmlNode root_;
    XmlPosition at_;
    std::string_view rest_;
    bool atStart_ = true;
};

} // namespace

std::int64_t leadingPathNumber(std::string_view text) {
    constexpr std::int64_t tooLarge = std::numeric_limits<XmlNodeStore::Index>::max();
    const bool negative = skipPrefix(text, "-");
    if (!negative)
        skipPrefix(text, "+");
    const std::string_view number = text.substr(0, decimalDigits.span(text));
    const std::int64_t value = number.empty() ? 0 : std::min(parseCount(number).value_or(tooLarge), tooLarge);
    return negative ? -value : value;
}

Result<XmlPosition> followXmlPath(const XmlNodeStore& store, XmlPosition from, std::string_view path) {
    return PathWalk(store, std::move(from), path).run();
}

XmlNode nodeAt(XmlNode from, std::string_view path) {
    const Result<XmlPosition> reached = followXmlPath(from.store(), {from}, path);
    return reached.ok() ? reached->node : XmlNode();
}

std::string_view textAt(XmlNode from, std::string_view path) {
    // An "@" that is followed by a "]" belongs to a predicate.
    const std::size_t mark = path.find_last_of("@]");
    if (mark == std::string_view::npos || path[mark] != '@')
        return nodeAt(from, path).text();
    return nodeAt(from, path.substr(0, mark)).findAttribute(path.substr(mark + 1)).value_or("");
}

} // namespace corvane
