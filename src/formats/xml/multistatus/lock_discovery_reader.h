// Reads the answer to a LOCK (RFC 4918 section 9.10): the DAV:activelock elements of the DAV:lockdiscovery in its
// DAV:prop, whatever the piece boundaries. Texts are decoded once, and lose the white space around them, which a server
// that indents its answers puts there.
#pragma once

#include "formats/xml/xml_parser.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct DavActiveLock {
    std::string token;
    /// The expanded name of the first child of DAV:lockscope and of DAV:locktype, such as "DAV:exclusive".
    std::string scope;
    std::string type;
    /// The text of DAV:owner/DAV:href.
    std::string owner;
    std::string timeout;
};

class LockDiscoveryReader final : private XmlEventSink {
public:
    LockDiscoveryReader();

    XmlOptions& options() { return parser_.options(); }

    void begin();
    Status feed(std::string_view bytes) { return parser_.feed(bytes); }
    Status finish() { return parser_.finishParse(); }

    const std::vector<DavActiveLock>& locks() const { return locks_; }
    /// The lock of that token, else the first; nullptr when there is none.
    const DavActiveLock* lockFor(std::string_view token) const;

private:
    /// Deep enough for prop/lockdiscovery/activelock/locktoken/href.
    static constexpr std::size_t pathLength = 5;

    Status onStartElement(const XmlTag& tag) override;
    Status onEndElement(const XmlTag& tag) override;
    Status onCharacters(std::string_view text) override;
    Status onSpecialSection(std::string_view id, std::string_view text) override;

    bool isAt(std::initializer_list<std::string_view> path) const;
    void endCapture();

    XmlParser parser_;
    std::vector<DavActiveLock> locks_;
    std::array<std::string, pathLength> path_;
    std::size_t depth_ = 0;
    std::string* capture_ = nullptr;
    std::string pendingText_;
};

} // namespace corvane
