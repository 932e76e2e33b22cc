#include "formats/xml/multistatus/lock_discovery_reader.h"

#include "foundation/escapes/xml_escape.h"

#include <algorithm>

namespace corvane {
namespace {

XmlOptions readerOptions() {
    XmlOptions options;
    options.keepOriginalText = false;
    return options;
}

std::string expandedName(const XmlTag& tag) {
    return concat({tag.namespaceUri, tag.localName});
}

} // namespace

LockDiscoveryReader::LockDiscoveryReader() : parser_(readerOptions(), this) {}

void LockDiscoveryReader::begin() {
    parser_.reset();
    locks_.clear();
    depth_ = 0;
    capture_ = nullptr;
    pendingText_.clear();
}

const DavActiveLock* LockDiscoveryReader::lockFor(std::string_view token) const {
    const auto found = std::find_if(locks_.begin(), locks_.end(),
                                    [&](const DavActiveLock& lock) { return !token.empty() && lock.token == token; });
    if (found != locks_.end())
        return &*found;
    return locks_.empty() ? nullptr : &locks_.front();
}

/// Whether the open elements, from the root, are these.
bool LockDiscoveryReader::isAt(std::initializer_list<std::string_view> path) const {
    return depth_ == path.size() && std::equal(path.begin(), path.end(), path_.begin());
}

Status LockDiscoveryReader::onStartElement(const XmlTag& tag) {
    endCapture();
    ++depth_;
    if (depth_ > pathLength)
        return {};
    path_[depth_ - 1] = expandedName(tag);
    if (isAt({"DAV:prop", "DAV:lockdiscovery", "DAV:activelock"})) {
        locks_.emplace_back();
        return {};
    }
    if (depth_ < pathLength - 1 || locks_.empty() || path_[0] != "DAV:prop" || path_[1] != "DAV:lockdiscovery" ||
        path_[2] != "DAV:activelock")
        return {};
    DavActiveLock& lock = locks_.back();
    if (depth_ == pathLength - 1) {
        if (path_[3] == "DAV:timeout")
            capture_ = &lock.timeout;
        return {};
    }
    const std::string_view parent = path_[3];
    const std::string_view name = path_[4];
    if (parent == "DAV:lockscope" && lock.scope.empty()) {
        lock.scope = name;
    } else if (parent == "DAV:locktype" && lock.type.empty()) {
        lock.type = name;
    } else if (name == "DAV:href") {
        if (parent == "DAV:owner")
            capture_ = &lock.owner;
        else if (parent == "DAV:locktoken")
            capture_ = &lock.token;
    }
    return {};
}

Status LockDiscoveryReader::onEndElement(const XmlTag& /*tag*/) {
    endCapture();
    if (depth_ > 0)
        --depth_;
    return {};
}

Status LockDiscoveryReader::onCharacters(std::string_view text) {
    if (capture_)
        pendingText_ += text;
    return {};
}

Status LockDiscoveryReader::onSpecialSection(std::string_view id, std::string_view text) {
    if (capture_ && id == "CDATA") {
        appendXmlUnescaped(*capture_, pendingText_);
        pendingText_.clear();
        *capture_ += text;
    }
    return {};
}

// Character data comes with its references as written, and is decoded once, when its element ends.
void LockDiscoveryReader::endCapture() {
    if (!capture_)
        return;
    appendXmlUnescaped(*capture_, pendingText_);
    pendingText_.clear();
    capture_ = nullptr;
}

} // namespace corvane
