#include "components/messaging/xmpp/xmpp_session.h"

#include "components/messaging/xmpp/xmpp_legacy_login.h"
#include "components/messaging/xmpp/xmpp_stanza_text.h"
#include "components/messaging/xmpp/xmpp_stanza_writer.h"
#include "foundation/auth/sasl_client.h"
#include "foundation/escapes/base64.h"
#include "foundation/escapes/percent_encoding.h"
#include "foundation/scope.h"
#include "foundation/text/ascii.h"
#include "transport/protocols/start_mode.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <span>

namespace corvane {

namespace {

constexpr int plainPort = 5222;
constexpr std::string_view tlsNamespace = "urn:ietf:params:xml:ns:xmpp-tls";
constexpr std::string_view bindNamespace = "urn:ietf:params:xml:ns:xmpp-bind";
constexpr std::string_view sessionNamespace = "urn:ietf:params:xml:ns:xmpp-session";
constexpr std::string_view stanzasNamespace = "urn:ietf:params:xml:ns:xmpp-stanzas";
constexpr std::string_view streamErrorsNamespace = "urn:ietf:params:xml:ns:xmpp-streams";
constexpr std::string_view disconnectedText = "Server disconnected.";
constexpr std::string_view invalidResponseText = "Invalid server response during SASL negotiation.";

/// The text as the trace shows it, each secret written over.
std::string masked(std::string_view text, std::span<const SecretSpan> secrets) {
    std::string shown;
    std::size_t at = 0;
    for (const SecretSpan& secret : secrets) {
        append(shown, {text.substr(at, secret.offset - at), "***"});
        at = secret.offset + secret.length;
    }
    return shown += text.substr(at);
}

bool isStreamElement(const XmppElement& element, std::string_view name) {
    return element.item.localName == name && element.item.namespaceUri == xmppStreamsNamespace;
}

} // namespace

XmppSession::XmppSession() {
    authMethods.fill(true);
    defaultAuthMethods[static_cast<int>(XmppMechanism::LegacyPlaintext)] = true;
    defaultAuthMethods[static_cast<int>(XmppMechanism::LegacyDigest)] = true;
    setRemotePort(plainPort).ignore();
}

Status XmppSession::setUser(std::string_view text) {
    if (isConnected())
        return fail(CORVANE_ERR_XMPP_CONNECTED, "Cannot change User while connected.");
    replaceUser(user_, text, domains);
    return {};
}

Status XmppSession::setResource(std::string_view text) {
    if (isConnected())
        return fail(CORVANE_ERR_XMPP_CONNECTED, "Cannot change Resource while connected.");
    user_.resource = text;
    return {};
}

Status XmppSession::login(std::string_view user, std::string_view password) {
    CORVANE_TRY(setLoginUser(user));
    return login(password);
}

Status XmppSession::setLoginUser(std::string_view user) {
    if (isConnected())
        return fail(CORVANE_ERR_XMPP_CONNECTED, "Cannot change User while connected.");
    // The domain comes from the text or from the setting Domain, never from an earlier login.
    user_.domain.clear();
    replaceUser(user_, user, domains);
    return {};
}

Status XmppSession::login(std::string_view password, const std::function<Status()>& completion) {
    if (busy_)
        return busyFailure();
    if (isConnected())
        return fail(CORVANE_ERR_XMPP_CONNECTED, "Cannot change User while connected.");
    const ScopedValue busy(busy_, true);
    const auto action = beginAction();
    if (user_.domain.empty())
        user_.domain = domains.server();
    Status outcome = loginSteps(password);
    if (outcome.ok() && completion)
        outcome = completion();
    if (outcome.failed())
        closeNow();
    return outcome;
}

Status XmppSession::openStream(std::string_view imServer) {
    if (busy_)
        return busyFailure();
    const ScopedValue busy(busy_, true);
    const auto action = beginAction();
    domains.imServer = imServer;
    const Status outcome = secureStream();
    if (outcome.failed())
        closeNow();
    return outcome;
}

Status XmppSession::loginSteps(std::string_view password) {
    CORVANE_TRY(secureStream());
    CORVANE_TRY(authenticate(password));
    if (useCompression)
        CORVANE_TRY(startCompression());
    if (features_.bind) {
        onTrace(2, "Binding resource.");
        CORVANE_TRY(bindResource());
    }
    if (features_.session) {
        onTrace(2, "Initiating IM session.");
        CORVANE_TRY(request("set", {}, concat({"<session xmlns='", sessionNamespace, "'/>"})));
    }
    loggedIn_ = true;
    return {};
}

Status XmppSession::secureStream() {
    const SslStartMode mode = effectiveStartMode(startMode, remotePort(), plainPort);
    compression_.stop();
    // A Disconnect from the first event finds nothing to end yet.
    onTrace(2, "Connecting to server.");
    resetStream();
    if (!domains.imServer.empty())
        CORVANE_TRY(setRemoteHost(domains.imServer));
    CORVANE_TRY(connectAndWait(route(mode == SslStartMode::Implicit ? Security::Tls : Security::None)));
    onTrace(2, "Opening XML streams.");
    CORVANE_TRY(openStream());
    if (mode == SslStartMode::Explicit) {
        if (!features_.startTls)
            return fail(CORVANE_ERR_XMPP_TLS_UNAVAILABLE, "User requires SSL, but the server does not support it.");
        CORVANE_TRY(startTls());
    }
    return {};
}

void XmppSession::resetStream() {
    streamParser_.reset();
    feedFailure_ = {};
    features_ = {};
    streamId_.clear();
    headerReceived_ = false;
    featuresReceived_ = false;
    streamOpened_ = false;
    streamEnded_ = false;
    dropping_ = false;
    serverVersion1_ = false;
    iqCounter_ = 0;
}

Status XmppSession::openStream() {
    // The header stays open for the whole stream.
    std::string header = "<?xml version='1.0'?><stream:stream to='";
    CORVANE_TRY(appendStanzaText(header, domains.server(), codePage()));
    header += concat({"' xmlns='jabber:client' xmlns:stream='", xmppStreamsNamespace, "' version='1.0'>"});
    CORVANE_TRY(send(header));
    streamOpened_ = true;
    const Result<XmppElement> features = await([&](const XmppElement& element) {
        return !serverVersion1_ && headerReceived_ ? true : isStreamElement(element, "features");
    });
    CORVANE_TRY(features);
    if (features->parser) {
        onTrace(2, "Parsing features.");
        const bool withoutTls = effectiveStartMode(startMode, remotePort(), plainPort) == SslStartMode::None;
        Result<XmppFeatures> offered = readFeatures(features->root(), serverVersion1_, withoutTls);
        CORVANE_TRY(offered);
        features_ = std::move(*offered);
    }
    featuresReceived_ = true;
    return {};
}

Status XmppSession::startTls() {
    CORVANE_TRY(send(concat({"<starttls xmlns='", tlsNamespace, "'/>"})));
    const Result<XmppElement> answer = await([](const XmppElement& element) {
        return element.item.namespaceUri == tlsNamespace &&
               (element.item.localName == "proceed" || element.item.localName == "failure");
    });
    CORVANE_TRY(answer);
    if (answer->item.localName != "proceed")
        return fail(CORVANE_ERR_XMPP_TLS_UNAVAILABLE, "The server refused to start TLS.");
    onTrace(2, "Starting TLS negotiation.");
    {
        // The host heard of the connection once; the upgrade's outcome is the login's.
        const ScopedValue quiet(upgrading_, true);
        CORVANE_TRY(ClientConnection::startTls());
    }
    // Whatever came in clear text behind the proceed is no part of the new stream.
    resetStream();
    onTrace(2, "TLS negotiation succeeded. Reopening XML streams.");
    return openStream();
}

/// One SASL login, step by step: the data of the auth element, then the answer to each challenge.
class XmppSession::SaslExchange {
public:
    SaslExchange(XmppSession& session, XmppMechanism mechanism, std::string_view password)
        : session_(session), mechanism_(mechanism), plainUser_(unescapeJidNode(session.user_.node)),
          authJid_(authJid(session.user_, session.domains)),
          foundation_(foundationMechanism(mechanism),
                      {.user = mechanism == XmppMechanism::Plain ? std::string_view(authJid_) : plainUser_,
                       .password = password,
                       .authorizationIdentity = session.authorizationIdentity,
                       .digestUri = concat({"xmpp/", session.domains.server()})}) {}

