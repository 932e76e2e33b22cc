/*
 * Runs a TCP server component on the test's thread and turns the events it raises into log lines.
 * The constructors set it up and register record for each event in eventForms; the serve methods
 * then call DO_EVENTS until a condition holds. Because that same thread does the serving, a client
 * step that waits for the server has to run on another thread or in another process, as
 * serveDuring and serveProgram arrange.
 */
#include "components/tcp/tcp_server/test_server.h"

#include <corvane/corvane.h>

#include <future>
#include <stdexcept>

namespace corvane::test {
namespace {

struct EventForm {
    std::string name;
    /// A letter for each slot: i for an int, t for a text, b for bytes and - for one that is left out.
    std::string_view slots;
};

// The position of a letter is the index of the parameter: "i-ttti" logs 0 as a number, skips 1,
// logs 2 to 4 as texts and 5 as a number. An event with more parameters than letters makes record
// throw.
const std::map<int, EventForm> eventForms = {
    {CORVANE_TCP_SERVER_EVENT_CONNECTED, {"Connected", "iit"}},
    {CORVANE_TCP_SERVER_EVENT_CONNECTION_REQUEST, {"ConnectionRequest", "t-i"}},
    {CORVANE_TCP_SERVER_EVENT_DATA_IN, {"DataIn", "ibi"}},
    {CORVANE_TCP_SERVER_EVENT_DISCONNECTED, {"Disconnected", "iit"}},
    {CORVANE_TCP_SERVER_EVENT_ERROR, {"Error", "iit"}},
    {CORVANE_TCP_SERVER_EVENT_READY_TO_SEND, {"ReadyToSend", "i"}},
    {CORVANE_TCP_SERVER_EVENT_SSL_CLIENT_AUTHENTICATION, {"SslClientAuthentication", "i-ttti"}},
    {CORVANE_TCP_SERVER_EVENT_SSL_STATUS, {"SslStatus", "it"}},
};

} // namespace

TestServer::TestServer() : Host(CORVANE_EXPORTS(RERiveziZ)) {
    set(CORVANE_TCP_SERVER_PROP_TLS_START_MODE, CORVANE_SSL_NONE);
    set(CORVANE_TCP_SERVER_PROP_LOCAL_HOST, "127.0.0.1");
    config("SelectWaitMillis=2");
    for (const auto& [event, form] : eventForms)
        on(event, [this](const HostEvent& raised) { record(raised); });
}

TestServer::TestServer(const Identity& identity) : TestServer() {
    set(CORVANE_TCP_SERVER_PROP_TLS_START_MODE, CORVANE_SSL_AUTOMATIC);
    set(CORVANE_TCP_SERVER_PROP_CERT_STORE_TYPE, CORVANE_CERT_STORE_PEM_FILE);
    set(CORVANE_TCP_SERVER_PROP_CERT_STORE, identity.pemFile);
    set(CORVANE_TCP_SERVER_PROP_CERT_SUBJECT, "*");
}

int TestServer::listen() {
    set(CORVANE_TCP_SERVER_PROP_LISTENING, true);
    return integer(CORVANE_TCP_SERVER_PROP_LOCAL_PORT);
}

void TestServer::serveUntil(const std::function<bool()>& done) {
    if (!callUntil(CORVANE_TCP_SERVER_METHOD_DO_EVENTS, done))
        throw std::runtime_error("served in vain; the last event was " + (log_.empty() ? "none" : log_.back()));
}

void TestServer::serveUntilEvent(int event, int times) {
    // count is the host's running total, so events from before the call count too, even after
    // takeLog.
    serveUntil([&] { return count(event) >= times; });
}

void TestServer::serveDuring(const std::function<void()>& work) {
    // If serving throws, the future's destructor still waits for the thread, so the work does not
    // outlive what it captured.
    std::future<void> finished = std::async(std::launch::async, work);
    serveUntil([&] { return finished.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    finished.get();
}

std::string TestServer::serveProgram(const Command& command) {
    Process program(command);
    serveUntil([&] { return !program.running(); });
    return program.output() + program.errors();
}

Wire TestServer::connect() {
    // Taken before connecting, so that after one earlier client the wait below is for the second
    // event.
    const int readyBefore = count(CORVANE_TCP_SERVER_EVENT_READY_TO_SEND);
    // The kernel completes a connection to a listening socket by itself, but a TLS handshake needs
    // the server to be served meanwhile.
    Wire client = Wire::connect(listen());
    if (integer(CORVANE_TCP_SERVER_PROP_TLS_START_MODE) == CORVANE_SSL_AUTOMATIC)
        serveDuring([&] { client.connectTls(); });
    serveUntilEvent(CORVANE_TCP_SERVER_EVENT_READY_TO_SEND, readyBefore + 1);
    return client;
}

void TestServer::after(int event, Handler handler) {
    // This takes the place of the handler from the constructor, so it has to call record itself.
    on(event, [this, handler](const HostEvent& raised) {
        record(raised);
        handler(raised);
    });
}

void TestServer::echo() {
    // Takes the place of record, so DataIn no longer reaches the log.
    on(CORVANE_TCP_SERVER_EVENT_DATA_IN,
       [this](const HostEvent& data) { call(CORVANE_TCP_SERVER_METHOD_SEND, data.integer(0), data.bytes(1)); });
}

void TestServer::record(const HostEvent& event) {
    const EventForm& form = eventForms.at(event.number);
    std::string line = form.name;
    for (int position = 0; position < event.count; ++position) {
        const char kind = form.slots.at(position);
        if (kind == 'i')
            line += " " + std::to_string(event.integer(position));
        else if (kind != '-')
            line += " " + (kind == 'b' ? event.bytes(position) : event.text(position));
    }
    log_.push_back(line);
}

} // namespace corvane::test
