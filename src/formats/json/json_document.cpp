#include "formats/json/json_document.h"

#include "formats/json/json_escapes.h"
#include "formats/json/json_path.h"
#include "foundation/escapes/quoting.h"

namespace corvane {
namespace {

bool isPath(std::string_view path) {
    return !path.empty() && path != ".";
}

} // namespace

void JsonDocument::setKeepText(bool on) {
    keepText_ = on;
    textDropped_ = true;
}

void JsonDocument::reset() {
    parser_ = JsonParser(*this);
    selected_ = {};
    tree_.clear();
    openNames_.clear();
}

Status JsonDocument::feed(std::string_view text) {
    const std::size_t position = parser_.position();
    if (position == 0) {
        building_ = buildDom_;
        textDropped_ = false;
    }
    if (building_) {
        if (position + text.size() > JsonTree::maxDocumentSize)
            return fail(CORVANE_ERR_OUT_OF_MEMORY);
        if (position == 0)
            tree_.reserveFor(text.size());
        // Once the start is missing, the offsets of the nodes fit nothing that could be kept. The tree reads its
        // texts where they lie in what it keeps.
        if (keepText_ && tree_.source().size() == position)
            text = tree_.keep(text);
    }
    return parser_.feed(text);
}

Status JsonDocument::parse(std::string_view text) {
    reset();
    CORVANE_TRY(feed(text));
    return finish();
}

Status JsonDocument::parseOwned(LargeString text) {
    reset();
    const bool kept = buildDom_ && keepText_ && text.size() <= JsonTree::maxDocumentSize;
    CORVANE_TRY(feed(kept ? tree_.keep(std::move(text)) : std::string_view(text)));
    return finish();
}

std::string_view JsonDocument::subtreeText() const {
    return textDropped_ ? std::string_view() : selected_.sourceIn(tree_.source());
}

std::string JsonDocument::path() const {
    return jsonPathText(selected_);
}

Status JsonDocument::select(std::string_view path) {
    if (isPath(path) && !root())
        return fail(CORVANE_ERR_JSON_NO_TREE, "DOM tree unavailable (set BuildDOM to TRUE and reparse).");
    const JsonNode node = find(path);
    if (!node)
        return fail(CORVANE_ERR_JSON_XPATH, "Invalid XPath.");
    selected_ = node;
    return {};
}

JsonNode JsonDocument::find(std::string_view path) const {
    return isPath(path) ? findJsonNode(path, root(), selected_) : JsonNode();
}

void JsonDocument::startElement(std::string_view name, std::size_t offset) {
    if (building_)
        tree_.open(unescape_ ? decode(name) : name, offset);
    else if (handler_)
        openNames_.emplace_back(name);
    if (handler_)
        handler_->onStartElement(name);
}

void JsonDocument::scalar(std::string_view text) {
    const std::string_view value = unescape_ ? decode(withoutQuotes(text)) : text;
    if (building_)
        tree_.setText(value, toLower(text.front()) == 'n');
    if (handler_)
        handler_->onCharacters(value);
}

void JsonDocument::endElement(std::size_t offset) {
    if (building_) {
        const std::string_view name = tree_.close(offset);
        if (handler_)
            handler_->onEndElement(name);
    } else if (handler_) {
        handler_->onEndElement(openNames_.back());
        openNames_.pop_back();
    }
}

void JsonDocument::emptyArray(std::string_view whitespace) {
    if (!handler_)
        return;
    handler_->onStartElement({});
    if (!whitespace.empty())
        handler_->onIgnorableWhitespace(whitespace);
    handler_->onEndElement({});
}

void JsonDocument::whitespace(std::string_view text) {
    if (handler_)
        handler_->onIgnorableWhitespace(text);
}

std::string_view JsonDocument::decode(std::string_view content) {
    if (content.find('\\') == std::string_view::npos)
        return content;
    decoded_.clear();
    appendJsonUnescaped(decoded_, content);
    return decoded_;
}

} // namespace corvane