    /// The data of the auth element; empty for none.
    Result<std::string> initial() {
        switch (mechanism_) {
        case XmppMechanism::Plain:
        case XmppMechanism::Gssapi:
            // GSSAPI carries the negotiate message at once; NTLM gives it for the server's first, empty challenge.
            return foundation_.respond({});
        case XmppMechanism::External:
            return encodeBase64(authJid_);
        case XmppMechanism::MessengerOAuth2: {
            std::string token;
            CORVANE_TRY(appendStanzaText(token, session_.accessToken, session_.codePage()));
            return token;
        }
        default:
            return std::string();
        }
    }

    /// The answer to a challenge.
    Result<std::string> respond(std::string_view challenge) {
        // A challenge that the mechanism has no step for is no part of it, and gets no credentials.
        if (++challenges_ > challengeSteps())
            return fail(CORVANE_ERR_XMPP_AUTHENTICATION, invalidResponseText);
        switch (mechanism_) {
        case XmppMechanism::FacebookPlatform: {
            std::string text = decodeBase64(challenge);
            const std::size_t first = text.find_first_not_of('&');
            text =
                first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of('&') + 1 - first);
            text += "&access_token=";
            appendUrlEncoded(text, session_.accessToken, formSafeBytes);
            text += "&api_key=";
            appendUrlEncoded(text, session_.clientId, formSafeBytes);
            return encodeBase64(text);
        }
        case XmppMechanism::Gssapi:
            if (challenges_ == 1)
                return std::string("=");
            // The security-layer offer needs a Kerberos context, which this system does not have.
            session_.fireError(CORVANE_ERR_NOT_AVAILABLE, notAvailableText);
            return fail(CORVANE_ERR_NOT_AVAILABLE, notAvailableText);
        default:
            return foundation_.respond(challenge);
        }
    }

