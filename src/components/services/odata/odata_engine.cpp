#include "components/services/odata/odata_engine.h"

#include "components/services/odata/odata_entry_writer.h"
#include "formats/xml/writing/xml_escaped_text.h"
#include "foundation/escapes/percent_encoding.h"
#include "foundation/files/file_handle.h"
#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"
#include "platform/large_pages.h"
#include "transport/protocols/header_list.h"

namespace corvane {
namespace {

constexpr std::string_view atomType = "application/atom+xml";
constexpr std::string_view noRoot = "The ServiceRootURI must be set before do action.";
constexpr std::string_view invalidPath = "Invalid xPath, please check if xPath is correct.";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

/// What a path keeps as it is, besides escapes: the characters that OData's resource paths and keys are made of.
constexpr ByteSet pathBytes = formSafeBytes | ByteSet("/()',=$:");
constexpr ByteSet queryBytes = formSafeBytes | ByteSet("$&/=");

bool isAbsoluteUrl(std::string_view url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

void appendPath(std::string& url, std::string_view path) {
    if (path.empty())
        return;
    if (!url.ends_with('/'))
        url += '/';
    appendUrlEncodedKeepingEscapes(url, path, pathBytes);
}

void appendQueryPart(std::string& url, std::string_view part) {
    if (!part.empty())
        append(url, {contains(url, "?") ? "&" : "?", part});
}

std::string_view answerBody(std::string_view body) {
    skipPrefix(body, byteOrderMark);
    return trim(body);
}

/// A copy of an answer's body for its tree and its entries to share. It is written whole and freed whole, so it lies
/// on large pages out of the heap, where freeing it does not make malloc sort its small blocks.
SharedText heldAnswer(std::string_view body) {
    auto text = std::make_shared<const LargeString>(body);
    const std::string_view view = *text;
    return {std::move(text), view};
}

/// A step "entry[n]/" names entry n from 1; 0 for none.
std::optional<int> entryNumber(std::string_view lowered) {
    const std::size_t open = lowered.find("entry[");
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::size_t close = lowered.find("]/", open);
    if (close == std::string_view::npos)
        return 0;
    const std::string_view digits = lowered.substr(open + 6, close - open - 6);
    if (digits.empty() || digits.size() > 9 ||
        !std::ranges::all_of(digits, [](char c) { return decimalDigits.contains(c); }))
        return 0;
    return leadingInt(digits);
}

bool isPathFailure(const Status& status) {
    return status.code() == CORVANE_ERR_XML_XPATH || status.code() == CORVANE_ERR_XML_NO_SUCH_CHILD ||
           status.code() == CORVANE_ERR_XML_TOP_MISMATCH;
}

} // namespace

ODataEngine::ODataEngine() : answer_(std::make_unique<XmlParser>(XmlOptions::serviceDocument())) {
    cursor_.emplace(*answer_);
}

void ODataEngine::setResourcePath(std::string path) {
    resourcePath_ = std::move(path);
    resourcePathIsOwn_ = true;
}

// ---- URLs and requests

Status ODataEngine::checkRoot() const {
    if (serviceRootUri.empty())
        return fail(CORVANE_ERR_ODATA_NO_ROOT, noRoot);
    return {};
}

std::string ODataEngine::withQueryOptions(std::string url) const {
    if (!otherQueryOptions.empty()) {
        std::string options;
        appendUrlEncodedKeepingEscapes(options, otherQueryOptions, queryBytes);
        appendQueryPart(url, options);
    }
    return url;
}

std::string ODataEngine::entryUrl() const {
    // The service's edit links may name the server otherwise than the root does, so an absolute one is taken whole.
    if (isAbsoluteUrl(resourcePath_))
        return withQueryOptions(resourcePath_);
    std::string url = serviceRootUri;
    appendPath(url, resourcePath_);
    return withQueryOptions(std::move(url));
}

Status ODataEngine::run(Exchange exchange) {
    return performAction([&] { return runAction(std::move(exchange)); });
}

Status ODataEngine::runAction(Exchange exchange) {
    // The service's redirects are always followed, whatever the setting says.
    settings().followRedirects = RedirectPolicy::Always;
    CORVANE_TRY(setUrl(exchange.url));
    HttpRequest request{.action = exchange.action, .verb = std::move(exchange.verb)};
    if (request.carriesBody()) {
        request.setData(std::move(exchange.body));
        // A type that the host names among its lines is the one that goes.
        if (!hasHeaderLine(otherHeaders, "Content-Type"))
            request.contentType = std::move(exchange.contentType);
    }
    if (!hasHeaderLine(otherHeaders, "If-Match"))
        request.addHeader("If-Match", exchange.etag);
    request.otherHeaders = otherHeaders;
    // An edit link may name another server, which is not to have the credentials meant for the service.
    if (!exchange.isHostUrl)
        request.credentialsUrl = serviceRootUri;
    request.readResponse = [this] { return takeAnswer(); };

    const Status sent = sendRequest(std::move(request));
    if (sent.code() != CORVANE_ERR_HTTP_STATUS || !response().isRefusal())
        return sent;
    const std::string_view body = answerBody(response().transferredData);
    return body.empty() ? sent : fail(CORVANE_ERR_ODATA_SERVICE, body);
}

Status ODataEngine::takeAnswer() {
    const std::string_view body = answerBody(response().transferredData);
    return body.empty() ? Status() : parseAnswer(heldAnswer(body), response().header("ETag"));
}

Status ODataEngine::queryService() {
    CORVANE_TRY(checkRoot());
    std::string url = entryUrl();
    const std::pair<std::string_view, const std::string*> options[] = {
        {"$filter=", &queryFilter}, {"$orderby=", &queryOrderBy}, {"$select=", &querySelect},
        {"$skip=", &querySkip},     {"$top=", &queryTop},
    };
    for (const auto& [name, value] : options) {
        if (value->empty())
            continue;
        std::string part(name);
        appendUrlEncoded(part, *value, formSafeBytes);
        appendQueryPart(url, part);
    }
    return run({.url = std::move(url)});
}

Status ODataEngine::getSchema() {
    if (serviceRootUri.empty())
        return fail(CORVANE_ERR_ODATA_NO_ROOT, "The ServiceRootURI must be set before get schema.");
    std::string url = serviceRootUri;
    if (!contains(url, "$metadata"))
        append(url, {url.ends_with('/') ? "" : "/", "$metadata"});
    return run({.url = withQueryOptions(std::move(url))});
}

Status ODataEngine::createEntry() {
    CORVANE_TRY(checkRoot());
    Result<std::string> body = writeEntry(currentEntry(), answer_->document().current(), EntryLinks::Left);
    CORVANE_TRY(body);
    return run({.action = HttpAction::Post,
                .url = entryUrl(),
                .body = std::move(*body),
                .contentType = std::string(atomType)});
}

Status ODataEngine::updateEntry() {
    CORVANE_TRY(checkRoot());
    ODataEntry& entry = currentEntry();
    Result<std::string> body = writeEntry(entry, answer_->document().current(), EntryLinks::Left);
    CORVANE_TRY(body);
    const std::uint64_t answers = answers_;
    const int index = entryIndex_;
    CORVANE_TRY(run({.action = HttpAction::Put,
                     .url = entryUrl(),
                     .body = std::move(*body),
                     .contentType = std::string(atomType),
                     .etag = entry.etag()}));
    // A 204 brings no entry, only the new version.
    if (const std::string_view etag = response().header("ETag");
        answers == answers_ && index == entryIndex_ && !etag.empty())
        currentEntry().setETag(std::string(etag));
    return {};
}

Status ODataEngine::deleteEntry() {
    CORVANE_TRY(checkRoot());
    const std::uint64_t answers = answers_;
    CORVANE_TRY(run({.action = HttpAction::Delete, .url = entryUrl(), .etag = currentEntry().etag()}));
    if (answers != answers_ || !entryAt(entryIndex_))
        return {};
    entries_.erase(entries_.begin() + entryIndex_);
    if (entryIndex_ >= entryCount())
        return setEntryIndex(entryCount() - 1);
    selectEntry(entryIndex_);
    return {};
}

Status ODataEngine::customRequest(std::string method, std::string url, std::string body) {
    method = toUpper(method);
    Exchange exchange{
        .url = std::move(url), .body = std::move(body), .contentType = std::string(atomType), .isHostUrl = true};
    static constexpr std::pair<std::string_view, HttpAction> verbs[] = {
        {"", HttpAction::Get},      {"GET", HttpAction::Get},   {"DELETE", HttpAction::Delete},
        {"HEAD", HttpAction::Head}, {"POST", HttpAction::Post}, {"PUT", HttpAction::Put},
    };
    if (const auto* known = std::ranges::find(verbs, method, &std::pair<std::string_view, HttpAction>::first);
        known != std::end(verbs)) {
        exchange.action = known->second;
    } else {
        // Any other verb carries the body it is given, and MERGE always one.
        exchange.action = !exchange.body.empty() || method == "MERGE" ? HttpAction::Put : HttpAction::Get;
        exchange.verb = std::move(method);
    }
    return run(std::move(exchange));
}

Status ODataEngine::updateProperty(std::string path, std::string value) {
    CORVANE_TRY(checkRoot());
    Result<Located> located = locate(path);
    CORVANE_TRY(located);
    ODataEntry& entry = *located->entry;
    const Result<XmlNode> element = entry.nodeAt(located->path);
    if (element.failed())
        return isPathFailure(element.status()) ? fail(CORVANE_ERR_XML_XPATH, invalidPath) : element.status();
    Result<std::string> body = writePropertyBody(*element, value);
    CORVANE_TRY(body);

    std::string url;
    if (resourcePathIsOwn_) {
        url = entryUrl();
    } else {
        const std::string link = entry.editLink();
        if (isAbsoluteUrl(link)) {
            url = link;
        } else {
            url = serviceRootUri;
            appendPath(url, link);
        }
        std::string_view property = located->path;
        property.remove_prefix(property.find("properties/") + 11);
        std::string local;
        for (std::string_view rest = property; !rest.empty();) {
            std::string_view step = takeUntil(rest, '/');
            step.remove_prefix(step.find(':') == std::string_view::npos ? 0 : step.find(':') + 1);
            append(local, {local.empty() ? "" : "/", step});
        }
        url += '/';
        appendUrlEncodedKeepingEscapes(url, local, pathBytes);
        url = withQueryOptions(std::move(url));
    }

    const std::uint64_t answers = answers_;
    const bool isNew = &entry == &newEntry_;
    const int index = entryIndex_;
    const auto position = isNew ? -1 : static_cast<int>(&entry - entries_.data());
    CORVANE_TRY(run({.action = HttpAction::Put,
                     .url = std::move(url),
                     .body = std::move(*body),
                     .contentType = "application/xml",
                     .etag = entry.etag()}));
    if (answers != answers_ || index != entryIndex_)
        return {};
    ODataEntry& changed = isNew ? newEntry_ : entries_[position];
    CORVANE_TRY(changed.setValueAt(located->path, value));
    if (const std::string_view etag = response().header("ETag"); !etag.empty())
        changed.setETag(std::string(etag));
    return {};
}

Status ODataEngine::reset() {
    CORVANE_TRY(checkIdle());
    clearAnswer();
    documentKind_.clear();
    skipToken.clear();
    newEntry_ = ODataEntry();
    generatedEntry_.clear();
    answer_ = std::make_unique<XmlParser>(XmlOptions::serviceDocument());
    answerText_ = {};
    cursor_.emplace(*answer_);
    return resetRequest();
}

// ---- Answers

void ODataEngine::clearAnswer() {
    entries_.clear();
    schema_.clear();
    feed = {};
    entryIndex_ = 0;
    ++answers_;
}

Status ODataEngine::parseAnswer(SharedText answer, std::string_view headerETag) {
    auto parser = std::make_unique<XmlParser>(XmlOptions::serviceDocument());
    CORVANE_TRY(parser->parseInPlace(answer.text, XmlMarkup::Required));
    CORVANE_TRY(parser->document().evaluatePath("/"));
    const XmlNode root = parser->document().root();
    const std::string kind = toLower(root.localName());
    // An error leaves the entries and the schema of the last good answer.
    const bool isError = kind == "error";
    // The old tree goes before the text that it was read from.
    answer_ = std::move(parser);
    answerText_ = std::move(answer);
    cursor_.emplace(*answer_);
    if (isError)
        return readError(root);
    clearAnswer();
    for (const std::string_view known : {"edmx", "feed", "entry", "service"})
        if (kind == known)
            documentKind_ = known;
    if (documentKind_ != kind)
        documentKind_.clear();
    if (kind == "edmx")
        return readMetadata(root);
    if (kind == "feed")
        return readFeed(root);
    if (kind == "entry") {
        entries_.push_back(ODataEntry::fromElement(root, headerETag, nullptr, answerText_));
        reportEntry(0, root);
        selectEntry(0);
    }
    return {};
}

Status ODataEngine::readFeed(XmlNode feedElement) {
    skipToken.clear();
    feed = AtomFeedHeader::read(feedElement);
    const std::string declarations = namespaceDeclarationsText(feedElement);
    entries_.reserve(static_cast<std::size_t>(feedElement.childCount()));
    for (const XmlNode child : feedElement.children()) {
        const std::string_view name = child.localName();
        if (equalsNoCase(name, "entry")) {
            entries_.push_back(ODataEntry::fromElement(child, {}, &declarations, answerText_));
            reportEntry(entryCount() - 1, child);
        } else if (equalsNoCase(name, "link") && child.findAttribute("rel") == "next") {
            const std::string_view href = child.findAttribute("href").value_or("");
            if (const std::size_t token = href.find("$skiptoken="); token != std::string_view::npos)
                skipToken = href.substr(token + 11);
        }
    }
    selectEntry(0);
    return {};
}

void ODataEngine::reportEntry(int index, XmlNode element) {
    // The host reads the entry being told as the current one.
    entryIndex_ = index;
    if (!events().wants(Event::Entry))
        return;
    ODataEntry& entry = entries_[index];
    const std::string id = entry.childText(element, "id");
    const std::string title = entry.childText(element, "title");
    const std::string summary = entry.childText(element, "summary");
    const std::string etag = entry.etag();
    fire(Event::Entry, std::string_view(id), std::string_view(title), std::string_view(summary),
         std::string_view(etag));
}

Status ODataEngine::readError(XmlNode error) {
    std::string text;
    if (const std::string_view code = error.findChild("code").text(); !code.empty())
        append(text, {"Code: ", code});
    if (const std::string_view message = error.findChild("message").text(); !message.empty())
        append(text, {text.empty() ? "" : ", ", "Message: ", message});
    return fail(CORVANE_ERR_ODATA_SERVICE, text);
}

Status ODataEngine::readMetadata(XmlNode root) {
    const Status read = schema_.read(root);
    for (std::size_t k = 0; k < schema_.entitySets().size() && !events().abandoned(); ++k)
        fire(Event::Entity, std::string_view(schema_.entitySets()[k].name));
    CORVANE_TRY(read);
    if (schema_.entitySets().empty())
        return outOfBounds();
    return selectSchemaEntity(0);
}

// ---- Entries

ODataEntry& ODataEngine::currentEntry() {
    ODataEntry* entry = entryAt(entryIndex_);
    return entry ? *entry : newEntry_;
}

void ODataEngine::selectEntry(int index) {
    entryIndex_ = index;
    resourcePath_ = currentEntry().editLink();
    resourcePathIsOwn_ = false;
}

Status ODataEngine::setEntryIndex(int index) {
    if (index == -1) {
        CORVANE_TRY(checkIdle());
        entries_.clear();
        entryIndex_ = 0;
        newEntry_ = ODataEntry();
        return {};
    }
    if (!entryAt(index))
        return outOfBounds();
    selectEntry(index);
    return {};
}

Status ODataEngine::setEntryAuthor(std::string_view text) {
    return currentEntry().setAuthor(text, static_cast<AuthorFormat>(nameAndEmailFormat_));
}

int ODataEngine::linkCount() {
    const Result<std::vector<ODataLink>*> links = currentEntry().links();
    return links.ok() ? static_cast<int>((*links)->size()) : 0;
}

ODataLink& ODataEngine::link(int index) {
    return (**currentEntry().links())[static_cast<std::size_t>(index)];
}

int ODataEngine::propertyCount() {
    const Result<std::vector<ODataProperty>*> properties = currentEntry().properties();
    return properties.ok() ? static_cast<int>((*properties)->size()) : 0;
}

ODataProperty& ODataEngine::property(int index) {
    return (**currentEntry().properties())[static_cast<std::size_t>(index)];
}

void ODataEngine::setPropertyValue(int index, std::string value) {
    ODataProperty& changed = property(index);
    changed.isNull = value.empty();
    changed.value = std::move(value);
}

void ODataEngine::setPropertyIsNull(int index, bool isNull) {
    ODataProperty& changed = property(index);
    changed.isNull = isNull;
    if (isNull)
        changed.type.clear();
}

std::string ODataEngine::propertyXPath(int index) {
    std::string prefix;
    if (documentKind_ == "feed")
        prefix = concat({"/feed/entry[", std::to_string(entryIndex_ + 1), "]/"});
    else if (documentKind_ == "entry")
        prefix = "/entry/";
    return concat({prefix, property(index).path});
}

Result<ODataEngine::Located> ODataEngine::locate(std::string_view path) {
    const std::string lowered = toLower(path);
    ODataEntry* entry = nullptr;
    if (const std::optional<int> number = entryNumber(lowered))
        entry = entryAt(*number - 1);
    else if (contains(lowered, "entry/"))
        entry = entries_.empty() ? &newEntry_ : &entries_.front();
    else if (!contains(lowered, "properties/"))
        entry = &currentEntry();
    if (!entry)
        return fail(CORVANE_ERR_XML_XPATH, invalidPath);

    std::string normalized;
    if (const std::size_t properties = lowered.find("properties/"); properties != std::string::npos) {
        const std::size_t content = lowered.find("content/properties/");
        normalized = path.substr(content != std::string::npos ? content : properties);
    } else if (!path.empty()) {
        // A bare name stands where the entry's first property stands: in its content, or beside it in a media entry.
        const Result<std::vector<ODataProperty>*> properties = entry->properties();
        CORVANE_TRY(properties);
        if (!(*properties)->empty()) {
            const std::string& first = (*properties)->front().path;
            if (const std::size_t end = first.find("properties/"); end != std::string::npos)
                normalized = concat({std::string_view(first).substr(0, end + 11), path});
        }
    }
    if (normalized.empty())
        return fail(CORVANE_ERR_XML_XPATH, invalidPath);
    return Located{entry, std::move(normalized)};
}

Result<std::string> ODataEngine::entryProperty(std::string_view path) {
    Result<Located> located = locate(path);
    CORVANE_TRY(located);
    Result<std::string> value = located->entry->valueAt(located->path);
    if (value.failed() && isPathFailure(value.status()))
        return fail(CORVANE_ERR_XML_XPATH, invalidPath);
    return value;
}

Status ODataEngine::setEntryProperty(std::string_view path, std::string_view value) {
    Result<Located> located = locate(path);
    CORVANE_TRY(located);
    return located->entry->setValueAt(located->path, value);
}

// ---- Schema

Status ODataEngine::selectSchemaEntity(int index) {
    CORVANE_TRY(schema_.selectEntity(index));
    return reportSchemaProperties();
}

Status ODataEngine::selectSchemaEntityNamed(std::string_view name) {
    CORVANE_TRY(schema_.selectEntityNamed(name));
    return reportSchemaProperties();
}

Status ODataEngine::reportSchemaProperties() {
    if (!events().wants(Event::Property) || !schema_.entityType())
        return {};
    // A copy, since the host may select another set from the event.
    const std::vector<SchemaProperty> properties = schema_.entityType()->properties;
    for (const SchemaProperty& property : properties) {
        if (events().abandoned())
            break;
        fire(Event::Property, std::string_view(property.name), std::string_view(property.type),
             static_cast<int>(property.nullable));
    }
    return {};
}

// ---- Settings

ConfigReply ODataEngine::readFileSetting(ODataEngine& engine, const ConfigRequest& request) {
    if (request.isQuery)
        return unknownSetting();
    return engine.performAction([&]() -> ConfigReply {
        FileHandle file;
        if (const Status opened = file.openRead(request.value); opened.failed())
            return fileFailure(CORVANE_ERR_LOCAL_FILE, "Can't read file for reading.", opened.text());
        Result<std::string> text = readWholeFile(request.value);
        CORVANE_TRY(text);
        const SharedText whole = SharedText::copyOf(std::move(*text));
        return std::to_string(engine.parseAnswer(whole.part(answerBody(whole.text)), {}).code());
    });
}

ConfigReply ODataEngine::categorySetting(ODataEngine& engine, const ConfigRequest& request) {
    if (request.isQuery)
        return engine.currentEntry().fieldAt("/entry/category@term");
    return std::to_string(engine.currentEntry().setValueAt("/entry/category@term", request.value).code());
}

ConfigReply ODataEngine::generatedEntrySetting(ODataEngine& engine, const ConfigRequest& request) {
    if (!request.isQuery)
        return unknownSetting();
    Result<std::string> written =
        writeEntry(engine.currentEntry(), engine.answer_->document().current(), EntryLinks::Written);
    return written.ok() ? std::move(*written) : std::string();
}

ConfigReply ODataEngine::transferredHeadersSetting(ODataEngine& engine, const ConfigRequest& request) {
    if (!request.isQuery)
        return unknownSetting();
    return engine.response().transferredHeaders;
}

ConfigReply ODataEngine::nameAndEmailSetting(ODataEngine& engine, const ConfigRequest& request) {
    if (request.isQuery)
        return std::to_string(engine.nameAndEmailFormat_);
    engine.nameAndEmailFormat_ = request.valueAsInt();
    return std::string("0");
}

ConfigReply ODataEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<ODataEngine> odataSettings[] = {
        {"TransferredHeaders", customSetting<&transferredHeadersSetting>()},
        {"ReadFile", customSetting<&readFileSetting>()},
        {"NameAndEmailFormat", customSetting<&nameAndEmailSetting>()},
        {"Category", customSetting<&categorySetting>()},
        {"GenerateEntryXML", customSetting<&generatedEntrySetting>()},
    };
    if (const auto* found = findSetting(odataSettings, request))
        return found->apply(*this, request);
    return HttpEngine::handleConfig(request);
}

} // namespace corvane
