// The engine of LDAPS: one LDAP client (RFC 4511) over one connection, plain, with TLS from the first byte, or upgraded
// by StartTLS (RFC 4513 section 3). Each operation sends one request; with a positive Timeout it then waits for the
// final response with that request's message id, and with Timeout 0 it returns at once and the responses raise their
// events during later waits. The reader takes every response out of its buffer before it raises the response's
// events, so that handlers may call back in.
#pragma once

#include "components/directory/ldap/ldap_controls.h"
#include "components/directory/ldap/ldap_requests.h"
#include "components/directory/ldap/ldap_response.h"
#include "formats/ber/ber_reader.h"
#include "foundation/engine/accessor.h"
#include "transport/connection/client_connection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

/// Which bind: a simple one, or SASL with one of the others.
enum class LdapAuthMechanism { Simple = 0, DigestMd5 = 1, GssSpnego = 2, Gssapi = 3 };

class LdapEngine final : public ClientConnection {
public:
    LdapEngine();

    // The operations.
    Status bind();
    Status unbind();
    Status search(std::string filter);
    Status modify();
    Status add();
    Status remove();
    Status compare();
    Status modifyRdn(std::string newRdn);
    Status moveToDn(std::string newSuperior);
    Status abandon(int messageId);
    Status extendedRequest(std::string name, Bytes value);
    Result<std::string> attrValueByName(std::string_view name);

    bool connected() const { return isConnected(); }
    /// Switching it on binds, as bind(); switching it off closes without an UnbindRequest.
    Status setConnected(bool on);
    bool isIdle() const { return !busy_ && current_ == Operation::None; }

    int authMechanism() const { return static_cast<int>(authMechanism_); }
    void setAuthMechanism(int mechanism);
    int pageSize() const { return pageSize_; }
    void setPageSize(int size);
    const std::string& sortAttributes() const { return sortAttributes_; }
    void setSortAttributes(std::string specification);
    bool acceptsData() const { return acceptData(); }
    void setAcceptsData(bool on);

    std::size_t attrCount() const { return rows_.size(); }
    void setAttrCount(int count);
    const std::string& attrType(int index) const { return rows_[index].type; }
    void setAttrType(int index, std::string type) { rows_[index].type = std::move(type); }
    int attrModOp(int index) const { return rows_[index].operation; }
    void setAttrModOp(int index, int operation) { rows_[index].operation = static_cast<signed char>(operation); }
    const std::string& attrValue(int index) const { return rows_[index].value; }
    void setAttrValue(int index, Bytes value) { rows_[index].value = std::string(value.data); }

    std::size_t referenceCount() const { return references_.size(); }
    const std::string& referenceUrl(int index) const { return references_[index]; }

    int resultCode() const { return resultCode_; }
    const std::string& resultDescription() const { return resultDescription_; }
    /// In SingleResultMode, while a search is open and no event runs, each read brings the next entry, and the empty
    /// text once there is none.
    std::string resultDn();

    std::string dn;
    std::string password;
    std::uint8_t ldapVersion = 2;
    int messageId = 1;
    int deleteOldRdn = 1;
    int searchDerefAliases = 0;
    int searchReturnValues = 1;
    int searchScope = 2;
    int searchSizeLimit = 0;
    int searchTimeLimit = 0;

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;

private:
    enum class Operation { None, Bind, Search, Modify, ModifyDn, Add, Delete, Compare, Extended };