    /// Judges `success` and its data: a mechanism that proves the server's knowledge of the password must have done
    /// so here or in a challenge.
    Status acceptSuccess(std::string_view data) { return foundation_.acceptSuccess(data); }

private:
    static constexpr std::string_view notAvailableText = "This functionality is not currently available.";

    /// How many challenges the mechanism answers: DIGEST-MD5's last one carries the server's proof, GSSAPI's the
    /// security-layer offer.
    int challengeSteps() const {
        switch (mechanism_) {
        case XmppMechanism::FacebookPlatform:
            return 1;
        case XmppMechanism::DigestMd5:
        case XmppMechanism::Gssapi:
            return 2;
        case XmppMechanism::Ntlm:
            return std::numeric_limits<int>::max();
        default:
            return 0;
        }
    }

    static SaslMechanism foundationMechanism(XmppMechanism mechanism) {
        switch (mechanism) {
        case XmppMechanism::DigestMd5:
            return SaslMechanism::DigestMd5;
        case XmppMechanism::Ntlm:
        case XmppMechanism::Gssapi:
            return SaslMechanism::Ntlm;
        default:
            return SaslMechanism::Plain;
        }
    }

    XmppSession& session_;
    XmppMechanism mechanism_;
    std::string plainUser_;
    std::string authJid_;
    SaslClient foundation_;
    int challenges_ = 0;
};

Status XmppSession::authenticate(std::string_view password) {
    XmppMechanismSet offered = features_.mechanisms;
    if (std::none_of(offered.begin() + 1, offered.end(), [](bool on) { return on; })) {
        fireError(CORVANE_ERR_XMPP_LOGIN_FAILED, "Server did not respond with a list of supported auth methods. "
                                                 "Attempting to authenticate using DefaultAuthMethods.");
        std::copy(defaultAuthMethods.begin() + 1, defaultAuthMethods.end(), offered.begin() + 1);
    }
    const XmppLoginMeans means{.clientCertificate = certificateStore().selected() != nullptr,
                               .accessToken = !accessToken.empty()};
    const std::optional<XmppMechanism> chosen = chooseMechanism(authMethods, offered, means);
    if (chosen == XmppMechanism::LegacyPlaintext || chosen == XmppMechanism::LegacyDigest)
        return authenticateLegacy(password);
    if (!chosen || saslName(*chosen).empty())
        return fail(CORVANE_ERR_XMPP_LOGIN_FAILED, "Server does not support any of the current AuthMethods.");
    onTrace(2, concat({"Authenticating using SASL/", saslName(*chosen), "."}));
    SaslExchange exchange(*this, *chosen, password);
    const Result<std::string> initial = exchange.initial();
    CORVANE_TRY(initial);
    CORVANE_TRY(sendSasl(concat({"auth xmlns='", saslNamespace, "' mechanism='", saslName(*chosen), "'"}), *initial));
    for (;;) {
        const Result<XmppElement> reply =
            await([](const XmppElement& element) { return element.item.namespaceUri == saslNamespace; });
        CORVANE_TRY(reply);
        const std::string& name = reply->item.localName;
        if (name == "failure")
            return fail(CORVANE_ERR_XMPP_LOGIN_FAILED, "SASL authentication failed.");
        const std::string data(reply->root().text());
        if (name == "success") {
            if (const Status proof = exchange.acceptSuccess(data); proof.failed())
                return fail(CORVANE_ERR_XMPP_AUTHENTICATION, proof.text());
            break;
        }
        if (name != "challenge")
            return fail(CORVANE_ERR_XMPP_AUTHENTICATION, invalidResponseText);
        const Result<std::string> response = exchange.respond(data);
        if (response.failed())
            return fail(CORVANE_ERR_XMPP_AUTHENTICATION, response.status().code() == CORVANE_ERR_NOT_AVAILABLE
                                                             ? invalidResponseText
                                                             : response.status().text());
        CORVANE_TRY(sendSasl(concat({"response xmlns='", saslNamespace, "'"}), *response));
    }
    onTrace(2, "SASL negotiation succeeded. Reopening XML streams.");
    resetStream();
    return openStream();
}

