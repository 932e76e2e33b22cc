// In-band registration (XEP-0077): asking a server which fields it wants, registering an account with the values that
// the host fills in, changing the password of the logged-in account and removing the account.
//
// The fields are the host's UserInfo list. Asking and registering reach a server that is not connected over a stream
// of their own, opened as a login opens it (TLS included) but without logging in, and close it again once the server
// has answered; after a failed request it stays open for the next.
#pragma once

#include "components/messaging/xmpp/xmpp_session.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

inline constexpr std::string_view registerNamespace = "jabber:iq:register";

class XmppRegistration {
public:
    explicit XmppRegistration(XmppSession& session) : session_(session) {}

    /// The most fields the host can make.
    static constexpr std::int64_t maxFields = 13;

    std::int64_t count() const { return static_cast<std::int64_t>(fields_.size()); }
    /// Fails with CORVANE_ERR_INVALID_INDEX above maxFields. A negative count changes nothing.
    Status setCount(std::int64_t count);
    const std::string& name(int index) const { return fields_[static_cast<std::size_t>(index)].name; }
    const std::string& value(int index) const { return fields_[static_cast<std::size_t>(index)].value; }
    Status setName(int index, std::string_view name);
    Status setValue(int index, std::string_view value);
    /// Gives the value to the first field of that name, compared without regard to case, or adds the field.
    Status setField(std::string_view name, std::string_view value);

    /// Asks the server for the fields it wants; they take the place of the list.
    Status query(std::string_view server);
    /// Registers the fields, adding the user's node and the password as username and password when those are
    /// missing or empty.
    Status registerAccount(std::string_view server, std::string_view node, std::string_view password);
    /// Changes the password of the logged-in user.
    Status changePassword(std::string_view newPassword);
    /// Removes the account, logging in first as the stored user when not connected. Ends with the connection closed.
    Status unregister(std::string_view password);

private:
    struct Field {
        std::string name;
        std::string value;
    };

    /// Says whether it opened a stream of its own.
    Result<bool> reach(std::string_view server, std::string_view refusal);
    Status ensureField(std::string_view name, std::string_view value);
    /// Fails with CORVANE_ERR_XMPP_INVALID_ARGUMENT for a name that is no XML name.
    Status writeFields(std::string& payload, std::optional<SecretSpan>& secret) const;
    /// Fails with CORVANE_ERR_XMPP_INVALID_XML for a reply without the query.
    Status takeFields(XmlNode reply);

    XmppSession& session_;
    std::vector<Field> fields_;
};

} // namespace corvane
