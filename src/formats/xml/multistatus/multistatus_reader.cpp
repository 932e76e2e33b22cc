#include "formats/xml/multistatus/multistatus_reader.h"

#include "foundation/escapes/xml_escape.h"
#include "foundation/text/ascii.h"

#include <algorithm>
#include <charconv>

namespace corvane {

namespace {

bool isDav(const XmlTag& tag, std::string_view localName) {
    return tag.namespaceUri == "DAV:" && tag.localName == localName;
}

/// A value taken as written, inside double quotes: only a double quote needs a reference.
void appendQuoted(std::string& out, std::string_view value) {
    out += '"';
    for (const char c : value) {
        if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    out += '"';
}

/// The code of a status line such as "HTTP/1.1 404 Not Found", and the reason phrase after it.
std::pair<int, std::string_view> splitStatusLine(std::string_view line) {
    const std::size_t first = line.find(' ');
    if (first == std::string_view::npos)
        return {0, {}};
    std::string_view rest = line.substr(first + 1);
    int code = 0;
    std::from_chars(rest.data(), rest.data() + rest.size(), code);
    const std::size_t second = rest.find(' ');
    return {code, second == std::string_view::npos ? std::string_view() : rest.substr(second + 1)};
}

XmlOptions readerOptions() {
    XmlOptions options;
    options.keepOriginalText = false;
    return options;
}

} // namespace

MultistatusReader::MultistatusReader(MultistatusLists& lists, MultistatusListener& listener)
    : lists_(lists), listener_(listener), parser_(readerOptions(), this) {}

void MultistatusReader::begin(MultistatusMode mode) {
    parser_.reset();
    mode_ = mode;
    state_ = State::Outside;
    sawMultistatus_ = false;
    depth_ = 0;
    capture_ = nullptr;
    pendingText_.clear();
    href_.clear();
    statusLine_.clear();
    description_.clear();
    resource_ = {};
    sawPropstat_ = false;
    firstProperty_ = 0;
    propertyAttributes_.clear();
    rawProperty_.clear();
    capturingProperty_ = false;
    rawResponse_.clear();
    capturingResponse_ = false;
    scope_.clear();
    lists_.properties.clear();
}

// Character data comes with its references as written; it is decoded once, when the capture ends or CDATA follows.
void MultistatusReader::startCapture(std::string& target) {
    endCapture();
    capture_ = &target;
}

void MultistatusReader::endCapture() {
    if (capture_)
        appendXmlUnescaped(*capture_, pendingText_);
    pendingText_.clear();
    capture_ = nullptr;
}

Status MultistatusReader::onCharacters(std::string_view text) {
    if (capture_)
        pendingText_ += text;
    return {};
}

Status MultistatusReader::onSpecialSection(std::string_view id, std::string_view text) {
    if (!capture_ || id != "CDATA")
        return {};
    appendXmlUnescaped(*capture_, pendingText_);
    pendingText_.clear();
    *capture_ += text;
    return {};
}

Status MultistatusReader::onInput(std::string_view text) {
    if (capturingProperty_)
        rawProperty_ += text;
    if (capturingResponse_)
        rawResponse_ += text;
    return {};
}

Status MultistatusReader::onStartPrefixMapping(std::string_view prefix, std::string_view uri) {
    const bool known = std::any_of(lists_.namespaces.begin(), lists_.namespaces.end(),
                                   [&](const DavNamespace& entry) { return entry.uri == uri; });
    if (!known)
        lists_.namespaces.push_back({std::string(prefix), std::string(uri)});
    scope_.emplace_back(prefix, uri);
    return {};
}

Status MultistatusReader::onEndPrefixMapping(std::string_view prefix) {
    const auto found =
        std::find_if(scope_.rbegin(), scope_.rend(), [&](const auto& binding) { return binding.first == prefix; });
    if (found != scope_.rend())
        scope_.erase(std::next(found).base());
    return {};
}

// The start tag has passed by the time its event comes, so a captured element begins with it rebuilt: every
// declaration in scope (the innermost for each prefix), so that the text can be read on its own, then the attributes.
void MultistatusReader::appendStartTag(std::string& out, const XmlTag& tag, std::string* attributes) const {
    out += '<';
    out += tag.qualifiedName;
    for (auto binding = scope_.begin(); binding != scope_.end(); ++binding) {
        const bool shadowed = std::any_of(std::next(binding), scope_.end(),
                                          [&](const auto& inner) { return inner.first == binding->first; });
        if (shadowed)
            continue;
        // The reader gives the namespace with its references replaced.
        out += binding->first.empty() ? " xmlns=\"" : concat({" xmlns:", binding->first, "=\""});
        appendXmlEscaped(out, binding->second, {.apostrophe = false, .greaterThan = false, .whitespace = true});
        out += '"';
    }
    if (attributes)
        attributes->clear();
    for (const XmlAttributeToken& attribute : parser_.attributeTokens()) {
        std::string written = attribute.name + "=";
        appendQuoted(written, attribute.value);
        out += ' ';
        out += written;
        if (attributes) {
            if (!attributes->empty())
                *attributes += ' ';
            *attributes += written;
        }
    }
    out += tag.isEmpty ? "/>" : ">";
}

Status MultistatusReader::onStartElement(const XmlTag& tag) {
    endCapture();
    if (depth_ > 0 && state_ != State::Prop) {
        ++depth_;
        return {};
    }
    switch (state_) {
    case State::Outside:
        if (isDav(tag, "multistatus")) {
            state_ = State::Multistatus;
            sawMultistatus_ = true;
        } else {
            ++depth_;
        }
        break;
    case State::Multistatus:
        if (!isDav(tag, "response")) {
            ++depth_;
            break;
        }
        state_ = State::Response;
        lists_.properties.clear();
        href_.clear();
        resource_ = {};
        sawPropstat_ = false;
        rawResponse_.clear();
        appendStartTag(rawResponse_, tag, nullptr);
        capturingResponse_ = true;
        break;
    case State::Response:
        if (isDav(tag, "propstat")) {
            state_ = State::Propstat;
            sawPropstat_ = true;
            firstProperty_ = lists_.properties.size();
            statusLine_.clear();
            description_.clear();
            break;
        }
        if (isDav(tag, "href"))
            startCapture(href_);
        ++depth_;
        break;
    case State::Propstat:
        if (isDav(tag, "prop")) {
            state_ = State::Prop;
            break;
        }
        if (isDav(tag, "status"))
            startCapture(statusLine_);
        else if (isDav(tag, "responsedescription"))
            startCapture(description_);
        ++depth_;
        break;
    case State::Prop:
        if (depth_ == 0 && mode_ == MultistatusMode::Properties) {
            rawProperty_.clear();
            appendStartTag(rawProperty_, tag, &propertyAttributes_);
            valueStart_ = rawProperty_.size();
            capturingProperty_ = true;
        } else if (depth_ == 0) {
            if (isDav(tag, "displayname"))
                startCapture(resource_.displayName);
            else if (isDav(tag, "getcontentlanguage"))
                startCapture(resource_.contentLanguage);
            else if (isDav(tag, "getcontentlength"))
                startCapture(resource_.contentLength);
            else if (isDav(tag, "getcontenttype"))
                startCapture(resource_.contentType);
            else if (isDav(tag, "getlastmodified"))
                startCapture(resource_.lastModified);
        }
        ++depth_;
        break;
    }
    return {};
}

Status MultistatusReader::onEndElement(const XmlTag& tag) {
    endCapture();
    if (depth_ > 0 && state_ != State::Prop) {
        --depth_;
        return {};
    }
    // An end tag that does not close the element of the state is malformed, which the XML reader reports next.
    switch (state_) {
    case State::Outside:
        break;
    case State::Multistatus:
        if (isDav(tag, "multistatus"))
            state_ = State::Outside;
        break;
    case State::Response:
        if (!isDav(tag, "response"))
            break;
        state_ = State::Multistatus;
        return endResponse();
    case State::Propstat:
        if (!isDav(tag, "propstat"))
            break;
        state_ = State::Response;
        endPropstat();
        break;
    case State::Prop:
        if (depth_ == 0) {
            if (isDav(tag, "prop"))
                state_ = State::Propstat;
            break;
        }
        if (--depth_ == 0 && mode_ == MultistatusMode::Properties)
            storeProperty(tag);
        break;
    }
    return {};
}

void MultistatusReader::storeProperty(const XmlTag& tag) {
    DavProperty property;
    property.name = tag.localName;
    property.namespaceUri = tag.namespaceUri;
    property.attributes = std::move(propertyAttributes_);
    // What came after the start tag, up to the "<" of the end tag, which holds none.
    const std::size_t endTag = rawProperty_.rfind('<');
    if (!tag.isEmpty && endTag != std::string::npos && endTag >= valueStart_)
        property.value = rawProperty_.substr(valueStart_, endTag - valueStart_);
    lists_.properties.push_back(std::move(property));
    propertyAttributes_.clear();
    rawProperty_.clear();
    capturingProperty_ = false;
}

void MultistatusReader::endPropstat() {
    if (mode_ == MultistatusMode::Properties && !statusLine_.empty()) {
        const auto [code, reason] = splitStatusLine(statusLine_);
        std::string status(reason);
        if (code != 200 && !description_.empty())
            append(status, {": ", description_});
        for (std::size_t index = firstProperty_; index < lists_.properties.size(); ++index)
            lists_.properties[index].status = status;
    }
    statusLine_.clear();
    description_.clear();
}

Status MultistatusReader::endResponse() {
    capturingResponse_ = false;
    std::string href = std::move(href_);
    href_.clear();
    if (mode_ == MultistatusMode::Listing) {
        if (!sawPropstat_)
            return {};
        DavResource resource = std::move(resource_);
        resource_ = {};
        resource.href = std::move(href);
        return listener_.onResource(resource);
    }
    const std::string xml = std::move(rawResponse_);
    rawResponse_.clear();
    return listener_.onResponse(href, xml);
}

} // namespace corvane
