// The news reader, against a server that only plays back overview lines.
#include "cases/cases.h"
#include "harness/object.h"
#include "peers/news_server.h"

#include <corvane/nntp.h>

#include <string>
#include <utility>

namespace corvane::bench {
namespace {

constexpr int largeOverview = 100'000;
constexpr int parts = 10;

class Reader : public Object {
public:
    explicit Reader(int port) : Object(CORVANE_EXPORTS(NNTPS), CORVANE_NNTP_METHOD_CONFIG) {
        set(CORVANE_NNTP_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
        set(CORVANE_NNTP_PROP_REMOTE_HOST, "127.0.0.1");
        set(CORVANE_NNTP_PROP_REMOTE_PORT, port);
        set(CORVANE_NNTP_PROP_CURRENT_GROUP, NewsServer::group);
        on(CORVANE_NNTP_EVENT_GROUP_OVERVIEW, [this](const test::HostEvent& event) {
            ++events_;
            numbers_ += CORVANE_TO_INT(event.params[0]);
        });
    }

    /// Gives the records that it kept.
    int fetch(int first, int last) {
        set(CORVANE_NNTP_PROP_OVERVIEW_RANGE, std::to_string(first) + '-' + std::to_string(last));
        call(CORVANE_NNTP_METHOD_FETCH_OVERVIEW);
        return integer(CORVANE_NNTP_PROP_GROUP_OVERVIEW_COUNT);
    }

    /// Counts the events from the last call.
    std::string takeAccount(std::int64_t kept) {
        return counted(std::exchange(events_, 0), "events, ") + counted(kept, "records, number sum ") +
               std::to_string(std::exchange(numbers_, 0));
    }

private:
    std::int64_t events_ = 0;
    std::int64_t numbers_ = 0;
};

} // namespace

/// Both sides are ours: one overview of all the articles, and ten of a tenth each.
Figure newsOverview() {
    const NewsServer server(largeOverview);
    Reader reader(server.port());
    const std::int64_t sum = std::int64_t{largeOverview} * (largeOverview + 1) / 2;
    const std::string expected =
        counted(largeOverview, "events, ") + counted(largeOverview, "records, number sum ") + std::to_string(sum);
    constexpr int part = largeOverview / parts;
    return timeRatio(
        expected, [&] { return reader.takeAccount(reader.fetch(1, largeOverview)); },
        [&] {
            std::int64_t kept = 0;
            for (int first = 1; first <= largeOverview; first += part)
                kept += reader.fetch(first, first + part - 1);
            return reader.takeAccount(kept);
        });
}

} // namespace corvane::bench
