// The Telnet reader on the byte sequences of RFC 854 and RFC 855, whole and fed one byte at a time.
#include "components/terminal/telnet/telnet_reader.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

using testing::ElementsAre;

/// Writes each event as a word: "d:<bytes>", "c:<n>", "will:<n>", "sb:<n,n,...>", "long".
class Recorder final : public TelnetReader::Handler {
public:
    // In the order of the calls, so a test can compare the whole sequence at once.
    std::vector<std::string> events;

    void onData(std::string_view data) override { events.push_back("d:" + std::string(data)); }
    void onCommand(int command) override { events.push_back("c:" + std::to_string(command)); }
    void onRequest(TelnetReader::Request request, int option) override {
        // Indexed by the value of the request, so the order has to match the enumeration.
        static constexpr const char* names[] = {"will", "wont", "do", "dont"};
        events.push_back(std::string(names[static_cast<int>(request)]) + ":" + std::to_string(option));
    }
    void onSubnegotiation(std::string_view bytes) override {
        std::string text = "sb:";
        // char may be signed, and without the cast 255 would then be written as -1.
        for (const char byte : bytes)
            text += std::to_string(static_cast<unsigned char>(byte)) + ",";
        events.push_back(text);
    }
    void onSubnegotiationTooLong() override { events.push_back("long"); }
};

// Takes int because 255 in a braced list of char would be a narrowing error where char is signed.
std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (const int value : values)
        text += static_cast<char>(value);
    return text;
}

std::vector<std::string> readWhole(const std::string& input) {
    TelnetReader reader;
    Recorder recorder;
    reader.take(input, recorder);
    return recorder.events;
}

TEST(TelnetReader, TakesCommandsOutOfTheData) {
    struct Case {
        std::string input;
        std::vector<std::string> events;
    };
    // 255 is IAC, 250 opens a subnegotiation and 240 closes it. A doubled 255 stands for one data
    // byte and comes as an event of its own, so the first case has three data events. A single 255
    // at the end gives no event, as its meaning depends on the next byte.
    const Case cases[] = {
        {"ab" + bytes({255, 255}) + "cd", {"d:ab", "d:" + bytes({255}), "d:cd"}},
        {bytes({255, 251, 1, 255, 252, 3, 255, 253, 24, 255, 254, 31}), {"will:1", "wont:3", "do:24", "dont:31"}},
        {bytes({255, 241, 255, 242, 255, 65}) + "x", {"c:241", "c:242", "c:65", "d:x"}},
        {bytes({255, 250, 24, 1, 255, 240}) + "after", {"sb:24,1,", "d:after"}},
        // Only IAC SE ends a subnegotiation: a window width of 240, and IAC IAC, are parameters as they came.
        {bytes({255, 250, 31, 0, 240, 255, 255, 24, 255, 240}), {"sb:31,0,240,255,255,24,"}},
        {bytes({255}), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readWhole(c.input), c.events) << testing::PrintToString(c.input);
        // Fed byte by byte, only the data events split.
        TelnetReader reader;
        Recorder recorder;
        for (const char byte : c.input)
            reader.take(std::string_view(&byte, 1), recorder);
        // Undoes the splitting: neighbouring data events are joined unless one of them is the lone
        // 255. The first case arrives as a, b, 255, c, d and becomes ab, 255, cd, just as when it
        // is read whole.
        std::vector<std::string> joined;
        for (const std::string& event : recorder.events)
            if (event.starts_with("d:") && !joined.empty() && joined.back().starts_with("d:") &&
                joined.back() != "d:" + bytes({255}) && event != "d:" + bytes({255}))
                joined.back() += event.substr(2);
            else
                joined.push_back(event);
        EXPECT_EQ(joined, c.events) << testing::PrintToString(c.input);
    }
}

TEST(TelnetReader, KeepsTheFirst1020BytesOfALongSubnegotiation) {
    const std::string input = bytes({255, 250, 24}) + std::string(2000, 'p') + bytes({255, 240}) + "z";
    const std::vector<std::string> events = readWhole(input);
    // The option byte 24 and 1019 of the 2000 letters fill the 1020 bytes. Each of the other 981
    // letters raises "long", then come the subnegotiation at index 981 and the data "z", 983
    // events in all.
    ASSERT_EQ(events.size(), 2000 - 1019 + 2u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "long"), 981);
    EXPECT_EQ(events[981].size(), std::string("sb:24,").size() + 1019 * std::string("112,").size());
    EXPECT_EQ(events.back(), "d:z");
}

TEST(TelnetReader, ForgetsAnUnfinishedCommandOnReset) {
    TelnetReader reader;
    Recorder recorder;
    reader.take(bytes({255, 250, 24}), recorder);
    // Without the reset, "x" would count as part of the open subnegotiation and raise no data
    // event.
    reader.reset();
    reader.take("x", recorder);
    EXPECT_THAT(recorder.events, ElementsAre("d:x"));
}

} // namespace
} // namespace corvane
