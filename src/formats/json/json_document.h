// A JSON document as the components hold it: it is read with events, kept as a tree, and walked by selecting nodes.
#pragma once

#include "formats/json/json_node.h"
#include "formats/json/json_parser.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// The events of a document being read. A handler may read the document, select in it and change its switches. It must
/// not feed or reset it, nor change the text being fed.
class JsonHandler {
public:
    /// The name is "json" for the root, a member's as written, and empty for an item. An empty array raises the start
    /// and end of one item, though it has none.
    virtual void onStartElement(std::string_view name) = 0;
    virtual void onCharacters(std::string_view text) = 0;
    /// With a tree, the name is the node's.
    virtual void onEndElement(std::string_view name) = 0;
    virtual void onIgnorableWhitespace(std::string_view text) = 0;

protected:
    ~JsonHandler() = default;
};

class JsonDocument final : private JsonSink {
public:
    JsonDocument() = default;
    explicit JsonDocument(JsonHandler& handler) : handler_(&handler) {}
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    /// Whether the next document gets a tree.
    bool buildDom() const { return buildDom_; }
    void setBuildDom(bool on) { buildDom_ = on; }
    /// Whether the input is kept for subtreeText(). Setting it drops what has been kept from view; the memory goes with
    /// the document, whose tree may read its texts there.
    bool keepText() const { return keepText_; }
    void setKeepText(bool on);
    /// Whether strings lose their quotes and have their escapes decoded.
    bool unescape() const { return unescape_; }
    void setUnescape(bool on) { unescape_ = on; }

    /// Drops the document and the selection. The switches stay.
    void reset();
    /// Reads the next piece, up to a NUL byte. The nodes built before a failure stay readable.
    Status feed(std::string_view text);
    /// Fails when the document was cut short.
    Status finish() const { return parser_.finish(); }
    /// Resets, feeds and finishes. The text must not be one that this document gave out.
    Status parse(std::string_view text);
    /// The same for a text that the document may keep in place of a copy.
    Status parseOwned(LargeString text);

    JsonNode root() const { return tree_.root(); }
    /// No node until one is selected.
    JsonNode selected() const { return selected_; }
    /// The path of the selected node.
    std::string path() const;
    /// The selected node as it was written, a member with its name.
    std::string_view subtreeText() const;

    /// The empty path and "." name no node.
    bool hasPath(std::string_view path) const { return static_cast<bool>(find(path)); }
    /// A failure leaves the selection as it was.
    Status select(std::string_view path);

private:
    void startElement(std::string_view name, std::size_t offset) override;
    void scalar(std::string_view text) override;
    void endElement(std::size_t offset) override;
    void emptyArray(std::string_view whitespace) override;
    void whitespace(std::string_view text) override;

    JsonNode find(std::string_view path) const;
    std::string_view decode(std::string_view content);

    JsonHandler* handler_ = nullptr;
    bool buildDom_ = true;
    bool keepText_ = true;
    bool unescape_ = false;

    JsonParser parser_{*this};
    /// What buildDom_ was when this document began.
    bool building_ = false;
    JsonTree tree_;
    JsonNode selected_;
    /// Whether setKeepText() has been called since the document began to be read.
    bool textDropped_ = false;
    /// The names for the handler's end events while there is no tree, innermost last.
    std::vector<std::string> openNames_;
    std::string decoded_;
};

} // namespace corvane
