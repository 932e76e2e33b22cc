/*
 * Starts smtp_server.py and turns the files that it leaves in the temporary folder, one per
 * message, into ReceivedMail values. Each file is a run of length-prefixed fields without names,
 * so the readers here must ask for them in exactly the order in which the script writes them. A
 * single Record keeps the position and is passed by reference through the nested parts.
 */
#include "support/peers/smtp_server.h"

#include "support/tree.h"

#include <stdexcept>

namespace corvane::test {
namespace {

/// Reads what smtp_server.py writes.
class Record {
public:
    explicit Record(std::string bytes) : bytes_(std::move(bytes)) {}

    // A field is its length in decimal, a colon and that many bytes, so its content may hold
    // colons and line breaks. In "3:ann0:" the first call returns "ann" and moves to 5; the second
    // finds length 0 and returns an empty string.
    std::string field() {
        const std::size_t start = bytes_.find(':', position_) + 1;
        const std::size_t length = std::stoul(bytes_.substr(position_, start - position_));
        position_ = start + length;
        return bytes_.substr(start, length);
    }

    // The leading zero makes an empty field count as 0, where stoul would throw; "12" becomes
    // "012", still twelve in base ten.
    std::size_t count() { return std::stoul("0" + field()); }

    std::vector<std::string> fields() {
        std::vector<std::string> values(count());
        for (std::string& value : values)
            value = field();
        return values;
    }

private:
    std::string bytes_;
    std::size_t position_ = 0;
};

void readPart(Record& record, MailPart& part) {
    for (std::string* text : {&part.contentType, &part.charset, &part.filename, &part.body})
        *text = record.field();
    part.headers.resize(record.count());
    for (auto& [name, value] : part.headers) {
        name = record.field();
        value = record.field();
    }
    // Children follow their parent directly, each with its own headers and parts, so the recursion
    // reads them depth first.
    part.parts.resize(record.count());
    for (MailPart& child : part.parts)
        readPart(record, child);
}

ReceivedMail readMail(Record record) {
    ReceivedMail mail;
    mail.sender = record.field();
    mail.recipients = record.fields();
    mail.user = record.field();
    // Any text at all in this field means that TLS was on.
    mail.secure = !record.field().empty();
    mail.data = record.field();
    mail.defects = record.fields();
    readPart(record, mail);
    return mail;
}

const char* nameOf(SmtpTls tls) {
    if (tls == SmtpTls::None)
        return "none";
    return tls == SmtpTls::StartTls ? "starttls" : "implicit";
}

} // namespace

std::string MailPart::header(std::string_view name) const {
    // Names are compared exactly, upper and lower case included.
    for (const auto& [field, value] : headers)
        if (field == name)
            return value;
    return "(none)";
}

SmtpServer::SmtpServer(SmtpTls tls, const Identity& identity)
    : server_({"python3", sourcePath("tests/support/peers/smtp_server.py"), port_.text(), folder_.path(), nameOf(tls),
               identity.chainFile, identity.keyFile},
              port_) {}

std::vector<ReceivedMail> SmtpServer::takeMessages() {
    std::vector<ReceivedMail> messages;
    // Messages are files named 0, 1, 2 and so on, and taken_ is the next to read: with three files
    // and taken_ at 1, this reads "1" and "2". Anything else put in the folder would be counted as
    // a message.
    for (const std::size_t count = folder_.list().size(); taken_ < count; ++taken_)
        messages.push_back(readMail(Record(readFile(folder_ / std::to_string(taken_)))));
    return messages;
}

ReceivedMail SmtpServer::takeMessage() {
    // These count as taken even when the check below throws, so a later call does not see them
    // again.
    std::vector<ReceivedMail> messages = takeMessages();
    if (messages.size() != 1)
        throw std::runtime_error(std::to_string(messages.size()) + " messages arrived:\n" + server_.errors());
    return std::move(messages.front());
}

} // namespace corvane::test
