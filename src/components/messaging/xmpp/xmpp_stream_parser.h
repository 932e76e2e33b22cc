// Cuts the server's XML stream (RFC 6120 section 4) into its parts while it arrives, whatever the piece boundaries:
// the stream header, each complete top-level element with the text before it, and the stream's end.
//
// The parts are queued rather than handed to a callback, so that whoever handles one may send, reset or disconnect
// without being inside the parser. Memory is that of the element being read and of the queue; an element, with the
// text before it, may not pass `maxXmppElementBytes`.
#pragma once

#include "formats/xml/xml_parser.h"
#include "transport/sockets/transcript.h"

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

inline constexpr std::string_view xmppStreamsNamespace = "http://etherx.jabber.org/streams";
inline constexpr std::size_t maxXmppElementBytes = 16 * 1024 * 1024;

struct XmppStreamItem {
    enum class Kind { Header, Element, Closed };

    Kind kind = Kind::Element;
    /// The element's name and namespace as the stream declared them; for Header and Closed, those of the root.
    std::string localName;
    std::string namespaceUri;
    /// The markup since the last part: for Header everything up to the root's start tag, for Element any text
    /// between elements and then the element itself.
    std::string text;
    /// The root's attributes, by their names as written; only for Header.
    std::vector<std::pair<std::string, std::string>> attributes;
    /// The contents of the password elements in `text` (such as a server's echo of a registration), in order.
    std::vector<SecretSpan> secrets;

    /// An attribute of the header, or an empty text.
    std::string_view attribute(std::string_view name) const;
};

class XmppStreamParser final : private XmlEventSink {
public:
    enum class Role {
        /// Checks the root and queues the parts.
        Reader,
        /// Only checks that the text is well-formed, as for our own stanzas.
        Checker,
    };

    explicit XmppStreamParser(Role role);

    /// Starts a new stream: the queue, the depth and any failure are dropped.
    void reset();
    /// Reads the next piece. A failure is final until reset(): CORVANE_ERR_XMPP_INVALID_XML when the root is not an
    /// XMPP stream, an element grows past the limit or the stream holds a document type, or the code of the XML error.
    Status feed(std::string_view bytes);
    /// The stream error condition (RFC 6120 section 4.9.3) that the reader's failure calls for, or the empty text.
    std::string_view failureCondition() const { return failureCondition_; }

    /// The parts completed so far, in order.
    bool hasItem() const { return !items_.empty(); }
    XmppStreamItem takeItem();

private:
    Status onStartElement(const XmlTag& tag) override;
    Status onEndElement(const XmlTag& tag) override;
    Status onInput(std::string_view text) override;
    Status onMetaBegins() override;

    bool isStreamRoot(const XmlTag& tag) const;
    void queue(XmppStreamItem::Kind kind, std::string_view localName, std::string_view namespaceUri);

    Role role_;
    XmlParser parser_;
    int depth_ = 0;
    /// Fed since the last part was queued, so at most one piece more than what the parser holds of the next.
    std::size_t sinceLastItem_ = 0;
    std::string capture_;
    std::string rootName_;
    std::string elementQualifiedName_;
    std::string elementName_;
    std::string elementNamespace_;
    std::vector<std::pair<std::string, std::string>> headerAttributes_;
    std::vector<SecretSpan> secrets_;
    /// The depth inside the password element that is being read, or 0.
    int secretDepth_ = 0;
    std::deque<XmppStreamItem> items_;
    std::string_view failureCondition_;
};

} // namespace corvane