/// The stream goes on as it is after the legacy login.
Status XmppSession::authenticateLegacy(std::string_view password) {
    const std::string node = escapeJidNode(user_.node);
    const XmppLegacyLogin login{.plaintextAllowed =
                                    authMethods[static_cast<std::size_t>(XmppMechanism::LegacyPlaintext)],
                                .digestAllowed = authMethods[static_cast<std::size_t>(XmppMechanism::LegacyDigest)],
                                .node = node,
                                .resource = user_.resource,
                                .password = password,
                                .streamId = streamId_,
                                .codePage = codePage()};
    const Result<std::string> asking = legacyFieldRequest(login);
    CORVANE_TRY(asking);
    const Result<XmppElement> fields = request("get", {}, *asking);
    CORVANE_TRY(fields);
    const Result<XmppLegacyAnswer> answer = legacyLoginAnswer(fields->root(), login);
    CORVANE_TRY(answer);
    return request("set", {}, answer->payload, answer->secret).status();
}

/// A server that refuses leaves the stream as it is, uncompressed.
Status XmppSession::startCompression() {
    if (std::none_of(features_.compressionMethods.begin(), features_.compressionMethods.end(),
                     [](const std::string& method) { return equalsNoCase(method, "zlib"); }))
        return {};
    CORVANE_TRY(send(concat({"<compress xmlns='", compressionNamespace, "'><method>zlib</method></compress>"})));
    const Result<XmppElement> answer = await([](const XmppElement& element) {
        return element.item.namespaceUri == compressionNamespace &&
               (element.item.localName == "compressed" || element.item.localName == "failure");
    });
    CORVANE_TRY(answer);
    if (answer->item.localName != "compressed")
        return {};
    resetStream();
    compression_.start();
    return openStream();
}

Status XmppSession::sendSasl(std::string_view nameAndAttributes, std::string_view data) {
    if (data.empty())
        return send(concat({"<", nameAndAttributes, "/>"}));
    const std::string start = concat({"<", nameAndAttributes, ">"});
    const std::string_view name = nameAndAttributes.substr(0, nameAndAttributes.find(' '));
    return send(concat({start, data, "</", name, ">"}), SecretSpan{start.size(), data.size()});
}

Status XmppSession::bindResource() {
    XmppStanzaWriter bind(codePage());
    bind.open("bind").attribute("xmlns", bindNamespace).element("resource", user_.resource);
    const Result<std::string> payload = bind.finish();
    CORVANE_TRY(payload);
    const Result<XmppElement> reply = request("set", {}, *payload);
    CORVANE_TRY(reply);
    const std::string_view jid = reply->root().findChild("bind").findChild("jid").text();
    if (!jid.empty())
        user_ = XmppAddress::split(jid);
    return {};
}

std::string XmppSession::nextId() {
    char id[9];
    std::snprintf(id, sizeof id, "%08X", ++iqCounter_);
    return id;
}

