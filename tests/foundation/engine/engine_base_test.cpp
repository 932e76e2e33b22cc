#include "foundation/engine/engine_base.h"
#include "support/status.h"

namespace corvane::test {
namespace {

class SampleEngine : public EngineBase {
public:
    using EngineBase::reset;

private:
    ConfigReply handleConfig(const ConfigRequest& request) override {
        static constexpr Setting<SampleEngine> settings[] = {
            {"Flag", setting<&SampleEngine::flag_>()},
            {"Size", setting<&SampleEngine::size_, &SampleEngine::setSize>()},
            {"Fixed", setting<&SampleEngine::size_, readOnly>()},
            {"Secret", setting<writeOnly, &SampleEngine::secret_>()},
        };
        if (const auto* found = findSetting(settings, request))
            return found->apply(*this, request);
        return EngineBase::handleConfig(request);
    }

    Status setSize(std::int64_t size) {
        if (size < 0)
            return fail(CORVANE_ERR_INVALID_ARGUMENT, "Negative.");
        size_ = size;
        return {};
    }

    bool flag_ = false;
    std::int64_t size_ = 0;
    std::string secret_;
};

TEST(ConfigRequest, SplitsKeyIndexAndValue) {
    const struct {
        std::string_view text, key, value;
        int index;
        bool isQuery;
    } cases[] = {
        {"Key", "Key", "", -1, true},
        {"Key=", "Key", "", -1, false},
        {"Key[3]=x=y", "Key", "x=y", 3, false},
        {"Key(-2]", "Key", "", -2, true},
        {"Key[x]=1", "Key", "1", 0, false},
        {"Key =  \" v \"  ", "Key ", " v ", -1, false},
        {"K=a; name=\"b\"", "K", "a; name=\"b\"", -1, false},
        {"K=\"", "K", "\"", -1, false},
    };
    for (const auto& expected : cases) {
        const ConfigRequest request = ConfigRequest::parse(expected.text);
        EXPECT_EQ(std::tie(request.key, request.value, request.index, request.isQuery),
                  std::tie(expected.key, expected.value, expected.index, expected.isQuery));
    }
}

TEST(ConfigRequest, ReadsValuesLeniently) {
    const std::pair<const char*, int> numbers[] = {
        {"K=12abc", 12}, {"K=0X3a4", 932}, {"K=-0x10", 0}, {"K=0x-10", -16}, {"K=none", 0}, {"K=4294967297", 1},
    };
    for (const auto& [text, number] : numbers)
        EXPECT_EQ(ConfigRequest::parse(text).valueAsInt(), number) << text;
    for (const char* text : {"K=TRUE", "K=Yes", "K=1"})
        EXPECT_TRUE(ConfigRequest::parse(text).valueAsBool()) << text;
    for (const char* text : {"K=on", "K=2", "K="})
        EXPECT_FALSE(ConfigRequest::parse(text).valueAsBool()) << text;
}

TEST(EngineBase, SettingsPassDownTheChainAndAnswerInTheErrorText) {
    SampleEngine engine;
    const struct {
        std::string_view change, query, answer;
    } cases[] = {
        {"flag=yes", "FLAG", "True"},          {"Size=5000000000", "Size", "5000000000"},
        {"Fixed=1", "Size", "5000000000"},     {"Secret=word", "Secret", ""},
        {"CODEPAGE=0x3A4", "codepage", "932"}, {"CharsetMode=257", "CharsetMode", "1"},
    };
    for (const auto& [change, query, answer] : cases) {
        ASSERT_OK(engine.config(change));
        EXPECT_EQ(*engine.config(query), answer);
        EXPECT_EQ(engine.lastError().text, answer);
    }
    EXPECT_EQ(outcomeOf(engine.config("Size=-1")), (Outcome{22, "Negative."}));
    EXPECT_EQ(outcomeOf(engine.config("CodePage = 1")), noSuchSetting);

    engine.reset();
    EXPECT_EQ(engine.charsetMode(), CharsetMode::Plain);
    EXPECT_EQ(engine.codePage(), 932);
}

TEST(EngineBase, AnErrorTextMayBeSetFromItself) {
    EngineBase engine;
    engine.lastError() = {7, "A text that is too long to be kept inside the string."};
    engine.setErrorText(std::string_view(engine.lastError().text).substr(2));
    EXPECT_EQ(engine.lastError().code, 0);
    EXPECT_EQ(engine.lastError().text, "text that is too long to be kept inside the string.");
}

} // namespace
} // namespace corvane::test
