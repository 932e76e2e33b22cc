// A certificate in any encoding, and the fields that are shown of it.
#include "components/tcp/cert_manager/certificate_fields.h"
#include "fuzz/fuzz.h"
#include "transport/certificates/certificate.h"

using namespace corvane;

CORVANE_FUZZ(input) {
    const Result<CertificatePtr> certificate = decodeCertificate(input);
    if (certificate.failed())
        return;
    const Result<CertificateFields> fields = CertificateFields::of(**certificate, nullptr);
    if (fields.failed())
        return;
    fuzz::require(fields->subject.find_first_of("\t\r\n") == std::string::npos, "a name cannot break a list's line");
    fuzz::require(!fields->serialNumber.empty(), "a serial number has a digit");
}