Result<XmppElement> XmppSession::request(std::string_view type, std::string_view to, std::string_view payload,
                                         std::optional<SecretSpan> secret, std::string_view from) {
    const ScopedValue awaiting(awaitingReply_, true);
    const auto action = beginAction();
    const std::string id = nextId();
    XmppStanzaWriter iq(codePage());
    iq.open("iq")
        .attribute("from", from)
        .attribute("type", type)
        .attribute("id", id)
        .attribute("to", to)
        .markup(payload);
    const Result<std::string> text = iq.finish();
    CORVANE_TRY(text);
    if (secret)
        secret->offset += text->size() - std::string_view("</iq>").size() - payload.size();
    CORVANE_TRY(send(*text, secret));
    Result<XmppElement> reply = await([&](const XmppElement& element) {
        if (element.item.localName != "iq" || !element.parser)
            return false;
        const XmlNode root = element.root();
        const std::string replyType = root.attributeValue("type");
        return root.attributeValue("id") == id && (replyType == "result" || replyType == "error") &&
               isReplyFrom(root.attributeValue("from"), to, user_, domains.server());
    });
    CORVANE_TRY(reply);
    if (reply->root().attributeValue("type") == "error")
        return stanzaError(reply->root());
    return reply;
}

Status XmppSession::answerIq(XmlNode iq, std::string_view payload) {
    return replyToIq(iq, "result", payload);
}

Status XmppSession::refuseIq(XmlNode iq, std::string_view errorType, std::string_view condition) {
    return replyToIq(
        iq, "error",
        concat({"<error type='", errorType, "'><", condition, " xmlns='", stanzasNamespace, "'/></error>"}));
}

Status XmppSession::replyToIq(XmlNode iq, std::string_view type, std::string_view payload) {
    const std::string from = iq.attributeValue("from");
    XmppStanzaWriter reply(codePage());
    reply.open("iq")
        .attribute("from", user_.escaped())
        .attribute("to", from.empty() ? std::string_view(domains.server()) : std::string_view(from))
        .attribute("id", iq.attributeValue("id"))
        .attribute("type", type);
    if (!payload.empty())
        reply.markup(payload);
    const Result<std::string> text = reply.finish();
    CORVANE_TRY(text);
    return send(*text);
}

Status XmppSession::sendStanza(std::string_view stanza) {
    checkParser_.reset();
    const Status checked = checkParser_.feed(stanza);
    checkParser_.reset();
    CORVANE_TRY(checked);
    return send(stanza);
}

Status XmppSession::send(std::string_view stanza, std::optional<SecretSpan> secret) {
    if (!secret)
        onTrace(0, stanza);
    else
        onTrace(0, masked(stanza, {&*secret, 1}));
    if (compression_.active()) {
        std::string packed;
        CORVANE_TRY(compression_.compress(stanza, packed));
        // The secret cannot be told apart in the compressed bytes.
        return sendData(packed, {.secrets = secret ? SecretSpans(wholeMessage) : SecretSpans()});
    }
    const SecretSpan secrets[] = {secret.value_or(SecretSpan())};
    return sendData(stanza, {.secrets = secret ? SecretSpans(secrets) : SecretSpans()});
}

Result<std::optional<XmppElement>> XmppSession::takeElement() {
    while (streamParser_.hasItem()) {
        XmppStreamItem item = streamParser_.takeItem();
        onTrace(1, masked(item.text, item.secrets));
        if (item.kind == XmppStreamItem::Kind::Header) {
            streamId_ = item.attribute("id");
            serverVersion1_ = item.attribute("version") == "1.0";
            headerReceived_ = true;
            if (!serverVersion1_)
                return std::optional<XmppElement>(XmppElement{std::move(item), nullptr});
            continue;
        }
        if (item.kind == XmppStreamItem::Kind::Closed) {
            streamOpened_ = false;
            streamEnded_ = true;
            send("</stream:stream>").ignore();
            return fail(CORVANE_ERR_XMPP_DISCONNECTED, disconnectedText);
        }
        auto parser = std::make_unique<XmlParser>(XmlOptions::serviceDocument());
        if (const Status parsed = parser->parse(item.text); parsed.failed())
            return fail(CORVANE_ERR_XMPP_INVALID_XML, parsed.text());
        XmppElement element{std::move(item), std::move(parser)};
        if (isStreamElement(element, "error"))
            return fail(CORVANE_ERR_XMPP_ERROR, streamErrorText(element.root()));
        return std::optional<XmppElement>(std::move(element));
    }
    return std::optional<XmppElement>();
}

