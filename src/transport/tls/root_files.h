// Files of trusted roots, parsed once for as long as they hold the same bytes. OpenSSL takes longer to read one
// certificate than a TLS client takes to set up the rest of a connection, and a host often gives each new object the
// same file.
#pragma once

#include <string>

struct x509_store_st;

namespace corvane {

/// Adds the certificates and revocation lists of a PEM file to `store`. False, with OpenSSL's errors queued, when the
/// file cannot be read or holds neither.
bool addRootFile(x509_store_st& store, const std::string& path);

} // namespace corvane
