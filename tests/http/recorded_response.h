// A ResponseReader without a connection, which writes down how the body is reported.
#pragma once

#include "http/response/response_reader.h"

namespace corvane::test {

class RecordedResponse final : private TransferObserver {
public:
    explicit RecordedResponse(HttpSession& session, HttpRequest request = {})
        : request_(std::move(request)), reader({session, events_, *this, loop_}, request_, session.url()) {}

    void feed(std::string_view answer, std::size_t pieceSize = std::string_view::npos) {
        for (; !answer.empty(); answer.remove_prefix(std::min(pieceSize, answer.size())))
            reader.feed(std::string(answer.substr(0, pieceSize)));
    }

private:
    void notifyStartTransfer(Direction /*direction*/) override { reported += '<'; }
    void reportTransfer(const TransferProgress& progress) override { reported += progress.data.data; }
    void fireTransfer(const TransferProgress& /*progress*/) override {}
    void notifyEndTransfer(Direction /*direction*/) override { reported += '>'; }

    EventChannel events_;
    HttpRequest request_;
    WaitLoop loop_{events_};

public:
    ResponseReader reader;
    /// The body, between a "<" for its start and a ">" for its end.
    std::string reported;
};

} // namespace corvane::test
