// What a host may do from each event of a submission or an upload.
#include "support/hosts/forms.h"
#include "support/peers/nginx.h"

namespace corvane::test {
namespace {

// Gives the multipart form component the same member names that Uploader gives the upload
// component, so a typed test can write TypeParam::url for either. A constant added to one has to
// be added to the other.
struct Submitter : FormHost {
    Submitter() : FormHost(CORVANE_FORM_MULTIPART) {}

    static constexpr int interrupt = CORVANE_FORM_POST_METHOD_INTERRUPT;
    static constexpr int reset = CORVANE_FORM_POST_METHOD_RESET;
    static constexpr int idle = CORVANE_FORM_POST_PROP_IDLE;
    static constexpr int url = CORVANE_FORM_POST_PROP_URL;
    static constexpr int varCount = CORVANE_FORM_POST_PROP_FORM_VAR_COUNT;
};

struct Uploader : UploadHost {
    static constexpr int interrupt = CORVANE_FILE_UPLOAD_METHOD_INTERRUPT;
    static constexpr int reset = CORVANE_FILE_UPLOAD_METHOD_RESET;
    static constexpr int idle = CORVANE_FILE_UPLOAD_PROP_IDLE;
    static constexpr int url = CORVANE_FILE_UPLOAD_PROP_URL;
    static constexpr int varCount = CORVANE_FILE_UPLOAD_PROP_FORM_VAR_COUNT;
};

template <typename Sender>
class FormReentry : public testing::Test {
protected:
    // Runs each event with a fresh sender, so nothing an earlier step did can leak into the next.
    // The step runs inside the event, and the check runs once sendTo has returned.
    void fromEachEvent(const auto& step, const auto& check) {
        // The upload codes also subscribe the Submitter, so these tests depend on both components
        // numbering their shared events alike.
        const int events[] = {CORVANE_FILE_UPLOAD_EVENT_CONNECTED,      CORVANE_FILE_UPLOAD_EVENT_START_TRANSFER,
                              CORVANE_FILE_UPLOAD_EVENT_TRANSFER,       CORVANE_FILE_UPLOAD_EVENT_END_TRANSFER,
                              CORVANE_FILE_UPLOAD_EVENT_STATUS,         CORVANE_FILE_UPLOAD_EVENT_DISCONNECTED,
                              CORVANE_FILE_UPLOAD_EVENT_UPLOAD_PROGRESS};
        for (const int event : events) {
            if (event == CORVANE_FILE_UPLOAD_EVENT_UPLOAD_PROGRESS && !std::is_same_v<Sender, Uploader>)
                continue;
            SCOPED_TRACE("event " + std::to_string(event));
            Sender sender;
            sender.addField("k", "v");
            bool reached = false;
            // The flag is set before the step runs and stays set. An event that fires again, in
            // this call or in a later send from the check, does not repeat the step.
            sender.on(event, [&](const HostEvent&) {
                if (!std::exchange(reached, true))
                    step(sender);
            });
            check(sender, sender.sendTo(target));
            EXPECT_TRUE(reached);
        }
    }

    const Nginx nginx{"location / { return 200 'done'; }"};
    const std::string target = nginx.url("/");
};

using Senders = testing::Types<Submitter, Uploader>;
TYPED_TEST_SUITE(FormReentry, Senders);

TYPED_TEST(FormReentry, AnotherActionIsRefusedAndChangesNothing) {
    this->fromEachEvent(
        [](TypeParam& sender) {
            EXPECT_EQ(sender.call(TypeParam::reset), busy);
            EXPECT_EQ(sender.sendTo("http://elsewhere/"), busy);
        },
        [&](TypeParam& sender, const Outcome& outcome) {
            EXPECT_EQ(outcome, success);
            EXPECT_EQ(sender.body(), "done");
            EXPECT_EQ(sender.text(TypeParam::url), this->target);
            // The one field is "k": the refused reset did not remove it, just as the refused
            // sendTo did not replace the URL.
            EXPECT_EQ(sender.integer(TypeParam::varCount), 1);
        });
}

TYPED_TEST(FormReentry, AfterInterruptTheObjectIsBusyUntilTheCallReturns) {
    this->fromEachEvent(
        [](TypeParam& sender) {
            EXPECT_EQ(sender.call(TypeParam::interrupt), success);
            EXPECT_EQ(sender.integer(TypeParam::idle), 0);
            EXPECT_EQ(sender.send(), busy);
        },
        [](TypeParam& sender, const Outcome& outcome) {
            EXPECT_EQ(outcome, interrupted);
            // The handler is still installed here. This second send gets through because the step
            // has already had its single run and does not interrupt again.
            EXPECT_EQ(sender.send(), success);
        });
}

TYPED_TEST(FormReentry, DestroyEndsTheCall) {
    // The check below leaves its sender unnamed, because the object behind it is gone by then.
    this->fromEachEvent([](TypeParam& sender) { sender.destroy(); },
                        [](TypeParam&, const Outcome& outcome) { EXPECT_EQ(outcome.code, 301); });
}

} // namespace
} // namespace corvane::test
