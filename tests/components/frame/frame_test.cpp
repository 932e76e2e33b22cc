// The rules that all components share, shown on a small component of the test's own.
#include "components/frame/export.h"
#include "support/hosts/host.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

enum class Mode : std::uint8_t { Off, On };

struct Shelf {
    std::size_t count() const { return names.size(); }
    const std::string& name(int index) const { return names[index]; }
    void setName(int index, std::string_view name) { names[index] = name; }
    std::string loudName(int index) const { return names[index] + "!"; }

    std::vector<std::string> names = {"first", "second"};
};

struct SampleEngine : EngineBase {
    Status refuse(int code, std::string_view reason) { return {code, reason}; }
    void exhaustMemory() { throw std::bad_alloc(); }

    Status send(Bytes bytes) {
        fire(Event::DataIn, bytes, true);
        data = bytes.data;
        return {};
    }

    Result<std::string> ask(std::string_view question) {
        const Status outcome = question.empty() ? fail(CORVANE_ERR_INTERRUPTED, "Timeout.") : Status();
        bool accept = true;
        std::string reply(question);
        fire(Event::Redirect, title, InOut(accept), InOut(reply), size);
        fire(Event::Header, "hidden", "by the limit");
        CORVANE_TRY(outcome);
        return accept ? reply : "refused";
    }

    std::string title;
    std::string data;
    std::int64_t size = 0;
    Mode mode = Mode::Off;
    Shelf shelf;
};

Shelf& reach(SampleEngine& engine, Collaborator<Shelf>) {
    return engine.shelf;
}

enum SampleProperty { Title = 1, Data, Size, ModeNumber, Name, LoudName, Outgoing };
enum SampleMethod { Config = 2, Refuse, ExhaustMemory, Send, Ask };
enum SampleEvent { DataIn = 1, Question, Header };

struct SampleComponent {
    using Engine = SampleEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {Title, text<&Engine::title>()},
        {Data, bytes<&Engine::data>().unfoldedOnly()},
        {Size, integer64<&Engine::size>()},
        {ModeNumber, integer<&Engine::mode>()},
        {Name, text<&Shelf::name, &Shelf::setName>().indexed<&Shelf::count>({.text = "No such name."})},
        {LoudName, text<&Shelf::loudName>().indexed<&Shelf::count>({.quietGet = true})},
        {Outgoing, bytes<writeOnly, &Engine::send>()},
    };
    static constexpr MethodRow<Engine> methods[] = {
        {Config, configMethod},
        {Refuse, method<&Engine::refuse>()},
        {ExhaustMemory, method<&Engine::exhaustMemory>()},
        {Send, method<&Engine::send>()},
        {Ask, method<&Engine::ask>()},
    };
    static constexpr EventRow events[] = {
        {DataIn, Event::DataIn},
        {Question, Event::Redirect},
        {Header, Event::Header, 1},
    };

    static void setDefaults(Engine& engine) { engine.title = "untitled"; }
};

} // namespace

CORVANE_EXPORT_COMPONENT(Sample, SampleComponent)

