// Key files, and the SSH2 blobs inside them. A key that is accepted must be fit for a certificate.
#include "fuzz/fuzz.h"
#include "transport/certificates/certificate.h"
#include "transport/certificates/certificate_builder.h"
#include "transport/certificates/keys/ssh_keys.h"
#include "transport/certificates/text_stores.h"

using namespace corvane;

CORVANE_FUZZ(input) {
    for (const Result<KeyPtr>& key : {loadPublicKey(input), loadPrivateKey(input, "secret")})
        if (key.ok())
            fuzz::require(createKeyCertificate(**key).ok(), "an SSH2 key gets a placeholder");

    for (const Result<Credentials>& store :
         {readPemStore(input, "secret"), readPublicKeyStore(input), readSshPublicKeyStore(input)})
        if (store.ok())
            fuzz::require(encodeCertificate(*store->certificate).ok(), "a store's certificate can be encoded");
}
