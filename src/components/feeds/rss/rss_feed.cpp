#include "components/feeds/rss/rss_feed.h"

#include "components/feeds/feed_markup.h"
#include "formats/xml/writing/xml_escaped_text.h"
#include "foundation/member_chain.h"
#include "foundation/text/ascii.h"

#include <algorithm>
#include <map>
#include <span>

namespace corvane {
namespace {

/// The channel's text elements, which are also the keys of SetProperty for them. buildChannel() writes them in this
/// order, but for the ttl.
constexpr ChannelField channelElements[] = {
    {"title", &RssChannel::title},
    {"link", &RssChannel::link},
    {"description", &RssChannel::description},
    {"language", &RssChannel::language},
    {"copyright", &RssChannel::copyright},
    {"managingEditor", &RssChannel::managingEditor},
    {"webMaster", &RssChannel::webMaster},
    {"pubDate", &RssChannel::pubDate},
    {"lastBuildDate", &RssChannel::lastBuildDate},
    {"docs", &RssChannel::docs},
    {"generator", &RssChannel::generator},
    {"ttl", &RssChannel::ttl},
};

/// The keys of SetProperty for the channel's other texts.
constexpr ChannelField channelKeys[] = {
    {"category", &RssChannel::category},
    {"category@domain", &RssChannel::categoryDomain},
    {"skipDays", &RssChannel::skipDays},
    {"skipHours", &RssChannel::skipHours},
};

constexpr ChannelField imageFields[] = {
    {"title", &RssChannel::imageTitle},   {"url", &RssChannel::imageUrl},
    {"link", &RssChannel::imageLink},     {"width", &RssChannel::imageWidth},
    {"height", &RssChannel::imageHeight}, {"description", &RssChannel::imageDescription},
};

constexpr ChannelField textInputFields[] = {
    {"title", &RssChannel::textInputTitle},
    {"description", &RssChannel::textInputDescription},
    {"name", &RssChannel::textInputName},
    {"link", &RssChannel::textInputLink},
};

using ItemText = std::string& (*)(RssItem&);
using Rare = RssItem::Rare;

struct ItemField {
    std::string_view name;
    ItemText member;
};

// The fields are reached for writing: a rare one is made when it is first written.
constexpr ItemField itemElements[] = {
    {"title", &fieldOf<&RssItem::title>},
    {"description", &fieldOf<&RssItem::description>},
    {"link", &fieldOf<&RssItem::link>},
    {"author", &fieldOf<&RssItem::rare, &Rare::author>},
    {"comments", &fieldOf<&RssItem::rare, &Rare::comments>},
    {"pubDate", &fieldOf<&RssItem::pubDate>},
};

/// The keys of SetProperty for an item that are attributes or texts of the other children.
constexpr ItemField itemKeys[] = {
    {"source", &fieldOf<&RssItem::rare, &Rare::source>},
    {"source@url", &fieldOf<&RssItem::rare, &Rare::sourceUrl>},
    {"category", &fieldOf<&RssItem::category>},
    {"category@domain", &fieldOf<&RssItem::rare, &Rare::categoryDomain>},
    {"guid", &fieldOf<&RssItem::guid>},
    {"enclosure@length", &fieldOf<&RssItem::rare, &Rare::enclosureLength>},
    {"enclosure@type", &fieldOf<&RssItem::rare, &Rare::enclosureType>},
    {"enclosure@url", &fieldOf<&RssItem::rare, &Rare::enclosureUrl>},
};

/// The member that a table of fields lists under the name, or none.
template <typename Field, std::size_t count>
auto memberNamed(const Field (&fields)[count], std::string_view name) -> decltype(Field::member) {
    const auto field = std::ranges::find(fields, name, &Field::name);
    return field == std::end(fields) ? decltype(Field::member){} : field->member;
}

/// The image or the text input as an element with a child for each field, or nothing when all the fields are empty.
template <typename Fields>
void appendBox(std::string& out, std::string_view name, const RssChannel& channel, const Fields& fields) {
    if (std::ranges::none_of(fields, [&](const ChannelField& field) { return !(channel.*field.member).empty(); }))
        return;
    append(out, {"<", name, ">\n"});
    for (const ChannelField& field : fields)
        appendTextElement(out, field.name, channel.*field.member);
    append(out, {"</", name, ">\n"});
}

/// Reads the image or the text input. A field is the text of the last child of its name, or when that is empty the
/// attribute of its name, which is how stored files hold it.
template <typename Fields>
void readBox(XmlNode box, RssChannel& channel, const Fields& fields, bool byLocalName) {
    for (const ChannelField& field : fields) {
        std::string value;
        for (const XmlNode child : box.children())
            if ((byLocalName ? child.localName() : std::string_view(child.qualifiedName())) == field.name)
                value = child.text();
        if (value.empty())
            value = box.attributeValue(field.name);
        channel.*field.member = std::move(value);
    }
}

/// The plain text, or the inner markup of an element with children.
std::string textOrMarkup(XmlNode node) {
    return node.childCount() > 0 ? std::string(node.contentsText()) : std::string(node.text());
}

bool isVersionOrDeclaration(std::string_view name) {
    return name == "version" || name == "xmlns" || name.starts_with("xmlns:");
}

/// The version attribute of each RssVersion, in its order: none is not written.
constexpr std::string_view versionNames[] = {"", "0.91", "0.92", "2.0"};

/// The root's version attribute: none when it is absent or empty, 2.0 when it names no version that is known.
RssVersion versionOf(XmlNode root) {
    const auto known = std::ranges::find(versionNames, root.attributeValue("version"));
    return known == std::end(versionNames) ? RssVersion::V20
                                           : static_cast<RssVersion>(known - std::begin(versionNames));
}

std::string_view versionName(RssVersion version) {
    return versionNames[static_cast<int>(version)];
}

/// Into an empty item, which a large feed builds in place. With `pointIntoText`, the text parsed is the one that the
/// feed keeps, and the item points into it in place of a copy of its markup.
///
/// Of a repeated field, the first that has a text counts; so do the first category, guid and enclosure, and the others
/// are kept as additional markup. Of the sources the last counts, as a repeated channel element does, and the earlier
/// ones are kept as leading markup.
void readItem(XmlNode node, RssItem& item, bool pointIntoText) {
    if (pointIntoText)
        item.markupSpan = node.subtreeSpan();
    else
        item.xml = node.subtreeText();
    // Most items have none of these, and so no room for them.
    const auto setRare = [&](std::string Rare::*member, std::string value) {
        if (!value.empty())
            item.rare.write().*member = std::move(value);
    };
    setRare(&Rare::tagAttributes, startTagText(node));
    bool categoryTaken = false;
    bool guidTaken = false;
    bool enclosureTaken = false;
    bool sourceTaken = false;
    std::string sourceMarkup;
    std::string leadingData;
    for (const XmlNode child : node.children()) {
        // No field has a prefixed name.
        const std::string_view name = child.prefix().empty() ? child.localName() : std::string_view();
        const std::string_view text = child.text();
        const ItemText field = memberNamed(itemElements, name);
        if (field && !text.empty() && field(item).empty()) {
            field(item) = text;
        } else if (name == "source") {
            if (sourceTaken)
                leadingData += sourceMarkup;
            sourceTaken = true;
            sourceMarkup = child.subtreeText();
            // A later source replaces the earlier one's text and address, empty or not.
            Rare& rare = item.rare.write();
            rare.source = text;
            rare.sourceUrl = child.attributeValue("url");
        } else if (name == "category" && !categoryTaken) {
            categoryTaken = true;
            item.category = text;
            setRare(&Rare::categoryDomain, child.attributeValue("domain"));
        } else if (name == "guid" && !guidTaken) {
            guidTaken = true;
            item.guid = text;
            const Result<bool> permaLink = parsePermaLink(child.attributeValue("isPermaLink"));
            item.guidIsPermaLink = !permaLink.ok() || *permaLink;
        } else if (name == "enclosure" && !enclosureTaken) {
            enclosureTaken = true;
            setRare(&Rare::enclosureLength, child.attributeValue("length"));
            setRare(&Rare::enclosureType, child.attributeValue("type"));
            setRare(&Rare::enclosureUrl, child.attributeValue("url"));
        } else {
            item.additionalData += child.subtreeText();
        }
    }
    setRare(&Rare::leadingData, std::move(leadingData));
}

/// Whether readRss() or readRdf() reads the element as an item, as it closes: a child of the first channel of an RSS
/// root, which is still open and so no child of the root yet, or of an RDF root.
bool isFeedItem(XmlNode element) {
    if (element.localName() != "item")
        return false;
    const XmlNode root = element.root();
    const XmlNode parent = element.parent();
    if (root.localName() == "RDF")
        return parent == root;
    return element.prefix().empty() && parent.parent() == root && root.hasQualifiedName("rss") &&
           parent.isNamed("channel") && !root.findChild("channel");
}

Result<XmlNode> parseAlone(XmlParser& parser, std::string_view text, std::string_view root) {
    CORVANE_TRY(noMarkup(parser.parse(text, XmlMarkup::Required)));
    const XmlNode node = parser.document().root();
    if (node.qualifiedName() != root)
        return topMismatch();
    return node;
}

} // namespace

Result<bool> parsePermaLink(std::string_view text) {
    const auto startsWithOneOf = [&](std::string_view firsts) {
        return !text.empty() && firsts.find(text.front()) != std::string_view::npos;
    };
    if (startsWithOneOf("0FNfn"))
        return false;
    if (startsWithOneOf("1TYty"))
        return true;
    return fail(CORVANE_ERR_RSS_PERMALINK, "Invalid value for ItemGuidIsPermaLink");
}

void RssFeed::clear() {
    channel_ = {};
    channel_.generator = defaultGenerator;
    items_.clear();
    namespaces_.clear();
    version_ = RssVersion::V20;
    text_.clear();
    prolog_.clear();
    channelExtraXml.clear();
    channelLeadingXml.clear();
    rootAttributes.clear();
    channelAttributes.clear();
    valueFormat = 0;
}

void RssFeed::setVersion(RssVersion version) {
    version_ = version;
    markChanged();
}

void RssFeed::markItemChanged(std::size_t index) {
    items_[index].changed = true;
    markChanged();
}

Status RssFeed::parse(FeedDocument document) {
    // The model read before goes first, so that two do not stand at once.
    clear();
    const std::string_view text = document.view();
    if (text.empty()) {
        text_.keepRead(std::move(document), false);
        return {};
    }
    // The items are read as they close, so that the tree holds the rest. They point into the text when it is the one
    // that the parser kept, as it is unless it was converted.
    std::vector<RssItem> items;
    items.reserve(estimateRecords(text, "<item"));
    ParsedFeed parsed(text, [&](XmlNode element) {
        if (!isFeedItem(element))
            return false;
        readItem(element, items.emplace_back(), pointsIntoText(element, text));
        return true;
    });
    return readFeed(
        text_, std::move(document), parsed, [this] { clear(); },
        [&](XmlDocument& read, bool pointIntoText) { return readDocument(read, std::move(items), pointIntoText); });
}

Status RssFeed::readDocument(XmlDocument& document, std::vector<RssItem> items, bool pointIntoText) {
    items_ = std::move(items);
    const XmlNode root = document.root();
    if (root.localName() == "RDF") {
        readRdf(root, pointIntoText);
        return {};
    }
    if (root.qualifiedName() != "rss")
        return topMismatch();
    CORVANE_TRY(document.evaluatePath("/rss/channel"));
    readRss(root, pointIntoText);
    return {};
}

void RssFeed::readNamespaces(XmlNode root, bool keepDefault) {
    for (int index = 0; index < root.namespaceCount(); ++index) {
        const XmlNamespace declared = root.namespaceAt(index);
        if (declared.prefix == "xml" || (declared.prefix.empty() && !keepDefault) ||
            !root.declarationSpan(declared.prefix))
            continue;
        addNamespace(std::string(declared.prefix), std::string(declared.uri));
    }
    rootAttributes = joinTagMarkup(startTagMarkup(root), isVersionOrDeclaration);
}

bool RssFeed::readChannelField(XmlNode child, std::string_view name) {
    if (const auto member = memberNamed(channelElements, name)) {
        channel_.*member = child.text();
    } else if (name == "category") {
        channel_.category = child.text();
        channel_.categoryDomain = child.attributeValue("domain");
    } else if (name == "skipDays" || name == "skipHours") {
        (name == "skipDays" ? channel_.skipDays : channel_.skipHours) = textOrMarkup(child);
    } else {
        return false;
    }
    return true;
}

void RssFeed::readRss(XmlNode root, bool pointIntoText) {
    readNamespaces(root, true);
    version_ = versionOf(root);
    const XmlNode channel = root.findChild("channel");
    channelAttributes = startTagText(channel);
    // A repeated element counts by its last occurrence, so the markup of the earlier ones goes before the fields.
    std::map<std::string, std::string, std::less<>> lastOccurrences;
    for (const XmlNode child : channel.children()) {
        const std::string name = child.qualifiedName();
        const std::string_view markup = child.subtreeText();
        const auto countAsLast = [&] {
            if (const auto earlier = lastOccurrences.find(name); earlier != lastOccurrences.end())
                channelLeadingXml += earlier->second;
            lastOccurrences[name] = markup;
        };
        if (readChannelField(child, name)) {
            countAsLast();
        } else if (name == "image") {
            countAsLast();
            readBox(child, channel_, imageFields, false);
        } else if (name == "textinput" || name == "textInput") {
            countAsLast();
            readBox(child, channel_, textInputFields, false);
        } else if (name == "item") {
            readItem(child, items_.emplace_back(), pointIntoText);
        } else {
            channelExtraXml += markup;
        }
    }
}

void RssFeed::readRdf(XmlNode root, bool pointIntoText) {
    readNamespaces(root, false);
    version_ = versionOf(root);
    for (const XmlNode child : root.children()) {
        const std::string_view name = child.localName();
        if (name == "channel") {
            channelAttributes = startTagText(child);
            for (const XmlNode field : child.children())
                readChannelField(field, field.localName());
        } else if (name == "item") {
            readItem(child, items_.emplace_back(), pointIntoText);
        } else if (name == "image") {
            readBox(child, channel_, imageFields, true);
        } else if (name == "textinput") {
            readBox(child, channel_, textInputFields, true);
        }
    }
}

std::optional<RssFeed::BoxField> RssFeed::boxField(std::string_view path) const {
    const std::string_view textInput = version_ == RssVersion::V091 ? "textinput" : "textInput";
    const std::pair<std::string_view, std::span<const ChannelField>> boxes[] = {
        {"image", imageFields}, {"textinput", textInputFields}, {"textInput", textInputFields}};
    for (const auto& [box, fields] : boxes)
        for (const ChannelField& field : fields)
            if (path == concat({box, "@", field.name}) || path == concat({box, "/", field.name}))
                return BoxField{box == "image" ? box : textInput, &field};
    return std::nullopt;
}

std::string RssFeed::buildChannel() const {
    std::string out = channelLeadingXml;
    // The category goes before the generator, and the ttl after the skip days and hours.
    for (const ChannelField& field : channelElements) {
        if (field.name == "generator")
            appendTextElement(out, "category", channel_.category, {{"domain", channel_.categoryDomain}});
        if (field.name != "ttl")
            appendTextElement(out, field.name, channel_.*field.member);
    }
    appendBox(out, "image", channel_, imageFields);
    if (!channel_.skipDays.empty())
        append(out, {"<skipDays>", channel_.skipDays, "</skipDays>\n"});
    if (!channel_.skipHours.empty())
        append(out, {"<skipHours>", channel_.skipHours, "</skipHours>\n"});
    appendTextElement(out, "ttl", channel_.ttl);
    appendBox(out, version_ == RssVersion::V091 ? "textinput" : "textInput", channel_, textInputFields);
    out += channelExtraXml;
    return out;
}

std::string RssFeed::buildItem(const RssItem& item) const {
    const Rare& rare = item.rare.read();
    std::string out = concat({"<item", rare.tagAttributes, ">"});
    out += rare.leadingData;
    appendTextElement(out, "title", item.title);
    appendTextElement(out, "description", item.description);
    appendTextElement(out, "link", item.link);
    appendTextElement(out, "author", rare.author);
    appendTextElement(out, "comments", rare.comments);
    appendTextElement(out, "pubDate", item.pubDate);
    appendTextElement(out, "source", rare.source, {{"url", rare.sourceUrl}});
    appendTextElement(out, "category", item.category, {{"domain", rare.categoryDomain}});
    appendTextElement(out, "guid", item.guid, {{"isPermaLink", item.guidIsPermaLink ? "true" : "false"}});
    if (!rare.enclosureLength.empty() || !rare.enclosureType.empty() || !rare.enclosureUrl.empty())
        appendEmptyElement(
            out, "enclosure",
            {{"length", rare.enclosureLength}, {"type", rare.enclosureType}, {"url", rare.enclosureUrl}});
    out += item.additionalData;
    out += "</item>";
    return out;
}

std::string RssFeed::build() {
    if (channel_.generator.empty())
        channel_.generator = defaultGenerator;
    std::string out = feedProlog(prolog_, text_.encoding, text_.documentType);
    out += "<rss";
    if (version_ != RssVersion::None)
        append(out, {" version=\"", versionName(version_), "\""});
    append(out, {namespaceDeclarations(namespaces_), rootAttributes, ">\r\n  <channel", channelAttributes, ">\r\n"});
    out += buildChannel();
    for (std::size_t index = 0; index < items_.size(); ++index)
        out += itemMarkup(index);
    out += "  </channel>\r\n</rss>\r\n";
    return withDefinedReferences(out);
}

std::string_view RssFeed::itemMarkup(std::size_t index) {
    return text_.markupOf(items_[index], [this](const RssItem& item) { return buildItem(item); });
}

const std::string& RssFeed::itemXml(std::size_t index) {
    return text_.heldMarkupOf(items_[index], [this](const RssItem& item) { return buildItem(item); });
}

void RssFeed::setItemCount(int count) {
    if (count < 0)
        return;
    items_.resize(static_cast<std::size_t>(count));
    markChanged();
}

void RssFeed::addItem(std::string title, std::string description, std::string link) {
    RssItem item;
    item.title = std::move(title);
    item.description = std::move(description);
    item.link = std::move(link);
    item.changed = true;
    items_.insert(items_.begin(), std::move(item));
    markChanged();
}

Status RssFeed::setItemXml(std::size_t index, std::string_view text) {
    XmlParser parser(feedParserOptions());
    const Result<XmlNode> node = parseAlone(parser, text, "item");
    CORVANE_TRY(node);
    // An isPermaLink that reads as neither true nor false refuses the item, where a feed read would take it as true.
    for (const XmlNode child : node->children())
        if (child.qualifiedName() == "guid" && child.findAttribute("isPermaLink"))
            CORVANE_TRY(parsePermaLink(child.attributeValue("isPermaLink")));
    RssItem item;
    readItem(*node, item, false);
    items_[index] = std::move(item);
    markChanged();
    return {};
}

void RssFeed::addNamespace(std::string prefix, std::string uri) {
    addFeedNamespace(namespaces_, std::move(prefix), std::move(uri));
    markChanged();
}

Result<std::string> RssFeed::readPath(std::string_view path) {
    const Result<std::int64_t> item = itemOfPath(path);
    CORVANE_TRY(item);
    if (*item >= 0)
        return readMarkupPath(itemXml(static_cast<std::size_t>(*item)), path);
    std::string boxPath;
    if (const auto box = boxField(path)) {
        // The image and the text input are written as elements, and stored files have them as attributes.
        boxPath = concat({box->writtenName, "/", box->field->name});
        path = boxPath;
    }
    return readMarkupPath(concat({"<channel>", buildChannel(), "</channel>"}), path);
}

Status RssFeed::updatePath(std::string_view path, std::string_view value) {
    const Result<std::int64_t> index = itemOfPath(path);
    CORVANE_TRY(index);
    if (*index < 0)
        return updateChannelPath(path, value);
    return updateItemPath(static_cast<std::size_t>(*index), path, value);
}

std::string* RssFeed::channelTextAt(std::string_view key) {
    if (const auto member = memberNamed(channelElements, key))
        return &(channel_.*member);
    if (const auto member = memberNamed(channelKeys, key))
        return &(channel_.*member);
    if (const auto box = boxField(key))
        return &(channel_.*box->field->member);
    return nullptr;
}

Status RssFeed::updateChannelPath(std::string_view path, std::string_view value) {
    if (std::string* const text = channelTextAt(path))
        *text = value;
    else
        CORVANE_TRY(rewriteExtraMarkup(channelExtraXml, path, value));
    markChanged();
    return {};
}

Status RssFeed::updateItemPath(std::size_t index, std::string_view path, std::string_view value) {
    RssItem& item = items_[index];
    if (path == "guid@isPermaLink") {
        const Result<bool> permaLink = parsePermaLink(value);
        CORVANE_TRY(permaLink);
        item.guidIsPermaLink = *permaLink;
    } else if (const ItemText field = memberNamed(itemElements, path)) {
        field(item) = value;
    } else if (const ItemText key = memberNamed(itemKeys, path)) {
        key(item) = value;
    } else {
        CORVANE_TRY(rewriteExtraMarkup(item.additionalData, path, value));
    }
    markItemChanged(index);
    return {};
}

} // namespace corvane
