/*
 * Connects and binds in the constructor, then runs searches on that one handle. search sends a
 * request for each page, readResults takes its messages one at a time until the final result, and
 * readEntry adds each entry to the checksum. The cookie that readResults returns decides whether
 * search asks again.
 */
#include "peers/libldap.h"

#include <stdexcept>

namespace corvane::bench {
namespace {

void check(int code, const char* call) {
    if (code != LDAP_SUCCESS)
        throw std::runtime_error(std::string(call) + ": " + ldap_err2string(code));
}

std::string_view viewOf(const berval& value) {
    return {value.bv_val, value.bv_len};
}

/// Reads the entry without copying: the names and values point into the message.
void readEntry(LDAP* handle, LDAPMessage* entry, Checksum& entries) {
    BerElement* reader = nullptr;
    berval dn{};
    check(ldap_get_dn_ber(handle, entry, &reader, &dn), "ldap_get_dn_ber");
    entries.add(viewOf(dn));
    berval type{};
    berval* values = nullptr;
    // The loop ends when no attribute is left, which the library shows with a null type name.
    while (ldap_get_attribute_ber(handle, entry, reader, &type, &values) == LDAP_SUCCESS && type.bv_val) {
        entries.add(viewOf(type));
        // The array of values ends at an element whose bv_val is null.
        for (const berval* value = values; value && value->bv_val; ++value)
            entries.add(viewOf(*value));
        // Frees the array alone, since the values themselves lie in the message.
        ber_memfree(values);
    }
    // The 0 keeps the buffer, which belongs to the message; only the reader goes.
    ber_free(reader, 0);
}

} // namespace

LibLdap::LibLdap(int port, const std::string& dn, const std::string& password) {
    LDAP* handle = nullptr;
    check(ldap_initialize(&handle, ("ldap://127.0.0.1:" + std::to_string(port)).c_str()), "ldap_initialize");
    // Owned from here on, so that the handle is released if a later step of the constructor
    // throws.
    handle_.reset(handle);
    // Controls, which paging relies on, exist only from version 3 of the protocol.
    const int version = LDAP_VERSION3;
    check(ldap_set_option(handle, LDAP_OPT_PROTOCOL_VERSION, &version), "ldap_set_option");
    berval credentials{password.size(), const_cast<char*>(password.data())};
    check(ldap_sasl_bind_s(handle, dn.c_str(), LDAP_SASL_SIMPLE, &credentials, nullptr, nullptr, nullptr),
          "ldap_sasl_bind_s");
}

void LibLdap::search(const std::string& base, const std::string& filter, int pageSize, Checksum& entries) {
    std::string cookie;
    // The first request carries an empty cookie, which asks for the first page. With 250 entries
    // and pages of 100, a server that fills its pages is asked three times, and the third cookie
    // is empty.
    do {
        LDAPControl* page = nullptr;
        if (pageSize > 0) {
            berval value{cookie.size(), cookie.data()};
            check(ldap_create_page_control(handle_.get(), pageSize, &value, 0, &page), "ldap_create_page_control");
        }
        // Without paging the first element is null too, which makes an empty list.
        LDAPControl* controls[] = {page, nullptr};
        int messageId = 0;
        const int sent = ldap_search_ext(handle_.get(), base.c_str(), LDAP_SCOPE_ONELEVEL, filter.c_str(), nullptr, 0,
                                         controls, nullptr, nullptr, LDAP_NO_LIMIT, &messageId);
        // The control is freed before the check, so that a failed send does not leak it.
        ldap_control_free(page);
        check(sent, "ldap_search_ext");
        cookie = readResults(messageId, entries);
    } while (!cookie.empty());
}

std::string LibLdap::readResults(int messageId, Checksum& entries) {
    for (;;) {
        LDAPMessage* message = nullptr;
        // A null timeout waits as long as it takes, and LDAP_MSG_ONE hands over each entry as it
        // comes rather than the whole result at once.
        const int type = ldap_result(handle_.get(), messageId, LDAP_MSG_ONE, nullptr, &message);
        if (type == LDAP_RES_SEARCH_ENTRY) {
            readEntry(handle_.get(), message, entries);
            // Only now may the message go, because readEntry's views point into it.
            ldap_msgfree(message);
            continue;
        }
        // Anything else ends the search with an exception, a search reference as well as an error
        // or a lost connection.
        if (type != LDAP_RES_SEARCH_RESULT) {
            ldap_msgfree(message);
            throw std::runtime_error("ldap_result gave " + std::to_string(type));
        }
        int code = 0;
        LDAPControl** controls = nullptr;
        // The final 1 makes the call free the message, so there is no ldap_msgfree on this path.
        check(ldap_parse_result(handle_.get(), message, &code, nullptr, nullptr, nullptr, &controls, 1),
              "ldap_parse_result");
        const std::unique_ptr<LDAPControl*, void (*)(LDAPControl**)> owned(controls, ldap_controls_free);
        check(code, "the search");
        LDAPControl* paging = ldap_control_find(LDAP_CONTROL_PAGEDRESULTS, controls, nullptr);
        // A server that sends no paging control has no further page, and the empty cookie ends the
        // loop in search.
        if (!paging)
            return {};
        ber_int_t estimate = 0;
        berval cookie{};
        check(ldap_parse_pageresponse_control(handle_.get(), paging, &estimate, &cookie),
              "ldap_parse_pageresponse_control");
        // Copied with its length, as a cookie is opaque bytes that may include NULs.
        std::string next(cookie.bv_val ? cookie.bv_val : "", cookie.bv_len);
        ber_memfree(cookie.bv_val);
        return next;
    }
}

} // namespace corvane::bench