/// A handler may make a request of its own while another waits. What the outer waits want and the inner one does
/// not is kept for them.
Result<XmppElement> XmppSession::await(const Wanted& wanted) {
    Waiter waiter{&wanted, std::nullopt};
    waiters_.push_back(&waiter);
    const ScopeExit leave([&] { std::erase(waiters_, &waiter); });
    setAcceptData(true);
    for (;;) {
        while (!waiter.arrived) {
            Result<std::optional<XmppElement>> next = takeElement();
            if (next.failed()) {
                // The server's stream error is the host's news whether or not a request waits; it ends the request.
                if (next.status().code() == CORVANE_ERR_XMPP_ERROR)
                    fireError(next.status().code(), next.status().text());
                closeNow();
                return next.status();
            }
            if (!*next)
                break;
            if (wanted(**next))
                return std::move(**next);
            claimOrHandle(std::move(**next));
        }
        if (waiter.arrived)
            return std::move(*waiter.arrived);
        if (feedFailure_.failed()) {
            endOnBrokenStream();
            return feedFailure_;
        }
        if (!isConnected())
            return fail(CORVANE_ERR_XMPP_DISCONNECTED, disconnectedText);
        CORVANE_TRY(waitLoop().step());
    }
}

void XmppSession::claimOrHandle(XmppElement element) {
    for (Waiter* waiter : waiters_)
        if (!waiter->arrived && (*waiter->wanted)(element)) {
            waiter->arrived = std::move(element);
            return;
        }
    if (element.parser)
        handleUnrequested(element);
}

void XmppSession::onDataIn(std::string_view data, bool /*endOfLine*/) {
    if (feedFailure_.failed() || dropping_)
        return;
    if (compression_.active())
        feedFailure_ = compression_.decompress(data, [&](std::string_view bytes) { return streamParser_.feed(bytes); });
    else
        feedFailure_ = streamParser_.feed(data);
}

void XmppSession::doEvents() {
    MessagingClient::doEvents();
    onStreamPassDone();
}

void XmppSession::onStreamPassDone() {
    // While the host's action or a request runs, what arrives is the business of its waits.
    if (waiters_.empty() && !busy_ && !awaitingReply_)
        dispatchReceived();
}

void XmppSession::dispatchReceived() {
    for (;;) {
        Result<std::optional<XmppElement>> next = takeElement();
        if (next.failed()) {
            // A server that ends the stream between requests says goodbye; the connection's end is the news.
            if (streamEnded_)
                return ClientConnection::disconnect();
            fireError(next.status().code(), next.status().text());
            closeNow();
            return;
        }
        if (!*next)
            break;
        claimOrHandle(std::move(**next));
    }
    if (feedFailure_.failed() && hasSocket())
        endOnBrokenStream();
}

void XmppSession::endOnBrokenStream() {
    // A fault that has a stream error condition is told to the server before the stream ends (RFC 6120 section 4.9).
    if (const std::string_view condition = streamParser_.failureCondition();
        !condition.empty() && streamOpened_ && isConnected())
        send(concat({"<stream:error><", condition, " xmlns='", streamErrorsNamespace,
                     "'/></stream:error></stream:stream>"}))
            .ignore();
    // Nothing after a fault in the stream can be trusted to be what the server meant.
    fireError(feedFailure_.code(), feedFailure_.text());
    closeNow();
}

void XmppSession::handleUnrequested(const XmppElement& element) {
    // An error that answers no waiting request is reported, and ends nothing.
    if (element.item.localName == "iq" && element.root().attributeValue("type") == "error") {
        onErrorStanza(element);
        const Status failure = stanzaError(element.root());
        fireError(failure.code(), failure.text());
        return;
    }
    onElement(element);
}

void XmppSession::dropReceived() {
    // What is still queued came before the host's own end of the session, and is no longer its business.
    streamParser_.reset();
    feedFailure_ = {};
    dropping_ = true;
}

void XmppSession::onConnected(const Status& result) {
    if (!upgrading_)
        MessagingClient::onConnected(result);
}

void XmppSession::onDisconnected(const Status& reason) {
    compression_.stop();
    loggedIn_ = false;
    streamOpened_ = false;
    headerReceived_ = false;
    MessagingClient::onDisconnected(reason);
}

Status XmppSession::logout(const std::function<Status()>& farewell) {
    if (busy_)
        return busyFailure();
    const ScopedValue busy(busy_, true);
    const auto action = beginAction();
    const Status said = farewell ? farewell() : Status();
    Status ended;
    if (isConnected() && streamOpened_) {
        ended = send("</stream:stream>");
        streamOpened_ = false;
    }
    loggedIn_ = false;
    dropReceived();
    if (hasSocket()) {
        disconnect();
        if (waitUntil([&] { return !hasSocket(); }).failed())
            closeNow();
    }
    return said.failed() ? said : ended;
}

} // namespace corvane