    /// Runs an operation. Should memory run out on the way, the connection goes, since nobody can tell where the
    /// dialogue stands.
    template <typename Work>
    auto guarded(Work work) -> decltype(work());
    /// Refused while another runs, before anything changes; else connects and binds first when it is not connected,
    /// sends what `request` builds and waits for the answer.
    Status perform(Operation operation, const LdapRequest& request, std::optional<SearchParameters> search = {});
    Status performGuarded(Operation operation, const LdapRequest& request, std::optional<SearchParameters> search);
    Status awaitOutcome();
    /// The connect step and the bind. `automatic` for the bind in front of another operation, which is always
    /// awaited.
    Status connectAndBind(bool automatic);
    Status openConnection();
    Status startTlsUpgrade();
    Status simpleBind(bool automatic);
    Status saslBind(bool automatic);
    /// Sends a request whose answer the calling routine reads itself, and waits for it, for 60 seconds when the
    /// Timeout is 0.
    Result<LdapResponse> exchange(const LdapRequest& operation);
    /// The id of the next request: the message id, moved past those whose answers are still dropped.
    int upcomingId();
    /// The message of the request with the next message id, the request controls behind `searchControls`.
    LdapRequest nextMessage(const LdapRequest& operation, std::string_view searchControls = {});
    Status send(const LdapRequest& operation, std::string_view searchControls = {});
    /// The call gives up on the operation whose answer is still owed: it is abandoned (RFC 4511 section 4.11), and
    /// whatever still comes for it is dropped. A bind or StartTLS cannot be abandoned, an AbandonRequest that the
    /// socket does not take at once cannot be waited for, and the ids of abandoned operations are bounded; then the
    /// connection closes.
    void giveUp(int owedId, bool abandonable);
    Status sendSearchPage(std::string_view cookie);
    Status concludeBind(const LdapResponse& answer, bool automatic);
    /// Forgets the last connection's operation and bytes.
    void resetConnectionState();
    /// Closes, and fails with the text.
    Status closeWith(corvane_error code, std::string_view text);
    bool hasCredentials() const;

    void onDataIn(std::string_view data, bool endOfLine) override;
    /// The reader stops at the answer that exchange() waits for; what came behind it is read at the next wait.
    bool holdsUnreadData() const override;
    BerFrame frameReceived(std::string_view bytes) const;
    void readMessages();
    void compactReceived();
    /// Forgets every byte that has come and not been read.
    void dropReceived();
    void handle(LdapResponse& response);
    void handleResult(LdapResponse& response);
    void handleEntry(LdapResponse& response);
    void handleReference(LdapResponse& response);
    void handleSearchDone(LdapResponse& response);
    void handleExtended(LdapResponse& response);
    void keepResult(const LdapResponse& response);
    void keepResponseControls(const LdapResponse& response);
    /// A failure of the reader: raises Error, and ends the operation that waits with it.
    void failReading(const Status& failure);
    void finish(Status outcome = {});
    template <typename... Arguments>
    void fireFromReader(Event event, const Arguments&... arguments);
    bool pullsEntries() const;
    /// Delivers the next entry of an open search in SingleResultMode; false when there is none.
    bool pullEntry();

    std::vector<AttributeRow> rows_;
    std::vector<std::string> references_;
    int resultCode_ = 0;
    std::string resultDn_;
    std::string resultDescription_;

    LdapAuthMechanism authMechanism_ = LdapAuthMechanism::Simple;
    int pageSize_ = 0;
    std::string sortAttributes_;
    std::string sortControl_;
    std::vector<LdapControl> requestControls_;
    std::vector<LdapControl> responseControls_;
    std::string extendedName_;
    std::string extendedValue_;
    bool includeSearchReferences_ = false;
    bool singleResultMode_ = false;
    /// No received element may be larger; a hostile length cannot make the buffer grow past it.
    std::int64_t maxResponseLength_ = 64 * 1024 * 1024;

    Operation current_ = Operation::None;
    /// The message id whose final response ends the wait; 0 when nothing waits.
    int awaitedId_ = 0;
    /// The outcome of the operation, apart from what handlers called meanwhile.
    Status outcome_;
    /// The answer that exchange() waits for.
    std::optional<LdapResponse> stepAnswer_;
    int stepId_ = 0;
    /// The operations given up on whose final response has not come: the reader drops what comes for them.
    std::vector<int> abandoned_;
    /// The search whose pages the reader asks for, as it was when it began.
    std::optional<SearchParameters> search_;
    int searchId_ = 0;
    /// What came and was not read yet: the bytes kept from earlier reads, behind `consumed_`, and during a delivery
    /// the part of it that is still to read where it lies.
    std::string received_;
    std::size_t consumed_ = 0;
    std::string_view arriving_;
    /// SingleResultMode has delivered an entry, and the reader waits for the next read of ResultDN.
    bool paused_ = false;
    int eventDepth_ = 0;
    /// A method is at work, from its first step to its return.
    bool busy_ = false;
};

} // namespace corvane
