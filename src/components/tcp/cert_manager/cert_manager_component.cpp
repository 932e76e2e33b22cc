/*
 * Binds the certificate manager's engine to the component's public interface through three
 * constant tables, for properties, methods and events. Each row pairs a public identifier with an
 * accessor, a method or an event of the engine, so a call from the host ends in CertMgrEngine or
 * in the CertificateFields of its current certificate. Reserved identifiers keep their rows: as
 * properties they read as empty or zero, and as methods they fail with CORVANE_ERR_NOT_AVAILABLE.
 * The tables hold no state of their own.
 */
#include "components/common/certificate_properties.h"
#include "components/frame/export.h"
#include "components/tcp/cert_manager/cert_manager_engine.h"

#include <corvane/cert_manager.h>

namespace corvane {
namespace {

using Fields = CertificateFields;

template <auto field>
constexpr auto fieldText = text<field, readOnly>();

// Gives NULL for an empty field, so that the issuer, for example, reads as NULL and not as ""
// while there is no certificate. Any other result points into the field's own string and is valid
// only until the current certificate is replaced or released.
template <auto field>
const char* nullIfEmpty(const Fields& fields) {
    return (fields.*field).empty() ? nullptr : (fields.*field).c_str();
}

// The value-initialized result is an empty view for a text and 0 for a number, whatever state the
// engine is in.
template <typename Value>
Value nothing(const EngineBase&) {
    return {};
}

// Returns nothing, so an assignment by the host is dropped without a failure.
template <typename Value>
void ignore(const EngineBase&, Value) {}

constexpr auto noText = &nothing<std::string_view>;
constexpr auto noNumber = &nothing<int>;
constexpr auto ignoreText = &ignore<std::string_view>;
constexpr auto ignoreNumber = &ignore<int>;

// The slots only shape the parameter list, and their values are not read. Outcome lets the same
// failure stand for a plain Status or for a Result with an answer.
template <typename Outcome, typename... Slots>
Outcome refuse(const EngineBase&, Slots...) {
    return fail(CORVANE_ERR_NOT_AVAILABLE, "This feature is not available on this platform.");
}

// The frame puts NULL into the slot of a number that is not given.
constexpr auto unavailable = method<&refuse<Status>>();
constexpr auto unavailableAnswerInSlot0 = method<&refuse<Result<int>>>();
// The two int parameters take up slots 0 and 1, which moves the answer to slot 2.
constexpr auto unavailableAnswerInSlot2 = method<&refuse<Result<int>, int, int>>();

struct CertMgrComponent {
    using Engine = CertMgrEngine;

