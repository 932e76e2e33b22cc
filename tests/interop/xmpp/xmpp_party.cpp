/*
 * Runs a Python XMPP client as a child process and talks to it in lines of text: commands go in
 * through a named pipe, events are read from what the process prints. Both directions use a name
 * followed by tab-separated key=value fields with backslash escapes. The constructor makes the
 * pipe, starts the process, opens the pipe and waits for the login. Each query parses the whole
 * output again, so events are not used up and a wait can be met by one that came earlier. Closing
 * the pipe ends the session.
 */
#include "xmpp_party.h"

#include "support/tree.h"
#include "support/wait.h"

#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::test {
namespace {

std::string escapeField(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '\t':
            escaped += "\\t";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\\':
            escaped += "\\\\";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string unescapeField(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end escapes nothing and is kept; the check also keeps the step
        // below inside the text.
        if (text[i] != '\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        const char c = text[++i];
        // Any other escaped character stands for itself, which is how a doubled backslash becomes
        // one.
        plain += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return plain;
}

PartyEvent parseEvent(std::string_view line) {
    PartyEvent event;
    std::size_t start = 0;
    // With "a" and a trailing tab the size is 2 and the second part starts at 2, so the bound must
    // include the size for that empty part to be seen.
    for (bool first = true; start <= line.size(); first = false) {
        const std::size_t end = std::min(line.find('\t', start), line.size());
        const std::string_view part = line.substr(start, end - start);
        if (first) {
            event.name = part;
        } else {
            // Only the first equals sign splits, so a value may hold more of them. A part without
            // one becomes a key with an empty value.
            const std::size_t equals = part.find('=');
            event.fields[std::string(part.substr(0, equals))] =
                equals == std::string_view::npos ? std::string() : unescapeField(part.substr(equals + 1));
        }
        start = end + 1;
    }
    return event;
}

bool carries(const PartyEvent& event, std::string_view name, const PartyFields& fields) {
    if (event.name != name)
        return false;
    // A field that the event lacks reads as "", so asking for an empty value also matches its
    // absence.
    for (const auto& [key, value] : fields)
        if (event[key] != value)
            return false;
    return true;
}

} // namespace

std::string PartyEvent::operator[](std::string_view key) const {
    const auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
}

XmppParty::XmppParty(const Prosody& prosody, const Pki& pki, const XmppAccount& account)
    : control_(folder_ / "control"), process_(prepare(prosody, pki, account)) {
    // Opening the pipe for writing fails until the party has opened it for reading.
    const bool opened = eventually([&] {
        // A blocking open would hang if the party died before reading. Close-on-exec keeps the
        // descriptor out of programs started later, where a copy would stop the party from seeing
        // the end of its commands.
        pipe_ = open(control_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return pipe_ >= 0 || !process_.running();
    });
    if (!opened || pipe_ < 0)
        throw std::runtime_error("the XMPP party did not start:\n" + process_.errors());
    // From here a full pipe makes a write wait instead of failing.
    fcntl(pipe_, F_SETFL, fcntl(pipe_, F_GETFL) & ~O_NONBLOCK);
    address_ = waitFor("online")["jid"];
}

// Runs while process_ is being initialised, so it may use only folder_ and control_, which are
// declared before it.
Command XmppParty::prepare(const Prosody& prosody, const Pki& pki, const XmppAccount& account) const {
    if (mkfifo(control_.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make " + control_);
    return {"python3",
            "-X",
            "utf8",
            sourcePath("tests/interop/xmpp/xmpp_party.py"),
            std::to_string(prosody.port()),
            pki.rootFile(),
            account.bareAddress() + "/party",
            account.password,
            control_,
            folder_.path()};
}

XmppParty::~XmppParty() {
    // At the end of its commands the party logs out; the process ends with this object in any case.
    close(pipe_);
    (void)eventually([&] { return !process_.running(); });
}

void XmppParty::command(std::string_view name, const PartyFields& fields) {
    std::string line(name);
    for (const auto& [key, value] : fields)
        line += "\t" + key + "=" + escapeField(value);
    line += "\n";
    if (!process_.running())
        throw std::runtime_error("the XMPP party has ended:\n" + process_.errors());
    // A write may take part of the line, so the rest is sent from where it stopped.
    for (std::size_t written = 0; written < line.size();) {
        const ssize_t count = write(pipe_, line.data() + written, line.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            throw std::runtime_error("cannot command the XMPP party");
        written += static_cast<std::size_t>(count);
    }
}

std::vector<PartyEvent> XmppParty::events() const {
    std::vector<PartyEvent> parsed;
    std::istringstream output(process_.output());
    for (std::string line; std::getline(output, line);)
        if (!line.empty())
            parsed.push_back(parseEvent(line));
    return parsed;
}

std::vector<PartyEvent> XmppParty::events(std::string_view name, const PartyFields& fields) const {
    std::vector<PartyEvent> matching;
    for (PartyEvent& event : events())
        if (carries(event, name, fields))
            matching.push_back(std::move(event));
    return matching;
}

PartyEvent XmppParty::waitFor(std::string_view name, const PartyFields& fields) const {
    std::optional<PartyEvent> found;
    std::string failure;
    const bool came = eventually([&] {
        for (PartyEvent& event : events()) {
            // The match is tested before the failure, so "failed" can itself be waited for.
            if (carries(event, name, fields)) {
                found = std::move(event);
                return true;
            }
            if (event.name == "failed")
                failure = event["text"];
        }
        // A failure ends the wait early with nothing found, and the check below then throws with
        // its text.
        return !failure.empty();
    });
    if (!came || !found)
        throw std::runtime_error("the XMPP party did not report " + std::string(name) +
                                 (failure.empty() ? "" : ": " + failure) + "\n" + process_.output() +
                                 process_.errors());
    return *found;
}

} // namespace corvane::test
