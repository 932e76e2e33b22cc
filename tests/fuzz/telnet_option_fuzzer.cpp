// The input is what a Telnet server sends, cut into blocks of a size that its first byte gives. The data and the other
// events come out the same however the blocks fall, no subnegotiation is longer than the limit, and a reader that is
// reset reads plain text as data.
#include "components/terminal/telnet/telnet_reader.h"
#include "fuzz/fuzz.h"

#include <string>
#include <vector>

using namespace corvane;

namespace {

class Collector final : public TelnetReader::Handler {
public:
    void onData(std::string_view data) override {
        fuzz::require(!data.empty(), "no data event is empty");
        data_ += data;
    }
    void onCommand(int command) override {
        fuzz::require(command < telnet::subnegotiationBegin, "option requests are no commands");
        others_.push_back("c" + std::to_string(command));
    }
    void onRequest(TelnetReader::Request request, int option) override {
        others_.push_back("r" + std::to_string(static_cast<int>(request)) + "," + std::to_string(option));
    }
    void onSubnegotiation(std::string_view bytes) override {
        fuzz::require(!bytes.empty() && bytes.size() <= telnet::maxSubnegotiation, "a subnegotiation is kept whole");
        others_.push_back("s" + std::string(bytes));
    }
    void onSubnegotiationTooLong() override { others_.emplace_back("l"); }

    bool sameAs(const Collector& other) const { return data_ == other.data_ && others_ == other.others_; }
    const std::string& data() const { return data_; }

private:
    std::string data_;
    std::vector<std::string> others_;
};

} // namespace

CORVANE_FUZZ(input) {
    const std::size_t step = fuzz::takeByte(input) % 16 + 1;
    Collector whole;
    TelnetReader reader;
    reader.take(input, whole);

    Collector cut;
    TelnetReader pieces;
    for (std::string_view rest = input; !rest.empty();) {
        const std::size_t length = std::min(step, rest.size());
        pieces.take(rest.substr(0, length), cut);
        rest.remove_prefix(length);
    }
    fuzz::require(whole.sameAs(cut), "the blocks make no difference");
    fuzz::require(whole.data().size() <= input.size(), "no data is made up");

    reader.reset();
    Collector fresh;
    reader.take("plain", fresh);
    fuzz::require(fresh.data() == "plain", "a reset reader reads text as data");
}
