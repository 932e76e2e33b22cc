// Where an engine's own certificate and key come from: a store that the host names by type, value and password, and
// that is read each time the host selects a subject. Copies share what was read.
#pragma once

#include "foundation/status.h"
#include "transport/certificates/credentials.h"

#include <corvane/certificates.h>

namespace corvane {

/// The file's content. The code and the text are the failure when it cannot be opened.
Result<std::string> readStoreFile(const std::string& path, corvane_error cannotOpen, std::string_view text);

class CertificateStore {
public:
    /// A corvane_cert_store_type, or any other number for a store without content.
    int type() const { return type_; }
    void setType(int type) { type_ = type; }

    const std::string& password() const { return password_; }
    void setPassword(std::string password) { password_ = std::move(password); }

    /// A file name or the store's content.
    const std::string& value() const { return value_; }
    /// Forgets what was read before, even when the value is refused for being empty.
    Status setValue(std::string value);
    /// Forgets the value and what was read. The type and the password stay.
    void clear();

    /// Reads the store, and selects its certificate if the subject is that one's or "*".
    Status select(std::string_view subject);
    /// Selects the certificate that was read if encoded() is this text, and none otherwise.
    Status selectEncoded(std::string_view encoded);
    /// What TLS presents; null when nothing is selected.
    const Credentials* selected() const { return selected_ ? credentials_.get() : nullptr; }

    /// The name text of the certificate that was read, selected or not; null without one.
    const char* subject() const { return credentials_ ? subject_.c_str() : nullptr; }
    /// That certificate as one line of base64.
    const std::string& encoded() const { return encoded_; }

private:
    Status load();
    void unload();

    int type_ = CORVANE_CERT_STORE_NONE;
    std::string value_ = "MY";
    std::string password_;

    std::shared_ptr<const Credentials> credentials_;
    std::string subject_;
    std::string encoded_;
    bool selected_ = false;
};

} // namespace corvane
