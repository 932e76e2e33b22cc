// An LDAPS object for a server on loopback, which keeps what its LDAP events said, and the BER that a scripted
// server answers with, written out by hand.
#pragma once

#include "support/hosts/host.h"
#include "support/peers/scripted_peer.h"

#include <corvane/ldap.h>

#include <string>
#include <utility>
#include <vector>

namespace corvane::test {

inline const Outcome ldapBusy{CORVANE_ERR_LDAP_BUSY, busy.text};
inline const Outcome ldapClosed{CORVANE_ERR_LDAP_PROTOCOL, "Protocol error."};

namespace ber {

inline std::string tlv(unsigned char tag, std::string_view content) {
    std::string out(1, static_cast<char>(tag));
    const std::size_t size = content.size();
    if (size < 0x80) {
        out += static_cast<char>(size);
    } else {
        out += static_cast<char>(0x84);
        for (int shift = 24; shift >= 0; shift -= 8)
            out += static_cast<char>((size >> shift) & 0xFF);
    }
    return out + std::string(content);
}

/// Small non-negative numbers only.
inline std::string integer(int value, unsigned char tag = 0x02) {
    std::string content;
    if (value > 0x7F)
        content += static_cast<char>(value >> 8);
    content += static_cast<char>(value & 0xFF);
    return tlv(tag, content);
}

inline std::string octets(std::string_view text) {
    return tlv(0x04, text);
}

inline std::string message(int id, const std::string& operation, const std::string& controls = {}) {
    return tlv(0x30, integer(id) + operation + (controls.empty() ? "" : tlv(0xA0, controls)));
}

/// An LDAPResult of the given protocolOp, and what follows it.
inline std::string result(unsigned char tag, int code, std::string_view matched = {}, std::string_view diagnostic = {},
                          const std::string& extra = {}) {
    return tlv(tag, integer(code, 0x0A) + octets(matched) + octets(diagnostic) + extra);
}

using Attribute = std::pair<std::string, std::vector<std::string>>;

inline std::string entry(std::string_view dn, const std::vector<Attribute>& attributes) {
    std::string list;
    for (const auto& [type, values] : attributes) {
        std::string set;
        for (const std::string& value : values)
            set += octets(value);
        list += tlv(0x30, octets(type) + tlv(0x31, set));
    }
    return tlv(0x64, octets(dn) + tlv(0x30, list));
}

inline std::string pagedControl(std::string_view cookie) {
    return tlv(0x30, octets("1.2.840.113556.1.4.319") + octets(tlv(0x30, integer(0) + octets(cookie))));
}

} // namespace ber

/// One LDAPMessage as the client sent it.
struct ReceivedMessage {
    std::string bytes;
    int id = 0;
    unsigned char operation = 0;
};

inline ReceivedMessage readMessage(Wire& client) {
    ReceivedMessage message;
    message.bytes = client.read(2);
    std::size_t length = static_cast<unsigned char>(message.bytes[1]);
    if (length & 0x80) {
        const std::string more = client.read(length & 0x7F);
        message.bytes += more;
        length = 0;
        for (const char byte : more)
            length = (length << 8) | static_cast<unsigned char>(byte);
    }
    message.bytes += client.read(length);
    const std::size_t header = message.bytes.size() - length;
    const std::size_t idLength = static_cast<unsigned char>(message.bytes[header + 1]);
    for (std::size_t i = 0; i < idLength; ++i)
        message.id = (message.id << 8) | static_cast<unsigned char>(message.bytes[header + 2 + i]);
    message.operation = static_cast<unsigned char>(message.bytes[header + 2 + idLength]);
    return message;
}

struct LdapEvent {
    int event;
    int id;
    std::string dn;
    int code;
    std::string description;

    bool operator==(const LdapEvent&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const LdapEvent& e) {
        return out << "{" << e.event << ", " << e.id << ", \"" << e.dn << "\", " << e.code << ", \"" << e.description
                   << "\"}";
    }
};

class LdapHost : public Host {
public:
    explicit LdapHost(int port = 1, int startMode = CORVANE_SSL_NONE) : Host(CORVANE_EXPORTS(LDAPS)) {
        setConfigMethod(CORVANE_LDAP_METHOD_CONFIG);
        set(CORVANE_LDAP_PROP_REMOTE_HOST, "127.0.0.1");
        set(CORVANE_LDAP_PROP_REMOTE_PORT, port);
        set(CORVANE_LDAP_PROP_SSL_START_MODE, startMode);
        set(CORVANE_LDAP_PROP_LDAP_VERSION, 3);
        for (const int event : {CORVANE_LDAP_EVENT_RESULT, CORVANE_LDAP_EVENT_SEARCH_COMPLETE,
                                CORVANE_LDAP_EVENT_SEARCH_PAGE, CORVANE_LDAP_EVENT_EXTENDED_RESPONSE})
            on(event, [this](const HostEvent& e) {
                results.push_back({e.number, e.integer(0), e.text(1), e.integer(2), e.text(3)});
            });
        on(CORVANE_LDAP_EVENT_SEARCH_RESULT, [this](const HostEvent& e) { entries.push_back(e.text(1)); });
        on(CORVANE_LDAP_EVENT_ERROR, [this](const HostEvent& e) { errors.push_back(e.outcome()); });
    }

    void logInAs(std::string_view dn, std::string_view password) {
        set(CORVANE_LDAP_PROP_DN, dn);
        set(CORVANE_LDAP_PROP_PASSWORD, password);
    }

    Outcome bind() { return call(CORVANE_LDAP_METHOD_BIND); }
    Outcome search(std::string_view filter) { return call(CORVANE_LDAP_METHOD_SEARCH, filter); }
    bool connected() const { return integer(CORVANE_LDAP_PROP_CONNECTED) != 0; }
    int resultCode() const { return integer(CORVANE_LDAP_PROP_RESULT_CODE); }

    /// The rows as "type=value", the type empty for further values.
    std::vector<std::string> rows() const {
        std::vector<std::string> shown;
        for (int i = 0; i < integer(CORVANE_LDAP_PROP_ATTR_COUNT); ++i)
            shown.push_back(text(CORVANE_LDAP_PROP_ATTR_TYPE, i) + "=" + bytes(CORVANE_LDAP_PROP_ATTR_VALUE, i));
        return shown;
    }

    std::vector<LdapEvent> results;
    std::vector<std::string> entries;
    std::vector<Outcome> errors;
};

} // namespace corvane::test
