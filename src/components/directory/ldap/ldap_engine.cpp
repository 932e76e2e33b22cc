/*
 * Runs LDAP operations over one connection and matches answers to requests by message id.
 * Operations such as search() and modify() go through perform() and guarded() to performGuarded(),
 * which connects and binds if needed, sends, and waits in awaitOutcome(). Bytes that arrive
 * meanwhile go from onDataIn() to readMessages() and handle(), which either stores the answer for
 * exchange(), the waiting step of a bind or StartTLS, or calls a handler that raises events and
 * ends the operation. The two sides meet in current_, awaitedId_, stepId_ and outcome_, so the ids
 * must be set before a request goes out.
 */
#include "components/directory/ldap/ldap_engine.h"

#include "formats/ber/search_filter.h"
#include "foundation/auth/sasl_client.h"
#include "foundation/escapes/base64.h"
#include "foundation/scope.h"
#include "foundation/text/ascii.h"
#include "transport/protocols/start_mode.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr int ldapPort = 389;
constexpr int ldapsPort = 636;
constexpr std::string_view startTlsOid = "1.3.6.1.4.1.1466.20037";
// The result code with which a server asks for one more step of a SASL bind.
constexpr int saslBindInProgress = 14;
// Rounds 0 to 9 may send a BindRequest; an eleventh closes the connection, so a server that keeps
// asking for more cannot hold the bind for ever.
constexpr int maxSaslRounds = 10;
/// How long the waits that must end wait when the Timeout is 0, in seconds.
constexpr int boundedWaitSeconds = 60;
/// The operations given up on whose final response may still come, at most, on one connection.
constexpr std::size_t maxAbandoned = 64;

Status busyFailure() {
    return fail(CORVANE_ERR_LDAP_BUSY, "Busy performing current action.");
}

/// After a failure of the transport, or an answer out of turn, nobody can tell where the dialogue stands. A refusal
/// of the host's input, an interruption or a timeout leave it in step: a late answer is told apart by its id.
bool keepsDialogueInStep(int code) {
    switch (code) {
    case CORVANE_ERR_INTERRUPTED:
    case CORVANE_ERR_LDAP_BUSY:
    case CORVANE_ERR_LDAP_FILTER:
    case CORVANE_ERR_LDAP_UNAUTHENTICATED_BIND:
        return true;
    default:
        return false;
    }
}

Status protocolError() {
    return fail(CORVANE_ERR_LDAP_PROTOCOL, "Protocol error.");
}

// The server's own text comes first; the standard text for the code stands in when the server sent
// none.
std::string describe(const LdapResponse& response) {
    if (!response.diagnosticMessage.empty())
        return response.diagnosticMessage;
    return std::string(standardResultText(response.resultCode));
}

/// Gives a Timeout of 0 a deadline for as long as it lasts.
class BoundedWait {
public:
    explicit BoundedWait(Timeout& timeout) : timeout_(timeout), kept_(timeout.value()) {
        if (kept_ > 0)
            return;
        // Timeout may count in seconds or milliseconds, so the same wait is 60 or 60000. The
        // deadline is armed here because the action began with a Timeout that set none.
        timeout.setValue(timeout.inMilliseconds() ? boundedWaitSeconds * 1000 : boundedWaitSeconds);
        timeout.armDeadline();
    }
    BoundedWait(const BoundedWait&) = delete;
    BoundedWait& operator=(const BoundedWait&) = delete;
    // Restores the host's value on every way out of the wait. A positive Timeout was never
    // touched.
    ~BoundedWait() {
        if (kept_ <= 0)
            timeout_.setValue(kept_);
    }

private:
    Timeout& timeout_;
    int kept_;
};

/// The cookie of a paged-results response control (RFC 2696 section 2): SEQUENCE { size INTEGER, cookie OCTET }.
std::string pagingCookie(std::string_view value) {
    // A value that cannot be read yields an empty cookie, which handleSearchDone() takes as the
    // last page, so a malformed control ends the search and does not repeat it. The size field is
    // the server's estimate; it has to be read to reach the cookie and is then dropped.
    BerReader outer(value);
    Result<std::string_view> sequence = outer.expect(0x30);
    if (sequence.failed())
        return {};
    BerReader fields(*sequence);
    if (fields.expect(0x02).failed())
        return {};
    Result<std::string_view> cookie = fields.expect(0x04);
    return cookie.ok() ? std::string(*cookie) : std::string();
}

} // namespace

LdapEngine::LdapEngine() {
    // BER messages carry their own length and may hold any byte, so the data must come as it is,
    // without a search for line ends.
    lineMode = false;
    setEol({});
    useBulkMode();
    setRemotePort(ldapsPort).ignore();
}

