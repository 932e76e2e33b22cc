// Reads an OPML file and tells the host of each element of its head and each outline, depth first. While an outline
// is told, the reader stands on it, so the host can ask for any of its attributes.
#pragma once

#include "formats/xml/xml_parser.h"
#include "foundation/engine/events.h"

#include <optional>
#include <string>

namespace corvane {

class OpmlReader {
public:
    explicit OpmlReader(const EventChannel& events) : events_(events) {}

    /// Fails with CORVANE_ERR_BUSY when called from one of its own events.
    Status readFile(const std::string& path);
    Status read(std::string_view text);
    /// The attribute of the outline being told, or the empty text.
    std::string attribute(std::string_view name) const;

private:
    void readOutline(XmlNode outline, int level);

    const EventChannel& events_;
    XmlParser parser_{XmlOptions{.buildDom = true}};
    XmlNode current_;
    bool reading_ = false;
};

} // namespace corvane
