// The properties through which a host picks a component's own certificate (see corvane/certificates.h). The engine
// lends its store through certificateStore().
#pragma once

#include "components/frame/property.h"
#include "transport/certificates/certificate_store.h"

namespace corvane {

CertificateStore& reach(auto& engine, Collaborator<CertificateStore>) {
    return engine.certificateStore();
}

namespace certificate {

inline const char* subjectOrEmpty(const CertificateStore& source) {
    return source.subject() ? source.subject() : "";
}

inline constexpr auto encoded = bytes<&CertificateStore::encoded, &CertificateStore::selectEncoded>();
inline constexpr auto store = bytes<&CertificateStore::value, &CertificateStore::setValue>();
inline constexpr auto storePassword = text<&CertificateStore::password, &CertificateStore::setPassword>();
inline constexpr auto storeType = integer<&CertificateStore::type, &CertificateStore::setType>();
inline constexpr auto subject = text<&subjectOrEmpty, &CertificateStore::select>();
inline constexpr auto subjectOrNull = text<&CertificateStore::subject, &CertificateStore::select>();

} // namespace certificate
} // namespace corvane