namespace test {
namespace {

using namespace std::string_literals;

class Frame : public testing::Test {
protected:
    Host sample{CORVANE_EXPORTS(Sample)};
};

TEST_F(Frame, CarriesEachKindOfValue) {
    EXPECT_EQ(sample.text(Title), "untitled");
    sample.set(Data, "a\0b"s);
    sample.set(Size, std::int64_t{1} << 40);
    sample.set(ModeNumber, 0x105);
    EXPECT_EQ(sample.bytes(Data), "a\0b"s);
    EXPECT_EQ(sample.integer64(Size), std::int64_t{1} << 40);
    EXPECT_EQ(sample.integer(ModeNumber), 5);
    EXPECT_EQ(sample.text(Outgoing), "(null)");

    EXPECT_EQ(DevorevOZO_Sample_Set(sample.handle(), Title, 0, nullptr, 0), 0);
    EXPECT_EQ(DevorevOZO_Sample_Set(sample.handle(), Data, 0, "abc", -1), 0);
    EXPECT_EQ(sample.text(Title) + sample.bytes(Data), "");
}

TEST_F(Frame, FoldsNumbers) {
    sample.config("CodePage=65001");
    EXPECT_EQ(sample.text(CORVANE_PROP_VERSION), "DEVOREVOZO_VERSION_9_0_4972");
    for (const int number : {2010, 12010, 22010})
        EXPECT_EQ(sample.integer(number), 65001);
    for (const int number : {10001, 20001})
        EXPECT_EQ(sample.text(number), "untitled");
    for (const int number : {-1, 99, 10000, 20000, 30001, 10000 + Data})
        EXPECT_EQ(sample.text(number), "(null)") << number;

    EXPECT_EQ(sample.trySet(10001, "x").code, -1);
    EXPECT_EQ(sample.call(10000 + Refuse, 7, "folded"), (Outcome{7, "folded"}));
    EXPECT_EQ(sample.call(20000 + Refuse, 7, "unknown"), success);
}

TEST_F(Frame, FoldedMethodWorksOnACopyOfItsBytes) {
    std::string buffer = "before";
    sample.on(DataIn, [&](const HostEvent&) { buffer.replace(0, 6, "after!"); });
    void* params[] = {buffer.data()};
    int lengths[] = {6};
    EXPECT_EQ(DevorevOZO_Sample_Do(sample.handle(), CORVANE_COPY_PARAMETERS + Send, 1, params, lengths), 0);
    EXPECT_EQ(sample.bytes(Data), "before");

    lengths[0] = -3;
    EXPECT_EQ(DevorevOZO_Sample_Do(sample.handle(), CORVANE_COPY_PARAMETERS + Send, 1, params, lengths), 0);
    EXPECT_EQ(lengths[0], 0);
}

TEST_F(Frame, AFailureNeverShowsAnEarlierText) {
    EXPECT_EQ(sample.config("CodePage"), "0");
    EXPECT_EQ(sample.lastError(), (Outcome{0, "0"}));
    EXPECT_EQ(sample.call(Refuse, 61, ""), (Outcome{61, "[61] Connection refused"}));
    EXPECT_EQ(sample.call(Refuse, 301, ""), (Outcome{301, "Interrupted."}));
    EXPECT_EQ(sample.call(Refuse, 104, ""), (Outcome{104, "[104] Unknown error 104"}));
    EXPECT_EQ(sample.call(ExhaustMemory), (Outcome{200, "Out of memory."}));
    EXPECT_EQ(sample.tryConfig("CodePage = 1"), noSuchSetting);
}

TEST_F(Frame, SomeCallsLeaveTheLastErrorAlone) {
    const Outcome failure = sample.call(Refuse, 7, "kept");
    EXPECT_EQ(sample.trySet(99, 0).code, -1);
    EXPECT_EQ(sample.trySet(LoudName, "read-only").code, -1);
    EXPECT_EQ(sample.call(CORVANE_METHOD_PROBE).code, 1);
    for (const int number : {2000, 2001, 2002})
        EXPECT_EQ(sample.call(number), success);
    EXPECT_EQ(sample.lastError(), failure);

    sample.text(Title);
    EXPECT_EQ(sample.lastError(), (Outcome{0, "kept"}));
}

TEST_F(Frame, ChecksIndexes) {
    sample.set(Name, "changed", 1);
    EXPECT_EQ(sample.text(Name, 1), "changed");
    EXPECT_EQ(sample.checkIndex(Title, 9), 0);
    for (const int index : {-1, 2}) {
        EXPECT_EQ(sample.checkIndex(Name, index), 280);
        EXPECT_EQ(sample.text(Name, index), "");
        EXPECT_EQ(sample.lastError(), (Outcome{432, "No such name."}));
        // A refused Set leaves the code of the Get.
        EXPECT_EQ(sample.trySet(Name, "x", index).code, 432);
        EXPECT_EQ(sample.lastError(), (Outcome{432, "No such name."}));
        EXPECT_EQ(sample.text(LoudName, index), "");
        EXPECT_EQ(sample.lastError().code, 0);
    }
}

TEST_F(Frame, ComputedTextsStayValidSideBySide) {
    const auto* first = static_cast<char*>(DevorevOZO_Sample_Get(sample.handle(), LoudName, 0, nullptr));
    const auto* second = static_cast<char*>(DevorevOZO_Sample_Get(sample.handle(), LoudName, 1, nullptr));
    EXPECT_STREQ(first, "first!");
    EXPECT_STREQ(second, "second!");
}

TEST_F(Frame, EventKeepsItsArgumentsAndBringsAnswersBack) {
    const std::string title(100, 't');
    sample.set(Title, title);
    sample.set(Size, std::int64_t{42});
    sample.on(Question, [&](const HostEvent& event) {
        sample.set(Title, std::string(5000, 'x'));
        sample.call(Send, "an event inside the event");
        EXPECT_EQ(event.text(0), title);
        EXPECT_EQ(event.integer64(3), 42);
        event.answer(2, "the host's reply");
    });
    sample.on(Header, [](const HostEvent& event) { EXPECT_EQ(event.count, 1); });
    EXPECT_EQ(sample.call(Ask, "why?"), success);
    EXPECT_EQ(sample.answer(), "the host's reply");
    EXPECT_EQ(sample.events(), (std::vector<int>{Question, DataIn, Header}));

    sample.on(Question, [](const HostEvent& event) { event.answer(1, 0); });
    sample.call(Ask, "again?");
    EXPECT_EQ(sample.answer(), "refused");
}

TEST_F(Frame, CallFromAnEventHasItsOwnLastError) {
    sample.on(Question, [&](const HostEvent&) { EXPECT_EQ(sample.call(Refuse, 7, "inner"), (Outcome{7, "inner"})); });
    sample.call(Ask, "fine");
    EXPECT_EQ(sample.lastError(), success);
    sample.call(Ask, "");
    EXPECT_EQ(sample.lastError(), (Outcome{301, "Timeout."}));
}

TEST_F(Frame, DestroyFromANestedEventWaitsForTheOutermostCall) {
    sample.on(Question, [&](const HostEvent&) { sample.call(Send, "x"); });
    sample.on(DataIn, [&](const HostEvent&) { sample.destroy(); });
    sample.call(Ask, std::string(100, 'q'));
    EXPECT_EQ(sample.answer(), "");
    EXPECT_EQ(sample.events(), (std::vector<int>{Question, DataIn}));
}

TEST_F(Frame, SurvivesNullArguments) {
    EXPECT_EQ(DevorevOZO_Sample_Do(sample.handle(), Ask, 0, nullptr, nullptr), 22);
    void* params[] = {nullptr, nullptr};
    EXPECT_EQ(DevorevOZO_Sample_Do(sample.handle(), Send, 1, params, nullptr), 22);

    void* silent = DevorevOZO_Sample_Create(nullptr, nullptr);
    params[0] = const_cast<char*>("echo");
    EXPECT_EQ(DevorevOZO_Sample_Do(silent, Ask, 1, params, nullptr), 0);
    EXPECT_STREQ(static_cast<char*>(params[1]), "echo");
    DevorevOZO_Sample_Destroy(silent);

    sample.destroy();
    EXPECT_EQ(sample.call(Ask, "x"), (Outcome{22, ""}));
    EXPECT_EQ(sample.trySet(Title, "x").code, 22);
    EXPECT_EQ(sample.text(Title), "(null)");
}

} // namespace
} // namespace test
} // namespace corvane
