// Any bytes as a PKCS#12 store: a key comes only with the certificate that it belongs to.
#include "fuzz/fuzz.h"
#include "transport/certificates/pkcs12.h"

#include <openssl/x509.h>

using namespace corvane;

CORVANE_FUZZ(input) {
    const Result<Credentials> store = readPkcs12(input, "secret", {"not a store", "cannot decrypt"});
    if (store.failed())
        fuzz::require(store.status().code() == CORVANE_ERR_CERT_STORE, "every failure has the one code");
    else if (store->certificate)
        fuzz::require(X509_check_private_key(store->certificate.get(), store->privateKey.get()) == 1, "the key fits");
}
