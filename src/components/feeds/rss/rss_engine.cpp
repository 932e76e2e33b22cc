#include "components/feeds/rss/rss_engine.h"

#include "components/feeds/feed_file.h"

namespace corvane {

RssEngine::RssEngine() {
    socketOptions().keepAlive = true;
    feed_.channel().docs = specificationAddress;
    feed_.channel().generator = componentGenerator;
}

void RssEngine::setItemGuidIsPermaLink(int index, bool on) {
    feed_.items()[static_cast<std::size_t>(index)].guidIsPermaLink = on;
    feed_.markItemChanged(static_cast<std::size_t>(index));
}

Status RssEngine::setItemXml(int index, std::string text) {
    return feed_.setItemXml(static_cast<std::size_t>(index), text);
}

void RssEngine::setNamespaceCount(int count) {
    if (count < 0)
        return;
    feed_.namespaces().resize(static_cast<std::size_t>(count));
    feed_.markChanged();
}

void RssEngine::setNamespacePrefix(int index, std::string prefix) {
    feed_.namespaces()[static_cast<std::size_t>(index)].prefix = std::move(prefix);
    feed_.markChanged();
}

void RssEngine::setNamespaceUri(int index, std::string uri) {
    feed_.namespaces()[static_cast<std::size_t>(index)].uri = std::move(uri);
    feed_.markChanged();
}

Status RssEngine::setRssVersion(int version) {
    if (version < 0 || version > static_cast<int>(RssVersion::V20))
        return fail(CORVANE_ERR_RSS_VERSION, "Invalid RSS version.");
    feed_.setVersion(static_cast<RssVersion>(version));
    return {};
}

Status RssEngine::setRssData(std::string text) {
    return feed_.parse(std::move(text));
}

Status RssEngine::fetch(std::string_view url, bool parse) {
    return performAction([&] {
        CORVANE_TRY(setUrl(url));
        HttpRequest request = session().makeRequest(HttpAction::Get);
        request.readResponse = [this, parse]() -> Status {
            Result<FeedDocument> body = feedResponseBody(*this);
            CORVANE_TRY(body);
            if (!parse) {
                feed_.setText(std::move(*body).take());
                return {};
            }
            return body->view().empty() ? refuseEmptyBody() : feed_.parse(std::move(*body));
        };
        return sendRequest(std::move(request));
    });
}

Status RssEngine::refuseEmptyBody() {
    feed_.clear();
    return fail(CORVANE_ERR_XML_NO_TREE, "DOM tree unavailable: no XML markup was found in input text.");
}

void RssEngine::releaseResponse() {
    feed_.takeLent(std::move(session().response.transferredData));
}

Status RssEngine::getFeed(std::string_view url) {
    return fetch(url, true);
}

Status RssEngine::getUrl(std::string_view url) {
    return fetch(url, false);
}

Status RssEngine::put(std::string_view url) {
    return performAction([&] {
        CORVANE_TRY(setUrl(url));
        HttpRequest request = session().makeRequest(HttpAction::Put);
        request.attachedFile.clear();
        request.setData(feed_.text());
        return sendRequest(std::move(request));
    });
}

Status RssEngine::readFile(const std::string& path) {
    Result<std::string> text = readFeedFile(path);
    CORVANE_TRY(text);
    return feed_.parse(std::move(*text));
}

Status RssEngine::writeFile(const std::string& path) {
    return replaceFeedFile(path, feed_.text());
}

void RssEngine::reset() {
    feed_.clear();
}

ConfigReply RssEngine::itemAdditionalData(const ConfigRequest& request) {
    if (request.isQuery)
        return HttpsEngine::handleConfig(request);
    if (hasItem(request.index)) {
        feed_.items()[static_cast<std::size_t>(request.index)].additionalData = request.value;
        feed_.markItemChanged(static_cast<std::size_t>(request.index));
    }
    return std::string();
}

ConfigReply RssEngine::valueFormat(const ConfigRequest& request) {
    if (request.isQuery)
        return std::to_string(feed_.valueFormat);
    const int value = request.valueAsInt();
    if (value != 0 && value != 1)
        return fail(CORVANE_ERR_INVALID_INDEX, "Invalid value for ValueFormat.");
    feed_.valueFormat = value;
    return std::string();
}

ConfigReply RssEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<RssEngine> rssSettings[] = {
        {"ChannelGenerator", setting<&RssEngine::channelField<&RssChannel::generator>,
                                     &RssEngine::setChannelField<&RssChannel::generator>>()},
        {"ValueFormat", customSetting<&RssEngine::valueFormat>()},
        {"OtherHeaders", setting<&HttpSettings::otherHeaders>()},
        {"XMLProlog", setting<&RssEngine::prolog, &RssEngine::setProlog>()},
        {"ItemAdditionalData", customSetting<&RssEngine::itemAdditionalData>()},
    };
    if (const auto* found = findSetting(rssSettings, request))
        return found->apply(*this, request);
    return HttpsEngine::handleConfig(request);
}

} // namespace corvane