ConfigReply LdapEngine::handleConfig(const ConfigRequest& request) {
    // AuthMechanism and AuthScheme are two names for one setting. A name found neither here nor
    // among the two control lists goes on to the connection's own settings.
    static constexpr Setting<LdapEngine> settings[] = {
        {"IncludeSearchReferences", setting<&LdapEngine::includeSearchReferences_>()},
        {"AuthMechanism", setting<&LdapEngine::authMechanism, &LdapEngine::setAuthMechanism>()},
        {"AuthScheme", setting<&LdapEngine::authMechanism, &LdapEngine::setAuthMechanism>()},
        {"SingleResultMode", setting<&LdapEngine::singleResultMode_>()},
        {"MaxResponseLength", setting<&LdapEngine::maxResponseLength_>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    // Assigning replaces the whole list. The engine itself only appends to the response controls,
    // so a host empties them by assigning an empty text.
    for (auto [name, list] :
         {std::pair{"RequestControls", &requestControls_}, {"ResponseControls", &responseControls_}}) {
        if (!request.is(name))
            continue;
        if (request.isQuery)
            return controlsToText(*list);
        *list = controlsFromText(request.value);
        return std::string();
    }
    return ClientConnection::handleConfig(request);
}

void LdapEngine::setAuthMechanism(int mechanism) {
    // A number outside the enumeration becomes Simple and is not reported. The range check relies
    // on Gssapi being the highest value.
    authMechanism_ = mechanism >= 0 && mechanism <= static_cast<int>(LdapAuthMechanism::Gssapi)
                         ? static_cast<LdapAuthMechanism>(mechanism)
                         : LdapAuthMechanism::Simple;
}

void LdapEngine::setPageSize(int size) {
    // Size 0 makes pagedResultsControl() send nothing, so a search whose entries are pulled one by
    // one is not split into pages.
    pageSize_ = singleResultMode_ ? 0 : size;
}

void LdapEngine::setSortAttributes(std::string specification) {
    // Encoded once here and reused by every search and every further page. It must come before the
    // move, which empties specification.
    sortControl_ = sortControl(specification);
    sortAttributes_ = std::move(specification);
}

void LdapEngine::setAcceptsData(bool on) {
    setAcceptData(on);
    if (on) {
        paused_ = false;
        // Messages may have been buffered while reading was off, and no new arrival need come to
        // trigger their reading, so they are read here at once.
        readMessages();
    }
}

void LdapEngine::setAttrCount(int count) {
    // Growing adds blank rows and shrinking drops rows from the end; a negative count changes
    // nothing.
    if (count >= 0)
        rows_.resize(static_cast<std::size_t>(count));
}

Status LdapEngine::setConnected(bool on) {
    if (on)
        return bind();
    // An operation that waits, when a handler closes, ends as interrupted.
    if (current_ != Operation::None)
        outcome_ = fail(CORVANE_ERR_INTERRUPTED, "Interrupted.");
    closeNow();
    // Sets current_ to None, which is what ends the wait in awaitOutcome(). That method then
    // returns outcome_, which this reset leaves alone, so the outcome has to be stored first.
    resetConnectionState();
    return {};
}

// ---- Operations ----

template <typename Work>
auto LdapEngine::guarded(Work work) -> decltype(work()) {
    const ScopedValue busy(busy_, true);
    try {
        auto outcome = work();
        // A Status tells whether client and server may have lost step; then the connection is
        // closed, and the next operation starts on a new one. pullEntry() returns a bool, for
        // which this check is compiled out, and reports through lastError().
        if constexpr (std::is_same_v<decltype(outcome), Status>) {
            if (outcome.failed() && !keepsDialogueInStep(outcome.code()) && hasSocket()) {
                closeNow();
                resetConnectionState();
            }
        }
        return outcome;
    } catch (...) {
        // An exception can leave a request half sent or a message half handled, so nothing of the
        // connection is kept before it goes on to the caller.
        discardConnection();
        resetConnectionState();
        throw;
    }
}

Status LdapEngine::bind() {
    if (!isIdle())
        return busyFailure();
    const auto action = beginAction();
    return guarded([&] { return connectAndBind(false); });
}

Status LdapEngine::unbind() {
    if (!isIdle())
        return busyFailure();
    if (!isConnected())
        return {};
    const auto action = beginAction();
    return guarded([&] {
        // The server sends no response to an UnbindRequest, so the connection is closed straight
        // after it without a wait.
        CORVANE_TRY(send(unbindRequest()));
        closeNow();
        resetConnectionState();
        return Status();
    });
}

Status LdapEngine::search(std::string filter) {
    if (!isIdle())
        return busyFailure();
    SearchParameters parameters{.base = dn,
                                .scope = searchScope,
                                .derefAliases = searchDerefAliases,
                                .sizeLimit = searchSizeLimit,
                                .timeLimit = searchTimeLimit,
                                .typesOnly = searchReturnValues == 0,
                                .pageSize = pageSize_,
                                .sortControl = sortControl_};
    // The filter is compiled before anything is connected or sent, so a bad one costs no network
    // traffic and leaves the last result as it was.
    BerWriter compiled;
    if (Status refused = compileSearchFilter(filter, compiled); refused.failed()) {
        // The request that could not be written uses up its message id all the same.
        ++messageId;
        return refused;
    }
    parameters.filter = compiled.take();
    // A row without a name holds a further value of the attribute above it, and names nothing to ask for.
    for (const AttributeRow& row : rows_)
        if (!row.type.empty())
            parameters.attributes.push_back(row.type);
    // Written before parameters is moved away. The parameters travel along because later pages are
    // written from them, when dn and the rows may already hold other values.
    const LdapRequest request = searchRequest(parameters);
    return perform(Operation::Search, request, std::move(parameters));
}

Status LdapEngine::modify() {
    if (!isIdle())
        return busyFailure();
    return perform(Operation::Modify, modifyRequest(dn, rows_));
}

Status LdapEngine::add() {
    if (!isIdle())
        return busyFailure();
    return perform(Operation::Add, addRequest(dn, rows_));
}

Status LdapEngine::remove() {
    if (!isIdle())
        return busyFailure();
    return perform(Operation::Delete, deleteRequest(dn));
}

Status LdapEngine::compare() {
    if (!isIdle())
        return busyFailure();
    // A compare tests one value, so only the first row counts; without rows the assertion is empty
    // and the server judges it.
    const AttributeRow assertion = rows_.empty() ? AttributeRow() : rows_.front();
    return perform(Operation::Compare, compareRequest(dn, assertion.type, assertion.value));
}

Status LdapEngine::modifyRdn(std::string newRdn) {
    if (!isIdle())
        return busyFailure();
    return perform(Operation::ModifyDn, modifyDnRequest(dn, newRdn, deleteOldRdn != 0, {}));
}

Status LdapEngine::moveToDn(std::string newSuperior) {
    if (!isIdle())
        return busyFailure();
    // Also changes the property the host sees. The entry keeps its own first RDN under the new
    // parent: "cn=a,ou=x,dc=y" moved to "ou=z,dc=y" becomes "cn=a,ou=z,dc=y".
    deleteOldRdn = 1;
    return perform(Operation::ModifyDn, modifyDnRequest(dn, firstRdn(dn), true, newSuperior));
}

/// No response follows an AbandonRequest (RFC 4511 section 4.11).
Status LdapEngine::abandon(int abandoned) {
    if (!isIdle())
        return busyFailure();
    const auto action = beginAction();
    return guarded([&] {
        if (!isConnected())
            CORVANE_TRY(connectAndBind(true));
        return send(abandonRequest(abandoned));
    });
}

Status LdapEngine::extendedRequest(std::string name, Bytes value) {
    if (!isIdle())
        return busyFailure();
    // These fields hold the request until the response overwrites them in handleExtended().
    // awaitOutcome() reads the name to recognise a StartTLS request, so it must be stored before
    // the wait.
    extendedName_ = std::move(name);
    extendedValue_ = std::string(value.data);
    return perform(Operation::Extended, corvane::extendedRequest(extendedName_, extendedValue_));
}

Result<std::string> LdapEngine::attrValueByName(std::string_view name) {
    // Names are compared exactly, upper and lower case included, and the first match wins. Further
    // values of an attribute sit in rows without a name and are reached by index.
    for (const AttributeRow& row : rows_)
        if (row.type == name)
            return row.value;
    return fail(CORVANE_ERR_INVALID_INDEX, concat({"No attribute row is named ", name, "."}));
}

Status LdapEngine::perform(Operation operation, const LdapRequest& request, std::optional<SearchParameters> search) {
    const auto action = beginAction();
    return guarded([&] { return performGuarded(operation, request, std::move(search)); });
}

Status LdapEngine::performGuarded(Operation operation, const LdapRequest& request,
                                  std::optional<SearchParameters> search) {
    // Must come before the fields below are set: opening a connection resets the state, and a bind
    // stores its own result and leaves current_ at None.
    if (!isConnected())
        CORVANE_TRY(connectAndBind(true));
    resultCode_ = 0;
    resultDn_.clear();
    resultDescription_.clear();
    outcome_ = {};
    current_ = operation;
    std::string searchControls;
    if (search) {
        search_ = std::move(search);
        // The first page asks with an empty cookie. With a page size of 0 and no sort attributes
        // this text stays empty and the request carries just the host's controls.
        searchControls = pagedResultsControl(search_->pageSize, {}) + search_->sortControl;
    }
    // The answer may come while the request goes out, when a handler waits.
    awaitedId_ = upcomingId();
    if (search_)
        searchId_ = awaitedId_;
    if (Status sent = send(request, searchControls); sent.failed()) {
        finish();
        search_.reset();
        return sent;
    }
    // The call returns with current_ still at Search. Reading ResultDN then moves the search on
    // through pullEntry().
    if (operation == Operation::Search && singleResultMode_) {
        // The entries wait in the socket until ResultDN asks for them.
        paused_ = true;
        setAcceptData(false);
        return {};
    }
    return awaitOutcome();
}

Status LdapEngine::awaitOutcome() {
    // With no Timeout the call does not wait. finish() sets awaitedId_ to 0, which lets the
    // handlers store the result whenever the answer comes, and search_ is kept so that further
    // pages can still be asked for.
    if (timeout() <= 0) {
        finish();
        return {};
    }
    // The reader ends the operation by setting current_ to None. That is tested before the wait's
    // own status, so an answer that came just as the time ran out still counts.
    const Status waited = waitUntil([&] { return current_ == Operation::None || !isConnected(); });
    if (current_ == Operation::None)
        return outcome_;
    // LDAP does not allow a StartTLS request to be abandoned, so giving up on one closes the
    // connection.
    if (waited.failed())
        giveUp(awaitedId_, !(current_ == Operation::Extended && extendedName_ == startTlsOid));
    finish();
    search_.reset();
    return waited.failed() ? waited : protocolError();
}

void LdapEngine::finish(Status outcome) {
    // A second call for the same operation does nothing, so the first outcome stands. A refusal by
    // the server is also finished as a success here; it shows in the result code, not in the
    // Status.
    if (current_ == Operation::None)
        return;
    outcome_ = std::move(outcome);
    current_ = Operation::None;
    awaitedId_ = 0;
}

// ---- Connecting and binding ----

bool LdapEngine::hasCredentials() const {
    // An anonymous bind is a simple one with neither name nor password. concludeBind() lets the
    // operation go on after such a bind is refused, since no identity was asked for.
    return !password.empty() || !dn.empty() || authMechanism_ != LdapAuthMechanism::Simple;
}

Status LdapEngine::closeWith(corvane_error code, std::string_view text) {
    closeNow();
    resetConnectionState();
    return fail(code, text);
}

void LdapEngine::resetConnectionState() {
    current_ = Operation::None;
    awaitedId_ = 0;
    stepId_ = 0;
    stepAnswer_.reset();
    // Ids are owed by one connection only, so the list goes with it. messageId is not reset and
    // keeps counting across connections.
    abandoned_.clear();
    search_.reset();
    dropReceived();
    paused_ = false;
    // A pause of SingleResultMode may have switched reading off; left so, the next connection
    // would never see an answer.
    setAcceptData(true);
}

Status LdapEngine::connectAndBind(bool automatic) {
    // RFC 4513 section 5.1.2: a name without a password is an unauthenticated bind, which servers answer with success.
    if (authMechanism_ == LdapAuthMechanism::Simple && !dn.empty() && password.empty())
        return fail(CORVANE_ERR_LDAP_UNAUTHENTICATED_BIND, "A simple bind with a DN needs a password.");
    if (!isConnected())
        CORVANE_TRY(openConnection());
    return authMechanism_ == LdapAuthMechanism::Simple ? simpleBind(automatic) : saslBind(automatic);
}

/// Any failure closes the connection, so that no password can follow in clear text after a failed upgrade.
Status LdapEngine::openConnection() {
    resetConnectionState();
    const SslStartMode mode = effectiveStartMode(startMode, remotePort(), ldapPort);
    Status opened = connectAndWait(route(mode == SslStartMode::Implicit ? Security::Tls : Security::None));
    // Implicit TLS is part of connecting. The explicit mode connects in clear text and upgrades
    // here, before connectAndBind() sends any credentials.
    if (opened.ok() && mode == SslStartMode::Explicit)
        opened = startTlsUpgrade();
    if (opened.failed()) {
        closeNow();
        resetConnectionState();
    }
    return opened;
}

Status LdapEngine::startTlsUpgrade() {
    Result<LdapResponse> answer = exchange(corvane::extendedRequest(startTlsOid, {}));
    if (answer.failed()) {
        // exchange() gives this code when the connection ends without an answer, among other
        // cases; the text is replaced so that the host learns that the upgrade failed.
        if (answer.status().code() == CORVANE_ERR_LDAP_PROTOCOL)
            return fail(CORVANE_ERR_LDAP_PROTOCOL, "Explicit SSL Failed. Protocol Error.");
        return answer.status();
    }
    keepResult(*answer);
    if (answer->resultCode != 0)
        return fail(CORVANE_ERR_LDAP_PROTOCOL, resultDescription_);
    // Bytes that came in clear text behind the answer are no part of the secured session.
    dropReceived();
    return startTls();
}

Status LdapEngine::simpleBind(bool automatic) {
    const LdapRequest request = simpleBindRequest(ldapVersion, dn, password);
    if (!automatic && timeout() <= 0) {
        // The answer raises Result during a later wait.
        return send(request);
    }
    // A bind in front of another operation waits for its answer even with a Timeout of 0, since
    // the operation needs the rights; exchange() then bounds the wait to 60 seconds.
    current_ = Operation::Bind;
    Result<LdapResponse> answer = exchange(request);
    if (answer.failed()) {
        finish();
        return answer.status();
    }
    return concludeBind(*answer, automatic);
}

/// RFC 4513 section 5.2: the name goes in the mechanism's own credentials, and every BindRequest has an empty one.
Status LdapEngine::saslBind(bool automatic) {
    const bool digest = authMechanism_ == LdapAuthMechanism::DigestMd5;
    SaslClient sasl(digest ? SaslMechanism::DigestMd5 : SaslMechanism::Ntlm,
                    {.user = dn, .password = password, .digestUri = concat({"ldap/", remoteHostName()})});
    const std::string_view mechanism = digest                                           ? "DIGEST-MD5"
                                       : authMechanism_ == LdapAuthMechanism::GssSpnego ? "GSS-SPNEGO"
                                                                                        : "GSSAPI";
    // GSS-SPNEGO opens with the NTLM negotiate message; GSSAPI sends nothing first, and answers the server's first
    // token with the NTLM authenticate message.
    std::string credentials;
    if (!digest) {
        // Runs for GSSAPI too, although its message is not sent: the client has to take its first
        // step before it can answer the server's token.
        Result<std::string> first = sasl.respond({});
        CORVANE_TRY(first);
        if (authMechanism_ == LdapAuthMechanism::GssSpnego)
            credentials = decodeBase64(*first);
    }
    current_ = Operation::Bind;
    for (int round = 0;; ++round) {
        if (round == maxSaslRounds)
            return closeWith(CORVANE_ERR_LDAP_PROTOCOL, "The SASL exchange did not end.");
        Result<LdapResponse> answer = exchange(saslBindRequest(ldapVersion, {}, mechanism, credentials));
        if (answer.failed()) {
            finish();
            return answer.status();
        }
        // A missing field is treated as an empty token. SaslClient works in base64 while LDAP
        // carries raw bytes, hence the conversions on the way in and out.
        const std::string serverCredentials = answer->serverSaslCredentials.value_or(std::string());
        if (answer->resultCode == saslBindInProgress) {
            Result<std::string> next = sasl.respond(encodeBase64(serverCredentials));
            if (next.failed())
                return closeWith(CORVANE_ERR_LDAP_PROTOCOL, next.status().text());
            credentials = decodeBase64(*next);
            continue;
        }
        // The proof of RFC 2831 section 2.1.3 may also come with the success, and a success without it is an
        // impostor's.
        if (answer->resultCode == 0)
            if (const Status proven = sasl.acceptSuccess(encodeBase64(serverCredentials)); proven.failed())
                return closeWith(CORVANE_ERR_LDAP_PROTOCOL, proven.text());
        // Reached by a proven success and by a refusal alike; concludeBind() tells them apart by
        // the result code.
        return concludeBind(*answer, automatic);
    }
}

/// A refused bind in front of another operation ends it: going on anonymously would run it with other rights than
/// the host asked for.
Status LdapEngine::concludeBind(const LdapResponse& answer, bool automatic) {
    keepResult(answer);
    // The referrals can be read during the Result event and are emptied after it, so they are not
    // mistaken for those of a later answer.
    references_ = answer.referrals;
    finish();
    fire(Event::Result, answer.messageId, std::string_view(answer.matchedDn), answer.resultCode,
         std::string_view(describe(answer)));
    keepResponseControls(answer);
    references_.clear();
    if (automatic && answer.resultCode != 0 && hasCredentials()) {
        // A copy, because closeWith() takes a view and reads it only after it has closed the
        // connection.
        const std::string text = resultDescription_;
        return closeWith(CORVANE_ERR_LDAP_PROTOCOL, text);
    }
    return {};
}

Result<LdapResponse> LdapEngine::exchange(const LdapRequest& operation) {
    const BoundedWait bounded(waitLoop().timeout);
    stepAnswer_.reset();
    outcome_ = {};
    // Set before sending, because the answer can arrive while the send still waits. handle() uses
    // it to put the answer aside for this method and raises no event for it.
    stepId_ = upcomingId();
    const ScopeExit forget([&] { stepId_ = 0; });
    CORVANE_TRY(send(operation));
    // Three things end the wait: the answer, a reading failure that failReading() put in outcome_,
    // and the loss of the connection. The answer is looked at first, so one that arrived just
    // before the server closed is still used.
    const Status waited = waitUntil([&] { return stepAnswer_ || outcome_.failed() || !isConnected(); });
    if (stepAnswer_) {
        LdapResponse answer = std::move(*stepAnswer_);
        stepAnswer_.reset();
        return answer;
    }
    if (outcome_.failed())
        return outcome_;
    // A bind or StartTLS cannot be abandoned, so the connection is closed; a late answer could
    // otherwise change its state unnoticed.
    if (waited.failed())
        giveUp(stepId_, false);
    return waited.failed() ? waited : protocolError();
}

/// RFC 4511 section 4.1.1.1: what still comes for an operation given up on must not be taken for another's.
int LdapEngine::upcomingId() {
    // With 7 and 8 given up on and messageId at 7, the result is 9. Calling it again before a send
    // gives the same number, which lets callers note the id of a request ahead of writing it.
    while (std::ranges::find(abandoned_, messageId) != abandoned_.end())
        ++messageId;
    return messageId;
}

LdapRequest LdapEngine::nextMessage(const LdapRequest& operation, std::string_view searchControls) {
    const int id = upcomingId();
    ++messageId;
    // The engine's own search controls come first, then those the host set, which go with every
    // request, binds and abandons included.
    std::string controls(searchControls);
    for (const LdapControl& control : requestControls_)
        controls += encodeControl(control.oid, control.value);
    return ldapMessage(id, operation, controls);
}

Status LdapEngine::send(const LdapRequest& operation, std::string_view searchControls) {
    const LdapRequest message = nextMessage(operation, searchControls);
    // Marks where the password lies within the message bytes. A length of 0 means that there is
    // none, and an empty list is passed.
    const SecretSpan secret{message.secretOffset, message.secretLength};
    const Status sent = sendData(message.bytes, {.secrets = SecretSpans(&secret, message.secretLength == 0 ? 0 : 1)});
    // The server would read the next request as the rest of one that stopped halfway.
    if (sent.failed() && lastSendCount() != 0 && isConnected()) {
        closeNow();
        resetConnectionState();
    }
    return sent;
}

void LdapEngine::giveUp(int owedId, bool abandonable) {
    if (!isConnected())
        return;
    // A server that honours the abandons never answers them, and their ids would be kept for ever.
    if (abandonable && abandoned_.size() < maxAbandoned) {
        // The call's deadline has passed or it was interrupted, so the request is written once, without a wait.
        const LdapRequest message = nextMessage(abandonRequest(owedId));
        // The id is remembered only if the whole request went out. After a partial write, or with
        // 64 ids already owed, the connection is closed below.
        if (stream()->write(message.bytes).count == message.bytes.size()) {
            abandoned_.push_back(owedId);
            return;
        }
    }
    closeNow();
    resetConnectionState();
}

Status LdapEngine::sendSearchPage(std::string_view cookie) {
    // A further page is a new request with a new id. If a call is waiting, its awaited id moves
    // along, so it goes on waiting for the last page; with no call waiting it stays 0.
    searchId_ = upcomingId();
    if (current_ == Operation::Search)
        awaitedId_ = searchId_;
    return send(searchRequest(*search_), pagedResultsControl(search_->pageSize, cookie) + search_->sortControl);
}

// ---- The reader ----

void LdapEngine::onDataIn(std::string_view data, bool /*endOfLine*/) {
    // The messages that the read holds whole are read where they lie; only what stays behind them is kept.
    if (consumed_ == received_.size()) {
        dropReceived();
        arriving_ = data;
    } else {
        received_ += data;
    }
    readMessages();
    // arriving_ is a view of the caller's data and must not outlive this call. An unfinished
    // message, or messages held back by a pause, are copied here.
    received_ += std::exchange(arriving_, {});
}

bool LdapEngine::holdsUnreadData() const {
    if (paused_ || stepAnswer_ || consumed_ >= received_.size())
        return false;
    // A refused or oversized frame counts as unread too, as readMessages() can act on it without
    // more data.
    return frameReceived(std::string_view(received_).substr(consumed_)).state != BerFrame::State::Incomplete;
}

BerFrame LdapEngine::frameReceived(std::string_view bytes) const {
    // Two bytes, a tag and a length, are the smallest BER element. The lower bound also keeps a
    // negative setting from turning into a huge unsigned limit.
    return frameBerElement(bytes, static_cast<std::uint64_t>(std::max<std::int64_t>(maxResponseLength_, 2)));
}

void LdapEngine::dropReceived() {
    received_.clear();
    consumed_ = 0;
    arriving_ = {};
}

void LdapEngine::compactReceived() {
    if (consumed_ == received_.size()) {
        received_.clear();
        consumed_ = 0;
    } else if (consumed_ > received_.size() / 2) {
        // Bytes are moved only once more than half are used up: of 1000, 400 consumed stay and 501
        // are erased. This keeps many small messages from shifting the buffer every time.
        received_.erase(0, consumed_);
        consumed_ = 0;
    }
}

void LdapEngine::readMessages() {
    // A waiting step answer stops the loop until exchange() has taken it. After a StartTLS answer
    // this matters: what follows in clear text must be dropped, not handled as messages.
    while (!paused_ && !stepAnswer_) {
        const std::string_view pending = arriving_.empty() ? std::string_view(received_).substr(consumed_) : arriving_;
        const BerFrame frame = frameReceived(pending);
        switch (frame.state) {
        case BerFrame::State::Incomplete:
            compactReceived();
            return;
        case BerFrame::State::Refused:
        case BerFrame::State::TooLarge: {
            const Status refused =
                fail(CORVANE_ERR_LDAP_MALFORMED, frame.state == BerFrame::State::Refused
                                                     ? "Error decoding incoming data."
                                                     : "A response is longer than MaxResponseLength.");
            // Without a valid length the start of the next message cannot be found, so the buffer
            // and the connection are given up. The connection is closed before the Error event is
            // raised.
            dropReceived();
            closeNow();
            failReading(refused);
            return;
        }
        case BerFrame::State::Complete:
            break;
        }
        // Parsing comes before the bytes are taken off, since compacting may erase what pending
        // points to. They are taken off before the message is handled, so that a handler which
        // leads to more reading does not meet the same message twice.
        Result<LdapResponse> parsed = parseLdapMessage(pending.substr(0, frame.size));
        if (arriving_.empty()) {
            consumed_ += frame.size;
            compactReceived();
        } else {
            arriving_.remove_prefix(frame.size);
        }
        // The frame was sound, so the next message can still be found; the running operation fails
        // and the loop goes on.
        if (parsed.failed())
            failReading(parsed.status());
        else
            handle(*parsed);
    }
}

template <typename... Arguments>
void LdapEngine::fireFromReader(Event event, const Arguments&... arguments) {
    // While the depth is above 0, reading ResultDN in a handler gives the present entry and does
    // not pull the next one. The count is lowered even when a handler throws.
    ++eventDepth_;
    const ScopeExit done([&] { --eventDepth_; });
    fire(event, arguments...);
}

void LdapEngine::failReading(const Status& failure) {
    // Set directly and not through finish(), which does nothing while current_ is None. The
    // StartTLS step waits in that state and learns of the failure from outcome_ alone.
    outcome_ = failure;
    current_ = Operation::None;
    awaitedId_ = 0;
    search_.reset();
    fireFromReader(Event::Error, failure.code(), failure.text());
}

void LdapEngine::handle(LdapResponse& response) {
    // SearchDone is left out because the steps of exchange() are never searches; the abandoned ids
    // below name it separately.
    const bool final = response.kind == LdapResponseKind::Result || response.kind == LdapResponseKind::Extended;
    // Entries that still come for an abandoned search are dropped without events. The response
    // that ends the operation frees its id for use again.
    if (const auto given = std::ranges::find(abandoned_, response.messageId); given != abandoned_.end()) {
        if (final || response.kind == LdapResponseKind::SearchDone)
            abandoned_.erase(given);
        return;
    }
    if (stepId_ != 0 && response.messageId == stepId_ && final) {
        stepAnswer_ = std::move(response);
        return;
    }
    switch (response.kind) {
    case LdapResponseKind::Result:
        return handleResult(response);
    case LdapResponseKind::Entry:
        return handleEntry(response);
    case LdapResponseKind::Reference:
        return handleReference(response);
    case LdapResponseKind::SearchDone:
        return handleSearchDone(response);
    case LdapResponseKind::Extended:
        return handleExtended(response);
    case LdapResponseKind::Unknown:
        break;
    }
    resultCode_ = CORVANE_ERR_LDAP_PROTOCOL;
    resultDescription_ = concat({"unknown response type: ", std::to_string(response.tag), "."});
    failReading(fail(CORVANE_ERR_LDAP_PROTOCOL, resultDescription_));
}

void LdapEngine::keepResult(const LdapResponse& response) {
    resultCode_ = response.resultCode;
    resultDn_ = response.matchedDn;
    resultDescription_ = describe(response);
}

/// A response to another request than the awaited one raises its events and leaves the result alone.
void LdapEngine::handleResult(LdapResponse& response) {
    if (awaitedId_ == 0 || response.messageId == awaitedId_)
        keepResult(response);
    references_ = response.referrals;
    fireFromReader(Event::Result, response.messageId, std::string_view(response.matchedDn), response.resultCode,
                   std::string_view(describe(response)));
    keepResponseControls(response);
    references_.clear();
    if (response.messageId == awaitedId_)
        finish();
}

void LdapEngine::handleEntry(LdapResponse& response) {
    // Overwrites the rows that named the attributes to ask for, which is why further pages are
    // written from search_ and not from rows_.
    rows_ = std::move(response.attributes);
    resultDn_ = response.objectName;
    // The entry stands with what could be read of it, and the search goes on.
    if (const Status& failure = response.attributeFailure; failure.failed())
        fireFromReader(Event::Error, failure.code(), failure.text());
    fireFromReader(Event::SearchResult, response.messageId, std::string_view(response.objectName));
    // Ends the loop in readMessages() after one entry, so the rows stay as they are until the host
    // asks for the next. pullEntry() takes paused_ as the sign that an entry came.
    if (singleResultMode_ && current_ == Operation::Search && response.messageId == searchId_) {
        paused_ = true;
        setAcceptData(false);
    }
}

void LdapEngine::handleReference(LdapResponse& response) {
    references_ = response.urls;
    for (const std::string& url : response.urls) {
        fireFromReader(Event::SearchResultReference, response.messageId, std::string_view(url));
        // With IncludeSearchReferences on, a reference with three URLs raises six events, two for
        // each URL.
        if (includeSearchReferences_)
            fireFromReader(Event::SearchResult, response.messageId, std::string_view(url));
    }
}

void LdapEngine::handleSearchDone(LdapResponse& response) {
    // Separates the current search from late answers of another; only its cookie may lead to a
    // further page.
    const bool ours = search_ && response.messageId == searchId_;
    if (awaitedId_ == 0 || response.messageId == awaitedId_)
        keepResult(response);
    std::string cookie;
    for (const LdapControl& control : response.controls)
        if (ours && search_->pageSize != 0 && control.oid == pagedResultsOid)
            cookie = pagingCookie(control.value);
    keepResponseControls(response);
    references_ = response.referrals;
    const std::string description = describe(response);
    // A cookie means that more entries wait. With 250 entries and full pages of 100, SearchPage
    // comes twice and SearchComplete once, after the last 50.
    if (ours && !cookie.empty()) {
        int cancel = 0;
        fireFromReader(Event::SearchPage, response.messageId, std::string_view(response.matchedDn), response.resultCode,
                       std::string_view(description), InOut(cancel));
        // The handler may have closed the connection or ended this search, and then there is no
        // page to ask for.
        if (!search_ || searchId_ != response.messageId)
            return;
        if (cancel != 0) {
            // A cancelled search ends as a success and raises no SearchComplete.
            search_.reset();
            if (response.messageId == awaitedId_)
                finish();
            return;
        }
        // No caller stands here to take the Status, so a failed send is passed on through outcome_
        // and an Error event. After a good send the operation stays open for the next page.
        if (Status sent = sendSearchPage(cookie); sent.failed())
            failReading(sent);
        return;
    }
    fireFromReader(Event::SearchComplete, response.messageId, std::string_view(response.matchedDn), response.resultCode,
                   std::string_view(description));
    references_.clear();
    if (search_ && searchId_ == response.messageId)
        search_.reset();
    if (response.messageId == awaitedId_)
        finish();
}

void LdapEngine::handleExtended(LdapResponse& response) {
    if (awaitedId_ == 0 || response.messageId == awaitedId_)
        keepResult(response);
    // Replaces the name and value of the request, so from here on the two properties describe the
    // response.
    extendedName_ = response.responseName;
    extendedValue_ = response.responseValue;
    fireFromReader(Event::ExtendedResponse, response.messageId, std::string_view(response.matchedDn),
                   response.resultCode, std::string_view(describe(response)), std::string_view(response.responseName),
                   Bytes{response.responseValue});
    if (response.messageId == awaitedId_)
        finish();
}

/// The paged-results control of a paged search is the engine's own business.
void LdapEngine::keepResponseControls(const LdapResponse& response) {
    for (const LdapControl& control : response.controls)
        if (!(control.oid == pagedResultsOid && response.kind == LdapResponseKind::SearchDone))
            responseControls_.push_back(control);
}

// ---- SingleResultMode ----

bool LdapEngine::pullsEntries() const {
    return singleResultMode_ && current_ == Operation::Search && eventDepth_ == 0;
}

std::string LdapEngine::resultDn() {
    // An empty ResultDN tells the host that no entry came: the search has ended or the pull
    // failed. Once the search is over, later reads return the stored value without waiting.
    if (pullsEntries() && !guarded([&] { return pullEntry(); }))
        resultDn_.clear();
    return resultDn_;
}

bool LdapEngine::pullEntry() {
    // What is buffered comes first.
    paused_ = false;
    // May run through entry and end of search alike. paused_ set again means that an entry was
    // read; current_ no longer at Search means that the search is over.
    readMessages();
    if (paused_)
        return true;
    if (current_ != Operation::Search)
        return false;
    if (isConnected()) {
        const auto action = beginAction();
        setAcceptData(true);
        const Status waited = waitUntil([&] { return paused_ || current_ != Operation::Search || !isConnected(); });
        if (paused_)
            return true;
        if (current_ != Operation::Search)
            return false;
        // The search stays current after a failed wait on a live connection, so another read of
        // ResultDN can go on with it. The reason goes into lastError(), since a property that
        // returns text has no Status to give.
        if (waited.failed() && isConnected()) {
            lastError() = {waited.code(), std::string(waited.text())};
            return false;
        }
    }
    // Reached when the connection was lost before the search ended, so the search is closed off
    // and no later read tries to pull from it.
    finish();
    search_.reset();
    lastError() = {CORVANE_ERR_LDAP_PROTOCOL, "Protocol error."};
    return false;
}

} // namespace corvane