    // Setting the encoded form or the subject replaces the current certificate, and the rows that
    // read CertificateFields change with it. The subject's setter looks the certificate up in the
    // store, so the store's rows have to be set before it.
    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_CERT_MANAGER_PROP_CERT_EFFECTIVE_DATE, fieldText<&Fields::effectiveDate>},
        {CORVANE_CERT_MANAGER_PROP_CERT_ENCODED, bytes<&Engine::encoded, &Engine::setCertificateBytes>()},
        {CORVANE_CERT_MANAGER_PROP_CERT_EXPIRATION_DATE, fieldText<&Fields::expirationDate>},
        {CORVANE_CERT_MANAGER_PROP_RESERVED_4, text<noText, ignoreText>()},
        {CORVANE_CERT_MANAGER_PROP_CERT_SSH_FINGERPRINT, fieldText<&Fields::sshFingerprint>},
        {CORVANE_CERT_MANAGER_PROP_CERT_ISSUER, text<&nullIfEmpty<&Fields::issuer>>()},
        {CORVANE_CERT_MANAGER_PROP_RESERVED_7, text<noText, ignoreText>()},
        {CORVANE_CERT_MANAGER_PROP_CERT_PRIVATE_KEY, fieldText<&Fields::privateKey>},
        {CORVANE_CERT_MANAGER_PROP_CERT_HAS_PRIVATE_KEY, integer<&Engine::hasPrivateKey>()},
        {CORVANE_CERT_MANAGER_PROP_RESERVED_10, integer<noNumber>()},
        {CORVANE_CERT_MANAGER_PROP_CERT_PUBLIC_KEY, fieldText<&Fields::publicKey>},
        {CORVANE_CERT_MANAGER_PROP_CERT_KEY_ALGORITHM, text<&Fields::keyAlgorithm, ignoreText>()},
        {CORVANE_CERT_MANAGER_PROP_CERT_KEY_BITS, integer<&Fields::keyBits, readOnly>()},
        {CORVANE_CERT_MANAGER_PROP_CERT_SERIAL_NUMBER, fieldText<&Fields::serialNumber>},
        {CORVANE_CERT_MANAGER_PROP_CERT_SIGNATURE_ALGORITHM, fieldText<&Fields::signatureAlgorithm>},
        {CORVANE_CERT_MANAGER_PROP_CERT_SUBJECT, text<&nullIfEmpty<&Fields::subject>, &Engine::selectCertificate>()},
        {CORVANE_CERT_MANAGER_PROP_RESERVED_17, text<noText>()},
        {CORVANE_CERT_MANAGER_PROP_CERT_MD5_FINGERPRINT, text<&nullIfEmpty<&Fields::md5Fingerprint>>()},
        {CORVANE_CERT_MANAGER_PROP_CERT_SHA1_FINGERPRINT, text<&nullIfEmpty<&Fields::sha1Fingerprint>>()},
        {CORVANE_CERT_MANAGER_PROP_CERT_EXTENSION_NAMES, text<&nullIfEmpty<&Fields::extensionNames>, ignoreText>()},
        {CORVANE_CERT_MANAGER_PROP_RESERVED_21, integer<noNumber, ignoreNumber>()},
        {CORVANE_CERT_MANAGER_PROP_CERT_VERSION, fieldText<&Fields::version>},
        {CORVANE_CERT_MANAGER_PROP_RESERVED_23, integer<noNumber, ignoreNumber>()},
        {CORVANE_CERT_MANAGER_PROP_RESERVED_24, integer<noNumber>()},
        {CORVANE_CERT_MANAGER_PROP_RESERVED_25, text<noText>()},
        {CORVANE_CERT_MANAGER_PROP_RESERVED_26, bytes<noText>()},
        {CORVANE_CERT_MANAGER_PROP_CERT_STORE, certificate::store},
        {CORVANE_CERT_MANAGER_PROP_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_CERT_MANAGER_PROP_CERT_STORE_TYPE, certificate::storeType},
    };
    // The two exports differ in what they need: the one with the key fails unless the current
    // certificate was made by the create or sign method, while the other takes any current
    // certificate. Reset runs clear, which empties the store as well as the certificate.
    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_CERT_MANAGER_METHOD_CONFIG, configMethod},
        {CORVANE_CERT_MANAGER_METHOD_CREATE_CERTIFICATE, method<&Engine::createCertificate>()},
        {CORVANE_CERT_MANAGER_METHOD_EXPORT_CERTIFICATE_WITH_KEY, method<&Engine::exportToFile>()},
        {CORVANE_CERT_MANAGER_METHOD_OPEN_PFX_STORE, method<&Engine::openPfxStore>()},
        {CORVANE_CERT_MANAGER_METHOD_SIGN_CERTIFICATE, method<&Engine::signCertificate>()},
        {CORVANE_CERT_MANAGER_METHOD_LIST_STORE_CERTIFICATES, method<&Engine::listStoreCertificates>()},
        {CORVANE_CERT_MANAGER_METHOD_READ_CERTIFICATE_FILE, method<&Engine::readCertificateFile>()},
        {CORVANE_CERT_MANAGER_METHOD_RESET, method<&Engine::clear>()},
        {CORVANE_CERT_MANAGER_METHOD_EXPORT_CERTIFICATE, method<&Engine::exportCertificateToFile>()},
        {CORVANE_CERT_MANAGER_METHOD_RESERVED_4, unavailable},
        {CORVANE_CERT_MANAGER_METHOD_RESERVED_5, unavailable},
        {CORVANE_CERT_MANAGER_METHOD_RESERVED_6, unavailable},
        {CORVANE_CERT_MANAGER_METHOD_RESERVED_8, unavailableAnswerInSlot2},
        {CORVANE_CERT_MANAGER_METHOD_RESERVED_10, unavailable},
        {CORVANE_CERT_MANAGER_METHOD_RESERVED_12, unavailableAnswerInSlot0},
        {CORVANE_CERT_MANAGER_METHOD_RESERVED_13, unavailableAnswerInSlot0},
        {CORVANE_CERT_MANAGER_METHOD_RESERVED_14, unavailableAnswerInSlot0},
        {CORVANE_CERT_MANAGER_METHOD_RESERVED_19, unavailableAnswerInSlot0},
        {CORVANE_CERT_MANAGER_METHOD_RESERVED_20, unavailableAnswerInSlot2},
    };
    // CertList is raised once for each certificate while a store's file is listed, before the
    // method returns its text.
    static constexpr EventRow events[] = {
        {CORVANE_CERT_MANAGER_EVENT_CERT_LIST, Event::CertList},
        {CORVANE_CERT_MANAGER_EVENT_ERROR, Event::Error},
    };
};

} // namespace

CORVANE_EXPORT_COMPONENT(CertMgr, CertMgrComponent)

} // namespace corvane
