// A news server with one group of generated articles, which answers GROUP and the overview commands (XOVER, OVER)
// from lines made once, so that it spends next to no time on a request and the same on each of its lines. It knows no
// other command.
#pragma once

#include "peers/loopback_server.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane::bench {

/// Serves one connection at a time, on a thread of its own. Its clients must be gone before it is.
class NewsServer {
public:
    static constexpr const char* group = "bench.news";

    explicit NewsServer(int articles);

    int port() const { return server_.port(); }

private:
    void converse(int client);
    /// Gives the reply, with the lines that follow it.
    std::string_view answer(std::string_view command);
    std::string_view overview(std::string_view range);

    int articles_;
    /// The overview lines of all articles, one after the other; article n starts at starts_[n - 1], and
    /// starts_[articles_] is the end.
    std::string lines_;
    std::vector<std::size_t> starts_;
    std::string reply_;
    LoopbackServer server_;
};

} // namespace corvane::bench
