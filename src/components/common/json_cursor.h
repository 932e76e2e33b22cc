// The cursor of a JSON document.
#pragma once

#include "components/common/document_cursor.h"
#include "formats/json/json_document.h"

namespace corvane {

class JsonCursor final : public DocumentCursor {
public:
    explicit JsonCursor(JsonDocument& document) : document_(document) {}

    Status select(std::string_view path) override { return document_.select(path); }
    bool hasPath(std::string_view path) const override { return document_.hasPath(path); }
    std::string path() const override { return document_.path(); }

    std::string name() const override { return std::string(node().name()); }
    std::string_view text() const override { return node().text(); }
    std::string_view parentName() const override { return node().parent().name(); }
    std::string_view subtree() const override { return document_.subtreeText(); }

    int childCount() const override { return node().childCount(); }
    std::string childName(int index) const override { return std::string(node().child(index).name()); }
    std::string_view childText(int index) const override { return node().child(index).text(); }

private:
    JsonNode node() const { return document_.selected(); }

    JsonDocument& document_;
};

} // namespace corvane
