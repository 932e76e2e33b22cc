// Reads a DAV:multistatus answer (RFC 4918 section 13) while it arrives, whatever the piece boundaries, into property
// records, resource entries and the namespaces it declared. Property names carry the namespace URI that the XML reader
// resolved, and every captured text is decoded once, with numeric references as UTF-8.
#pragma once

#include "formats/xml/xml_parser.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

struct DavProperty {
    std::string name;
    /// The element's content as it came: markup, not text.
    std::string value;
    int operation = 0;
    /// The reason phrase of the propstat's status line.
    std::string status;
    std::string namespaceUri;
    /// The element's attributes as written, separated by one blank.
    std::string attributes;
};

struct DavResource {
    std::string href;
    std::string displayName;
    std::string contentLanguage;
    std::string contentLength;
    std::string contentType;
    std::string lastModified;
};

struct DavNamespace {
    std::string prefix;
    std::string uri;
};

/// What an answer fills. The properties hold those of the last response only.
struct MultistatusLists {
    std::vector<DavProperty> properties;
    std::vector<DavNamespace> namespaces;
};

enum class MultistatusMode {
    /// Every property becomes a record, and each response is reported with its XML.
    Properties,
    /// Only the five listing properties are read, into one entry per response that has a propstat.
    Listing,
};

class MultistatusListener {
public:
    virtual Status onResponse(std::string_view /*href*/, std::string_view /*responseXml*/) { return {}; }
    virtual Status onResource(const DavResource& /*resource*/) { return {}; }

protected:
    ~MultistatusListener() = default;
};

class MultistatusReader final : private XmlEventSink {
public:
    MultistatusReader(MultistatusLists& lists, MultistatusListener& listener);

    XmlOptions& options() { return parser_.options(); }

    /// Starts a new answer: the properties and the scope are emptied, the namespaces kept.
    void begin(MultistatusMode mode);
    Status feed(std::string_view bytes) { return parser_.feed(bytes); }
    /// Fails when the answer was cut short; what was read stays.
    Status finish() { return parser_.finishParse(); }
    /// Whether the answer has had its DAV:multistatus element, as a 207 must (RFC 4918 section 13).
    bool sawMultistatus() const { return sawMultistatus_; }

private:
    enum class State { Outside, Multistatus, Response, Propstat, Prop };

    Status onStartElement(const XmlTag& tag) override;
    Status onEndElement(const XmlTag& tag) override;
    Status onStartPrefixMapping(std::string_view prefix, std::string_view uri) override;
    Status onEndPrefixMapping(std::string_view prefix) override;
    Status onCharacters(std::string_view text) override;
    Status onSpecialSection(std::string_view id, std::string_view text) override;
    Status onInput(std::string_view text) override;

    void startCapture(std::string& target);
    void endCapture();
    void appendStartTag(std::string& out, const XmlTag& tag, std::string* attributes) const;
    void endPropstat();
    Status endResponse();
    void storeProperty(const XmlTag& tag);

    MultistatusLists& lists_;
    MultistatusListener& listener_;
    XmlParser parser_;
    MultistatusMode mode_ = MultistatusMode::Properties;
    State state_ = State::Outside;
    bool sawMultistatus_ = false;
    int depth_ = 0;

    std::string* capture_ = nullptr;
    std::string pendingText_;
    std::string href_;
    std::string statusLine_;
    std::string description_;
    DavResource resource_;
    bool sawPropstat_ = false;
    std::size_t firstProperty_ = 0;

    std::string propertyAttributes_;
    std::string rawProperty_;
    std::size_t valueStart_ = 0;
    bool capturingProperty_ = false;
    std::string rawResponse_;
    bool capturingResponse_ = false;

    /// Declarations in scope, innermost last.
    std::vector<std::pair<std::string, std::string>> scope_;
};

} // namespace corvane
